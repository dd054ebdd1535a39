// The integer parsers of the thinking-time field and the command lines.
#include "tools/IntParse.h"

#include <charconv>
#include <limits>

// Blanks are spaces only, as in the classic integer syntax this mirrors; a tab or a line break is a wrong
// character. Hexadecimal numbers must lie in the signed 32-bit range as well: "$FFFFFFFF" is refused rather
// than read as -1, so a thinking time can never turn negative by accident.

namespace {

constexpr int64_t MaxInt32 = std::numeric_limits<int32_t>::max();

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + digit;
        if (value > MaxInt32) {
            return std::nullopt;
        }
    }
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ParseDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    const int64_t limit = negative ? MaxInt32 + 1 : MaxInt32;
    int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<int32_t> TryStrToInt(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(start);
    if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') {
        return ParseHex(rest.substr(1));
    }
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        return ParseHex(rest.substr(2));
    }
    const bool negative = rest[0] == '-';
    if (rest[0] == '+' || rest[0] == '-') {
        rest.remove_prefix(1);
    }
    return ParseDecimal(rest, negative);
}

std::optional<uint64_t> PlainUnsigned(std::string_view text) {
    uint64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}
