/*
 * Lets the user browse to a load file and hands the choice to read_load. A new drive moves the
 * folder list, a new folder refills the file list and is stored in the model, and the filter text
 * decides which names are listed. The Load button, a double-click and Enter on the list all end in
 * loadbutton_Click, which takes the name from the list's selection, not from the name box. The two
 * subclasses supply only a caption, a file version and the rule for a filter left in its box.
 */
#include "files/getload.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include "files/Saveload.h"
#include "files/file_widgets.h"
#include "files/load_io.h"
#include "loading/app_context.h"
#include "loading/layout.h"
#include "model/model.h"
#include "platform/focus.h"

// Judges the shape of the text only: "*.lod" has its dot fourth from the end and passes, "*.lo"
// has "*" there and fails, and an empty text fails.
bool filter_looks_complete(const QString& t)
{
    if (t.endsWith(QLatin1String(".*"))) return true;
    if (t.size() >= 4) return t[t.size() - 4] == QLatin1Char('.');
    return !t.isEmpty() && t[0] == QLatin1Char('.');
}

// A prefix is enough because the list items carry words after the pattern: "*.lod (Spanlox files)"
// gives "*.lod".
QString filter_pattern(const QString& t)
{
    if (t.startsWith(QLatin1String("*.*"))) return QStringLiteral("*.*");
    if (t.startsWith(QLatin1String("*.lod"))) return QStringLiteral("*.lod");
    return t;
}

LoadDialog::LoadDialog(AppContext& context, const char* name, const QString& caption, LoadFileVersion version,
                       QWidget* parent)
    : QDialog(parent), ctx_(context), version_(version)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setFont(dialog_font());
    setFixedSize(px_int(6600), px_int(4500));
    Label1 = place(new QLabel(QStringLiteral("Load:"), this), "Label1", 120, 120, 3000, 255);
    loadfile = place(new QLineEdit(this), "loadfile", 120, 420, 3000, 315);
    loadfile->setReadOnly(true);
    QPalette p = loadfile->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    loadfile->setPalette(p);
    flist = place(new QListWidget(this), "flist", 120, 840, 3000, 2880);
    Label2 = place(new QLabel(QStringLiteral("Filter:"), this), "Label2", 120, 3780, 3000, 255);
    filetype = place(new QComboBox(this), "filetype", 120, 4050, 3000, 315);
    filetype->setEditable(true);
    // What is typed stays as typed: completing it to an item would apply a
    // filter the user never picked.
    filetype->setCompleter(nullptr);
    filetype->setInsertPolicy(QComboBox::NoInsert);
    filetype->addItems({QStringLiteral("*.lod (Spanlox files)"), QStringLiteral("*.* (all files)")});
    filetype->setCurrentIndex(0);
    drivelist = place(new DriveList(this), "drivelist", 3300, 420, 3180, 315);
    dirlist = place(new FolderList(this), "dirlist", 3300, 840, 3180, 2880);
    loadbutton = place(new QPushButton(QStringLiteral("Load"), this), "loadbutton", 3300, 3900, 1500, 420);
    cancelbutton = place(new QPushButton(QStringLiteral("Cancel"), this), "cancelbutton", 4980, 3900, 1500, 420);
    for (QPushButton* b : {loadbutton, cancelbutton}) b->setAutoDefault(false);
    filetype->installEventFilter(this);
    flist->installEventFilter(this);

    connect(dirlist, &FolderList::path_changed, this, &LoadDialog::dirlist_Change);
    connect(drivelist, &DriveList::drive_changed, this, &LoadDialog::drivelist_Change);
    connect(filetype, &QComboBox::editTextChanged, this, &LoadDialog::filetype_Change);
    connect(filetype, &QComboBox::activated, this, [this](int) { filetype_Click(); });
    connect(flist, &QListWidget::itemClicked, this, &LoadDialog::flist_Click);
    connect(flist, &QListWidget::itemDoubleClicked, this, &LoadDialog::flist_DblClick);
    connect(loadbutton, &QPushButton::clicked, this, &LoadDialog::loadbutton_Click);
    connect(cancelbutton, &QPushButton::clicked, this, &LoadDialog::cancelbutton_Click);
    Form_Load();
    // The name box only shows the choice: the list takes the keys.
    flist->setFocus(Qt::TabFocusReason);
    enter_presses(this, loadbutton);
}

