#include "routines/routines_csv.h"

#include <csv.h>
#include <sqlite3.h>

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

#include "csv/csv_cell_guard.h"
#include "csv/csv_reader.h"
#include "db/prepared_statement.h"
#include "export/export_file.h"
#include "routines/item_limits.h"
#include "routines/plates_input.h"
#include "routines/progression.h"
#include "routines/routine_store.h"

namespace sorvenka {

namespace {

// The columns, in this order. A plate line fills 単位, バー and プレート, the warm-up line
// ウォームアップ; an item line the rest. A file of the first form ends at プレート.
const QStringList& Columns() {
    static const QStringList columns{
        "区分",   "メニュー", "予定",     "日",       "曜日",     "グループ",     "種目",
        "種類",   "セット数", "回数下限", "回数上限", "回数単位", "時間秒",       "重量",
        "単位",   "休憩秒",   "進め方",   "刻み",     "丸め",     "プレート使用", "スーパーセット",
        "起点日", "バー",     "プレート", "連続未達", "減量率",   "RPE上限",      "ウォームアップ"};
    return columns;
}
constexpr qsizetype kFirstFormColumns = 24;
enum RoutineCsvColumn {
    kKind,
    kRoutine,
    kSchedule,
    kDay,
    kWeekdays,
    kGroup,
    kExercise,
    kItemKind,
    kSets,
    kRepMin,
    kRepMax,
    kCountUnit,
    kDuration,
    kLoad,
    kUnit,
    kRest,
    kRule,
    kStep,
    kRounding,
    kUsesPlates,
    kSuperset,
    kSince,
    kBar,
    kPlates,
    kDeloadAfter,
    kDeloadPercent,
    kRpeCap,
    kWarmup,
    kColumnCount
};

const QString kItemLine = QStringLiteral("項目");
const QString kPlateLine = QStringLiteral("プレート");
const QString kWarmupLine = QStringLiteral("ウォームアップ");
const QString kWeekdayChars = QStringLiteral("月火水木金土日");
const QStringList kScheduleNames{QStringLiteral("ローテーション"), QStringLiteral("曜日")};
const QStringList kKindNames{QStringLiteral("回数"), QStringLiteral("時間"),
                             QStringLiteral("距離")};
const QStringList kRuleNames{QStringLiteral("なし"), QStringLiteral("線形"),
                             QStringLiteral("ダブル")};

QString WeekdaysText(int mask) {
    QString text;
    for (int d = 0; d < 7; ++d)
        if (mask & (1 << d)) text += kWeekdayChars[d];
    return text;
}

// One field as written: quoted only where it must be, with the formula guard of the export; an
// empty field is empty (the file has no NULL to tell apart).
void AppendField(QByteArray& out, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    const QByteArray text = NeedsFormulaGuard(utf8.constData(), utf8.size())
                                ? GuardedCellText(utf8.constData(), utf8.size())
                                : utf8;
    bool quote = false;
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') quote = true;
    if (!text.isEmpty() && (text.front() == ' ' || text.back() == ' ')) quote = true;
    if (!quote) {
        out.append(text);
        return;
    }
    const size_t needed = csv_write(nullptr, 0, text.constData(), static_cast<size_t>(text.size()));
    const qsizetype at = out.size();
    out.resize(at + static_cast<qsizetype>(needed));
    csv_write(out.data() + at, needed, text.constData(), static_cast<size_t>(text.size()));
}

void AppendLine(QByteArray& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i) out.append(',');
        AppendField(out, fields[i]);
    }
    out.append("\r\n");
}

struct Names {
    QHash<QString, QString> groupName;     // grp_cd → name
    QHash<QString, QString> exerciseName;  // grp_cd \x1f exer_cd → name
    QHash<QString, QString> groupCode;     // name → grp_cd (the first in order)
    QHash<QString, QString> exerciseCode;  // grp_cd \x1f name → exer_cd (the first in order)
};

