#pragma once

#include <QWidget>

#include "platform/canvas.h"

// Shows a persistent canvas: the paint event only copies its image. Child
// widgets (the Loading Screen's labels) stand on top of it.
class CanvasView : public QWidget {
    Q_OBJECT
public:
    CanvasView(Canvas& canvas, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Canvas& canvas_;
};

// The view in a scroll area without a frame, for a window's central widget.
// The view fills a window larger than the drawing and keeps the drawing's
// size (its minimum size) in a smaller one, which then scrolls it.
QWidget* scroll_area_around(CanvasView* view);
