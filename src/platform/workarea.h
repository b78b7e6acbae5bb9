#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// The screen's work area (the desktop not covered by task bars), in twips.
// The program reads it from the primary screen; tests fix it.
class WorkArea {
public:
    virtual ~WorkArea() = default;
    virtual QSize twips() const = 0; // width, height
};

class ScreenWorkArea : public WorkArea {
public:
    QSize twips() const override;
};

class FixedWorkArea : public WorkArea {
public:
    explicit FixedWorkArea(QSize twips) : size_(twips) {}
    QSize twips() const override { return size_; }

private:
    QSize size_;
};

// The work area of the screen `window` is on, `twips` in size, in pixels.
QRect work_area_rect(const QWidget* window, QSize twips);

// Where a window goes so that its whole frame, with these margins around its
// client area, fills `area` (pixels): the client rectangle.
QRect client_rect_filling(const QRect& area, const QMargins& frame);

// The margins the window system's frame adds around a shown window's client
// area; none where there is no frame (or not yet).
QMargins frame_margins(const QWidget* window);

// Keeps the whole frame of `window` within the work area that `area` gives
// (pixels) whenever the window is neither maximized, minimized nor full
// screen: a frame wider or taller than the area is made to fill it. A frame
// that fits is left as the user put it.
//
// `drawing`, the window's drawing surface, keeps as its least size the size
// it has in a window whose frame fills the area, so a window smaller than
// that scrolls it (see scroll_area_around) and a larger one does not.
void keep_frame_in(QWidget* window, std::function<QRect()> area, QWidget* drawing);
