#pragma once

#include <QDialog>

struct AppContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Point Values": the bending moment, bending stress, deflection and slope
// at a location the user types, at the nearest grid point.
class pointvalues : public QDialog {
    Q_OBJECT
public:
    explicit pointvalues(AppContext& context, QWidget* parent = nullptr);

private slots:
    void Form_Load();
    void Command2_Click();
    void Command1_Click();
    void loc_KeyPress();

private:
    AppContext& ctx_;
    QLineEdit* loc = nullptr;
    QGroupBox* engframe = nullptr;
    QRadioButton* ft = nullptr;
    QRadioButton* in = nullptr;
    QLabel* met = nullptr;
    QLineEdit* mom = nullptr;
    QLineEdit* str = nullptr;
    QLineEdit* def = nullptr;
    QLineEdit* slope = nullptr;
};

// Shared by the two value dialogs: results exist and were computed with a
// section (E I not 0); otherwise a message and false.
bool results_to_show(AppContext& ctx);
