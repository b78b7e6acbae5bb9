#pragma once

#include <QDialog>

struct AppContext;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "Print": what the report holds (images of the two screens, the load
// configuration with or without reactions, the beam properties, the
// maximum values, the values at a point) and its title; Print prints it.
class print_info : public QDialog {
    Q_OBJECT
public:
    explicit print_info(AppContext& context, QWidget* parent = nullptr);

private slots:
    void Form_Load();
    void LoadText_Click();
    void PtVal_Click();
    void Command2_Click();
    void Command1_Click();

private:
    AppContext& ctx_;
    QGroupBox* Loadframe = nullptr;
    QCheckBox* LoadImage = nullptr;
    QCheckBox* LoadText = nullptr;
    QCheckBox* SupReac = nullptr;
    QGroupBox* Calcframe = nullptr;
    QCheckBox* CalcImage = nullptr;
    QCheckBox* MaxVal = nullptr;
    QCheckBox* PtVal = nullptr;
    QWidget* locframe = nullptr;
    QLabel* loclab = nullptr;
    QLineEdit* loctext = nullptr;
    QGroupBox* engframe = nullptr;
    QRadioButton* feet = nullptr;
    QRadioButton* inch = nullptr;
    QLabel* met = nullptr;
    QCheckBox* BeamProp = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* title = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
};
