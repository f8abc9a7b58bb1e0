// The routines CSV: written, read back into another database, refused whole.
#include "routines/routines_csv.h"

#include <QFile>

#include "routines/routine_fixture.h"
#include "routines/routine_store.h"

namespace sorvenka::testing {
namespace {

// Two routines: one with a day of a superset and an empty day, one without days; kg plates.
void StoreRoutines(sqlite3* db) {
    Routine split{0, QStringLiteral("上下, 分割"), 0, Schedule::Weekdays};
    ASSERT_TRUE(AddRoutine(db, split));
    Routine empty{0, QStringLiteral("=空"), 0, Schedule::Rotation};
    ASSERT_TRUE(AddRoutine(db, empty));
    RoutineDay upper{0, split.id, QStringLiteral("上"), 0,
                     WeekdayBit(Qt::Monday) | WeekdayBit(Qt::Thursday)};
    RoutineDay lower{0, split.id, QStringLiteral("下"), 0, WeekdayBit(Qt::Tuesday)};
    ASSERT_TRUE(AddDay(db, upper));
    ASSERT_TRUE(AddDay(db, lower));
    RoutineItem bench = BenchItem(ProgressionRule::Double, 8, 12);
    bench.dayId = upper.id;
    bench.superset = QStringLiteral("a");
    bench.startLoad = 62.5;
    bench.deloadAfter = 4;
    bench.deloadPercent = 12.5;
    bench.rpeCap = 9.5;
    RoutineItem row = bench;
    row.grpCd = QStringLiteral("02");
    row.exerCd = QStringLiteral("03");
    RoutineItem plank;
    plank.dayId = upper.id;
    plank.grpCd = QStringLiteral("06");
    plank.exerCd = QStringLiteral("01");
    plank.kind = ItemKind::Duration;
    plank.durationSec = 60;
    plank.usesPlates = false;
    plank.since = QStringLiteral("2024/05/01");
    for (RoutineItem* item : {&bench, &row, &bench, &plank}) ASSERT_TRUE(AddItem(db, *item));
    ASSERT_TRUE(SavePlates(db, {QStringLiteral("kg"), 15, {{20, 2}, {1.25, 1}}}));
    ASSERT_TRUE(SaveWarmup(db, {{{0, 8}, {50, 5}}}));
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines an import of the bytes into a new database refuses; nothing may be written.
QStringList RefusedLines(const QByteArray& bytes) {
    OpenDatabase to;
    const QString path = to.layout.base() + QStringLiteral("/bad.csv");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const RoutinesCsvResult result = ImportRoutinesCsv(to.db.connection(), path, false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ScalarText(to.layout.dbPath(),
                         "select count(*) from sqlite_master where name like 's_routine%'"),
              QStringLiteral("0"));
    return result.refused;
}

TEST(RoutinesCsv, RoundTripAndASecondImportAddsNothing) {
    OpenDatabase from;
    StoreRoutines(from.db.connection());
    const QString path = from.layout.base() + QStringLiteral("/routines.csv");
    const RoutinesCsvResult exported = ExportRoutinesCsv(from.db.connection(), path);
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();
    EXPECT_EQ(exported.items, 4);

    OpenDatabase to;
    RoutinesCsvResult dry = ImportRoutinesCsv(to.db.connection(), path, true);
    ASSERT_TRUE(dry.ok) << dry.error.toStdString() << dry.refused.join('|').toStdString();
    EXPECT_EQ(dry.routines, 2);
    EXPECT_EQ(dry.days, 2);
    EXPECT_EQ(dry.items, 4);  // the bench twice: both are items
    EXPECT_EQ(dry.plates, 1);
    EXPECT_EQ(ScalarText(to.layout.dbPath(),
                         "select count(*) from sqlite_master where name = "
                         "'s_routine'"),
              QStringLiteral("0"));  // a dry run writes nothing

    const RoutinesCsvResult first = ImportRoutinesCsv(to.db.connection(), path, false);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.items, 4);
    const QString again = to.layout.base() + QStringLiteral("/again.csv");
    ASSERT_TRUE(ExportRoutinesCsv(to.db.connection(), again).ok);
    EXPECT_EQ(FileBytes(again), FileBytes(path));

    const RoutinesCsvResult second = ImportRoutinesCsv(to.db.connection(), path, false);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.routines + second.days + second.items + second.plates, 0);
    EXPECT_EQ(ScalarText(to.layout.dbPath(), "select count(*) from s_routine_item"),
              QStringLiteral("4"));
    // The new fields, the plates as the window writes them and the warm-up scheme came along.
    RoutineBook book;
    ASSERT_TRUE(ReadRoutineBook(to.db.connection(), book));
    ASSERT_FALSE(book.items.empty());
    EXPECT_EQ(book.items.front().deloadAfter, 4);
    EXPECT_DOUBLE_EQ(book.items.front().deloadPercent, 12.5);
    EXPECT_DOUBLE_EQ(book.items.front().rpeCap, 9.5);
    WarmupScheme scheme;
    ASSERT_TRUE(ReadWarmup(to.db.connection(), scheme));
    EXPECT_EQ(scheme.steps, (std::vector<WarmupStep>{{0, 8}, {50, 5}}));
    EXPECT_EQ(first.warmups, 1);
    EXPECT_EQ(second.warmups, 0);
    EXPECT_TRUE(FileBytes(path).contains("\"20×2, 1.25×1\""));
    EXPECT_TRUE(FileBytes(path).contains("\"上下, 分割\""));
    EXPECT_TRUE(FileBytes(path).contains("'=空"));  // a spreadsheet would run it
}

TEST(RoutinesCsv, TheDefaultWarmupIsWrittenAndAFileOfTheFirstFormStillImports) {
    OpenDatabase from;
    const QString path = from.layout.base() + QStringLiteral("/default.csv");
    ASSERT_TRUE(ExportRoutinesCsv(from.db.connection(), path).ok);
    EXPECT_TRUE(
        FileBytes(path).contains("ウォームアップ,,,,,,,,,,,,,,,,,,,,,,,,,,,\"0×10, 40×5, "
                                 "60×3, 80×2\"\r\n"))
        << FileBytes(path).toStdString();

    // Written before the deload, RPE cap and warm-up columns, plates separated by blanks.
    const QByteArray firstForm =
        "\xEF\xBB\xBF区分,メニュー,予定,日,曜日,グループ,種目,種類,セット数,回数下限,回数上限,"
        "回数単位,時間秒,重量,単位,休憩秒,進め方,刻み,丸め,プレート使用,スーパーセット,起点日,"
        "バー,プレート\r\n"
        "項目,全身,ローテーション,A,,胸,ベンチプレス,回数,3,5,5,回,0,60,kg,120,線形,2.5,2.5,1,,"
        "2024/05/01,,\r\n"
        "プレート,,,,,,,,,,,,,,kg,,,,,,,,20,20×2 10×1 1.25×1\r\n";
    OpenDatabase to;
    const QString old = to.layout.base() + QStringLiteral("/old.csv");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(firstForm);
    file.close();
    const RoutinesCsvResult result = ImportRoutinesCsv(to.db.connection(), old, false);
    ASSERT_TRUE(result.ok) << result.refused.join('|').toStdString();
    EXPECT_EQ(result.items, 1);
    EXPECT_EQ(result.plates, 1);
    RoutineBook book;
    ASSERT_TRUE(ReadRoutineBook(to.db.connection(), book));
    ASSERT_EQ(book.items.size(), 1u);
    EXPECT_EQ(book.items[0].deloadAfter, 3);
    EXPECT_DOUBLE_EQ(book.items[0].deloadPercent, 10);
    EXPECT_DOUBLE_EQ(book.items[0].rpeCap, 0);
    EXPECT_EQ(book.items[0].since, QStringLiteral("2024/05/01"));
    PlateInventory plates;
    ASSERT_TRUE(ReadPlates(to.db.connection(), QStringLiteral("kg"), plates));
    EXPECT_EQ(plates.plates, (std::vector<PlatePair>{{20, 2}, {10, 1}, {1.25, 1}}));
}

TEST(RoutinesCsv, RefusedLinesAreNamedAndNothingIsWritten) {
    OpenDatabase from;
    StoreRoutines(from.db.connection());
    const QString good = from.layout.base() + QStringLiteral("/good.csv");
    ASSERT_TRUE(ExportRoutinesCsv(from.db.connection(), good).ok);
    // header; 上下, 分割: 上 × 4 items, 下; =空; plates; warm-ups
    const QList<QByteArray> lines = FileBytes(good).split('\n');
    ASSERT_EQ(lines.size(), 10);

    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList refused;
    };
    QByteArray unknown = lines[1];
    unknown.replace("ベンチプレス", "ベンチ");
    QByteArray badSets = lines[2];
    badSets.replace(",ダブル,", ",毎回,");
    QByteArray badDeload = lines[1];
    badDeload.replace(",4,12.5,9.5,", ",4,100,9.3,");
    const std::vector<Case> cases{
        {"a wrong header", "名前,重量\r\n" + lines[1] + "\n", {"1行目: 見出しが"}},
        {"an unknown exercise and an unknown rule",
         lines[0] + "\n" + lines[3] + "\n" + unknown + "\n" + badSets + "\n",
         {"3行目: 種目「ベンチ」が「胸」にありません", "4行目: 進め方「毎回」は使えません"}},
        {"too few columns", lines[0] + "\n項目,A\r\n", {"2行目: 列が 2 あります"}},
        {"a deload of all the load", lines[0] + "\n" + badDeload + "\n", {"2行目: 減量率「100」"}},
        {"an unknown line kind",
         lines[0] + "\n" + QByteArray(lines[1]).replace("項目", "メモ") + "\n",
         {"2行目: 区分「メモ」"}},
        {"an empty file", "", {"1行目: 見出しがありません"}},
        // Routines and days are known by their names: lines of one that lie apart are two of
        // one name (or a mix-up), never merged.
        {"a routine whose lines are apart",
         lines[0] + "\n" + lines[1] + "\n" + lines[6] + "\n" + lines[5] + "\n",
         {"4行目: メニュー「上下, 分割」の行が離れています"}},
        {"a day whose lines are apart",
         lines[0] + "\n" + lines[1] + "\n" + lines[5] + "\n" + lines[2] + "\n",
         {"4行目: メニュー「上下, 分割」の日「上」の行が離れています"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList refused = RefusedLines(c.bytes);
        ASSERT_EQ(refused.size(), c.refused.size()) << refused.join('|').toStdString();
        for (qsizetype i = 0; i < c.refused.size(); ++i)
            EXPECT_TRUE(refused[i].startsWith(c.refused[i])) << refused[i].toStdString();
    }
}

// Every value the window and the file take comes back from an export exactly; what the file
// could not write back (finer than a thousandth, beyond the ranges) is refused on the way in.
TEST(RoutinesCsv, AnExportAlwaysImportsBackAndFinerValuesAreRefused) {
    OpenDatabase from;
    sqlite3* db = from.db.connection();
    Routine routine{0, QStringLiteral("限界"), 0, Schedule::Rotation};
    ASSERT_TRUE(AddRoutine(db, routine));
    RoutineDay day{0, routine.id, QStringLiteral("A"), 0, 0};
    ASSERT_TRUE(AddDay(db, day));
    RoutineItem item = BenchItem(ProgressionRule::Linear, 9999, 9999);
    item.dayId = day.id;
    item.workingSets = 99;
    item.startLoad = 999999.999;
    item.restSec = 86400;
    item.step = 0.001;
    item.rounding = 0.125;
    ASSERT_TRUE(AddItem(db, item));
    ASSERT_TRUE(SavePlates(db, {QStringLiteral("kg"), 20.005, {{1000, 99}, {0.001, 1}}}));
    const QString path = from.layout.base() + QStringLiteral("/limits.csv");
    ASSERT_TRUE(ExportRoutinesCsv(db, path).ok);

    OpenDatabase to;
    const RoutinesCsvResult imported = ImportRoutinesCsv(to.db.connection(), path, false);
    ASSERT_TRUE(imported.ok) << imported.refused.join('|').toStdString();
    RoutineBook book;
    ASSERT_TRUE(ReadRoutineBook(to.db.connection(), book));
    ASSERT_EQ(book.items.size(), 1u);
    EXPECT_EQ(book.items[0].workingSets, 99);
    EXPECT_EQ(book.items[0].repMax, 9999);
    EXPECT_DOUBLE_EQ(book.items[0].startLoad, 999999.999);
    EXPECT_DOUBLE_EQ(book.items[0].step, 0.001);
    PlateInventory plates;
    ASSERT_TRUE(ReadPlates(to.db.connection(), QStringLiteral("kg"), plates));
    EXPECT_EQ(plates, (PlateInventory{QStringLiteral("kg"), 20.005, {{1000, 99}, {0.001, 1}}}));

    const QList<QByteArray> lines = FileBytes(path).split('\n');
    ASSERT_EQ(lines.size(), 5);  // header, item, plates, warm-ups, the end
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* refused;
    };
    const Case cases[] = {
        {"a load finer than a thousandth", ",999999.999,", ",61.2345,", "重量「61.2345」"},
        {"a step finer than a thousandth", ",0.001,", ",0.0001,", "刻み「0.0001」"},
        {"a load beyond the range", ",999999.999,", ",1000000.001,", "重量「1000000.001」"},
        {"more sets than the window takes", ",99,", ",100,", "セット数「100」"},
        {"a plate lighter than a thousandth", "0.001×1", "0.0001×1", "0.0001×1」は 重さ×組数"},
        {"a plate between thousandths", "0.001×1", "0.0004×1", "0.0004×1」は 重さ×組数"},
        {"a bar finer than a thousandth", ",20.005,", ",20.0005,", "バー「20.0005」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = FileBytes(path);
        ASSERT_TRUE(bytes.contains(c.from));
        const QStringList refused = RefusedLines(bytes.replace(c.from, c.to));
        ASSERT_EQ(refused.size(), 1) << refused.join('|').toStdString();
        EXPECT_TRUE(refused[0].contains(QString::fromUtf8(c.refused))) << refused[0].toStdString();
    }
}

// The plates at hand are the user's: an import keeps a unit's stored inventory (and says that
// the file's differs), and adds the file's only for a unit without any.
TEST(RoutinesCsv, AnImportKeepsTheStoredPlatesAndSaysSo) {
    OpenDatabase from;
    StoreRoutines(from.db.connection());  // kg: bar 15, 20×2, 1.25×1
    ASSERT_TRUE(SavePlates(from.db.connection(), {QStringLiteral("lb"), 45, {{45, 4}}}));
    const QString path = from.layout.base() + QStringLiteral("/routines.csv");
    ASSERT_TRUE(ExportRoutinesCsv(from.db.connection(), path).ok);

    OpenDatabase to;
    const PlateInventory mine{
        QStringLiteral("kg"),
        20,
        {{25, 2}, {20, 2}, {15, 1}, {10, 2}, {5, 2}, {2.5, 2}, {1.25, 2}, {0.5, 2}}};
    ASSERT_TRUE(SavePlates(to.db.connection(), mine));
    for (bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun);
        const RoutinesCsvResult result = ImportRoutinesCsv(to.db.connection(), path, dryRun);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.plates, 1);  // lb alone
        EXPECT_EQ(result.keptPlates, QStringList{QStringLiteral("kg")});
        PlateInventory kg;
        ASSERT_TRUE(ReadPlates(to.db.connection(), QStringLiteral("kg"), kg));
        EXPECT_EQ(kg, mine);
    }
    PlateInventory lb;
    ASSERT_TRUE(ReadPlates(to.db.connection(), QStringLiteral("lb"), lb));
    EXPECT_EQ(lb.plates, (std::vector<PlatePair>{{45, 4}}));
    // Once the file's plates are the stored ones, nothing is said.
    EXPECT_TRUE(ImportRoutinesCsv(from.db.connection(), path, true).keptPlates.isEmpty());
}

// Routines are known by their names: a database that still holds two of one name is not written
// out, as the file could not tell them apart (the import refuses lines of one that lie apart).
TEST(RoutinesCsv, TwoRoutinesOfOneNameAreNotExported) {
    OpenDatabase twice;
    sqlite3* db = twice.db.connection();
    for (int i = 0; i < 2; ++i) {
        Routine same{0, QStringLiteral("A"), 0, Schedule::Rotation};
        ASSERT_TRUE(AddRoutine(db, same));
        RoutineDay day{0, same.id, QStringLiteral("日%1").arg(i), 0, 0};
        ASSERT_TRUE(AddDay(db, day));
    }
    const QString path = twice.layout.base() + QStringLiteral("/twice.csv");
    RoutinesCsvResult exported = ExportRoutinesCsv(db, path);
    EXPECT_FALSE(exported.ok);
    EXPECT_TRUE(exported.error.contains(QStringLiteral("メニュー「A」が2つあります")));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace sorvenka::testing
