/*
 * Builds the help window from fixed texts: command lists, paragraphs and version lists, set out on
 * nested tab pages. Each page function makes a widget without a parent and returns it, and the tab
 * widget that takes it becomes its owner, so a page that is built must also be added. The Display,
 * Units and Help lists serve the pages of both screens, so one edit changes both. The constructor
 * builds every page before the window shows, and the Close button goes through show_help_about,
 * which also opens the window.
 */
#include "files/help.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "files/help_about.h"
#include "loading/app_context.h"
#include "loading/layout.h"
#include "model/model.h"

namespace {

// Both sizes are in the units that px_int and place take, so they go through px_int before Qt gets
// them.
constexpr int window_width = 10200;
constexpr int window_height = 7800;

// One menu command and what it does.
struct Entry {
    // Both fields point at string literals, so an entry owns nothing and can be copied freely;
    // add_entries reads them as UTF-8.
    const char* command;
    const char* text;
};

// The text is aligned to the top so that a one-line name stands level with the first line of a
// longer description beside it. The label has no parent until a layout with a widget takes it.
QLabel* text_label(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The commands in two columns, the name in bold beside its description.
void add_entries(QGridLayout* grid, int& row, std::initializer_list<Entry> entries)
{
    // On entry row is the first free grid row, and on return the next free one, which the callers
    // then use for the spare height.
    for (const Entry& e : entries) {
        QLabel* name = text_label(QString::fromUtf8(e.command));
        // A copy of the label's own font is changed, so only the weight differs from the
        // description beside it.
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        // A name stays on one line, so the first column is as wide as the longest name and the
        // descriptions wrap in what is left.
        name->setWordWrap(false);
        grid->addWidget(name, row, 0);
        grid->addWidget(text_label(QString::fromUtf8(e.text)), row, 1);
        ++row;
    }
}

// Lays out a note, if there is one, and then the entries, all in one grid. With a note and two
// entries the note takes row 0 and the entries rows 1 and 2, and row ends at 3; without a note the
// entries start at row 0.
QWidget* entries_page(std::initializer_list<Entry> entries, const QString& note = {})
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int row = 0;
    // The note spans both columns; in the first alone it would widen or squeeze the column of
    // names.
    if (!note.isEmpty()) grid->addWidget(text_label(note), row++, 0, 1, 2);
    add_entries(grid, row, entries);
    grid->setColumnStretch(1, 1);
    // The empty row after the last entry takes all the spare height, which keeps the entries
    // together at the top instead of spread over the page.
    grid->setRowStretch(row, 1);
    return page;
}

// Makes an empty tab widget that can be found by its object name. When the tabs do not fit in the
// width, scroll buttons appear, which matters because the window's size is fixed.
QTabWidget* tabs(const char* name)
{
    auto* t = new QTabWidget;
    t->setObjectName(QString::fromLatin1(name));
    t->setUsesScrollButtons(true);
    return t;
}

// --- Description of Menu Items ---------------------------------------------

const std::initializer_list<Entry> display_entries = {
    {"Redraw", "Draws the beam and its features on the Loading Screen again."},
    {"Change Display Significant Figures",
     "Sets how many significant figures the numbers on the screens, in the dialogs and in the report are shown "
     "with (3 at start-up). It affects the display only and never the calculations."},
};

// The array behind a list declared at this scope lives as long as the list itself, so the page
// functions may read it at each showing of the window.
const std::initializer_list<Entry> units_entries = {
    {"Convert to Metric", "Converts every value of the beam (length, loads, moments, supports and beam properties) "
                          "to metric units."},
    {"Convert to English", "Converts every value of the beam to English units."},
};

const std::initializer_list<Entry> help_entries = {
    {"Documentation", "Opens this window (F1)."},
    {"About Spanlox", "Shows the program's version and the button for the system information. Hint: double-click "
                      "the icon in that box to open a hidden feature."},
};

// The keys named in these texts are plain words and bind nothing, so a shortcut changed in the
// menus has to be changed here as well. The same holds for the other pages of commands.
QWidget* loading_file_page()
{
    return entries_page({
        {"Save Load Configuration",
         "Saves the loads, moments and supports, the beam length, the beam properties and the resolution to the "
         "current file, or asks for a file name when there is none yet (Ctrl+S)."},
        {"Save As", "Saves the load configuration under a new name or in another folder."},
        {"Open Load Configuration", "Retrieves a saved load configuration (a .lod file). The beam on the screen is "
                                    "replaced by the one in the file (Ctrl+O)."},
        {"Import Version 1 File",
         "Retrieves a file saved by version 1 of Spanlox, which held English units and uniform distributed loads."},
        {"Print Load Configuration",
         "Prints a report of the load configuration and the beam properties, with a picture of the Loading Screen "
         "if you ask for one (Ctrl+P)."},
        {"Preferences",
         "Sets the working-files folder in which Save, Open and Import start, the file of standard sections (by "
         "default \"beams.lst\" in the current folder), the units proposed at start-up and whether the diagrams "
         "are drawn as outlines or filled. The preferences are saved when you leave the program."},
        {"Exit Spanlox", "Leaves the program (Ctrl+X)."},
    });
}

// Stacks two parts: the Add commands on a tab widget of their own, since they form a submenu, and
// below it the commands that stand directly in the menu. The stretch factors 3 and 1 share out the
// height in favour of the longer upper part.
QWidget* loading_feature_page()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    QTabWidget* add = tabs("add_feature_tabs");
    add->addTab(entries_page({
                    {"Add Point Load", "Asks for the magnitude of the load and its location along the beam. "
                                       "A positive load acts downward (Ctrl+F1)."},
                    {"Add Dist. Load",
                     "Asks for the start and end magnitudes of a distributed load and its start and end "
                     "locations; the intensity varies linearly between them (Ctrl+F2)."},
                    {"Add Moment", "Asks for the magnitude of a concentrated moment and its location. A positive "
                                   "moment turns counterclockwise (Ctrl+F3)."},
                    {"Add Support",
                     "Asks for the type of support and its location. Cantilever (fixed) supports stand only at the "
                     "beam's ends: the first at the left end, a second at the right end. Any number of simple "
                     "supports may stand anywhere (Ctrl+F4)."},
                }),
                QStringLiteral("Add Feature"));
    column->addWidget(add, 3);
    auto* rest = new QWidget;
    auto* grid = new QGridLayout(rest);
    // The outer column already has margins; a second set here would indent the lower commands
    // further than the tabs above.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int row = 0;
    add_entries(grid, row,
                {
                    {"Edit Feature", "Asks for a feature's number and opens its dialog, in which you change its "
                                     "magnitude and location (Ctrl+E)."},
                    {"Remove Feature", "Asks for a feature's number and deletes that feature. The other features "
                                       "keep their numbers (Del)."},
                });
    grid->setColumnStretch(1, 1);
    // Two entries fill rows 0 and 1, so row is 2 here, an empty row that takes the spare height.
    grid->setRowStretch(row, 1);
    column->addWidget(rest, 1);
    return page;
}

