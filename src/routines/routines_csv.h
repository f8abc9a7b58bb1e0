#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace sorvenka {

// The routines and plates as a CSV file of their own: a header line, then one line per item
// (with its routine and day), one per plate inventory and one with the warm-up scheme, names as
// stored. A file of the first form (no deload, RPE cap or warm-up columns, plates separated by
// blanks) still imports.
struct RoutinesCsvResult {
    bool ok = false;
    QString error;        // the file could not be read or written, or the database refused
    QStringList refused;  // "3行目: …" — an import with any refused line writes nothing
    int routines = 0, days = 0, items = 0, plates = 0;  // written (or, dry run, to be written)
    int warmups = 0;  // 1 when the file's warm-up scheme replaced the stored one
    // Import: the units whose stored plates differ from the file's and were kept as they are.
    QStringList keptPlates;
};

RoutinesCsvResult ExportRoutinesCsv(sqlite3* db, const QString& path);

// Adds what the file holds and the database lacks: a routine, day or item equal to a stored one
// is not added again, so a second import of the same file adds nothing. A unit's stored plates
// are kept (the file's are added only for a unit without any). The export refuses two routines,
// or two days of a routine, of one name, and the import a file whose lines of one routine (day)
// are apart: the file knows them by their names alone.
RoutinesCsvResult ImportRoutinesCsv(sqlite3* db, const QString& path, bool dryRun);

}  // namespace sorvenka