bool ReadNames(sqlite3* db, Names& names) {
    PreparedStatement groups(db, "SELECT grp_cd, grp_name FROM m_grp ORDER BY order_id DESC");
    while (groups.next()) {
        names.groupName.insert(groups.columnText(0), groups.columnText(1));
        names.groupCode.insert(groups.columnText(1), groups.columnText(0));
    }
    PreparedStatement exercises(
        db, "SELECT grp_cd, exer_cd, exer_name FROM m_exer ORDER BY order_id DESC");
    while (exercises.next()) {
        const QString grp = exercises.columnText(0);
        names.exerciseName.insert(grp + QChar(0x1f) + exercises.columnText(1),
                                  exercises.columnText(2));
        names.exerciseCode.insert(grp + QChar(0x1f) + exercises.columnText(2),
                                  exercises.columnText(1));
    }
    return groups.ok() && exercises.ok();
}

QStringList ItemFields(const Routine& routine, const RoutineDay* day, const RoutineItem* item,
                       const Names& names) {
    QStringList f(kColumnCount);
    f[kKind] = kItemLine;
    f[kRoutine] = routine.name;
    f[kSchedule] = kScheduleNames[static_cast<int>(routine.schedule)];
    if (!day) return f;
    f[kDay] = day->name;
    f[kWeekdays] = WeekdaysText(day->weekdays);
    if (!item) return f;
    f[kGroup] = names.groupName.value(item->grpCd, item->grpCd);
    f[kExercise] = names.exerciseName.value(item->grpCd + QChar(0x1f) + item->exerCd, item->exerCd);
    f[kItemKind] = kKindNames[static_cast<int>(item->kind)];
    f[kSets] = QString::number(item->workingSets);
    f[kRepMin] = QString::number(item->repMin);
    f[kRepMax] = QString::number(item->repMax);
    f[kCountUnit] = item->countUnit;
    f[kDuration] = QString::number(item->durationSec);
    f[kLoad] = LoadText(item->startLoad);
    f[kUnit] = item->loadUnit;
    f[kRest] = QString::number(item->restSec);
    f[kRule] = kRuleNames[static_cast<int>(item->rule)];
    f[kStep] = LoadText(item->step);
    f[kRounding] = LoadText(item->rounding);
    f[kUsesPlates] = item->usesPlates ? QStringLiteral("1") : QStringLiteral("0");
    f[kSuperset] = item->superset;
    f[kSince] = item->since;
    f[kDeloadAfter] = QString::number(item->deloadAfter);
    f[kDeloadPercent] = LoadText(item->deloadPercent);
    f[kRpeCap] = LoadText(item->rpeCap);
    return f;
}

// One line of the file as read.
struct FileLine {
    qint64 line = 0;
    bool plates = false;
    PlateInventory inventory;
    bool warmup = false;
    WarmupScheme scheme;
    Routine routine;
    bool hasDay = false;
    RoutineDay day;
    bool hasItem = false;
    RoutineItem item;
};

// Parsers of one field: false with the reason.
bool WholeNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// A load, step, rounding or bar: what the window takes, so that the export writes it exactly.
bool Amount(const QString& text, double& value) {
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && IsItemAmount(value);
}

QString AmountRefusal(const QString& column, const QString& text) {
    return QStringLiteral("%1「%2」は使えません(0〜1000000、小数は3桁まで)").arg(column, text);
}

