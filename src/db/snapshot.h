#pragma once

#include <QString>

struct sqlite3;

namespace sorvenka {

// Copies the database file into the connection `memory` (an in-memory database) as one
// consistent snapshot: the file's pages are read inside one read transaction, so another
// program's commit is either wholly in the copy or not at all, and the file is held only for the
// time of the copy. False with the engine's reason.
bool CopyIntoMemory(sqlite3* memory, const QString& path, QString& reason);

}  // namespace sorvenka