QWidget* loading_beam_page()
{
    return entries_page({
        {"Properties",
         "Enter the moment of inertia I, the modulus of elasticity E and the distance c from the neutral axis to "
         "the farthest fibre. The Calculate button helps with the moment of inertia of rectangular and round "
         "sections, solid or hollow; the Choose button takes the values of a standard section from the file of "
         "standard sections, to which you may add sections of your own."},
        {"Reinitialize",
         "Deletes all features, lets you change the beam length and the unit system, and sets the resolution back "
         "to 10,000 points."},
    });
}

// The figures are part of the text and are not read from the program's settings. 10,000 also
// stands in loading_beam_page, and 200,000 in notes_page and version_page, so a changed default or
// limit has to be corrected in each place.
QWidget* loading_calculation_page()
{
    return entries_page({
        {"Calculate Stress and Deflection",
         "Solves the support reactions and the bending moment, bending stress, slope and deflection along the "
         "beam, and shows them on the Calculations Screen. The beam needs at least one cantilever support or two "
         "simple supports, and its properties must have been entered (Ctrl+R)."},
        {"Calculate Support Reactions Only",
         "Solves the support reactions alone and writes them beside the supports. The beam properties are not "
         "needed."},
        {"Change Resolution",
         "Sets the number of intervals along the beam at which the quantities are calculated: 10,000 by default, "
         "at most 200,000. More points give more accurate results and take longer."},
    });
}

