#include "record/RecordNames.h"

#include "tools/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>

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

} // namespace

std::string PlayerFolderName(std::string_view playerName) {
    std::string name;
    std::size_t chars = 0;
    // Leading spaces never count; trailing ones are dropped at the end, after the cut.
    bool started = false;
    while (!playerName.empty() && chars < MaxRecordNameChars) {
        const TCodePoint c = DecodeUtf8(playerName);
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
    if (IsReservedOnWindows(name)) {
        name.push_back('_');
    }
    return name;
}

std::string RecordFileName(std::time_t when, std::string_view hostName, long pid, int suffix) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) {
        local = std::tm{};
    }
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string name = std::string(stamp) + '-' + PlayerFolderName(hostName) + '-' + std::to_string(pid);
    if (suffix > 1) {
        name += '-' + std::to_string(suffix);
    }
    return name + ".tsv";
}
