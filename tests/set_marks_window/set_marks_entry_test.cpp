// ウォームアップ and the effort through the real main window: a warm-up stored with 登録, loaded
// again by the record list's selection, changed to a work set with an RIR by 更新, and gone with
// 削除.
#include "set_marks_window/set_marks_entry.h"

#include <QTest>

#include "main_window/entry_window_fixture.h"
#include "routines/next_set.h"

namespace sorvenka::testing {
namespace {

class SetMarksEntryTest : public EntryWindowTest {
  protected:
    SetMarksEntry& entry() { return *w->setMarksEntry; }
    void pickEffort(const char* text) {
        const int index = entry().cboEffort->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        entry().cboEffort->setCurrentIndex(index);
    }
    QString storedMarks() {
        return scalar(QStringLiteral(
            "select ifnull(group_concat(set_num || ':' || warmup || '/' || ifnull(rpe, '') || '/'"
            " || ifnull(rir, ''), ' '), 'none') from s_set_marks"));
    }
    const RecordKey first{kToday, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("1")};
};

TEST_F(SetMarksEntryTest, AWarmupIsStoredLoadedAndChangedToAWorkSet) {
    EXPECT_EQ(entry().chkWarmup->accessibleName(), QStringLiteral("ウォームアップ"));
    EXPECT_FALSE(entry().cboEffort->accessibleName().isEmpty());
    EXPECT_EQ(entry().marks(), SetMarks{}) << "empty by default";

    enterCountSet();
    QTest::mouseClick(entry().chkWarmup, Qt::LeftButton);
    pickEffort("RPE 6.5");
    QTest::mouseClick(w->cmdInsert, Qt::LeftButton);
    ASSERT_EQ(storedSets(), 1);
    EXPECT_EQ(storedMarks(), QStringLiteral("1:1/6.5/"));
    // Ready for the next set: the marks are emptied with the other per-set fields.
    EXPECT_FALSE(entry().chkWarmup->isChecked());
    EXPECT_EQ(entry().cboEffort->currentIndex(), 0);

    // A second, plain set stores no marks.
    enterCountSet();
    w->txtHMS[0]->setText(QStringLiteral("08:20:00"));
    w->txtHMS[1]->setText(QStringLiteral("08:22:00"));
    QTest::mouseClick(w->cmdInsert, Qt::LeftButton);
    ASSERT_EQ(storedSets(), 2);
    EXPECT_EQ(storedMarks(), QStringLiteral("1:1/6.5/"));

    selectRecord(first);
    EXPECT_TRUE(entry().chkWarmup->isChecked());
    EXPECT_EQ(entry().cboEffort->currentText(), QStringLiteral("RPE 6.5"));
    QTest::mouseClick(entry().chkWarmup, Qt::LeftButton);
    pickEffort("RIR 2");
    fx.platform.answers.push_back(Answer::Yes);
    QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(storedMarks(), QStringLiteral("1:0//2"));

    // The other set loads as a fresh one: nothing of the first stays in the row.
    selectRecord({kToday, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2")});
    EXPECT_EQ(entry().marks(), SetMarks{});

    selectRecord(first);
    EXPECT_EQ(entry().marks(), (SetMarks{false, std::nullopt, 2}));
    fx.platform.answers.push_back(Answer::Ok);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(storedSets(), 1);
    EXPECT_EQ(storedMarks(), QStringLiteral("none"));
    EXPECT_EQ(entry().marks(), SetMarks{});
}

TEST_F(SetMarksEntryTest, ASetOfAWarmupRowOfThePlanIsEnteredAsAWarmup) {
    pickEffort("RPE 9");
    PlanFill fill;
    fill.grpCd = QStringLiteral("01");
    fill.exerCd = QStringLiteral("01");
    fill.load = QStringLiteral("40");
    fill.loadUnit = QStringLiteral("kg");
    fill.count = QStringLiteral("5");
    fill.countUnit = QStringLiteral("回");
    fill.warmup = true;
    w->fillFromPlan(fill);
    EXPECT_EQ(entry().marks(), (SetMarks{true, std::nullopt, std::nullopt}));
    fill.warmup = false;
    w->fillFromPlan(fill);
    EXPECT_EQ(entry().marks(), SetMarks{});
}

TEST_F(SetMarksEntryTest, ARowSitsInTheFreeAreaClearOfEveryOtherControl) {
    const QRect row = entry().geometry();
    EXPECT_GE(row.left(), 1048);
    EXPECT_GE(row.top(), 160);
    EXPECT_LE(row.right(), w->width());
    for (QWidget* other : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &entry() || !other->isVisibleTo(w.get())) continue;
        EXPECT_FALSE(row.intersects(other->geometry()))
            << other->objectName().toStdString() << " " << other->metaObject()->className();
    }
    // Each picker's text is shown whole.
    for (int i = 0; i < entry().cboEffort->count(); ++i)
        EXPECT_LE(
            entry().cboEffort->fontMetrics().horizontalAdvance(entry().cboEffort->itemText(i)),
            entry().cboEffort->width());
    EXPECT_LE(entry().chkWarmup->sizeHint().width(), entry().chkWarmup->width());
}

}  // namespace
}  // namespace sorvenka::testing