QString ParseItem(const std::vector<QString>& f, const Names& names, FileLine& out) {
    out.routine.name = f[kRoutine];
    if (out.routine.name.trimmed().isEmpty()) return QStringLiteral("メニューの名前がありません");
    const int schedule = kScheduleNames.indexOf(f[kSchedule]);
    if (schedule < 0) return QStringLiteral("予定「%1」は使えません").arg(f[kSchedule]);
    out.routine.schedule = static_cast<Schedule>(schedule);
    if (f[kDay].isEmpty()) {
        for (int c = kWeekdays; c < kColumnCount; ++c)
            if (!f[c].isEmpty()) return QStringLiteral("日のない行に項目があります");
        return {};
    }
    out.hasDay = true;
    out.day.name = f[kDay];
    for (QChar c : f[kWeekdays]) {
        const qsizetype d = kWeekdayChars.indexOf(c);
        if (d < 0) return QStringLiteral("曜日「%1」は使えません").arg(f[kWeekdays]);
        out.day.weekdays |= 1 << d;
    }
    if (f[kGroup].isEmpty() && f[kExercise].isEmpty()) return {};
    out.hasItem = true;
    RoutineItem& item = out.item;
    item.grpCd = names.groupCode.value(f[kGroup]);
    if (item.grpCd.isEmpty()) return QStringLiteral("グループ「%1」がありません").arg(f[kGroup]);
    item.exerCd = names.exerciseCode.value(item.grpCd + QChar(0x1f) + f[kExercise]);
    if (item.exerCd.isEmpty())
        return QStringLiteral("種目「%1」が「%2」にありません").arg(f[kExercise], f[kGroup]);
    const int kind = kKindNames.indexOf(f[kItemKind]);
    if (kind < 0) return QStringLiteral("種類「%1」は使えません").arg(f[kItemKind]);
    item.kind = static_cast<ItemKind>(kind);
    if (!WholeNumber(f[kSets], kMinWorkingSets, kMaxWorkingSets, item.workingSets))
        return QStringLiteral("セット数「%1」は %2〜%3 ではありません")
            .arg(f[kSets])
            .arg(kMinWorkingSets)
            .arg(kMaxWorkingSets);
    if (!WholeNumber(f[kRepMin], kMinReps, kMaxReps, item.repMin) ||
        !WholeNumber(f[kRepMax], kMinReps, kMaxReps, item.repMax) || item.repMin > item.repMax)
        return QStringLiteral("回数「%1〜%2」は使えません").arg(f[kRepMin], f[kRepMax]);
    item.countUnit = f[kCountUnit];
    if (!WholeNumber(f[kDuration], 0, kMaxSeconds, item.durationSec))
        return QStringLiteral("時間秒「%1」は使えません").arg(f[kDuration]);
    if (!Amount(f[kLoad], item.startLoad)) return AmountRefusal(QStringLiteral("重量"), f[kLoad]);
    item.loadUnit = f[kUnit];
    if (!WholeNumber(f[kRest], 0, kMaxSeconds, item.restSec))
        return QStringLiteral("休憩秒「%1」は使えません").arg(f[kRest]);
    const int rule = kRuleNames.indexOf(f[kRule]);
    if (rule < 0) return QStringLiteral("進め方「%1」は使えません").arg(f[kRule]);
    item.rule = static_cast<ProgressionRule>(rule);
    if (!Amount(f[kStep], item.step)) return AmountRefusal(QStringLiteral("刻み"), f[kStep]);
    if (!Amount(f[kRounding], item.rounding))
        return AmountRefusal(QStringLiteral("丸め"), f[kRounding]);
    if (f[kUsesPlates] != QStringLiteral("0") && f[kUsesPlates] != QStringLiteral("1"))
        return QStringLiteral("プレート使用「%1」は 0 か 1 です").arg(f[kUsesPlates]);
    item.usesPlates = f[kUsesPlates] == QStringLiteral("1");
    item.superset = f[kSuperset];
    item.since = f[kSince];
    if (!item.since.isEmpty() &&
        !QDate::fromString(item.since, QStringLiteral("yyyy/MM/dd")).isValid())
        return QStringLiteral("起点日「%1」は yyyy/mm/dd の日付ではありません").arg(item.since);
    // Empty in a file of the first form: the defaults.
    if (!f[kDeloadAfter].isEmpty() && !WholeNumber(f[kDeloadAfter], 0, 99, item.deloadAfter))
        return QStringLiteral("連続未達「%1」は 0〜99 ではありません").arg(f[kDeloadAfter]);
    if (!f[kDeloadPercent].isEmpty() &&
        (!Amount(f[kDeloadPercent], item.deloadPercent) || item.deloadPercent >= 100))
        return QStringLiteral("減量率「%1」は 0〜99 ではありません").arg(f[kDeloadPercent]);
    if (!f[kRpeCap].isEmpty() && (!Amount(f[kRpeCap], item.rpeCap) || !IsRpeCap(item.rpeCap)))
        return QStringLiteral("RPE上限「%1」は 0 か 1〜10 の 0.5 刻みです").arg(f[kRpeCap]);
    return {};
}

QString ParseWarmupLine(const std::vector<QString>& f, FileLine& out) {
    out.warmup = true;
    const std::optional<WarmupScheme> scheme = ParseWarmup(f[kWarmup]);
    if (!scheme)
        return QStringLiteral("ウォームアップ「%1」は ％×回数 ではありません").arg(f[kWarmup]);
    out.scheme = *scheme;
    return {};
}

