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
