/*
 * Copies a canvas's stored image onto a widget and enlarges that image along with the widget.
 */
#include "platform/canvas_view.h"

#include <QPainter>
#include <QScrollArea>
#include <algorithm>

CanvasView::CanvasView(Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), canvas_.background());
    p.drawImage(0, 0, canvas_.image());
}

void CanvasView::resizeEvent(QResizeEvent*)
{
    // The image never shrinks here: narrowing an 800-pixel view to 500 asks for 800 again, so the
    // covered part of the picture is not cut off.
    canvas_.resize_pixels(std::max(width(), canvas_.image().width()), std::max(height(), canvas_.image().height()));
}

QWidget* scroll_area_around(CanvasView* view)
{
    auto* area = new QScrollArea(view->parentWidget());
    area->setObjectName(QStringLiteral("scroller"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(view);
    return area;
}
