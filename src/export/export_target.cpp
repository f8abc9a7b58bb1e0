#include "export/export_target.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "common/data_folders.h"

namespace sorvenka {

namespace {

// The file a path names once every link on the way is followed: the folder's canonical path and
// the name, or, for a link at the name, what the link names.
QString Resolved(const QString& path, int links = 0) {
    const QFileInfo info(path);
    if (info.isSymLink() && links < 40) return Resolved(info.symLinkTarget(), links + 1);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString cleaned = QDir::cleanPath(info.absoluteFilePath());
    if (folder.isEmpty()) return cleaned;
    return QDir::cleanPath(folder + QLatin1Char('/') + info.fileName());
}

QString ResolvedFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

bool Inside(const QString& file, const QString& folder) {
    return file.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

bool IsSafeExportTarget(const QString& path, const QString& baseFolder,
                        const QString& programFolder, QString& message) {
    const QString target = Resolved(path);
    bool refused = false;
    for (const QString& folder :
         {JoinPath(baseFolder, kDbFolderName), BackupFolderPath(baseFolder), programFolder})
        refused = refused || Inside(target, ResolvedFolder(folder));
    // The database may be a link to a file elsewhere: the file and its journals beside it.
    const QString database = Resolved(DatabaseFilePath(baseFolder));
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        refused = refused || target == database + QLatin1String(suffix);
    if (!refused) return true;
    message = QStringLiteral(
                  "書き出し先に、データベースとそのバックアップのフォルダ、プログラムのフォルダの"
                  "ファイルは使えません。別の場所を指定してください。\r\n") +
              path;
    return false;
}

}  // namespace sorvenka
