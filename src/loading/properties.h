#pragma once

#include <QDialog>
#include <QPointer>

struct AppContext;
class QLineEdit;
class QRadioButton;
class QLabel;
class QPushButton;
class QWidget;
class getload;

// The start-up dialog "Initialize Beam": the unit system and the beam
// length. It is made afresh at every opening and runs its load step then.
class properties : public QDialog {
    Q_OBJECT
public:
    explicit properties(AppContext& context, QWidget* parent = nullptr);

    // Reads the preferences into the model.
    void open_preferences();

    bool length_changed() const { return length_changed_; }
    bool length_unit_changed() const { return length_unit_changed_; }

private slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Eng_Click();
    void met_Click();
    void feet_Click();
    void inch_Click();
    void Length_Change();
    void Length_KeyPress();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool accept_length();

    AppContext& ctx_;
    QWidget* Frame2 = nullptr;
    QRadioButton* met = nullptr;
    QRadioButton* Eng = nullptr;
    QWidget* engframe = nullptr;
    QRadioButton* inch = nullptr;
    QRadioButton* feet = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Length = nullptr;
    QLabel* meter = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    bool length_changed_ = false;
    bool length_unit_changed_ = false;
    // The open dialog made while there is no main window yet.
    QPointer<getload> open_dialog_;
};
