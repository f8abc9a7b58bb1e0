// Targets read from the sets stored on real database files.
#include "routines/progression.h"

#include "routines/routine_fixture.h"

namespace sorvenka::testing {
namespace {

const QString kPlanDay = QStringLiteral("2024/05/20");

struct Case {
    const char* what;
    ProgressionRule rule;
    int repMin, repMax;
    std::vector<SetRow> stored;
    double load;
    int reps;
    const char* reason;
};

TEST(ReadTarget, FollowsTheRuleOverTheStoredSessions) {
    using enum ProgressionRule;
    const std::vector<Case> cases{
        {"no last session", Linear, 5, 5, {}, 60, 5, "前回なし → 開始重量"},
        {"linear reached", Linear, 12, 12, Sets("2024/05/13", "60", "kg", {12, 12, 12}), 62.5, 12,
         "前回 60kg×12,12,12 達成 → 62.5kg"},
        {"linear missed", Linear, 12, 12, Sets("2024/05/13", "60", "kg", {12, 10, 9}), 60, 12,
         "前回 60kg×12,10,9 → 据え置き"},
        {"more reps than asked still reach", Linear, 5, 5,
         Sets("2024/05/13", "60", "kg", {6, 5, 8}), 62.5, 5, "前回 60kg×6,5,8 達成 → 62.5kg"},
        {"a lighter load made leads to it plus the step", Linear, 5, 5,
         Sets("2024/05/13", "55", "kg", {5, 5, 5}), 57.5, 5, "前回 55kg×5,5,5 達成 → 57.5kg"},
        {"a lighter load plus the step never passes the target", Linear, 5, 5,
         Sets("2024/05/13", "58.75", "kg", {5, 5, 5}), 60, 5, "前回 58.75kg×5,5,5 達成 → 60kg"},
        {"a lighter load missed keeps the target", Linear, 5, 5,
         Sets("2024/05/13", "55", "kg", {5, 4, 4}), 60, 5, "前回 55kg×5,4,4 → 据え置き"},
        {"a lighter load in pounds goes on from it in kilograms, rounded down", Linear, 5, 5,
         Sets("2024/05/13", "100", "lb", {5, 5, 5}), 47.5, 5, "前回 100lb×5,5,5 達成 → 47.5kg"},
        {"fewer sets never raise", Linear, 5, 5, Sets("2024/05/13", "60", "kg", {5, 5}), 60, 5,
         "前回 60kg×5,5 → 据え置き"},
        {"a heavier load than the target counts", Linear, 5, 5,
         Sets("2024/05/13", "65", "kg", {5, 5, 5}), 62.5, 5, "前回 65kg×5,5,5 達成 → 62.5kg"},
        {"warm-up sets are not working sets", Linear, 5, 5,
         Join({Sets("2024/05/13", "20", "kg", {10}), Sets("2024/05/13", "40", "kg", {5}, 2),
               Sets("2024/05/13", "60", "kg", {5, 5, 5}, 3)}),
         62.5, 5, "前回 60kg×5,5,5 達成 → 62.5kg"},
        {"sessions chain", Linear, 5, 5,
         Join({Sets("2024/05/06", "60", "kg", {5, 5, 5}),
               Sets("2024/05/13", "62.5", "kg", {5, 5, 5})}),
         65, 5, "前回 62.5kg×5,5,5 達成 → 65kg"},
        {"a lighter session made after a raise goes on from it", Linear, 5, 5,
         Join({Sets("2024/05/06", "60", "kg", {5, 5, 5}),
               Sets("2024/05/13", "57.5", "kg", {5, 5, 5})}),
         60, 5, "前回 57.5kg×5,5,5 達成 → 60kg"},
        {"a set without a load is body weight", None, 12, 12,
         Sets("2024/05/13", "null", "", {12, 12, 12}), 60, 12, "前回 自重×12,12,12 → 据え置き"},
        // 135 lb = 61.23 kg reaches 60 kg; 132 lb = 59.87 kg does not.
        {"pounds at least the kilogram target", Linear, 5, 5,
         Sets("2024/05/13", "135", "lb", {5, 5, 5}), 62.5, 5, "前回 135lb×5,5,5 達成 → 62.5kg"},
        {"pounds under the kilogram target: made, the lighter load plus the step", Linear, 5, 5,
         Sets("2024/05/13", "132", "lb", {5, 5, 5}), 60, 5, "前回 132lb×5,5,5 達成 → 60kg"},
        {"double keeps the load below the top", Double, 8, 12,
         Sets("2024/05/13", "60", "kg", {12, 11, 10}), 60, 11, "前回 60kg×12,11,10 → 据え置き"},
        {"double adds the step at the top and goes back to the bottom", Double, 8, 12,
         Sets("2024/05/13", "60", "kg", {12, 12, 12}), 62.5, 8, "前回 60kg×12,12,12 達成 → 62.5kg"},
        {"double: fewer sets at the top never raise", Double, 8, 12,
         Sets("2024/05/13", "60", "kg", {12, 12}), 60, 12, "前回 60kg×12,12 → 据え置き"},
        {"no rule keeps the starting load", None, 5, 5, Sets("2024/05/13", "60", "kg", {5, 5, 5}),
         60, 5, "前回 60kg×5,5,5 → 据え置き"},
        {"sets of the plan's own day are not the last session", Linear, 5, 5,
         Sets("2024/05/20", "60", "kg", {5, 5, 5}), 60, 5, "前回なし → 開始重量"},
        {"another exercise's sets are not this one's", Linear, 5, 5,
         Sets("2024/05/13", "60", "kg", {5, 5, 5}, 1, "02"), 60, 5, "前回なし → 開始重量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDatabase env;
        Store(env.layout, c.stored);
        const ItemTarget target =
            ReadTarget(env.db.connection(), BenchItem(c.rule, c.repMin, c.repMax), kPlanDay);
        ASSERT_TRUE(target.ok);
        EXPECT_DOUBLE_EQ(target.load, c.load);
        EXPECT_EQ(target.reps, c.reps);
        EXPECT_EQ(target.reason, QString::fromUtf8(c.reason));
    }
}

// Sessions at 160 kg missed (5 × 5 asked) and what the lifter did next.
TEST(ReadTarget, MissesInARowLowerTheTargetAndProgressionGoesOn) {
    auto missed = [](const char* ymd) { return Sets(ymd, "160", "kg", {5, 4, 3}); };
    struct Case {
        const char* what;
        std::vector<SetRow> stored;
        double load;
        const char* reason;
        bool deloaded;
    };
    const std::vector<Case> cases{
        {"two misses hold", Join({missed("2024/05/06"), missed("2024/05/09")}), 160,
         "前回 160kg×5,4,3 → 据え置き", false},
        {"three misses lower by 10 % to a loadable load",
         Join({missed("2024/05/06"), missed("2024/05/09"), missed("2024/05/13")}), 142.5,
         "3回連続未達 → 10%減 142.5kg", true},
        {"after the deload progression goes on",
         Join({missed("2024/05/06"), missed("2024/05/09"), missed("2024/05/13"),
               Sets("2024/05/16", "142.5", "kg", {5, 5, 5})}),
         145, "前回 142.5kg×5,5,5 達成 → 145kg", false},
        {"the lifter's own lighter load after the deload",
         Join({missed("2024/05/02"), missed("2024/05/06"), missed("2024/05/09"),
               Sets("2024/05/13", "135", "kg", {5, 5, 5})}),
         137.5, "前回 135kg×5,5,5 達成 → 137.5kg", false},
        {"a lighter session breaks the row",
         Join({missed("2024/05/06"), missed("2024/05/09"), Sets("2024/05/11", "150", "kg", {5, 3}),
               missed("2024/05/13")}),
         160, "前回 160kg×5,4,3 → 据え置き", false},
        {"a heavier session missed breaks the row",
         Join({missed("2024/05/06"), missed("2024/05/09"),
               Sets("2024/05/11", "165", "kg", {4, 4, 4}), missed("2024/05/13")}),
         160, "前回 160kg×5,4,3 → 据え置き", false},
        {"a made session breaks the row",
         Join({missed("2024/05/02"), missed("2024/05/06"),
               Sets("2024/05/09", "160", "kg", {5, 5, 5}),
               Sets("2024/05/11", "162.5", "kg", {5, 4, 3}),
               Sets("2024/05/13", "162.5", "kg", {5, 4, 3})}),
         162.5, "前回 162.5kg×5,4,3 → 据え置き", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDatabase env;
        Store(env.layout, c.stored);
        RoutineItem item = BenchItem(ProgressionRule::Linear, 5, 5);
        item.startLoad = 160;
        const PlateInventory plates = DefaultPlates(QStringLiteral("kg"));
        const ItemTarget target = ReadTarget(env.db.connection(), item, kPlanDay, &plates);
        ASSERT_TRUE(target.ok);
        EXPECT_DOUBLE_EQ(target.load, c.load);
        EXPECT_EQ(target.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(target.deloaded, c.deloaded);
    }
}

TEST(ReadTarget, TheDeloadIsTheItemsOwn) {
    OpenDatabase env;
    Store(env.layout,
          Join({Sets("2024/05/06", "100", "kg", {5, 4}), Sets("2024/05/13", "100", "kg", {4, 4})}));
    struct Case {
        int after;
        double percent;
        double load;  // rounded down to the item's rounding without plates
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{{2, 20, 80, "2回連続未達 → 20%減 80kg"},
                                           {2, 12.5, 87.5, "2回連続未達 → 12.5%減 87.5kg"},
                                           {0, 10, 100, "前回 100kg×4,4 → 据え置き"},
                                           {3, 10, 100, "前回 100kg×4,4 → 据え置き"}}) {
        SCOPED_TRACE(c.reason);
        RoutineItem item = BenchItem(ProgressionRule::Linear, 5, 5);
        item.workingSets = 2;
        item.startLoad = 100;
        item.deloadAfter = c.after;
        item.deloadPercent = c.percent;
        const ItemTarget target = ReadTarget(env.db.connection(), item, kPlanDay);
        EXPECT_DOUBLE_EQ(target.load, c.load);
        EXPECT_EQ(target.reason, QString::fromUtf8(c.reason));
    }
}

// A bench day's sets with their marks: load, repetitions, warm-up, RPE (0: none).
struct MarkedSet {
    const char* load;
    int reps;
    bool warmup;
    double rpe;
};

TEST(ReadTarget, WarmupsAreNoWorkSetsAndAHardTopSetHoldsTheLoad) {
    struct Case {
        const char* what;
        std::vector<MarkedSet> sets;  // on 2024/05/13
        double cap;
        double load;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"a warm-up at the target is not one of the working sets",
         {{"60", 5, true, 0}, {"60", 5, false, 0}, {"60", 5, false, 0}},
         0,
         60,
         "前回 60kg×5,5 → 据え置き"},
        {"a session of warm-ups alone is no session",
         {{"50", 5, true, 0}, {"50", 5, true, 0}},
         0,
         60,
         "前回なし → 開始重量"},
        {"warm-ups left out, the work sets raise",
         {{"40", 5, true, 0}, {"60", 5, false, 0}, {"60", 5, false, 0}, {"60", 5, false, 0}},
         0,
         62.5,
         "前回 60kg×5,5,5 達成 → 62.5kg"},
        {"a top set above the cap holds the load",
         {{"60", 5, false, 8}, {"60", 5, false, 9}, {"60", 5, false, 9.5}},
         9,
         60,
         "前回 RPE 9.5 > 9 → 据え置き"},
        {"a top set at the cap raises it",
         {{"60", 5, false, 8}, {"60", 5, false, 9}, {"60", 5, false, 9}},
         9,
         62.5,
         "前回 60kg×5,5,5 達成 → 62.5kg"},
        {"only the heaviest set is the top set",
         {{"65", 5, false, 8}, {"60", 5, false, 10}, {"60", 5, false, 10}},
         9,
         62.5,
         "前回 65kg×5・60kg×5,5 達成 → 62.5kg"},
        {"without a cap the effort does not hold it",
         {{"60", 5, false, 10}, {"60", 5, false, 10}, {"60", 5, false, 10}},
         0,
         62.5,
         "前回 60kg×5,5,5 達成 → 62.5kg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDatabase env;
        for (std::size_t i = 0; i < c.sets.size(); ++i) {
            const int set = static_cast<int>(i) + 1;
            Store(env.layout, Sets("2024/05/13", c.sets[i].load, "kg", {c.sets[i].reps}, set));
            // The marks as the entry keeps them beside the set, keyed like it.
            env.layout.exec(QStringLiteral("create table if not exists s_set_marks (ymd text not"
                                           " null, grp_cd text not null, exer_cd text not null,"
                                           " set_num integer not null, warmup integer not null"
                                           " default 0, rpe real, rir integer, primary key (ymd,"
                                           " grp_cd, exer_cd, set_num)) without rowid;"
                                           "insert into s_set_marks values ('2024/05/13', '01',"
                                           " '01', %1, %2, %3, null);")
                                .arg(set)
                                .arg(c.sets[i].warmup ? 1 : 0)
                                .arg(c.sets[i].rpe > 0 ? QString::number(c.sets[i].rpe)
                                                       : QStringLiteral("null")));
        }
        RoutineItem item = BenchItem(ProgressionRule::Linear, 5, 5);
        item.rpeCap = c.cap;
        const ItemTarget target = ReadTarget(env.db.connection(), item, kPlanDay);
        ASSERT_TRUE(target.ok);
        EXPECT_DOUBLE_EQ(target.load, c.load);
        EXPECT_EQ(target.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(target.capped, QString::fromUtf8(c.reason).contains(QStringLiteral("RPE")));
    }
}

TEST(ReadTarget, ChangesAsSoonAsASetIsDeletedOrChanged) {
    OpenDatabase env;
    Store(env.layout, Sets("2024/05/13", "60", "kg", {12, 12, 12}));
    const RoutineItem item = BenchItem(ProgressionRule::Linear, 12, 12);
    EXPECT_DOUBLE_EQ(ReadTarget(env.db.connection(), item, kPlanDay).load, 62.5);

    env.layout.exec(QStringLiteral("delete from t_exer where set_num = 3"));
    ItemTarget target = ReadTarget(env.db.connection(), item, kPlanDay);
    EXPECT_DOUBLE_EQ(target.load, 60);
    EXPECT_EQ(target.reason, QStringLiteral("前回 60kg×12,12 → 据え置き"));

    env.layout.exec(QStringLiteral("update t_exer set cnt = 9 where set_num = 2"));
    target = ReadTarget(env.db.connection(), item, kPlanDay);
    EXPECT_EQ(target.reason, QStringLiteral("前回 60kg×12,9 → 据え置き"));
}

TEST(ReadTarget, StartsAtTheItemsStartDay) {
    OpenDatabase env;
    Store(env.layout, Join({Sets("2024/05/06", "80", "kg", {5, 5, 5}),
                            Sets("2024/05/13", "60", "kg", {5, 5, 5})}));
    RoutineItem item = BenchItem(ProgressionRule::Linear, 5, 5);
    item.since = QStringLiteral("2024/05/13");
    const ItemTarget target = ReadTarget(env.db.connection(), item, kPlanDay);
    EXPECT_DOUBLE_EQ(target.load, 62.5);
    EXPECT_EQ(target.lastYmd, QStringLiteral("2024/05/13"));
}

TEST(ComputeTarget, RoundsARaiseToALoadableLoadWithinTheRounding) {
    // A 2 kg step on 61 kg: 63 is not loadable with 1.25 kg the lightest pair; 62.5 is.
    RoutineItem item = BenchItem(ProgressionRule::Linear, 5, 5);
    item.startLoad = 61;
    item.step = 2;
    item.rounding = 1.25;
    SessionSet set;
    set.load = 61;
    set.loadUnit = QStringLiteral("kg");
    set.count = 5;
    const std::vector<ItemSession> sessions{{QStringLiteral("2024/05/13"), {set, set, set}, {}}};
    const PlateInventory plates = DefaultPlates(QStringLiteral("kg"));
    EXPECT_DOUBLE_EQ(ComputeTarget(item, sessions, &plates).load, 62.5);
    EXPECT_DOUBLE_EQ(ComputeTarget(item, sessions).load, 63);
}

}  // namespace
}  // namespace sorvenka::testing
