#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include "set_marks/set_marks.h"

namespace sorvenka {

// The marks of the set being entered or changed, in one row: 「ウォームアップ」 and the effort
// (RPE 10 down to 1 in halves, or RIR 0 to 10; empty by default). Loaded with a selected set,
// read when it is stored, emptied with the other per-set fields.
class SetMarksEntry : public QWidget {
    Q_OBJECT

  public:
    explicit SetMarksEntry(QWidget* parent = nullptr);

    SetMarks marks() const;
    void setMarks(const SetMarks& marks);
    void clear() { setMarks(SetMarks{}); }

    QCheckBox* chkWarmup;
    QComboBox* cboEffort;

  private:
    // A set loaded with both an RPE and an RIR (from a file) shows its RPE; its RIR stays
    // as long as the effort is not changed.
    SetMarks loaded_;
    int loadedIndex_ = 0;
};

}  // namespace sorvenka
