// Warm-ups and effort through the CSV files: kept from Hevy's set type and rpe and from
// Strong's W and RPE, written to our own file and read back, and a second import that adds no
// set, also onto a log imported before the marks were kept.
#include <gtest/gtest.h>

#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "csv/csv_test_files.h"
#include "csv/import_summary_texts.h"
#include "set_marks/set_marks_store.h"
#include "support/temp_layout.h"

namespace sorvenka::testing {
namespace {

// As Hevy writes it: a warm-up, work sets with an RPE (one in halves), a drop set, a set
// without RPE, and an RPE that is no RPE (kept in the comment only).
const QByteArray kHevyFile =
    "title,start_time,end_time,description,exercise_title,superset_id,exercise_notes,set_index,"
    "set_type,weight_kg,reps,distance_km,duration_seconds,rpe\r\n"
    "Pull,\"26 Jul 2025, 07:06\",\"26 Jul 2025, 08:00\",,Deadlift (Barbell),,,0,warmup,60,5,,,\r\n"
    "Pull,\"26 Jul 2025, 07:06\",\"26 Jul 2025, 08:00\",,Deadlift (Barbell),,,1,warmup,100,3,,,"
    "\r\n"
    "Pull,\"26 Jul 2025, 07:06\",\"26 Jul 2025, 08:00\",,Deadlift (Barbell),,,2,normal,140,3,,,"
    "8.5\r\n"
    "Pull,\"26 Jul 2025, 07:06\",\"26 Jul 2025, 08:00\",,Deadlift (Barbell),,,3,normal,140,3,,,9"
    "\r\n"
    "Pull,\"26 Jul 2025, 07:06\",\"26 Jul 2025, 08:00\",,Deadlift (Barbell),,,4,dropset,100,6,,,"
    "\r\n"
    "Pull,\"26 Jul 2025, 07:06\",\"26 Jul 2025, 08:00\",,Deadlift (Barbell),,,5,normal,100,6,,,"
    "12\r\n";

// Strong's comma form: W in place of the set's number, the RPE in a column of its own.
const QByteArray kStrongFile =
    "Date,Workout Name,Duration,Exercise Name,Set Order,Weight,Reps,Distance,Seconds,Notes,"
    "Workout Notes,RPE\r\n"
    "2024-05-01 08:30:00,Push,1h,Bench Press (Barbell),W,40,10,0,0,,,\r\n"
    "2024-05-01 08:30:00,Push,1h,Bench Press (Barbell),1,80,8,0,0,,,7.5\r\n"
    "2024-05-01 08:30:00,Push,1h,Bench Press (Barbell),2,80,8,0,0,,,8\r\n";

struct ImportedLog {
    OpenDatabase open;

