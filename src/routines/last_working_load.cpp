#include "routines/last_working_load.h"

#include <sqlite3.h>

#include "db/prepared_statement.h"

namespace sorvenka {

bool ReadLastWorkingLoad(sqlite3* db, const QString& grpCd, const QString& exerCd,
                         std::optional<WorkingLoad>& found) {
    found.reset();
    // Loads stored as numbers only (a text typed elsewhere is no load); the last day first.
    PreparedStatement s(db,
                        "SELECT target, unit_t FROM t_exer WHERE grp_cd = ?1 AND exer_cd = ?2 AND"
                        " typeof(target) IN ('integer', 'real') AND target > 0"
                        " ORDER BY ymd DESC, target DESC LIMIT 1");
    s.bindText(1, grpCd);
    s.bindText(2, exerCd);
    const int code = s.ok() ? s.step() : SQLITE_ERROR;
    if (code == SQLITE_ROW) found = WorkingLoad{s.columnDouble(0), s.columnText(1)};
    return code == SQLITE_ROW || code == SQLITE_DONE;
}

}  // namespace sorvenka
