#include "routines/progression.h"

#include <sqlite3.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "db/prepared_statement.h"
#include "progress/progress_math.h"
#include "routines/plates.h"

namespace sorvenka {

namespace {

// Loads closer than this (in kg) are the same load: a load stored in lb and converted.
constexpr double kSameLoadKg = 0.001;

bool IsWeightUnit(const QString& unit) {
    return unit == QStringLiteral("kg") || unit == QStringLiteral("lb");
}

// A set's load in kg: 0 for a set without a load (body weight), nothing for a load in a unit
// the item cannot compare with.
std::optional<double> SetKg(const SessionSet& set) {
    if (!set.load) return 0.0;
    if (set.loadUnit.isEmpty() && *set.load == 0) return 0.0;
    return LoadInKg(*set.load, set.loadUnit);
}

double ToKg(double load, const QString& unit) {
    return LoadInKg(load, unit).value_or(load);
}
// "60kg×12,12,12", "60kg×12,12・57.5kg×10": the sets grouped by load in their order.
QString SetsText(const std::vector<const SessionSet*>& sets) {
    QStringList groups;
    QString currentLoad;
    QStringList reps;
    auto flush = [&] {
        if (!reps.isEmpty()) groups.push_back(currentLoad + QStringLiteral("×") + reps.join(','));
        reps.clear();
    };
    for (const SessionSet* set : sets) {
        // A set without a load is body weight: 「自重×12」.
        const QString load = set->load && *set->load != 0 ? LoadText(*set->load) + set->loadUnit
                                                          : QStringLiteral("自重");
        if (load != currentLoad || reps.isEmpty()) {
            flush();
            currentLoad = load;
        }
        reps.push_back(set->count ? QString::number(*set->count) : QStringLiteral("-"));
    }
    flush();
    return groups.join(QStringLiteral("・"));
}

QString ValueText(double load, const QString& unit) {
    return LoadText(load) + unit;
}

// A set into its session, its RPE beside it once any set has one.
void AddSet(ItemSession& session, const SessionSet& set, std::optional<double> rpe) {
    session.sets.push_back(set);
    if (rpe || !session.rpe.empty()) {
        session.rpe.resize(session.sets.size() - 1);
        session.rpe.push_back(rpe);
    }
}

}  // namespace

QString LoadText(double load) {
    QString text = QString::number(load, 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

TargetWalk::TargetWalk(const RoutineItem& item, const PlateInventory* plates)
    : item_(item),
      plates_(plates && item.usesPlates && plates->unit == item.loadUnit ? plates : nullptr),
      load_(item.startLoad),
      reps_(item.rule == ProgressionRule::Double ? item.repMin : item.repMax) {}

void TargetWalk::add(ItemSession session) {
    if (item_.kind != ItemKind::Reps) {
        if (session.sets.empty()) return;
        fromLog_ = true;
        last_ = std::move(session);
        shown_.clear();
        for (std::size_t i = 0; i < last_.sets.size(); ++i) shown_.push_back(i);
        return;
    }
    const bool weighed = IsWeightUnit(item_.loadUnit);
    // The sets with a count and a load the item compares with, in kg.
    std::vector<std::pair<std::size_t, double>> sets;
    for (std::size_t i = 0; i < session.sets.size(); ++i) {
        const SessionSet& set = session.sets[i];
        if (!set.count || set.notANumber) continue;
        const std::optional<double> kg = weighed ? SetKg(set) : set.load.value_or(0.0);
        if (kg) sets.push_back({i, *kg});
    }
    if (sets.empty()) return;
    fromLog_ = true;
    raised_ = deloaded_ = lighter_ = false;
    cappedRpe_.reset();
    double heaviest = sets.front().second;
    for (const auto& [i, kg] : sets) heaviest = std::max(heaviest, kg);
    const double targetKg = weighed ? ToKg(load_, item_.loadUnit) : load_;
    // The working sets: those at the target or above; lighter ones are warm-ups. A session
    // without any is read at its heaviest load.
    std::vector<std::size_t> working, heaviestSets;
    for (const auto& [i, kg] : sets) {
        if (kg >= targetKg - kSameLoadKg) working.push_back(i);
        if (kg >= heaviest - kSameLoadKg) heaviestSets.push_back(i);
    }
    shown_ = working.empty() ? heaviestSets : working;
    const qint64 top = item_.repMax;
    auto reachedAll = [&](const std::vector<std::size_t>& chosen) {
        bool all = static_cast<int>(chosen.size()) >= std::max(item_.workingSets, 1);
        for (std::size_t i : chosen) all = all && *session.sets[i].count >= top;
        return all;
    };
    qint64 fewest = top;
    for (std::size_t i : working) fewest = std::min(fewest, *session.sets[i].count);
    const bool reached = reachedAll(working);
    // The heaviest load in the item's unit; from another unit, down to the item's rounding.
    double lifted = heaviest;
    if (weighed) {
        lifted = std::round(heaviest / LoadInKg(1, item_.loadUnit).value_or(1.0) * 1000) / 1000;
        const QString& unit = session.sets[heaviestSets.front()].loadUnit;
        if (!unit.isEmpty() && unit != item_.loadUnit && item_.rounding > 0)
            lifted = std::floor(lifted / item_.rounding + 1e-9) * item_.rounding;
    }
    const bool reachedLighter = working.empty() && reachedAll(heaviestSets);
    last_ = std::move(session);
    if (item_.rule == ProgressionRule::None) return;
    if (reached && item_.rpeCap > 0) {
        // The top set: the heaviest one (a working set), the hardest of them when several.
        for (std::size_t i : heaviestSets)
            if (i < last_.rpe.size() && last_.rpe[i])
                cappedRpe_ = std::max(cappedRpe_.value_or(0), *last_.rpe[i]);
        if (cappedRpe_ && *cappedRpe_ <= item_.rpeCap) cappedRpe_.reset();
    }
    if (reached && cappedRpe_) {
        misses_ = 0;  // made, if hard: held, not missed
    } else if (reached) {
        load_ = raisedLoad(load_);
        raised_ = true;
        misses_ = 0;
        reps_ = item_.rule == ProgressionRule::Double ? item_.repMin : item_.repMax;
    } else if (reachedLighter) {
        // The lifter chose a lighter load and made it: go on from there, never past the target.
        load_ = std::min(load_, raisedLoad(lifted));
        lighter_ = true;
        misses_ = 0;
        reps_ = item_.rule == ProgressionRule::Double ? item_.repMin : item_.repMax;
    } else {
        if (item_.rule == ProgressionRule::Double && !working.empty())
            // Still climbing the range: one more than the weakest working set.
            reps_ = static_cast<int>(std::clamp<qint64>(fewest + 1, item_.repMin, item_.repMax));
        // A miss is a session at the target's load; a lighter or a heavier one ends the row.
        bool atTarget = false;
        for (const auto& [i, kg] : sets)
            atTarget = atTarget || std::abs(kg - targetKg) <= kSameLoadKg;
        if (!atTarget) {
            misses_ = 0;
        } else if (item_.deloadAfter > 0 && ++misses_ >= item_.deloadAfter) {
            load_ = deloadedLoad(load_);
            deloaded_ = true;
            misses_ = 0;
            if (item_.rule == ProgressionRule::Double) reps_ = item_.repMin;
        }
    }
}

double TargetWalk::raisedLoad(double load) const {
    const double raised = load + item_.step;
    // Never rounded back to the load it rose from: the next loadable above it, or exact.
    return plates_ ? RaiseToLoadable(*plates_, load, raised, item_.rounding) : raised;
}

double TargetWalk::deloadedLoad(double load) const {
    const double lowered = load * (1.0 - item_.deloadPercent / 100.0);
    if (plates_) {
        const LoadFit fit = FitLoad(*plates_, lowered);
        if (fit.loadable) return fit.exact.total;
        if (fit.below) return fit.below->total;
        return lowered;
    }
    if (item_.rounding > 0) return std::floor(lowered / item_.rounding + 1e-9) * item_.rounding;
    return lowered;
}

ItemTarget TargetWalk::result() const {
    ItemTarget target;
    target.loadUnit = item_.loadUnit;
    target.repMin = item_.repMin;
    target.repMax = item_.repMax;
    target.durationSec = item_.durationSec;
    target.fromLog = fromLog_;
    target.lastYmd = fromLog_ ? last_.ymd : QString();
    if (item_.kind != ItemKind::Reps) {
        target.load = item_.startLoad;
        target.reps = item_.repMax;
        if (!fromLog_) {
            target.reason = QStringLiteral("前回なし → 開始重量");
            return target;
        }
        QStringList sets;
        for (SessionSet set : last_.sets) {
            // The sessions hold numbers only: the texts are made for the few sets shown.
            if (set.load) set.loadText = LoadText(*set.load);
            sets.push_back(SetValuesText(set));
        }
        target.reason = QStringLiteral("前回 %1 → 据え置き").arg(sets.join(QStringLiteral(", ")));
        return target;
    }
    target.load = load_;
    target.raised = raised_;
    target.deloaded = deloaded_;
    target.capped = cappedRpe_.has_value();
    target.reps = item_.rule == ProgressionRule::Double ? reps_ : item_.repMax;
    std::vector<const SessionSet*> shown;
    for (std::size_t i : shown_) shown.push_back(&last_.sets[i]);
    if (!fromLog_)
        target.reason = QStringLiteral("前回なし → 開始重量");
    else if (cappedRpe_)
        target.reason = QStringLiteral("前回 RPE %1 > %2 → 据え置き")
                            .arg(LoadText(*cappedRpe_), LoadText(item_.rpeCap));
    else if (deloaded_)
        target.reason =
            QStringLiteral("%1回連続未達 → %2%減 %3")
                .arg(item_.deloadAfter)
                .arg(LoadText(item_.deloadPercent), ValueText(target.load, target.loadUnit));
    else if (raised_ || lighter_)
        target.reason = QStringLiteral("前回 %1 達成 → %2")
                            .arg(SetsText(shown), ValueText(target.load, target.loadUnit));
    else
        target.reason = QStringLiteral("前回 %1 → 据え置き").arg(SetsText(shown));
    return target;
}

ItemTarget ComputeTarget(const RoutineItem& item, const std::vector<ItemSession>& sessions,
                         const PlateInventory* plates) {
    TargetWalk walk(item, plates);
    for (const ItemSession& session : sessions) walk.add(session);
    return walk.result();
}

namespace {

// "(?3, ?4),(?5, ?6)…": the exercises' pairs from the third value on.
QString ExercisePairs(std::size_t count) {
    QString pairs;
    for (std::size_t i = 0; i < count; ++i)
        pairs += QStringLiteral("%1(?%2, ?%3)").arg(i ? "," : "").arg(2 * i + 3).arg(2 * i + 4);
    return pairs;
}

void BindRange(PreparedStatement& s, const std::vector<SessionExercise>& exercises,
               const QString& since, const QString& ymd) {
    s.bindText(1, since);
    s.bindText(2, ymd);
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        s.bindText(static_cast<int>(2 * i + 3), exercises[i].grpCd);
        s.bindText(static_cast<int>(2 * i + 4), exercises[i].exerCd);
    }
}

std::string MarkKey(std::string_view day, std::string_view grp, std::string_view exer, qint64 set) {
    std::string key;
    key.reserve(day.size() + grp.size() + exer.size() + 24);
    key.append(day).append(1, '\x1f').append(grp).append(1, '\x1f').append(exer);
    return key.append(1, '\x1f').append(std::to_string(set));
}

// The marks of the exercises' sets in range by set key: warm-up, RPE. Few sets carry marks, so
// they are read once and looked up as the sets go by; none while the database keeps none.
struct RangeMarks {
    bool warmup = false;
    std::optional<double> rpe;
};
bool ReadRangeMarks(sqlite3* db, const std::vector<SessionExercise>& exercises,
                    const QString& since, const QString& ymd,
                    std::unordered_map<std::string, RangeMarks>& marks) {
    PreparedStatement exists(db,
                             "select 1 from sqlite_master where type = 'table' and"
                             " name = 's_set_marks'");
    if (!exists.ok() || exists.step() != SQLITE_ROW) return exists.ok();
    PreparedStatement s(db, QStringLiteral("SELECT ymd, grp_cd, exer_cd, set_num, warmup, rpe"
                                           " FROM s_set_marks WHERE ymd >= ?1 AND ymd < ?2 AND"
                                           " (grp_cd, exer_cd) IN (VALUES %1)")
                                .arg(ExercisePairs(exercises.size())));
    BindRange(s, exercises, since, ymd);
    while (s.next()) {
        RangeMarks& m = marks[MarkKey(s.bytes(0), s.bytes(1), s.bytes(2), s.columnInt(3))];
        m.warmup = s.columnInt(4) != 0;
        if (s.isNumber(5)) m.rpe = s.columnDouble(5);
    }
    return s.ok();
}

}  // namespace

bool ForEachSession(sqlite3* db, const std::vector<SessionExercise>& exercises,
                    const QString& since, const QString& ymd, const SessionSink& sink) {
    if (exercises.empty()) return true;
    std::unordered_map<std::string, RangeMarks> marks;
    if (!ReadRangeMarks(db, exercises, since, ymd, marks)) return false;
    // One pass over the days in range: the key's index leads by day.
    PreparedStatement s(db, QStringLiteral("SELECT grp_cd, exer_cd, " SESSION_SET_COLUMNS
                                           " FROM t_exer WHERE ymd >= ?1 AND ymd < ?2 AND"
                                           " (grp_cd, exer_cd) IN (VALUES %1)"
                                           " ORDER BY ymd, set_num")
                                .arg(ExercisePairs(exercises.size())));
    BindRange(s, exercises, since, ymd);
    // Rows are matched by their bytes and only the numbers are read (no texts are made): the
    // read walks every day in range, and each exercise has hundreds of sessions on a long log.
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    for (const SessionExercise& exercise : exercises)
        keys.push_back({exercise.grpCd.toUtf8(), exercise.exerCd.toUtf8()});
    std::string lastDay;
    QString lastDayText;
    while (s.next()) {
        const std::string_view grp = s.bytes(0), exer = s.bytes(1), day = s.bytes(2);
        if (day != lastDay) {
            lastDay.assign(day);
            lastDayText = QString::fromUtf8(day.data(), static_cast<qsizetype>(day.size()));
        }
        const SessionSet set = ReadSessionNumbers(s, 2);
        std::optional<double> rpe;
        if (!marks.empty()) {
            const auto found = marks.find(MarkKey(day, grp, exer, s.columnInt(3)));
            if (found != marks.end()) {
                if (found->second.warmup) continue;  // a warm-up is no work set
                rpe = found->second.rpe;
            }
        }
        // An exercise may be asked for twice (two items of one exercise).
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (grp != std::string_view(keys[i].first.constData(), keys[i].first.size()) ||
                exer != std::string_view(keys[i].second.constData(), keys[i].second.size()))
                continue;
            sink(i, lastDayText, set, rpe);
        }
    }
    return s.ok();
}

bool ReadSessions(sqlite3* db, const std::vector<SessionExercise>& exercises, const QString& since,
                  const QString& ymd, std::vector<std::vector<ItemSession>>& sessions) {
    sessions.assign(exercises.size(), {});
    return ForEachSession(
        db, exercises, since, ymd,
        [&](std::size_t i, const QString& day, const SessionSet& set, std::optional<double> rpe) {
            std::vector<ItemSession>& list = sessions[i];
            if (list.empty() || list.back().ymd != day) list.push_back({day, {}, {}});
            AddSet(list.back(), set, rpe);
        });
}

bool ReadTargets(sqlite3* db, const std::vector<RoutineItem>& items,
                 const std::vector<const PlateInventory*>& plates, const QString& ymd,
                 std::vector<ItemTarget>& targets) {
    targets.clear();
    std::vector<SessionExercise> exercises;
    QString since;
    bool fromStart = items.empty();
    for (const RoutineItem& item : items) {
        exercises.push_back({item.grpCd, item.exerCd});
        if (item.since.isEmpty()) fromStart = true;
        if (since.isEmpty() || item.since < since) since = item.since;
    }
    if (fromStart) since.clear();
    std::vector<TargetWalk> walks;
    std::vector<ItemSession> current(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        walks.emplace_back(items[i], i < plates.size() ? plates[i] : nullptr);
    // Each exercise's sessions go to its walks day by day: only the day being read is held.
    const bool read = ForEachSession(
        db, exercises, since, ymd,
        [&](std::size_t i, const QString& day, const SessionSet& set, std::optional<double> rpe) {
            if (!items[i].since.isEmpty() && day < items[i].since) return;
            if (current[i].ymd != day) {
                if (!current[i].sets.empty()) walks[i].add(std::move(current[i]));
                current[i] = {day, {}, {}};
            }
            AddSet(current[i], set, rpe);
        });
    if (!read) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!current[i].sets.empty()) walks[i].add(std::move(current[i]));
        targets.push_back(walks[i].result());
    }
    return true;
}

ItemTarget ReadTarget(sqlite3* db, const RoutineItem& item, const QString& ymd,
                      const PlateInventory* plates) {
    std::vector<ItemTarget> targets;
    if (!ReadTargets(db, {item}, {plates}, ymd, targets)) {
        ItemTarget failed;
        failed.ok = false;
        return failed;
    }
    return targets.front();
}

}  // namespace sorvenka
