#pragma once
// Names in the record folder made from outside text: a player's name as shown, the machine's host name. Such a
// name is untrusted: whatever it holds, the result is one plain name inside the record folder.

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

// Characters a name made here keeps at most.
inline constexpr std::size_t MaxRecordNameChars = 40;

// The player's folder: letters (äöüÄÖÜß and the other Latin letters among them), digits, space, "-" and "_"
// kept, every other character (a dot, a slash, a control character, a byte that is not UTF-8) made "_";
// spaces at both ends dropped (a Windows file server refuses them at the end); at most 40 characters; a name
// Windows reserves for devices ("CON", "nul", "COM1" ...) gets a "_"; never empty ("_").
std::string PlayerFolderName(std::string_view playerName);

// "<date>T<time>-<host>-<pid>.tsv" in local time, e.g. "2026-12-16T14-05-09-pc12-4711.tsv", the host name made
// safe as a player's folder name is; suffix > 1 adds "-<suffix>" before ".tsv" for a name already taken.
std::string RecordFileName(std::time_t when, std::string_view hostName, long pid, int suffix = 1);
