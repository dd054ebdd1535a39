/*
 * These functions settle which folder the record goes to and whether an account may write in a
 * player's folder there. The place functions narrow down to one rule: RecordPlaceFromConfig loads
 * the configuration, the TConfig overload adds the environment, and the four-argument overload
 * decides from its arguments alone. PlayerFolderRefusal likewise judges only stat data its caller
 * has fetched, and OwnPlayerFolderName builds the name of the folder beside it.
 */
#include "record/RecordPlace.h"

#include "record/RecordNames.h"
#include "tools/Config.h"
#include "tools/MyTools.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Slashes at the end are dropped but the last character always stays, so the root survives:
// "/home/lea//" and "x" give "/home/lea/x", "/" and "x" give "/x".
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
    // Compared before the value is taken as a path, in either case of letters; a folder really
    // called "aus" needs another spelling, such as "./aus".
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
        // A view cannot be made from a null pointer, hence the empty text. It points into the
        // environment itself, so it holds only until that variable is changed.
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

std::string AccountName(uid_t uid) {
    // The reentrant form: the writer asks on a thread of its own.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 4096));
    // ERANGE means the entry did not fit. Starting from 4096 bytes the eighth and last try has
    // 524288; after that the number stands in for the name.
    for (int attempt = 0; attempt < 8; ++attempt) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == 0 && found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0') {
            return found->pw_name;
        }
        break;
    }
    return std::to_string(uid);
}

std::string PlayerFolderRefusal(const struct stat& folder, const struct stat& recordFolder, uid_t account) {
    // This can only be true for data from lstat or its like, as stat follows the link. The kind is
    // judged before owner and mode, so the first reason that applies is the one named.
    if (S_ISLNK(folder.st_mode)) {
        return "ist kein Ordner, sondern eine Verknüpfung";
    }
    if (!S_ISDIR(folder.st_mode)) {
        return S_ISREG(folder.st_mode) ? "ist kein Ordner, sondern eine Datei" : "ist kein Ordner";
    }
    if (folder.st_uid != account) {
        return "gehört dem Konto " + AccountName(folder.st_uid);
    }
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "darf auch von anderen verändert werden";
    }
    if ((recordFolder.st_mode & S_ISGID) != 0 &&
        ((folder.st_mode & S_ISGID) == 0 || folder.st_gid != recordFolder.st_gid)) {
        return "hat nicht mehr die Gruppe des Klassenordners, so dass die Lehrkräfte darin nichts lesen könnten";
    }
    return {};
}

std::string OwnPlayerFolderName(std::string_view playerFolder, std::string_view account) {
    return std::string(playerFolder) + "~" + PlayerFolderName(account);
}