// The tabs appear in the order of these calls. The first four pages have functions of their own;
// the last three are made from the lists shared with the Calculations Screen.
QWidget* loading_screen_page()
{
    QTabWidget* t = tabs("loading_screen_tabs");
    t->addTab(loading_file_page(), QStringLiteral("File"));
    t->addTab(loading_feature_page(), QStringLiteral("Feature"));
    t->addTab(loading_beam_page(), QStringLiteral("Beam"));
    t->addTab(loading_calculation_page(), QStringLiteral("Calculation"));
    t->addTab(entries_page(display_entries), QStringLiteral("Display"));
    t->addTab(entries_page(units_entries), QStringLiteral("Units"));
    t->addTab(entries_page(help_entries), QStringLiteral("Help"));
    return t;
}

// Only the File and Calculate texts belong to this screen alone. The other three tabs reuse the
// shared lists under a note that points back to the Loading Screen.
QWidget* calculations_screen_page()
{
    QTabWidget* t = tabs("calculations_screen_tabs");
    t->addTab(entries_page({
                  {"Return to Loading", "Closes the Calculations Screen and returns to the Loading Screen, where "
                                        "the support reactions are written beside the supports (Alt+Backspace)."},
                  {"Print Load Cfg. and Calculations",
                   "Prints the report of the load configuration and beam properties together with the calculated "
                   "quantities, with pictures of the screens if you ask for them (Ctrl+P)."},
              }),
              QStringLiteral("File"));
    t->addTab(entries_page({
                  {"Show Maximum Values", "Shows the largest bending moment, bending stress, deflection and slope "
                                          "with the locations where they occur (Ctrl+M)."},
                  {"Show Values at a Point",
                   "Shows the bending moment, bending stress, deflection and slope at a point you give."},
              }),
              QStringLiteral("Calculate"));
    // Used for both Display and Units, because a change in either redraws the diagrams; the Help
    // tab gets a shorter note without that sentence.
    const QString same = QStringLiteral("As on the Loading Screen. After a change of units or significant figures "
                                        "the diagrams are calculated and drawn again.");
    t->addTab(entries_page(display_entries, same), QStringLiteral("Display"));
    t->addTab(entries_page(units_entries, same), QStringLiteral("Units"));
    t->addTab(entries_page(help_entries, QStringLiteral("As on the Loading Screen.")), QStringLiteral("Help"));
    return t;
}

// The second of up to four levels of tabs: the window's own, the screens, the menus of a screen,
// and the Add Feature submenu.
QWidget* menu_items_page()
{
    QTabWidget* t = tabs("menu_item_tabs");
    t->addTab(loading_screen_page(), QStringLiteral("Loading Screen"));
    t->addTab(calculations_screen_page(), QStringLiteral("Calculations Screen"));
    return t;
}

// --- The other pages --------------------------------------------------------

QWidget* text_page(const QString& intro, const QStringList& lines)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(8);
    // An empty intro adds no label, since even a blank one would take up a line and its spacing.
    if (!intro.isEmpty()) column->addWidget(text_label(intro));
    for (const QString& line : lines) column->addWidget(text_label(line));
    // The stretch at the end takes the spare height, so the lines stay together at the top.
    column->addStretch(1);
    return page;
}

// The step numbers are typed into the strings, so a step put in between means renumbering those
// after it.
QWidget* suggested_use_page()
{
    return text_page(QStringLiteral("The usual order of work:"),
                     {
                         QStringLiteral("1.  Choose the unit system, English or metric, in the start-up dialog."),
                         QStringLiteral("2.  Enter the beam length there and press Continue."),
                         QStringLiteral("3.  Add the point loads, distributed loads and moments (Feature menu)."),
                         QStringLiteral("4.  Add the supports."),
                         QStringLiteral("5.  Enter the beam properties I, E and c (Beam > Properties)."),
                         QStringLiteral("6.  Save the load configuration, so that you can come back to it."),
                         QStringLiteral("7.  Run Calculate Stress and Deflection and note the maximum values "
                                        "(Calculate > Show Maximum Values on the Calculations Screen)."),
                         QStringLiteral("8.  Return to the Loading Screen to see the support reactions."),
                         QStringLiteral("9.  When a support shows a deflection that is not zero, raise the "
                                        "resolution (Calculate > Change Resolution) and calculate again."),
                     });
}

