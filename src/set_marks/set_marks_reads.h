#pragma once

#include <QString>
#include <map>
#include <string>
#include <utility>

#include "set_marks/set_marks.h"

struct sqlite3;

namespace sorvenka {

// Reads of many sets' marks at once, for the lists and figures that show or leave out
// warm-ups.

// A condition for a read of t_exer (under its own name or the alias given) that keeps only
// work sets: " AND NOT EXISTS (...)", or nothing while the database has no marks at all.
std::string WorkSetsOnlyCondition(sqlite3* db, const char* alias = "t_exer");

// The marks of one exercise's sets of one day by set number; sets without marks are absent.
// ok is false when the read failed.
std::map<qint64, SetMarks> ReadExerciseDayMarks(sqlite3* db, const QString& ymd,
                                                const QString& grpCd, const QString& exerCd,
                                                bool& ok);

// The marks of one exercise's sets on the days from `from` up to (not into) `until` (empty: no
// bound), by day and set number: for reads that walk many sessions.
using MarksByDaySet = std::map<std::pair<QString, qint64>, SetMarks>;
MarksByDaySet ReadExerciseMarks(sqlite3* db, const QString& grpCd, const QString& exerCd,
                                const QString& from, const QString& until, bool& ok);

}  // namespace sorvenka
