#pragma once
// Text and number helpers and the random draws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Tests can stand in for a generator to check which draws a procedure makes, in which order and with which
// arguments: while a script is set on a TRandom, every Below and Fraction asks it instead.
class TRandomScript {
public:
    virtual ~TRandomScript() = default;
    virtual int32_t Below(int32_t n) = 0;
    virtual double Fraction() = 0;
};

// A random source of its own: each game and each card set draws from one, so nothing else moves its
// draws. xoshiro256** (Blackman and Vigna): small, fast and of good statistical quality.
class TRandom {
public:
    explicit TRandom(uint64_t seed = 0) { Seed(seed); }
    // Spreads one 64-bit seed over the state with splitmix64, so no seed leaves the state all zero.
    void Seed(uint64_t seed);
    // Two sources seeded within the same clock tick must still differ, so the thread and a counter join in.
    void SeedFromClock();
    int32_t Below(int32_t n); // 0 .. n-1, each equally likely; 0 when n is 0
    double Fraction();        // uniform in [0, 1)
    // Exchanges the two when a draw is above one half.
    void Swap(int32_t& a, int32_t& b);
    void SetScript(TRandomScript* script) { Script = script; } // nullptr gives the generator back

private:
    uint64_t Next();
    uint32_t UniformBelow(uint32_t n);

    uint64_t State[4] = {};
    TRandomScript* Script = nullptr;
};

// Stored texts keep at most this many characters.
constexpr std::size_t MaxTextLength = 80;

// The number of characters of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of a UTF-8 text (never cuts inside a character).
std::string FirstChars(const std::string& text, std::size_t count = MaxTextLength);

std::string Blanks(int32_t count);
// Only the letters a to z made upper case, as configuration keys, login names and yes-words compare.
char AsciiUpper(char c);
std::string AsciiUpper(std::string text);
// The text in German quotation marks, „so“.
std::string GermanQuoted(std::string_view text);
std::string SpacedNumber(int32_t value); // "1 234 567": groups of three from the right
