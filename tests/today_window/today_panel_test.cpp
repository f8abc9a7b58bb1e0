// 今日 in the main window, through the real widgets on a real database: a planned day trained
// with 開始 and 完了して登録 alone, the next set marked, selected and filled after each, a click
// on another line, the date, and lines that are never cut.
#include "today_window/today_panel.h"

#include <QApplication>
#include <QTest>

#include "last_session_window/last_session_panel.h"
#include "main_window/entry_window_fixture.h"
#include "routines/plan_text.h"
#include "routines/routine_fixture.h"
#include "support/accessible_names.h"

namespace sorvenka::testing {
namespace {

class TodayPanelTest : public EntryWindowTest {
  protected:
    // 2024/05/10: one set of another exercise at sweat level 3. The routine 全身, day A: bench
    // press (2 × 5 from 60 kg, rest 2:00) then squat (2 × 5 from 100 kg, rest 3:00); the default
    // warm-up ramp before each.
    void SetUp() override {
        open(QStringLiteral(
            "insert into t_exer values ('2024/05/10','02','01',1,'18:00:00','18:01:00',20,'kg',"
            "10,'回',null,null,'3',null);"));
        sqlite3* db = fx.db.connection();
        const RoutineDay day = StoreOneDayRoutine(db, QStringLiteral("全身"), QStringLiteral("A"));
        routineId = day.routineId;
        RoutineItem bench;
        bench.dayId = day.id;
        bench.grpCd = QStringLiteral("01");
        bench.exerCd = QStringLiteral("01");
        bench.workingSets = 2;
        bench.repMin = bench.repMax = 5;
        bench.startLoad = 60;
        bench.restSec = 120;
        ASSERT_TRUE(AddItem(db, bench));
        RoutineItem squat = bench;
        squat.grpCd = QStringLiteral("03");
        squat.startLoad = 100;
        squat.restSec = 180;
        ASSERT_TRUE(AddItem(db, squat));
        // The plan, shown once the window is on the screen.
        for (int i = 0; i < 20 && !w->todayPanel->nextSet(); ++i) QTest::qWait(10);
    }

    TodayPanel* panel() const { return w->todayPanel; }
    DayPlan plan() const {
        RoutineBook book;
        EXPECT_TRUE(ReadRoutineBook(fx.db.connection(), book));
        return ComputeDayPlan(fx.db.connection(), book, routineId, kToday);
    }
    std::optional<PlanSet> selectedSet() const {
        return panel()->setAt(MainWindow::selectedRow(panel()->lstPlan));
    }
    // A user's click on the row.
    void clickRow(int row) {
        QListWidgetItem* line = panel()->lstPlan->item(row);
        ASSERT_NE(line, nullptr);
        panel()->lstPlan->scrollToItem(line);
        QTest::mouseClick(panel()->lstPlan->viewport(), Qt::LeftButton, {},
                          panel()->lstPlan->visualItemRect(line).center());
    }
    void expectFilled(const PlanFill& fill) {
        EXPECT_EQ(MainWindow::selectedText(w->lstGrp).left(2), fill.grpCd);
        EXPECT_EQ(MainWindow::selectedText(w->lstExer).left(2), fill.exerCd);
        EXPECT_EQ(w->txtTarget->text(), fill.load);
        EXPECT_EQ(MainWindow::selectedText(w->lstUnitTarget), fill.loadUnit);
        EXPECT_EQ(w->txtCount->text(), fill.count);
        EXPECT_EQ(w->lastSessionPanel->cboRest->currentData().toInt(), fill.restSec);
    }

