// A fresh folder for one test, removed with everything in it when the
// object goes away.
#pragma once

#include <string>

namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending with "/"; empty when it could not be made.
    const std::string& Path() const { return path; }
    // Path() + relative.
    std::string File(const std::string& relative) const { return path + relative; }

    // Writes bytes to a file below the folder, making its parent folders.
    bool Write(const std::string& relative, const std::string& bytes) const;
    // Makes a folder (and its parents) below the folder.
    bool MakeDir(const std::string& relative) const;
    // The whole content of a file below the folder; empty when missing.
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path;
};

}  // namespace test