QString ParsePlates(const std::vector<QString>& f, FileLine& out) {
    out.plates = true;
    PlateInventory& p = out.inventory;
    p.unit = f[kUnit];
    if (p.unit != QStringLiteral("kg") && p.unit != QStringLiteral("lb"))
        return QStringLiteral("プレートの単位「%1」は kg か lb です").arg(p.unit);
    if (!Amount(f[kBar], p.bar)) return AmountRefusal(QStringLiteral("バー"), f[kBar]);
    // 「20×2, 10×1」 as the window writes it; a file of the first form separates by blanks.
    QString cell = f[kPlates];
    if (!cell.contains(QLatin1Char(',')))
        cell = cell.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(','));
    const std::optional<std::vector<PlatePair>> plates = ParsePlatePairs(cell);
    if (!plates)
        return QStringLiteral(
                   "プレート「%1」は 重さ×組数 ではありません(重さ 0.001〜1000 で小数は3桁まで、"
                   "組数 1〜99)")
            .arg(f[kPlates]);
    p.plates = *plates;
    return {};
}

// The lines of one routine, and of one day, come together as the export writes them: a name
// that comes back after another is a second routine (day) of that name, which the file cannot
// tell from the first and the import would merge into it.
class NameRuns {
  public:
    // False when the name came before and another came after it.
    bool take(const QString& name) {
        if (current_ && *current_ == name) return true;
        if (closed_.contains(name)) return false;
        if (current_) closed_.insert(*current_);
        current_ = name;
        return true;
    }

  private:
    std::optional<QString> current_;
    QSet<QString> closed_;
};

QString NameRunRefusal(const FileLine& line, NameRuns& routines, NameRuns& days) {
    if (line.plates || line.warmup) return {};
    if (!routines.take(line.routine.name))
        return QStringLiteral(
                   "メニュー「%1」の行が離れています(同じ名前のメニューが2つ?)"
                   "。1つのメニューの行は続けて書いてください")
            .arg(line.routine.name);
    if (line.hasDay && !days.take(line.routine.name + QChar(0x1f) + line.day.name))
        return QStringLiteral(
                   "メニュー「%1」の日「%2」の行が離れています(同じ名前の日が2つ?)"
                   "。1つの日の行は続けて書いてください")
            .arg(line.routine.name, line.day.name);
    return {};
}

// Everything an item is, but its place: equal items are the same item.
QString Signature(const RoutineItem& i) {
    return QStringList{i.grpCd,
                       i.exerCd,
                       QString::number(static_cast<int>(i.kind)),
                       QString::number(i.workingSets),
                       QString::number(i.repMin),
                       QString::number(i.repMax),
                       i.countUnit,
                       QString::number(i.durationSec),
                       LoadText(i.startLoad),
                       i.loadUnit,
                       QString::number(i.restSec),
                       QString::number(static_cast<int>(i.rule)),
                       LoadText(i.step),
                       LoadText(i.rounding),
                       i.usesPlates ? "1" : "0",
                       i.superset,
                       i.since,
                       QString::number(i.deloadAfter),
                       LoadText(i.deloadPercent),
                       LoadText(i.rpeCap)}
        .join(QChar(0x1f));
}

}  // namespace

