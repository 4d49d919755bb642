// DownloadMonitor: keeps the bytes and the progress of one download. Nothing
// hands the director's monitor to a download; it is ready for one.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "shell/nox_app.h"

class DownloadMonitor : public NoxApp::DownloadCallback {
public:
    enum { STATE_NONE = 0, STATE_PROGRESS = 1, STATE_COMPLETE = 2, STATE_FAILED = 3 };

    DownloadMonitor() : state(STATE_NONE), received(0), total(0) {}
    ~DownloadMonitor() override {}

    void DownloadProgress(int64_t receivedBytes, int64_t totalBytes) override;
    void DownloadComplete(const void* data, int64_t size) override;
    void DownloadFailed() override;

    const Nox::Array<unsigned char>& GetData() const { return data; }
    int GetState() const { return state; }
    int64_t GetReceived() const { return received; }
    int64_t GetTotal() const { return total; }

private:
    Nox::Array<unsigned char> data;
    int state;
    int64_t received;
    int64_t total;
};
