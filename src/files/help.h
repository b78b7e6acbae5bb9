#pragma once

#include <QDialog>

struct AppContext;
class QPushButton;
class QTabWidget;

// "Spanlox Help": the program's documentation on tab pages, some holding
// tabs of their own (the menus of each screen, the Add Feature submenu).
// Modal, made afresh at each showing; it centres on the work area.
class Help : public QDialog {
    Q_OBJECT
public:
    explicit Help(AppContext& context, QWidget* parent = nullptr);

private slots:
    void Form_Load();
    void Command1_Click();

private:
    AppContext& ctx_;
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;
};
