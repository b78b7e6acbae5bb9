#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

// The drive, folder and file lists of the file dialogs.

// The file-system roots and mounted volumes.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent);
    // Selects the volume that holds `folder`.
    void show_drive_of(const QString& folder);
    QString drive() const;
signals:
    void drive_changed(const QString& root);
};

// A folder and the way to it: its ancestors from the root down, then its
// subfolders. Double-clicking an entry (or Enter) opens it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent);
    QString path() const { return path_; }
    // Shows `folder`; one that does not exist leaves the list where it was
    // and answers false.
    bool set_path(const QString& folder);
signals:
    void path_changed(const QString& path);

private:
    void open_entry(QListWidgetItem* item);
    QString path_;
};

// The ordinary files of a folder (no folders, no hidden files) matching a
// pattern with * and ?; "*.*" matches every file, with or without a dot.
QStringList list_files(const QString& folder, const QString& pattern);

// True when the folder of `path` holds an ordinary file matching its name,
// which may hold * and ?.
bool file_exists(const QString& path);

// Shell sort, ascending, by character codes (upper case before lower).
void sort_list(QListWidget* list);
void sort_list(QStringList& entries);
