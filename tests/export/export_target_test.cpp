// The exports of the command line never write over the database, its journals, its copies, the
// log or the lock, whatever path or link names them: refused with the reason, nothing written.
#include "export/export_target.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli/command_table.h"
#include "cli/csv_command.h"
#include "cli/plan_command.h"
#include "common/paths.h"
#include "startup/test_files.h"
#include "support/temp_layout.h"

namespace sorvenka::testing {
namespace {

using Runner = int (*)(const QStringList&, const QString&, const QString&, const QDateTime&,
                       QTextStream&, QTextStream&);

TEST(ExportTarget, TheDatabaseItsCopiesTheLogAndTheLockAreNeverOverwritten) {
    TempLayout layout;
    const QString base = layout.base();
    const QString rec = layout.folder(QStringLiteral("rec"));
    const QString log = JoinPath(layout.programFolder(), QStringLiteral("Valdrome_log.txt"));
    const QString copy = JoinPath(layout.folder(QStringLiteral("db_backup")),
                                  QStringLiteral("exercise_2024_0101-0000_00.sqlite3"));
    for (const QString& path : {log, copy, layout.dbPath() + QStringLiteral("-journal")})
        ASSERT_TRUE(QFile::copy(layout.dbPath(), path));
    // Links in rec: to the database, and to the folder that holds it.
    ASSERT_TRUE(QFile::link(layout.dbPath(), JoinPath(rec, QStringLiteral("db.csv"))));
    ASSERT_TRUE(
        QFile::link(layout.folder(QStringLiteral("db")), JoinPath(rec, QStringLiteral("d"))));
    const QStringList targets{
        layout.dbPath(),
        layout.dbPath() + QStringLiteral("-journal"),
        layout.dbPath() + QStringLiteral("-wal"),
        JoinPath(layout.folder(QStringLiteral("db")), QStringLiteral("new.csv")),
        copy,
        log,
        JoinPath(layout.programFolder(), QStringLiteral("Valdrome.lock")),
        rec + QStringLiteral("/../db/exercise.sqlite3"),
        JoinPath(rec, QStringLiteral("db.csv")),
        JoinPath(rec, QStringLiteral("d/exercise.sqlite3")),
    };
    const struct {
        Runner run;
        QStringList arguments;  // the target after them
    } commands[] = {
        {&RunCsvCommand, {"--export-csv"}},
        {&RunPlanCommand, {"--export-routines"}},
        {&RunCsvCommand,
         {"--import-csv", JoinPath(rec, QStringLiteral("none.csv")), "--dry-run", "--write-map"}},
    };
    for (const auto& command : commands) {
        for (const QString& target : targets) {
            SCOPED_TRACE((command.arguments.first() + ' ' + target).toStdString());
            const QString seen = QFileInfo(target).canonicalFilePath();
            const QByteArray before = ReadBytes(seen.isEmpty() ? target : seen);
            const QByteArray database = ReadBytes(layout.dbPath());
            QString out, err;
            QTextStream outStream(&out), errStream(&err);
            const int status = command.run(
                QStringList{QStringLiteral("Valdrome")} + command.arguments + QStringList{target},
                layout.programFolder(), QStringLiteral("Valdrome"),
                QDateTime(QDate(2024, 6, 1), QTime(7, 0)), outStream, errStream);
            errStream.flush();
            EXPECT_EQ(status, kCommandFailed);
            EXPECT_TRUE(err.contains(QStringLiteral("書き出し先に"))) << err.toStdString();
            EXPECT_EQ(ReadBytes(layout.dbPath()), database);
            EXPECT_EQ(ReadBytes(seen.isEmpty() ? target : seen), before);
        }
    }
    EXPECT_FALSE(
        QFile::exists(JoinPath(layout.folder(QStringLiteral("db")), QStringLiteral("new.csv"))));
    EXPECT_FALSE(QFile::exists(layout.dbPath() + QStringLiteral("-wal")));

    // rec, and any folder of the user's, stay open to the exports.
    QString message;
    EXPECT_TRUE(IsSafeExportTarget(JoinPath(rec, QStringLiteral("out.csv")), base,
                                   layout.programFolder(), message));
    EXPECT_TRUE(IsSafeExportTarget(JoinPath(base, QStringLiteral("dbx/exercise.sqlite3")), base,
                                   layout.programFolder(), message));
}

}  // namespace
}  // namespace sorvenka::testing
