// Any file at all: the reader's own splitting of rows must read it exactly as libcsv
// alone does (the same rows, fields, lines, refusals and failure), with its fields copied and
// lent as the import takes them.
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

#include "csv/csv_reader.h"

namespace {

struct Reading {
    bool ok = false;
    std::vector<sorvenka::CsvRow> rows;
    QString message;
    qint64 errorLine = 0;
};

bool Same(const sorvenka::CsvRow& a, const sorvenka::CsvRow& b) {
    return a.line == b.line && a.fields == b.fields && a.refusal == b.refusal;
}

enum class Way { Own, Lent, LibcsvOnly };

Reading Read(const QString& path, Way way) {
    sorvenka::CsvReader reader;
    if (way == Way::LibcsvOnly) reader.readEveryLineThroughLibcsv();
    if (way == Way::Lent) reader.lendFields();
    Reading reading;
    if (!reader.open(path, reading.message)) return reading;
    reading.ok = reader.read(
        [&](sorvenka::CsvRow& row) {
            reading.rows.push_back(row);
            // A lent field is good only until this returns: its bytes are copied.
            for (sorvenka::CsvField& field : reading.rows.back().fields)
                if (field) field = QByteArray(field->constData(), field->size());
            return true;
        },
        reading.message, reading.errorLine);
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
            std::abort();
    }
    const Reading libcsv = Read(path, Way::LibcsvOnly);
    for (const Way way : {Way::Own, Way::Lent}) {
        const Reading own = Read(path, way);
        if (own.ok != libcsv.ok || own.message != libcsv.message ||
            own.errorLine != libcsv.errorLine || own.rows.size() != libcsv.rows.size())
            std::abort();
        for (size_t i = 0; i < own.rows.size(); ++i)
            if (!Same(own.rows[i], libcsv.rows[i])) std::abort();
    }
    return 0;
}
