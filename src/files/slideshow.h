#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The about box's hidden picture viewer: four pictures of beams, one at a
// time; Next shows the one after, round and round. Modal over the about
// box, made afresh at each showing, so it always opens on the first.
class slideshow : public QDialog {
    Q_OBJECT
public:
    explicit slideshow(QWidget* parent = nullptr);

private slots:
    void Form_Load();
    void Next_Click();
    void Return_Click();

private:
    QLabel* Picture1[4] = {};
    // The index of the picture Next shows, as text; never visible.
    QLineEdit* counter = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* Return = nullptr;
};
