// The due day of a routine, read from the sets stored on real database files.
#include "routines/next_day.h"

#include "routines/day_choice.h"
#include "routines/routine_fixture.h"

namespace sorvenka::testing {
namespace {

using DayPlanList = std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>>;

// A rotation of days, each with its exercises (group, exercise), stored through the store.
struct StoredRoutine {
    StoredRoutine(sqlite3* db, const DayPlanList& plan) {
        routine.name = QStringLiteral("分割");
        EXPECT_TRUE(AddRoutine(db, routine));
        for (const auto& [name, exercises] : plan) {
            RoutineDay day;
            day.routineId = routine.id;
            day.name = name;
            EXPECT_TRUE(AddDay(db, day));
            ids.push_back(day.id);
            for (const auto& [grp, exer] : exercises) {
                RoutineItem item;
                item.dayId = day.id;
                item.grpCd = grp;
                item.exerCd = exer;
                EXPECT_TRUE(AddItem(db, item));
            }
        }
    }
    Routine routine;
    std::vector<qint64> ids;
};

// A (bench 01/01, fly 01/02), B (squat 03/01, lunge 03/03), C (pull-up 02/01, row 02/03).
const DayPlanList kThreeDays{
    {QStringLiteral("A"), {{"01", "01"}, {"01", "02"}}},
    {QStringLiteral("B"), {{"03", "01"}, {"03", "03"}}},
    {QStringLiteral("C"), {{"02", "01"}, {"02", "03"}}},
};
// A (squat 03/01, bench 01/01), B (squat 03/01, leg press 03/02): the squat in both.
const DayPlanList kSharedSquat{
    {QStringLiteral("A"), {{"03", "01"}, {"01", "01"}}},
    {QStringLiteral("B"), {{"03", "01"}, {"03", "02"}}},
};

std::vector<SetRow> Trained(const QString& ymd, const QString& grp, const QString& exer) {
    return Sets(ymd, "50", "kg", {10}, 1, exer, grp);
}

TEST(FindNextDay, FollowsTheLogNotAPosition) {
    struct Case {
        const char* what;
        std::vector<SetRow> stored;
        int due;  // index of the day: 0 A, 1 B, 2 C
        bool inProgress;
    };
    const std::vector<Case> cases{
        {"a new routine starts at its first day", {}, 0, false},
        {"in order: after A comes B",
         Join({Trained("2024/05/10", "01", "01"), Trained("2024/05/10", "01", "02")}), 1, false},
        {"in order: after C comes A again",
         Join({Trained("2024/05/08", "01", "01"), Trained("2024/05/10", "03", "01"),
               Trained("2024/05/12", "02", "01")}),
         0, false},
        {"out of order: C trained after A, so A is next",
         Join({Trained("2024/05/08", "01", "01"), Trained("2024/05/10", "02", "03")}), 0, false},
        {"a skipped day is simply passed: A then C leaves A next",
         Join({Trained("2024/05/06", "01", "01"), Trained("2024/05/09", "02", "01"),
               Trained("2024/05/09", "02", "03")}),
         0, false},
        {"the day with most of its exercises trained wins",
         Join({Trained("2024/05/10", "01", "01"), Trained("2024/05/10", "03", "01"),
               Trained("2024/05/10", "03", "03")}),
         2, false},
        {"exercises outside the routine are not read",
         Join({Trained("2024/05/08", "01", "01"), Trained("2024/05/10", "05", "01")}), 1, false},
        {"later days are not read",
         Join({Trained("2024/05/08", "01", "01"), Trained("2024/05/20", "03", "01")}), 1, false},
        {"a day begun on the date stays due",
         Join({Trained("2024/05/08", "01", "01"), Trained("2024/05/14", "02", "01")}), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDatabase env;
        StoredRoutine rotation(env.db.connection(), kThreeDays);
        Store(env.layout, c.stored);
        RoutineBook book;
        ASSERT_TRUE(ReadRoutineBook(env.db.connection(), book));
        const NextDay next = FindNextDay(env.db.connection(), book, rotation.routine.id,
                                         QStringLiteral("2024/05/14"));
        ASSERT_TRUE(next.ok);
        EXPECT_EQ(next.dayId, rotation.ids[c.due]);
        EXPECT_EQ(next.inProgress, c.inProgress);
    }
}

TEST(FindNextDay, TheDayDueStaysDueAndAHandPickHoldsForItsDateOnly) {
    const std::vector<SetRow> dayA =
        Join({Trained("2024/05/10", "03", "01"), Trained("2024/05/10", "01", "01")});
    struct Case {
        const char* what;
        std::vector<SetRow> stored;
        std::vector<std::pair<QString, int>> picks;  // date, day index
        const char* date;
        int due;
        bool inProgress, chosen;
    };
    const std::vector<Case> cases{
        {"the shared exercise first: B, due after A, stays",
         Join({dayA, Trained("2024/05/14", "03", "01")}),
         {},
         "2024/05/14",
         1,
         true,
         false},
        {"the date's sets match A strictly better",
         Join({dayA, Trained("2024/05/14", "03", "01"), Trained("2024/05/14", "01", "01")}),
         {},
         "2024/05/14",
         0,
         true,
         false},
        {"a short B session of the shared exercise alone was B: A follows",
         Join({dayA, Trained("2024/05/12", "03", "01")}),
         {},
         "2024/05/14",
         0,
         false,
         false},
        {"a first session of the shared exercise alone is the first day",
         Trained("2024/05/12", "03", "01"),
         {},
         "2024/05/14",
         1,
         false,
         false},
        {"a hand pick holds for its date", dayA, {{"2024/05/14", 0}}, "2024/05/14", 0, false, true},
        {"a hand pick is no pick for the next date",
         dayA,
         {{"2024/05/13", 0}},
         "2024/05/14",
         1,
         false,
         false},
        {"the day picked and trained leads to the one after it",
         Join({dayA, Trained("2024/05/12", "03", "01")}),
         {{"2024/05/12", 0}},
         "2024/05/14",
         1,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDatabase env;
        sqlite3* db = env.db.connection();
        StoredRoutine routine(db, kSharedSquat);
        Store(env.layout, c.stored);
        for (const auto& [date, day] : c.picks)
            ASSERT_TRUE(SaveDayChoice(db, routine.routine.id, date, routine.ids[day]));
        RoutineBook book;
        ASSERT_TRUE(ReadRoutineBook(db, book));
        const NextDay next = FindNextDay(db, book, routine.routine.id, QString::fromUtf8(c.date));
        ASSERT_TRUE(next.ok);
        EXPECT_EQ(next.dayId, routine.ids[c.due]);
        EXPECT_EQ(next.inProgress, c.inProgress);
        EXPECT_EQ(next.chosen, c.chosen);
    }
}

TEST(FindNextDay, APickTakenBackOrOfADeletedDayLeavesTheLogToDecide) {
    OpenDatabase env;
    sqlite3* db = env.db.connection();
    StoredRoutine routine(db, kSharedSquat);
    Store(env.layout, Join({Trained("2024/05/10", "03", "01"), Trained("2024/05/10", "01", "01")}));
    const QString date = QStringLiteral("2024/05/14");
    auto due = [&] {
        RoutineBook book;
        EXPECT_TRUE(ReadRoutineBook(db, book));
        return FindNextDay(db, book, routine.routine.id, date).dayId;
    };
    ASSERT_TRUE(SaveDayChoice(db, routine.routine.id, date, routine.ids[0]));
    EXPECT_EQ(due(), routine.ids[0]);
    ASSERT_TRUE(SaveDayChoice(db, routine.routine.id, date, 0));
    EXPECT_EQ(due(), routine.ids[1]);
    ASSERT_TRUE(SaveDayChoice(db, routine.routine.id, date, routine.ids[0]));
    ASSERT_TRUE(DeleteDay(db, routine.ids[0]));
    EXPECT_EQ(ScalarText(env.layout.dbPath(), "select count(*) from s_routine_day_choice"),
              QStringLiteral("0"));
    EXPECT_EQ(due(), routine.ids[1]);
}

TEST(FindNextDay, WeekdaySchedulePicksByTheDatesWeekday) {
    OpenDatabase env;
    sqlite3* db = env.db.connection();
    Routine routine{0, QStringLiteral("週2"), 0, Schedule::Weekdays};
    ASSERT_TRUE(AddRoutine(db, routine));
    RoutineDay monday{0, routine.id, QStringLiteral("月"), 0, WeekdayBit(Qt::Monday)};
    RoutineDay thursday{0, routine.id, QStringLiteral("木"), 0,
                        WeekdayBit(Qt::Thursday) | WeekdayBit(Qt::Friday)};
    ASSERT_TRUE(AddDay(db, monday));
    ASSERT_TRUE(AddDay(db, thursday));
    RoutineBook book;
    ASSERT_TRUE(ReadRoutineBook(db, book));
    // 2024/05/13 is a Monday.
    EXPECT_EQ(FindNextDay(db, book, routine.id, "2024/05/13").dayId, monday.id);
    EXPECT_EQ(FindNextDay(db, book, routine.id, "2024/05/17").dayId, thursday.id);
    EXPECT_EQ(FindNextDay(db, book, routine.id, "2024/05/14").dayId, 0);
}

}  // namespace
}  // namespace sorvenka::testing
