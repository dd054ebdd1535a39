/*
 * Turns raw file bytes into one answer, either a configuration value for a key or a player name
 * for a login. Both lookups first cut the bytes into decoded lines, then walk them from the top,
 * split each line at its separator and compare names as UTF-8 with ASCII letters raised to
 * capitals. They differ in which match counts: the configuration lookup lets a later line replace
 * an earlier one, while the user lookup stops at the first match that has a name. No state
 * outlives a call.
 */
#pragma once
// A slow, literal reading of the configuration and user list format for the fuzz checks to compare the
// readers with: the whole text in memory as code points, split into lines, every rule applied as
// written, the value cleaned in full after every line.

#include <string>
#include <string_view>
#include <vector>

namespace literal {

// Appends to out and leaves the code points read so far in it when it fails, so a caller must drop
// out on false.
inline bool DecodeUtf8(std::string_view bytes, std::u32string& out) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t cp;
        if (c < 0x80) {
            length = 1;
            cp = c;
        } else if ((c >> 5) == 0x6) {
            length = 2;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            length = 3;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // refused and not read past the end.
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. It refuses overlong
        // forms: C0 80 decodes to 0, which is below 0x80 for two bytes.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        out.push_back(cp);
        i += length;
    }
    return true;
}

// Cannot fail, since each byte gives exactly one code point; that makes it the fallback for a line
// that is not UTF-8.
inline std::u32string DecodeWindows1252(std::string_view bytes) {
    static const char32_t high[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                      0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    std::u32string out;
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        out.push_back(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c);
    }
    return out;
}

inline std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// CR LF, a lone CR and a lone LF each end a line, and empty lines are kept: "a\r\n\nb" gives "a",
// "" and "b". Text ends at the first NUL, and a line end at the very end adds no further line.
inline std::vector<std::u32string> Lines(std::string_view file) {
    file = file.substr(0, file.find('\0'));
    if (file.starts_with("\xEF\xBB\xBF")) {
        file.remove_prefix(3);
    }
    // Each line is UTF-8 when it is valid UTF-8, else Windows-1252, whatever the others are.
    const auto decoded = [](std::string_view bytes) {
        std::u32string line;
        return DecodeUtf8(bytes, line) ? line : DecodeWindows1252(bytes);
    };
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r' || file[i] == '\n') {
            lines.push_back(decoded(file.substr(start, i - start)));
            if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < file.size()) {
        lines.push_back(decoded(file.substr(start)));
    }
    return lines;
}

// "(007,50)" becomes "7,5" and "0,00" becomes "0". One pass need not reach the final form: "1,0,"
// gives "1,0", and only a second pass gives "1".
inline std::u32string CleanNumberText(std::u32string text) {
    std::u32string kept;
    for (char32_t c : text) {
        if (c != U' ' && c != U'(' && c != U')') {
            kept.push_back(c);
        }
    }
    text = kept;
    if (text.empty()) {
        return text;
    }
    // A zero directly before the comma stays, as does a lone zero.
    while (text.size() >= 2 && text[0] == U'0' && text[1] != U',') {
        text.erase(0, 1);
    }
    if (text.find(U',') != std::u32string::npos) {
        // Cannot empty the text, because the comma found above stops it.
        while (text.back() == U'0') {
            text.pop_back();
        }
    }
    if (text.back() == U',') {
        text.pop_back();
    }
    return text;
}

inline std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

inline std::string ConfigValue(std::string_view file, const std::string& key) {
    std::u32string value;
    // Once a cleaning changes nothing, the next ones change nothing either, until the value is set again.
    bool clean = false;
    for (const std::u32string& line : Lines(file)) {
        if (!line.empty() && line[0] != U';') {
            std::u32string lineKey(1, line[0]);
            std::size_t j = 1;
            // The first character belongs to the key even when it is "=". Without a "=" the scan
            // stops at the last character, so "abc" gives the key "ab" and an empty value.
            while (j + 1 < line.size() && line[j] != U'=') {
                lineKey.push_back(line[j]);
                ++j;
            }
            if (Upper(Encode(CleanNumberText(lineKey))) == Upper(key)) {
                value = j + 1 <= line.size() ? line.substr(j + 1) : std::u32string();
                clean = false;
            }
        }
        // Runs after comment and empty lines too, so the number of lines that follow matters:
        // "K=1,0," as the last line gives "1,0", with one more line after it "1".
        if (!clean) {
            std::u32string cleaned = CleanNumberText(value);
            clean = cleaned == value;
            value = std::move(cleaned);
        }
    }
    return Encode(value);
}

inline std::string UserName(std::string_view file, const std::string& login) {
    std::u32string value;
    for (const std::u32string& line : Lines(file)) {
        std::u32string name;
        std::size_t j = 0;
        if (!line.empty()) {
            name.push_back(line[0]);
            j = 1;
            while (j < line.size() && line[j] != U'\t') {
                name.push_back(line[j]);
                ++j;
            }
        }
        if (Upper(Encode(name)) == Upper(login)) {
            // A matching line without a tab gives an empty name, and the search goes on.
            value = j < line.size() ? line.substr(j + 1) : std::u32string();
        }
        if (!value.empty()) {
            break;
        }
    }
    // Trimmed only after the search, so a name made of spaces still ends it and comes back empty.
    while (!value.empty() && value.back() == U' ') {
        value.pop_back();
    }
    return Encode(value);
}

} // namespace literal
