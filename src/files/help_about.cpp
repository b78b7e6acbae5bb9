/*
 * Runs the two boxes through the context's modal runner and closes them by searching the top-level
 * windows by type, so no pointer to either is kept.
 */
#include "files/help_about.h"

#include <QApplication>
#include <QPointer>

#include "files/about.h"
#include "files/help.h"
#include "loading/app_context.h"
#include "platform/modal.h"

namespace {

// Closes every open window of type W; each exists only while shown.
template <typename W>
void close_all()
{
    // Collected before closing, as guarded pointers, because closing one window may delete
    // another.
    QList<QPointer<W>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w)) open << found;
    for (const QPointer<W>& w : open)
        if (w) w->close();
}

} // namespace

void show_help_about(AppContext& ctx, const QString& screen, int16_t action)
{
    Q_UNUSED(screen);
    switch (action) {
    case 1: ctx.modal.run(new Help(ctx, QApplication::activeWindow())); break;
    case 2: close_all<Help>(); break;
    case 3: ctx.modal.run(new About(ctx, QApplication::activeWindow())); break;
    case 4: close_all<About>(); break;
    default: break;
    }
}
