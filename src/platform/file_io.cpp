#include "platform/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool save_file(const QString& path, const QByteArray& bytes, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why.isEmpty() ? QStringLiteral("Write error") : why;
        return false;
    };
    // QSaveFile refuses a folder itself, but would put an ordinary file in
    // the place of a device or a pipe.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) return fail(QStringLiteral("Not an ordinary file"));

    QSaveFile file(path);
    // Unbuffered, so that each write answers for itself. A write that stops
    // short (the disk filled) is tried on from there: the next one fails
    // with the system's reason, where the short one gave none.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(file.errorString());
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) break;
        written += n;
    }
    if (written != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        // The temporary file goes with `file`; the old one stays untouched.
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

ReadStatus read_file(const QString& path, qint64 cap, QByteArray& bytes)
{
    bytes.clear();
    // Only ordinary files: a pipe would block the opening and a device
    // would never end.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return ReadStatus::unreadable;
    if (info.size() > cap) return ReadStatus::too_large;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadStatus::unreadable;
    // The file may have grown since its size was taken: one byte past the
    // cap is enough to tell.
    QByteArray got(cap + 1, Qt::Uninitialized);
    qint64 total = 0;
    while (total < got.size()) {
        const qint64 n = file.read(got.data() + total, got.size() - total);
        if (n < 0) return ReadStatus::unreadable;
        if (n == 0) break;
        total += n;
    }
    if (total > cap) return ReadStatus::too_large;
    got.truncate(total);
    bytes = std::move(got);
    return ReadStatus::ok;
}

bool storable_in_text_file(const QString& text) { return !text.contains(QLatin1Char('"')); }

QString unstorable_message(const QString& what)
{
    return QStringLiteral("Specified %1 contains a double quote (\"), which cannot be stored.").arg(what);
}
