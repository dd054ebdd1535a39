#pragma once
// Strict UTF-8, the one reading of it for config, user list and record: no overlong forms, no surrogates,
// nothing above U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

// The code point at the start of the bytes and the length of its sequence; Length 0 when the bytes are empty
// or start no valid sequence.
struct TCodePoint {
    char32_t Value = 0;
    std::size_t Length = 0;
};

TCodePoint DecodeUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view text);

// Appends the code point (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The same check for a text that arrives in pieces (a file read block by block); a sequence may span two
// pieces.
class TUtf8Validator {
public:
    void Feed(const unsigned char* p, std::size_t n);
    bool Finish() const { return valid_ && need_ == 0; }

private:
    bool valid_ = true;
    int need_ = 0;
    unsigned char lo_ = 0x80;
    unsigned char hi_ = 0xBF;
};