    qint64 routineId = 0;
};

TEST_F(TodayPanelTest, AClickFillsThatLineAndTheNextSetFollowsStoredChanges) {
    const DayPlan start = plan();
    const std::vector<PlanSet> sets = PlanSets(start);
    // The squat's first work set, out of turn.
    int squatRow = -1;
    for (int row = 0; row < static_cast<int>(sets.size()); ++row)
        if (!sets[row].isWarmup() && start.lines[sets[row].line].item == 1 && squatRow < 0)
            squatRow = row;
    ASSERT_GT(squatRow, 0);
    clickRow(squatRow);
    expectFilled(FillForSet(start, sets[squatRow]));
    // Coming back to the window keeps the choice; nothing is stored by a click.
    w->refreshToday(false);
    EXPECT_EQ(selectedSet(), sets[squatRow]);
    EXPECT_EQ(storedSets(), 1);

    w->cmdStartSet->click();
    w->cmdFinishInsert->click();
    EXPECT_EQ(scalar(QStringLiteral(
                  "select printf('%g', target) || 'x' || cnt from t_exer where grp_cd = '03' "
                  "and ymd = '2024/05/14'")),
              QStringLiteral("100x5"));
    // After 登録 the first set not done is next again: the bench's bar.
    EXPECT_EQ(panel()->nextSet()->set, sets[0]);
    EXPECT_EQ(selectedSet(), sets[0]);
    expectFilled(FillForSet(start, sets[0]));

    // Another date shows its plan without touching the entry; today fills the next set again.
    w->txtTarget->setText(QStringLiteral("33"));
    w->txtYmd->setText(QStringLiteral("2024/05/13"));
    EXPECT_EQ(w->txtTarget->text(), QStringLiteral("33"));
    EXPECT_TRUE(panel()->nextSet().has_value());
    w->txtYmd->setText(kToday);
    expectFilled(FillForSet(start, sets[0]));

    // 削除 of the squat: its line is to do again, and the next set is filled.
    selectRecord({kToday, QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("1")});
    w->txtTarget->setText(QStringLiteral("33"));
    w->cmdDelete->click();
    EXPECT_EQ(storedSets(), 1);
    EXPECT_FALSE(IsSetDone(plan(), sets[squatRow]));
    expectFilled(FillForSet(start, sets[0]));
}

TEST_F(TodayPanelTest, LinesAreWholeWithTheReasonOnHoverAndSpoken) {
    // A long exercise name in the plan.
    fx.layout.exec(QStringLiteral(
        "update m_exer set exer_name = 'インクライン・ダンベル・ショルダープレス（ニュートラル）' "
        "where grp_cd = '01' and exer_cd = '01';"));
    w->refreshToday(false);
    EXPECT_EQ(panel()->lstPlan->accessibleName(), QStringLiteral("今日のメニュー"));
    const QListWidget* list = panel()->lstPlan;
    ASSERT_GT(list->count(), 4);
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(row);
        const QListWidgetItem* line = list->item(row);
        const QRect shown = list->visualItemRect(line);
        // Laid out a little narrower than the line's rectangle, the text still fits it.
        const QRect needed =
            QFontMetrics(line->font())
                .boundingRect(QRect(0, 0, shown.width() - 8, 1000), Qt::TextWordWrap, line->text());
        EXPECT_LE(needed.height(), shown.height()) << line->text().toStdString();
        EXPECT_LE(needed.width(), list->viewport()->width());
        EXPECT_FALSE(line->toolTip().isEmpty());
        EXPECT_EQ(line->data(Qt::AccessibleDescriptionRole).toString(), line->toolTip());
    }
    // The next set under the list, whole too.
    const QLabel* next = panel()->lblNext;
    EXPECT_TRUE(next->text().contains(QStringLiteral("ショルダープレス")));
    EXPECT_LE(QFontMetrics(next->font())
                  .boundingRect(QRect(0, 0, next->contentsRect().width(), 1000), Qt::TextWordWrap,
                                next->text())
                  .height(),
              next->contentsRect().height());
    // A work line: label, name, done/planned, target; its reason on hover.
    const DayPlan now = plan();
    const std::vector<PlanSet> sets = PlanSets(now);
    for (int row = 0; row < list->count(); ++row) {
        if (sets[row].isWarmup()) {
            EXPECT_TRUE(list->item(row)->text().contains(QStringLiteral("W  ")));
            continue;
        }
        const ItemPlan& item = now.items[now.lines[sets[row].line].item];
        EXPECT_TRUE(list->item(row)->text().contains(item.exerciseName));
        EXPECT_TRUE(list->item(row)->text().contains(QStringLiteral("0/2")));
        EXPECT_TRUE(list->item(row)->text().contains(TargetText(item)));
        EXPECT_TRUE(list->item(row)->toolTip().startsWith(item.target.reason));
    }
}

TEST_F(TodayPanelTest, ThePlanWaitsUntilTheWindowIsOnTheScreen) {
    w.reset();
    MainWindow late(WindowContext{fx.db, fx.platform, fx.layout.dbPath(), fx.layout.base(),
                                  QStringLiteral("Valdrome")});
    late.Form_Load();  // sets today's date: no plan computed yet, the start does not wait
    EXPECT_EQ(late.todayPanel->lstPlan->count(), 0);
    late.show();
    for (int i = 0; i < 20 && !late.todayPanel->nextSet(); ++i) QTest::qWait(10);
    ASSERT_TRUE(late.todayPanel->nextSet().has_value());
    EXPECT_EQ(late.txtTarget->text(), FillForSet(plan(), late.todayPanel->nextSet()->set).load);
}

TEST_F(TodayPanelTest, WithoutARoutineThePanelSaysHowToGetOne) {
    sqlite3* db = fx.db.connection();
    RoutineBook book;
    ASSERT_TRUE(ReadRoutineBook(db, book));
    ASSERT_TRUE(DeleteRoutine(db, book.routines.front().id));
    w->txtTarget->setText(QStringLiteral("33"));
    w->refreshToday(true);
    EXPECT_EQ(panel()->lstPlan->count(), 0);
    EXPECT_FALSE(panel()->nextSet().has_value());
    EXPECT_TRUE(panel()->lblNext->text().contains(QStringLiteral("メニューを作る")));
    EXPECT_EQ(w->txtTarget->text(), QStringLiteral("33"));
}

}  // namespace
}  // namespace sorvenka::testing
