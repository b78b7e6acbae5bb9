/*
 * Asks for a name, a drive and a folder and writes a load configuration there through save_load.
 * Choosing a drive moves the folder list, whose path_changed signal refills the file list and
 * records the folder in the model. The Save button and Enter in the name box both end in
 * savebutton_Click, which closes the dialog only after a successful save.
 */
#include "files/Saveload.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "files/file_widgets.h"
#include "files/load_io.h"
#include "loading/app_context.h"
#include "loading/layout.h"
#include "model/model.h"
#include "platform/focus.h"

QString start_folder(const AppContext& ctx)
{
    const Model& m = ctx.model;
    QString folder = QString::fromStdString(m.pref_work_path.empty() ? m.file_dialog_dir : m.pref_work_path);
    // The empty test is separate because QDir takes an empty string as the current folder, which
    // exists; the string would then stay empty, and FolderList::set_path refuses that.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    return folder;
}

Saveload::Saveload(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("Saveload"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Save Load Configuration"));
    setFont(dialog_font());
    setFixedSize(px_int(6600), px_int(4500));
    Label1 = place(new QLabel(QStringLiteral("Save As: (*.lod)"), this), "Label1", 120, 120, 3000, 255);
    Savename = place(new QLineEdit(this), "Savename", 120, 420, 3000, 315);
    filelist = place(new QListWidget(this), "filelist", 120, 840, 3000, 3480);
    drivelist = place(new DriveList(this), "drivelist", 3300, 420, 3180, 315);
    dirlist = place(new FolderList(this), "dirlist", 3300, 840, 3180, 2880);
    savebutton = place(new QPushButton(QStringLiteral("Save"), this), "savebutton", 3300, 3900, 1500, 420);
    cancelbutton = place(new QPushButton(QStringLiteral("Cancel"), this), "cancelbutton", 4980, 3900, 1500, 420);
    // Otherwise QDialog could choose a button for Enter by itself; here on_enter and enter_presses
    // route the key.
    for (QPushButton* b : {savebutton, cancelbutton}) b->setAutoDefault(false);
    connect(dirlist, &FolderList::path_changed, this, &Saveload::dirlist_Change);
    connect(drivelist, &DriveList::drive_changed, this, &Saveload::drivelist_Change);
    connect(savebutton, &QPushButton::clicked, this, &Saveload::savebutton_Click);
    connect(cancelbutton, &QPushButton::clicked, this, &Saveload::cancelbutton_Click);
    on_enter(Savename, this, &Saveload::Savename_KeyPress);
    enter_presses(this, savebutton);
    // Must follow the connections: set_path emits path_changed, and the file list is filled for
    // the first folder only if dirlist_Change is already connected.
    Form_Load();
    // Typing replaces the suggested name and Enter saves.
    opens_in_first_box(this);
}

void Saveload::Form_Load()
{
    const QString folder = start_folder(ctx_);
    dirlist->set_path(folder);
    drivelist->show_drive_of(folder);
    const std::string& current = ctx_.model.load_file_name;
    Savename->setText(current.empty() ? QStringLiteral("loadcfg") : QString::fromStdString(current));
}

void Saveload::dirlist_Change()
{
    QStringList files = list_files(dirlist->path(), QStringLiteral("*.*"));
    sort_list(files);
    filelist->clear();
    filelist->addItems(files);
    ctx_.model.file_dialog_dir = dirlist->path().toStdString();
}

void Saveload::drivelist_Change(const QString& root) { dirlist->set_path(root); }

void Saveload::savebutton_Click()
{
    QString name = Savename->text();
    QString folder = dirlist->path();
    const SaveResult result = save_load(ctx_, name, folder, 1);
    // A result can also be neither success nor failure: then no signal goes out and, as after a
    // failure, the dialog stays open.
    if (result) {
        emit saved();
        close();
    } else if (result.failed()) {
        emit save_failed();
    }
}

void Saveload::Savename_KeyPress() { savebutton_Click(); }

void Saveload::cancelbutton_Click() { close(); }