// The limits are repeated here as words, with no link to the code that enforces them: a limit
// changed there leaves this page as it was.
QWidget* notes_page()
{
    return text_page(
        QStringLiteral("Spanlox analyses one straight beam of constant section in bending. It is written for "
                       "students and for engineers who want a quick design check; it is not a rigorous structural "
                       "analysis, and no guarantee is given of the accuracy of its results."),
        {
            QStringLiteral("The program's limits:"),
            QStringLiteral("-  50 point loads, 50 distributed loads and 50 moments;"),
            QStringLiteral("-  20 supports in all, of which at most 2 are cantilever supports;"),
            QStringLiteral("-  a resolution of at most 200,000 points."),
        });
}

// One cell of the version page. The name and date point at strings that outlive the page; the
// changes are a QStringList so that they can go to the list widget as they are.
struct Version {
    const char* name;
    const char* released;
    QStringList changes;
};

QWidget* version_page()
{
    // The last entry takes its name and date from help_about.h, so a new version number there
    // renames this cell. Before that, the outgoing version needs an entry of its own with its
    // number and date written out, or it vanishes from the history.
    const Version versions[] = {
        {"1.0",
         "March 2026",
         {"English units", "Point loads, uniform distributed loads and moments", "Simple and cantilever supports",
          "Moment, bending-stress and deflection diagrams", "Load configuration files"}},
        {"2.0",
         "June 2026",
         {"Metric units and conversion between the systems", "Linearly varying distributed loads",
          "New file format; version 1 files are imported", "Maximum values and values at a point"}},
        {"2.1",
         "October 2026",
         {"Standard sections from a catalogue file", "Moment-of-inertia calculator", "Printed report"}},
        {spanlox_version,
         spanlox_release_date,
         {"Preferences file", "Diagrams drawn as outlines", "Resolution up to 200,000 points",
          "Display significant figures"}},
    };
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setSpacing(8);
    int i = 0;
    for (const Version& v : versions) {
        auto* cell = new QVBoxLayout;
        // The two-argument form of arg fills both places in one pass, so a "%" in the name could
        // not be taken for a place marker.
        auto* title = text_label(
            QStringLiteral("Version %1, released %2").arg(QString::fromUtf8(v.name), QString::fromUtf8(v.released)));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        cell->addWidget(title);
        auto* list = new QListWidget;
        // The number follows the order of the array, from version_list_0 to version_list_3; an
        // entry put in the middle renames the lists after it.
        list->setObjectName(QStringLiteral("version_list_%1").arg(i));
        list->addItems(v.changes);
        cell->addWidget(list);
        // Fills two columns from left to right: the third version has i = 2 and goes to row 1,
        // column 0, the fourth to row 1, column 1.
        grid->addLayout(cell, i / 2, i % 2);
        ++i;
    }
    return page;
}

} // namespace

Help::Help(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("Help"));
    // Closing the window deletes it, so it has to be made with new, and a pointer kept past the
    // close must be a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Spanlox Help"));
    setFont(dialog_font());
    setFixedSize(px_int(window_width), px_int(window_height));

    // Leaves 120 on the left, top and right: the width is 10200 - 240 = 9960. The height is 7800 -
    // 840 = 6960, so the tabs end at 7080, 120 above the button.
    SSTab1 = place(new QTabWidget(this), "SSTab1", 120, 120, window_width - 240, window_height - 840);
    SSTab1->addTab(menu_items_page(), QStringLiteral("Description of Menu Items"));
    SSTab1->addTab(suggested_use_page(), QStringLiteral("Suggested Use of Program"));
    SSTab1->addTab(notes_page(), QStringLiteral("Miscellaneous Notes"));
    SSTab1->addTab(version_page(), QStringLiteral("Version History"));

    // The button starts at 10200 - 1620 = 8580 and is 1500 wide, so its right edge at 10080 lines
    // up with that of the tabs.
    Command1 = place(new QPushButton(QStringLiteral("Close"), this), "Command1", window_width - 1620,
                     window_height - 600, 1500, 420);
    connect(Command1, &QPushButton::clicked, this, &Help::Command1_Click);
    Form_Load();
}

// Centres the window by taking half its size from the middle of the work area: for a width of
// 20000, x is 10000 - 5100 = 4900 before px_int.
void Help::Form_Load()
{
    const Model& m = ctx_.model;
    move(px_int(m.work_area_width / 2.0 - window_width / 2.0), px_int(m.work_area_height / 2.0 - window_height / 2.0));
}

// Action 2 closes every open Help window, this one included. Qt puts off the deletion until
// control is back in the event loop, so this slot can still return.
void Help::Command1_Click() { show_help_about(ctx_, QString(), 2); }
