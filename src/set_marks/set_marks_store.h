#pragma once

#include <QString>
#include <span>

#include "db/exer_record.h"
#include "set_marks/set_marks.h"

struct sqlite3;

namespace sorvenka {

// The marks of one set, read and written by the set's key. The writes run inside the caller's
// transaction, beside the change of the set itself, so that a set and its marks are written
// whole or not at all.

// The set's marks; none when it has none or the table does not exist yet. ok is false when the
// read failed.
SetMarks ReadSetMarks(sqlite3* db, const RecordKey& key, bool& ok);

// Keeps the marks of one set: empty marks remove its row (also one left behind by a set deleted
// outside the program, so that a new set under that key never takes them over). The table is
// made when first needed. False when the engine refused.
bool WriteSetMarks(sqlite3* db, const RecordKey& key, const SetMarks& marks);

// One set of a day numbered anew when its exercise is re-keyed.
struct SetRenumbering {
    QString ymd;
    qint64 from = 0;
    qint64 to = 0;
};

// Carries the marks of every set of one exercise to another before the sets themselves are
// re-keyed (a move to another group, a merge): the sets listed in renumbered take their new
// numbers, the others keep theirs. Marks under the new keys that no set owned give way. False
// when the engine refused.
bool CarrySetMarks(sqlite3* db, const QString& fromGrpCd, const QString& fromExerCd,
                   const QString& toGrpCd, const QString& toExerCd,
                   std::span<const SetRenumbering> renumbered);

}  // namespace sorvenka
