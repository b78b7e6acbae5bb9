#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDialog>
#include <QString>

struct AppContext;
struct Model;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The preferences file "beams.prf" in the current folder: one line in the
// system's field syntax holding the catalogue path, the working folder,
// the unit system proposed at start-up and the outline flag:
//
//   "/home/ann/beams.lst","/home/ann/work","english",#FALSE#
//
// Paths are kept as typed: file names are case-sensitive here.
inline constexpr char preferences_file_name[] = "beams.prf";

// "beams.lst" in the current folder; when there is none there, the
// catalogue installed with the program, if it has one.
QString default_catalogue_path();
// The four preferences of a program without a preferences file.
void set_default_preferences(Model& m);

// The file's line, CR LF included.
QByteArray preferences_line(const Model& m);
// Reads the first four fields of a file's text into the preferences.
// False, leaving m untouched, when there are fewer than four or the fourth
// is not #TRUE#, #FALSE# or empty (which reads as False).
bool parse_preferences(QByteArrayView text, Model& m);

// Reads the file; when it is missing, malformed or far too long to be
// one, says so and sets the defaults.
void read_preferences_file(AppContext& ctx);
// Writes the file whole, or leaves the old one as it was and says so;
// true when written.
bool write_preferences_file(AppContext& ctx);

// "File Preferences": edits the four preferences. OK stores what it
// accepts, writes the file, and closes even when it refused a path.
class preferences : public QDialog {
    Q_OBJECT
public:
    explicit preferences(AppContext& context, QWidget* parent = nullptr);

private slots:
    void Form_Load();
    void OK_Click();
    void Cancel_Click();

private:
    AppContext& ctx_;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* metopt = nullptr;
    QRadioButton* engopt = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* beamdefn = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* workfiledefn = nullptr;
    QGroupBox* Frame3 = nullptr;
    QCheckBox* outline = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
};
