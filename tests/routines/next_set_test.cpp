// The next set of a day's plan and what each set of it fills in.
#include "routines/next_set.h"

#include <gtest/gtest.h>

namespace sorvenka {
namespace {

RoutineItem Item(const char* exer, int sets, const char* superset, int restSec) {
    RoutineItem item;
    item.grpCd = QStringLiteral("01");
    item.exerCd = QString::fromUtf8(exer);
    item.workingSets = sets;
    item.superset = QString::fromUtf8(superset);
    item.restSec = restSec;
    return item;
}

// A squat of three sets after a two-row ramp, a superset of bench (one warm-up row) and rows,
// then a plank held for a time.
DayPlan Plan(int squat, int squatWarmups, int bench, int benchWarmups, int rows, int plank) {
    std::vector<RoutineItem> items{Item("03", 3, "", 180), Item("01", 2, "s", 60),
                                   Item("05", 2, "s", 90), Item("09", 1, "", 30)};
    items[3].kind = ItemKind::Duration;
    items[3].durationSec = 75;
    DayPlan plan;
    const int done[] = {squat, bench, rows, plank};
    const int warmupsDone[] = {squatWarmups, benchWarmups, 0, 0};
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemPlan line;
        line.item = items[i];
        line.done = done[i];
        line.warmupsDone = warmupsDone[i];
        line.planned = items[i].workingSets;
        line.target.load = i == 3 ? 0 : 100 - 20 * static_cast<double>(i);
        line.target.loadUnit = QStringLiteral("kg");
        line.target.reps = 5;
        plan.items.push_back(line);
    }
    plan.items[0].warmups = {WarmupRow{20, 10, {}, {}}, WarmupRow{60, 3, {}, {}}};
    plan.items[1].warmups = {WarmupRow{40, 5, {}, {}}};
    plan.lines = OrderLines(items);
    return plan;
}

TEST(FindNextSet, TheFirstSetNotDoneInTrainingOrder) {
    // Lines: 0 squat, 1 bench A1, 2 rows B1, 3 bench A2, 4 rows B2, 5 plank.
    struct Case {
        const char* name;
        int squat, squatWarmups, bench, benchWarmups, rows, plank;
        PlanSet next;  // line -1: nothing left
    };
    const Case cases[] = {
        {"nothing stored: the squat's bar row", 0, 0, 0, 0, 0, 0, {0, 0}},
        {"one warm-up stored: the next row", 0, 1, 0, 0, 0, 0, {0, 1}},
        {"the ramp stored: the first work set", 0, 2, 0, 0, 0, 0, {0, -1}},
        {"work begun without a ramp: the ramp is passed", 1, 0, 0, 0, 0, 0, {0, -1}},
        {"squat done: the bench's ramp before its first round", 3, 2, 0, 0, 0, 0, {1, 0}},
        {"bench A1 stored: rows B1 follow in the round", 3, 2, 1, 1, 0, 0, {2, -1}},
        {"round one stored: bench A2", 3, 2, 1, 1, 1, 0, {3, -1}},
        {"bench A2 stored: rows B2", 3, 2, 2, 1, 1, 0, {4, -1}},
        {"a set left behind comes first", 2, 2, 2, 1, 2, 0, {0, -1}},
        {"only the plank left", 3, 2, 2, 1, 2, 0, {5, -1}},
        {"more sets than planned count as done", 5, 0, 4, 0, 3, 0, {5, -1}},
        {"everything stored", 3, 2, 2, 1, 2, 1, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NextSet> next =
            FindNextSet(Plan(c.squat, c.squatWarmups, c.bench, c.benchWarmups, c.rows, c.plank));
        if (c.next.line < 0) {
            EXPECT_FALSE(next.has_value());
            continue;
        }
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->set.line, c.next.line);
        EXPECT_EQ(next->set.warmup, c.next.warmup);
    }
}

TEST(FindNextSet, NothingPlannedHasNoNextSet) {
    EXPECT_FALSE(FindNextSet(DayPlan{}).has_value());
}

TEST(PlanSets, EachRampOnceBeforeItsItemsFirstLine) {
    std::vector<std::pair<int, int>> order;
    for (const PlanSet& set : PlanSets(Plan(0, 0, 0, 0, 0, 0)))
        order.emplace_back(set.line, set.warmup);
    EXPECT_EQ(order,
              (std::vector<std::pair<int, int>>{
                  {0, 0}, {0, 1}, {0, -1}, {1, 0}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}}));
}

TEST(FillForSet, WarmupRowsWorkSetsRoundsAndDurations) {
    const DayPlan plan = Plan(0, 0, 0, 0, 0, 0);
    struct Case {
        const char* name;
        PlanSet set;
        QString exer, load, count, minutes, seconds;
        int restSec;
        bool warmup;
    };
    const Case cases[] = {
        {"a warm-up row: its load and repetitions", {0, 1}, "03", "60", "3", "", "", 180, true},
        {"a work set: the target", {0, -1}, "03", "100", "5", "", "", 180, false},
        {"inside a round: no rest before the partner", {1, -1}, "01", "80", "5", "", "", 0, false},
        {"the round's last: the round's rest", {2, -1}, "05", "60", "5", "", "", 90, false},
        {"a timed item: minutes and seconds, no load", {5, -1}, "09", "", "", "1", "15", 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanFill fill = FillForSet(plan, c.set);
        EXPECT_EQ(fill.grpCd, QStringLiteral("01"));
        EXPECT_EQ(fill.exerCd, c.exer);
        EXPECT_EQ(fill.load, c.load);
        EXPECT_EQ(fill.loadUnit, QStringLiteral("kg"));
        EXPECT_EQ(fill.count, c.count);
        EXPECT_EQ(fill.countUnit, c.count.isEmpty() ? QString() : QStringLiteral("回"));
        EXPECT_EQ(fill.minutes, c.minutes);
        EXPECT_EQ(fill.seconds, c.seconds);
        EXPECT_EQ(fill.restSec, c.restSec);
        EXPECT_EQ(fill.warmup, c.warmup);
    }
}

}  // namespace
}  // namespace sorvenka
