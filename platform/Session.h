#pragma once
// What the desktop session allows: which Qt platform plugin to run on, and whether the computer's pointer
// glide can move the system pointer where the user sees it. Plain functions of the environment's values,
// so that every combination can be checked without a desktop.

#include <string>

// The environment values that decide, empty where unset.
struct TSessionEnv {
    std::string WaylandDisplay; // WAYLAND_DISPLAY
    std::string SessionType;    // XDG_SESSION_TYPE
    std::string Display;        // DISPLAY
    std::string QtPlatform;     // QT_QPA_PLATFORM
};

TSessionEnv SessionFromEnvironment();

bool IsWaylandSession(const TSessionEnv& env);

// The Qt platform to run on when the user has not chosen one: on a Wayland desktop that also offers an X
// display, XWayland ("xcb"), where windows and messages can be placed at screen points. Empty: leave
// Qt's own choice (or the user's QT_QPA_PLATFORM) alone.
std::string PreferredQtPlatform(const TSessionEnv& env);

// How the computer's pointer is shown: the system pointer itself, or a hand drawn over the game window.
enum class TPointerMode { Real, Drawn };

// The configuration value "Zeiger" ("auto", "echt", "gemalt"; letters a to z in any case, anything else
// counts as "auto") against the running Qt platform. Only X11 outside a Wayland session shows a moved
// system pointer; a Wayland compositor does not show an XWayland pointer warp.
TPointerMode PointerModeFor(const std::string& zeigerValue, const std::string& qtPlatformName, bool waylandSession);
