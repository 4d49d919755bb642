#include "platform/java/stand_ins.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/java/java_class.h"
#include "platform/java/social_stand_in.h"

namespace java {

const char kClassName[] = "com/quillwerk/adservice/AdController";

namespace {

std::mutex gLock;
std::vector<std::pair<std::string, std::string>>& Registered() {
    static std::vector<std::pair<std::string, std::string>> list;
    return list;
}

}  // namespace

void Register(const char* name, const char* signature, host::JavaStaticFunction fn) {
    // A method the bridge refuses is not listed, so it is not unregistered later.
    if (!host::RegisterJavaStaticMethod(kClassName, name, signature, std::move(fn))) return;
    std::lock_guard<std::mutex> hold(gLock);
    Registered().emplace_back(name, signature);
}

void UnregisterAll() {
    std::lock_guard<std::mutex> hold(gLock);
    for (const auto& m : Registered()) host::UnregisterJavaStaticMethod(kClassName, m.first.c_str(), m.second.c_str());
    Registered().clear();
}

bool CallNative(const char* name, int a, int b) {
    host::JavaValue args[] = {host::JavaValue::Int(a), host::JavaValue::Int(b)};
    return host::CallJavaNativeMethod(kClassName, name, "(II)V", args, 2);
}

void RegisterStandIns() {
    UnregisterStandIns();
    const char* photo = std::getenv("BRICKFALL_PHOTO");
    if (photo && *photo) SetPhotoFile(photo);
    RegisterAppServices();
    RegisterPhoto();
    RegisterAnalyticsLog();
    RegisterAdService();
    RegisterSocial();
}

void UnregisterStandIns() {
    // The methods come off the bridge before the photo work and the social state behind them are
    // dropped.
    UnregisterAll();
    StopPhotoWork();
    ResetSocial();
}

}  // namespace java
