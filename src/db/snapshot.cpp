#include "db/snapshot.h"

#include <sqlite3.h>

#include "db/connection.h"

namespace sorvenka {

bool CopyIntoMemory(sqlite3* memory, const QString& path, QString& reason) {
    // Read and write, so that a journal left by a crash is rolled back as any open would; a
    // file that cannot be written is still read.
    Connection source = OpenConnection(path, SQLITE_OPEN_READWRITE);
    if (!source) source = OpenConnection(path, SQLITE_OPEN_READONLY);
    auto failed = [&](sqlite3* db) {
        reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        return false;
    };
    if (!source) return failed(nullptr);
    // The read transaction spans the whole copy: its first read takes the shared lock.
    if (sqlite3_exec(source.get(), "begin; select count(*) from sqlite_master", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        return failed(source.get());
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(source.get(), "main", &size, 0);
    sqlite3_exec(source.get(), "commit", nullptr, nullptr, nullptr);
    if (bytes == nullptr) return failed(source.get());
    // The connection owns the bytes from here, also when the call fails.
    if (sqlite3_deserialize(memory, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
        SQLITE_OK)
        return failed(memory);
    return true;
}

}  // namespace sorvenka
