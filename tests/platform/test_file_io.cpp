// The one reader and the one writer of files: what the reader takes and
// where it stops, and that a save through a link writes the linked file.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "platform/file_io.h"

// Qt Test keeps table cells by metatype, so the enum must be declared as one before addColumn can
// take it.
Q_DECLARE_METATYPE(ReadStatus)

namespace {

constexpr qint64 cap = 100;

// QVERIFY2 returns from this helper only: after a failed write the test is marked as failed, yet
// the caller carries on.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), qPrintable(path));
}

} // namespace

class FileIoTest : public QObject {
    Q_OBJECT
private slots:
    void read_file_data();
    void read_file();
    void save_through_a_link();
};

void FileIoTest::read_file_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ReadStatus>("status");
    QTest::addColumn<qint64>("size");
    QTest::newRow("at the cap") << "file" << ReadStatus::ok << cap;
    // The cap itself is still allowed: 100 bytes come back whole, while 101 give too_large and no
    // bytes at all, not the first 100.
    QTest::newRow("one byte over the cap") << "file" << ReadStatus::too_large << cap + 1;
    QTest::newRow("empty file") << "file" << ReadStatus::ok << qint64(0);
    QTest::newRow("through a link") << "link" << ReadStatus::ok << qint64(10);
    QTest::newRow("missing") << "missing" << ReadStatus::unreadable << qint64(0);
    QTest::newRow("empty path") << "" << ReadStatus::unreadable << qint64(0);
    QTest::newRow("a folder") << "folder" << ReadStatus::unreadable << qint64(0);
    // Neither may be opened: one never ends, the other waits for a writer.
    QTest::newRow("a link to /dev/zero") << "device" << ReadStatus::unreadable << qint64(0);
    QTest::newRow("a pipe") << "pipe" << ReadStatus::unreadable << qint64(0);
}

void FileIoTest::read_file()
{
    QFETCH(QString, kind);
    QFETCH(ReadStatus, status);
    QFETCH(qint64, size);
    QTemporaryDir tmp;
    QString path = tmp.filePath(QStringLiteral("f"));
    const QByteArray text(size, 'x');
    // The kind "missing" matches no branch, so nothing is created and the path leads nowhere.
    if (kind == QLatin1String("file")) {
        put(path, text);
    } else if (kind == QLatin1String("link")) {
        put(tmp.filePath(QStringLiteral("target")), text);
        QVERIFY(QFile::link(tmp.filePath(QStringLiteral("target")), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("f")));
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("pipe")) {
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind.isEmpty()) {
        path.clear();
    }
    // Filled beforehand, so that a failed read must be seen to empty the buffer and a good one to
    // replace its content instead of adding to it.
    QByteArray bytes("left from before");
    // The leading :: picks the function under test; without it the name would find this slot.
    QCOMPARE(::read_file(path, cap, bytes), status);
    QCOMPARE(bytes, status == ReadStatus::ok ? text : QByteArray());
}

void FileIoTest::save_through_a_link()
{
    // The link stays a link to the file the user keeps elsewhere.
    QTemporaryDir tmp;
    const QString target = tmp.filePath(QStringLiteral("target"));
    const QString link = tmp.filePath(QStringLiteral("link"));
    put(target, "old");
    QVERIFY(QFile::link(target, link));
    QString error;
    QVERIFY2(save_file(link, "new", &error), qPrintable(error));
    // A writer that renamed a new file over the path would leave a plain file where the link was.
    QVERIFY(QFileInfo(link).isSymLink());
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new"));
}

// Needs no window system, so these tests also run without a display.
QTEST_GUILESS_MAIN(FileIoTest)
#include "test_file_io.moc"
