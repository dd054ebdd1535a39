#pragma once
// The integer syntax of the thinking-time field: leading blanks, then a signed decimal number or a
// hexadecimal one after "$", "x", "X", "0x" or "0X"; nothing after the digits; 32-bit range.

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int32_t> TryStrToInt(std::string_view text);
