#include "platform/modal.h"

#include <QDialog>

void ExecModalRunner::run(QDialog* dialog) { dialog->exec(); }

void OpenModalRunner::run(QDialog* dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}
