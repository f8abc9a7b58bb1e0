#include "csv/utf8_check.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace sorvenka {

void Utf8Check::feed(const unsigned char* data, qint64 size) {
    qint64 i = 0;
    while (i < size) {
        if (need_ > 0) {
            step(data[i++]);
            continue;
        }
        // Runs of ASCII, the bulk of a file, eight bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if (const std::uint64_t high = word & 0x8080808080808080ULL; high != 0) {
                // Straight to the first byte that is no ASCII.
                if constexpr (std::endian::native == std::endian::little)
                    i += std::countr_zero(high) / 8;
                break;
            }
            i += 8;
        }
        if (i >= size) break;
        const unsigned char c = data[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A whole character in the bytes at hand is checked at once, and the characters
        // right after it too (Japanese texts run on); a fault, or a character cut at the
        // end, goes byte by byte, which counts the faults.
        qint64 length = wholeCharacter(data + i, size - i);
        if (length == 0) {
            step(data[i++]);
            continue;
        }
        do {
            i += length;
            if constexpr (std::endian::native == std::endian::little) {
                // Japanese texts run on in characters of three bytes: a word checks each of
                // most of them (a lead of E1 to EF but ED, then two bytes of 80 to BF).
                while (i + 4 <= size) {
                    std::uint32_t word;
                    std::memcpy(&word, data + i, sizeof word);
                    const std::uint32_t lead = word & 0xFFu;
                    if ((word & 0x00C0C0F0u) != 0x008080E0u || lead == 0xE0u || lead == 0xEDu)
                        break;
                    i += 3;
                }
            }
        } while (i < size && data[i] >= 0x80 && (length = wholeCharacter(data + i, size - i)) > 0);
    }
}

qint64 Utf8Check::wholeCharacter(const unsigned char* p, qint64 left) {
    const unsigned char c = p[0];
    auto within = [](unsigned char b, unsigned char low, unsigned char high) {
        return b >= low && b <= high;
    };
    auto follows = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    // Three bytes first: the characters of Japanese texts, most of them checked in one
    // word (a lead of E1 to EC or EE, EF and two bytes of 80 to BF).
    if (left >= 4 && c != 0xE0 && c != 0xED) {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            if ((word & 0x00C0C0F0u) == 0x008080E0u) return 3;
    }
    if ((c & 0xF0) == 0xE0) {
        if (left < 3 || !follows(p[2])) return 0;
        if (c == 0xE0) return within(p[1], 0xA0, 0xBF) ? 3 : 0;
        if (c == 0xED) return within(p[1], 0x80, 0x9F) ? 3 : 0;
        return follows(p[1]) ? 3 : 0;
    }
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && follows(p[1]) ? 2 : 0;
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4) return 0;
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        return within(p[1], low, high) && within(p[2], 0x80, 0xBF) && within(p[3], 0x80, 0xBF) ? 4
                                                                                               : 0;
    }
    return 0;
}

void Utf8Check::step(unsigned char c) {
    if (need_ > 0 && (c < low_ || c > high_)) {
        ++errors_;
        need_ = 0;
    }
    if (need_ == 0) {
        if (c < 0x80) return;
        if (c >= 0xC2 && c <= 0xDF) {
            need_ = 1, low_ = 0x80, high_ = 0xBF;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need_ = 2;
            low_ = c == 0xE0 ? 0xA0 : 0x80;
            high_ = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need_ = 3;
            low_ = c == 0xF0 ? 0x90 : 0x80;
            high_ = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            ++errors_;
        }
        return;
    }
    low_ = 0x80, high_ = 0xBF;
    --need_;
}

}  // namespace sorvenka
