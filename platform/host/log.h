// The platform log: one tagged line per call, written to stderr.
#pragma once

#include <cstdarg>

namespace host {

// Writes "[tag] message" and a line end as one write, so lines from several
// threads never interleave. A null tag prints as "host".
void Log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogV(const char* tag, const char* format, va_list args);

// Where finished lines go instead of stderr (tests capture them). The line
// has no line end. A null sink restores stderr. The sink is called under the
// log's lock: it must not log itself.
typedef void (*LogSink)(const char* tag, const char* line, void* user);
void SetLogSink(LogSink sink, void* user);

}  // namespace host
