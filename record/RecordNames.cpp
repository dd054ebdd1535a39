/*
 * Turns outside text into single path components. PlayerFolderName walks the bytes one code point
 * at a time: DecodeOne measures the next sequence, KeptCodePoint decides whether it is copied or
 * becomes "_", and the result is trimmed before it is compared with the device names.
 * RecordFileName puts the host name through the same steps and sets it between a local time stamp
 * and the process number.
 */
#include "record/RecordNames.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The code point at the start of the bytes and its length; length 0 for a byte that starts no valid sequence.
struct TCodePoint {
    char32_t Value = 0;
    std::size_t Length = 0;
};

// The bytes must not be empty, since the first is read unchecked. For "ä" (C3 A4) need is 1 and
// the value goes from 0x03 to 0xE4.
TCodePoint DecodeOne(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char c = at(0);
    if (c < 0x80) {
        return {c, 1};
    }
    std::size_t need = 0;
    char32_t value = 0;
    // Range of the next byte. It is narrowed for the second byte alone: after E0 and F0 against
    // overlong forms, after ED against surrogates, after F4 against values above U+10FFFF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        value = c & 0x0F;
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        value = c & 0x07;
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (bytes.size() <= need) {
        return {};
    }
    for (std::size_t i = 1; i <= need; ++i) {
        if (at(i) < lo || at(i) > hi) {
            return {};
        }
        value = (value << 6) | (at(i) & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return {value, need + 1};
}

// ASCII letters and digits, and the Latin letters of U+00C0 to U+024F (Latin-1 Supplement, Extended-A and -B)
// but for the signs × and ÷.
bool KeptCodePoint(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
        c == '_') {
        return true;
    }
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

bool IsReservedOnWindows(std::string_view name) {
    std::string upper;
    for (char c : name.substr(0, name.find('.'))) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    static constexpr std::array<std::string_view, 4> devices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(devices.begin(), devices.end(), upper) != devices.end()) {
        return true;
    }
    // "COM1" to "COM9" match, while "COM0" and "COM10" do not.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

} // namespace

std::string PlayerFolderName(std::string_view playerName) {
    std::string name;
    std::size_t chars = 0;
    // Leading spaces never count; trailing ones are dropped at the end, after the cut.
    bool started = false;
    while (!playerName.empty() && chars < MaxRecordNameChars) {
        const TCodePoint c = DecodeOne(playerName);
        // An invalid byte is stepped over alone, so the loop still advances; a valid but refused
        // character goes as a whole, so the three bytes of "€" give one "_".
        const std::size_t length = c.Length == 0 ? 1 : c.Length;
        if (c.Length == 0 || !KeptCodePoint(c.Value)) {
            name.push_back('_');
        } else if (c.Value != ' ' || started) {
            name.append(playerName.substr(0, length));
        } else {
            playerName.remove_prefix(length);
            continue;
        }
        started = true;
        ++chars;
        playerName.remove_prefix(length);
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    if (name.empty()) {
        return "_";
    }
    // Must follow the trim: "CON " becomes "CON" only there, and then "CON_".
    if (IsReservedOnWindows(name)) {
        name.push_back('_');
    }
    return name;
}

std::string RecordFileName(std::time_t when, std::string_view hostName, long pid, int suffix) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) {
        // A moment that cannot be converted still gives a name, stamped 1900-01-00T00-00-00.
        local = std::tm{};
    }
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string name = std::string(stamp) + '-' + PlayerFolderName(hostName) + '-' + std::to_string(pid);
    // With pid 4711, suffix 2 ends the name in "-4711-2.tsv".
    if (suffix > 1) {
        name += '-' + std::to_string(suffix);
    }
    return name + ".tsv";
}
