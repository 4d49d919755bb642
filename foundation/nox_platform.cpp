#include "foundation/nox_platform.h"

#include <time.h>

#include <cerrno>
#include <cstdio>

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "platform/host/random.h"

namespace {

Nox::Array<NoxPlatform::TerminationFunction>& TerminationList() {
    static Nox::Array<NoxPlatform::TerminationFunction> list;
    return list;
}

// Never destroyed: a line written while statics are torn down at exit still
// finds its log.
CString<char>& DebugLog() {
    static CString<char>* strDebugLog = new CString<char>();
    return *strDebugLog;
}

}  // namespace

void NoxPlatform::Initialize(int, char**) {}

void NoxPlatform::RegisterTermination(TerminationFunction fn) { TerminationList().Push(fn); }

void NoxPlatform::Terminate() {
    Nox::Array<TerminationFunction>& list = TerminationList();
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list[i]) list[i]();
    list.Purge();
}

void NoxPlatform::Sleep(uint32_t ms) {
    struct timespec wait;
    wait.tv_sec = static_cast<time_t>(ms / 1000);
    wait.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // a signal cuts the sleep short: sleep the rest
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

uint32_t NoxPlatform::EpochTimeFromMicroseconds(int64_t microseconds) {
    if (microseconds < 0) return 0;
    return static_cast<uint32_t>(microseconds / 1000000);
}

namespace {
uint32_t (*g_epochClock)() = nullptr;
}  // namespace

void NoxPlatform::SetEpochClock(uint32_t (*clock)()) { g_epochClock = clock; }

uint32_t NoxPlatform::GetEpochTime() {
    if (g_epochClock) return g_epochClock();
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    int64_t microseconds = static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    return EpochTimeFromMicroseconds(microseconds);
}

uint32_t NoxPlatform::GetRandom() { return host::RandomNext(); }

void NoxPlatform::DebugOutput(const char* text) {
    if (!text) text = "";
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    DebugLog() += text;
}

const char* NoxPlatform::GetDebugLog() { return DebugLog().c_str(); }

void NoxPlatform::ClearDebugLog() { DebugLog().Clear(); }

int NoxPlatform::GetCurrentDirectory(char*, int) { return 0; }

bool NoxPlatform::SetCurrentDirectory(const char*) { return true; }

void NoxPlatform::SetProcessDirectory(const char*) {}

const char* NoxPlatform::GetProcessDirectory() { return nullptr; }

uint32_t NoxPlatform::GetCapabilities() { return 0; }
