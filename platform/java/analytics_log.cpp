/*
 * Turns the game's analytics calls into records, keeps them in memory and, while the file is
 * enabled, appends them to a JSON-lines file. The registered handlers all lead to Append, which
 * splits the parameter text, builds the line and then stores and writes it under one lock. The
 * same lock covers the file switch and the copying and clearing of the records.
 */
#include "platform/java/analytics_log.h"

#include <time.h>

#include <cstdio>
#include <mutex>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/java/java_class.h"

namespace java {

namespace {

const char kAnalyticsFile[] = "analytics.jsonl";

std::mutex gLock;
std::vector<AnalyticsRecord> gRecords;
bool gFileEnabled = true;

void Append(const std::string& kind, const std::string& name, const std::string& paramText) {
    AnalyticsRecord record;
    record.kind = kind;
    record.name = name;
    record.paramText = paramText;
    record.params = SplitParamText(paramText);
    record.time = uint32_t(::time(nullptr));
    // Built before the lock is taken, so other threads wait only for the store and the write.
    std::string line = AnalyticsJsonLine(record) + "\n";
    std::lock_guard<std::mutex> hold(gLock);
    // Stored before the file is tried, so the record stays in memory even when the file is off or
    // cannot be opened. One lock over both steps keeps list and file in the same order.
    gRecords.push_back(record);
    if (!gFileEnabled) return;
    std::string path = host::WritablePath() + kAnalyticsFile;
    // Append mode keeps the lines of earlier runs. Opening and closing for each record leaves
    // nothing buffered between calls.
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        host::Log("java", "cannot append to %s", path.c_str());
        return;
    }
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}

}  // namespace

// An empty field between two tabs counts, but nothing is added after a final tab. "Gold\t25\tWave"
// gives three fields and the one pair Gold/25; "Gold\t" gives one field and so no pair.
std::vector<std::pair<std::string, std::string>> SplitParamText(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t tab = text.find('\t', start);
        if (tab == std::string::npos) tab = text.size();
        fields.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i + 1 < fields.size(); i += 2) pairs.emplace_back(fields[i], fields[i + 1]);
    return pairs;
}

// Strings go in with their lengths, so a zero byte does not cut them short, and the writer does
// the escaping. Parameters keep the order of the text; a name that occurs twice is written twice.
std::string AnalyticsJsonLine(const AnalyticsRecord& record) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("kind");
    w.String(record.kind.c_str(), rapidjson::SizeType(record.kind.size()));
    w.Key("name");
    w.String(record.name.c_str(), rapidjson::SizeType(record.name.size()));
    w.Key("params");
    w.StartObject();
    for (const auto& p : record.params) {
        w.Key(p.first.c_str(), rapidjson::SizeType(p.first.size()));
        w.String(p.second.c_str(), rapidjson::SizeType(p.second.size()));
    }
    w.EndObject();
    w.Key("time");
    w.Uint(record.time);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Returns a copy made under the lock, so the caller can walk it while other threads append.
std::vector<AnalyticsRecord> GetAnalyticsRecords() {
    std::lock_guard<std::mutex> hold(gLock);
    return gRecords;
}

void ClearAnalyticsRecords() {
    std::lock_guard<std::mutex> hold(gLock);
    gRecords.clear();
}

// Waits for an append in progress, so once this returns after switching off, no further line is
// written until it is switched on again.
void SetAnalyticsFileEnabled(bool on) {
    std::lock_guard<std::mutex> hold(gLock);
    gFileEnabled = on;
}

void RegisterAnalyticsLog() {
    using host::JavaValue;
    Register("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V", [](const JavaValue* args, int) {
        Append("event", Arg(args, 0), Arg(args, 1));
        return JavaValue::Void();
    });
    Register("Analytics_LogProperties", "(Ljava/lang/String;)V", [](const JavaValue* args, int) {
        Append("properties", std::string(), Arg(args, 0));
        return JavaValue::Void();
    });
    Register("Analytics_LogAttribution", "(Ljava/lang/String;Ljava/lang/String;)V", [](const JavaValue* args, int) {
        Append("attribution", Arg(args, 0), Arg(args, 1));
        return JavaValue::Void();
    });
}

}  // namespace java