RoutinesCsvResult ExportRoutinesCsv(sqlite3* db, const QString& path) {
    RoutinesCsvResult result;
    RoutineBook book;
    Names names;
    std::vector<PlateInventory> inventories;
    if (!ReadRoutineBook(db, book) || !ReadNames(db, names) || !ReadAllPlates(db, inventories)) {
        result.error = QStringLiteral("メニューを読めませんでした: %1")
                           .arg(QString::fromUtf8(sqlite3_errmsg(db)));
        return result;
    }
    // The file knows routines and days by their names: two of one name would come back as one.
    for (const Routine& routine : book.routines) {
        if (book.routineNameTaken(routine.name, routine.id)) {
            result.error = QStringLiteral(
                               "メニュー「%1」が2つあります。同じ名前では読み込み直せないため、"
                               "名前を変えてから書き出してください")
                               .arg(routine.name);
            return result;
        }
        for (const RoutineDay& day : book.daysOf(routine.id))
            if (book.dayNameTaken(routine.id, day.name, day.id)) {
                result.error = QStringLiteral(
                                   "メニュー「%1」に日「%2」が2つあります。同じ名前では読み込み"
                                   "直せないため、名前を変えてから書き出してください")
                                   .arg(routine.name, day.name);
                return result;
            }
    }
    QByteArray out("\xEF\xBB\xBF");
    AppendLine(out, Columns());
    for (const Routine& routine : book.routines) {
        ++result.routines;
        const std::vector<RoutineDay> days = book.daysOf(routine.id);
        if (days.empty()) AppendLine(out, ItemFields(routine, nullptr, nullptr, names));
        for (const RoutineDay& day : days) {
            ++result.days;
            const std::vector<RoutineItem> items = book.itemsOf(day.id);
            if (items.empty()) AppendLine(out, ItemFields(routine, &day, nullptr, names));
            for (const RoutineItem& item : items) {
                ++result.items;
                AppendLine(out, ItemFields(routine, &day, &item, names));
            }
        }
    }
    for (const PlateInventory& p : inventories) {
        ++result.plates;
        QStringList f(kColumnCount);
        f[kKind] = kPlateLine;
        f[kUnit] = p.unit;
        f[kBar] = LoadText(p.bar);
        f[kPlates] = PlatePairsText(p.plates);
        AppendLine(out, f);
    }
    // The scheme in use, the default one too, so that another database warms up alike.
    WarmupScheme scheme;
    if (!ReadWarmup(db, scheme)) {
        result.error = QStringLiteral("ウォームアップを読めませんでした");
        return result;
    }
    QStringList warmupLine(kColumnCount);
    warmupLine[kKind] = kWarmupLine;
    warmupLine[kWarmup] = WarmupText(scheme);
    AppendLine(out, warmupLine);
    result.ok = WriteFileSafely(path, out, result.error);
    return result;
}

