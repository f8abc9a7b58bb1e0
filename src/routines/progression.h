#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "last_session/session_set.h"
#include "routines/routine_model.h"

struct sqlite3;

namespace sorvenka {

// One earlier day's sets of an item's exercise, as the progression reads them.
struct ItemSession {
    QString ymd;
    std::vector<SessionSet> sets;            // by set number, work sets only
    std::vector<std::optional<double>> rpe;  // each set's RPE when kept (empty: none kept)
};

// An item's target for a day and the reason in words.
struct ItemTarget {
    bool ok = true;
    double load = 0;  // in the item's load unit (for a Distance: the distance)
    QString loadUnit;
    int repMin = 0, repMax = 0;  // Reps
    int reps = 0;                // the repetitions aimed at (filled into the count)
    int durationSec = 0;
    bool raised = false;
    bool deloaded = false;  // lowered after missing the target deloadAfter sessions in a row
    bool capped = false;    // reached, but the top set was harder than the item's RPE cap
    bool fromLog = false;   // false: the starting load (no session since the item's start)
    QString lastYmd;        // the last session's day
    // 「前回 60kg×12,12,12 達成 → 62.5kg」, 「前回 60kg×12,10,9 → 据え置き」, 「前回なし →
    // 開始重量」
    QString reason;
};

// The target after the sessions (oldest first, all before the plan's day): the state starts at
// the starting load and each session moves it by what was lifted. A session's working sets are its
// sets at the target load or above (kg and lb compare as the progress window compares them);
// lighter sets are warm-ups. The target rises by the step when at least `workingSets` working sets
// reached the repetitions (linear: repMax; double: repMax, then back to repMin). A session that
// reached them only at a lighter load leads to that load plus the step, never above the target.
// Missing the target at its load in `deloadAfter` sessions in a row lowers it by deloadPercent,
// down to a loadable load. With plates, a raised load is rounded to a loadable one above the old
// load within the item's rounding (else kept exact, for the plan to say it cannot be made). A
// session whose top set was harder than the item's RPE cap (when it has one) does not raise it. The
// same, one session at a time (oldest first), holding only the last session.
class TargetWalk {
  public:
    TargetWalk(const RoutineItem& item, const PlateInventory* plates);
    void add(ItemSession session);
    ItemTarget result() const;

  private:
    double raisedLoad(double load) const;
    double deloadedLoad(double load) const;

    RoutineItem item_;
    const PlateInventory* plates_;
    double load_;
    int reps_;
    int misses_ = 0;  // sessions in a row that missed the target at its load
    bool fromLog_ = false, raised_ = false, deloaded_ = false, lighter_ = false;
    std::optional<double> cappedRpe_;  // the top set's RPE that held the load
    ItemSession last_;
    std::vector<std::size_t> shown_;  // the last session's sets its reason shows
};

ItemTarget ComputeTarget(const RoutineItem& item, const std::vector<ItemSession>& sessions,
                         const PlateInventory* plates = nullptr);

// Reads the item's sessions from `item.since` (or the start of the log) up to the day before
// `ymd` and computes the target.
ItemTarget ReadTarget(sqlite3* db, const RoutineItem& item, const QString& ymd,
                      const PlateInventory* plates = nullptr);

// The sessions of several exercises in one read of the log, one list per exercise (oldest
// first): every day from `since` (empty: the start) to the day before `ymd`.
struct SessionExercise {
    QString grpCd, exerCd;
    bool operator==(const SessionExercise&) const = default;
};
// Calls sink(exercise index, day, set, its RPE) for every work set of the exercises in that range,
// by day and set number, without holding them (sets marked as warm-ups are left out); false when
// the read failed.
using SessionSink =
    std::function<void(std::size_t, const QString&, const SessionSet&, std::optional<double>)>;
bool ForEachSession(sqlite3* db, const std::vector<SessionExercise>& exercises,
                    const QString& since, const QString& ymd, const SessionSink& sink);
bool ReadSessions(sqlite3* db, const std::vector<SessionExercise>& exercises, const QString& since,
                  const QString& ymd, std::vector<std::vector<ItemSession>>& sessions);

// The targets of several items in one read of the log, each walked from its own start day;
// plates[i] (may be null) rounds item i's raises.
bool ReadTargets(sqlite3* db, const std::vector<RoutineItem>& items,
                 const std::vector<const PlateInventory*>& plates, const QString& ymd,
                 std::vector<ItemTarget>& targets);

// "62.5" for 62.5, "60" for 60.0: a load as the entry shows it.
QString LoadText(double load);

}  // namespace sorvenka
