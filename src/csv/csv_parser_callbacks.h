#pragma once

#include <csv.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#include "csv/cp932_decoder.h"
#include "csv/csv_line_splitter.h"
#include "csv/csv_reader.h"

namespace sorvenka {

// The parser's allocator: refuses to grow its buffer far past the field limit, so that a field
// just over it is still read whole and refused alone, and beyond that the parser stops.
void* CappedRealloc(void* block, size_t size);

// libcsv's parser, freed when the read ends however it ends.
struct ParserGuard {
    csv_parser parser;
    bool initialised = false;
    ~ParserGuard() {
        if (initialised) csv_free(&parser);
    }
};

// The state shared with libcsv's callbacks.
struct ReadState {
    CsvEncoding encoding;
    bool checkUtf8 = false;  // the file has faults: each field is checked
    Cp932Decoder* cp932 = nullptr;
    const std::function<bool(CsvRow&)>* onRow = nullptr;
    CsvRow row;
    qint64 currentLine = 1;
    bool rowStartPending = true;  // the next byte that is not a line end starts a row
    bool stopped = false;

    bool lendFields = false;  // rows split by the reader hand on views into its buffer
    bool rowLent = false;     // the row's fields are such views

    // Buffers of fields of rows gone by, filled again rather than allocated anew for every
    // field. A buffer still shared by whoever took the row is copied when written (as Qt does).
    std::vector<QByteArray> spare;

    void refuse(const QString& reason) {
        if (row.refusal.isEmpty()) row.refusal = reason;
    }
    QByteArray field(const char* bytes, size_t size) {
        if (spare.empty()) return QByteArray(bytes, static_cast<qsizetype>(size));
        QByteArray buffer = std::move(spare.back());
        spare.pop_back();
        buffer.resize(static_cast<qsizetype>(size));
        if (size > 0) std::memcpy(buffer.data(), bytes, size);
        return buffer;
    }
    void keepBuffers() {
        if (rowLent) {
            rowLent = false;
            row.fields.clear();  // views own no buffer
            return;
        }
        // Small buffers only, and a row's worth of them: a long comment's buffer is not held.
        constexpr qsizetype kLargestKept = 4096;
        constexpr size_t kMostKept = 64;
        // A lent field owns no buffer.
        for (CsvField& field : row.fields)
            if (field && field->capacity() > 0 && field->capacity() <= kLargestKept &&
                spare.size() < kMostKept)
                spare.push_back(std::move(*field));
        row.fields.clear();
    }
};

// libcsv's callbacks: a field read, a row ended.
void OnField(void* data, size_t size, void* context);
void OnRowEnd(int, void* context);

// libcsv's state between two rows (ROW_NOT_BEGUN in its source).
constexpr int kLibcsvBetweenRows = 0;

// The fields of a row split by SplitRow and not lent, handed on as libcsv hands them: each
// checked and converted on its own.
void EmitRow(char* data, const FieldSpans& spans, ReadState& state);

// The reason a file cannot be read on, for libcsv's error.
QString ParseErrorText(int error);

}  // namespace sorvenka
