#include "set_marks_window/set_marks_entry.h"

#include <QHBoxLayout>

namespace sorvenka {

namespace {

// Item data: the RPE in halves (2 to 20), the RIR as -1 - rir, 0 for none.
constexpr int kNone = 0;
int RpeData(double rpe) {
    return static_cast<int>(rpe * 2.0);
}
int RirData(int rir) {
    return -1 - rir;
}

}  // namespace

SetMarksEntry::SetMarksEntry(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    chkWarmup = new QCheckBox(QStringLiteral("ウォームアップ"), this);
    chkWarmup->setAccessibleName(QStringLiteral("ウォームアップ"));
    chkWarmup->setToolTip(
        QStringLiteral("ウォームアップのセット: 回数の集計・記録・メニューの進み方に数えません"));
    cboEffort = new QComboBox(this);
    cboEffort->setAccessibleName(QStringLiteral("きつさ（RPE・RIR）"));
    cboEffort->setToolTip(QStringLiteral("RPE（10が限界）か RIR（あと何回できたか）"));
    cboEffort->addItem(QStringLiteral("RPE/RIR"), kNone);
    for (int halves = 20; halves >= 2; --halves)
        cboEffort->addItem(QStringLiteral("RPE ") + RpeText(halves / 2.0), halves);
    for (int rir = 0; rir <= 10; ++rir)
        cboEffort->addItem(QStringLiteral("RIR %1").arg(rir), RirData(rir));
    cboEffort->setMaxVisibleItems(cboEffort->count());
    row->addWidget(chkWarmup);
    row->addWidget(cboEffort, 1);
}

SetMarks SetMarksEntry::marks() const {
    SetMarks marks;
    marks.warmup = chkWarmup->isChecked();
    if (cboEffort->currentIndex() == loadedIndex_) {
        marks.rpe = loaded_.rpe;
        marks.rir = loaded_.rir;
        return marks;
    }
    const int data = cboEffort->currentData().toInt();
    if (data > 0) marks.rpe = data / 2.0;
    if (data < 0) marks.rir = -1 - data;
    return marks;
}

void SetMarksEntry::setMarks(const SetMarks& marks) {
    loaded_ = marks;
    chkWarmup->setChecked(marks.warmup);
    int data = kNone;
    if (marks.rpe && IsValidRpe(*marks.rpe))
        data = RpeData(*marks.rpe);
    else if (marks.rir && IsValidRir(*marks.rir))
        data = RirData(*marks.rir);
    loadedIndex_ = std::max(0, cboEffort->findData(data));
    cboEffort->setCurrentIndex(loadedIndex_);
}

}  // namespace sorvenka
