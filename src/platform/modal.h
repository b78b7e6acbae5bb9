#pragma once

#include <QPointer>

class QDialog;
class QWidget;

// Modeless windows: shown, brought to the front and given the keyboard.
void show_in_front(QWidget* window);

// A window already showing comes to the front; false when there is none
// (or it is closing).
bool bring_forward(QWidget* window);

// A window of which one at most is open: the one showing comes to the
// front, or else `make` makes a new one and it is shown. The pointer
// forgets a window that closes and goes.
template <typename Window, typename Make>
void show_one(QPointer<Window>& open, Make make)
{
    if (bring_forward(open)) return;
    open = make();
    open->show();
}

// Modal windows open through here: the program blocks in exec() until the
// dialog closes; tests open it window-modal and go on at once, then drive
// it and read what it left.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual void run(QDialog* dialog) = 0;
};

class ExecModalRunner : public ModalRunner {
public:
    void run(QDialog* dialog) override;
};

class OpenModalRunner : public ModalRunner {
public:
    void run(QDialog* dialog) override;
};
