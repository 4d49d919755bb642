/*
 * Records the latest report of one download: its state, its byte counts and, on completion, a
 * private copy of the bytes.
 */
#include "shell/download_monitor.h"

#include <cstring>

void DownloadMonitor::DownloadProgress(int64_t receivedBytes, int64_t totalBytes) {
    state = STATE_PROGRESS;
    received = receivedBytes;
    // A report without a positive total leaves the last known one in place.
    if (totalBytes > 0) total = totalBytes;
}

void DownloadMonitor::DownloadComplete(const void* bytes, int64_t size) {
    state = STATE_COMPLETE;
    data.Purge();
    // An Array counts in int: a download beyond that is not kept.
    if (bytes && size > 0 && size <= 0x7FFFFFFF) {
        int n = static_cast<int>(size);
        data.EnsureCapacity(n);
        data.Push(0, n);
        std::memcpy(data.begin(), bytes, static_cast<size_t>(n));
    }
}

void DownloadMonitor::DownloadFailed() { state = STATE_FAILED; }
