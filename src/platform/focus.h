#pragma once

#include <QLineEdit>
#include <QObject>

class QKeyEvent;
class QPushButton;
class QWidget;

// Puts the keyboard focus in the window's first text box in tab order (one
// the user can type into) and selects its text, so typing replaces it and
// Enter acts on it. Option buttons and read-only or hidden boxes are passed
// over. Works before the window is shown: the box then takes the focus
// when the window does. Returns the box, or null when there is none.
QLineEdit* focus_first_box(QWidget* window);

// The window opens, and reopens, in its first box: focus_first_box at each
// showing of `window` (not when the desktop shows it again after it was
// minimised). Call it once, when the window is made.
void opens_in_first_box(QWidget* window);

// Gives `box` the focus with its text selected, as at opening: after a
// message about its value, what the user types replaces the value.
void focus_box(QLineEdit* box);

// Return, or the keypad's Enter, with no other modifier.
bool is_enter_key(const QKeyEvent* key);

// Enter, as on every desktop: on a push button it presses that button; in
// a text box or a combo box it presses the window's main button, when it
// has one. A box that acts on Enter itself keeps that action and
// nothing else (see on_enter). Call it once the window's controls exist;
// calling it again takes in controls made since and a new main button.
void enter_presses(QWidget* window, QPushButton* main_button = nullptr);

// Connects Enter in `box` to the box's own action; enter_presses then
// leaves that box alone, so the action runs once.
void mark_own_enter(QLineEdit* box);
template <typename Receiver, typename Handler>
void on_enter(QLineEdit* box, Receiver* receiver, Handler handler)
{
    mark_own_enter(box);
    QObject::connect(box, &QLineEdit::returnPressed, receiver, handler);
}
