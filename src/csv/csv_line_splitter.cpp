#include "csv/csv_line_splitter.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace sorvenka {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// From `at`, the first byte below `below` (at most 128) in data[at, size), or size when none.
// Eight bytes at a time where the byte order lets the first such byte be found in a word: a
// byte below `below` leaves its high bit set in (word - below repeated) & ~word, and the
// lowest byte so marked is exact (a borrow only runs towards higher bytes).
qint64 FirstByteBelow(const char* data, qint64 at, qint64 size, unsigned char below) {
    if (std::endian::native == std::endian::little && below <= 128) {
        const std::uint64_t subtrahend = kEveryByte * below;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + at, sizeof word);
            if (const std::uint64_t marked = (word - subtrahend) & ~word & kHighBits; marked != 0)
                return at + std::countr_zero(marked) / 8;
        }
    }
    for (; at < size; ++at)
        if (static_cast<unsigned char>(data[at]) < below) return at;
    return size;
}

// The line ends in data[from, to): LF, CR LF and lone CR, where the byte at to is no LF.
qint64 LineEndsBetween(const char* data, qint64 from, qint64 to) {
    qint64 count = 0;
    const char* end = data + to;
    for (const char* p = data + from; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (p == nullptr) break;
        ++count;
    }
    for (const char* p = data + from; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\r', end - p));
        if (p == nullptr) break;
        if (p + 1 == end || p[1] != '\n') ++count;
    }
    return count;
}

}  // namespace

ByteKinds KindsFor(char delimiter) {
    ByteKinds kinds;
    kinds.of.fill(ByteKind::Ordinary);
    kinds.of[' '] = ByteKind::Blank;
    kinds.of['\t'] = ByteKind::Blank;
    kinds.of[static_cast<unsigned char>(delimiter)] = ByteKind::Delimiter;
    kinds.of['"'] = ByteKind::Quote;
    kinds.of['\r'] = ByteKind::LineEnd;
    kinds.of['\n'] = ByteKind::LineEnd;
    for (int c = 0; c < 256; ++c)
        if (kinds.of[c] != ByteKind::Ordinary)
            kinds.specialBelow = static_cast<unsigned char>(c + 1);
    return kinds;
}

template <typename Sink>
qint64 SplitRow(const char* data, qint64 size, const ByteKinds& kinds, Sink& sink, qint64& lineEnds,
                bool& holdsNul) {
    lineEnds = 0;
    holdsNul = false;
    qint64 i = 0;
    const unsigned char below = kinds.specialBelow;
    auto kind = [&](qint64 at) { return kinds.of[static_cast<unsigned char>(data[at])]; };
    // The line end of a row: CR LF counts as one. A CR at the end of the bytes is taken alone;
    // the reader knows to join a LF that starts the next bytes to it.
    auto rowEnd = [&](qint64 at) {
        ++lineEnds;
        return data[at] == '\r' && at + 1 < size && data[at + 1] == '\n' ? at + 2 : at + 1;
    };
    for (;;) {
        if (i >= size) return 0;
        ByteKind first = kind(i);
        while (first == ByteKind::Blank) {
            if (++i >= size) return 0;
            first = kind(i);
        }
        if (first == ByteKind::Delimiter) {
            // An empty field (or blanks alone) before the delimiter: absent.
            sink.absent();
            ++i;
            continue;
        }
        if (first == ByteKind::Quote) {
            const qint64 start = ++i;
            qint64 length = 0;
            bool doubledQuotes = false;
            if (i + 1 < size && data[i] == '"' && data[i + 1] != '"') {
                // The empty text "", written for every empty text.
                ++i;
            } else {
                // To the closing quote; a doubled quote is one quote of the text.
                for (;;) {
                    const char* quote =
                        static_cast<const char*>(std::memchr(data + i, '"', size - i));
                    if (quote == nullptr) return 0;
                    const qint64 at = quote - data;
                    if (at + 1 < size && data[at + 1] == '"') {
                        doubledQuotes = true;
                        i = at + 2;
                        continue;
                    }
                    length = at - start;
                    i = at + 1;
                    break;
                }
                // The line breaks and NUL bytes of the text (none stands in a doubled quote).
                lineEnds += LineEndsBetween(data, start, start + length);
                if (std::memchr(data + start, '\0', static_cast<size_t>(length)) != nullptr)
                    holdsNul = true;
            }
            while (i < size && kind(i) == ByteKind::Blank) ++i;
            if (i >= size) return 0;
            const ByteKind after = kind(i);
            if (after != ByteKind::Delimiter && after != ByteKind::LineEnd)
                return 0;  // anything else after a closing quote: libcsv names the fault
            sink.add(start, length, doubledQuotes);
            if (after == ByteKind::LineEnd) return rowEnd(i);
            ++i;
            continue;
        }
        // A field without quotes, to the delimiter or the line end: only a byte of another
        // kind than Ordinary can end it.
        const qint64 start = i;
        bool blanks = false;  // a blank passed over, maybe the last of the field
        for (;;) {
            i = FirstByteBelow(data, i, size, below);
            if (i >= size) return 0;
            const ByteKind k = kind(i);
            if (k > ByteKind::Blank) break;
            blanks |= k == ByteKind::Blank;
            holdsNul |= data[i] == '\0';  // a NUL is below every bound, so it is found here
            ++i;
        }
        const ByteKind end = kind(i);
        if (end == ByteKind::Quote) return 0;  // inside a field without quotes: a fault
        qint64 last = i;                       // past the last byte that is no blank
        if (blanks)
            while (last > start && kind(last - 1) == ByteKind::Blank) --last;
        if (last == start) {
            // A line of blanks alone is left to libcsv.
            if (sink.empty() && end == ByteKind::LineEnd) return 0;
            sink.absent();
        } else {
            sink.add(start, last - start, false);
        }
        if (end == ByteKind::LineEnd) return rowEnd(i);
        ++i;
    }
}

template qint64 SplitRow<SpanSink>(const char*, qint64, const ByteKinds&, SpanSink&, qint64&,
                                   bool&);
template qint64 SplitRow<LentSink>(const char*, qint64, const ByteKinds&, LentSink&, qint64&,
                                   bool&);

size_t UnquoteInPlace(char* bytes, size_t size) {
    char* out = bytes;
    const char* end = bytes + size;
    // Each run up to a quote and the quote, the second of the pair skipped.
    for (const char* p = bytes; p < end;) {
        const char* quote = static_cast<const char*>(std::memchr(p, '"', end - p));
        const char* runEnd = quote == nullptr ? end : quote + 1;
        std::memmove(out, p, static_cast<size_t>(runEnd - p));
        out += runEnd - p;
        p = runEnd + (quote == nullptr ? 0 : 1);
    }
    return static_cast<size_t>(out - bytes);
}

bool IsBlankLine(const char* data, qint64 size) {
    for (qint64 i = 0; i < size; ++i)
        if (data[i] != '\r' && data[i] != '\n' && data[i] != ' ' && data[i] != '\t') return false;
    return true;
}

}  // namespace sorvenka
