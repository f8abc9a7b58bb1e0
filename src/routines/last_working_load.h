#pragma once

#include <QString>
#include <optional>

struct sqlite3;

namespace sorvenka {

// The heaviest load of the exercise's last day with a load, with its unit: what a new item of the
// exercise starts from.
struct WorkingLoad {
    double load = 0;
    QString unit;
};

// Nothing when the exercise has no set with a load; false when the read failed.
bool ReadLastWorkingLoad(sqlite3* db, const QString& grpCd, const QString& exerCd,
                         std::optional<WorkingLoad>& found);

}  // namespace sorvenka
