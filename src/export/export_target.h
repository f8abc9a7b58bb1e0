#pragma once

#include <QString>

namespace sorvenka {

// Whether a file may be written by an export: never the database or its journals, nor any file
// in the folder of the database, in the folder of its copies or in the program's folder (the
// log, the lock), whatever path or link names it. False with a Japanese message naming the file.
bool IsSafeExportTarget(const QString& path, const QString& baseFolder,
                        const QString& programFolder, QString& message);

}  // namespace sorvenka
