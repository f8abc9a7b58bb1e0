#include "csv/csv_parser_callbacks.h"

#include <cstdlib>

#include "csv/utf8_check.h"

namespace sorvenka {

namespace {

// The parser's buffer may grow a little past the field limit, so that a field just over it
// is still read whole and refused alone; beyond this the parser stops and the file with it.
constexpr size_t kParserBufferCap = 2 * kMaxCsvFieldBytes;

}  // namespace

void* CappedRealloc(void* block, size_t size) {
    if (size > kParserBufferCap) return nullptr;
    return std::realloc(block, size);
}

void OnField(void* data, size_t size, void* context) {
    auto& state = *static_cast<ReadState*>(context);
    if (state.stopped) return;
    if (state.rowStartPending) {
        // A row that starts after a lone CR on the same line.
        state.row.line = state.currentLine;
        state.rowStartPending = false;
    }
    if (data == nullptr) {
        state.row.fields.emplace_back(std::nullopt);
        return;
    }
    const char* bytes = static_cast<const char*>(data);
    if (static_cast<qsizetype>(size) > kMaxCsvFieldBytes) {
        state.refuse(QStringLiteral("1 MBを超える欄があります"));
        state.row.fields.emplace_back(QByteArray());
        return;
    }
    if (std::memchr(bytes, '\0', size) != nullptr) {
        state.refuse(QStringLiteral("NUL文字が含まれています"));
        state.row.fields.emplace_back(QByteArray());
        return;
    }
    if (state.encoding == CsvEncoding::Utf8) {
        if (state.checkUtf8) {
            Utf8Check check;
            check.feed(reinterpret_cast<const unsigned char*>(bytes), static_cast<qint64>(size));
            if (check.errors() > 0) {
                state.refuse(QStringLiteral("UTF-8でもCP932でもない文字があります"));
                state.row.fields.emplace_back(QByteArray());
                return;
            }
        }
        state.row.fields.emplace_back(state.field(bytes, size));
        return;
    }
    QByteArray text;
    if (!state.cp932->decode(bytes, size, text)) {
        state.refuse(QStringLiteral("UTF-8でもCP932でもない文字があります"));
        state.row.fields.emplace_back(QByteArray());
        return;
    }
    state.row.fields.emplace_back(std::move(text));
}

void OnRowEnd(int, void* context) {
    auto& state = *static_cast<ReadState*>(context);
    if (state.stopped) return;
    // A line of blanks alone is no row.
    const bool blank =
        state.row.fields.size() == 1 && !state.row.fields[0] && state.row.refusal.isEmpty();
    if (!blank && !(*state.onRow)(state.row)) state.stopped = true;
    state.keepBuffers();
    state.row.refusal.clear();
    state.rowStartPending = true;
}

void EmitRow(char* data, const FieldSpans& spans, ReadState& state) {
    state.rowLent = false;
    for (const FieldSpan& span : spans) {
        if (span.size < 0) {
            state.row.fields.emplace_back();  // as libcsv hands an empty field: absent
            continue;
        }
        char* bytes = data + span.start;
        size_t size = static_cast<size_t>(span.size);
        if (span.doubledQuotes) size = UnquoteInPlace(bytes, size);
        OnField(bytes, size, &state);
    }
    OnRowEnd('\n', &state);
}

QString ParseErrorText(int error) {
    if (error == CSV_ENOMEM || error == CSV_ETOOBIG)
        return QStringLiteral("1 MBを超える欄があります");
    return QStringLiteral("引用符（\"）の対応が正しくありません");
}

}  // namespace sorvenka
