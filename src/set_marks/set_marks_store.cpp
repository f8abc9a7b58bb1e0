#include "set_marks/set_marks_store.h"

#include <sqlite3.h>

#include "db/prepared_statement.h"
#include "set_marks/set_marks_table.h"

namespace sorvenka {

namespace {

// Set numbers compare as numbers: the key's number is bound as one.
void BindKey(PreparedStatement& statement, const RecordKey& key) {
    statement.bindText(1, key.ymd);
    statement.bindText(2, key.grp_cd);
    statement.bindText(3, key.exer_cd);
    bool number = false;
    const qint64 setNum = key.set_num.toLongLong(&number);
    if (number)
        statement.bindInt(4, setNum);
    else
        statement.bindText(4, key.set_num);
}

bool Exec(PreparedStatement& statement) {
    return statement.ok() && statement.step() == SQLITE_DONE;
}

}  // namespace

SetMarks ReadSetMarks(sqlite3* db, const RecordKey& key, bool& ok) {
    ok = true;
    SetMarks marks;
    if (!SetMarksTableExists(db)) return marks;
    PreparedStatement read(db,
                           "select warmup, rpe, rir from s_set_marks"
                           " where ymd = ?1 and grp_cd = ?2 and exer_cd = ?3 and set_num = ?4");
    if (!read.ok()) {
        ok = false;
        return marks;
    }
    BindKey(read, key);
    const int code = read.step();
    if (code == SQLITE_ROW) {
        marks = MarksColumns(read, 0);
    } else if (code != SQLITE_DONE) {
        ok = false;
    }
    return marks;
}

bool WriteSetMarks(sqlite3* db, const RecordKey& key, const SetMarks& marks) {
    if (marks.empty()) {
        if (!SetMarksTableExists(db)) return true;
        PreparedStatement remove(
            db,
            "delete from s_set_marks"
            " where ymd = ?1 and grp_cd = ?2 and exer_cd = ?3 and set_num = ?4");
        if (!remove.ok()) return false;
        BindKey(remove, key);
        return Exec(remove);
    }
    if (!EnsureSetMarksTable(db)) return false;
    PreparedStatement write(db,
                            "insert or replace into s_set_marks"
                            " (ymd, grp_cd, exer_cd, set_num, warmup, rpe, rir)"
                            " values (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!write.ok()) return false;
    BindKey(write, key);
    BindMarksColumns(write, 5, marks);
    return Exec(write);
}

bool CarrySetMarks(sqlite3* db, const QString& fromGrpCd, const QString& fromExerCd,
                   const QString& toGrpCd, const QString& toExerCd,
                   std::span<const SetRenumbering> renumbered) {
    if (!SetMarksTableExists(db)) return true;
    // Marks no set of the exercise owns would land on the target's sets: they go first.
    PreparedStatement orphans(db,
                              "delete from s_set_marks where grp_cd = ?1 and exer_cd = ?2"
                              " and not exists (select 1 from t_exer e"
                              "  where e.ymd = s_set_marks.ymd and e.grp_cd = ?1"
                              "  and e.exer_cd = ?2 and e.set_num = s_set_marks.set_num)");
    if (!orphans.ok()) return false;
    orphans.bindText(1, fromGrpCd);
    orphans.bindText(2, fromExerCd);
    if (!Exec(orphans)) return false;

    PreparedStatement renumber(db,
                               "update or replace s_set_marks"
                               " set grp_cd = ?4, exer_cd = ?5, set_num = ?6"
                               " where ymd = ?1 and grp_cd = ?2 and exer_cd = ?3 and set_num = ?7");
    if (!renumber.ok()) return false;
    for (const SetRenumbering& set : renumbered) {
        renumber.bindText(1, set.ymd);
        renumber.bindText(2, fromGrpCd);
        renumber.bindText(3, fromExerCd);
        renumber.bindText(4, toGrpCd);
        renumber.bindText(5, toExerCd);
        renumber.bindInt(6, set.to);
        renumber.bindInt(7, set.from);
        if (renumber.step() != SQLITE_DONE) return false;
        renumber.reset();
    }

    PreparedStatement rest(db,
                           "update or replace s_set_marks set grp_cd = ?3, exer_cd = ?4"
                           " where grp_cd = ?1 and exer_cd = ?2");
    if (!rest.ok()) return false;
    rest.bindText(1, fromGrpCd);
    rest.bindText(2, fromExerCd);
    rest.bindText(3, toGrpCd);
    rest.bindText(4, toExerCd);
    return Exec(rest);
}

}  // namespace sorvenka
