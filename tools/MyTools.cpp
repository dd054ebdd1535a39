// Text and number helpers and the random draws.
#include "tools/MyTools.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// k must lie in 1 to 63: with 0 the right shift would be by 64, which is undefined here.
constexpr uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

__extension__ using Wide = unsigned __int128;

} // namespace

void TRandom::Seed(uint64_t seed) {
    for (auto& word : State) {
        // The four passes start from different values and the mixing can be undone, so the four
        // words differ and at most one is zero.
        seed += 0x9E3779B97F4A7C15u;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        word = z ^ (z >> 31);
    }
}

void TRandom::SeedFromClock() {
    static std::atomic<uint64_t> calls = 0;
    const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto thread = static_cast<uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    // The counter is shared by all sources; its odd factor turns different counts into different
    // 64-bit values.
    Seed(now ^ Rotl(steady, 21) ^ Rotl(thread, 42) ^ (++calls * 0xD1B54A32D192ED03u));
}

uint64_t TRandom::Next() {
    // The result uses State[1] before the step; the updates below build on each other, so their
    // order fixes the sequence a seed gives.
    const uint64_t result = Rotl(State[1] * 5, 7) * 9;
    const uint64_t t = State[1] << 17;
    State[2] ^= State[0];
    State[3] ^= State[1];
    State[1] ^= State[2];
    State[0] ^= State[3];
    State[2] ^= t;
    State[3] = Rotl(State[3], 45);
    return result;
}

// Lemire's multiply-and-reject: exactly uniform in 0 .. n-1, and nearly always a single draw of the generator.
uint32_t TRandom::UniformBelow(uint32_t n) {
    // The upper half of the 128-bit product is Next() * n / 2^64 rounded down, hence below n.
    Wide product = static_cast<Wide>(Next()) * n;
    auto low = static_cast<uint64_t>(product);
    if (low < n) {
        // This is 2^64 mod n, 4 for n = 6: low halves 0 to 3 are redrawn, which leaves each result
        // equally many generator values. It is below n, so the division can wait until low < n.
        const uint64_t threshold = (0 - static_cast<uint64_t>(n)) % n;
        while (low < threshold) {
            product = static_cast<Wide>(Next()) * n;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 64);
}

int32_t TRandom::Below(int32_t n) {
    // A script sees n as passed, even 0 or 1; the generator path answers those without a draw.
    if (Script != nullptr) {
        return Script->Below(n);
    }
    if (n <= 1) {
        return 0;
    }
    return static_cast<int32_t>(UniformBelow(static_cast<uint32_t>(n)));
}

double TRandom::Fraction() {
    if (Script != nullptr) {
        return Script->Fraction();
    }
    // The top 53 bits, scaled: every double of the form k / 2^53, so never 1.0.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

void TRandom::Swap(int32_t& a, int32_t& b) {
    if (Fraction() > 0.5) {
        std::swap(a, b);
    }
}

namespace {

bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

} // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t chars = 0;
    for (const char c : text) {
        chars += StartsCharacter(c) ? 1 : 0;
    }
    return chars;
}

std::string FirstChars(const std::string& text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsCharacter(text[i])) {
            // Tested before counting, so the cut falls where the next character starts: with count
            // 1, "äb" is cut at byte 2, after both bytes of "ä".
            if (chars == count) {
                return text.substr(0, i);
            }
            ++chars;
        }
    }
    return text;
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiUpper(std::string text) {
    for (char& c : text) {
        c = AsciiUpper(c);
    }
    return text;
}

std::string Blanks(int32_t count) {
    if (count <= 0) {
        return {};
    }
    return std::string(static_cast<std::size_t>(count), ' ');
}

std::string SpacedNumber(int32_t value) {
    const std::string digits = std::to_string(value);
    const auto n = static_cast<int32_t>(digits.size());
    // One blank goes between groups: 1234567 gets 7 + 6 / 3 = 9 places, 123 gets 3 + 2 / 3 = 3.
    std::string result = Blanks(n + (n - 1) / 3);
    auto to = result.size();
    int32_t copied = 0;
    for (auto from = digits.size(); from-- > 0;) {
        result[--to] = digits[from];
        ++copied;
        // A group of three is complete: its left neighbour stays a blank, unless nothing is left to copy.
        if (copied % 3 == 0 && from != 0) {
            --to;
        }
    }
    return result;
}

std::string GermanQuoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}