bool LoadDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == filetype && event->type() == QEvent::FocusOut) filetype_LostFocus();
    if (watched == flist && event->type() == QEvent::KeyPress) {
        if (is_enter_key(static_cast<QKeyEvent*>(event))) {
            // Enter loads the file it is on, as a double-click does.
            if (QListWidgetItem* item = flist->currentItem()) {
                // Selects the item if it is merely current, because loadbutton_Click ignores an
                // unselected one.
                flist->setCurrentItem(item);
                flist_DblClick(item);
            }
            // Enter is consumed even when the list has no current item, so it goes no further than
            // here.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LoadDialog::Form_Load()
{
    const QString folder = start_folder(ctx_);
    dirlist->set_path(folder);
    drivelist->show_drive_of(folder);
    refresh_file_list();
}

void LoadDialog::refresh_file_list()
{
    // Clearing drops the selection too, so Load has no name to open until a file is picked again.
    flist->clear();
    QStringList files = list_files(dirlist->path(), filter_pattern(filetype->currentText()));
    flist->addItems(files);
    sort_list(flist);
}

void LoadDialog::dirlist_Change()
{
    refresh_file_list();
    // Stored at once, not on Load, so the folder is kept even after Cancel.
    ctx_.model.file_dialog_dir = dirlist->path().toStdString();
}

void LoadDialog::drivelist_Change(const QString& root) { dirlist->set_path(root); }

// Runs at each change of the text, but typing "*.lod" reads the folder only at the final "d": the
// shorter texts do not look complete.
void LoadDialog::filetype_Change(const QString& text)
{
    if (filter_looks_complete(text)) refresh_file_list();
}

// The items end in "files)", which does not look complete, so filetype_Change leaves them to this
// handler.
void LoadDialog::filetype_Click() { refresh_file_list(); }

void LoadDialog::filetype_LostFocus()
{
    if (refresh_on_leaving(filetype->currentText())) refresh_file_list();
}

void LoadDialog::flist_Click(QListWidgetItem* item)
{
    if (item) loadfile->setText(item->text());
}

void LoadDialog::flist_DblClick(QListWidgetItem* item)
{
    flist_Click(item);
    loadbutton_Click();
}

void LoadDialog::loadbutton_Click()
{
    QListWidgetItem* selected = flist->currentItem();
    // A current item need not be selected; the name then stays empty, and read_load answers with
    // its file access error.
    const QString name = selected && selected->isSelected() ? selected->text() : QString();
    open_file(dirlist->path(), name);
}

void LoadDialog::open_file(const QString& folder, const QString& name)
{
    // Should the user first save the beam from the Save dialog, this file
    // is read once that save succeeds, while this dialog is still open.
    auto again = [dialog = QPointer<LoadDialog>(this), folder, name] {
        if (dialog) dialog->open_file(folder, name);
    };
    // False can also mean that the read waits for the beam to be saved, so the dialog stays open
    // for the callback.
    if (read_load(ctx_, folder, name, version_, again)) close();
}

void LoadDialog::cancelbutton_Click() { close(); }

getload::getload(AppContext& context, QWidget* parent)
    : LoadDialog(context, "getload", QStringLiteral("Retrieve Load Configuration"), LoadFileVersion::current, parent)
{
}

// Applies what typing did not: "*.c" passes, "*.lod" is already listed, and an item ending in ")"
// was applied when picked.
bool getload::refresh_on_leaving(const QString& filter) const
{
    return !filter_looks_complete(filter) && !filter.endsWith(QLatin1Char(')'));
}

importload::importload(AppContext& context, QWidget* parent)
    : LoadDialog(context, "importload", QStringLiteral("Import Version 1 File"), LoadFileVersion::version1, parent)
{
}

// The reverse of getload: "*.lod" is listed once more, while "*.c" is not applied on leaving.
bool importload::refresh_on_leaving(const QString& filter) const { return filter_looks_complete(filter); }
