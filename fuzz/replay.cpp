// The input replay script (--input FILE): every line parsed, then the events
// taken frame by frame the way the headless run takes them.
#include <string>

#include "fuzz/support.h"
#include "platform/host/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::ReplayScript script;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!script.Parse(text, "fuzz.txt", error)) {
        if (error.empty()) fuzz::Fail("a refused script gives no reason");
        if (!script.IsEmpty()) fuzz::Fail("a refused script kept events");
        return 0;
    }
    size_t taken = 0;
    int last = 0;
    for (const host::ReplayEvent& e : script.GetEvents()) {
        if (e.frame < last) fuzz::Fail("events are not in frame order");
        if (e.frame == last) continue;
        last = e.frame;
        const host::ReplayEvent* next = nullptr;
        while (script.Next(e.frame, next)) ++taken;
    }
    if (taken != script.GetEvents().size()) fuzz::Fail("not every event was delivered");
    return 0;
}
