/*
 * Measures the usable part of a screen and keeps a window's whole frame inside it. keep_frame_in
 * installs a FrameKeeper as event filter; show, resize and state events queue one call of fit,
 * which asks the area function afresh, sets the drawing's least size and then shrinks a frame that
 * is too large. WorkArea sizes are in twips and window rectangles in pixels; work_area_rect stands
 * between the two.
 */
#include "platform/workarea.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include "platform/twips.h"

QSize ScreenWorkArea::twips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, a common laptop's work area.
    const QSize pixels = screen ? screen->availableGeometry().size() : QSize(1024, 738);
    return QSize(twips_from_px(pixels.width()), twips_from_px(pixels.height()));
}

QRect work_area_rect(const QWidget* window, QSize twips)
{
    // Only the corner comes from the window's own screen; the size is the caller's, so a fixed
    // work area holds on any screen.
    const QScreen* screen = window->screen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    return QRect(origin, QSize(px_int(twips.width()), px_int(twips.height())));
}

// Windows are placed by their client rectangle, so the frame comes off first: 1000 by 700 at the
// origin with margins 4, 30, 4, 4 (left, top, right, bottom) gives 992 by 666 at (4, 30).
QRect client_rect_filling(const QRect& area, const QMargins& frame) { return area.marginsRemoved(frame); }

QMargins frame_margins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    // A window not yet framed reports its frame as its client area.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return {};
    return m;
}

namespace {

// Watches the window's size and state; see keep_frame_in.
class FrameKeeper : public QObject {
public:
    // The window is the QObject parent and so deletes the keeper with itself.
    FrameKeeper(QWidget* window, std::function<QRect()> area, QWidget* drawing)
        : QObject(window), window_(window), drawing_(drawing), area_(std::move(area))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Resize:
        case QEvent::Show:
            // After the window system has settled the new geometry.
            if (!pending_) {
                // One queued call serves a burst of events, such as the state change and the
                // resize of one maximizing.
                pending_ = true;
                QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    void fit()
    {
        // Cleared first, so that a resize caused below can queue another pass. The comparisons
        // before setMinimumSize and setGeometry end the chain once nothing changes.
        pending_ = false;
        QWidget* w = window_;
        if (!w || !w->isVisible()) return;
        const QRect area = area_();
        if (QWidget* shown = shown_part(); shown && !(w->windowState() & Qt::WindowMinimized)) {
            // All that stands around the drawing: frame, title and menu bar.
            const QSize around = w->frameGeometry().size() - shown->size();
            // With an area of 1000 by 700, a frame of 800 by 600 and 780 by 540 of it showing the
            // drawing, 20 by 60 stand around it and the least size is 980 by 640. A negative
            // result becomes 0.
            const QSize least = (area.size() - around).expandedTo(QSize(0, 0));
            if (drawing_->minimumSize() != least) drawing_->setMinimumSize(least);
        }
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
        const QSize frame = w->frameGeometry().size();
        // One side too large is enough to make the frame fill the area both ways. An empty area
        // changes nothing.
        if (area.isEmpty() || (frame.width() <= area.width() && frame.height() <= area.height())) return;
        const QRect client = client_rect_filling(area, frame_margins(w));
        if (w->geometry() != client) w->setGeometry(client);
    }

    // What shows of the drawing: the scroll area around it, or itself.
    QWidget* shown_part() const
    {
        if (!drawing_) return nullptr;
        for (QWidget* p = drawing_->parentWidget(); p && p != window_; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
        return drawing_;
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> drawing_;
    std::function<QRect()> area_;
    bool pending_ = false;
};

} // namespace

void keep_frame_in(QWidget* window, std::function<QRect()> area, QWidget* drawing)
{
    window->installEventFilter(new FrameKeeper(window, std::move(area), drawing));
}
