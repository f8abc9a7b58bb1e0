#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "routines/routine_model.h"

namespace sorvenka {

// Weights are counted in thousandths so that 1.25 + 1.25 is 2.5 exactly; a weight is never
// finer than one thousandth of its unit.
using Milli = qint64;
Milli ToMilli(double weight);
double FromMilli(Milli milli);
// True for a finite weight that is a whole number of thousandths (within the error of a double).
bool IsWholeThousandths(double weight);

// One usable plate kind: its weight and the pairs at hand.
struct PlateKind {
    Milli weight = 0;
    int pairs = 0;
    bool operator==(const PlateKind&) const = default;
};

// The plates that can go on a bar, heaviest first: equal weights count together, and a weight
// under one thousandth (which would count as nothing) or without pairs is left out.
std::vector<PlateKind> PlateKinds(const PlateInventory& plates);

// The weights one side of the bar can hold, each with its fewest plates (on a tie, the way the
// heavier kinds alone come closest), up to a bound. The search walks a grid of the plates' common
// divisor once per kind, so its cost does not grow with the pairs; where that grid would be too
// large (plates of a thousandth beside plates of a tonne, and a heavy load), the lightest kinds are
// left out of the search until it fits, so the answer is always loadable and comes quickly.
class SideSums {
  public:
    // Answers every question about sides up to `side`.
    SideSums(const std::vector<PlateKind>& kinds, Milli side);

    // The kinds the search uses; counts() are per kind of this list.
    const std::vector<PlateKind>& kinds() const { return kinds_; }
    bool reachable(Milli side) const;
    // The heaviest side at most `side`, and the lightest above it (none when no plates reach).
    std::optional<Milli> atMost(Milli side) const;
    std::optional<Milli> above(Milli side) const;
    // The plates of each kind for a reachable side.
    std::vector<int> counts(Milli side) const;

  private:
    std::size_t cellOf(Milli side) const { return static_cast<std::size_t>(side / grid_); }

    std::vector<PlateKind> kinds_;
    Milli grid_ = 1;
    std::vector<qint32> fewest_;  // per cell: the fewest plates, or -1 when unreachable
    // Per kind, per cell: the plates of that kind in the fewest plates of that kind and the
    // heavier ones.
    std::vector<std::vector<quint8>> chosen_;
};

// The sums of the inventory asked about last, for sides up to at least `side`: a plan asks about
// one inventory many times. The bound is rounded up to a fixed step so that the answer to a
// question does not depend on the questions before it.
const SideSums& CachedSideSums(const std::vector<PlateKind>& kinds, Milli side);

}  // namespace sorvenka
