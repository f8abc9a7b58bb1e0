// 今日: the day's plan beside the entry. After every stored change and when the date turns to
// today, its next set is marked and filled into the entry, so that a planned set takes only
// 開始 and 完了して登録; a click on a line fills that line instead.
#include <QTimer>

#include "common/platform.h"
#include "common/text_tests.h"
#include "db/database.h"
#include "last_session/rest_clock.h"
#include "last_session_window/last_session_panel.h"
#include "main_window/main_window.h"
#include "routine_window/routine_window.h"
#include "routines/day_plan.h"
#include "set_marks_window/set_marks_entry.h"
#include "today_window/today_panel.h"

namespace sorvenka {

namespace {

// The rest clock's length; a length the list does not offer joins it in its place.
void ChooseRestLength(QComboBox* lengths, int seconds) {
    int at = lengths->findData(seconds);
    if (at < 0) {
        at = 0;
        while (at < lengths->count() && lengths->itemData(at).toInt() < seconds) ++at;
        lengths->insertItem(at, seconds == 0 ? QStringLiteral("なし") : RestText(seconds), seconds);
    }
    lengths->setCurrentIndex(at);
}

}  // namespace

void MainWindow::buildTodayPanel() {
    todayPanel = new TodayPanel(this);
    todayPanel->setGeometry(1048, 258, 209, 164);
    setTabOrder(cmdMore, todayPanel->lstPlan);
    setTabOrder(todayPanel->lstPlan, lastSessionPanel->lstSets);
    connect(todayPanel, &TodayPanel::setChosen, this,
            [this](const PlanFill& fill) { fillFromPlan(fill); });
    // After the window's own behaviours and the 前回 panel, as a user would see them.
    connect(this, &MainWindow::setStored, this, [this] { refreshToday(true); });
    connect(this, &MainWindow::setDeleted, this, [this] { refreshToday(true); });
    // The load's date is not yet a showing: the plan waits for the window to be on the screen.
    connect(txtYmd, &QLineEdit::textChanged, this, [this] {
        if (todayShown_) refreshToday(isDateToday());
    });
}

bool MainWindow::isDateToday() {
    return txtYmd->text() == platform_.now().date().toString(QStringLiteral("yyyy/MM/dd"));
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Back from another window (メニュー, an import, a restore): the plan may have changed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && todayShown_)
        refreshToday(false);
}

void MainWindow::refreshToday(bool fillNext) {
    if (!db_.isOpen() || todayPanel == nullptr) return;
    todayShown_ = true;
    const QString ymd = txtYmd->text();
    if (!IsValidYmd(ymd)) return;  // a half-typed date changes nothing
    RoutineBook book;
    if (!ReadRoutineBook(db_.connection(), book)) {
        todayPanel->showMessage(QStringLiteral("メニューを読めませんでした"));
        return;
    }
    // The routine メニュー shows; the first one until it is opened.
    qint64 routineId = book.routines.empty() ? 0 : book.routines.front().id;
    if (auto* routines = findChild<RoutineWindow*>(QString(), Qt::FindDirectChildrenOnly))
        if (book.routine(routines->cboRoutine->currentData().toLongLong()))
            routineId = routines->cboRoutine->currentData().toLongLong();
    if (routineId == 0) {
        todayPanel->showMessage(QStringLiteral("メニューを作ると、ここに今日の予定が出ます"));
        return;
    }
    const DayPlan plan = ComputeDayPlan(db_.connection(), book, routineId, ymd);
    if (!plan.ok) {
        todayPanel->showMessage(QStringLiteral("メニューを計算できませんでした: ") + plan.error);
        return;
    }
    todayPanel->showPlan(plan, !fillNext);
    if (fillNext && todayPanel->nextSet()) fillFromPlan(todayPanel->nextSet()->fill);
}

void MainWindow::fillFromPlan(const PlanFill& fill) {
    SelectItemByCode(lstGrp, fill.grpCd);
    SelectItemByCode(lstExer, fill.exerCd);
    // Filled only when the exercise is the one now chosen.
    if (selectedText(lstGrp).left(2) != fill.grpCd || selectedText(lstExer).left(2) != fill.exerCd)
        return;
    fillEntryValues(fill.load, fill.loadUnit, fill.count, fill.countUnit, fill.minutes,
                    fill.seconds);
    ChooseRestLength(lastSessionPanel->cboRest, fill.restSec);
    // A set of a warm-up row is stored as a warm-up; its effort is the lifter's to say.
    if (setMarksEntry) setMarksEntry->setMarks(SetMarks{fill.warmup, std::nullopt, std::nullopt});
}

void MainWindow::fillEntryValues(const QString& load, const QString& loadUnit, const QString& count,
                                 const QString& countUnit, const QString& minutes,
                                 const QString& seconds) {
    txtTarget->setText(load);
    if (!loadUnit.isEmpty()) SelectItemByCode(lstUnitTarget, loadUnit);
    if (!count.isEmpty() || (minutes.isEmpty() && seconds.isEmpty())) {
        txtCountMin->setText(QString());
        txtCountSec->setText(QString());
        txtCount->setText(count);
        if (!countUnit.isEmpty()) SelectItemByCode(lstUnit, countUnit);
    } else {
        // Typing the seconds empties the count's unit, as for a timed set typed by hand.
        txtCount->setText(QString());
        txtCountMin->setText(minutes);
        txtCountSec->setText(seconds);
    }
}

}  // namespace sorvenka
