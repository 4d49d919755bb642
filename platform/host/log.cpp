/*
 * Formats a message completely before taking the lock, then gives the finished line to the sink or
 * to stderr while holding it. Log only wraps its arguments for LogV.
 */
#include "platform/host/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace host {

namespace {

std::mutex& LogLock() {
    static std::mutex lock;
    return lock;
}

LogSink gSink = nullptr;
void* gSinkUser = nullptr;

}  // namespace

void LogV(const char* tag, const char* format, va_list args) {
    if (!tag) tag = "host";
    if (!format) format = "";
    char small[512];
    va_list copy;
    // Formatting may run twice, and vsnprintf uses up the list it gets, so the first pass works on
    // a copy.
    va_copy(copy, args);
    int length = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (length < 0) return;
    std::string big;
    const char* text = small;
    // A length of 512 already fails to fit, because the terminator needs a byte too.
    if (length >= static_cast<int>(sizeof(small))) {
        big.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&big[0], big.size(), format, args);
        big.resize(static_cast<size_t>(length));
        text = big.c_str();
    }
    std::lock_guard<std::mutex> guard(LogLock());
    if (gSink) {
        gSink(tag, text, gSinkUser);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", tag, text);
}

void Log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogV(tag, format, args);
    va_end(args);
}

void SetLogSink(LogSink sink, void* user) {
    std::lock_guard<std::mutex> guard(LogLock());
    gSink = sink;
    gSinkUser = user;
}

}  // namespace host
