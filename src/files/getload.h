#pragma once

#include <QDialog>

#include "files/loadfile.h"

struct AppContext;
class DriveList;
class FolderList;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// What the open and import dialogs share: a drive, a folder, a filter and
// the folder's matching files, sorted; Load reads the selected one.
class LoadDialog : public QDialog {
    Q_OBJECT
public:
    LoadDialog(AppContext& context, const char* name, const QString& caption, LoadFileVersion version,
               QWidget* parent);

    void refresh_file_list();

protected:
    // Whether leaving the filter box applies the text typed into it.
    virtual bool refresh_on_leaving(const QString& filter) const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Form_Load();
    void dirlist_Change();
    void drivelist_Change(const QString& root);
    void filetype_Change(const QString& text);
    void filetype_Click();
    void filetype_LostFocus();
    void flist_Click(QListWidgetItem* item);
    void flist_DblClick(QListWidgetItem* item);
    void loadbutton_Click();
    void cancelbutton_Click();

private:
    // Reads folder/name with the dialog's reader and closes on success.
    void open_file(const QString& folder, const QString& name);

    AppContext& ctx_;
    LoadFileVersion version_;
    QLabel* Label1 = nullptr;
    QLineEdit* loadfile = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* filetype = nullptr;
    QListWidget* flist = nullptr;
    DriveList* drivelist = nullptr;
    FolderList* dirlist = nullptr;
    QPushButton* loadbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
};

// A filter text looks complete when its fourth character from the end is
// "." (for a shorter text, its first), or when it ends in ".*".
bool filter_looks_complete(const QString& filter);
// The pattern of a filter text: "*.*", "*.lod" or the text as typed.
QString filter_pattern(const QString& filter);

// "Retrieve Load Configuration": reads the current version.
class getload : public LoadDialog {
    Q_OBJECT
public:
    explicit getload(AppContext& context, QWidget* parent = nullptr);

protected:
    bool refresh_on_leaving(const QString& filter) const override;
};

// "Import Version 1 File": reads the earlier version.
class importload : public LoadDialog {
    Q_OBJECT
public:
    explicit importload(AppContext& context, QWidget* parent = nullptr);

protected:
    bool refresh_on_leaving(const QString& filter) const override;
};
