#include "routines/next_day.h"

#include <sqlite3.h>

#include <QDate>
#include <QHash>
#include <QSet>

#include "db/prepared_statement.h"
#include "routines/day_choice.h"

namespace sorvenka {

namespace {

// How far back the days trained are followed: before that, a date's day is the one whose
// exercises it trained most.
constexpr int kDatesFollowed = 6;

// The routine's days with their exercises.
struct DayExercises {
    std::vector<RoutineDay> days;
    std::vector<QSet<QString>> exercises;

    int count(int d, const QSet<QString>& trained) const {
        int n = 0;
        for (const QString& key : exercises[d])
            if (trained.contains(key)) ++n;
        return n;
    }

    // The day whose exercises were trained: the most of them, then the larger share of them,
    // then the first in order; -1 when none was.
    int best(const QSet<QString>& trained) const {
        int found = -1, foundCount = 0;
        double foundShare = 0;
        for (int d = 0; d < static_cast<int>(days.size()); ++d) {
            const int n = count(d, trained);
            if (n == 0) continue;
            const double share = static_cast<double>(n) / exercises[d].size();
            if (n > foundCount || (n == foundCount && share > foundShare)) {
                found = d;
                foundCount = n;
                foundShare = share;
            }
        }
        return found;
    }

    // The due day stays unless another day's exercises were trained strictly more.
    int trainedDay(int due, const QSet<QString>& trained) const {
        const int other = best(trained);
        return other >= 0 && count(other, trained) > count(due, trained) ? other : due;
    }

    int index(qint64 dayId) const {
        for (int d = 0; d < static_cast<int>(days.size()); ++d)
            if (days[d].id == dayId) return d;
        return -1;
    }
};

// The dates before a day on which any of the routine's exercises was trained, newest first. Each
// exercise's last day walks the key's index backwards; a step back asks again only for the
// exercises of the date left behind.
class TrainingDates {
  public:
    TrainingDates(sqlite3* db, const QSet<QString>& keys, const QString& before)
        : statement_(db,
                     "SELECT ymd FROM t_exer WHERE ymd < ?3 AND grp_cd = ?1 AND"
                     " exer_cd = ?2 ORDER BY ymd DESC LIMIT 1") {
        for (const QString& key : keys) ok_ = ok_ && ask(key, before);
    }

    bool ok() const { return ok_; }

    // The next date back and the exercises trained on it; false when there is none.
    bool back(QString& date, QSet<QString>& trained) {
        date.clear();
        trained.clear();
        for (auto it = last_.cbegin(); it != last_.cend(); ++it) {
            if (it.value() > date) {
                date = it.value();
                trained.clear();
            }
            if (it.value() == date) trained.insert(it.key());
        }
        if (date.isEmpty()) return false;
        for (const QString& key : trained) ok_ = ok_ && ask(key, date);
        return ok_;
    }

  private:
    bool ask(const QString& key, const QString& before) {
        const QStringList parts = key.split(QChar(0x1f));
        statement_.bindText(1, parts[0]);
        statement_.bindText(2, parts[1]);
        statement_.bindText(3, before);
        const int code = statement_.ok() ? statement_.step() : SQLITE_ERROR;
        if (code == SQLITE_ROW)
            last_.insert(key, statement_.columnText(0));
        else
            last_.remove(key);
        statement_.reset();
        return code == SQLITE_ROW || code == SQLITE_DONE;
    }

    PreparedStatement statement_;
    QHash<QString, QString> last_;  // each exercise's last date before the current one
    bool ok_ = true;
};

bool ReadTrainedOn(sqlite3* db, const QString& ymd, QSet<QString>& trained) {
    PreparedStatement s(db, "SELECT DISTINCT grp_cd, exer_cd FROM t_exer WHERE ymd = ?1");
    s.bindText(1, ymd);
    while (s.next()) trained.insert(ExerciseLookupKey(s.columnText(0), s.columnText(1)));
    return s.ok();
}

}  // namespace

NextDay FindNextDay(sqlite3* db, const RoutineBook& book, qint64 routineId, const QString& ymd) {
    NextDay next;
    const Routine* routine = book.routine(routineId);
    DayExercises plan;
    plan.days = book.daysOf(routineId);
    if (!routine || plan.days.empty()) return next;
    QHash<QString, qint64> choices;
    if (!ReadDayChoices(db, routineId, choices)) {
        next.ok = false;
        return next;
    }
    auto chosenOn = [&](const QString& date) {
        return choices.contains(date) ? plan.index(choices.value(date)) : -1;
    };
    const int chosen = chosenOn(ymd);
    if (chosen >= 0) {
        next.dayId = plan.days[chosen].id;
        next.chosen = true;
    }

    if (routine->schedule == Schedule::Weekdays) {
        const QDate date = QDate::fromString(ymd, QStringLiteral("yyyy/MM/dd"));
        if (next.chosen || !date.isValid()) return next;
        for (const RoutineDay& day : plan.days)
            if (day.weekdays & WeekdayBit(date.dayOfWeek())) {
                next.dayId = day.id;
                break;
            }
        return next;
    }

    QSet<QString> all;
    for (const RoutineDay& day : plan.days) {
        QSet<QString> keys;
        for (const RoutineItem& item : book.itemsOf(day.id))
            keys.insert(ExerciseLookupKey(item.grpCd, item.exerCd));
        all.unite(keys);
        plan.exercises.push_back(std::move(keys));
    }

    // The dates trained before, newest first, as far back as they are followed.
    TrainingDates dates(db, all, ymd);
    std::vector<std::pair<QString, QSet<QString>>> trained;
    QString date;
    QSet<QString> keys;
    while (static_cast<int>(trained.size()) < kDatesFollowed && dates.back(date, keys))
        trained.push_back({date, keys});
    QSet<QString> today;
    if (!dates.ok() || !ReadTrainedOn(db, ymd, today)) {
        next.ok = false;
        return next;
    }
    // Forward from the oldest date followed: each date's day from the one before it. A log
    // followed to its start begins at the first day.
    const bool wholeLog = static_cast<int>(trained.size()) < kDatesFollowed;
    int last = -1;
    for (auto it = trained.rbegin(); it != trained.rend(); ++it) {
        const int picked = chosenOn(it->first);
        if (picked >= 0)
            last = picked;
        else if (last < 0 && !wholeLog)
            last = plan.best(it->second);
        else
            last = plan.trainedDay(last < 0 ? 0 : (last + 1) % plan.days.size(), it->second);
    }
    if (last >= 0) {
        next.lastDayId = plan.days[last].id;
        next.lastYmd = trained.front().first;
    }
    const int due = last < 0 ? 0 : (last + 1) % static_cast<int>(plan.days.size());
    next.inProgress = plan.best(today) >= 0;
    if (!next.chosen) next.dayId = plan.days[plan.trainedDay(due, today)].id;
    return next;
}

}  // namespace sorvenka
