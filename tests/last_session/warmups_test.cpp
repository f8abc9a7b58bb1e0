// Warm-ups beside the work sets of real database files: shown marked in the last session with
// their effort, but no record, no ★, no place in 前回の値's order and no set done in the day's
// plan.
#include "db/database.h"
#include "last_session/last_session.h"
#include "last_session/personal_bests.h"
#include "progress/progress_fixture.h"
#include "routines/day_plan.h"
#include "routines/routine_store.h"
#include "set_marks/set_marks_store.h"

namespace sorvenka::testing {
namespace {

const QString kToday = QStringLiteral("2024/05/14");

struct WarmupsTest : ::testing::Test {
    OpenDatabase env;
    sqlite3* db() { return env.db.connection(); }

    void store(const char* ymd, int set, const char* load, const char* reps,
               const SetMarks& marks = {}) {
        StoreSets(env.layout, {{.ymd = QString::fromLatin1(ymd),
                                .set = set,
                                .sta = QStringLiteral("09:0%1:00").arg(set),
                                .end = QStringLiteral("09:0%1:30").arg(set),
                                .target = QString::fromLatin1(load),
                                .cnt = QString::fromLatin1(reps)}});
        ASSERT_TRUE(WriteSetMarks(db(),
                                  {QString::fromLatin1(ymd), QStringLiteral("01"),
                                   QStringLiteral("01"), QString::number(set)},
                                  marks));
    }
    // Last time: the bar for many repetitions and a heavy single as warm-ups, then the work.
    void storeLastTime() {
        const SetMarks warmup{true, std::nullopt, std::nullopt};
        store("2024/05/10", 1, "20", "12", warmup);
        store("2024/05/10", 2, "120", "1", warmup);
        store("2024/05/10", 3, "100", "5", SetMarks{false, 8.0, std::nullopt});
        store("2024/05/10", 4, "100", "5", SetMarks{false, 9.5, std::nullopt});
        store("2024/05/10", 5, "90", "8", SetMarks{false, std::nullopt, 2});
    }
    RecordKey key(int set) {
        return {kToday, QStringLiteral("01"), QStringLiteral("01"), QString::number(set)};
    }
};

TEST_F(WarmupsTest, TheLastSessionShowsWarmupsMarkedButNeverAsItsBestOrNextSet) {
    storeLastTime();
    store("2024/05/14", 1, "20", "15", SetMarks{true, std::nullopt, std::nullopt});
    const LastSession s = ReadLastSession(db(), QStringLiteral("01"), QStringLiteral("01"), kToday);
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.sets.size(), 5u);
    EXPECT_TRUE(s.sets[0].marks.warmup);
    EXPECT_TRUE(s.sets[1].marks.warmup);
    EXPECT_EQ(EffortText(s.sets[3].marks), QStringLiteral("@9.5"));
    EXPECT_EQ(EffortText(s.sets[4].marks), QStringLiteral("RIR 2"));
    // The warm-up's 120×1 estimates 124; the best work set is 100×5 (116.7).
    EXPECT_EQ(s.bestIndex, 2);
    // Today's warm-up takes no place: 前回の値 gives last time's first work set.
    EXPECT_EQ(s.storedOnDay, 0);
    const std::optional<FillValues> next = NextSetValues(s);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->load, QStringLiteral("100"));
    EXPECT_EQ(next->count, QStringLiteral("5"));

    store("2024/05/14", 2, "100", "5");
    store("2024/05/14", 3, "100", "5");
    store("2024/05/14", 4, "90", "8");
    const LastSession done =
        ReadLastSession(db(), QStringLiteral("01"), QStringLiteral("01"), kToday);
    EXPECT_EQ(done.storedOnDay, 3);
    EXPECT_EQ(NextSetValues(done)->load, QStringLiteral("90"));  // the last work set again
}

TEST_F(WarmupsTest, AWarmupSetsNoRecordAndCountsInNone) {
    storeLastTime();
    // The heaviest load and best estimate of the warm-ups: no record of the list.
    const PersonalBests bests = ReadPersonalBests(db(), QStringLiteral("01"), QStringLiteral("01"));
    ASSERT_TRUE(bests.ok);
    EXPECT_EQ(bests.bests.heaviest->load, 100.0);
    EXPECT_EQ(bests.bests.mostReps->count, 8);

    struct Case {
        const char* what;
        const char* load;
        const char* reps;
        bool warmup;
        QStringList beaten;
    };
    const Case cases[] = {
        {"more repetitions with the bar than ever, as a warm-up", "20", "15", true, {}},
        {"heavier than any work set, as a warm-up", "105", "1", true, {}},
        {"heavier than any work set, as a work set",
         "105",
         "1",
         false,
         {QStringLiteral("最大重量 105 kg")}},
        // Against the work sets alone, 20 kg for 13 is the most repetitions at any load.
        {"the bar for 13 as a work set",
         "20",
         "13",
         false,
         {QStringLiteral("最多回数 20 kg × 13回")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.layout.exec(QStringLiteral("delete from t_exer where ymd = '2024/05/14'"));
        store("2024/05/14", 1, c.load, c.reps, SetMarks{c.warmup, std::nullopt, std::nullopt});
        EXPECT_EQ(RecordsBeatenBy(db(), key(1)), c.beaten);
    }
}

TEST_F(WarmupsTest, TheDaysPlanCountsWorkSetsDone) {
    Routine routine{0, QStringLiteral("全身"), 0, Schedule::Rotation};
    ASSERT_TRUE(AddRoutine(db(), routine));
    RoutineDay day{0, routine.id, QStringLiteral("A"), 0, 0};
    ASSERT_TRUE(AddDay(db(), day));
    RoutineItem item;
    item.dayId = day.id;
    item.grpCd = QStringLiteral("01");
    item.exerCd = QStringLiteral("01");
    item.workingSets = 3;
    item.repMin = item.repMax = 5;
    item.countUnit = QStringLiteral("回");
    item.startLoad = 100;
    item.loadUnit = QStringLiteral("kg");
    ASSERT_TRUE(AddItem(db(), item));
    const SetMarks warmup{true, std::nullopt, std::nullopt};
    store("2024/05/14", 1, "20", "10", warmup);
    store("2024/05/14", 2, "60", "5", warmup);
    store("2024/05/14", 3, "80", "3", warmup);
    store("2024/05/14", 4, "100", "5");

    RoutineBook book;
    ASSERT_TRUE(ReadRoutineBook(db(), book));
    const DayPlan plan = ComputeDayPlan(db(), book, routine.id, kToday);
    ASSERT_TRUE(plan.ok) << plan.error.toStdString();
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].done, 1);  // not 4/3
    EXPECT_EQ(plan.items[0].planned, 3);
}

}  // namespace
}  // namespace sorvenka::testing
