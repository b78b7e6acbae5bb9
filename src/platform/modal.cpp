/*
 * Shows windows, brings them forward, and runs dialogs either blocking or not.
 */
#include "platform/modal.h"

#include <QDialog>

void show_in_front(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

bool bring_forward(QWidget* window)
{
    if (!window || !window->isVisible()) return false;
    window->raise();
    window->activateWindow();
    return true;
}

void ExecModalRunner::run(QDialog* dialog) { dialog->exec(); }

void OpenModalRunner::run(QDialog* dialog)
{
    // Set before show(), since a visible window does not take up a changed modality.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}
