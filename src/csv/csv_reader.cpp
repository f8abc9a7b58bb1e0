#include "csv/csv_reader.h"

#include <QFile>
#include <cstring>

#include "csv/cp932_decoder.h"
#include "csv/csv_line_splitter.h"
#include "csv/csv_parser_callbacks.h"
#include "csv/regular_file.h"
#include "csv/utf8_check.h"

namespace sorvenka {

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

}  // namespace

bool LooksLikeUtf16(const QByteArray& head) {
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) return true;
    // ASCII characters (digits, commas, line ends) in UTF-16 leave a NUL in every other byte.
    qsizetype nul[2] = {0, 0};
    const qsizetype pairs = head.size() / 2;
    for (qsizetype i = 0; i < pairs * 2; ++i)
        if (head[i] == '\0') ++nul[i % 2];
    if (pairs < 2) return false;
    for (int high = 0; high < 2; ++high)
        if (nul[high] * 4 >= pairs && nul[1 - high] * 20 <= pairs) return true;
    return false;
}

bool CsvReader::open(const QString& path, QString& message) {
    path_ = path;
    QFile file;
    if (!OpenRegularFile(path, file, message)) return false;
    // Both readings are tried over the whole file: a file that is not UTF-8 throughout was
    // saved by a spreadsheet program on a Japanese desktop, in CP932. A file that is neither
    // is read in the one with fewer faults, and the rows at fault are refused.
    Utf8Check utf8;
    QByteArray chunk;
    QByteArray firstLine;
    bool firstLineDone = false;
    bool headChecked = false;
    for (;;) {
        chunk = file.read(kChunkBytes);
        if (chunk.isEmpty()) break;
        if (!headChecked && LooksLikeUtf16(chunk.left(4096))) {
            message = CannotOpenText(path, QStringLiteral("UTF-16で保存されたファイルです。"
                                                          "UTF-8（またはCP932）で保存し直してから"
                                                          "読み込んでください。"));
            return false;
        }
        headChecked = true;
        if (!firstLineDone) {
            const qsizetype end = chunk.indexOf('\n');
            firstLine += end < 0 ? chunk : chunk.left(end);
            firstLineDone = end >= 0 || firstLine.size() >= kChunkBytes;
        }
        utf8.feed(reinterpret_cast<const unsigned char*>(chunk.constData()), chunk.size());
    }
    // Only a file that is not UTF-8 throughout is read a second time, as CP932.
    qint64 cp932Errors = 0;
    if (utf8.errors() > 0 && file.error() == QFileDevice::NoError && file.seek(0)) {
        Cp932Decoder cp932;
        for (;;) {
            chunk = file.read(kChunkBytes);
            const bool last = chunk.isEmpty();
            cp932.count(chunk, cp932Errors, last);
            if (last) break;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        message = CannotReadText(path, file);
        return false;
    }
    const bool cp932Wins = utf8.errors() > 0 && cp932Errors < utf8.errors();
    encoding_ = cp932Wins ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    utf8Faults_ = !cp932Wins && utf8.errors() > 0;
    // The header decides the delimiter; quoted names hold neither character.
    delimiter_ = firstLine.count(';') > firstLine.count(',') ? ';' : ',';
    return true;
}

bool CsvReader::read(const std::function<bool(CsvRow&)>& onRow, QString& message,
                     qint64& errorLine) {
    errorLine = 0;
    QFile file;
    if (!OpenRegularFile(path_, file, message)) return false;
    Cp932Decoder cp932;
    ParserGuard guard;
    if (csv_init(&guard.parser, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0) {
        message = QStringLiteral("CSVの読み取りを始められませんでした。");
        return false;
    }
    guard.initialised = true;
    csv_set_delim(&guard.parser, static_cast<unsigned char>(delimiter_));
    csv_set_realloc_func(&guard.parser, &CappedRealloc);
    csv_set_blk_size(&guard.parser, 64 * 1024);

    ReadState state;
    state.encoding = encoding_;
    state.checkUtf8 = utf8Faults_;
    state.cp932 = &cp932;
    state.onRow = &onRow;
    state.lendFields = lendFields_;

    auto fail = [&](int error) {
        message = ParseErrorText(error);
        errorLine = state.rowStartPending ? state.currentLine : state.row.line;
        return false;
    };

    const ByteKinds kinds = KindsFor(delimiter_);
    FieldSpans spans;
    std::vector<DoubledField> doubled;
    spans.reserve(32);
    // Rows split by the reader are lent as they are found where no field needs a check or a
    // conversion of its own.
    const bool lendWhole = lendFields_ && encoding_ == CsvEncoding::Utf8 && !utf8Faults_;
    bool atFileStart = true;
    bool crEnded = false;  // the piece before ended at a CR
    // One buffer for every chunk, filled again.
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    while (!state.stopped) {
        // Writable: a quoted field is unquoted where it stands.
        char* data = chunk.data();
        qint64 size = file.read(data, kChunkBytes);
        if (size <= 0) break;
        if (atFileStart) {
            // The byte-order mark of a UTF-8 file is no part of the first field.
            if (encoding_ == CsvEncoding::Utf8 && size >= 3 &&
                std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
                data += 3, size -= 3;
            atFileStart = false;
        }
        // One line at a time, so that the callbacks know the line they are on. A line ends at
        // LF, CR LF or a lone CR (files of old Macs end every line so).
        while (size > 0 && !state.stopped) {
            // A whole row at once where the reader can split it itself. Only between rows:
            // after a row that ended at a lone CR too, the next may start on the same line.
            if (plainLines_ && guard.parser.pstate == kLibcsvBetweenRows) {
                qint64 lines = 0;
                qint64 taken = 0;
                bool lent = false;
                if (lendWhole) {
                    doubled.clear();
                    LentSink sink{state.row.fields, data, doubled};
                    bool holdsNul = false;
                    taken = SplitRow(data, size, kinds, sink, lines, holdsNul);
                    lent = taken > 0 && !holdsNul;
                    if (!lent) state.row.fields.clear();
                }
                // A row with a NUL byte is split again, and its fields checked one by one.
                if (!lendWhole || (taken > 0 && !lent)) {
                    spans.clear();
                    SpanSink sink{spans};
                    bool holdsNul = false;  // each field is checked on its own
                    taken = SplitRow(data, size, kinds, sink, lines, holdsNul);
                }
                if (taken > 0) {
                    state.row.line = state.currentLine;
                    state.rowStartPending = false;
                    if (lent) {
                        for (const DoubledField& field : doubled) {
                            CsvField& text = state.row.fields[field.index];
                            const size_t length = UnquoteInPlace(data + field.start,
                                                                 static_cast<size_t>(text->size()));
                            text = QByteArray::fromRawData(data + field.start,
                                                           static_cast<qsizetype>(length));
                        }
                        state.rowLent = true;
                        OnRowEnd('\n', &state);
                    } else {
                        EmitRow(data, spans, state);
                    }
                    crEnded = data[taken - 1] == '\r';
                    data += taken;
                    size -= taken;
                    state.currentLine += lines;
                    continue;
                }
            }
            const char* newline = static_cast<const char*>(std::memchr(data, '\n', size));
            qint64 pieceSize = newline ? newline - data + 1 : size;
            bool lineEnds = newline != nullptr;
            const char* cr = static_cast<const char*>(std::memchr(data, '\r', pieceSize));
            if (cr != nullptr && cr + 1 != newline) {
                pieceSize = cr - data + 1;
                lineEnds = true;
            }
            // The LF of a CR LF cut at a chunk's end belongs to the line the CR ended.
            const bool lfOfCrLf = crEnded && data[0] == '\n';
            crEnded = lineEnds && data[pieceSize - 1] == '\r';
            if (state.rowStartPending && !IsBlankLine(data, pieceSize)) {
                state.row.line = state.currentLine;
                state.rowStartPending = false;
            }
            const size_t done = csv_parse(&guard.parser, data, static_cast<size_t>(pieceSize),
                                          &OnField, &OnRowEnd, &state);
            if (done != static_cast<size_t>(pieceSize)) return fail(csv_error(&guard.parser));
            data += pieceSize;
            size -= pieceSize;
            if (lineEnds && !lfOfCrLf) ++state.currentLine;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        message = CannotReadText(path_, file);
        return false;
    }
    if (state.stopped) return true;
    if (csv_fini(&guard.parser, &OnField, &OnRowEnd, &state) != 0)
        return fail(csv_error(&guard.parser));
    if (csv_error(&guard.parser) == CSV_EPARSE) return fail(CSV_EPARSE);
    return true;
}

}  // namespace sorvenka
