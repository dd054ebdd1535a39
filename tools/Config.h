#pragma once
// The configuration file, the user list it may name, and the login name. Reading never reports an error:
// whatever cannot be read gives the empty text, and callers use their defaults.

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The configuration file ".\zelbo.cfg": zelbo.cfg in the current working directory.
inline constexpr const char* ConfigFileName = "zelbo.cfg";

// Where the configuration file is looked for, in order: zelbo.cfg in the working directory, then
// tafolo/zelbo.cfg in the user's configuration folder (XDG_CONFIG_HOME, else HOME/.config) and in each folder
// of XDG_CONFIG_DIRS (else /etc/xdg), so that a program started from the desktop menu in the home folder, or an
// administrator's one file for the whole machine, is found. The arguments are the values of these variables,
// empty when unset; a relative folder in them is passed over, as the XDG base directory rules ask.
std::vector<std::string> ConfigFileCandidates(std::string_view configHome, std::string_view home,
                                              std::string_view configDirs);
// The first candidate under the process's environment that is a plain file; zelbo.cfg in the working directory
// when there is none, which then reads as empty.
std::string FindConfigFile();

// The reading rules on bytes already in memory; the file readers below are these on a file's bytes. The text ends
// at the first NUL; each line is UTF-8 when it is valid UTF-8, else Windows-1252 (a file written in the Windows
// code page reads as it always did, and one such line among UTF-8 ones changes no other); a UTF-8 byte order
// mark at the start is dropped.
// Files are handed over in blocks; blockSize does the same with the bytes (0: all at once) and never changes
// the result.
std::string ReadConfigValueFrom(std::string_view bytes, const std::string& key, std::size_t blockSize = 0);
// The player name for the login name from the bytes of a user list.
std::string ReadUserNameFrom(std::string_view bytes, const std::string& loginName, std::size_t blockSize = 0);

std::string ReadConfigValue(const std::string& path, const std::string& key);
// A path named in the configuration file: a relative one is taken from the folder of that file (for
// "zelbo.cfg" the working directory).
std::string PathFromConfigFolder(const std::string& configPath, const std::string& path);
// A relative path under "UserFile" is taken from the folder of the configuration file.
std::string ReadUserConfigValue(const std::string& configPath, const std::string& loginName);

// The configuration as the program reads it once at start: the file found and the values of the keys the
// program knows, handed from there to the windows and the record instead of each looking for the file again.
struct TConfig {
    std::string Path = ConfigFileName;
    std::map<std::string, std::string, std::less<>> Values;
    // The key's value as ReadConfigValue gives it. A key outside ConfigKeys is read from the file on the spot.
    std::string Value(std::string_view key) const;
};
inline constexpr std::array<std::string_view, 7> ConfigKeys = {"BingoZeit", "Fehlerliste", "Lernstand", "Sprechtempo",
                                                               "UserFile",  "Vorlesen",    "Zeiger"};
// The keys of ConfigKeys from the file, in one pass over it.
TConfig ReadConfig(const std::string& path);
// The configuration file found under the process's environment, read.
TConfig LoadConfig();
// The player name for the login name from the user list the configuration names.
std::string ReadUserConfigValue(const TConfig& config, const std::string& loginName);

std::string LoginName();
std::string GetEnvValue(const std::string& name);
std::string CleanNumberText(const std::string& text);
std::string DeleteChars(const std::string& text, const std::set<char>& chars);
