#pragma once

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <optional>
#include <vector>

#include "routines/next_set.h"

namespace sorvenka {

// 今日: the day's plan set by set, warm-up rows marked W, each line with its done and planned
// sets and its target, the reason on hover and in the spoken description. The next set is
// marked and selected; a click on a line offers that set instead.
class TodayPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TodayPanel(QWidget* parent = nullptr);

    // Shows the plan and marks its next set. The set a click chose stays selected when
    // keepChoice is set and it is still to do; otherwise the next set is selected.
    void showPlan(const DayPlan& plan, bool keepChoice);
    // No plan to show, and why.
    void showMessage(const QString& text);

    const std::optional<NextSet>& nextSet() const { return next_; }
    // The set of a row of lstPlan; none for a row out of range.
    std::optional<PlanSet> setAt(int row) const;

    QLabel* lblDay;        // the routine's day
    QListWidget* lstPlan;  // 今日のメニュー
    QLabel* lblNext;       // the next set in words, spoken when it changes

  Q_SIGNALS:
    // A line was clicked or activated: its values go into the entry.
    void setChosen(const PlanFill& fill);

  private:
    void choose(int row);
    void selectRow(int row);

    DayPlan plan_;
    std::vector<PlanSet> sets_;  // by row of lstPlan
    std::optional<NextSet> next_;
    std::optional<PlanSet> chosen_;
};

}  // namespace sorvenka
