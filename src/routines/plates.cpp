#include "routines/plates.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "routines/progression.h"

namespace sorvenka {

namespace {

// Weights are compared in thousandths so that 1.25 + 1.25 is 2.5 exactly.
using Milli = qint64;
Milli ToMilli(double weight) {
    return std::llround(weight * 1000.0);
}
double FromMilli(Milli milli) {
    return static_cast<double>(milli) / 1000.0;
}

// The usable plate kinds, heaviest first.
struct Kind {
    Milli weight;
    int pairs;
};
std::vector<Kind> Kinds(const PlateInventory& plates) {
    std::vector<Kind> kinds;
    for (const PlatePair& p : plates.plates)
        if (p.weight > 0 && p.pairs > 0) kinds.push_back({ToMilli(p.weight), p.pairs});
    std::sort(kinds.begin(), kinds.end(),
              [](const Kind& a, const Kind& b) { return a.weight > b.weight; });
    return kinds;
}

// Every loadable weight per side with its fewest plates (counts per kind); heavier plates win
// a tie, as they are met first.
std::map<Milli, std::vector<int>> SideSums(const std::vector<Kind>& kinds) {
    std::map<Milli, std::vector<int>> sums{{0, std::vector<int>(kinds.size(), 0)}};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::map<Milli, std::vector<int>> next = sums;
        for (const auto& [sum, counts] : sums) {
            for (int c = 1; c <= kinds[k].pairs; ++c) {
                std::vector<int> grown = counts;
                grown[k] = c;
                const Milli total = sum + c * kinds[k].weight;
                auto found = next.find(total);
                auto plates = [](const std::vector<int>& v) {
                    int n = 0;
                    for (int x : v) n += x;
                    return n;
                };
                if (found == next.end() || plates(grown) < plates(found->second))
                    next[total] = grown;
            }
        }
        sums = std::move(next);
    }
    return sums;
}

// The sums of the last inventory asked about: a plan asks about one inventory many times.
const std::map<Milli, std::vector<int>>& CachedSideSums(const std::vector<Kind>& kinds) {
    thread_local std::vector<std::pair<Milli, int>> cachedKinds;
    thread_local std::map<Milli, std::vector<int>> cachedSums;
    thread_local bool filled = false;
    std::vector<std::pair<Milli, int>> asked;
    for (const Kind& k : kinds) asked.push_back({k.weight, k.pairs});
    if (!filled || asked != cachedKinds) {
        cachedSums = SideSums(kinds);
        cachedKinds = std::move(asked);
        filled = true;
    }
    return cachedSums;
}

std::vector<double> SideList(const std::vector<Kind>& kinds, const std::vector<int>& counts) {
    std::vector<double> side;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (int c = 0; c < counts[k]; ++c) side.push_back(FromMilli(kinds[k].weight));
    return side;
}

BarLoad MakeLoad(Milli bar, Milli side, const std::vector<Kind>& kinds,
                 const std::vector<int>& counts) {
    return {FromMilli(bar + 2 * side), SideList(kinds, counts)};
}

QString Unit(const PlateInventory& plates) {
    return plates.unit;
}

}  // namespace

LoadFit FitLoad(const PlateInventory& plates, double load) {
    LoadFit fit;
    const std::vector<Kind> kinds = Kinds(plates);
    const Milli bar = ToMilli(plates.bar);
    const Milli wanted = ToMilli(load);
    const auto& sums = CachedSideSums(kinds);
    const Milli twiceSide = wanted - bar;
    if (twiceSide >= 0 && twiceSide % 2 == 0) {
        const auto found = sums.find(twiceSide / 2);
        if (found != sums.end()) {
            fit.loadable = true;
            fit.exact = MakeLoad(bar, found->first, kinds, found->second);
            return fit;
        }
    }
    // The neighbours: the largest total below and the smallest above.
    for (const auto& [side, counts] : sums) {
        const Milli total = bar + 2 * side;
        if (total < wanted) fit.below = MakeLoad(bar, side, kinds, counts);
        if (total > wanted && !fit.above) fit.above = MakeLoad(bar, side, kinds, counts);
    }
    return fit;
}

double RoundToLoadable(const PlateInventory& plates, double load, double rounding) {
    const LoadFit fit = FitLoad(plates, load);
    if (fit.loadable) return fit.exact.total;
    const Milli wanted = ToMilli(load);
    const Milli reach = ToMilli(std::max(rounding, 0.0));
    std::optional<double> best;
    Milli bestGap = std::numeric_limits<Milli>::max();
    for (const std::optional<BarLoad>& near : {fit.below, fit.above}) {
        if (!near) continue;
        const Milli gap = std::llabs(ToMilli(near->total) - wanted);
        if (gap <= reach && gap < bestGap) {
            best = near->total;
            bestGap = gap;
        }
    }
    return best.value_or(load);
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
