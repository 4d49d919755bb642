/*
 * Answers social requests later, through a queue, and keeps shares on disk. A sign-in or share
 * appends a (kind, code) pair to gAnswers and, when a director exists, hangs a one-shot drain on
 * it; the drain empties the queue and hands each pair to the native SocialCallback. gLock guards
 * the queue, the signed-in set and the drain's director and id. It is released before a native is
 * called, so a callback may make new requests.
 */
#include "platform/java/social_stand_in.h"

#include <sys/stat.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "platform/host/director.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/java/java_class.h"

namespace java {

namespace {

const char kTag[] = "java";
const int kSuccess = 0;
const int kMaxShares = 100000;

std::mutex gLock;
std::vector<std::pair<int, int> > gAnswers;  // kind, code
std::set<int> gSignedIn;
host::Director* gDrainDirector = nullptr;  // where the drain waits, null: none
int gDrainId = 0;

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = out != nullptr;
    char buffer[16384];
    size_t n;
    while (ok && (n = std::fread(buffer, 1, sizeof(buffer), in)) > 0) ok = std::fwrite(buffer, 1, n, out) == n;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    // Buffered bytes may fail to reach the file until the close, so its result counts; standing
    // first in the expression, it also runs after a failed copy.
    if (out) ok = std::fclose(out) == 0 && ok;
    if (!ok && out) std::remove(to.c_str());
    return ok;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// The extension of the picture, ".jpeg" when it has none.
std::string Extension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // In "/tmp/a.b/pic" the last dot, at 6, lies before the last slash, at 8, so it belongs to a
    // folder and the name has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ".jpeg";
    std::string ext = path.substr(dot);
    for (char c : ext)
        if (!(c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return ".jpeg";
    return ext;
}

// Keeps the request and a copy of its picture under the next free number.
void KeepShare(int network, int kind, const std::string& json) {
    std::string folder = SharesFolder();
    if (!host::MakeDirectories(folder)) {
        host::Log(kTag, "share (network %d, kind %d) not kept: cannot make %s", network, kind, folder.c_str());
        return;
    }
    char base[32] = "";
    int number = 1;
    for (; number < kMaxShares; ++number) {
        // Pads to three digits but does not cut longer numbers: 7 gives share-007, 1000 gives
        // share-1000. The first name without a .json file is taken, so a gap is filled before
        // higher numbers.
        std::snprintf(base, sizeof(base), "share-%03d", number);
        if (!Exists(folder + base + ".json")) break;
    }
    std::string record = folder + base + ".json";
    if (number == kMaxShares || !WriteText(record, json)) {
        host::Log(kTag, "share (network %d, kind %d) not kept: cannot write %s", network, kind, record.c_str());
        return;
    }
    host::Log(kTag, "share %d (network %d, kind %d) kept as %s: %s", number, network, kind, record.c_str(),
              json.c_str());
    // The record is written by now, so a request that does not parse is still kept as received;
    // only its picture is left out.
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("imagePath") || !doc["imagePath"].IsString()) {
        host::Log(kTag, "share %d: the request is not the expected JSON object", number);
        return;
    }
    std::string picture(doc["imagePath"].GetString(), doc["imagePath"].GetStringLength());
    if (picture.empty()) return;
    std::string copy = folder + base + Extension(picture);
    if (CopyFile(picture, copy)) host::Log(kTag, "share %d: picture %s copied to %s", number, picture.c_str(), copy.c_str());
    else host::Log(kTag, "share %d: cannot copy the picture %s", number, picture.c_str());
}

// A drain that runs once: it takes itself off its director, then answers.
void DrainOnce() {
    host::Director* director;
    int id;
    {
        std::lock_guard<std::mutex> hold(gLock);
        director = gDrainDirector;
        id = gDrainId;
        // Cleared before the answers go out, so a request made from a callback sees no waiting
        // drain and adds a new one.
        gDrainDirector = nullptr;
    }
    if (director) director->RemoveFrameDrain(id);
    RunSocialAnswers();
}

// The answer goes out at the start of the next frame.
void QueueAnswer(int kind) {
    std::lock_guard<std::mutex> hold(gLock);
    gAnswers.emplace_back(kind, kSuccess);
    host::Director* director = host::Director::Get();
    // One waiting drain serves the whole queue: two requests before it runs give one drain and two
    // callbacks. Without a director the pair stays queued, and the drain of a later request sends
    // it along.
    if (!director || director == gDrainDirector) return;
    gDrainDirector = director;
    gDrainId = director->AddFrameDrain(&DrainOnce);
}

}  // namespace

std::string SharesFolder() { return host::WritablePath() + "shares/"; }

void RunSocialAnswers() {
    std::vector<std::pair<int, int> > due;
    {
        std::lock_guard<std::mutex> hold(gLock);
        // The swap takes the answers in request order and leaves gAnswers empty. The calls below
        // run unlocked, because gLock is not recursive and QueueAnswer takes it.
        due.swap(gAnswers);
    }
    for (const auto& a : due) CallNative("SocialCallback", a.first, a.second);
}

int PendingSocialAnswers() {
    std::lock_guard<std::mutex> hold(gLock);
    return int(gAnswers.size());
}

void ResetSocial() {
    std::lock_guard<std::mutex> hold(gLock);
    gAnswers.clear();
    gSignedIn.clear();
    // A director that is gone took its drains with it.
    if (gDrainDirector && host::Director::Get() == gDrainDirector) gDrainDirector->RemoveFrameDrain(gDrainId);
    gDrainDirector = nullptr;
    gDrainId = 0;
}

void RegisterSocial() {
    ResetSocial();
    Register("SocialLogin", "(I)V", [](const host::JavaValue* args, int) {
        int network = args[0].i;
        host::Log(kTag, "social sign-in on network %d", network);
        {
            // The inner scope ends the hold before QueueAnswer locks the same mutex, which would
            // otherwise deadlock.
            std::lock_guard<std::mutex> hold(gLock);
            gSignedIn.insert(network);
        }
        QueueAnswer(0);
        return host::JavaValue::Void();
    });
    Register("IsSocialAuthenticated", "(I)Z", [](const host::JavaValue* args, int) {
        std::lock_guard<std::mutex> hold(gLock);
        return host::JavaValue::Bool(gSignedIn.count(args[0].i) > 0);
    });
    Register("SocialShare", "(IILjava/lang/String;)V", [](const host::JavaValue* args, int) {
        KeepShare(args[0].i, args[1].i, Arg(args, 2));
        // The callback carries the request's own kind, and success even when KeepShare could only
        // log a failure.
        QueueAnswer(args[1].i);
        return host::JavaValue::Void();
    });
}

}  // namespace java
