#pragma once
// Names in the record folder made from outside text: a player's name as shown, the machine's host name. Such a
// name is untrusted: whatever it holds, the result is one plain name inside the record folder.

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include <optional>

// Characters the folder names of the old rule keep at most.
inline constexpr std::size_t MaxRecordNameChars = 40;
// Characters a player's folder name has at most.
inline constexpr std::size_t MaxPlayerFolderChars = 48;

// The player's folder, one for each name: letters and digits of every script, "-" and blanks inside the name
// are kept; every other character is written as "_<hex code point>_" ("Lea.M" gives "Lea_2e_M", "Lea_M"
// "Lea_5f_M", a blank at either end "_20_"), a byte that is not UTF-8 as "_x<hex>_", so no two names give one
// folder and the name can be read back (PlayerNameOfFolder). A name Windows reserves for devices ("CON",
// "com1") has its first letter written so; the empty name gives "_". A name longer than MaxPlayerFolderChars
// is cut and ends in "=" and 12 hex digits of a hash of the whole name, a sign no uncut name holds ("~" is
// left to the folder of a child's own beside a taken one, see OwnPlayerFolderName).
std::string PlayerFolderName(std::string_view playerName);

// The name a folder of PlayerFolderName stands for, or nullopt when it is no such folder. For a cut name
// (`cut` set) the beginning of the name, up to the cut.
std::optional<std::string> PlayerNameOfFolder(std::string_view folder, bool* cut = nullptr);

// The player's folder by the old rule, under which two names could meet ("Lea.M" and "Lea_M" both "Lea_M"):
// letters (äöüÄÖÜß and the other Latin letters among them), digits, space, "-" and "_" kept, every other
// character made "_"; spaces at both ends dropped; at most 40 characters; a name Windows reserves for devices
// gets a "_"; never empty ("_"). Records written so are still read beside those of the new rule.
std::string OldPlayerFolderName(std::string_view playerName);

// "<date>T<time>-<host>-<pid>.tsv" in local time, e.g. "2026-12-16T14-05-09-pc12-4711.tsv", the host name made
// made safe by the old rule of the players' folders; suffix > 1 adds "-<suffix>" before ".tsv" for a name already
// taken.
std::string RecordFileName(std::time_t when, std::string_view hostName, long pid, int suffix = 1);

// Whether name a comes before b as a German reader sorts names (as a phone book does): letters by their base
// letter whatever their case and accents ("ä" as "a", "ß" as "ss"), a blank before any letter, digits before
// letters, Latin before Greek and Cyrillic and the other scripts; equal so far, a plain letter before its
// accented form and a small before a capital one, then the bytes.
bool GermanNameLess(std::string_view a, std::string_view b);
