#pragma once

#include <QFile>
#include <QString>

namespace sorvenka {

// "The file could not be opened", the path and the reason.
QString CannotOpenText(const QString& path, const QString& reason);
// "The file could not be read", the path and the device's reason.
QString CannotReadText(const QString& path, const QFile& file);

// Opens a regular file for reading. A FIFO, a device or a folder is refused: it is opened
// without waiting for a writer, and nothing is read from it (a FIFO could wait for ever,
// /dev/zero never ends).
bool OpenRegularFile(const QString& path, QFile& file, QString& message);

}  // namespace sorvenka
