#pragma once

#include <QHash>
#include <QString>

struct sqlite3;

namespace sorvenka {

// A day of a routine picked by hand for one date (「行う日」): it holds for that date only, later
// dates follow the log again. Kept in a table of its own, made by the first pick.

// Keeps `dayId` as the day of `routineId` on `ymd`; 0 takes the pick back (the log decides).
bool SaveDayChoice(sqlite3* db, qint64 routineId, const QString& ymd, qint64 dayId);

// The picks of a routine by date (yyyy/mm/dd); none when nothing was ever picked.
bool ReadDayChoices(sqlite3* db, qint64 routineId, QHash<QString, qint64>& choices);

// Forgets the picks of a routine (routineId) or of one of its days (dayId), for a delete.
bool ForgetDayChoices(sqlite3* db, qint64 routineId, qint64 dayId);

}  // namespace sorvenka
