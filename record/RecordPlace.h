#pragma once
// Where the learning record is kept, from the configuration file's "Lernstand" and the environment, and whether
// the mistakes are shown after a game ("Fehlerliste"), from the configuration read at start; the folder itself is
// not touched before the first move.

#include "tools/Config.h"

#include <sys/stat.h>
#include <sys/types.h>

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

// Whose a folder or file is: the account's name for the user id, the number when the system knows no name.
std::string AccountName(uid_t uid);

// Why the account must not keep its record in a player's folder (empty: it may). A class folder lets every child
// make folders, so a folder under a child's name may have been planted by another: it is the child's own only when
// it is a real folder (no link, pipe or file), owned by the account and writable by nobody else; and where the
// class folder hands its group on (set-group-ID), the folder must still carry that group and bit, or the teachers
// could not read what is written in it. The text completes "The folder ..." in German: "gehört dem Konto max".
std::string PlayerFolderRefusal(const struct stat& folder, const struct stat& recordFolder, uid_t account);

// The folder of the account's own beside a player's folder that is not the child's: "Lena~lena". The account
// is made a plain name as a player's folder is, so the overview can still tell whose the moves are.
std::string OwnPlayerFolderName(std::string_view playerFolder, std::string_view account);
