/*
 * Collects the saved-game names and file contents reported to it until the game asks for them.
 * FileTableLoaded opens the gate: before it, and again after InvalidateFileTable, FileLoaded
 * discards what arrives. Loaded files then wait in files until ExtractFiles takes them.
 */
#include "shell/cloud_monitor.h"

#include <cstring>

CloudMonitor::CloudMonitor() : tableLoaded(false) {}

void CloudMonitor::InvalidateFileTable() {
    CriticalSection::BlockLock hold(lock);
    fileTable.RemoveAll();
    files.RemoveAll();
    tableLoaded = false;
}

void CloudMonitor::FileTableLoaded(const Nox::Array<CString<char> >& names) {
    CriticalSection::BlockLock hold(lock);
    fileTable = names;
    tableLoaded = true;
}

void CloudMonitor::FileSaved(bool) {}

void CloudMonitor::FileLoaded(const CString<char>& name, const CString<char>& info, const void* data, int size,
                              int64_t time) {
    if (!data || size < 1) return;
    CriticalSection::BlockLock hold(lock);
    // Tested under the same lock as the store, so an invalidation cannot slip in between.
    if (!tableLoaded) return;
    CloudFile* file = nullptr;
    for (int i = 0; i < files.count && !file; ++i)
        if (files[i].name == name && files[i].info == info) file = &files[i];
    if (!file) {
        // Adding may move the elements, so the pointer is taken afterwards.
        files.Push();
        file = &files.Last();
        file->name = name;
        file->info = info;
        file->time = time;
    }
    file->data.RemoveAll();
    file->data.Push(0, size);
    std::memcpy(file->data.data, data, size_t(size));
}

bool CloudMonitor::IsFileTableLoaded() {
    CriticalSection::BlockLock hold(lock);
    return tableLoaded;
}

bool CloudMonitor::HasFile(const CString<char>& name) {
    CriticalSection::BlockLock hold(lock);
    for (int i = 0; i < fileTable.count; ++i)
        if (fileTable[i] == name) return true;
    return false;
}

void CloudMonitor::ExtractFiles(const CString<char>& name, Nox::Array<CloudFile>& out) {
    out.RemoveAll();
    CriticalSection::BlockLock hold(lock);
    for (int i = 0; i < files.count;) {
        if (files[i].name == name) {
            out.Push(files[i]);
            // i stays put because another element now occupies this index.
            files.Remove(i, 1);
        } else {
            ++i;
        }
    }
}
