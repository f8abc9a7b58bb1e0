#include "csv/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/system_error_text.h"

namespace sorvenka {

QString CannotOpenText(const QString& path, const QString& reason) {
    return QStringLiteral("ファイルを開けませんでした。\r\n") + path + QStringLiteral("\r\n") +
           reason;
}

QString CannotReadText(const QString& path, const QFile& file) {
    return QStringLiteral("ファイルを読めませんでした。\r\n") + path + QStringLiteral("\r\n") +
           file.errorString();
}

bool OpenRegularFile(const QString& path, QFile& file, QString& message) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        message = CannotOpenText(path, SystemErrorText(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        message = CannotOpenText(
            path, folder ? SystemErrorText(EISDIR)
                  : info.st_mode != 0
                      ? QStringLiteral("通常のファイルではありません（FIFO、デバイス、"
                                       "ソケットなど）。標準入力から読むときは"
                                       "ファイル名に - を指定してください。")
                      : SystemErrorText(error));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        message = CannotOpenText(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace sorvenka
