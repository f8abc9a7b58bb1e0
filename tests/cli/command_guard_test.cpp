// Every command refused while the window of the same folder runs says the same thing: close
// the window first; the usage after a wrong argument names the command as the help does.
#include "cli/command_guard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "cli/backup_command.h"
#include "cli/command_table.h"
#include "cli/csv_command.h"
#include "cli/master_command.h"
#include "cli/plan_command.h"
#include "common/paths.h"
#include "startup/instance_guard.h"
#include "startup/test_files.h"
#include "support/temp_layout.h"

namespace sorvenka::testing {
namespace {

using Runner = int (*)(const QStringList&, const QString&, const QString&, const QDateTime&,
                       QTextStream&, QTextStream&);

struct Ran {
    int status;
    QString out, err;
};

// A command run in this process on the layout's folders.
Ran RunIn(const TempLayout& layout, Runner run, const QStringList& arguments) {
    Ran ran;
    QTextStream out(&ran.out), err(&ran.err);
    ran.status =
        run(QStringList{QStringLiteral("Valdrome")} + arguments, layout.programFolder(),
            QStringLiteral("Valdrome"), QDateTime(QDate(2024, 6, 1), QTime(7, 0)), out, err);
    out.flush();
    err.flush();
    return ran;
}

// Every command of the table, each on arguments it would run with, while the window holds the
// folder's lock: a command that writes (or could: a dry run takes the write lock) is refused
// before it reads or writes anything, in the one text; a command that only reads runs.
TEST(CommandGuard, EveryWritingCommandAsksToCloseTheWindowInOneText) {
    TempLayout layout;
    InstanceGuard window;
    ASSERT_TRUE(window.acquire(layout.programFolder(), QStringLiteral("Valdrome")));
    const QString rec = layout.folder(QStringLiteral("rec"));
    const QString csv = JoinPath(rec, QStringLiteral("in.csv"));
    const struct {
        Runner run;
        QStringList arguments;
        bool reads;
    } cases[] = {
        {&RunCsvCommand, {"--export-csv", JoinPath(rec, QStringLiteral("x.csv"))}, true},
        {&RunCsvCommand, {"--import-csv", "-", "--dry-run"}, false},
        {&RunMasterCommand,
         {"--merge-exercise", "01", "01", "--into", "01", "02", "--dry-run"},
         false},
        {&RunMasterCommand, {"--move-exercise", "01", "01", "--to", "02"}, false},
        {&RunMasterCommand, {"--rename-exercise", "01", "01", "新しい名前"}, false},
        {&RunPlanCommand, {"--plan"}, true},
        {&RunPlanCommand, {"--export-routines", JoinPath(rec, QStringLiteral("r.csv"))}, true},
        {&RunPlanCommand, {"--import-routines", csv}, false},
        {&RunBackupCommand, {"--list-backups"}, true},
        {&RunBackupCommand, {"--restore-backup", "exercise_2024_0101-0000_00.sqlite3"}, false},
        {&RunBackupCommand, {"--check-database"}, false},
    };
    QStringList covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        covered << c.arguments.first();
        const QByteArray before = ReadBytes(layout.dbPath());
        const QStringList recBefore = QDir(rec).entryList(QDir::Files);
        const auto [status, out, err] = RunIn(layout, c.run, c.arguments);
        EXPECT_EQ(ReadBytes(layout.dbPath()), before);
        EXPECT_TRUE(QDir(layout.folder(QStringLiteral("db_backup"))).isEmpty());
        if (c.reads) {
            EXPECT_EQ(status, kCommandOk) << err.toStdString();
            continue;
        }
        EXPECT_EQ(status, kCommandFailed);
        EXPECT_EQ(err, kCommandWhileRunningMessage + QLatin1Char('\n'));
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(QDir(rec).entryList(QDir::Files), recBefore);
    }
    // A command added to the table is added here too.
    for (const CommandLineCommand& command : CommandLineCommands())
        EXPECT_TRUE(covered.contains(QLatin1String(command.name))) << command.name;
    EXPECT_TRUE(kCommandWhileRunningMessage.contains(QStringLiteral("ウィンドウを閉じてから")));
    EXPECT_FALSE(kCommandWhileRunningMessage.contains(QLatin1Char('\n')));  // one line
}

// The program's window running in a process of its own: the commands that only read run beside
// it on one snapshot of the database and leave its log alone; one that writes is refused.
TEST(CommandGuard, ReadingCommandsRunBesideTheRunningWindow) {
    const QString program = qEnvironmentVariable("VALDROME_EXE");
    ASSERT_FALSE(program.isEmpty());
    TempLayout layout;
    layout.exec(QStringLiteral(
        "insert into t_exer values ('2024/05/13','01','01',1,null,null,107.5,'kg',5,'回',null,"
        "null,null,'');"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SORVENKA_PROGRAM_FOLDER"), layout.programFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess window;
    window.setProcessEnvironment(environment);
    window.start(program, {});
    ASSERT_TRUE(window.waitForStarted(30000));
    const QString log = JoinPath(layout.programFolder(), QStringLiteral("Valdrome_log.txt"));
    QElapsedTimer waited;
    waited.start();
    while (!QString::fromUtf8(ReadBytes(log)).contains(QStringLiteral("DBOpenDB")) &&
           waited.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_TRUE(QString::fromUtf8(ReadBytes(log)).contains(QStringLiteral("DBOpenDB")));
    const QByteArray windowLog = ReadBytes(log);

    const QString rec = layout.folder(QStringLiteral("rec"));
    const struct {
        Runner run;
        QStringList arguments;
        const char* said;  // in the output; empty for a refusal
    } cases[] = {
        {&RunPlanCommand, {"--plan"}, "メニューがありません"},
        {&RunCsvCommand,
         {"--export-csv", JoinPath(rec, QStringLiteral("x.csv"))},
         "書き出したセット数: 1"},
        {&RunPlanCommand,
         {"--export-routines", JoinPath(rec, QStringLiteral("r.csv"))},
         "書き出しました"},
        {&RunBackupCommand, {"--list-backups"}, "exercise_"},
        {&RunMasterCommand, {"--rename-exercise", "01", "01", "新しい名前"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto [status, out, err] = RunIn(layout, c.run, c.arguments);
        if (*c.said == 0) {
            EXPECT_EQ(status, kCommandFailed);
            EXPECT_EQ(err, kCommandWhileRunningMessage + QLatin1Char('\n'));
        } else {
            EXPECT_EQ(status, kCommandOk) << err.toStdString();
            EXPECT_TRUE(out.contains(QString::fromUtf8(c.said))) << out.toStdString();
        }
        EXPECT_TRUE(ReadBytes(log).startsWith(windowLog));
    }
    EXPECT_TRUE(ReadBytes(JoinPath(rec, QStringLiteral("x.csv"))).contains("107.5"));
    window.kill();
    window.waitForFinished(10000);
}

// A command that holds the folder's lock: a copy in the making left by a killed merge is
// removed before it does its work, whatever the command.
TEST(CommandGuard, ACommandRemovesCopiesLeftInTheMaking) {
    TempLayout layout;
    const QString folder = layout.folder(QStringLiteral("db_backup"));
    const QString part = JoinPath(folder, QStringLiteral(".merge_exercise.sqlite3.part"));
    const QString journal = part + QStringLiteral("-journal");
    for (const QString& path : {part, journal}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("part"), 4);
    }
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    EXPECT_EQ(RunBackupCommand({QStringLiteral("Valdrome"), QStringLiteral("--check-database")},
                               layout.programFolder(), QStringLiteral("Valdrome"),
                               QDateTime(QDate(2024, 6, 1), QTime(7, 0)), outStream, errStream),
              kCommandOk)
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_FALSE(QFile::exists(journal));
}

// The built program started by the launcher (which names itself in SORVENKA_COMMAND_NAME):
// the usage of every command family names the launcher, like --help, never the program file.
TEST(CommandGuard, TheUsageNamesTheLauncherAsTheHelpDoes) {
    const QString program = qEnvironmentVariable("VALDROME_EXE");
    ASSERT_FALSE(program.isEmpty());
    TempLayout layout;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SORVENKA_COMMAND_NAME"), QStringLiteral("sorvenka"));
    environment.insert(QStringLiteral("SORVENKA_PROGRAM_FOLDER"), layout.programFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const struct {
        QStringList arguments;
        const char* usage;
    } cases[] = {
        {{"--help"}, "  sorvenka --merge-exercise GRP EXER"},
        {{"--bogus"}, "  sorvenka --list-backups"},
        {{"--export-csv", "a.csv", "--group", "01"}, "  sorvenka --import-csv FILE|-"},
        {{"--merge-exercise", "01", "01"}, "  sorvenka --merge-exercise GRP EXER"},
        {{"--restore-backup"}, "  sorvenka --restore-backup NAME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString said =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.arguments.first() == "--help" ? 0 : kCommandUsage);
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.usage))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Valdrome"))) << said.toStdString();
    }
}

}  // namespace
}  // namespace sorvenka::testing
