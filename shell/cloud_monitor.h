// CloudMonitor: a saved-games callback that keeps the table of saved-game
// names and the files loaded for it. Every operation takes the lock, as the
// kit's reports may come from another thread. Nothing in the game creates one
// yet.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/critical_section.h"
#include "foundation/cstring.h"
#include "shell/play_services.h"

struct CloudFile {
    CString<char> name;
    CString<char> info;
    Nox::Array<unsigned char> data;
    int64_t time;

    CloudFile() : time(0) {}
};

class CloudMonitor : public QelCloudCallback {
public:
    CloudMonitor();

    // Drops the table and every loaded file.
    void InvalidateFileTable() override;
    void FileTableLoaded(const Nox::Array<CString<char> >& names) override;
    void FileSaved(bool ok) override;
    // Kept only with data and a loaded table: replaces the bytes of the file
    // of the same name and info, or adds the file.
    void FileLoaded(const CString<char>& name, const CString<char>& info, const void* data, int size,
                    int64_t time) override;

    bool IsFileTableLoaded();
    // The name is in the table.
    bool HasFile(const CString<char>& name);
    // Moves every loaded file of that name into out (emptied first).
    void ExtractFiles(const CString<char>& name, Nox::Array<CloudFile>& out);

private:
    CriticalSection lock;
    Nox::Array<CString<char> > fileTable;
    Nox::Array<CloudFile> files;
    bool tableLoaded;
};
