/*
 * Keeps the current application in one global, which is null when none is registered.
 */
#include "platform/host/application.h"

namespace host {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // Destroying an older application leaves a newer one registered.
    if (g_application == this) g_application = nullptr;
}

void Application::GetSurfaceAttributes(SurfaceAttributes& out) const { out = SurfaceAttributes(); }

Application* Application::GetInstance() { return g_application; }

}  // namespace host
