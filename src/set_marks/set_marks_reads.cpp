#include "set_marks/set_marks_reads.h"

#include <sqlite3.h>

#include "db/prepared_statement.h"
#include "set_marks/set_marks_table.h"

namespace sorvenka {

std::string WorkSetsOnlyCondition(sqlite3* db, const char* alias) {
    if (!SetMarksTableExists(db)) return {};
    const std::string a(alias);
    return " AND NOT EXISTS (SELECT 1 FROM s_set_marks w WHERE w.ymd = " + a +
           ".ymd AND w.grp_cd = " + a + ".grp_cd AND w.exer_cd = " + a +
           ".exer_cd AND w.set_num = " + a + ".set_num AND w.warmup = 1)";
}

std::map<qint64, SetMarks> ReadExerciseDayMarks(sqlite3* db, const QString& ymd,
                                                const QString& grpCd, const QString& exerCd,
                                                bool& ok) {
    ok = true;
    std::map<qint64, SetMarks> marks;
    if (!SetMarksTableExists(db)) return marks;
    PreparedStatement read(db,
                           "select set_num, warmup, rpe, rir from s_set_marks"
                           " where ymd = ?1 and grp_cd = ?2 and exer_cd = ?3");
    read.bindText(1, ymd);
    read.bindText(2, grpCd);
    read.bindText(3, exerCd);
    while (read.next()) marks[read.columnInt(0)] = MarksColumns(read, 1);
    ok = read.ok();
    return marks;
}

MarksByDaySet ReadExerciseMarks(sqlite3* db, const QString& grpCd, const QString& exerCd,
                                const QString& from, const QString& until, bool& ok) {
    ok = true;
    MarksByDaySet marks;
    if (!SetMarksTableExists(db)) return marks;
    PreparedStatement read(db,
                           "select ymd, set_num, warmup, rpe, rir from s_set_marks"
                           " where grp_cd = ?1 and exer_cd = ?2 and ymd >= ?3"
                           " and (?4 = '' or ymd < ?4)");
    read.bindText(1, grpCd);
    read.bindText(2, exerCd);
    read.bindText(3, from);
    read.bindText(4, until);
    while (read.next()) marks[{read.columnText(0), read.columnInt(1)}] = MarksColumns(read, 2);
    ok = read.ok();
    return marks;
}

}  // namespace sorvenka
