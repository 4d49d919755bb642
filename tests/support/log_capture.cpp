/*
 * Hands the host log a callback and a raw pointer to the member vector, then clears both on
 * destruction.
 */
#include "tests/support/log_capture.h"

#include "platform/host/log.h"

namespace test {

namespace {

void Collect(const char* tag, const char* line, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(tag ? tag : "") + "|" + line);
}

}  // namespace

LogCapture::LogCapture() { host::SetLogSink(Collect, &lines); }

LogCapture::~LogCapture() { host::SetLogSink(nullptr, nullptr); }

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    // A line counts once however often it holds text.
    for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace test
