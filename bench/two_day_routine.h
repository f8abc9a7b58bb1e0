// The routine of the benchmarks: two days of 8 items on the ten-year database's exercises.
#pragma once

#include <sqlite3.h>

#include "routines/routine_store.h"

namespace sorvenka::bench {

// The four exercises of groups 01 and 03 (a day), of 02 and 04 (the other).
inline const char* const kDayA[8][2] = {{"01", "01"}, {"01", "02"}, {"01", "03"}, {"01", "04"},
                                        {"03", "01"}, {"03", "02"}, {"03", "03"}, {"03", "04"}};
inline const char* const kDayB[8][2] = {{"02", "01"}, {"02", "02"}, {"02", "03"}, {"02", "04"},
                                        {"04", "01"}, {"04", "02"}, {"04", "03"}, {"04", "04"}};

// Linear and double progression in turn from 40 kg, the last two items of a day a superset.
inline bool StoreTwoDayRoutine(sqlite3* db, qint64& routineId) {
    Routine routine{0, QStringLiteral("2分割"), 0, Schedule::Rotation};
    if (!AddRoutine(db, routine)) return false;
    routineId = routine.id;
    for (const auto* days : {kDayA, kDayB}) {
        RoutineDay day{0, routine.id, days == kDayA ? QStringLiteral("A") : QStringLiteral("B"), 0,
                       0};
        if (!AddDay(db, day)) return false;
        for (int i = 0; i < 8; ++i) {
            RoutineItem item;
            item.dayId = day.id;
            item.grpCd = QString::fromLatin1(days[i][0]);
            item.exerCd = QString::fromLatin1(days[i][1]);
            item.rule = i % 2 ? ProgressionRule::Double : ProgressionRule::Linear;
            item.startLoad = 40;
            if (i >= 6) item.superset = QStringLiteral("s");
            if (!AddItem(db, item)) return false;
        }
    }
    return true;
}

}  // namespace sorvenka::bench
