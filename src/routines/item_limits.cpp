#include "routines/item_limits.h"

#include "routines/plate_sums.h"

namespace sorvenka {

bool IsItemAmount(double value) {
    return value >= 0 && value <= kMaxAmount && IsWholeThousandths(value);
}

bool IsPlateWeight(double weight) {
    return weight >= kSmallestPlate && weight <= kLargestPlate && IsWholeThousandths(weight);
}

}  // namespace sorvenka
