#pragma once
// The integer syntaxes of the program: the thinking-time field's and the command lines' plain numbers.

#include <cstdint>
#include <optional>
#include <string_view>

// The thinking-time field: leading blanks, then a signed decimal number or a hexadecimal one after "$", "x", "X",
// "0x" or "0X"; nothing after the digits; 32-bit range.
std::optional<int32_t> TryStrToInt(std::string_view text);
// Plain decimal digits only: no sign, no blanks, nothing after the number.
std::optional<uint64_t> PlainUnsigned(std::string_view text);
