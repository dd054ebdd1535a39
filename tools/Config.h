#pragma once
// The configuration file, the user list it may name, and the login name. Reading never reports an error:
// whatever cannot be read gives the empty text, and callers use their defaults.

#include <set>
#include <string>

// The configuration file ".\zelbo.cfg": zelbo.cfg in the current working directory.
inline constexpr const char* ConfigFileName = "zelbo.cfg";

std::string ReadConfigValue(const std::string& path, const std::string& key);
std::string ReadUserConfigValue(const std::string& configPath, const std::string& loginName);
std::string LoginName();
std::string GetEnvValue(const std::string& name);
std::string CleanNumberText(const std::string& text);
std::string DeleteChars(const std::string& text, const std::set<char>& chars);
