// The marks of a set (warm-up, effort) on real database files: kept and read by the set's key,
// following the set through its change, its deletion, a merge with its renumbering, a move to
// another group and a restore, and written together with the set or not at all.
#include "set_marks/set_marks.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <functional>

#include "backups/restore.h"
#include "common/paths.h"
#include "db/exer_fixtures.h"
#include "masters/exercise_changes.h"
#include "masters/exercise_merge.h"
#include "set_marks/marked_set_writes.h"
#include "set_marks/set_marks_store.h"
#include "set_marks/set_marks_table.h"
#include "support/temp_layout.h"

namespace sorvenka::testing {
namespace {

const SetMarks kWarmup{true, std::nullopt, std::nullopt};
const SetMarks kRpe9{false, 9.0, std::nullopt};
const SetMarks kRir2{false, std::nullopt, 2};
const SetMarks kBoth{true, 8.5, 1};

RecordKey Key(const char* ymd, const char* grp, const char* exer, int setNum) {
    return {QString::fromUtf8(ymd), QString::fromUtf8(grp), QString::fromUtf8(exer),
            QString::number(setNum)};
}

struct MarkedLog {
    OpenDatabase env;
    sqlite3* db() { return env.db.connection(); }

    // A set whose comment names it, so that it can be followed when re-keyed.
    void addSet(const RecordKey& key, const char* start, const char* name,
                const SetMarks& marks = {}) {
        env.layout.exec(QStringLiteral("insert into t_exer values ('%1','%2','%3',%4,'%5','',60,"
                                       "'kg',10,'回',null,null,'1','%6');")
                            .arg(key.ymd, key.grp_cd, key.exer_cd, key.set_num,
                                 QString::fromUtf8(start), QString::fromUtf8(name)));
        ASSERT_TRUE(WriteSetMarks(db(), key, marks));
    }

