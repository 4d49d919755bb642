// FileName: a path split into directory, name, extension and base.
// Separators are stored as '/'; a '\' in a given path becomes '/'.
#pragma once

#include "foundation/cstring.h"

class FileName {
public:
    CString<char> path;       // full path
    CString<char> directory;  // ends with '/', or empty
    CString<char> name;       // file name with extension
    CString<char> extension;  // without the dot
    CString<char> base;       // name without the dot and extension

    FileName() {}
    FileName(const char* fullPath);
    FileName(const FileName& other);
    FileName& operator=(const FileName& other);

    void ExtractDirectoryAndName();
    void ExtractExtension();
    void SetDirectory(const char* dir);
    void SetFileName(const char* fileName);

    const char* GetPath() const { return path.c_str(); }
};
