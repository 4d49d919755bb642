/*
 * Builds named events with text parameters and hands them to the Java side. CreateEvent fills an
 * event from flag bits and a CommonValues record, AddParam appends more, and the Log functions
 * flatten the list into one tab-separated string for a JavaCall. The CreateEvent outside the
 * namespace gathers the current values and the clock, then passes them to the one inside, which
 * reads no global state itself.
 */
#include "shell/analytics.h"

#include "foundation/java_call.h"
#include "foundation/nox_platform.h"

int gSessionAdCount = 0;

namespace Analytics {

void Event::AddParam(const char* paramName, int value) {
    CString<char> text;
    text.Format("%d", value);
    // The text is a CString, so this goes to the CString overload, not back here.
    AddParam(paramName, text);
}

void Event::AddParam(const char* paramName, const char* value) {
    params.Push();
    Parameter& p = params.Last();
    p.name = paramName;
    p.value = value;
}

void Event::AddParam(const char* paramName, const CString<char>& value) {
    params.Push();
    Parameter& p = params.Last();
    p.name = paramName;
    p.value = value;
}

// Flags 0x2001 hold 0x1 and 0x2000, so the event starts with Session and then GameMode; a bit with
// no test here adds nothing.
Event CreateEvent(const char* name, int flags, const CommonValues& values, uint32_t now) {
    Event e;
    e.name = name;
    if (flags & COMMON_SESSION) e.AddParam("Session", values.sessionCount);
    if (flags & COMMON_TIME_FROM_INSTALL) {
        // The values are unsigned: with now 100 and installTime 160 a plain difference would wrap
        // to 4294967236, so a clock behind the install time counts as 0.
        uint32_t since = now > values.installTime ? now - values.installTime : 0;
        CString<char> text;
        text.Format("%u", since);
        e.AddParam("TimeFromInstall", text);
    }
    if (flags & COMMON_TOTAL_RUN_TIME) {
        CString<char> text;
        // Formatted here because the int overload prints with "%d" and would show values above
        // 2147483647 as negative.
        text.Format("%u", values.runTime);
        e.AddParam("TotalRunTime", text);
    }
    if (flags & COMMON_TOTAL_AD_COUNT) e.AddParam("TotalAdCount", values.adCount);
    if (flags & COMMON_GOLD) e.AddParam("Gold", values.gold);
    if (flags & COMMON_PRIZE_COUNT) e.AddParam("PrizeCount", values.prizeCount);
    if (flags & COMMON_GAME_MODE) e.AddParam("GameMode", values.gameMode);
    if (flags & COMMON_SESSION_ROUNDS) e.AddParam("SessionRoundCount", values.sessionRounds);
    if (flags & COMMON_SESSION_AD_COUNT) e.AddParam("SessionAdCount", values.sessionAdCount);
    return e;
}

void BuildParamText(const Event& event, CString<char>& out) {
    out.Clear();
    for (const Event::Parameter& p : event.params) {
        // The whole pair is dropped, so names and values keep alternating in the text. Gold "5"
        // followed by an empty GameMode gives Gold, tab, 5, tab.
        if (p.name.IsEmpty() || p.value.IsEmpty()) continue;
        out += p.name;
        out += '\t';
        out += p.value;
        out += '\t';
    }
}

void LogEvent(const Event& event) {
    JavaCall call("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    // Without the Java method the event is dropped before any text is built.
    if (!call.IsFound()) return;
    CString<char> text;
    BuildParamText(event, text);
    call.Text(event.name).Text(text).CallVoid();
}

void LogProperties(const Event& event) {
    JavaCall call("Analytics_LogProperties", "(Ljava/lang/String;)V");
    if (!call.IsFound()) return;
    CString<char> text;
    BuildParamText(event, text);
    call.Text(text).CallVoid();
}

void LogAttribution(const Event& event) {
    JavaCall call("Analytics_LogAttribution", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!call.IsFound()) return;
    CString<char> text;
    BuildParamText(event, text);
    call.Text(event.name).Text(text).CallVoid();
}

const char* GetDeathTypeText(int deathType) {
    static const char* const kNames[] = {"Victory", "Brick", "Bomb", "Dojo", "Fail", "Time"};
    // 5 is the last index of kNames; a new name needs this bound raised with it.
    if (deathType < 0 || deathType > 5) return "None";
    return kNames[deathType];
}

}  // namespace Analytics

Analytics::Event CreateEvent(const char* name, int flags) {
    Analytics::CommonValues values;
    Analytics::ReadCommonValues(values);
    return Analytics::CreateEvent(name, flags, values, NoxPlatform::GetEpochTime());
}
