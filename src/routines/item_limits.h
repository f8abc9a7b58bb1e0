#pragma once

#include <QtGlobal>

namespace sorvenka {

// The values an item, the bar and the plates may take: one range for the routines file and the
// window, so that nothing the file accepts is cut by the window and written back changed.
inline constexpr int kMinWorkingSets = 1;
inline constexpr int kMaxWorkingSets = 99;
inline constexpr int kMinReps = 0;
inline constexpr int kMaxReps = 9999;
inline constexpr int kMaxSeconds = 86400;  // a duration or a rest: one day
// Loads, steps, roundings and the bar: at most a million, in thousandths of the unit (the
// plates are counted in thousandths, and the file writes three decimals).
inline constexpr double kMaxAmount = 1e6;
inline constexpr int kAmountDecimals = 3;
inline constexpr double kSmallestPlate = 0.001;
inline constexpr double kLargestPlate = 1000;
inline constexpr int kMaxPlatePairs = 99;

// A load, step, rounding or bar within the range, in whole thousandths.
bool IsItemAmount(double value);
// A plate's weight: one thousandth to a tonne, in whole thousandths.
bool IsPlateWeight(double weight);

}  // namespace sorvenka
