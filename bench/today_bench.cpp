// Training from the main window on ten years and more of daily training (100,000 sets) with a
// routine of two days of 8 items: the plan of 今日 shown with its next set filled in (as after
// each 登録), and a whole set stored through 完了して登録 with everything that follows it (the
// record list, the 前回 panel, the plan and its next set). Medians; targets at most 50 ms for
// the plan and 100 ms for the set.
// Usage: today_bench   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <QApplication>
#include <cstdio>

#include "bench_support.h"
#include "main_window/main_window.h"
#include "routines/day_choice.h"
#include "support/temp_layout.h"
#include "today_window/today_panel.h"
#include "two_day_routine.h"

using namespace sorvenka;
using namespace sorvenka::bench;

namespace {

constexpr int kSets = 100000;
constexpr int kRounds = 31;

// The median of the rounds of one piece of work, wall and processor time.
struct Timing {
    double wallMs = 0, cpuMs = 0;
};
Timing Time(int rounds, const std::function<void()>& before, const std::function<void()>& work) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < rounds; ++i) {
        before();
        const double w = NowMs(CLOCK_MONOTONIC), c = NowMs(CLOCK_THREAD_CPUTIME_ID);
        work();
        wall.push_back(NowMs(CLOCK_MONOTONIC) - w);
        cpu.push_back(NowMs(CLOCK_THREAD_CPUTIME_ID) - c);
    }
    return {Median(wall), Median(cpu)};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::OpenDatabase env;
    qint64 routineId = 0;
    if (!FillDailySets(env.layout.dbPath(), kSets) ||
        !StoreTwoDayRoutine(env.db.connection(), routineId)) {
        std::fprintf(stderr, "could not fill the database\n");
        return 1;
    }
    // The morning after the last day of the log, on day A (its exercises are all in the masters).
    env.platform.clock = QDateTime(kLastDay.addDays(1), QTime(7, 0));
    RoutineBook book;
    if (!ReadRoutineBook(env.db.connection(), book) ||
        !SaveDayChoice(env.db.connection(), routineId, FormatYmd(kLastDay.addDays(1)),
                       book.daysOf(routineId).front().id)) {
        std::fprintf(stderr, "could not choose the day\n");
        return 1;
    }
    MainWindow window(WindowContext{env.db, env.platform, env.layout.dbPath(), env.layout.base(),
                                    QStringLiteral("Valdrome")});
    window.Form_Load();
    window.show();
    QApplication::processEvents();
    if (!window.todayPanel->nextSet()) {
        std::fprintf(stderr, "no next set: %s\n", qPrintable(window.todayPanel->lblNext->text()));
        return 1;
    }
    std::printf("%d sets; %s; %d lines; %s\n", kSets, qPrintable(window.todayPanel->lblDay->text()),
                window.todayPanel->lstPlan->count(),
                qPrintable(window.todayPanel->lblNext->text()));

    const Timing plan = Time(
        kRounds, [] {}, [&] { window.refreshToday(true); });
    // Each round stores the day's first set again: the set of the round before is taken out
    // first and the plan shown anew, outside the time taken.
    const QString today = FormatYmd(kLastDay.addDays(1));
    const Timing stored = Time(
        kRounds,
        [&] {
            env.layout.exec(QStringLiteral("delete from t_exer where ymd = '%1';").arg(today));
            window.refreshToday(true);
            window.cmdStartSet->click();
            env.platform.clock = env.platform.clock.addSecs(60);
        },
        [&] {
            window.cmdFinishInsert->click();
            env.platform.clock = env.platform.clock.addSecs(120);
        });
    if (!env.platform.shown.empty()) {
        std::fprintf(stderr, "a message: %s\n", qPrintable(env.platform.shown.front().text));
        return 1;
    }
    std::printf("medians of %d rounds\n", kRounds);
    std::printf("  plan shown, next set filled:  wall %7.2f ms  cpu %7.2f ms  (target <= 50 ms)\n",
                plan.wallMs, plan.cpuMs);
    std::printf("  完了して登録, plan following: wall %7.2f ms  cpu %7.2f ms  (target <= 100 ms)\n",
                stored.wallMs, stored.cpuMs);
    std::printf("  after: %s\n", qPrintable(window.todayPanel->lblNext->text()));
    return 0;
}
