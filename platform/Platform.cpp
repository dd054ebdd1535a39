// The platform installed for the process: the Qt one unless a test installs another.
#include "platform/Platform.h"

#include "platform/QtPlatform.h"

namespace {
Platform* installed = nullptr;

Platform& QtOne() {
    static QtPlatform qtPlatform;
    return qtPlatform;
}
} // namespace

Platform& ThePlatform() {
    return installed ? *installed : QtOne();
}

void SetPlatform(Platform* platform) {
    installed = platform;
}
