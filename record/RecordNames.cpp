/*
 * Turns player names into folder names and back, builds the names of record files and orders names
 * for display. PlayerFolderName writes special characters as escapes between underscores, and
 * PlayerNameOfFolder undoes them, then encodes the result again to accept only the exact spelling.
 * Names that are too long are cut and marked with a hash, which gives up the full way back.
 * OldPlayerFolderName is a simpler rule that loses information; RecordFileName uses it for the
 * host name. GermanNameLess compares keys built by SortKeyOf, which folds accented letters to
 * their base letters.
 */
#include "record/RecordNames.h"

#include "tools/MyTools.h"
#include "tools/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ASCII letters and digits, and the Latin letters of U+00C0 to U+024F (Latin-1 Supplement, Extended-A and -B)
// but for the signs × and ÷.
bool KeptCodePoint(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
        c == '_') {
        return true;
    }
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

// Windows reserves device names in any case and with any extension, so only the part before the
// first point counts, in capitals: "com1.txt" is tested as "COM1".
bool IsReservedOnWindows(std::string_view name) {
    std::string upper;
    for (char c : name.substr(0, name.find('.'))) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    static constexpr std::array<std::string_view, 4> devices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(devices.begin(), devices.end(), upper) != devices.end()) {
        return true;
    }
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

// Characters other than letters and digits: ASCII's signs, controls, Latin-1's signs, general punctuation and
// the blocks of symbols, arrows, shapes and emoji, the CJK and full-width punctuation, private use, variation
// selectors, byte order marks, tags and non-characters. Whatever else a script holds counts as its letters.
bool IsOtherCharacter(char32_t c) {
    // The underscore and "=" count as other characters too. PlayerFolderName depends on that: it
    // keeps both signs free for its own marks.
    if (c < 0x80) {
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    }
    struct TRange {
        char32_t First, Last;
    };
    static constexpr TRange others[] = {
        {0x80, 0xBF},       {0xD7, 0xD7},       {0xF7, 0xF7},       {0x2B9, 0x2FF},   {0x37E, 0x37E},
        {0x387, 0x387},     {0x55A, 0x55F},     {0x589, 0x58A},     {0x5BE, 0x5BE},   {0x5C0, 0x5C0},
        {0x5C3, 0x5C3},     {0x5C6, 0x5C6},     {0x5F3, 0x5F4},     {0x600, 0x60F},   {0x61B, 0x61F},
        {0x66A, 0x66D},     {0x6D4, 0x6D4},     {0x964, 0x965},     {0x970, 0x970},   {0xE3F, 0xE3F},
        {0xE4F, 0xE4F},     {0xE5A, 0xE5B},     {0x1680, 0x1680},   {0x180E, 0x180E}, {0x2000, 0x2BFF},
        {0x2E00, 0x2E7F},   {0x3000, 0x3004},   {0x3008, 0x3020},   {0x3030, 0x3030}, {0xD800, 0xF8FF},
        {0xFD3E, 0xFD3F},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE6F},   {0xFEFF, 0xFEFF}, {0xFF00, 0xFF0F},
        {0xFF1A, 0xFF20},   {0xFF3B, 0xFF40},   {0xFF5B, 0xFF65},   {0xFFE0, 0xFFFF}, {0x1D000, 0x1D24F},
        {0x1F000, 0x1FBFF}, {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF}};
    for (const TRange& range : others) {
        if (c >= range.First && c <= range.Last) {
            return true;
        }
    }
    // The last two code points of every plane are non-characters.
    return (c & 0xFFFE) == 0xFFFE;
}

// Digits come out lowest first and are then pushed in reverse. The do loop writes "0" for zero,
// and minDigits pads with zeros: 0xA with 2 gives "0a". The buffer holds the 16 digits of a full
// 64-bit value, so minDigits must not go beyond 17.
void AppendHex(std::string& out, uint64_t value, int minDigits = 1) {
    char digits[17];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0 || n < minDigits);
    while (n > 0) {
        out.push_back(digits[--n]);
    }
}

void AppendEscaped(std::string& out, char32_t c) {
    out.push_back('_');
    AppendHex(out, c);
    out.push_back('_');
}

