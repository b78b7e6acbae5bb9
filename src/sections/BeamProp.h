#pragma once

#include <QDialog>

#include "loading/box_number.h"

struct AppContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "Beam Properties": the section's I, E and c in the display units of the
// unit system in force (in.^4, psi, in. or mm^4, GPa, mm). The boxes show
// the stored values rounded for display; Continue stores only the boxes
// whose text changed while the dialog was open, so an untouched value
// keeps its full precision. The calculator and the chooser opened from
// here write into the boxes, which marks them changed.
class BeamProp : public QDialog {
    Q_OBJECT
public:
    explicit BeamProp(AppContext& context, QWidget* parent = nullptr);

    // The boxes the inertia calculator and the section chooser write.
    QLineEdit* inertia_box() const { return MomOfI; }
    QLineEdit* fiber_box() const { return cdist; }

    // How the text of each box becomes its stored value in the unit system
    // in force: a number of 0 or more, scaled from the display unit (mm^4,
    // GPa, mm in metric) and held in single precision. Those who write a
    // box for this dialog check their text with the same field.
    static BoxField inertia_field(bool metric);
    static BoxField modulus_field(bool metric);
    static BoxField fiber_field(bool metric);

private slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    AppContext& ctx_;
    QLabel* Text1 = nullptr;
    QLabel* Text3 = nullptr;
    QLabel* Text4 = nullptr;
    QLineEdit* MomOfI = nullptr;
    QLineEdit* ModE = nullptr;
    QLineEdit* cdist = nullptr;
    QWidget* engframe = nullptr;
    QWidget* metframe = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    bool i_changed = false;
    bool e_changed = false;
    bool c_changed = false;
};
