#pragma once

struct sqlite3;

namespace sorvenka {

class PreparedStatement;
struct SetMarks;

// The marks of the sets (warm-up, effort) live in a table of their own beside the six of the
// log, s_set_marks, keyed like t_exer (ymd, grp_cd, exer_cd, set_num) and holding a row only for
// a set that has a mark. It is made by the first write that needs it, so the log's tables keep
// their meaning, backups and a restore carry it, and a database without it reads as one whose
// sets have no marks.

// Makes the table when it is missing; false when the engine refused.
bool EnsureSetMarksTable(sqlite3* db);

// True when the table exists.
bool SetMarksTableExists(sqlite3* db);

// The marks of a row whose columns from `first` on are warmup, rpe, rir.
SetMarks MarksColumns(const PreparedStatement& row, int first);
// The marks bound as warmup, rpe, rir from the parameter `first` on (none as NULL).
void BindMarksColumns(PreparedStatement& statement, int first, const SetMarks& marks);

}  // namespace sorvenka
