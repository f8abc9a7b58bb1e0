#include "routines/next_set.h"

namespace sorvenka {

namespace {

bool HasWarmups(const ItemPlan& item) {
    return item.item.kind == ItemKind::Reps && !item.warmups.empty();
}

}  // namespace

std::vector<PlanSet> PlanSets(const DayPlan& plan) {
    std::vector<PlanSet> sets;
    std::vector<bool> started(plan.items.size(), false);
    for (int line = 0; line < static_cast<int>(plan.lines.size()); ++line) {
        const std::size_t item = static_cast<std::size_t>(plan.lines[line].item);
        if (item >= plan.items.size()) continue;
        if (!started[item]) {
            started[item] = true;
            if (HasWarmups(plan.items[item]))
                for (int w = 0; w < static_cast<int>(plan.items[item].warmups.size()); ++w)
                    sets.push_back({line, w});
        }
        sets.push_back({line, -1});
    }
    return sets;
}

bool IsSetDone(const DayPlan& plan, const PlanSet& set) {
    const PlanLine& line = plan.lines.at(static_cast<std::size_t>(set.line));
    const ItemPlan& item = plan.items.at(static_cast<std::size_t>(line.item));
    // Once the work sets have begun, the ramp is behind the lifter, done or not.
    if (set.isWarmup()) return item.done > 0 || item.warmupsDone > set.warmup;
    return item.done >= (line.round > 0 ? line.round : item.planned);
}

std::optional<NextSet> FindNextSet(const DayPlan& plan) {
    for (const PlanSet& set : PlanSets(plan))
        if (!IsSetDone(plan, set)) return NextSet{set, FillForSet(plan, set)};
    return std::nullopt;
}

PlanFill FillForSet(const DayPlan& plan, const PlanSet& set) {
    const PlanLine& line = plan.lines.at(static_cast<std::size_t>(set.line));
    const ItemPlan& item = plan.items.at(static_cast<std::size_t>(line.item));
    PlanFill fill;
    fill.grpCd = item.item.grpCd;
    fill.exerCd = item.item.exerCd;
    fill.loadUnit = item.target.loadUnit.isEmpty() ? item.item.loadUnit : item.target.loadUnit;
    fill.restSec = item.item.restSec;
    if (set.isWarmup()) {
        const WarmupRow& row = item.warmups.at(static_cast<std::size_t>(set.warmup));
        fill.load = LoadText(row.load);
        fill.count = QString::number(row.reps);
        fill.countUnit = item.item.countUnit;
        fill.warmup = true;
        return fill;
    }
    fill.load = item.target.load > 0 ? LoadText(item.target.load) : QString();
    if (item.item.kind == ItemKind::Reps) {
        fill.count = QString::number(item.target.reps);
        fill.countUnit = item.item.countUnit;
    } else {
        const int seconds =
            item.target.durationSec > 0 ? item.target.durationSec : item.item.durationSec;
        if (seconds > 0) {
            fill.minutes = QString::number(seconds / 60);
            fill.seconds = QString::number(seconds % 60);
        }
    }
    // Inside a superset round the next exercise follows at once; the rest comes after it.
    if (line.round > 0) fill.restSec = line.restSec;
    return fill;
}

}  // namespace sorvenka
