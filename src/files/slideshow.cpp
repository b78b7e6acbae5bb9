/*
 * Shows four small drawings about beams, one at a time, in a dialog of fixed size. Each picture is
 * painted once into its own pixmap, with shared helpers for the title, the beam, the arrows and
 * the supports. The constructor puts the results in labels that lie on top of each other, and from
 * then on Form_Load and Next_Click only switch which label is visible. A hidden text box carries
 * the number of the next picture from one click to the next.
 */
#include "files/slideshow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "loading/layout.h"

namespace {

constexpr int dialog_width = 5400;
constexpr int dialog_height = 4260;
constexpr int picture_count = 4;
// The pictures are drawn for this size in pixels.
constexpr int picture_w = 320;
constexpr int picture_h = 180;

const QColor beam_colour(70, 110, 170);
const QColor support_colour(200, 0, 0);

// Leaves the bold 9-point font set on the painter, so labels drawn later in the same picture use
// it as well.
void draw_title(QPainter& p, const QString& text)
{
    QFont f = p.font();
    f.setPointSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 6, picture_w, 20), Qt::AlignHCenter | Qt::AlignTop, text);
}

// top is the upper edge and the bar is 10 pixels high, so a bar at 100 ends at 110, which is where
// the supports below it must have their tips.
void draw_beam_bar(QPainter& p, double left, double right, double top)
{
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(beam_colour);
    p.drawRect(QRectF(left, top, right - left, 10));
}

// Works for arrows pointing down: the head is built from `to` alone, and the shaft ends 6 pixels
// above it. From (160, 40) to (160, 100) the shaft stops at 94 and the head runs from 92 to 100,
// so the two overlap and the thick line does not blunt the tip.
void draw_arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(from, QPointF(to.x(), to.y() - 6));
    p.setBrush(Qt::black);
    // Still in force on return, so a caller has to set a pen again before it draws text or lines.
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(to.x() - 5, to.y() - 8), QPointF(to.x() + 5, to.y() - 8), to}));
}

// A pin (or, with rollers, a roller) support whose tip touches y.
void draw_support(QPainter& p, double x, double y, bool rollers)
{
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(support_colour);
    p.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x - 10, y + 16), QPointF(x + 10, y + 16)}));
    double ground = y + 16;
    if (rollers) {
        p.setBrush(Qt::white);
        // Circles of radius 3 centred at y + 19 reach from the base of the triangle, y + 16, to y
        // + 22, where the ground line then goes.
        for (double dx : {-6.0, 0.0, 6.0}) p.drawEllipse(QPointF(x + dx, y + 19), 3, 3);
        ground = y + 22;
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(x - 16, ground), QPointF(x + 16, ground));
    // Hatching under the ground line, slanting down to the left. The strokes start at x - 14, - 8,
    // - 2, + 4 and + 10.
    for (double hx = x - 14; hx <= x + 14; hx += 6) p.drawLine(QPointF(hx, ground), QPointF(hx - 5, ground + 6));
}

QPixmap blank()
{
    QPixmap pm(picture_w, picture_h);
    // A new pixmap has undefined contents until it is filled.
    pm.fill(Qt::white);
    return pm;
}

QPixmap simple_beam_picture()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw_title(p, QStringLiteral("A simple beam under a point load"));
    draw_beam_bar(p, 30, 290, 100);
    // 160 is the middle of the bar from 30 to 290 and also of the supports at 40 and 280, so the
    // load stands at midspan.
    draw_arrow(p, QPointF(160, 40), QPointF(160, 100));
    p.setPen(Qt::black);
    p.drawText(QPointF(168, 58), QStringLiteral("P"));
    draw_support(p, 40, 110, false);
    draw_support(p, 280, 110, true);
    return pm;
}

QPixmap cantilever_picture()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw_title(p, QStringLiteral("A cantilever under a distributed load"));
    // The wall it is built into.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
    // The right edge, 14 + 16 = 30, is where the bar begins.
    p.drawRect(QRectF(14, 50, 16, 110));
    draw_beam_bar(p, 30, 290, 110);
    // Intensity rising linearly from left to right.
    const double x0 = 40, x1 = 284;
    const double top0 = 92, top1 = 50;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(x0, top0), QPointF(x1, top1));
    // Nine arrows whose tails lie on the sloping line and whose tips touch the beam at 110. For i
    // = 4 the tail is at x = 162, y = 71, halfway along.
    for (int i = 0; i <= 8; ++i) {
        const double x = x0 + (x1 - x0) * i / 8.0;
        const double top = top0 + (top1 - top0) * i / 8.0;
        draw_arrow(p, QPointF(x, top), QPointF(x, 110));
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(230, 44), QStringLiteral("w(x)"));
    return pm;
}

