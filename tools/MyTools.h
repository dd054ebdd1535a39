#pragma once
// Text and number helpers and the program's only random draws.

#include <cstdint>
#include <string>

// The one process-wide generator. A new game seeds it from the clock; tests and the command line seed it.
void RandomSeed(uint64_t seed);
void RandomizeFromClock();
int32_t RandomBelow(int32_t n); // 0 .. n-1, each equally likely; 0 when n is 0
double RandomFraction();        // uniform in [0, 1)
void RandomSwap(int32_t& a, int32_t& b);

std::string Blanks(int32_t count);
// Only the letters a to z made upper case, as configuration keys, login names and yes-words compare.
char AsciiUpper(char c);
std::string AsciiUpper(std::string text);
std::string SpacedNumber(int32_t value); // "1 234 567": groups of three from the right

// Tests can stand in for the generator to check which draws a procedure makes, in which order and with
// which arguments: while a script is set, every RandomBelow and RandomFraction asks it instead.
class TRandomScript {
public:
    virtual ~TRandomScript() = default;
    virtual int32_t Below(int32_t n) = 0;
    virtual double Fraction() = 0;
};
void SetRandomScript(TRandomScript* script); // nullptr gives the generator back
