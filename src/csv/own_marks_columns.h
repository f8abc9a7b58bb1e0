#pragma once

#include <QString>
#include <QStringList>

#include "csv/csv_format.h"
#include "csv/csv_reader.h"
#include "set_marks/set_marks.h"

namespace sorvenka {

// The marks of a set in Sorvenka's own CSV, after the names: warmup (1 for a warm-up, 0 or
// empty otherwise), rpe (1 to 10 in halves) and rir (0 to 10), empty when none. A file written
// before they existed has none of them.
const QStringList& SetMarksCsvColumns();

// Where the marks stand in a file's rows; -1 for a column the file lacks.
struct OwnMarksColumns {
    int warmup = -1, rpe = -1, rir = -1;

    void find(const CsvHeader& header);
    bool any() const { return warmup >= 0 || rpe >= 0 || rir >= 0; }
};

// The row's marks; false with the reason when a cell is not of its form.
bool MapOwnMarks(const OwnMarksColumns& columns, const CsvRow& row, SetMarks& marks,
                 QString& reason);

}  // namespace sorvenka
