#pragma once
// What the fuzz targets check on each input, as plain functions: the fuzzer calls them on generated inputs, and
// the regression test on every input that ever found a fault. Each gives an empty text when the input is
// handled right, else a description of the fault.

#include "fuzz/LiteralReader.h"
#include "tools/Config.h"
#include "tools/IntParse.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzzcheck {

namespace detail {

// Splits "<block size byte><first line>\n<rest>"; false without a line feed.
inline bool SplitReaderInput(std::string_view input, std::size_t& blockSize, std::string& first,
                             std::string_view& rest) {
    if (input.empty()) {
        return false;
    }
    blockSize = static_cast<unsigned char>(input[0]);
    input.remove_prefix(1);
    const std::size_t split = input.find('\n');
    if (split == std::string_view::npos) {
        return false;
    }
    first = std::string(input.substr(0, split));
    rest = input.substr(split + 1);
    return true;
}

inline std::string Differs(const char* reader, std::size_t blockSize, const std::string& got,
                           const std::string& expected) {
    return std::string(reader) + " in blocks of " + std::to_string(blockSize) + " gave [" + got +
           "], the literal reading [" + expected + "]";
}

inline std::optional<int32_t> FromChars(std::string_view digits, int base) {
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

inline std::optional<int32_t> ExpectedInt(std::string_view text) {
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

} // namespace detail

// ReadConfigValueFrom on any file, whole or in blocks: the same value as the literal reading.
// Input: one byte for the block size (0: whole), the requested key, a line feed, the bytes of the file.
inline std::string CheckConfigValue(std::string_view input) {
    std::size_t blockSize = 0;
    std::string key;
    std::string_view file;
    if (!detail::SplitReaderInput(input, blockSize, key, file)) {
        return {};
    }
    const std::string expected = literal::ConfigValue(file, key);
    const std::string value = ReadConfigValueFrom(file, key, blockSize);
    return value == expected ? std::string() : detail::Differs("ReadConfigValueFrom", blockSize, value, expected);
}

// ReadUserNameFrom on any user list, whole or in blocks: the same player name as the literal reading.
// Input: one byte for the block size (0: whole), the login name, a line feed, the bytes of the user list.
inline std::string CheckUserList(std::string_view input) {
    std::size_t blockSize = 0;
    std::string login;
    std::string_view list;
    if (!detail::SplitReaderInput(input, blockSize, login, list)) {
        return {};
    }
    const std::string expected = literal::UserName(list, login);
    const std::string name = ReadUserNameFrom(list, login, blockSize);
    return name == expected ? std::string() : detail::Differs("ReadUserNameFrom", blockSize, name, expected);
}

// TryStrToInt on any text: the same answer as a reading built on std::from_chars.
inline std::string CheckIntParse(std::string_view text) {
    const std::optional<int32_t> value = TryStrToInt(text);
    const std::optional<int32_t> expected = detail::ExpectedInt(text);
    if (value == expected) {
        return {};
    }
    const auto show = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : std::string("none"); };
    return "TryStrToInt gave " + show(value) + ", from_chars " + show(expected);
}

} // namespace fuzzcheck
