/*
 * Decides from plain values which Qt platform to ask for and how the pointer is shown; only
 * SessionFromEnvironment reads the process environment.
 */
#include "platform/Session.h"

#include "tools/MyTools.h"

#include <cstdlib>

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset name, which std::string cannot be built from, so unset and
    // empty look alike from here on.
    return value != nullptr ? value : "";
}
} // namespace

TSessionEnv SessionFromEnvironment() {
    return {Env("WAYLAND_DISPLAY"), Env("XDG_SESSION_TYPE"), Env("DISPLAY"), Env("QT_QPA_PLATFORM")};
}

bool IsWaylandSession(const TSessionEnv& env) {
    return !env.WaylandDisplay.empty() || env.SessionType == "wayland";
}

std::string PreferredQtPlatform(const TSessionEnv& env) {
    // All three must hold: without DISPLAY there is no X display for xcb to use.
    if (env.QtPlatform.empty() && IsWaylandSession(env) && !env.Display.empty()) {
        return "xcb";
    }
    return {};
}

TPointerMode PointerModeFor(const std::string& zeigerValue, const std::string& qtPlatformName, bool waylandSession) {
    // Configuration words compare with only the letters a to z made upper case.
    const std::string choice = AsciiUpper(zeigerValue);
    if (choice == "ECHT") {
        return TPointerMode::Real;
    }
    if (choice == "GEMALT") {
        return TPointerMode::Drawn;
    }
    return qtPlatformName == "xcb" && !waylandSession ? TPointerMode::Real : TPointerMode::Drawn;
}
