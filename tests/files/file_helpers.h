#pragma once

// What the tests of the file windows share: writing and reading files
// whole, a folder the program may not write into, and finding the dialogs
// on the screen.
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include "loading/beam.h"

inline void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), qPrintable(path));
}

inline QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// While it lives, the folder may be read and searched but not written
// into: a file can be neither made nor removed there. Root passes over
// permissions, so for root the file accesses of this thread are checked
// as those of the unprivileged user nobody (its file-system identity,
// which also drops root's override of permissions); the folder is then
// readable and searchable by everyone, so the folder and the files in it
// are still found and read. armed() is true once a file could not be
// made there.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder)
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (geteuid() == 0) {
            old_gid_ = setfsgid(nobody);
            old_uid_ = setfsuid(nobody);
            as_nobody_ = true;
        }
        const QByteArray probe = QFile::encodeName(folder_ + QStringLiteral("/.probe"));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        armed_ = fd < 0 && errno == EACCES;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
        }
    }
    ~ReadOnlyFolder()
    {
        if (as_nobody_) {
            setfsuid(static_cast<uid_t>(old_uid_));
            setfsgid(static_cast<gid_t>(old_gid_));
        }
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool armed() const { return armed_; }

private:
    static constexpr uid_t nobody = 65534;
    QString folder_;
    bool as_nobody_ = false;
    int old_uid_ = 0;
    int old_gid_ = 0;
    bool armed_ = false;
};

// Closed dialogs go at once, so the next lookup finds only open ones.
inline void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every dialog of that class on the screen now, wherever it is parented.
template <typename T>
QList<T*> shown_all()
{
    QList<T*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) out << d;
    return out;
}

template <typename T>
T* shown()
{
    const QList<T*> all = shown_all<T>();
    return all.isEmpty() ? nullptr : all.first();
}

// Triggers a main-window menu item and returns the dialog it showed.
template <typename T>
T* open(beam* w, const char* action)
{
    flush();
    w->menu_item(QString::fromLatin1(action))->trigger();
    return shown<T>();
}