    // Every set's name with its marks ("-" for none), in key order, and the marks that no set
    // owns.
    QString marksBySet() {
        return ScalarText(
            env.layout.dbPath(),
            QStringLiteral(
                "select ifnull(group_concat(line, ' '), '') from (select e.comment || '=' ||"
                " case when m.ymd is null then '-' else m.warmup || '/' || ifnull(m.rpe, '') ||"
                " '/' || ifnull(m.rir, '') end as line"
                " from t_exer e left join s_set_marks m on m.ymd = e.ymd and m.grp_cd = e.grp_cd"
                " and m.exer_cd = e.exer_cd and m.set_num = e.set_num"
                " order by e.ymd, e.grp_cd, e.exer_cd, e.set_num)"));
    }
    QString orphans() {
        return ScalarText(env.layout.dbPath(),
                          QStringLiteral("select count(*) from s_set_marks m where not exists"
                                         " (select 1 from t_exer e where e.ymd = m.ymd and"
                                         " e.grp_cd = m.grp_cd and e.exer_cd = m.exer_cd and"
                                         " e.set_num = m.set_num)"));
    }
};

struct MarksTest : ::testing::Test, MarkedLog {};

TEST(SetMarksValues, EffortRangesAndTexts) {
    for (double rpe : {1.0, 1.5, 6.0, 9.5, 10.0}) EXPECT_TRUE(IsValidRpe(rpe)) << rpe;
    for (double rpe : {0.0, 0.5, 9.25, 10.5, -1.0, std::nan("")}) EXPECT_FALSE(IsValidRpe(rpe));
    EXPECT_TRUE(IsValidRir(0));
    EXPECT_TRUE(IsValidRir(10));
    EXPECT_FALSE(IsValidRir(-1));
    EXPECT_FALSE(IsValidRir(11));
    EXPECT_EQ(EffortText(kRpe9), QStringLiteral("@9"));
    EXPECT_EQ(EffortText(SetMarks{false, 8.5, std::nullopt}), QStringLiteral("@8.5"));
    EXPECT_EQ(EffortText(kRir2), QStringLiteral("RIR 2"));
    EXPECT_EQ(EffortText(kBoth), QStringLiteral("@8.5 RIR 1"));
    EXPECT_EQ(EffortText(kWarmup), QString());
}

TEST_F(MarksTest, ADatabaseWithoutTheTableReadsAsNoMarksAndGainsItAtTheFirstMark) {
    const RecordKey key = Key("2024/05/14", "01", "01", 1);
    addSet(key, "09:00:00", "a");
    EXPECT_FALSE(SetMarksTableExists(db())) << "no mark written yet: no table";
    bool ok = false;
    EXPECT_EQ(ReadSetMarks(db(), key, ok), SetMarks{});
    EXPECT_TRUE(ok);

    for (const SetMarks& marks : {kWarmup, kRpe9, kRir2, kBoth, SetMarks{}}) {
        ASSERT_TRUE(WriteSetMarks(db(), key, marks));
        EXPECT_EQ(ReadSetMarks(db(), key, ok), marks);
    }
    EXPECT_TRUE(SetMarksTableExists(db()));
    EXPECT_EQ(ScalarText(env.layout.dbPath(), QStringLiteral("select count(*) from s_set_marks")),
              QStringLiteral("0"))
        << "a set without marks keeps no row";
    // Set numbers compare as numbers: set 10 is not set 1.
    ASSERT_TRUE(WriteSetMarks(db(), Key("2024/05/14", "01", "01", 10), kRpe9));
    EXPECT_EQ(ReadSetMarks(db(), key, ok), SetMarks{});
}

TEST(SetMarksFollow, TheMarksFollowTheSetThroughItsChanges) {
    struct Case {
        const char* what;
        std::function<void(MarkedLog&)> change;
        const char* after;
    };
    const auto update = [](const SetMarks* marks) {
        return [marks](MarkedLog& t) {
            ExerRecord r = CountSet(QStringLiteral("2"));
            r.comment = QStringLiteral("b");
            QString message;
            ASSERT_TRUE(UpdateMarkedSet(
                t.env.db, r, marks ? std::optional<SetMarks>(*marks) : std::nullopt, message))
                << message.toStdString();
        };
    };
    const SetMarks none;
    const Case cases[] = {
        {"a change with marks takes them", update(&kRir2), "a=1// b=0//2 c=0/9.0/"},
        {"a change to no marks drops them", update(&none), "a=1// b=- c=0/9.0/"},
        {"a change that says nothing of marks keeps them", update(nullptr),
         "a=1// b=0/8.5/ c=0/9.0/"},
        {"a deleted set takes its marks along",
         [](MarkedLog& t) {
             QString message;
             ASSERT_TRUE(DeleteMarkedSet(t.env.db, Key("2024/05/14", "01", "01", 2), message));
         },
         "a=1// c=0/9.0/"},
        {"a new set under a deleted set's number starts without marks",
         [](MarkedLog& t) {
             t.env.layout.exec(QStringLiteral("delete from t_exer where set_num = 2"));
             QString message;
             ExerRecord r = CountSet(QStringLiteral("2"));
             r.comment = QStringLiteral("new");
             ASSERT_TRUE(InsertMarkedSet(t.env.db, r, SetMarks{}, message));
         },
         "a=1// new=- c=0/9.0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkedLog t;
        t.addSet(Key("2024/05/14", "01", "01", 1), "09:00:00", "a", kWarmup);
        t.addSet(Key("2024/05/14", "01", "01", 2), "09:05:00", "b",
                 SetMarks{false, 8.5, std::nullopt});
        t.addSet(Key("2024/05/14", "01", "01", 3), "09:10:00", "c", kRpe9);
        c.change(t);
        EXPECT_EQ(t.marksBySet(), QString::fromUtf8(c.after));
        EXPECT_EQ(t.orphans(), QStringLiteral("0"));
    }
}

TEST_F(MarksTest, AMergeAndAMoveCarryTheMarksWithTheirSetsAndNewNumbers) {
    const ExerciseKey bench{QStringLiteral("01"), QStringLiteral("01")};
    const ExerciseKey twin{QStringLiteral("01"), QStringLiteral("05")};
    env.layout.exec(
        QStringLiteral("insert into m_exer values ('01','05','Bench Press (Barbell)',1,5);"));
    // On the shared day the twin's sets are numbered after the bench's, by start time; the
    // other day keeps its numbers.
    addSet(Key("2024/05/01", "01", "01", 1), "08:00:00", "b1", kRir2);
    addSet(Key("2024/05/01", "01", "01", 2), "08:10:00", "b2");
    addSet(Key("2024/05/01", "01", "05", 1), "09:30:00", "t1", kRpe9);
    addSet(Key("2024/05/01", "01", "05", 2), "07:00:00", "t2", kWarmup);
    addSet(Key("2024/05/02", "01", "05", 1), "07:00:00", "u1", kBoth);
    // Left behind by a set deleted outside the program, under the number t1 takes.
    ASSERT_TRUE(WriteSetMarks(db(), Key("2024/05/01", "01", "01", 4), kWarmup));
    // And one of the twin's own, which must not land on b1.
    ASSERT_TRUE(WriteSetMarks(db(), Key("2024/05/01", "01", "05", 9), kWarmup));

    MergeFigures figures;
    QString message;
    ASSERT_TRUE(MergeExercise(db(), twin, bench, figures, message)) << message.toStdString();
    EXPECT_EQ(ScalarText(env.layout.dbPath(),
                         QStringLiteral("select group_concat(comment || '#' || set_num, ' ') from"
                                        " (select * from t_exer order by ymd, set_num)")),
              QStringLiteral("b1#1 b2#2 t2#3 t1#4 u1#1"));
    EXPECT_EQ(marksBySet(), QStringLiteral("b1=0//2 b2=- t2=1// t1=0/9.0/ u1=1/8.5/1"));
    EXPECT_EQ(orphans(), QStringLiteral("0"));

    QString newCode;
    ASSERT_TRUE(MoveExerciseToGroup(db(), bench, QStringLiteral("06"), newCode, message))
        << message.toStdString();
    EXPECT_EQ(marksBySet(), QStringLiteral("b1=0//2 b2=- t2=1// t1=0/9.0/ u1=1/8.5/1"));
    EXPECT_EQ(ScalarText(env.layout.dbPath(),
                         QStringLiteral("select count(*) from s_set_marks where grp_cd = '06'")),
              QStringLiteral("4"));
}

TEST_F(MarksTest, ASetAndItsMarksAreWrittenTogetherOrNotAtAll) {
    // A table of that name made by another tool, without the effort columns: the marks cannot
    // be written.
    env.layout.exec(QStringLiteral(
        "create table s_set_marks (ymd text, grp_cd text, exer_cd text, set_num integer,"
        " warmup integer, primary key (ymd, grp_cd, exer_cd, set_num));"));
    const QString before = TableDump(env.layout);
    QString message;
    EXPECT_FALSE(InsertMarkedSet(env.db, CountSet(), kRpe9, message));
    EXPECT_TRUE(message.contains(QStringLiteral("何も保存していません"))) << message.toStdString();
    EXPECT_EQ(TableDump(env.layout), before);

    // A set without marks is stored as before.
    ASSERT_TRUE(InsertMarkedSet(env.db, CountSet(), SetMarks{}, message));
    const QString stored = TableDump(env.layout);
    EXPECT_NE(stored, before);
    ExerRecord changed = CountSet();
    changed.cnt = QStringLiteral("12");
    EXPECT_FALSE(UpdateMarkedSet(env.db, changed, kWarmup, message));
    EXPECT_EQ(TableDump(env.layout), stored);

    // A merge whose marks cannot move changes nothing either.
    env.layout.exec(QStringLiteral(
        "insert into m_exer values ('01','05','Bench Press (Barbell)',1,5);"
        "insert into t_exer values ('2024/05/14','01','05',1,'','',60,'kg',10,'回',null,null,"
        "'1','t');"
        "drop table s_set_marks;"
        "create table s_set_marks (ymd text, grp_cd text, exer_cd text, set_num integer,"
        " warmup integer check (grp_cd <> '01' or exer_cd <> '01'));"
        "insert into s_set_marks values ('2024/05/14','01','05',1,1);"));
    const QString beforeMerge = TableDump(env.layout);
    MergeFigures figures;
    EXPECT_FALSE(MergeExercise(db(), {QStringLiteral("01"), QStringLiteral("05")},
                               {QStringLiteral("01"), QStringLiteral("01")}, figures, message));
    EXPECT_EQ(TableDump(env.layout), beforeMerge);
}

TEST_F(MarksTest, ABackupCarriesTheMarksAndARestoreBringsThemBack) {
    const RecordKey key = Key("2024/05/09", "01", "01", 1);
    addSet(key, "09:00:00", "kept", kBoth);
    const QString backup = QStringLiteral("exercise_2024_0510-0800_00.sqlite3");
    ASSERT_TRUE(QFile::copy(env.layout.dbPath(),
                            JoinPath(env.layout.folder(QStringLiteral("db_backup")), backup)));
    QString message;
    ASSERT_TRUE(DeleteMarkedSet(env.db, key, message));
    env.db.close();

    QString kept;
    ASSERT_TRUE(RestoreBackup(env.layout.base(), backup, env.platform.clock, kKeptBeforeRestore,
                              kept, message))
        << message.toStdString();
    ASSERT_TRUE(env.db.open(env.layout.dbPath(), message));
    EXPECT_EQ(marksBySet(), QStringLiteral("kept=1/8.5/1"));
}

}  // namespace
}  // namespace sorvenka::testing
