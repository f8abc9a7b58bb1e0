#include "routines/day_choice.h"

#include <sqlite3.h>

#include "db/prepared_statement.h"

namespace sorvenka {

namespace {

bool ChoiceTableExists(sqlite3* db) {
    PreparedStatement s(db,
                        "select 1 from sqlite_master where type = 'table' and"
                        " name = 's_routine_day_choice'");
    return s.ok() && s.step() == SQLITE_ROW;
}

}  // namespace

bool SaveDayChoice(sqlite3* db, qint64 routineId, const QString& ymd, qint64 dayId) {
    if (dayId == 0) {
        if (!ChoiceTableExists(db)) return true;
        PreparedStatement s(db,
                            "delete from s_routine_day_choice where routine_id = ?1 and ymd = ?2");
        s.bindInt(1, routineId);
        s.bindText(2, ymd);
        return s.ok() && s.step() == SQLITE_DONE;
    }
    if (sqlite3_exec(db,
                     "create table if not exists s_routine_day_choice (routine_id integer not null,"
                     " ymd text not null, day_id integer not null, primary key (routine_id, ymd))",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    PreparedStatement s(db,
                        "insert or replace into s_routine_day_choice (routine_id, ymd, day_id)"
                        " values (?1, ?2, ?3)");
    s.bindInt(1, routineId);
    s.bindText(2, ymd);
    s.bindInt(3, dayId);
    return s.ok() && s.step() == SQLITE_DONE;
}

bool ReadDayChoices(sqlite3* db, qint64 routineId, QHash<QString, qint64>& choices) {
    choices.clear();
    if (!ChoiceTableExists(db)) return true;
    PreparedStatement s(db, "select ymd, day_id from s_routine_day_choice where routine_id = ?1");
    s.bindInt(1, routineId);
    while (s.next()) choices.insert(s.columnText(0), s.columnInt(1));
    return s.ok();
}

bool ForgetDayChoices(sqlite3* db, qint64 routineId, qint64 dayId) {
    if (!ChoiceTableExists(db)) return true;
    PreparedStatement s(db,
                        "delete from s_routine_day_choice where routine_id = ?1 or day_id = ?2");
    s.bindInt(1, routineId);
    s.bindInt(2, dayId);
    return s.ok() && s.step() == SQLITE_DONE;
}

}  // namespace sorvenka
