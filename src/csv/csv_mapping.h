#pragma once

#include <QString>
#include <array>
#include <bit>
#include <optional>

#include "csv/csv_format.h"
#include "csv/csv_reader.h"
#include "set_marks/set_marks.h"

namespace sorvenka {

// One set taken from a row of another logger's file, in the terms of t_exer.
struct PeerSet {
    QString ymd;
    QString exerciseName;
    QString category;  // FitNotes' category of the exercise; empty elsewhere
    double target = 0;
    QString unitT;
    std::optional<qint64> cnt;  // count form when present
    QString unit;
    std::optional<qint64> cntMin, cntSec;  // duration form (both absent: no duration given)
    QString comment;
    // A negative load: the help of an assisted exercise, stored as load 0 and named in the
    // comment.
    bool assisted = false;
    // Neither load, count, time nor distance: a set listed but never done.
    bool nothingDone = false;
    QString workout;      // the workout the set belongs to (its start and name), or empty
    QString workoutNote;  // the note on that whole workout, or empty
    // A warm-up by the file's set type, and the file's RPE when it is one (1 to 10 in halves);
    // the comment names both as before, so a set imported earlier is still found.
    SetMarks marks;
};

// One row of Sorvenka's own CSV: the fourteen columns of t_exer, and the names. It refers to
// the row's fields where they stand, so it is good only while the row is: a field is copied
// only where its value differs from the file's text (the export's apostrophe taken off, a
// missing key made the empty text).
class OwnSet {
  public:
    // By the order of SorvenkaCsvColumns: the columns of t_exer, then the two names.
    const CsvField& value(int column) const { return *fields_[column]; }
    const CsvField& grpName() const { return value(14); }
    const CsvField& exerName() const { return value(15); }
    const QByteArray& ymd() const { return *value(0); }
    const QByteArray& grpCd() const { return *value(1); }
    const QByteArray& exerCd() const { return *value(2); }
    const QByteArray& setNum() const { return *value(3); }

    std::array<qint64, 14> whole{};  // the whole numbers of set_num, cnt, cnt_min, cnt_sec
    double target = 0;
    int day = 0;  // the day as yyyymmdd

    OwnSet() = default;
    // Its values may stand in the set itself.
    OwnSet(const OwnSet&) = delete;
    OwnSet& operator=(const OwnSet&) = delete;

    // Lets go of the values copied from the row; the set is mapped anew before it is read.
    void release() {
        for (unsigned bits = changed_; bits != 0; bits &= bits - 1)
            own_[std::countr_zero(bits)].reset();
        changed_ = 0;
    }

  private:
    friend bool MapOwnRow(const CsvHeader& header, const CsvRow& row, OwnSet& set, QString& reason);
    static const CsvField kAbsent;
    // Each column's value: the row's field, or the set's own copy where the value differs.
    std::array<const CsvField*, 16> fields_{
        &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent,
        &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent, &kAbsent};
    std::array<CsvField, 16> own_;    // the values that differ from the row's fields
    unsigned changed_ = 0;            // a bit for each column whose value is in own_
    std::array<char, 10> lastYmd_{};  // the last day read, and its number (0: none)
    int lastDay_ = 0;
};

// A row with another number of fields than the header is refused (the reason told by
// FieldCountReason).
QString FieldCountReason(const CsvHeader& header, const CsvRow& row);
inline bool CheckFieldCount(const CsvHeader& header, const CsvRow& row, QString& reason) {
    if (static_cast<int>(row.fields.size()) == header.columnCount()) return true;
    reason = FieldCountReason(header, row);
    return false;
}

// Day, load and unit, repetitions (count form, 回), seconds (duration form), distance and its
// unit; set type, RPE and the notes go into the comment, a warm-up and the RPE into the marks
// too. A load or a distance without a unit
// in the file is in loadUnit or distanceUnit. A negative load is an assisted set's help: load
// 0 and 「アシスト 20 kg」 in the comment. False with the reason of refusal.
bool MapPeerRow(const CsvHeader& header, const CsvRow& row, char delimiter, PeerSet& set,
                QString& reason, const QString& loadUnit = QStringLiteral("kg"),
                const QString& distanceUnit = QStringLiteral("km"));

// FitNotes writes a user's exercise name holding a comma without quotes, so its row has one
// field too many. True, with the row mended, when joining the exercise field with the next
// one gives a row of the header's width that maps.
bool MendSplitExerciseName(const CsvHeader& header, const CsvRow& row, char delimiter,
                           CsvRow& mended);

// The values as they are, after checking their forms: a day, codes of two characters, a set
// number from 1, times, numbers that are not negative, seconds up to 59.
bool MapOwnRow(const CsvHeader& header, const CsvRow& row, OwnSet& set, QString& reason);

// A day of the other loggers' forms: 2023-01-15, 2023-01-15 08:30:00, 2023/01/15 or
// 26 Jul 2025, 07:06. The empty text when the text names no real day.
QString PeerDay(const QString& text);

}  // namespace sorvenka
