#pragma once

#include <QDialog>

struct AppContext;
class BeamProp;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "Calculate Moment Of Inertia": I and c of a rectangular or round section,
// solid or tube, in the display units of the unit system in force (in. or
// mm). "Use These Values" writes them into the beam-properties dialog open
// beneath; nothing reaches the model before that dialog's Continue.
class I_calc : public QDialog {
    Q_OBJECT
public:
    I_calc(AppContext& context, BeamProp* owner);

private slots:
    void Form_Load();
    void squarecs_Click();
    void roundcs_Click();
    void solidcs_Click();
    void Tubecs_Click();
    void Calculate_Click();
    void Accept_Click();
    void Cancel_Click();

private:
    AppContext& ctx_;
    BeamProp* owner_;
    double calc_inertia = 0;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* squarecs = nullptr;
    QRadioButton* roundcs = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Tubecs = nullptr;
    QRadioButton* solidcs = nullptr;
    QWidget* square_frame = nullptr;
    QLineEdit* Wth = nullptr;
    QLineEdit* Ht = nullptr;
    QLineEdit* Wall = nullptr;
    QLabel* wallab = nullptr;
    QWidget* sq_eng_frame = nullptr;
    QWidget* sq_met_frame = nullptr;
    QLabel* wallab2eng = nullptr;
    QLabel* wallab2met = nullptr;
    QWidget* round_frame = nullptr;
    QLineEdit* OD = nullptr;
    QLineEdit* ID = nullptr;
    QLabel* IDlab = nullptr;
    QWidget* round_eng_frame = nullptr;
    QWidget* round_met_frame = nullptr;
    QLabel* idlab2eng = nullptr;
    QLabel* idlab2met = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPushButton* Calculate = nullptr;
    QLineEdit* dispmoi = nullptr;
    QLineEdit* cbox = nullptr;
    QLabel* inch = nullptr;
    QLabel* mm = nullptr;
    QLabel* in2 = nullptr;
    QLabel* mm2 = nullptr;
    QLabel* recnote = nullptr;
    QPushButton* Accept = nullptr;
    QPushButton* Cancel = nullptr;
};

// The section's I and c from its dimensions (in one length unit); false
// for dimensions that make no section: missing (NaN), not above 0, a wall
// of half the width or height or more, an inner diameter not below the
// outer.
struct SectionResult {
    double inertia = 0;
    double fiber = 0;
};
bool rectangle_section(double W, double H, bool tube, double t, SectionResult& out);
bool round_section(double D, bool tube, double d, SectionResult& out);

inline constexpr double section_pi = 3.14159265;
