// TryStrToInt on any text: no crash, and the same answer as a reading built on std::from_chars.

#include "tools/IntParse.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

std::optional<int32_t> FromChars(std::string_view digits, int base) {
    // from_chars takes a minus sign of its own; the syntax allows a sign only before decimal digits.
    if (digits.empty() || digits[0] == '-' || digits[0] == '+') {
        return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> Expected(std::string_view text) {
    while (!text.empty() && text[0] == ' ') {
        text.remove_prefix(1);
    }
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return FromChars(text.substr(1), 16);
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return FromChars(text.substr(2), 16);
    }
    if (text.starts_with('-')) {
        // "-2147483648" has no positive counterpart: read the sign along.
        if (text.size() < 2 || text[1] == '-' || text[1] == '+') {
            return std::nullopt;
        }
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
        if (error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
        return value;
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return FromChars(text, 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int32_t> value = TryStrToInt(text);
    const std::optional<int32_t> expected = Expected(text);
    if (value != expected) {
        std::fprintf(stderr, "TryStrToInt gave %s%d, from_chars %s%d\n", value ? "" : "none ", value.value_or(0),
                     expected ? "" : "none ", expected.value_or(0));
        std::abort();
    }
    return 0;
}