// Works on the bytes of the name as given. The result becomes part of folder names, so another
// hash would no longer lead to the folders of long names that already exist.
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 0xcbf29ce484222325ULL; // FNV-1a
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

constexpr std::size_t HashChars = 13; // "=" and 12 hex digits

} // namespace

std::string PlayerFolderName(std::string_view playerName) {
    // A name that is itself "_" becomes "_5f_", so the bare underscore is free to stand for the
    // empty name.
    if (playerName.empty()) {
        return "_";
    }
    // Each piece is one character of the name as written: an escape is never cut apart.
    std::vector<std::string> pieces;
    for (std::string_view rest = playerName; !rest.empty();) {
        const TCodePoint c = DecodeUtf8(rest);
        std::string piece;
        if (c.Length == 0) {
            // The x tells a stray byte from a code point: byte 0xA0 alone is "_xa0_", the
            // character U+00A0 is "_a0_".
            piece = "_x";
            AppendHex(piece, static_cast<unsigned char>(rest[0]), 2);
            piece.push_back('_');
            rest.remove_prefix(1);
        } else {
            // Spaces and hyphens stay readable inside a name but are escaped at either end, where
            // Windows would drop a final space: "Ann B" stays, "Ann " becomes "Ann_20_".
            const bool atEnd = pieces.empty() || c.Length == rest.size();
            const bool keptInside = c.Value == ' ' || c.Value == '-';
            // Letters and digits of any script pass unchanged; "A/b" becomes "A_2f_b".
            if (IsOtherCharacter(c.Value) && !(keptInside && !atEnd)) {
                AppendEscaped(piece, c.Value);
            } else {
                piece.assign(rest.substr(0, c.Length));
            }
            rest.remove_prefix(c.Length);
        }
        pieces.push_back(std::move(piece));
    }
    std::string name;
    for (const std::string& piece : pieces) {
        name += piece;
    }
    // Escaping the first letter is enough to break the match: "con" becomes "_63_on". A reserved
    // name starts with an ASCII letter, so erasing one byte removes one whole character.
    if (IsReservedOnWindows(name)) {
        const auto first = static_cast<unsigned char>(name[0]);
        name.erase(0, 1);
        std::string escaped;
        AppendEscaped(escaped, first);
        name.insert(0, escaped);
    }
    // The limit counts characters, not bytes, and applies to the name with its escapes.
    if (Utf8Length(name) <= MaxPlayerFolderChars) {
        return name;
    }
    std::string cut;
    std::size_t chars = 0;
    for (const std::string& piece : pieces) {
        const std::size_t more = Utf8Length(piece);
        // Leaves room for the hash, so the result keeps within MaxPlayerFolderChars. The
        // subtraction is safe from wrapping only while that limit is at least HashChars.
        if (chars + more > MaxPlayerFolderChars - HashChars) {
            break;
        }
        cut += piece;
        chars += more;
    }
    // A "=" in the player's name was escaped to "_3d_", so this one can only be the mark of a cut.
    cut.push_back('=');
    // Dropping 16 of 64 bits leaves 48, which are 12 hex digits; the padding keeps the length
    // fixed when the value starts with zeros. The whole name is hashed, so names with the same
    // beginning can be told apart.
    AppendHex(cut, NameHash(playerName) >> 16, 12);
    return cut;
}

