#include "set_marks/marked_set_writes.h"

#include <sqlite3.h>

#include <functional>

#include "db/database.h"
#include "db/prepared_statement.h"
#include "db/record_writes.h"
#include "set_marks/set_marks_store.h"

namespace sorvenka {

namespace {

QString EngineFailure(sqlite3* db) {
    return QStringLiteral(
               "セットの印（ウォームアップ・RPE）を保存できなかったため、"
               "何も保存していません。\r\n") +
           QString::fromUtf8(sqlite3_errmsg(db));
}

// The set's write and then its marks; the write lock is taken by the set's own statement, so a
// busy file fails there as it does without marks.
bool WriteTogether(Database& db, const std::function<bool(QString&)>& writeSet,
                   const std::function<bool()>& writeMarks, QString& message) {
    sqlite3* connection = db.connection();
    Transaction transaction(connection, WriteLock::AtFirstWrite);
    if (!transaction.begun()) {
        message = EngineFailure(connection);
        return false;
    }
    if (!writeSet(message)) return false;
    if (!writeMarks() || !transaction.commit()) {
        message = EngineFailure(connection);
        return false;
    }
    return true;
}

bool WriteSet(Database& db, const ExerRecord& r, bool insert, QString& message) {
    const bool countForm = !r.cnt.isEmpty();
    if (insert)
        return countForm ? DBInsertExerCount(db, r, message) : DBInsertExerTime(db, r, message);
    return countForm ? DBUpdateExerCount(db, r, message) : DBUpdateExerTime(db, r, message);
}

}  // namespace

bool InsertMarkedSet(Database& db, const ExerRecord& r, const SetMarks& marks, QString& message) {
    return WriteTogether(
        db, [&](QString& text) { return WriteSet(db, r, true, text); },
        [&] { return WriteSetMarks(db.connection(), r.key(), marks); }, message);
}

bool UpdateMarkedSet(Database& db, const ExerRecord& r, const std::optional<SetMarks>& marks,
                     QString& message) {
    return WriteTogether(
        db, [&](QString& text) { return WriteSet(db, r, false, text); },
        [&] {
            // A key that names no set any more (deleted meanwhile) gets no marks.
            if (!marks) return true;
            const bool found = sqlite3_changes(db.connection()) > 0;
            return WriteSetMarks(db.connection(), r.key(), found ? *marks : SetMarks{});
        },
        message);
}

bool DeleteMarkedSet(Database& db, const RecordKey& key, QString& message) {
    return WriteTogether(
        db, [&](QString& text) { return DBDeleteExer(db, key, text); },
        [&] { return WriteSetMarks(db.connection(), key, SetMarks{}); }, message);
}

}  // namespace sorvenka
