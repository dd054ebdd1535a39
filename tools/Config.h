#pragma once
// The configuration file, the user list it may name, and the login name. Reading never reports an error:
// whatever cannot be read gives the empty text, and callers use their defaults.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

// The configuration file ".\zelbo.cfg": zelbo.cfg in the current working directory.
inline constexpr const char* ConfigFileName = "zelbo.cfg";

// The reading rules on bytes already in memory; the file readers below are these on a file's bytes. The text ends
// at the first NUL and is UTF-8 when it is valid UTF-8, else Windows-1252; a UTF-8 byte order mark is dropped.
// Files are handed over in blocks; blockSize does the same with the bytes (0: all at once) and never changes
// the result.
std::string ReadConfigValueFrom(std::string_view bytes, const std::string& key, std::size_t blockSize = 0);
// The player name for the login name from the bytes of a user list.
std::string ReadUserNameFrom(std::string_view bytes, const std::string& loginName, std::size_t blockSize = 0);

std::string ReadConfigValue(const std::string& path, const std::string& key);
// A relative path under "UserFile" is taken from the folder of the configuration file.
std::string ReadUserConfigValue(const std::string& configPath, const std::string& loginName);
std::string LoginName();
std::string GetEnvValue(const std::string& name);
std::string CleanNumberText(const std::string& text);
std::string DeleteChars(const std::string& text, const std::set<char>& chars);
