#include "csv/own_marks_columns.h"

namespace sorvenka {

namespace {

QByteArray Cell(const CsvRow& row, int position) {
    if (position < 0 || position >= static_cast<int>(row.fields.size())) return {};
    const CsvField& field = row.fields[static_cast<size_t>(position)];
    return field ? field->trimmed() : QByteArray();
}

}  // namespace

const QStringList& SetMarksCsvColumns() {
    static const QStringList columns{QStringLiteral("warmup"), QStringLiteral("rpe"),
                                     QStringLiteral("rir")};
    return columns;
}

void OwnMarksColumns::find(const CsvHeader& header) {
    warmup = header.position(SetMarksCsvColumns()[0]);
    rpe = header.position(SetMarksCsvColumns()[1]);
    rir = header.position(SetMarksCsvColumns()[2]);
}

bool MapOwnMarks(const OwnMarksColumns& columns, const CsvRow& row, SetMarks& marks,
                 QString& reason) {
    marks = SetMarks();
    if (!columns.any()) return true;
    const QByteArray warmup = Cell(row, columns.warmup);
    if (warmup == "1") {
        marks.warmup = true;
    } else if (!warmup.isEmpty() && warmup != "0") {
        reason = QStringLiteral("warmupが0か1ではありません（%1）").arg(QString::fromUtf8(warmup));
        return false;
    }
    if (const QByteArray rpe = Cell(row, columns.rpe); !rpe.isEmpty()) {
        bool number = false;
        const double value = rpe.toDouble(&number);
        if (!number || !IsValidRpe(value)) {
            reason = QStringLiteral("rpeが1から10の0.5刻みの数ではありません（%1）")
                         .arg(QString::fromUtf8(rpe));
            return false;
        }
        marks.rpe = value;
    }
    if (const QByteArray rir = Cell(row, columns.rir); !rir.isEmpty()) {
        bool number = false;
        const int value = rir.toInt(&number);
        if (!number || !IsValidRir(value)) {
            reason = QStringLiteral("rirが0から10の整数ではありません（%1）")
                         .arg(QString::fromUtf8(rir));
            return false;
        }
        marks.rir = value;
    }
    return true;
}

}  // namespace sorvenka
