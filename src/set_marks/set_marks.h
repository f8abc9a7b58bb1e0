#pragma once

#include <QString>
#include <optional>

namespace sorvenka {

// What the lifter says about one stored set beyond its values: a warm-up (counted in no
// figure, record or progression) and the effort, as RPE (1 to 10 in halves) or as repetitions
// in reserve (0 to 10). Kept beside the set, keyed by the set's key.
struct SetMarks {
    bool warmup = false;
    std::optional<double> rpe;
    std::optional<int> rir;

    // Nothing to keep: a set without marks has no row.
    bool empty() const { return !warmup && !rpe && !rir; }
    bool operator==(const SetMarks&) const = default;
};

bool IsValidRpe(double rpe);
bool IsValidRir(int rir);
// The effort as the panel and the plan show it: 「@9」, 「@8.5」, 「RIR 2」, both when both are
// kept, or the empty text.
QString EffortText(const SetMarks& marks);
// The RPE as written in files and lists: 9, 8.5.
QString RpeText(double rpe);

}  // namespace sorvenka
