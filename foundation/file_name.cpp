/*
 * Splits a path into parts and joins them again when one changes. The directory is cut off first,
 * because the extension is searched for only in the name that remains. Both setters rebuild path
 * from directory and name.
 */
#include "foundation/file_name.h"

FileName::FileName(const char* fullPath) {
    path = fullPath;
    ExtractDirectoryAndName();
    ExtractExtension();
}

FileName::FileName(const FileName& other) { *this = other; }

FileName& FileName::operator=(const FileName& other) {
    path = other.path;
    directory = other.directory;
    name = other.name;
    extension = other.extension;
    base = other.base;
    return *this;
}

void FileName::ExtractDirectoryAndName() {
    char* text = path.GetBuffer();
    int split = -1;
    for (int k = 0; k < path.length; ++k) {
        if (text[k] == '\\') text[k] = '/';
        // In "a/b/c.txt" split ends at 3, giving "a/b/" and "c.txt"; without a separator it stays
        // -1 and the directory is empty.
        if (text[k] == '/' || text[k] == ':') split = k;
    }
    name = text + split + 1;
    directory = path;
    directory.SetLength(split + 1);
}

void FileName::ExtractExtension() {
    const char* text = name.c_str();
    int dot = -1;
    // The last dot counts: "a.tar.gz" gives base "a.tar" and extension "gz".
    for (int k = 0; k < name.length; ++k)
        if (text[k] == '.') dot = k;
    if (dot < 0) {
        base = name;
        extension = "";
        return;
    }
    extension = text + dot + 1;
    base = name;
    base.SetLength(dot);
}

void FileName::SetDirectory(const char* dir) {
    directory = dir;
    if (directory.length > 0) {
        char last = directory[directory.length - 1];
        if (last != '/' && last != '\\') directory += '/';
    }
    path = directory;
    path += name;
}

void FileName::SetFileName(const char* fileName) {
    name = fileName;
    path = directory;
    path += name;
    ExtractExtension();
}
