#pragma once

#include <QString>
#include <optional>

#include "db/exer_record.h"
#include "set_marks/set_marks.h"

namespace sorvenka {

class Database;

// A set's own change and its marks in one transaction: both are written or neither. The set's
// statements behave as alone (a value not of its form is refused with its message, a failed
// statement ends the program); a refused write of the marks stores nothing and says so.

// Inserts the set in the form its values give (count when cnt is not empty, else duration)
// with its marks.
bool InsertMarkedSet(Database& db, const ExerRecord& r, const SetMarks& marks, QString& message);
// Rewrites the set; its marks become `marks`, or stay as they are when none are given.
bool UpdateMarkedSet(Database& db, const ExerRecord& r, const std::optional<SetMarks>& marks,
                     QString& message);
// Deletes the set and its marks.
bool DeleteMarkedSet(Database& db, const RecordKey& key, QString& message);

}  // namespace sorvenka
