#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "loading/box_number.h"
#include "model/optdouble.h"

struct AppContext;
struct Model;
class beam;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the four feature dialogs share: adding a feature and editing one.
//
// Add: the erase pass, the boxes read with their unit conversion, the
// kind's checks (one message, the first failure), the kind's drawing scale
// raised, the feature appended, the dialog closed, the normal pass (which
// draws the feature and creates its labels).
//
// Edit: the main window's Edit Feature opens a feature with
// edit_feature(n, 1), which fills the boxes in the units the feature was
// typed in and clears the change flags. Submit runs the same checks and
// then edit_feature(0, 2), which stores only the fields the user changed
// (an untouched value keeps its full precision), rewrites the unit tags,
// moves and re-captions the feature's labels, and redraws. Cancel, Escape
// and the close box leave edit mode without storing anything.
//
// `editing` in the model is set while any of the four dialogs edits; the
// edit path runs only in the dialog that opened the feature, so another
// dialog open in add mode meanwhile still adds, and one dialog ending its
// edit leaves another's going.
class FeatureDialog : public QDialog {
    Q_OBJECT
public:
    FeatureDialog(AppContext& context, const char* name, const QString& add_caption, const QString& add_button,
                  int client_width, int client_height, QWidget* parent);

    // mode 1: open feature feature_no for editing; mode 2: store the edit.
    void edit_feature(int16_t feature_no, int16_t mode);

    bool in_edit_mode() const { return in_edit_mode_; }

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    // The kind code of the dialog's features: "pt", "di", "mo" or "su".
    virtual const char* kind() const = 0;
    // "point loads" and the like, and how many the table holds, for the
    // capacity message.
    virtual QString kind_plural() const = 0;
    virtual int capacity() const = 0;
    // Reads the boxes with their unit conversion, one box after the other;
    // a box that is no number, or whose value its field cannot hold once
    // converted, gets a message naming it and false.
    virtual bool read_entries() = 0;
    // The kind's checks in their order; the first failure's message.
    virtual bool check_entries() = 0;
    // Where a support goes (its placement rules); true for the loads.
    virtual bool place_new() { return true; }
    // Raises the kind's drawing scale for the entry read.
    virtual void raise_maximum() {}
    // Writes the entry into slot `slot` of feature `feature`.
    virtual void append_entries(int slot, int feature) = 0;
    // After a successful add.
    virtual void after_append() {}
    // Edit mode 1: false (with its message) for a feature that cannot be
    // edited, such as a removed one.
    virtual bool can_edit(int slot) = 0;
    // Fills the boxes and options from slot `slot` of feature `feature` and
    // notes whether it held the kind's maximum.
    virtual void fill_boxes(int slot, int feature) = 0;
    virtual void clear_flags() = 0;
    // Edit mode 2: stores the changed fields and the tags, sets the labels.
    virtual void store_edit(int slot, int feature) = 0;
    // After an edit of the feature that held the kind's maximum.
    virtual void recompute_maximum() {}
    // Controls that change between add and edit mode.
    virtual void set_edit_controls(bool /*editing*/) {}
    // The frames of the unit system in force.
    virtual void choose_frames() = 0;

    // The two buttons, Command1 (add or submit) and Command2 (Cancel).
    void make_buttons(double left1, double left2, double top, double width1, double width2, double height);

    // Raises a kind's drawing scale to `magnitude` when it is at least the
    // scale or the kind has no slot yet; the old scale becomes the previous.
    static void raise_scale(OptDouble& max, OptDouble& prev, double magnitude, bool first_of_kind);
    // Shows stored locations of feature `feature` in the unit they were
    // typed in: inches (or metres) when its tag is "in" or the model is
    // metric, else feet; the option of that unit is selected.
    void fill_location_boxes(std::initializer_list<std::pair<QLineEdit*, double>> boxes, QRadioButton* feet,
                             QRadioButton* inch, int feature);

    // The unit options of a dialog whose load unit goes with a length
    // (lb/ft, lb-ft and the like): in English the load unit (pf or pi) and
    // the length unit (feet or inch) in two frames, in metric the load unit
    // (N or kg) and the metre label in one.
    struct UnitFrames {
        QGroupBox* engframe1 = nullptr;
        QRadioButton* pf = nullptr;
        QRadioButton* pi = nullptr;
        QGroupBox* engframe2 = nullptr;
        QRadioButton* feet = nullptr;
        QRadioButton* inch = nullptr;
        QWidget* metframe = nullptr;
        QRadioButton* N = nullptr;
        QRadioButton* kg = nullptr;
        QLabel* metre = nullptr;
    };
    // Where each of them goes (twips, within its frame) and what the options
    // and the metre label are called.
    struct Rect {
        double left, top, width, height;
    };
    struct UnitFramesLayout {
        Rect engframe1, pf, pi, engframe2, feet, inch, metframe, N, kg, metre;
        const char* pf_text;
        const char* pi_text;
        const char* N_text;
        const char* kg_text;
        const char* metre_name;
    };
    // Makes the frames with pf, feet and N selected; a click on a length
    // option sets `length_flag`, on a load option `load_flag`.
    UnitFrames make_unit_frames(const UnitFramesLayout& layout, bool& length_flag, bool& load_flag);
    // The frames of the unit system in force.
    void show_unit_frames(const UnitFrames& frames);
    // The typed load unit to the internal one: `per_foot` for pf, newtons
    // from kg; pi and N are stored as typed.
    Conversion load_conversion(const UnitFrames& frames, Conversion per_foot) const;
    // The load unit's tag: "pf", "pi", "kg" or "N".
    std::string load_tag(const UnitFrames& frames) const;

    // Connects a text box: its change sets the flag, Enter submits.
    void watch_box(QLineEdit* box, bool& flag);
    // An option's click sets the flag.
    void watch_option(QRadioButton* option, bool& flag);
    // Reads a box as a number and converts it to internal units (a double
    // field); false, with "Enter a number for the <what>." or the message of
    // a value its field cannot hold, and the focus in the box.
    bool read_box(QLineEdit* box, const char* what, Conversion convert, double& value);
    // Shows a message with an OK button and the application's title.
    void say(const QString& text);
    // A number for a box: rounded to the display significant figures.
    QString box_text(double value) const;
    // Label j of feature k, moved to `left` (twips) and, unless null,
    // captioned.
    void set_feature_label(int k, int j, double left, const QString* caption = nullptr);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    Model& model();
    beam& main_window();

    AppContext& ctx_;
    int16_t edited_feature = 0;
    int16_t edited_index = 0;
    bool edited_held_max = false;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void leave_edit_mode();
    // `editing` stays set while any feature dialog is still in edit mode.
    void settle_editing_flag();
    void close_dialog();

    QString add_caption_;
    QString add_button_;
    bool in_edit_mode_ = false;
    bool closing_ = false;
};
