/*
 * Provides the drive and folder lists of the file dialogs, along with file listing and sorting
 * helpers. A user's choice in DriveList is only announced by signal; the owner passes it to
 * FolderList::set_path, which rebuilds the rows and announces the new path in turn. Both lists
 * order their entries with sort_list.
 */
#include "files/file_widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    QStringList roots;
    for (const QFileInfo& d : QDir::drives()) roots << QDir::toNativeSeparators(d.absoluteFilePath());
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) roots << QDir::toNativeSeparators(v.rootPath());
    // Both sources can name the same root; converting each to native separators first makes the
    // texts equal, so duplicates are found.
    roots.removeDuplicates();
    sort_list(roots);
    addItems(roots);
    // activated fires only on a user's choice, so show_drive_of can set the index without causing
    // a folder change.
    connect(this, &QComboBox::activated, this, [this](int) { emit drive_changed(drive()); });
}

void DriveList::show_drive_of(const QString& folder)
{
    const QString root = QDir::toNativeSeparators(QStorageInfo(folder).rootPath());
    int i = findText(root);
    if (i < 0 && !root.isEmpty()) {
        addItem(root);
        i = count() - 1;
    }
    if (i >= 0) setCurrentIndex(i);
}

QString DriveList::drive() const { return currentText(); }

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &FolderList::open_entry);
}

bool FolderList::set_path(const QString& folder)
{
    const QDir dir(folder);
    // A refused folder leaves the rows and path as they were and emits nothing.
    if (folder.isEmpty() || !dir.exists()) return false;
    path_ = QDir::toNativeSeparators(dir.absolutePath());
    clear();
    // The way down from the root, indented one step a level.
    QStringList chain;
    // cdUp fails at the root and ends the loop. For /srv/data the chain is /, /srv, /srv/data,
    // indented by 0, 2 and 4 blanks; subfolders then get 6.
    for (QDir up = dir; ; ) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp()) break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = depth == 0 ? QDir::toNativeSeparators(p) : QDir(p).dirName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    // Selects the open folder, which is the last row only until the subfolders are added.
    setCurrentRow(count() - 1);
    QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sort_list(subfolders);
    for (const QString& s : subfolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s, this);
        item->setData(Qt::UserRole, dir.absoluteFilePath(s));
    }
    emit path_changed(path_);
    return true;
}

void FolderList::open_entry(QListWidgetItem* item)
{
    // toString makes a copy that lives through the call, which is needed because set_path's
    // clear() deletes this item.
    if (item) set_path(item->data(Qt::UserRole).toString());
}

QStringList list_files(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    if (!dir.exists()) return {};
    // "*.*" means every file here, also those without a dot.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    dir.setNameFilters({filter});
    // Names here are case-sensitive: another case is another file.
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    return dir.entryList();
}

bool file_exists(const QString& path)
{
    const QFileInfo info(path);
    return !list_files(info.path(), info.fileName()).isEmpty();
}

void sort_list(QStringList& e)
{
    const qsizetype n = e.size();
    if (n < 2) return;
    // As many passes as halvings bring n down to 1 (the whole part of
    // log2 n, counted exactly: the floating quotient falls just short at
    // powers of two).
    int passes = 0;
    // Ten entries take 3 passes (10, 5, 2, 1) with gaps 5, 2, 1. The last gap must be 1, a plain
    // insertion sort, or the list could stay unsorted.
    for (qsizetype m = n; m > 1; m /= 2) ++passes;
    qsizetype gap = n;
    for (int pass = 0; pass < passes; ++pass) {
        gap /= 2;
        for (qsizetype i = gap; i < n; ++i) {
            const QString t = e[i];
            qsizetype j = i - gap;
            while (j >= 0 && QString::compare(e[j], t, Qt::CaseSensitive) > 0) {
                e[j + gap] = e[j];
                j -= gap;
            }
            e[j + gap] = t;
        }
    }
}

void sort_list(QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    sort_list(entries);
    // Only the texts survive: item data is lost, so a FolderList, whose rows keep their paths
    // there, must not be sorted this way.
    list->clear();
    list->addItems(entries);
}
