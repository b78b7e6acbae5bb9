#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/registry.h"

struct AppContext;
class QFrame;
class QLabel;
class QPushButton;

// "About Spanlox": the program's name, version and disclaimer, and a button
// that starts the system information program. Enter and Escape press OK.
// A double-click on the icon opens the picture viewer. Modal, made afresh
// at each showing; it centres on the work area.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(AppContext& context, QWidget* parent = nullptr);
    ~About() override;

    // Finds the system information program through the registry and starts
    // it: the path under ...\MSINFO "PATH" as it is, else the program file
    // in the folder under ...\Shared Tools Location "MSINFO" when it
    // exists; otherwise, or when it does not start, the message
    // "System Information Is Unavailable At This Time".
    void StartSysInfo();

    // Reads a value of at most 1024 bytes: a string as its text, a number
    // in decimal digits; a value of another type leaves `result` as it was.
    // False, with `result` emptied, when the key or the value is missing
    // or the value is longer.
    bool GetKeyValue(RegistryRoot root, const QString& key_name, const QString& value_name, QString& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void picIcon_DblClick();

private:
    Registry& registry();
    ProgramStarter& programs();

    AppContext& ctx_;
    std::unique_ptr<Registry> own_registry_;
    std::unique_ptr<ProgramStarter> own_programs_;
    QLabel* picIcon = nullptr;
    QLabel* lblTitle2 = nullptr;
    QLabel* lblVersion2 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Line1_0 = nullptr;
    QFrame* Line1_1 = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};

// The program's icon: a beam on two supports under a load.
QPixmap spanlox_icon(int pixels);