QPixmap moment_picture()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw_title(p, QStringLiteral("Its bending moment"));
    const double y0 = 150;
    QPainterPath area;
    area.moveTo(30, y0);
    // The peak is at midspan. With a central load each support carries P/2, and P/2 times L/2
    // gives the PL/4 in the label.
    area.lineTo(160, 62);
    area.lineTo(290, y0);
    area.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.setBrush(QColor(190, 205, 240));
    p.drawPath(area);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(20, y0), QPointF(300, y0));
    p.drawText(QRectF(0, 36, picture_w, 20), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("M max = PL/4"));
    return pm;
}

QPixmap deflection_picture()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw_title(p, QStringLiteral("Its deflected shape"));
    const double left = 40, right = 280, y0 = 70;
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    p.drawLine(QPointF(left - 10, y0), QPointF(right + 10, y0));
    // The elastic curve of a central point load, exaggerated.
    QPainterPath curve;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        // The distance to the nearer support as a fraction of the span; it mirrors the left half
        // of the curve onto the right.
        const double u = t <= 0.5 ? t : 1.0 - t;
        // The factor in brackets is 0 at the supports and 3(0.5) - 4(0.125) = 1 at midspan, so the
        // curve sags by exactly 55 pixels there. At t = 0.75, u is 0.25 and the factor 0.6875, a
        // sag of about 38.
        const double y = y0 + 55.0 * (3.0 * u - 4.0 * u * u * u);
        const QPointF pt(left + (right - left) * t, y);
        if (i == 0) curve.moveTo(pt);
        else curve.lineTo(pt);
    }
    p.setPen(QPen(beam_colour, 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // The curve is drawn 4 pixels wide around y0, so its lower edge at the ends is y0 + 2, where
    // the tips go.
    draw_support(p, left, y0 + 2, false);
    draw_support(p, right, y0 + 2, true);
    p.setPen(Qt::black);
    p.drawText(QPointF(150, 150), QStringLiteral("PL\u00B3/48EI"));
    p.setPen(QPen(Qt::black, 1));
    // Marks the greatest sag, from the dashed line down to the curve at midspan; its length must
    // match the 55 used for the curve.
    p.drawLine(QPointF(160, y0), QPointF(160, y0 + 55));
    return pm;
}

} // namespace

slideshow::slideshow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("slideshow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Spanlox Pictures"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(dialog_font());
    setFixedSize(px_int(dialog_width), px_int(dialog_height));

    Label1 = place(new QLabel(QStringLiteral("You found the hidden pictures."), this), "Label1", 300, 120, 4800, 255);
    Label2 = place(new QLabel(QStringLiteral("Next shows the next one."), this), "Label2", 300, 375, 4800, 255);

    // The order is that of the show. "Its bending moment" and "Its deflected shape" speak of the
    // simple beam, so they have to follow that picture directly.
    const QPixmap pictures[picture_count] = {simple_beam_picture(), moment_picture(), deflection_picture(),
                                             cantilever_picture()};
    for (int i = 0; i < picture_count; ++i) {
        const QByteArray name = "Picture1(" + QByteArray::number(i) + ')';
        Picture1[i] = place(new QLabel(this), name.constData(), 300, 720, 4800, 2700);
        Picture1[i]->setFrameShape(QFrame::Box);
        Picture1[i]->setAlignment(Qt::AlignCenter);
        Picture1[i]->setPixmap(pictures[i]);
    }
    counter = place(new QLineEdit(this), "counter", 300, 3600, 600, 315);
    counter->hide();

    Next = place(new QPushButton(QStringLiteral("Next ->"), this), "Next", 1980, 3600, 1500, 420);
    Return = place(new QPushButton(QStringLiteral("Close"), this), "Return", 3600, 3600, 1500, 420);
    // Enter then moves on to the next picture.
    Next->setDefault(true);
    connect(Next, &QPushButton::clicked, this, &slideshow::Next_Click);
    connect(Return, &QPushButton::clicked, this, &slideshow::Return_Click);
    // Must come last, as it sets the counter and the labels made above.
    Form_Load();
}

// The counter holds the picture to show next and not the one in view: picture 0 is visible, so it
// starts at 1.
void slideshow::Form_Load()
{
    counter->setText(QStringLiteral("1"));
    for (int i = 0; i < picture_count; ++i) Picture1[i]->setVisible(i == 0);
}

void slideshow::Next_Click()
{
    // The counter only ever holds 0 to 3; anything else starts again.
    bool ok = false;
    int k = counter->text().toInt(&ok);
    if (!ok || k < 0 || k >= picture_count) k = 0;
    for (int i = 0; i < picture_count; ++i) Picture1[i]->setVisible(i == k);
    // The remainder closes the circle: after picture 3 it stores (3 + 1) % 4 = 0, and the next
    // click shows the first picture again.
    counter->setText(QString::number((k + 1) % picture_count));
}

void slideshow::Return_Click() { close(); }
