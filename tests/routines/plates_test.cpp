// Plates per side, loads that cannot be made, and warm-up ramps.
#include "routines/plates.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "routines/progression.h"

namespace sorvenka {
namespace {

const PlateInventory kKg{QStringLiteral("kg"), 20, {{20, 1}, {10, 1}, {5, 1}, {2.5, 1}, {1.25, 1}}};

TEST(FitLoad, PlatesPerSideWithinTheInventory) {
    struct Case {
        const char* what;
        PlateInventory plates;
        double load;
        const char* text;
    };
    const std::vector<Case> cases{
        {"the bar alone", kKg, 20, "バー20kg"},
        {"heaviest plates first", kKg, 85, "バー20kg + 片側 20・10・2.5"},
        {"every plate", kKg, 97.5, "バー20kg + 片側 20・10・5・2.5・1.25"},
        {"fewest plates where two ways exist",
         {QStringLiteral("kg"), 20, {{10, 2}, {5, 2}, {20, 1}}},
         60,
         "バー20kg + 片側 20"},
        {"more than one pair of a weight",
         {QStringLiteral("kg"), 20, {{20, 2}}},
         100,
         "バー20kg + 片側 20・20"},
        {"pounds", DefaultPlates(QStringLiteral("lb")), 225, "バー45lb + 片側 45・45"},
        {"a pair too few: the inventory's limit",
         {QStringLiteral("kg"), 20, {{20, 1}}},
         100,
         "100kg はプレートで作れません(下 60kg: バー20kg + 片側 20)"},
        {"between two loadable loads", kKg, 21,
         "21kg はプレートで作れません(下 20kg: バー20kg / 上 22.5kg: バー20kg + 片側 1.25)"},
        {"under the bar", kKg, 15, "15kg はプレートで作れません(上 20kg: バー20kg)"},
        {"pounds between plates", DefaultPlates(QStringLiteral("lb")), 137,
         "137lb はプレートで作れません(下 135lb: バー45lb + 片側 45 / 上 140lb: バー45lb + 片側 "
         "45・2.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadFit fit = FitLoad(c.plates, c.load);
        EXPECT_EQ(FitText(c.plates, c.load, fit), QString::fromUtf8(c.text));
    }
}

TEST(RoundToLoadable, OnlyWithinTheRounding) {
    struct Case {
        double load, rounding, rounded;
    };
    for (const Case& c : std::vector<Case>{{85, 2.5, 85},
                                           {86, 2.5, 85},
                                           {86.5, 2.5, 87.5},
                                           {86.25, 2.5, 85},  // as near both ways: down
                                           {86, 0.5, 86},     // nothing that close: unchanged
                                           {200, 2.5, 200}}) {
        SCOPED_TRACE(c.load);
        EXPECT_DOUBLE_EQ(RoundToLoadable(kKg, c.load, c.rounding), c.rounded);
    }
}

// Plates the search cannot count (lighter than a thousandth) are no plates, and inventories of
// many incommensurate kinds answer as the plain ones do: exact loads with their fewest plates,
// the nearest loads either side, a ramp.
TEST(FitLoad, HostileInventoriesAnswerWithoutDividingByNothingOrExploding) {
    const PlateInventory dust{QStringLiteral("kg"), 20, {{20, 2}, {0.0001, 1}}};
    const PlateInventory wide{
        QStringLiteral("kg"), 20, {{1000, 99}, {10, 99}, {0.1, 99}, {0.001, 99}}};
    struct Case {
        const char* what;
        PlateInventory plates;
        double load;
        const char* text;
    };
    const std::vector<Case> cases{
        {"a plate under a thousandth is left out", dust, 60, "バー20kg + 片側 20"},
        {"and never makes a load", dust, 60.001,
         "60.001kg はプレートで作れません(下 60kg: バー20kg + 片側 20 / 上 100kg: バー20kg + 片側 "
         "20・20)"},
        {"a tonne a side", wide, 2020, "バー20kg + 片側 1000"},
        {"between two thousandths", wide, 100.001,
         "100.001kg はプレートで作れません(下 100kg: バー20kg + 片側 10・10・10・10 / 上 "
         "100.002kg: "
         "バー20kg + 片側 10・10・10・10・0.001)"},
        // Beyond the inventory the search leaves the thousandths out: the nearest load it says is
        // loadable, and the answer comes at once.
        {"heavier than every plate", wide, 300000,
         "300000kg はプレートで作れません(下 200019.8kg: バー20kg + 片側 1000・"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadFit fit = FitLoad(c.plates, c.load);
        EXPECT_TRUE(FitText(c.plates, c.load, fit).startsWith(QString::fromUtf8(c.text)))
            << FitText(c.plates, c.load, fit).toStdString();
    }
    // Tens and thousandths: four tens and twenty thousandths, the fewest plates.
    const LoadFit fine = FitLoad(wide, 100.04);
    ASSERT_TRUE(fine.loadable);
    EXPECT_EQ(std::count(fine.exact.perSide.begin(), fine.exact.perSide.end(), 10.0), 4);
    EXPECT_EQ(std::count(fine.exact.perSide.begin(), fine.exact.perSide.end(), 0.001), 20);
    EXPECT_EQ(fine.exact.perSide.size(), 24u);
    for (const PlateInventory& plates : {dust, wide}) {
        const std::vector<WarmupRow> rows = WarmupRamp(plates, DefaultWarmup(), 100);
        ASSERT_FALSE(rows.empty());
        for (const WarmupRow& row : rows) {
            EXPECT_LT(row.load, 100);
            EXPECT_TRUE(FitLoad(plates, row.load).loadable) << row.load;
        }
    }
}

// A raise lands on the next loadable load above the current target within the rounding, never
// back on it or below it; with none that near, the raised figure stays for the plan to refuse.
TEST(RaiseToLoadable, AboveTheCurrentTargetOrExact) {
    const PlateInventory small{QStringLiteral("kg"), 20, {{20, 2}, {1.25, 4}}};
    struct Case {
        const char* what;
        double current, raised, rounding, expected;
    };
    const std::vector<Case> cases{
        {"a step lighter than the smallest pair", 60, 61, 2.5, 62.5},
        {"from a load between plates", 60.5, 61, 2.5, 62.5},
        {"a loadable raise", 60, 62.5, 2.5, 62.5},
        {"nearest above, down first", 60, 63.75, 2.5, 62.5},
        {"nothing loadable that near", 60, 61, 1, 61},
        {"past the inventory", 110, 112.5, 2.5, 112.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(RaiseToLoadable(small, c.current, c.raised, c.rounding), c.expected);
    }
    // Through the walk of the sessions: every reached session moves the target up.
    RoutineItem item;
    item.rule = ProgressionRule::Linear;
    item.workingSets = 1;
    item.repMin = item.repMax = 5;
    item.startLoad = 60;
    item.step = 1;
    item.rounding = 2.5;
    std::vector<ItemSession> sessions;
    for (const char* day : {"2024/05/01", "2024/05/03"}) {
        SessionSet set;
        set.load = day[9] == '1' ? 60 : 62.5;
        set.loadUnit = QStringLiteral("kg");
        set.count = 5;
        ItemSession session;
        session.ymd = QString::fromUtf8(day);
        session.sets = {set};
        sessions.push_back(session);
    }
    EXPECT_DOUBLE_EQ(ComputeTarget(item, sessions, &small).load, 65);
}

TEST(WarmupRamp, DefaultRowsEachLoadableWithTheirPlates) {
    const PlateInventory plates = DefaultPlates(QStringLiteral("kg"));
    const std::vector<WarmupRow> rows = WarmupRamp(plates, DefaultWarmup(), 100);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::pair<double, int>> expected{{20, 10}, {40, 5}, {60, 3}, {80, 2}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(rows[i].load, expected[i].first);
        EXPECT_EQ(rows[i].reps, expected[i].second);
        EXPECT_DOUBLE_EQ(rows[i].plates.total, rows[i].load);
    }
    EXPECT_EQ(rows[0].platesText, QStringLiteral("バー20kg"));
}

TEST(WarmupRamp, SuccessiveRowsChangeAsFewPlatesAsTheInventoryAllows) {
    // 50 % of 120 = 60 (20 a side), 60 % = 72 → 70 (25 a side), working 120 (25·20·5 a side).
    // The fewest plates for 70 is one 25, which takes the 20 off and puts it back; 20·5 keeps
    // it on: one plate added per step.
    const PlateInventory plates{QStringLiteral("kg"), 20, {{25, 1}, {20, 1}, {5, 1}}};
    const WarmupScheme scheme{{{50, 5}, {60, 3}}};
    const std::vector<WarmupRow> rows = WarmupRamp(plates, scheme, 120);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].load, 60);
    EXPECT_DOUBLE_EQ(rows[1].load, 70);
    EXPECT_EQ(rows[1].plates.perSide, (std::vector<double>{20, 5}));
    EXPECT_EQ(rows[1].platesText, QStringLiteral("バー20kg + 片側 20・5"));
    EXPECT_EQ(PlateChanges(rows[0].plates.perSide, rows[1].plates.perSide), 1);
    EXPECT_EQ(PlateChanges(rows[1].plates.perSide, {25, 20, 5}), 1);
    // The plates alone still load with the fewest plates.
    EXPECT_EQ(FitLoad(plates, 70).exact.perSide, (std::vector<double>{25}));
}

TEST(WarmupRamp, NoRowRepeatsOrReachesTheWorkingLoad) {
    const PlateInventory kg = DefaultPlates(QStringLiteral("kg"));
    struct Case {
        double work;
        std::vector<double> loads;
    };
    // 30: 40 % and 60 % are the bar again, 80 % = 24 → 22.5. 21: every share is the bar, the
    // bar row alone. 20 and 15: the bar is the working load or above it.
    for (const Case& c : std::vector<Case>{{30, {20, 22.5}}, {21, {20}}, {20, {}}, {15, {}}}) {
        SCOPED_TRACE(c.work);
        std::vector<double> loads;
        for (const WarmupRow& row : WarmupRamp(kg, DefaultWarmup(), c.work))
            loads.push_back(row.load);
        EXPECT_EQ(loads, c.loads);
    }
}

// Every way to put `side` (thousandths) on one side: counts per plate kind.
void Ways(const PlateInventory& plates, std::size_t k, qint64 side, std::vector<double>& now,
          std::vector<std::vector<double>>& ways) {
    if (side == 0) ways.push_back(now);
    if (side <= 0 || k == plates.plates.size()) return;
    const qint64 w = std::llround(plates.plates[k].weight * 1000);
    for (int n = 1; n <= plates.plates[k].pairs && n * w <= side; ++n) {
        now.insert(now.end(), n, plates.plates[k].weight);
        Ways(plates, k + 1, side - n * w, now, ways);
        now.resize(now.size() - n);
    }
    Ways(plates, k + 1, side, now, ways);
}

std::vector<std::vector<double>> Ways(const PlateInventory& plates, double load) {
    std::vector<std::vector<double>> ways;
    std::vector<double> now;
    Ways(plates, 0, std::llround((load - plates.bar) / 2 * 1000), now, ways);
    return ways;
}

// The cheapest ramp over every loading of every stage, stage by stage from the bare bar: plate
// changes first, then plates carried.
using RampCost = std::pair<int, std::size_t>;
RampCost Cheapest(const std::vector<std::vector<std::vector<double>>>& stages,
                  const std::vector<double>& start) {
    std::vector<std::vector<double>> previous{start};
    std::vector<RampCost> cost{{0, 0}};
    for (const auto& ways : stages) {
        std::vector<RampCost> next;
        for (const std::vector<double>& way : ways) {
            RampCost best{1 << 20, 0};
            for (std::size_t v = 0; v < previous.size(); ++v)
                best = std::min(best, RampCost{cost[v].first + PlateChanges(previous[v], way),
                                               cost[v].second + way.size()});
            next.push_back(best);
        }
        previous = ways;
        cost = std::move(next);
    }
    return *std::min_element(cost.begin(), cost.end());
}

TEST(WarmupRamp, TheFewestChangesInAllThenTheFewestPlatesOnEachRow) {
    const std::vector<PlateInventory> inventories{
        DefaultPlates(QStringLiteral("kg")),
        DefaultPlates(QStringLiteral("lb")),
        {QStringLiteral("kg"), 20, {{20, 3}, {10, 2}, {5, 2}, {2.5, 2}, {1.25, 2}}},
        {QStringLiteral("kg"), 15, {{15, 2}, {10, 2}, {5, 3}, {2.5, 1}, {1.25, 2}}},
    };
    const WarmupScheme scheme{{{0, 10}, {30, 8}, {50, 5}, {70, 3}, {85, 2}}};
    for (const PlateInventory& plates : inventories) {
        for (double work : {60.0, 62.5, 100.0, 142.5, 135.0, 185.0}) {
            SCOPED_TRACE(plates.unit.toStdString() + " " + std::to_string(plates.bar) + " " +
                         std::to_string(work));
            for (const WarmupScheme& s : {DefaultWarmup(), scheme}) {
                const std::vector<WarmupRow> rows = WarmupRamp(plates, s, work);
                std::vector<std::vector<std::vector<double>>> stages;
                for (const WarmupRow& row : rows) stages.push_back(Ways(plates, row.load));
                const std::vector<std::vector<double>> workWays = Ways(plates, work);
                if (!workWays.empty()) stages.push_back(workWays);
                // The ramp given: its changes and plates, the working set loaded at least cost.
                std::vector<double> before;
                int changes = 0;
                std::size_t carried = 0;
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    if (i > 0) {
                        EXPECT_GT(rows[i].load, rows[i - 1].load);
                    }
                    EXPECT_LT(rows[i].load, work);
                    EXPECT_DOUBLE_EQ(rows[i].plates.total, rows[i].load);
                    changes += PlateChanges(before, rows[i].plates.perSide);
                    carried += rows[i].plates.perSide.size();
                    before = rows[i].plates.perSide;
                }
                if (!workWays.empty()) {
                    const RampCost last = Cheapest({workWays}, before);
                    changes += last.first;
                    carried += last.second;
                }
                EXPECT_EQ(RampCost(changes, carried), Cheapest(stages, {}));
            }
        }
    }
}

}  // namespace
}  // namespace sorvenka
