// その他: the buttons used now and then (CSV, the masters, a restore) as one menu, so that
// the day's plan gets the free area. Each stays a button of its own, out of sight, which the
// menu's entry clicks: its name and behaviour are those of the button.
#include <QMenu>

#include "main_window/main_window.h"

namespace sorvenka {

void MainWindow::buildMoreMenu() {
    auto* menu = new QMenu(cmdMore);
    menu->setAccessibleName(QStringLiteral("その他"));
    for (QPushButton* button : {cmdCsvExport, cmdCsvImport, cmdMasters, cmdRestoreBackup}) {
        button->setVisible(false);
        button->setFocusPolicy(Qt::NoFocus);
        QAction* action = menu->addAction(button->text(), button, &QPushButton::click);
        action->setToolTip(button->toolTip());
    }
    cmdMore->setMenu(menu);
}

}  // namespace sorvenka
