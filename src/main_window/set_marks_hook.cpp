// The marks of the set being entered or changed (warm-up, effort): a row of the free area,
// loaded with the selected set, stored with 登録 and 更新, emptied with the per-set fields.
#include "db/database.h"
#include "main_window/main_window.h"
#include "set_marks/set_marks_store.h"
#include "set_marks_window/set_marks_entry.h"

namespace sorvenka {

void MainWindow::buildSetMarksEntry() {
    setMarksEntry = new SetMarksEntry(this);
    placeSetMarksEntry();
    setTabOrder(cmdFinishInsert, setMarksEntry->chkWarmup);
    setTabOrder(setMarksEntry->chkWarmup, setMarksEntry->cboEffort);
    setTabOrder(setMarksEntry->cboEffort, cmdRoutine);
}

// Right under 開始 and 完了して登録, the width of the free area.
void MainWindow::placeSetMarksEntry() {
    setMarksEntry->setGeometry(1056, 204, 185, 24);
}

// The marks of the set the record list's selection loads; none for a fresh entry.
void MainWindow::loadSetMarks(const RecordKey* key) {
    if (!setMarksEntry) return;
    bool ok = true;
    setMarksEntry->setMarks(key && db_.isOpen() ? ReadSetMarks(db_.connection(), *key, ok)
                                                : SetMarks{});
}

std::optional<SetMarks> MainWindow::enteredSetMarks() const {
    if (!setMarksEntry) return std::nullopt;
    return setMarksEntry->marks();
}

}  // namespace sorvenka
