#pragma once

class QLineEdit;
class QWidget;

// Puts the keyboard focus in the window's first text box in tab order (one
// the user can type into) and selects its text, so typing replaces it and
// Enter acts on it. Option buttons and read-only or hidden boxes are passed
// over. Works before the window is shown: the box then takes the focus
// when the window does. Returns the box, or null when there is none.
QLineEdit* focus_first_box(QWidget* window);
