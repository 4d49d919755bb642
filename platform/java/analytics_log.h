// The analytics stand-in: every event the game logs is appended as one JSON
// line to "analytics.jsonl" in the writable folder and kept in memory.
//
//   {"kind":"event","name":"Death","params":{"Gold":"25"},"time":1767000000}
//
// kind is "event", "properties" or "attribution"; params holds the pairs of the
// game's tab-separated parameter text (an odd trailing field is dropped);
// time is the epoch second of arrival. Safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace java {

struct AnalyticsRecord {
    std::string kind;
    std::string name;       // empty for properties
    std::string paramText;  // as the game sent it
    std::vector<std::pair<std::string, std::string>> params;
    uint32_t time;
};

std::vector<AnalyticsRecord> GetAnalyticsRecords();
void ClearAnalyticsRecords();
// Whether records also go to the file (on by default).
void SetAnalyticsFileEnabled(bool on);

// Splits "name\tvalue\t..." into pairs.
std::vector<std::pair<std::string, std::string>> SplitParamText(const std::string& text);
// The JSON line of a record, without the line end.
std::string AnalyticsJsonLine(const AnalyticsRecord& record);

}  // namespace java
