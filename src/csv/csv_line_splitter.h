#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "csv/csv_reader.h"

namespace sorvenka {

// What a byte means to the splitting of a row; the kinds that end no field come first.
enum class ByteKind : unsigned char { Ordinary, Blank, Delimiter, Quote, LineEnd };

// The kinds of every byte, and the least byte value above every byte that is no Ordinary one
// (at most 128, the delimiter being the comma or the semicolon). With the comma, only bytes
// below '-' can end a field or be a blank, so a field's digits, letters, slashes and UTF-8
// characters are passed over eight at a time.
struct ByteKinds {
    std::array<ByteKind, 256> of;
    unsigned char specialBelow = 0;
};

// The kinds of the bytes for a delimiter.
ByteKinds KindsFor(char delimiter);

// One field of a row split by the reader: where its bytes stand (an empty field without
// quotes, read as absent, has a size of -1), and whether doubled quotes inside it still have to
// be made single.
struct FieldSpan {
    qint64 start = 0, size = -1;
    bool doubledQuotes = false;
};
using FieldSpans = std::vector<FieldSpan>;

// Where SplitRow puts the fields it finds: spans to be handed on once the row is known whole.
struct SpanSink {
    FieldSpans& spans;
    bool empty() const { return spans.empty(); }
    void absent() { spans.push_back(FieldSpan()); }
    void add(qint64 start, qint64 size, bool doubledQuotes) {
        spans.push_back({start, size, doubledQuotes});
    }
};

// A lent field whose doubled quotes are still to be made single.
struct DoubledField {
    size_t index;  // in the row's fields
    qint64 start;
};

// Or the row's fields themselves, lent where they stand as they are found (most rows of an
// import); the fields with doubled quotes are noted, to be made single once the row is known
// whole. The caller clears the fields when the row is not taken.
struct LentSink {
    std::vector<CsvField>& fields;
    const char* data;
    std::vector<DoubledField>& doubled;
    bool empty() const { return fields.empty(); }
    void absent() { fields.emplace_back(); }
    void add(qint64 start, qint64 size, bool doubledQuotes) {
        if (doubledQuotes) doubled.push_back({fields.size(), start});
        fields.emplace_back(QByteArray::fromRawData(data + start, static_cast<qsizetype>(size)));
    }
};

// A row as libcsv splits it in its strict mode, when the row lies whole in the bytes given and
// holds nothing libcsv would refuse: at the delimiter, blanks around each field dropped, an empty
// field absent; a quoted field may hold delimiters, line ends and doubled quotes, and only blanks
// may stand between its closing quote and the field's end. The row must start at the start of a
// line that is not blank and end at a line end (a LF, CR LF or lone CR) within the bytes. Hands
// the fields to the sink and returns the bytes the row takes with its line end, the lines it
// ends and whether a field holds a NUL byte; 0 (the sink's fields to be dropped) for any other
// row, which goes to libcsv line by line. Most rows of a file are such rows, and splitting them
// here spares libcsv's call per character.
template <typename Sink>
qint64 SplitRow(const char* data, qint64 size, const ByteKinds& kinds, Sink& sink, qint64& lineEnds,
                bool& holdsNul);

// A quoted field's doubled quotes made single where the field stands: the text only shrinks,
// and the row's bytes are not read again once split. The new size.
size_t UnquoteInPlace(char* bytes, size_t size);

// Blanks and line ends alone start no row: libcsv passes over them between rows.
bool IsBlankLine(const char* data, qint64 size);

}  // namespace sorvenka
