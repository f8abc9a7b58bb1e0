#include "routines/plate_sums.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sorvenka {

namespace {

// The grid of the search: at most this many cells, and this many cells over all kinds (one
// byte each), so that any inventory and load is answered in a few milliseconds and megabytes.
constexpr std::size_t kMaxCells = std::size_t{1} << 21;
constexpr std::size_t kMaxKindCells = std::size_t{1} << 24;
// Sides are searched up to a multiple of this (256 in the unit): a plan's loads share one search.
constexpr Milli kSideStep = 256'000;
// Weights beyond this are no plates (and would overflow the thousandths).
constexpr double kLargestWeight = 1e9;

struct Grid {
    Milli step = 1;
    std::size_t cells = 1;
};

// The common divisor of the kinds' weights and the cells up to the side (plus one heaviest
// plate, where the lightest side above any side lies) or the inventory's whole, if less.
Grid GridFor(const std::vector<PlateKind>& kinds, Milli side) {
    Grid grid;
    Milli step = 0, whole = 0;
    for (const PlateKind& k : kinds) {
        step = std::gcd(step, k.weight);
        whole += k.weight * k.pairs;
    }
    if (step == 0) return grid;
    const Milli top = std::min(side + kinds.front().weight, whole);
    grid.step = step;
    grid.cells = static_cast<std::size_t>(top / step) + 1;
    return grid;
}

}  // namespace

Milli ToMilli(double weight) {
    if (!std::isfinite(weight)) return 0;
    return std::llround(std::clamp(weight, -kLargestWeight, kLargestWeight) * 1000.0);
}

double FromMilli(Milli milli) {
    return static_cast<double>(milli) / 1000.0;
}

bool IsWholeThousandths(double weight) {
    if (!std::isfinite(weight) || std::abs(weight) > kLargestWeight) return false;
    // Doubles are exact to far below a millionth of a thousandth over this range.
    const double scaled = weight * 1000.0;
    return std::abs(scaled - std::round(scaled)) <= 1e-6;
}

std::vector<PlateKind> PlateKinds(const PlateInventory& plates) {
    std::vector<PlateKind> kinds;
    for (const PlatePair& p : plates.plates) {
        const Milli weight = ToMilli(p.weight);
        if (weight <= 0 || p.pairs <= 0 || !(p.weight <= kLargestWeight)) continue;
        const auto same = std::find_if(kinds.begin(), kinds.end(),
                                       [&](const PlateKind& k) { return k.weight == weight; });
        if (same != kinds.end())
            same->pairs = std::min(same->pairs + p.pairs, 255);
        else
            kinds.push_back({weight, std::min(p.pairs, 255)});
    }
    std::sort(kinds.begin(), kinds.end(),
              [](const PlateKind& a, const PlateKind& b) { return a.weight > b.weight; });
    return kinds;
}

SideSums::SideSums(const std::vector<PlateKind>& kinds, Milli side) : kinds_(kinds) {
    side = std::max<Milli>(side, 0);
    Grid grid = GridFor(kinds_, side);
    while (kinds_.size() > 1 &&
           (grid.cells > kMaxCells || grid.cells * kinds_.size() > kMaxKindCells)) {
        kinds_.pop_back();
        grid = GridFor(kinds_, side);
    }
    grid_ = grid.step;
    fewest_.assign(grid.cells, -1);
    fewest_[0] = 0;
    chosen_.assign(kinds_.size(), {});
    // The heaviest kind first; each kind then adds to the sides the heavier ones make. For a
    // kind, the fewest plates of a cell is the least over the counts c of (fewest of the cell c
    // plates of this kind below) + c, a sliding minimum along the cells one plate apart: each cell
    // is visited once, whatever the pairs. On a tie the side keeps more of the heavier plates.
    struct Candidate {
        std::size_t at;  // position along the residue's cells
        qint32 value;    // fewest plates there, less the position
    };
    std::vector<Candidate> window;
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        std::vector<quint8>& chosen = chosen_[k];
        chosen.assign(grid.cells, 0);
        const std::size_t stride = static_cast<std::size_t>(kinds_[k].weight / grid_);
        const std::size_t pairs = static_cast<std::size_t>(kinds_[k].pairs);
        for (std::size_t residue = 0; residue < stride && residue < grid.cells; ++residue) {
            window.clear();
            std::size_t head = 0;
            for (std::size_t j = 0, cell = residue; cell < grid.cells; ++j, cell += stride) {
                if (fewest_[cell] >= 0) {
                    const qint32 value = fewest_[cell] - static_cast<qint32>(j);
                    // An equal value further back gives way: fewer of this lighter kind.
                    while (window.size() > head && window.back().value >= value) window.pop_back();
                    window.push_back({j, value});
                }
                while (window.size() > head && window[head].at + pairs < j) ++head;
                if (window.size() == head) {
                    fewest_[cell] = -1;
                    continue;
                }
                fewest_[cell] = window[head].value + static_cast<qint32>(j);
                chosen[cell] = static_cast<quint8>(j - window[head].at);
            }
        }
    }
}

bool SideSums::reachable(Milli side) const {
    return side >= 0 && side % grid_ == 0 && cellOf(side) < fewest_.size() &&
           fewest_[cellOf(side)] >= 0;
}

std::optional<Milli> SideSums::atMost(Milli side) const {
    if (side < 0) return std::nullopt;
    for (std::size_t cell = std::min(cellOf(side), fewest_.size() - 1);; --cell) {
        if (fewest_[cell] >= 0) return static_cast<Milli>(cell) * grid_;
        if (cell == 0) return std::nullopt;
    }
}

std::optional<Milli> SideSums::above(Milli side) const {
    const std::size_t first = side < 0 ? 0 : cellOf(side) + 1;
    for (std::size_t cell = first; cell < fewest_.size(); ++cell)
        if (fewest_[cell] >= 0) return static_cast<Milli>(cell) * grid_;
    return std::nullopt;
}

std::vector<int> SideSums::counts(Milli side) const {
    std::vector<int> counts(kinds_.size(), 0);
    if (!reachable(side)) return counts;
    // The lightest kind's count was chosen last: taken off first.
    for (std::size_t k = kinds_.size(); k-- > 0;) {
        counts[k] = chosen_[k][cellOf(side)];
        side -= counts[k] * kinds_[k].weight;
    }
    return counts;
}

const SideSums& CachedSideSums(const std::vector<PlateKind>& kinds, Milli side) {
    const Milli bound = (std::max<Milli>(side, 0) / kSideStep + 1) * kSideStep;
    thread_local std::vector<PlateKind> cachedKinds;
    thread_local Milli cachedBound = -1;
    thread_local std::optional<SideSums> cached;
    if (!cached || cachedKinds != kinds || cachedBound != bound) {
        cached.reset();  // the old grid goes before the new one is made
        cached.emplace(kinds, bound);
        cachedKinds = kinds;
        cachedBound = bound;
    }
    return *cached;
}

}  // namespace sorvenka
