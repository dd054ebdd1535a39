#include "record/RecordPlace.h"

#include "tools/Config.h"
#include "tools/MyTools.h"

#include <cstdlib>

namespace {

std::string Join(std::string_view folder, std::string_view name) {
    while (folder.size() > 1 && folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    return std::string(folder) + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

} // namespace

TRecordPlace RecordPlaceFor(const std::string& configPath, const std::string& value, std::string_view dataHome,
                            std::string_view home) {
    TRecordPlace place;
    if (AsciiUpper(value) == "AUS") {
        place.Off = true;
        return place;
    }
    if (!value.empty()) {
        place.Configured = true;
        place.Folder = PathFromConfigFolder(configPath, value);
        return place;
    }
    if (dataHome.starts_with('/')) {
        place.Folder = Join(dataHome, "tafolo/lernstand");
    } else if (home.starts_with('/')) {
        place.Folder = Join(home, ".local/share/tafolo/lernstand");
    }
    return place;
}

TRecordPlace RecordPlaceFor(const TConfig& config) {
    // Paths are bytes to the system: the environment's values are taken as they are.
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    return RecordPlaceFor(config.Path, config.Value("Lernstand"), env("XDG_DATA_HOME"), env("HOME"));
}

TRecordPlace RecordPlaceFromConfig() {
    return RecordPlaceFor(LoadConfig());
}

bool MistakesWindowWantedFor(const std::string& value) {
    return AsciiUpper(value) != "NEIN";
}