RoutinesCsvResult ImportRoutinesCsv(sqlite3* db, const QString& path, bool dryRun) {
    RoutinesCsvResult result;
    Names names;
    if (!ReadNames(db, names)) {
        result.error = QStringLiteral("種目を読めませんでした");
        return result;
    }
    CsvReader reader;
    if (!reader.open(path, result.error)) return result;
    std::vector<FileLine> lines;
    NameRuns routineRuns, dayRuns;
    bool header = true;
    std::size_t columns = kColumnCount;  // as the header gives them
    QString message;
    qint64 errorLine = 0;
    const bool read = reader.read(
        [&](CsvRow& row) {
            const QString where = QStringLiteral("%1行目: ").arg(row.line);
            if (!row.refusal.isEmpty()) {
                result.refused.push_back(where + row.refusal);
                header = false;
                return true;
            }
            std::vector<QString> f;
            for (CsvField& field : row.fields) {
                RemoveFormulaGuard(field);
                f.push_back(FieldText(field));
            }
            if (header) {
                header = false;
                const QStringList names(f.begin(), f.end());
                columns = names.size() == kFirstFormColumns ? std::size_t{kFirstFormColumns}
                                                            : std::size_t{kColumnCount};
                if (names != Columns().mid(0, static_cast<qsizetype>(columns)))
                    result.refused.push_back(
                        where +
                        QStringLiteral("見出しが「%1」ではありません").arg(Columns().join(',')));
                return true;
            }
            if (f.size() == 1 && f[0].isEmpty()) return true;  // an empty line
            if (f.size() != columns) {
                result.refused.push_back(where + QStringLiteral("列が %1 あります(%2 列のはずです)")
                                                     .arg(f.size())
                                                     .arg(static_cast<qint64>(columns)));
                return true;
            }
            f.resize(kColumnCount);
            FileLine line;
            line.line = row.line;
            QString reason;
            if (f[kKind] == kItemLine)
                reason = ParseItem(f, names, line);
            else if (f[kKind] == kPlateLine)
                reason = ParsePlates(f, line);
            else if (f[kKind] == kWarmupLine)
                reason = ParseWarmupLine(f, line);
            else
                reason = QStringLiteral("区分「%1」は 項目、プレート か ウォームアップ です")
                             .arg(f[kKind]);
            if (reason.isEmpty()) reason = NameRunRefusal(line, routineRuns, dayRuns);
            if (!reason.isEmpty())
                result.refused.push_back(where + reason);
            else
                lines.push_back(line);
            return true;
        },
        message, errorLine);
    if (!read) {
        result.error = QStringLiteral("%1行目: %2").arg(errorLine).arg(message);
        return result;
    }
    if (header) result.refused.push_back(QStringLiteral("1行目: 見出しがありません"));
    if (!result.refused.isEmpty()) return result;

    // All or nothing; a dry run writes as the import would and then takes it back.
    Transaction transaction(db);
    RoutineBook book;
    if (!transaction.begun() || !ReadRoutineBook(db, book)) {
        result.error = QStringLiteral("データベースに書けませんでした: %1")
                           .arg(QString::fromUtf8(sqlite3_errmsg(db)));
        return result;
    }
    auto failed = [&] {
        result.error = QStringLiteral("データベースに書けませんでした: %1")
                           .arg(QString::fromUtf8(sqlite3_errmsg(db)));
        return result;
    };
    QHash<QString, qint64> routineIds;  // by name
    for (const Routine& r : book.routines)
        if (!routineIds.contains(r.name)) routineIds.insert(r.name, r.id);
    QHash<QString, qint64> dayIds;  // routine id \x1f day name
    for (const RoutineDay& d : book.days) {
        const QString key = QString::number(d.routineId) + QChar(0x1f) + d.name;
        if (!dayIds.contains(key)) dayIds.insert(key, d.id);
    }
    QHash<QString, int> storedItems;  // day id \x1f signature → how many not yet matched
    for (const RoutineItem& i : book.items)
        ++storedItems[QString::number(i.dayId) + QChar(0x1f) + Signature(i)];
    // The next order of each routine's days and each day's items: a new one goes last.
    QHash<qint64, int> nextDayOrder, nextItemOrder;
    for (const RoutineDay& d : book.days)
        nextDayOrder[d.routineId] = std::max(nextDayOrder.value(d.routineId), d.order);
    for (const RoutineItem& i : book.items)
        nextItemOrder[i.dayId] = std::max(nextItemOrder.value(i.dayId), i.order);

    for (FileLine& line : lines) {
        if (line.warmup) {
            WarmupScheme stored;
            if (!ReadWarmup(db, stored)) return failed();
            if (stored == line.scheme) continue;
            if (!SaveWarmup(db, line.scheme)) return failed();
            ++result.warmups;
            continue;
        }
        if (line.plates) {
            // The plates at hand are the user's: a unit's stored inventory is kept, and one that
            // differs from the file's is named.
            std::vector<PlateInventory> all;
            if (!ReadAllPlates(db, all)) return failed();
            const auto stored = std::find_if(all.begin(), all.end(), [&](const PlateInventory& p) {
                return p.unit == line.inventory.unit;
            });
            if (stored != all.end()) {
                if (!(*stored == line.inventory) &&
                    !result.keptPlates.contains(line.inventory.unit))
                    result.keptPlates.push_back(line.inventory.unit);
                continue;
            }
            if (!SavePlates(db, line.inventory)) return failed();
            ++result.plates;
            continue;
        }
        auto routine = routineIds.constFind(line.routine.name);
        if (routine == routineIds.constEnd()) {
            if (!AddRoutine(db, line.routine)) return failed();
            ++result.routines;
            routine = routineIds.insert(line.routine.name, line.routine.id);
        }
        if (!line.hasDay) continue;
        const QString dayKey = QString::number(*routine) + QChar(0x1f) + line.day.name;
        auto day = dayIds.constFind(dayKey);
        if (day == dayIds.constEnd()) {
            line.day.routineId = *routine;
            int& order = nextDayOrder[*routine];
            if (!AddDayAt(db, line.day, order + 1)) return failed();
            ++order;
            ++result.days;
            day = dayIds.insert(dayKey, line.day.id);
        }
        if (!line.hasItem) continue;
        line.item.dayId = *day;
        int& unmatched = storedItems[QString::number(*day) + QChar(0x1f) + Signature(line.item)];
        if (unmatched > 0) {
            --unmatched;
            continue;
        }
        int& order = nextItemOrder[*day];
        if (!AddItemAt(db, line.item, order + 1)) return failed();
        ++order;
        ++result.items;
    }
    if (dryRun) {
        result.ok = true;
        return result;  // rolled back by the transaction
    }
    if (!transaction.commit()) return failed();
    result.ok = true;
    return result;
}

}  // namespace sorvenka
