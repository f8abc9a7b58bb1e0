#include "routines/plates.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "routines/plate_sums.h"
#include "routines/progression.h"

namespace sorvenka {

namespace {

std::vector<double> SideList(const std::vector<PlateKind>& kinds, const std::vector<int>& counts) {
    std::vector<double> side;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (int c = 0; c < counts[k]; ++c) side.push_back(FromMilli(kinds[k].weight));
    return side;
}

BarLoad MakeLoad(Milli bar, Milli side, const SideSums& sums) {
    return {FromMilli(bar + 2 * side), SideList(sums.kinds(), sums.counts(side))};
}

// Every way to put exactly `side` on one side, at most `limit` of them, looking at no more
// than `budget` partial ways: plates of many kinds have more ways than a ramp needs.
void AllWays(const std::vector<PlateKind>& kinds, const std::vector<Milli>& lighterWhole,
             std::size_t k, Milli left, std::vector<int>& counts,
             std::vector<std::vector<int>>& ways, std::size_t limit, int& budget) {
    if (ways.size() >= limit || --budget < 0) return;
    if (left == 0) {
        ways.push_back(counts);
        return;
    }
    if (k == kinds.size() || left > lighterWhole[k]) return;
    for (int c = static_cast<int>(std::min<Milli>(kinds[k].pairs, left / kinds[k].weight)); c >= 0;
         --c) {
        counts[k] = c;
        AllWays(kinds, lighterWhole, k + 1, left - c * kinds[k].weight, counts, ways, limit,
                budget);
    }
    counts[k] = 0;
}

QString Unit(const PlateInventory& plates) {
    return plates.unit;
}

}  // namespace

LoadFit FitLoad(const PlateInventory& plates, double load) {
    LoadFit fit;
    if (!std::isfinite(load) || !std::isfinite(plates.bar)) return fit;
    const Milli bar = ToMilli(plates.bar);
    const Milli wanted = ToMilli(load);
    const Milli twiceSide = wanted - bar;
    const SideSums& sums = CachedSideSums(PlateKinds(plates), std::max<Milli>(twiceSide / 2, 0));
    if (twiceSide >= 0 && twiceSide % 2 == 0 && sums.reachable(twiceSide / 2)) {
        fit.loadable = true;
        fit.exact = MakeLoad(bar, twiceSide / 2, sums);
        return fit;
    }
    // The neighbours: the largest total below and the smallest above.
    if (twiceSide > 0)
        if (const auto side = sums.atMost((twiceSide - 1) / 2))
            fit.below = MakeLoad(bar, *side, sums);
    if (const auto side = sums.above(twiceSide < 0 ? -1 : twiceSide / 2))
        fit.above = MakeLoad(bar, *side, sums);
    return fit;
}

namespace {

// The loadable load nearest to `load` within `rounding` and above `floor` (when given), down
// first when both are as near; the load itself when there is none.
double NearestLoadable(const PlateInventory& plates, double load, double rounding,
                       std::optional<Milli> floor) {
    const LoadFit fit = FitLoad(plates, load);
    auto allowed = [&](double total) { return !floor || ToMilli(total) > *floor; };
    if (fit.loadable && allowed(fit.exact.total)) return fit.exact.total;
    const Milli wanted = ToMilli(load);
    const Milli reach = ToMilli(std::max(rounding, 0.0));
    std::optional<double> best;
    Milli bestGap = std::numeric_limits<Milli>::max();
    for (const std::optional<BarLoad>& near : {fit.below, fit.above}) {
        if (!near || !allowed(near->total)) continue;
        const Milli gap = std::llabs(ToMilli(near->total) - wanted);
        if (gap <= reach && gap < bestGap) {
            best = near->total;
            bestGap = gap;
        }
    }
    return best.value_or(load);
}

}  // namespace

double RoundToLoadable(const PlateInventory& plates, double load, double rounding) {
    return NearestLoadable(plates, load, rounding, std::nullopt);
}

double RaiseToLoadable(const PlateInventory& plates, double current, double raised,
                       double rounding) {
    // A raise that rounded back to the current load (or under it) would never move again.
    if (!(raised > current)) return RoundToLoadable(plates, raised, rounding);
    return NearestLoadable(plates, raised, rounding, ToMilli(current));
}

QString PlatesText(const PlateInventory& plates, const BarLoad& load) {
    QString text = QStringLiteral("バー%1%2").arg(LoadText(plates.bar), Unit(plates));
    if (load.perSide.empty()) return text;
    QStringList side;
    for (double w : load.perSide) side.push_back(LoadText(w));
    return text + QStringLiteral(" + 片側 ") + side.join(QStringLiteral("・"));
}

QString FitText(const PlateInventory& plates, double load, const LoadFit& fit) {
    if (fit.loadable) return PlatesText(plates, fit.exact);
    QStringList near;
    if (fit.below)
        near.push_back(
            QStringLiteral("下 %1%2: %3")
                .arg(LoadText(fit.below->total), Unit(plates), PlatesText(plates, *fit.below)));
    if (fit.above)
        near.push_back(
            QStringLiteral("上 %1%2: %3")
                .arg(LoadText(fit.above->total), Unit(plates), PlatesText(plates, *fit.above)));
    QString text = QStringLiteral("%1%2 はプレートで作れません").arg(LoadText(load), Unit(plates));
    if (!near.isEmpty()) text += QStringLiteral("(") + near.join(QStringLiteral(" / ")) + ")";
    return text;
}

int PlateChanges(const std::vector<double>& from, const std::vector<double>& to) {
    std::map<Milli, int> balance;
    for (double w : from) ++balance[ToMilli(w)];
    for (double w : to) --balance[ToMilli(w)];
    int changes = 0;
    for (const auto& [weight, n] : balance) changes += std::abs(n);
    return changes;
}

std::vector<WarmupRow> WarmupRamp(const PlateInventory& plates, const WarmupScheme& scheme,
                                  double workingLoad) {
    const Milli bar = ToMilli(plates.bar);
    const Milli work = ToMilli(workingLoad);
    const SideSums& sums = CachedSideSums(PlateKinds(plates), std::max<Milli>((work - bar) / 2, 0));
    const std::vector<PlateKind> kinds = sums.kinds();
    // Each row's load: the heaviest loadable at or below its share, never under the bar; a row
    // that would reach the working load is no warm-up.
    std::vector<WarmupRow> rows;
    std::vector<Milli> sides;
    for (const WarmupStep& step : scheme.steps) {
        const Milli share = step.percent <= 0 ? bar : work * step.percent / 100;
        const Milli side = share > bar ? sums.atMost((share - bar) / 2).value_or(0) : 0;
        const Milli total = bar + 2 * side;
        if (total >= work) continue;
        rows.push_back({FromMilli(total), step.reps, {}, {}});
        sides.push_back(side);
    }
    if (rows.empty()) return rows;
    // All ways to load each row and the working set; then the path through them with the fewest
    // plate changes (fewer plates on a tie).
    constexpr std::size_t kWaysPerRow = 64;
    std::vector<Milli> lighterWhole(kinds.size() + 1, 0);  // the plates of kind k and lighter
    for (std::size_t k = kinds.size(); k-- > 0;)
        lighterWhole[k] = lighterWhole[k + 1] + kinds[k].weight * kinds[k].pairs;
    std::vector<std::vector<std::vector<double>>> ways;
    const auto workFit = FitLoad(plates, workingLoad);
    const std::size_t stages = rows.size() + (workFit.loadable ? 1 : 0);
    for (std::size_t i = 0; i < stages; ++i) {
        const Milli side = i < rows.size() ? sides[i] : (work - bar) / 2;
        std::vector<std::vector<int>> found;
        std::vector<int> counts(kinds.size(), 0);
        int budget = 20000;
        AllWays(kinds, lighterWhole, 0, side, counts, found, kWaysPerRow, budget);
        std::vector<std::vector<double>> lists;
        for (const auto& c : found) lists.push_back(SideList(kinds, c));
        if (lists.empty()) lists.push_back({});
        ways.push_back(std::move(lists));
    }
    // cost[i][w]: the fewest changes from the first row to way w of row i.
    std::vector<std::vector<std::pair<int, int>>> cost(stages);  // (changes, from)
    for (std::size_t w = 0; w < ways[0].size(); ++w)
        cost[0].push_back({static_cast<int>(ways[0][w].size()), -1});
    for (std::size_t i = 1; i < stages; ++i) {
        for (std::size_t w = 0; w < ways[i].size(); ++w) {
            std::pair<int, int> best{std::numeric_limits<int>::max(), -1};
            for (std::size_t v = 0; v < ways[i - 1].size(); ++v) {
                const int c = cost[i - 1][v].first + PlateChanges(ways[i - 1][v], ways[i][w]);
                if (c < best.first) best = {c, static_cast<int>(v)};
            }
            cost[i].push_back(best);
        }
    }
    int w = static_cast<int>(std::min_element(cost.back().begin(), cost.back().end()) -
                             cost.back().begin());
    for (std::size_t i = stages; i-- > 0;) {
        if (i < rows.size()) {
            rows[i].plates = {rows[i].load, ways[i][w]};
            rows[i].platesText = PlatesText(plates, rows[i].plates);
        }
        w = cost[i][w].second;
    }
    return rows;
}

}  // namespace sorvenka
