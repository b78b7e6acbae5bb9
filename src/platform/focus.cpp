#include "platform/focus.h"

#include <QLineEdit>

QLineEdit* focus_first_box(QWidget* window)
{
    if (!window) return nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box || box->window() != window || box->isReadOnly() || !box->isEnabled()) continue;
        if (!box->isVisibleTo(window) || !(box->focusPolicy() & Qt::TabFocus)) continue;
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        // Showing a window settles its focus in events still to come, which
        // can drop the selection again; it is selected once more after them.
        QMetaObject::invokeMethod(box, [box] {
            if (box->window()->focusWidget() == box) box->selectAll();
        }, Qt::QueuedConnection);
        return box;
    }
    return nullptr;
}
