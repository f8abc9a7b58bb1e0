#include "today_window/today_panel.h"

#include "routines/plan_text.h"
#include "routines/progression.h"

namespace sorvenka {

namespace {

QString ExerciseName(const ItemPlan& item) {
    return item.exerciseName.isEmpty() ? item.item.grpCd + QStringLiteral("/") + item.item.exerCd
                                       : item.exerciseName;
}

QString WarmupText(const ItemPlan& item, const WarmupRow& row) {
    return QStringLiteral("%1%2 × %3%4")
        .arg(LoadText(row.load), item.target.loadUnit)
        .arg(row.reps)
        .arg(item.item.countUnit);
}

// The line as listed: W or the superset label, the exercise, done/planned and the target.
QString LineText(const DayPlan& plan, const PlanSet& set) {
    const PlanLine& line = plan.lines[set.line];
    const ItemPlan& item = plan.items[line.item];
    if (set.isWarmup())
        return QStringLiteral("W  %1  %2")
            .arg(ExerciseName(item), WarmupText(item, item.warmups[set.warmup]));
    QString text = line.label.isEmpty() ? QString() : line.label + QStringLiteral(" ");
    return text + QStringLiteral("%1  %2/%3  %4")
                      .arg(ExerciseName(item))
                      .arg(item.done)
                      .arg(item.planned)
                      .arg(TargetText(item));
}

// On hover and in the spoken description: why this load, and how to load the bar.
QString LineDescription(const DayPlan& plan, const PlanSet& set) {
    const ItemPlan& item = plan.items[plan.lines[set.line].item];
    if (set.isWarmup())
        return QStringLiteral("ウォームアップ %1  %2")
            .arg(WarmupText(item, item.warmups[set.warmup]), item.warmups[set.warmup].platesText)
            .trimmed();
    QString text = item.target.reason;
    if (item.platesApply && !item.platesText.isEmpty())
        text += QStringLiteral("\n") + item.platesText;
    return text;
}

QString NextText(const DayPlan& plan, const std::optional<NextSet>& next) {
    if (!next) return QStringLiteral("次のセット: なし（予定のセットはすべて終わりました）");
    const PlanLine& line = plan.lines[next->set.line];
    const ItemPlan& item = plan.items[line.item];
    if (next->set.isWarmup())
        return QStringLiteral("次: W %1 %2")
            .arg(ExerciseName(item), WarmupText(item, item.warmups[next->set.warmup]));
    const QString label = line.label.isEmpty() ? QString() : line.label + QStringLiteral(" ");
    return QStringLiteral("次: %1%2 %3").arg(label, ExerciseName(item), TargetText(item));
}

// A label's text is what a screen reader speaks; setting the name tells the reader it changed.
void ShowSpoken(QLabel* label, const QString& text) {
    label->setText(text);
    label->setToolTip(text);
    if (label->accessibleName() != text) label->setAccessibleName(text);
}

}  // namespace

TodayPanel::TodayPanel(QWidget* parent) : QWidget(parent) {
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    lblDay = new QLabel(this);
    lblDay->setGeometry(2, 0, 205, 15);
    lstPlan = new QListWidget(this);
    lstPlan->setGeometry(0, 16, 209, 114);
    lstPlan->setAccessibleName(QStringLiteral("今日のメニュー"));
    lstPlan->setSelectionMode(QAbstractItemView::SingleSelection);
    // A line longer than the list is wide goes on over two lines, never cut.
    lstPlan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPlan->setWordWrap(true);
    lstPlan->setTextElideMode(Qt::ElideNone);
    lstPlan->setResizeMode(QListView::Adjust);
    lblNext = new QLabel(this);
    // Two lines: a long name goes on, never cut.
    lblNext->setGeometry(2, 132, 205, 32);
    lblNext->setWordWrap(true);
    lblNext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNext->setAccessibleDescription(QStringLiteral("次のセット"));
    connect(lstPlan, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(lstPlan->row(item)); });
    connect(lstPlan, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(lstPlan->row(item)); });
    showMessage(QStringLiteral("メニューを作ると、ここに今日の予定が出ます"));
}

void TodayPanel::showMessage(const QString& text) {
    plan_ = DayPlan{};
    sets_.clear();
    next_.reset();
    chosen_.reset();
    lstPlan->clear();
    lblDay->setText(QStringLiteral("今日"));
    lblDay->setToolTip(QString());
    ShowSpoken(lblNext, text);
}

void TodayPanel::showPlan(const DayPlan& plan, bool keepChoice) {
    if (plan.day.id == 0) {
        showMessage(QStringLiteral("この日に行う日はありません"));
        return;
    }
    const PlanSet kept = keepChoice && chosen_ ? *chosen_ : PlanSet{};
    plan_ = plan;
    sets_ = PlanSets(plan_);
    next_ = FindNextSet(plan_);
    chosen_.reset();
    lblDay->setText(QStringLiteral("今日 「%1」 %2").arg(plan_.day.name, plan_.routine.name));
    lblDay->setToolTip(lblDay->text());

    lstPlan->clear();
    int selected = -1;
    for (int row = 0; row < static_cast<int>(sets_.size()); ++row) {
        const PlanSet& set = sets_[row];
        const bool isNext = next_ && next_->set == set;
        auto* line = new QListWidgetItem(
            (isNext ? QStringLiteral("▶ ") : QString()) + LineText(plan_, set), lstPlan);
        const QString description = LineDescription(plan_, set);
        line->setToolTip(description);
        line->setData(Qt::AccessibleDescriptionRole, description);
        QFont font = lstPlan->font();
        if (isNext) {
            font.setBold(true);
            selected = row;
        } else if (IsSetDone(plan_, set)) {
            font.setStrikeOut(true);
            line->setForeground(palette().placeholderText());
        }
        line->setFont(font);
        if (kept == set && !IsSetDone(plan_, set)) {
            selected = row;
            chosen_ = set;
        }
    }
    selectRow(selected);
    ShowSpoken(lblNext, NextText(plan_, next_));
}

std::optional<PlanSet> TodayPanel::setAt(int row) const {
    if (row < 0 || row >= static_cast<int>(sets_.size())) return std::nullopt;
    return sets_[row];
}

void TodayPanel::choose(int row) {
    const std::optional<PlanSet> set = setAt(row);
    if (!set) return;
    chosen_ = set;
    Q_EMIT setChosen(FillForSet(plan_, *set));
}

void TodayPanel::selectRow(int row) {
    if (row < 0) {
        lstPlan->clearSelection();
        return;
    }
    lstPlan->setCurrentRow(row);
    lstPlan->scrollToItem(lstPlan->item(row), QAbstractItemView::PositionAtCenter);
}

}  // namespace sorvenka
