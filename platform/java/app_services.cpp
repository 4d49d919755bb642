// Links, mail, persistent data, network, notifications and vibration.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "platform/host/file_write.h"
#include "platform/host/log.h"
#include "platform/host/options.h"
#include "platform/host/paths.h"
#include "platform/java/java_class.h"
#include "platform/java/stand_ins.h"

// Handed to the spawned xdg-open so that it sees this process's display and desktop settings.
extern char** environ;

namespace java {

namespace {

const char kPersistentFile[] = "persistent.txt";

std::mutex gLauncherLock;
UrlLauncher gLauncher;

// Hands url to xdg-open without a shell; the child is reaped by a thread of
// its own so no zombie stays behind.
bool SpawnXdgOpen(const std::string& url) {
    if (!host::DisplayAvailable()) {
        host::Log("java", "no display to open %s", url.c_str());
        return false;
    }
    // argv wants non-const text, so the name is a local string. The cast on the url only meets the
    // type; posix_spawnp does not change its arguments.
    std::string program = "xdg-open";
    char* argv[] = {&program[0], const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. Zero means that the child was started; how
    // xdg-open itself ends is not reported to the caller.
    int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (err != 0) {
        host::Log("java", "cannot run xdg-open for %s", url.c_str());
        return false;
    }
    // waitpid blocks until the program ends, which would stall the caller. The pid is captured by
    // value because this function has returned by then.
    std::thread([pid]() {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// The check comes before either way of opening, so a launcher set through SetUrlLauncher also gets
// only http and https links.
bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        host::Log("java", "not opening '%s': only http and https links", url.c_str());
        return false;
    }
    UrlLauncher launcher;
    {
        // Copied under the lock but called outside it, so a launcher may take its time or call
        // SetUrlLauncher itself without a deadlock.
        std::lock_guard<std::mutex> hold(gLauncherLock);
        launcher = gLauncher;
    }
    return launcher ? launcher(url) : SpawnXdgOpen(url);
}

// --- persistent data: "key<TAB>hex" lines ---------------------------------------

std::mutex gPersistentLock;

std::string PersistentPath() { return host::WritablePath() + kPersistentFile; }

// Tab and newline separate the parts of the file, so a key holding one would be read back as
// something else; the other control characters are refused with them. Reading the bytes as
// unsigned lets UTF-8 above 0x7F pass.
bool IsKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Two digits make a byte: "0aFF" passes, "abc" and the empty text do not.
bool IsHex(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A file that cannot be opened reads as no entries. A line without a tab, or with a bad key or
// value, is skipped alone and is gone from the file after the next save. If a key occurs twice,
// the last line wins.
std::map<std::string, std::string> ReadPersistent() {
    std::map<std::string, std::string> entries;
    std::ifstream in(PersistentPath());
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string key = line.substr(0, tab), value = line.substr(tab + 1);
        if (IsKey(key) && IsHex(value)) entries[key] = value;
    }
    return entries;
}

// Written beside the file and renamed over it, so a crash keeps the old one.
bool WritePersistent(const std::map<std::string, std::string>& entries) {
    if (!host::MakeWritablePath()) return false;
    std::string text;
    for (const auto& e : entries) text += e.first + '\t' + e.second + '\n';
    return host::WriteFileReplacing(PersistentPath(), text.data(), text.size());
}

bool SavePersistent(const std::string& key, const std::string& hex) {
    if (!IsKey(key) || !IsHex(hex)) {
        host::Log("java", "persistent data refused for key '%s'", key.c_str());
        return false;
    }
    // Held over the whole read, change and write. Otherwise two saves at once could start from the
    // same old entries and one of them would be lost.
    std::lock_guard<std::mutex> hold(gPersistentLock);
    std::map<std::string, std::string> entries = ReadPersistent();
    entries[key] = hex;
    return WritePersistent(entries);
}

// An empty result means there is no entry, since IsHex keeps empty values from being saved or
// read.
std::string LoadPersistent(const std::string& key) {
    std::lock_guard<std::mutex> hold(gPersistentLock);
    std::map<std::string, std::string> entries = ReadPersistent();
    auto found = entries.find(key);
    return found == entries.end() ? std::string() : found->second;
}

}  // namespace

void SetUrlLauncher(UrlLauncher launcher) {
    std::lock_guard<std::mutex> hold(gLauncherLock);
    gLauncher = std::move(launcher);
}

bool IsOpenableUrl(const std::string& url) {
    std::string lower;
    for (char c : url) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The length of the matched scheme prefix, or 0 when neither matches.
    size_t start = lower.compare(0, 7, "http://") == 0 ? 7 : lower.compare(0, 8, "https://") == 0 ? 8 : 0;
    if (start == 0 || url.size() == start) return false;
    // Spaces, control characters and DEL are refused anywhere in the link; bytes above 0x7F pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

void RegisterAppServices() {
    using host::JavaValue;
    Register("Vibrate", "(I)V", [](const JavaValue* args, int) {
        host::Log("java", "vibrate for %d ms", args[0].i);
        return JavaValue::Void();
    });
    Register("OpenURL", "(Ljava/lang/String;)Z",
             [](const JavaValue* args, int) { return JavaValue::Bool(OpenUrl(Arg(args, 0))); });
    Register("MailTo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", [](const JavaValue* args, int) {
        host::Log("java", "no mail here: to '%s', subject '%s'", Arg(args, 0).c_str(), Arg(args, 1).c_str());
        return JavaValue::Bool(false);
    });
    Register("SavePersistentData", "(Ljava/lang/String;Ljava/lang/String;)Z", [](const JavaValue* args, int) {
        return JavaValue::Bool(SavePersistent(Arg(args, 0), Arg(args, 1)));
    });
    Register("LoadPersistentData", "(Ljava/lang/String;)Ljava/lang/String;",
             [](const JavaValue* args, int) { return StringResult(LoadPersistent(Arg(args, 0))); });
    Register("IsNetworkAvailable", "()Z", [](const JavaValue*, int) { return JavaValue::Bool(false); });
    // The signature fixes the order in which args is read: an int, two strings, then the delay in
    // args[3].
    Register("PushNotification", "(ILjava/lang/String;Ljava/lang/String;I)V", [](const JavaValue* args, int) {
        host::Log("java", "notification in %d s: %s - %s", args[3].i, Arg(args, 1).c_str(), Arg(args, 2).c_str());
        return JavaValue::Void();
    });
}

}  // namespace java