// The inverse of PlayerFolderName; nullopt means that the folder does not follow its rule. For a
// cut folder the result is only the beginning of the name, and *cut says so. On failure *cut is
// false.
std::optional<std::string> PlayerNameOfFolder(std::string_view folder, bool* cut) {
    if (cut != nullptr) {
        *cut = false;
    }
    if (folder == "_") {
        return std::string();
    }
    std::string_view body = folder;
    bool wasCut = false;
    if (const std::size_t mark = folder.find('='); mark != std::string_view::npos) {
        const std::string_view hash = folder.substr(mark + 1);
        // Only the form can be tested: the rest of the name, which the hash also covers, is not in
        // the folder.
        if (hash.size() != 12 || hash.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
            return std::nullopt;
        }
        body = folder.substr(0, mark);
        wasCut = true;
    }
    std::string name;
    while (!body.empty()) {
        if (body[0] != '_') {
            const TCodePoint c = DecodeUtf8(body);
            if (c.Length == 0) {
                return std::nullopt;
            }
            name.append(body.substr(0, c.Length));
            body.remove_prefix(c.Length);
            continue;
        }
        const std::size_t end = body.find('_', 1);
        // No closing underscore, or nothing between the two as in "__". Past this test hex has at
        // least one character, which the look at hex[0] needs.
        if (end == std::string_view::npos || end == 1) {
            return std::nullopt;
        }
        std::string_view hex = body.substr(1, end - 1);
        const bool isByte = hex[0] == 'x';
        if (isByte) {
            hex.remove_prefix(1);
        }
        // Digits only and at most six of them, so stoul below can neither throw nor overflow.
        if (hex.empty() || hex.size() > 6 || hex.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
            return std::nullopt;
        }
        const auto value = static_cast<char32_t>(std::stoul(std::string(hex), nullptr, 16));
        if (isByte) {
            // A byte below 0x80 is valid UTF-8 by itself, so the writer has no reason to use the
            // byte form for it.
            if (value < 0x80 || value > 0xFF) {
                return std::nullopt;
            }
            name.push_back(static_cast<char>(value));
        } else {
            // Surrogates and values beyond U+10FFFF are no characters and have no UTF-8 form.
            if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
                return std::nullopt;
            }
            AppendUtf8(name, value);
        }
        body.remove_prefix(end + 1);
    }
    // Only the one spelling the rule writes stands for the name.
    if (!wasCut && PlayerFolderName(name) != folder) {
        return std::nullopt;
    }
    if (cut != nullptr) {
        *cut = wasCut;
    }
    return name;
}

// Different names can meet in one result: "A/b" and "A?b" both give "A_b". It can therefore not be
// reversed the way PlayerFolderName can.
std::string OldPlayerFolderName(std::string_view playerName) {
    std::string name;
    std::size_t chars = 0;
    // Leading spaces never count; trailing ones are dropped at the end, after the cut.
    bool started = false;
    while (!playerName.empty() && chars < MaxRecordNameChars) {
        const TCodePoint c = DecodeUtf8(playerName);
        // An invalid byte is consumed singly and counts as one character, replaced by one
        // underscore.
        const std::size_t length = c.Length == 0 ? 1 : c.Length;
        if (c.Length == 0 || !KeptCodePoint(c.Value)) {
            name.push_back('_');
        } else if (c.Value != ' ' || started) {
            name.append(playerName.substr(0, length));
        } else {
            // Skipped without adding to chars, so leading spaces do not use up the limit.
            playerName.remove_prefix(length);
            continue;
        }
        started = true;
        ++chars;
        playerName.remove_prefix(length);
    }
    // Has to follow the cut, which may itself end the name just after a space.
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    if (name.empty()) {
        return "_";
    }
    // Here the name is changed at its end: "con" becomes "con_".
    if (IsReservedOnWindows(name)) {
        name.push_back('_');
    }
    return name;
}

std::string RecordFileName(std::time_t when, std::string_view hostName, long pid, int suffix) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) {
        // With all fields zero the stamp reads "1900-01-00T00-00-00", so a file name comes out
        // even when the time cannot be converted.
        local = std::tm{};
    }
    char stamp[96];
    // Hyphens replace the colons of the time, which Windows does not allow in file names. Fixed
    // widths make the names sort by local time.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string name = std::string(stamp) + '-' + OldPlayerFolderName(hostName) + '-' + std::to_string(pid);
    // Suffixes up to 1 leave the name plain; 2 gives "-2" before the extension.
    if (suffix > 1) {
        name += '-' + std::to_string(suffix);
    }
    return name + ".tsv";
}

