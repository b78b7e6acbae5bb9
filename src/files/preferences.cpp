/*
 * Keeps four preferences in the model and in a one-line text file, and shows the dialog that edits
 * them. Reading goes from the file through parse_preferences into the model, and the defaults step
 * in when either step fails. Writing goes the other way, from the model through preferences_line
 * to the file. The dialog edits its own widgets, and nothing reaches the model before OK, which
 * checks each path separately, stores what passes and then writes the file.
 */
#include "files/preferences.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "files/file_widgets.h"
#include "files/fields.h"
#include "loading/app_context.h"
#include "loading/layout.h"
#include "model/model.h"
#include "platform/file_io.h"
#include "platform/focus.h"
#include "platform/prompts.h"

namespace {

// In layout units, like the numbers given to place; px_int turns them into the pixels that
// setFixedSize expects.
constexpr int dialog_width = 6600;
constexpr int dialog_height = 4020;

// Shared by preferences_line and parse_preferences, so that the flag written is one the reader
// knows.
const char* const true_text = "#TRUE#";
const char* const false_text = "#FALSE#";

// The line holds two paths; nothing longer than this is a preferences file.
constexpr qint64 largest_preferences_file = 64 * 1024;

// The quotes keep a comma inside a path from ending its field.
QByteArray quoted(const std::string& s) { return '"' + QByteArray::fromStdString(s) + '"'; }

} // namespace

QString default_catalogue_path()
{
    const QString here = QDir::current().filePath(QStringLiteral("beams.lst"));
    // Started from a desktop menu, the program runs in the home folder,
    // which holds no catalogue; the installed program then takes the one it
    // ships, found from its own folder so that any install prefix works.
    const QString shipped = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                            + QStringLiteral("/" SPANLOX_DATA_FROM_BIN "/beams.lst"));
    // The current folder wins whenever it has a catalogue. When neither file exists the path in
    // the current folder is returned, so the result may name a file that is not there.
    const bool use_shipped = !QFileInfo::exists(here) && QFileInfo::exists(shipped);
    return QDir::toNativeSeparators(use_shipped ? shipped : here);
}

void set_default_preferences(Model& m)
{
    m.pref_beam_def_file = default_catalogue_path().toStdString();
    // Taken as an absolute path at the time of the call, so the preference does not follow a later
    // change of the current folder.
    m.pref_work_path = QDir::toNativeSeparators(QDir::current().absolutePath()).toStdString();
    m.pref_units = "english";
    m.pref_outline = false;
}

QByteArray preferences_line(const Model& m)
{
    return quoted(m.pref_beam_def_file) + ',' + quoted(m.pref_work_path) + ',' + quoted(m.pref_units) + ','
        + (m.pref_outline ? true_text : false_text) + "\r\n";
}

bool parse_preferences(QByteArrayView text, Model& m)
{
    const std::string all(text.data(), static_cast<size_t>(text.size()));
    Fields fields(all);
    // The order of these calls is the order of the fields in the line. A line that ends early
    // leaves the later ones without a value, which the test below catches.
    const std::optional<std::string> catalogue = fields.next();
    const std::optional<std::string> work = fields.next();
    const std::optional<std::string> units = fields.next();
    const std::optional<std::string> outline = fields.next();
    if (!catalogue || !work || !units || !outline) return false;
    bool outline_on = false;
    if (*outline == true_text) outline_on = true;
    else if (*outline != false_text && !outline->empty()) return false;
    // Stored only after the last test has passed, which is what keeps the model untouched on
    // failure.
    m.pref_beam_def_file = *catalogue;
    m.pref_work_path = *work;
    m.pref_units = *units;
    m.pref_outline = outline_on;
    return true;
}

void read_preferences_file(AppContext& ctx)
{
    QByteArray text;
    // The text is parsed only if it was read in full. A missing file and a malformed one take the
    // same way out, with one message for both.
    const bool read =
        read_file(QString::fromLatin1(preferences_file_name), largest_preferences_file, text) == ReadStatus::ok
        && parse_preferences(text, ctx.model);
    if (!read) {
        ctx.prompts.message(QStringLiteral("No existing preferences file.  You can create one by selecting")
                            + QStringLiteral(" 'Preferences' in 'File' menu."));
        // Sets the four together; a failed parse has stored none of them, so no mixture of file
        // and defaults can arise.
        set_default_preferences(ctx.model);
    }
}

// When saving fails the model keeps its new values, and only the file stays behind.
bool write_preferences_file(AppContext& ctx)
{
    if (save_file(QString::fromLatin1(preferences_file_name), preferences_line(ctx.model))) return true;
    ctx.prompts.message(QStringLiteral("Unable to save preferences."));
    return false;
}

