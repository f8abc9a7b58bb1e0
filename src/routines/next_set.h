#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "routines/day_plan.h"

namespace sorvenka {

// One set of the day's plan: a line of the plan, or a warm-up row before the first work set of
// the line's item.
struct PlanSet {
    int line = -1;    // index into DayPlan::lines
    int warmup = -1;  // index into the item's warm-up rows; -1 for the line's work set
    bool isWarmup() const { return warmup >= 0; }
    bool operator==(const PlanSet&) const = default;
};

// What a set of the plan puts into the entry; nothing is stored.
struct PlanFill {
    QString grpCd, exerCd;
    QString load, loadUnit;
    QString count, countUnit;  // count form
    QString minutes, seconds;  // duration form
    int restSec = 0;           // the rest after the set
    bool warmup = false;       // the set is stored as a warm-up
};

// The next set and what it fills in.
struct NextSet {
    PlanSet set;
    PlanFill fill;
};

// Every set of the plan in training order: the lines as ordered (superset rounds interleaved),
// an item's warm-up rows right before its first line.
std::vector<PlanSet> PlanSets(const DayPlan& plan);

// Whether the day's stored sets already cover the set: a work line once the item has as many
// work sets as the line's round (all its planned sets outside a superset); a warm-up row once
// as many warm-ups are stored, or once the item's work sets have begun.
bool IsSetDone(const DayPlan& plan, const PlanSet& set);

// The first set of the plan not yet done; none when every planned set is stored.
std::optional<NextSet> FindNextSet(const DayPlan& plan);

// The values a set of the plan fills in: the warm-up row's load and repetitions, or the item's
// target; inside a superset round the next exercise follows without a rest.
PlanFill FillForSet(const DayPlan& plan, const PlanSet& set);

}  // namespace sorvenka
