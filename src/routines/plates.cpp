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

}  // namespace sorvenka
