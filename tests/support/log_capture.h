// Collects the platform log's lines while it lives ("tag|line"), instead of
// printing them; the log goes back to stderr when it goes away.
#pragma once

#include <string>
#include <vector>

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    // Lines holding text anywhere.
    int Count(const std::string& text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
};

}  // namespace test
