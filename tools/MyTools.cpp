#include "tools/MyTools.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

constexpr uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// xoshiro256** (Blackman and Vigna): small, fast and of good statistical quality. Filling a board makes
// hundreds of draws, and with the usual Mersenne Twister the draws were half of the time spent.
class TXoshiro256 {
public:
    constexpr explicit TXoshiro256(uint64_t seed) { Seed(seed); }

    // Spreads one 64-bit seed over the four words with splitmix64, so no seed leaves the state all zero.
    constexpr void Seed(uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15u;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            word = z ^ (z >> 31);
        }
    }

    uint64_t operator()() {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

private:
    uint64_t state_[4] = {};
};

constinit TXoshiro256 Generator{0};

TRandomScript* Script = nullptr;

__extension__ using Wide = unsigned __int128;

// Lemire's multiply-and-reject: exactly uniform in 0 .. n-1, and nearly always a single draw of the generator.
uint32_t UniformBelow(uint32_t n) {
    Wide product = static_cast<Wide>(Generator()) * n;
    auto low = static_cast<uint64_t>(product);
    if (low < n) {
        const uint64_t threshold = (0 - static_cast<uint64_t>(n)) % n;
        while (low < threshold) {
            product = static_cast<Wide>(Generator()) * n;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 64);
}

} // namespace

void RandomSeed(uint64_t seed) {
    Generator.Seed(seed);
}

void RandomizeFromClock() {
    // Two games started within the same clock tick must still differ, so the thread and a counter join in.
    static uint64_t calls = 0;
    const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto thread = static_cast<uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    Generator.Seed(now ^ Rotl(steady, 21) ^ Rotl(thread, 42) ^ (++calls * 0xD1B54A32D192ED03u));
}

void SetRandomScript(TRandomScript* script) {
    Script = script;
}

int32_t RandomBelow(int32_t n) {
    if (Script != nullptr) {
        return Script->Below(n);
    }
    if (n <= 1) {
        return 0;
    }
    return static_cast<int32_t>(UniformBelow(static_cast<uint32_t>(n)));
}

double RandomFraction() {
    if (Script != nullptr) {
        return Script->Fraction();
    }
    // The top 53 bits, scaled: every double of the form k / 2^53, so never 1.0.
    return static_cast<double>(Generator() >> 11) * 0x1.0p-53;
}

void RandomSwap(int32_t& a, int32_t& b) {
    if (RandomFraction() > 0.5) {
        std::swap(a, b);
    }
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
