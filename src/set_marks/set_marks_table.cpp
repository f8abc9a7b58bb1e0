#include "set_marks/set_marks_table.h"

#include <sqlite3.h>

#include "db/prepared_statement.h"
#include "set_marks/set_marks.h"

namespace sorvenka {

namespace {

// Without rowid: the key is the table, so a row written beside each imported set costs one
// tree and no second index.
const char* const kTable =
    "create table if not exists s_set_marks ("
    " ymd text not null, grp_cd text not null, exer_cd text not null,"
    " set_num integer not null, warmup integer not null default 0, rpe real, rir integer,"
    " primary key (ymd, grp_cd, exer_cd, set_num)) without rowid;";

}  // namespace

bool EnsureSetMarksTable(sqlite3* db) {
    if (SetMarksTableExists(db)) return true;
    return sqlite3_exec(db, kTable, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SetMarksTableExists(sqlite3* db) {
    PreparedStatement exists(
        db, "select 1 from sqlite_master where type = 'table' and name = 's_set_marks'");
    return exists.ok() && exists.step() == SQLITE_ROW;
}

SetMarks MarksColumns(const PreparedStatement& row, int first) {
    SetMarks marks;
    marks.warmup = row.columnInt(first) != 0;
    if (row.isNumber(first + 1)) marks.rpe = row.columnDouble(first + 1);
    if (row.isNumber(first + 2)) marks.rir = static_cast<int>(row.columnInt(first + 2));
    return marks;
}

void BindMarksColumns(PreparedStatement& statement, int first, const SetMarks& marks) {
    statement.bindInt(first, marks.warmup ? 1 : 0);
    if (marks.rpe)
        statement.bindDouble(first + 1, *marks.rpe);
    else
        statement.bindNull(first + 1);
    if (marks.rir)
        statement.bindInt(first + 2, *marks.rir);
    else
        statement.bindNull(first + 2);
}

}  // namespace sorvenka
