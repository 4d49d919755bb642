// The player's record for analytics. SEAM: the save state is not on this
// branch yet; until it is, the values read as zero and the once-per-player
// bits live only in memory.
#include "shell/analytics.h"

namespace {
uint32_t gFlagsSeam = 0;
}

void Analytics::ReadCommonValues(CommonValues& out) {
    out = CommonValues();
    out.sessionAdCount = gSessionAdCount;
}

bool Analytics::LogFirstEvent(Event& event, uint32_t userFlag) {
    if (gFlagsSeam & userFlag) return false;
    CString<char> first("First");
    first += event.name;
    event.name = first;
    LogEvent(event);
    gFlagsSeam |= userFlag;
    return true;
}
