#pragma once
// Where the learning record is kept, from the configuration file's "Lernstand" and the environment, and whether
// the mistakes are shown after a game ("Fehlerliste"), from the configuration read at start; the folder itself is
// not touched before the first move.

#include "tools/Config.h"

#include <string>
#include <string_view>

struct TRecordPlace {
    bool Off = false;        // "Lernstand=aus": nothing is recorded
    bool Configured = false; // the folder was named in the configuration (a class folder teachers read)
    std::string Folder;      // empty when there is none (no absolute HOME either)

    bool operator==(const TRecordPlace&) const = default;
};

// The pure rule: value is the configuration's "Lernstand" (empty when the key is missing), dataHome and home the
// values of XDG_DATA_HOME and HOME (empty when unset). A relative folder is taken from the folder of the
// configuration file; without the key the record goes to $XDG_DATA_HOME/tafolo/lernstand, or to
// ~/.local/share/tafolo/lernstand when XDG_DATA_HOME is unset, empty or not absolute.
TRecordPlace RecordPlaceFor(const std::string& configPath, const std::string& value, std::string_view dataHome,
                            std::string_view home);
// The same for the configuration read at start, under the process's environment.
TRecordPlace RecordPlaceFor(const TConfig& config);
// The same under the configuration file found now (for a writer nobody handed a place).
TRecordPlace RecordPlaceFromConfig();

// Whether "Fehlerliste" asks for the mistakes window: every value but "nein" does.
bool MistakesWindowWantedFor(const std::string& value);