namespace {

// Base letters of U+0100 to U+017F (Latin Extended-A), as runs of one base for that many code points.
struct TFoldRun {
    int Count;
    const char* Base;
};
// The counts must add up to 128, the size of the block; a wrong one would shift the base of every
// letter after it.
constexpr TFoldRun ExtendedA[] = {{6, "a"}, {8, "c"},  {4, "d"},  {10, "e"}, {8, "g"}, {4, "h"},  {10, "i"}, {2, "ij"},
                                  {2, "j"}, {3, "k"},  {10, "l"}, {9, "n"},  {6, "o"}, {2, "oe"}, {6, "r"},  {8, "s"},
                                  {6, "t"}, {12, "u"}, {2, "w"},  {3, "y"},  {6, "z"}, {1, "s"}};
// U+00C0 to U+00FF: "" for the signs × and ÷.
constexpr const char* LatinOne[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss", //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// The three strings grow together, one entry each per folded character, so equal positions
// describe the same letter.
struct TSortKey {
    std::u32string Primary;
    std::string Accents; // per code point: 0 plain, 1 with an accent or folded
    std::string Cases;   // per code point: 0 small, 1 capital
};

TSortKey SortKeyOf(std::string_view name) {
    TSortKey key;
    while (!name.empty()) {
        const TCodePoint c = DecodeUtf8(name);
        if (c.Length == 0) {
            // Bytes that are not UTF-8 come after every script.
            key.Primary.push_back(0x110000 + static_cast<unsigned char>(name[0]));
            key.Accents.push_back(0);
            key.Cases.push_back(0);
            name.remove_prefix(1);
            continue;
        }
        name.remove_prefix(c.Length);
        char32_t v = c.Value;
        bool capital = false;
        bool accent = false;
        const char* folded = nullptr;
        if (v >= 'A' && v <= 'Z') {
            v += 'a' - 'A';
            capital = true;
        } else if (v >= 0xC0 && v <= 0xFF && LatinOne[v - 0xC0][0] != '\0') {
            // The capitals fill the first half of the block, but ß at 0xDF is a small letter.
            capital = v < 0xE0 && v != 0xDF;
            folded = LatinOne[v - 0xC0];
            accent = true;
        } else if (v >= 0x100 && v <= 0x17F) {
            // Walks the runs, taking off each length passed. U+0160 starts at 96, has 6 left in
            // the run of 8 for "s", and as 6 is even it is a capital.
            int at = static_cast<int>(v - 0x100);
            for (const TFoldRun& run : ExtendedA) {
                if (at < run.Count) {
                    folded = run.Base;
                    // Capitals and small letters take turns in this block, mostly starting with the capital.
                    capital = at % 2 == 0 && run.Count % 2 == 0;
                    break;
                }
                at -= run.Count;
            }
            accent = true;
        } else if ((v >= 0x391 && v <= 0x3A9) || (v >= 0x410 && v <= 0x42F)) {
            v += 0x20; // Greek and Cyrillic capitals
            capital = true;
        } else if (v >= 0x400 && v <= 0x40F) {
            v += 0x50;
            capital = true;
        }
        // Comes after the step to small letters, so Ё (0x401 + 0x50 = 0x451) is caught here as
        // well.
        if (v == 0x451) { // ё sorts as е
            v = 0x435;
            accent = true;
        }
        if (folded != nullptr) {
            // One letter may give two: ß becomes "ss", and both entries carry the accent mark.
            for (const char* p = folded; *p != '\0'; ++p) {
                key.Primary.push_back(static_cast<char32_t>(*p));
                key.Accents.push_back(accent ? 1 : 0);
                key.Cases.push_back(capital ? 1 : 0);
            }
            continue;
        }
        key.Primary.push_back(v);
        key.Accents.push_back(accent ? 1 : 0);
        key.Cases.push_back(capital ? 1 : 0);
    }
    return key;
}

} // namespace

// Compares level by level over the whole name: base letters, then accents, then case. "Muller" and
// "Müller" share the base "muller", so the accent decides and "Muller" comes first; "Müller A"
// still precedes "Muller B". Small letters go before capitals.
bool GermanNameLess(std::string_view a, std::string_view b) {
    const TSortKey ka = SortKeyOf(a);
    const TSortKey kb = SortKeyOf(b);
    if (ka.Primary != kb.Primary) {
        return ka.Primary < kb.Primary;
    }
    if (ka.Accents != kb.Accents) {
        return ka.Accents < kb.Accents;
    }
    if (ka.Cases != kb.Cases) {
        return ka.Cases < kb.Cases;
    }
    // Letters with the same key, such as õ and ö, are separated by their bytes. Only identical
    // names tie, which gives sorting a fixed order.
    return a < b;
}
