/*
 * Decodes, encodes and checks UTF-8, with one set of first-byte rules behind both decoding and
 * checking. DecodeUtf8 takes a single sequence from the front of a text, while TUtf8Validator runs
 * through blocks and keeps what an open sequence still needs from one Feed to the next.
 * IsValidUtf8 feeds that validator once. Finish has to be asked after the last block, since only
 * it notices a sequence cut off at the end.
 */
#include "tools/Utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// What a first byte promises: how many continuation bytes follow, the range the first of them must lie in
// (which rules out overlong forms, surrogates and code points above U+10FFFF) and the value bits it carries.
// Need -1: the byte starts no sequence.
struct TLead {
    int Need = -1;
    unsigned char Lo = 0x80;
    unsigned char Hi = 0xBF;
    char32_t Bits = 0;
};

constexpr TLead LeadOf(unsigned char c) {
    if (c < 0x80) {
        return {0, 0x80, 0xBF, c};
    }
    if (c >= 0xC2 && c <= 0xDF) {
        return {1, 0x80, 0xBF, static_cast<char32_t>(c & 0x1F)};
    }
    if (c >= 0xE0 && c <= 0xEF) {
        // ED A0 80 would give the surrogate U+D800 and is refused because A0 lies above 9F; E0
        // needs A0 or more, as smaller values fit in two bytes.
        return {2, static_cast<unsigned char>(c == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(c == 0xED ? 0x9F : 0xBF), static_cast<char32_t>(c & 0x0F)};
    }
    if (c >= 0xF0 && c <= 0xF4) {
        return {3, static_cast<unsigned char>(c == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(c == 0xF4 ? 0x8F : 0xBF), static_cast<char32_t>(c & 0x07)};
    }
    return {};
}

} // namespace

TCodePoint DecodeUtf8(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const TLead lead = LeadOf(static_cast<unsigned char>(bytes[0]));
    // The sequence takes Need + 1 bytes, so a three-byte one with only two bytes present is
    // refused before the loop reads past the end.
    if (lead.Need < 0 || bytes.size() <= static_cast<std::size_t>(lead.Need)) {
        return {};
    }
    char32_t value = lead.Bits;
    unsigned char lo = lead.Lo;
    unsigned char hi = lead.Hi;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(lead.Need); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < lo || c > hi) {
            return {};
        }
        value = (value << 6) | (c & 0x3F);
        // Only the first continuation byte has a narrowed range; later ones may be anything from
        // 80 to BF.
        lo = 0x80;
        hi = 0xBF;
    }
    return {value, static_cast<std::size_t>(lead.Need) + 1};
}

void AppendUtf8(std::string& out, char32_t c) {
    // The smallest fitting form is chosen, so no overlong one arises: U+20AC takes three bytes, E2
    // 82 AC.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text) {
    TUtf8Validator validator;
    validator.Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return validator.Finish();
}

void TUtf8Validator::Feed(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    while (valid_ && i < n) {
        if (need_ == 0) {
            // Runs of ASCII are the usual case: skip them eight bytes at a time.
            while (i + 8 <= n) {
                uint64_t word;
                std::memcpy(&word, p + i, 8);
                // A set top bit in one of the eight bytes means non-ASCII; the test does not
                // depend on byte order.
                if (word & 0x8080808080808080ULL) {
                    break;
                }
                i += 8;
            }
            if (i == n) {
                break;
            }
            const TLead lead = LeadOf(p[i++]);
            need_ = lead.Need;
            lo_ = lead.Lo;
            hi_ = lead.Hi;
            // A false valid_ is final: the loop ends and later blocks are ignored.
            valid_ = need_ >= 0;
        } else {
            const unsigned char c = p[i++];
            if (c < lo_ || c > hi_) {
                valid_ = false;
            }
            lo_ = 0x80;
            hi_ = 0xBF;
            --need_;
        }
    }
}
