// "メニュー": the routines and today's plan, one per main window, following the date and every
// stored change; a plan line fills the entry as 前回の値 does and sets the rest clock's length.
#include "main_window/main_window.h"
#include "routine_window/routine_window.h"

namespace sorvenka {

void MainWindow::cmdRoutine_Click() {
    auto* routines = findChild<RoutineWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (routines == nullptr) {
        routines =
            new RoutineWindow(RoutineContext{db_, platform_, [this] { return txtYmd->text(); },
                                             [this](const PlanFill& fill) { fillFromPlan(fill); }},
                              this);
        // After the window's own behaviours, as the 前回 panel follows them.
        connect(txtYmd, &QLineEdit::textChanged, routines, [routines] { routines->refreshPlan(); });
        for (QPushButton* button : {cmdInsert, cmdUpdate, cmdDelete})
            connect(button, &QPushButton::clicked, routines,
                    [routines] { routines->refreshPlan(); });
        // The routine shown there is the one trained from the main window too.
        connect(routines->cboRoutine, &QComboBox::currentIndexChanged, this,
                [this] { refreshToday(false); });
    } else if (!routines->isVisible()) {
        // Closed meanwhile: the masters or the routines may have changed (an import, a restore).
        routines->refresh();
    }
    routines->show();
    routines->raise();
    routines->activateWindow();
}

void MainWindow::refreshShownRoutines() {
    // A hidden one reads everything again when it is shown.
    auto* routines = findChild<RoutineWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (routines != nullptr && routines->isVisible()) routines->refresh();
}

}  // namespace sorvenka
