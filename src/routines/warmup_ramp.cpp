// The warm-up rows before the first working set and the plates of each. The row loads come from
// the scheme; the plates are chosen over every way the inventory allows, so that the whole ramp
// from the bare bar to the working set puts on and takes off as few plates as possible, and among
// such ramps each row carries as few plates as possible.
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "routines/plate_sums.h"
#include "routines/plates.h"

namespace sorvenka {

namespace {

// The ways to load are the points of a grid: one axis per plate weight, from none to the pairs
// that fit under the heaviest side asked for. Larger grids fall back to the fewest plates per row.
constexpr std::size_t kGridLimit = 200000;

// A ramp's cost: plate changes first, then plates on the rows; packed so that sums compare.
using Cost = std::int64_t;
constexpr Cost kChange = Cost{1} << 24;
constexpr Cost kNever = std::numeric_limits<Cost>::max() / 4;

struct Grid {
    std::vector<Milli> weights;      // per axis, heaviest first
    std::vector<int> sizes;          // points per axis (pairs that fit + 1)
    std::vector<std::size_t> steps;  // index distance of one plate more on an axis
    std::vector<Milli> side;         // per point: the weight on one side
    std::vector<int> plates;         // per point: plates on one side

    std::vector<int> counts(std::size_t point) const {
        std::vector<int> c(sizes.size());
        for (std::size_t k = 0; k < sizes.size(); ++k)
            c[k] = static_cast<int>(point / steps[k] % static_cast<std::size_t>(sizes[k]));
        return c;
    }
    std::vector<double> sideList(std::size_t point) const {
        std::vector<double> list;
        const std::vector<int> c = counts(point);
        for (std::size_t k = 0; k < c.size(); ++k)
            for (int n = 0; n < c[k]; ++n) list.push_back(static_cast<double>(weights[k]) / 1000.0);
        return list;
    }
    int distance(std::size_t a, std::size_t b) const {
        int d = 0;
        const std::vector<int> ca = counts(a), cb = counts(b);
        for (std::size_t k = 0; k < ca.size(); ++k) d += std::abs(ca[k] - cb[k]);
        return d;
    }
};

bool MakeGrid(const PlateInventory& inventory, Milli widest, Grid& grid) {
    std::vector<std::pair<Milli, int>> kinds;
    for (const PlatePair& p : inventory.plates) {
        const Milli w = ToMilli(p.weight);
        if (w <= 0 || p.pairs <= 0) continue;
        const int fit = static_cast<int>(std::min<Milli>(p.pairs, widest / w));
        if (fit > 0) kinds.push_back({w, fit});
    }
    std::sort(kinds.begin(), kinds.end(), [](auto a, auto b) { return a.first > b.first; });
    std::size_t points = 1;
    for (const auto& [w, fit] : kinds) {
        points *= static_cast<std::size_t>(fit + 1);
        if (points > kGridLimit) return false;
    }
    // The heaviest weight varies slowest: a higher index holds heavier plates.
    for (const auto& [w, fit] : kinds) {
        grid.weights.push_back(w);
        grid.sizes.push_back(fit + 1);
    }
    grid.steps.assign(kinds.size(), 1);
    for (std::size_t k = kinds.size(); k-- > 1;)
        grid.steps[k - 1] = grid.steps[k] * static_cast<std::size_t>(grid.sizes[k]);
    grid.side.assign(points, 0);
    grid.plates.assign(points, 0);
    for (std::size_t p = 0; p < points; ++p) {
        const std::vector<int> c = grid.counts(p);
        for (std::size_t k = 0; k < c.size(); ++k) {
            grid.side[p] += c[k] * grid.weights[k];
            grid.plates[p] += c[k];
        }
    }
    return true;
}

// Each point's cheapest way from the points of `from`, one change per plate put on or taken off.
std::vector<Cost> Spread(const Grid& grid, std::vector<Cost> cost) {
    for (std::size_t k = 0; k < grid.sizes.size(); ++k) {
        const std::size_t step = grid.steps[k];
        const std::size_t size = static_cast<std::size_t>(grid.sizes[k]);
        for (std::size_t p = 0; p < cost.size(); ++p)
            if (p / step % size > 0) cost[p] = std::min(cost[p], cost[p - step] + kChange);
        for (std::size_t p = cost.size(); p-- > 0;)
            if (p / step % size + 1 < size) cost[p] = std::min(cost[p], cost[p + step] + kChange);
    }
    return cost;
}

// The loading of each stage (sides in thousandths) with the fewest changes; empty when the grid
// is too large or a side cannot be made.
std::vector<std::size_t> CheapestRamp(const Grid& grid, const std::vector<Milli>& sides) {
    std::vector<std::vector<std::size_t>> fits(sides.size());
    for (std::size_t p = 0; p < grid.side.size(); ++p)
        for (std::size_t s = 0; s < sides.size(); ++s)
            if (grid.side[p] == sides[s]) fits[s].push_back(p);
    std::vector<std::vector<Cost>> costs;
    std::vector<Cost> reach(grid.side.size(), kNever);
    reach[0] = 0;  // the bare bar
    for (std::size_t s = 0; s < sides.size(); ++s) {
        if (fits[s].empty()) return {};
        const std::vector<Cost> spread = Spread(grid, reach);
        std::vector<Cost> cost(grid.side.size(), kNever);
        for (std::size_t p : fits[s]) cost[p] = spread[p] + grid.plates[p];
        costs.push_back(cost);
        reach = std::move(cost);
    }
    // Back from the cheapest last loading: a loading of the stage before that leads to it.
    std::vector<std::size_t> chosen(sides.size());
    const std::vector<std::size_t>& last = fits.back();
    chosen.back() = *std::min_element(last.rbegin(), last.rend(), [&](auto a, auto b) {
        return costs.back()[a] < costs.back()[b];
    });
    for (std::size_t s = sides.size() - 1; s-- > 0;) {
        const std::size_t to = chosen[s + 1];
        const Cost before = costs[s + 1][to] - grid.plates[to];
        for (auto it = fits[s].rbegin(); it != fits[s].rend(); ++it)
            if (costs[s][*it] + kChange * grid.distance(*it, to) == before) {
                chosen[s] = *it;
                break;
            }
    }
    return chosen;
}

}  // namespace

std::vector<WarmupRow> WarmupRamp(const PlateInventory& plates, const WarmupScheme& scheme,
                                  double workingLoad) {
    const Milli bar = ToMilli(plates.bar);
    const Milli work = ToMilli(workingLoad);
    // Each row's load: the heaviest loadable at or below its share, never under the bar; a row
    // that would reach the working load is no warm-up, and a load already in the ramp is not
    // repeated.
    std::vector<WarmupRow> rows;
    QSet<Milli> loads;
    for (const WarmupStep& step : scheme.steps) {
        const Milli share = step.percent <= 0 ? bar : work * step.percent / 100;
        const LoadFit fit = FitLoad(plates, static_cast<double>(share) / 1000.0);
        const BarLoad load = fit.loadable ? fit.exact : fit.below.value_or(BarLoad{plates.bar, {}});
        const Milli total = ToMilli(load.total);
        if (total >= work || loads.contains(total)) continue;
        loads.insert(total);
        rows.push_back({load.total, step.reps, load, {}});
    }
    if (rows.empty()) return rows;
    std::vector<Milli> sides;
    for (const WarmupRow& row : rows) sides.push_back((ToMilli(row.load) - bar) / 2);
    const bool workLoadable = FitLoad(plates, workingLoad).loadable;
    if (workLoadable) sides.push_back((work - bar) / 2);
    Grid grid;
    const std::vector<std::size_t> ramp =
        MakeGrid(plates, *std::max_element(sides.begin(), sides.end()), grid)
            ? CheapestRamp(grid, sides)
            : std::vector<std::size_t>{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Without a ramp through the grid, each row keeps its own fewest plates.
        if (!ramp.empty()) rows[i].plates = {rows[i].load, grid.sideList(ramp[i])};
        rows[i].platesText = PlatesText(plates, rows[i].plates);
    }
    return rows;
}

}  // namespace sorvenka