preferences::preferences(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("preferences"));
    // Closing deletes the dialog, so it must be created with new, and its pointer is not to be
    // used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("File Preferences"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(dialog_font());
    setFixedSize(px_int(dialog_width), px_int(dialog_height));

    Frame1 = place(new QGroupBox(QStringLiteral("Default Units"), this), "Frame1", 120, 120, 2400, 1080);
    // The two unit options share Frame1 as parent, which is what makes Qt treat them as one group
    // where checking one clears the other.
    metopt = place(new QRadioButton(QStringLiteral("Metric"), Frame1), "metopt", 240, 300, 1900, 300);
    engopt = place(new QRadioButton(QStringLiteral("English"), Frame1), "engopt", 240, 660, 1900, 300);

    Frame3 = place(new QGroupBox(QStringLiteral("Display"), this), "Frame3", 2640, 120, 3840, 1080);
    outline = place(new QCheckBox(QStringLiteral("Display calculation graphics as outline only."), Frame3), "outline",
                    240, 480, 3585, 300);

    Frame2 = place(new QGroupBox(QStringLiteral("Files"), this), "Frame2", 120, 1320, 6360, 2040);
    Label1 = place(new QLabel(QStringLiteral("Beam Definition File Path (Include filename.)"), Frame2), "Label1", 240,
                   300, 5880, 255);
    beamdefn = place(new QLineEdit(Frame2), "beamdefn", 240, 600, 5880, 315);
    Label2 = place(new QLabel(QStringLiteral("Working Files Path (Save, Load and Import look here first)"), Frame2),
                   "Label2", 240, 1140, 5880, 255);
    workfiledefn = place(new QLineEdit(Frame2), "workfiledefn", 240, 1440, 5880, 315);

    OK = place(new QPushButton(QStringLiteral("OK"), this), "OK", 3300, 3480, 1500, 420);
    Cancel = place(new QPushButton(QStringLiteral("Cancel"), this), "Cancel", 4980, 3480, 1500, 420);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
    // one in focus. Here enter_presses decides about that key.
    for (QPushButton* b : {OK, Cancel}) b->setAutoDefault(false);

    connect(OK, &QPushButton::clicked, this, &preferences::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &preferences::Cancel_Click);
    // Comes after the widgets are made, since it fills them in.
    Form_Load();
    // The catalogue path takes the typing, not the unit options.
    opens_in_first_box(this);
    enter_presses(this, OK);
}

// An empty path preference is shown as its default. That default is only a proposal until OK,
// which then stores it like a typed path.
void preferences::Form_Load()
{
    const Model& m = ctx_.model;
    beamdefn->setText(m.pref_beam_def_file.empty() ? default_catalogue_path()
                                                   : QString::fromStdString(m.pref_beam_def_file));
    workfiledefn->setText(m.pref_work_path.empty() ? QDir::toNativeSeparators(QDir::current().absolutePath())
                                                   : QString::fromStdString(m.pref_work_path));
    // Whatever is not exactly "metric" shows as English, an empty or unknown word from the file
    // included.
    if (m.pref_units == "metric") metopt->setChecked(true);
    else engopt->setChecked(true);
    outline->setChecked(m.pref_outline);
}

void preferences::OK_Click()
{
    Model& m = ctx_.model;
    const QString catalogue = beamdefn->text();
    // Asked before the file is looked for: a path can exist on disk and still not fit in the text
    // file. A refused path leaves the earlier preference in place.
    if (!storable_in_text_file(catalogue))
        ctx_.prompts.message(unstorable_message(QStringLiteral("beam definition file path")));
    else if (file_exists(catalogue))
        m.pref_beam_def_file = catalogue.toStdString();
    else
        ctx_.prompts.message(QStringLiteral("Specified beam definition file does not exist."));
    // An empty box clears the preference, so the file dialogs start where
    // the last one was left.
    const QString folder = workfiledefn->text();
    if (!storable_in_text_file(folder))
        ctx_.prompts.message(unstorable_message(QStringLiteral("working files path")));
    else if (folder.isEmpty() || QFileInfo(folder).isDir())
        m.pref_work_path = folder.toStdString();
    else
        ctx_.prompts.message(QStringLiteral("Specified working files path does not exist."));
    if (metopt->isChecked()) m.pref_units = "metric";
    else if (engopt->isChecked()) m.pref_units = "english";
    m.pref_outline = outline->isChecked();
    // Stored now as well as at exit, so that a start-up dialog reading the
    // file again (Reinitialize) finds what was chosen here.
    write_preferences_file(ctx_);
    close();
}

void preferences::Cancel_Click() { close(); }
