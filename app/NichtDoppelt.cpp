// Single instance: the lock that refuses a second start of the same program file.
#include "app/NichtDoppelt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString TInstanceGuard::LockFilePath(const QString& programFilePath) {
    // The same file reached through a symlink is the same program.
    QString canonical = QFileInfo(programFilePath).canonicalFilePath();
    if (canonical.isEmpty()) {
        canonical = QFileInfo(programFilePath).absoluteFilePath();
    }
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        dir = QDir::tempPath();
    }
    // The temp dir is shared by all users; the user id keeps each user's lock apart.
    return QDir(dir).filePath(QStringLiteral("tafolo-%1-%2.lock").arg(::getuid()).arg(QString::fromLatin1(hash)));
}

TInstanceGuard::Outcome TInstanceGuard::Acquire(const QString& programFilePath) {
    const QByteArray path = QFile::encodeName(LockFilePath(programFilePath));
    TDescriptor fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0) {
        return Outcome::Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        return errno == EWOULDBLOCK ? Outcome::AlreadyRunning : Outcome::Unavailable;
    }
    fd_ = std::move(fd);
    return Outcome::Acquired;
}