    ImportSummary import(const QByteArray& bytes, const char* name) {
        const QString path = open.layout.folder(QStringLiteral("rec")) + QLatin1Char('/') +
                             QString::fromLatin1(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        ImportOptions options;
        options.loadUnit = QStringLiteral("kg");
        options.commit = true;
        ImportSummary summary;
        EXPECT_TRUE(ImportCsv(open.db, path, options, summary))
            << SummaryLines(summary).join('\n').toStdString();
        return summary;
    }
    // Each set's load and count with its marks: "140×3 W rpe rir".
    QStringList marked(const QString& dbPath) {
        return CellRows(
            dbPath,
            "select e.ymd || ' ' || e.set_num || ' ' || e.target || '×' || ifnull(e.cnt, '') ||"
            " ' ' || ifnull(m.warmup, '-') || ' ' || ifnull(m.rpe, '') || ' ' || ifnull(m.rir, '')"
            " from t_exer e left join s_set_marks m on m.ymd = e.ymd and m.grp_cd = e.grp_cd"
            " and m.exer_cd = e.exer_cd and m.set_num = e.set_num"
            " order by e.ymd, e.grp_cd, e.exer_cd, e.set_num");
    }
    QStringList marked() { return marked(open.layout.dbPath()); }
    // Marks by hand on the day's set of that number.
    void mark(const char* ymd, int setNum, const SetMarks& marks) {
        const QStringList key = CellRows(
            open.layout.dbPath(),
            QStringLiteral("select grp_cd || ' ' || exer_cd from t_exer where ymd = '%1' and "
                           "set_num = %2")
                .arg(QString::fromLatin1(ymd))
                .arg(setNum)
                .toUtf8()
                .constData());
        ASSERT_EQ(key.size(), 1);
        const QStringList codes = key[0].mid(5).split(QLatin1Char(' '));
        ASSERT_TRUE(WriteSetMarks(
            open.db.connection(),
            {QString::fromLatin1(ymd), codes[0], codes[1], QString::number(setNum)}, marks));
    }
};

struct MarksImport : ::testing::Test, ImportedLog {};

const QStringList kHevyMarked{
    "text:2025/07/26 1 60.0×5 1  ",     "text:2025/07/26 2 100.0×3 1  ",
    "text:2025/07/26 3 140.0×3 0 8.5 ", "text:2025/07/26 4 140.0×3 0 9.0 ",
    "text:2025/07/26 5 100.0×6 -  ",    "text:2025/07/26 6 100.0×6 -  "};

TEST_F(MarksImport, PeerFilesKeepWarmupsAndEffortAndASecondImportAddsNothing) {
    struct Case {
        const char* what;
        const QByteArray& file;
        QStringList marked;
        int warmups;
    };
    const Case cases[] = {
        {"Hevy", kHevyFile, kHevyMarked, 2},
        {"Strong",
         kStrongFile,
         {"text:2024/05/01 1 40.0×10 1  ", "text:2024/05/01 2 80.0×8 0 7.5 ",
          "text:2024/05/01 3 80.0×8 0 8.0 "},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportedLog t;
        const ImportSummary first = t.import(c.file, "peer.csv");
        EXPECT_EQ(first.newSets, c.marked.size());
        EXPECT_EQ(t.marked(), c.marked);
        // The comment still names the set type and RPE as before.
        EXPECT_EQ(Scalar(t.open.layout.dbPath(),
                         "select count(*) from t_exer where comment like '%ウォームアップ%'"),
                  QStringLiteral("int:%1").arg(c.warmups));

        const ImportSummary again = t.import(c.file, "peer.csv");
        EXPECT_EQ(again.newSets, 0);
        EXPECT_EQ(again.presentSets, c.marked.size());
        EXPECT_EQ(t.marked(), c.marked);
    }
}

TEST_F(MarksImport, ASecondImportOntoALogImportedBeforeFillsOnlyMissingMarks) {
    import(kHevyFile, "hevy.csv");
    // As a log imported before marks were kept: no marks at all, then the lifter marks one set
    // by hand.
    open.layout.exec(QStringLiteral("drop table s_set_marks"));
    mark("2025/07/26", 4, SetMarks{false, std::nullopt, 1});
    const QStringList setsBefore = AllSets(open.layout.dbPath());

    const ImportSummary again = import(kHevyFile, "hevy.csv");
    EXPECT_EQ(again.newSets, 0);
    EXPECT_EQ(AllSets(open.layout.dbPath()), setsBefore);
    QStringList expected = kHevyMarked;
    expected[3] = QStringLiteral("text:2025/07/26 4 140.0×3 0  1");  // the lifter's word stays
    EXPECT_EQ(marked(), expected);
}

TEST_F(MarksImport, OurFileWritesTheMarksAndReadsThemBack) {
    import(kHevyFile, "hevy.csv");
    mark("2025/07/26", 5, SetMarks{false, std::nullopt, 2});
    const QString file = open.layout.folder(QStringLiteral("rec")) + QStringLiteral("/own.csv");
    qint64 rows = 0;
    QString message;
    ASSERT_TRUE(ExportCsv(open.db, file, QString(), QString(), rows, message));
    const QByteArray bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.contains(",grp_name,exer_name,warmup,rpe,rir\r\n"));
    EXPECT_TRUE(bytes.contains(",デッドリフト,1,,\r\n"));
    EXPECT_TRUE(bytes.contains(",デッドリフト,0,8.5,\r\n"));
    EXPECT_TRUE(bytes.contains(",デッドリフト,0,,2\r\n"));
    EXPECT_TRUE(bytes.contains(",デッドリフト,0,,\r\n"));

    OpenDatabase target;
    ImportOptions options;
    options.commit = true;
    ImportSummary summary;
    ASSERT_TRUE(ImportCsv(target.db, file, options, summary))
        << SummaryLines(summary).join('\n').toStdString();
    EXPECT_EQ(marked(target.layout.dbPath()), marked());
    // Read back onto the log it came from: nothing new, nothing changed.
    ASSERT_TRUE(ImportCsv(open.db, file, options, summary));
    EXPECT_EQ(summary.newSets, 0);
    EXPECT_EQ(marked(target.layout.dbPath()), marked());
}

TEST_F(MarksImport, MarksNotOfTheirFormAreRefusedByLine) {
    const QByteArray header =
        "ymd,grp_cd,exer_cd,set_num,hms_sta,hms_end,target,unit_t,cnt,unit,cnt_min,cnt_sec,"
        "sweat_cd,comment,warmup,rpe,rir\r\n";
    const QByteArray good = "2024/05/01,01,01,1,,,60,kg,5,回,,,1,,1,,\r\n";
    const struct {
        QByteArray row;
        const char* reason;
    } cases[] = {
        {"2024/05/01,01,01,2,,,60,kg,5,回,,,1,,2,,\r\n", "warmupが0か1ではありません（2）"},
        {"2024/05/01,01,01,2,,,60,kg,5,回,,,1,,0,9.3,\r\n",
         "rpeが1から10の0.5刻みの数ではありません（9.3）"},
        {"2024/05/01,01,01,2,,,60,kg,5,回,,,1,,0,,11\r\n",
         "rirが0から10の整数ではありません（11）"},
        {"2024/05/01,01,01,2,,,60,kg,5,回,,,1,,,,x\r\n", "rirが0から10の整数ではありません（x）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ImportedLog t;
        const QString path =
            t.open.layout.folder(QStringLiteral("rec")) + QStringLiteral("/own.csv");
        ASSERT_TRUE(WriteFileBytes(path, header + good + c.row));
        ImportOptions options;
        options.commit = true;
        ImportSummary summary;
        EXPECT_FALSE(ImportCsv(t.open.db, path, options, summary));
        ASSERT_EQ(summary.refused.size(), 1u);
        EXPECT_EQ(summary.refused[0].line, 3);
        EXPECT_EQ(summary.refused[0].reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(Scalar(t.open.layout.dbPath(), "select count(*) from t_exer"),
                  QStringLiteral("int:0"));
    }
}

}  // namespace
}  // namespace sorvenka::testing
