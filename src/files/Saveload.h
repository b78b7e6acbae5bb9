#pragma once

#include <QDialog>

struct AppContext;
class DriveList;
class FolderList;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Save Load Configuration": a name, a drive and a folder, and the folder's
// files for reference.
class Saveload : public QDialog {
    Q_OBJECT
public:
    explicit Saveload(AppContext& context, QWidget* parent = nullptr);

signals:
    // The file was written (the dialog closes next), or writing it failed.
    void saved();
    void save_failed();

private slots:
    void Form_Load();
    void dirlist_Change();
    void drivelist_Change(const QString& root);
    void savebutton_Click();
    void Savename_KeyPress();
    void cancelbutton_Click();

private:
    AppContext& ctx_;
    QLabel* Label1 = nullptr;
    QLineEdit* Savename = nullptr;
    DriveList* drivelist = nullptr;
    FolderList* dirlist = nullptr;
    QListWidget* filelist = nullptr;
    QPushButton* savebutton = nullptr;
    QPushButton* cancelbutton = nullptr;
};

// The folder a file dialog opens on: the working folder when one is set,
// else the folder the last file dialog showed; one that no longer exists
// gives the current folder.
QString start_folder(const AppContext& ctx);
