#pragma once

// What the tests of the file windows share: writing and reading files
// whole, and finding the dialogs on the screen.
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QtTest>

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
