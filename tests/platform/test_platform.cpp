// The platform layer: the recording canvas, the scripted boxes, the twip
// conversions and the work area.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/workarea.h"

// These enums serve as columns in the test tables, and addColumn and QFETCH need types declared to
// the metatype system.
Q_DECLARE_METATYPE(FillStyle)
Q_DECLARE_METATYPE(DrawOp::Kind)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageReply)

namespace {

constexpr double pi = 3.14159265358979323846;

// A canvas as a window has it: 200 x 150 pixels on a known background.
struct Board {
    Canvas c;
    QColor bg{240, 240, 240};
    Board()
    {
        // The background comes first, so that clear fills the resized image with bg and a pixel
        // that differs from bg later must have been drawn.
        c.set_background(bg);
        c.resize_pixels(200, 150);
        c.clear();
    }
    // Takes pixels, while marked_near and the drawing calls take twips.
    QColor at(int x, int y) const { return c.image().pixelColor(x, y); }
    // Antialiasing and the pixel grid may put a line on either neighbour of
    // its exact place, so a mark is looked for within a pixel around it.
    bool marked_near(QPointF twips) const
    {
        // The point must lie at least one pixel inside the image: beyond the edge pixelColor gives
        // an invalid colour, which differs from bg and would count as a mark.
        const int cx = px_int(twips.x());
        const int cy = px_int(twips.y());
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x)
                if (at(x, y) != bg) return true;
        return false;
    }
};

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    // --- Canvas: records --------------------------------------------------
    void records_primitive_with_state_data();
    // Qt Test calls the slot with the same name and _data first, then runs this one once for each
    // row it made.
    void records_primitive_with_state();
    void records_nothing_until_switched_on();
    void text_goes_at_current_position_and_moves_down();

    // --- Canvas: the image ------------------------------------------------
    void line_marks_image_at_its_pixels();
    void box_interior_follows_fill_style_data();
    void box_interior_follows_fill_style();
    void clear_fills_background();
    void arc_from_225_to_135_degrees_is_open_on_the_left();
    void text_marks_image_below_and_right_of_position();
    void resize_keeps_the_picture();

    // --- Prompts ----------------------------------------------------------
    void scripted_message_answers_data();
    void scripted_message_answers();
    void scripted_input_answers_from_queue_then_cancels();
    void helpers_use_application_title();
    void engine_message_keeps_all_fields_data();
    void engine_message_keeps_all_fields();
    void scripted_clear_forgets_everything();

    // --- twips and the work area ------------------------------------------
    void px_int_rounds_halves_to_even_data();
    void px_int_rounds_halves_to_even();
    void twips_from_px_rounds_halves_to_even_data();
    void twips_from_px_rounds_halves_to_even();
    void twips_rect_converts_each_edge();
    void work_areas_in_twips();
    void frame_fills_the_work_area_data();
    void frame_fills_the_work_area();
};

// --- Canvas: records ------------------------------------------------------

void PlatformTest::records_primitive_with_state_data()
{
    // The cells of a row must follow the order and exact types of these columns, hence 8.0 for a
    // double and QString() for an empty family.
    QTest::addColumn<DrawOp::Kind>("kind");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("fill_color");
    QTest::addColumn<FillStyle>("fill");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    QTest::newRow("line red") << DrawOp::Kind::line << QColor(255, 0, 0) << QColor(0, 0, 0)
                              << FillStyle::transparent << QString() << 8.0 << false;
    QTest::newRow("lines blue") << DrawOp::Kind::lines << QColor(0, 0, 200) << QColor(0, 0, 0)
                                << FillStyle::transparent << QString() << 8.0 << false;
    QTest::newRow("box cross-hatched") << DrawOp::Kind::box << QColor(0, 0, 0) << QColor(0, 0, 0)
                                       << FillStyle::diagonal_cross << QString() << 8.0 << false;
    QTest::newRow("box solid blue") << DrawOp::Kind::box << QColor(0, 128, 0) << QColor(0, 0, 255)
                                    << FillStyle::solid << QString() << 8.0 << false;
    // A circle has no use for a font, yet the record must carry it: an op holds the whole drawing
    // state, whether or not its primitive depends on it.
    QTest::newRow("circle solid") << DrawOp::Kind::circle << QColor(10, 20, 30) << QColor(40, 50, 60)
                                  << FillStyle::solid << QStringLiteral("arial") << 14.0 << true;
    QTest::newRow("arc") << DrawOp::Kind::arc << QColor(255, 0, 0) << QColor(0, 0, 0)
                         << FillStyle::diagonal_cross << QString() << 8.0 << false;
    QTest::newRow("text arial bold") << DrawOp::Kind::text << QColor(0, 0, 0) << QColor(0, 0, 0)
                                     << FillStyle::diagonal_cross << QStringLiteral("arial") << 14.0 << true;
    // A clear is recorded as an op of its own, so a reader of the records can tell where a picture
    // starts afresh.
    QTest::newRow("clear") << DrawOp::Kind::clear << QColor(0, 0, 0) << QColor(0, 0, 0)
                           << FillStyle::transparent << QString() << 8.0 << false;
}

void PlatformTest::records_primitive_with_state()
{
    QFETCH(DrawOp::Kind, kind);
    QFETCH(QColor, color);
    QFETCH(QColor, fill_color);
    QFETCH(FillStyle, fill);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);

    Board b;
    b.c.set_draw_color(color);
    b.c.set_fill_color(fill_color);
    b.c.set_fill_style(fill);
    b.c.set_font(family, points, bold);
    // Switched on after Board has made its own clear, which therefore leaves no record; the one op
    // expected below is the primitive under test.
    b.c.set_recording(true);

    // Odd fractions of a twip: the records keep twips, not pixels.
    const QPointF p1(1234.25, 567.5);
    const QPointF p2(2345.75, 1678.125);
    switch (kind) {
    case DrawOp::Kind::clear: b.c.clear(); break;
    case DrawOp::Kind::line: b.c.line(p1, p2); break;
    // Three points make two joined segments, p1 to p2 and p2 to p1, held in a single op.
    case DrawOp::Kind::lines: b.c.polyline({p1, p2, p1}); break;
    case DrawOp::Kind::box: b.c.box(p1, p2); break;
    case DrawOp::Kind::circle: b.c.circle(p1, 55.3); break;
    // From 225 to 135 degrees: the start is larger than the end, so the arc passes through 0.
    case DrawOp::Kind::arc: b.c.arc(p1, 1107.0, 5 * pi / 4, 3 * pi / 4); break;
    case DrawOp::Kind::text:
        // Text takes its place from the current position. Moving there must add no record, or the
        // count below would be two.
        b.c.set_current_position(p1);
        b.c.print_text(QStringLiteral("Beam Length is 100 ft."));
        break;
    }

    // Checked before front(), which must not be called on an empty list; a failed QCOMPARE leaves
    // the function here.
    QCOMPARE(b.c.ops().size(), size_t(1));
    const DrawOp& op = b.c.ops().front();
    QCOMPARE(op.kind, kind);
    QCOMPARE(op.color, color);
    QCOMPARE(op.fill_color, fill_color);
    QCOMPARE(op.fill, fill);
    QCOMPARE(op.font_family, family);
    QCOMPARE(op.font_points, points);
    QCOMPARE(op.font_bold, bold);
    switch (kind) {
    case DrawOp::Kind::clear: break;
    case DrawOp::Kind::line:
    case DrawOp::Kind::box:
        QCOMPARE(op.a, p1);
        QCOMPARE(op.b, p2);
        break;
    case DrawOp::Kind::lines:
        QCOMPARE(op.segments.size(), size_t(2));
        QCOMPARE(op.segments[0], QLineF(p1, p2));
        QCOMPARE(op.segments[1], QLineF(p2, p1));
        break;
    case DrawOp::Kind::circle:
        QCOMPARE(op.a, p1);
        QCOMPARE(op.radius, 55.3);
        break;
    case DrawOp::Kind::arc:
        QCOMPARE(op.a, p1);
        QCOMPARE(op.radius, 1107.0);
        // The angles are kept as given, neither swapped nor brought into ascending order, since
        // that would describe the opposite piece of the circle.
        QCOMPARE(op.start, 5 * pi / 4);
        QCOMPARE(op.end, 3 * pi / 4);
        break;
    case DrawOp::Kind::text:
        QCOMPARE(op.a, p1);
        QCOMPARE(op.text, QStringLiteral("Beam Length is 100 ft."));
        break;
    }
}

void PlatformTest::records_nothing_until_switched_on()
{
    Board b;
    // Recording is off on a new canvas, so this line reaches the image alone.
    b.c.line({0, 0}, {150, 150});
    QVERIFY(b.c.ops().empty());

    b.c.set_recording(true);
    b.c.line({0, 0}, {150, 150});
    b.c.box({0, 0}, {150, 150});
    QCOMPARE(b.c.ops().size(), size_t(2));
    b.c.clear_ops();
    QVERIFY(b.c.ops().empty());

    // Drawing goes on whether or not it is recorded.
    b.c.set_recording(false);
    b.c.line({1500, 0}, {1500, 1500});
    QVERIFY(b.c.ops().empty());
    // Pixel (100, 50). The earlier lines and the box stay within the first ten pixels or so, so
    // only the unrecorded line can have marked it.
    QVERIFY(b.marked_near({1500, 750}));
}

void PlatformTest::text_goes_at_current_position_and_moves_down()
{
    Board b;
    b.c.set_recording(true);
    b.c.set_font(QStringLiteral("arial"), 14, true);
    const QPointF start(600, 300);
    b.c.set_current_position(start);
    // Measured after set_font, because the size depends on the font in force. The height is in
    // twips, like the position it is added to.
    const double line_height = b.c.text_size(QStringLiteral("first")).y();
    QVERIFY(line_height > 0);

    b.c.print_text(QStringLiteral("first"));
    // The next text starts a line lower, at the left edge.
    QCOMPARE(b.c.current_position(), QPointF(0, start.y() + line_height));
    b.c.print_text(QStringLiteral("second"));
    // The second step starts from x = 0 and not from 600: the starting column is used once and
    // then forgotten.
    QCOMPARE(b.c.current_position(), QPointF(0, start.y() + 2 * line_height));

    QCOMPARE(b.c.ops().size(), size_t(2));
    QCOMPARE(b.c.ops()[0].a, start);
    QCOMPARE(b.c.ops()[1].a, QPointF(0, start.y() + line_height));
    QCOMPARE(b.c.ops()[1].text, QStringLiteral("second"));

    // A longer text is wider, and a bigger font taller.
    QVERIFY(b.c.text_size(QStringLiteral("first first")).x() > b.c.text_size(QStringLiteral("first")).x());
    // Taken while the 14-point bold font is still set, then compared with the same letter at 8
    // points.
    const double big = b.c.text_size(QStringLiteral("x")).y();
    b.c.set_font(QString(), 8, false);
    QVERIFY(b.c.text_size(QStringLiteral("x")).y() < big);
}

// --- Canvas: the image ----------------------------------------------------

void PlatformTest::line_marks_image_at_its_pixels()
{
    Board b;
    b.c.set_draw_color(Qt::black);
    // 15 twips to the pixel: from (10, 20) to (100, 20) and (30, 40) to (30, 120).
    b.c.line({150, 300}, {1500, 300});
    b.c.line({450, 600}, {450, 1800});

    QVERIFY(b.marked_near({750, 300}));
    // Pixel (30, 80), halfway down the vertical line.
    QVERIFY(b.marked_near({450, 1200}));
    // Not where nothing was drawn: beyond the ends and well off the lines.
    QVERIFY(!b.marked_near({750, 450}));
    // Pixel (120, 20), which is 20 pixels past the end at x = 100, so neither the pen's width nor
    // the search of one pixel around can reach the line.
    QVERIFY(!b.marked_near({1800, 300}));
    QVERIFY(!b.marked_near({450, 2100}));
    QVERIFY(!b.marked_near({900, 1200}));

    // Drawn in the drawing colour.
    Board red;
    red.c.set_draw_color(QColor(255, 0, 0));
    red.c.line({150, 300}, {1500, 300});
    bool found = false;
    // Three rows are searched because the line may settle on a neighbour of row 20. The colour
    // must match exactly in one of them; a blend with the background would not do.
    for (int y = 19; y <= 21; ++y)
        if (red.at(50, y) == QColor(255, 0, 0)) found = true;
    QVERIFY(found);
}

void PlatformTest::box_interior_follows_fill_style_data()
{
    QTest::addColumn<FillStyle>("fill");
    QTest::addColumn<bool>("some_filled");
    QTest::addColumn<bool>("some_open");

    QTest::newRow("solid") << FillStyle::solid << true << false;
    QTest::newRow("transparent") << FillStyle::transparent << false << true;
    // A hatch has to show both its strokes and the background between them, which tells it from a
    // solid fill and from none.
    QTest::newRow("cross-hatch") << FillStyle::diagonal_cross << true << true;
}

void PlatformTest::box_interior_follows_fill_style()
{
    QFETCH(FillStyle, fill);
    QFETCH(bool, some_filled);
    QFETCH(bool, some_open);

    Board b;
    b.c.set_draw_color(Qt::black);
    b.c.set_fill_color(QColor(0, 0, 255));
    b.c.set_fill_style(fill);
    b.c.box({300, 300}, {1800, 1500}); // pixels 20..120 x 20..100

    // The outline is in the drawing colour whatever the fill.
    QVERIFY(b.marked_near({1050, 300}));
    int filled = 0, open = 0;
    // Keeps about ten pixels away from the outline on each side, so the black edge and its blended
    // neighbours are left out of the counts.
    for (int y = 30; y < 90; ++y)
        for (int x = 30; x < 110; ++x) {
            const QColor p = b.at(x, y);
            // Pixels of a blended colour, as at the border of a hatch stroke, count as neither
            // filled nor open.
            if (p == QColor(0, 0, 255)) ++filled;
            else if (p == b.bg) ++open;
        }
    // Both ways are checked: a solid box must have no open pixel here, and a transparent one no
    // blue pixel.
    QCOMPARE(filled > 0, some_filled);
    QCOMPARE(open > 0, some_open);
}

void PlatformTest::clear_fills_background()
{
    Board b;
    b.c.set_fill_style(FillStyle::solid);
    b.c.box({0, 0}, {1500, 1500});
    b.c.line({0, 2000}, {2900, 2000});
    const QColor other(12, 34, 56);
    // Changed after the drawing, so the image still holds the old background as well as the
    // shapes, and clear has to replace both.
    b.c.set_background(other);
    b.c.clear();
    // Takes size and format from the canvas, because images of different formats do not compare
    // equal even when they look alike.
    QImage expected(b.c.image().size(), b.c.image().format());
    expected.fill(other);
    QCOMPARE(b.c.image(), expected);
}

void PlatformTest::arc_from_225_to_135_degrees_is_open_on_the_left()
{
    Board b;
    b.c.set_draw_color(Qt::black);
    const QPointF c(1500, 1125); // pixel (100, 75)
    const double r = 900;        // 60 pixels
    // Runs counter-clockwise from 225 degrees through 0 to 135, which is 270 degrees of the
    // circle. Drawn the other way it would fill just the quarter that must stay open.
    b.c.arc(c, r, 5 * pi / 4, 3 * pi / 4);

    // The angles tried below stay 15 degrees clear of both ends. At a radius of 60 pixels that is
    // nearly 16 pixels along the circle, so the search around a point cannot mistake an end for
    // the open part.
    auto on_arc = [&](double degrees) {
        // For example, 0 degrees gives (2400, 1125), pixel (160, 75), and 90 degrees gives (1500,
        // 225), pixel (100, 15), above the centre.
        const double a = degrees * pi / 180;
        // Counter-clockwise as seen on the screen, y growing downward.
        return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    };
    // Present from 225 degrees through 270, 0 and 90 to 135.
    for (double deg : {240.0, 270.0, 315.0, 0.0, 45.0, 90.0, 120.0})
        QVERIFY2(b.marked_near(on_arc(deg)), qPrintable(QStringLiteral("missing at %1 degrees").arg(deg)));
    // Absent in the open quarter on the left.
    for (double deg : {150.0, 165.0, 180.0, 195.0, 210.0})
        QVERIFY2(!b.marked_near(on_arc(deg)), qPrintable(QStringLiteral("drawn at %1 degrees").arg(deg)));

    // The other way round, from 45 to 315 degrees, is open on the right.
    Board right;
    // Same centre and radius as before, so on_arc serves for this board too. Here the start is
    // smaller than the end and the arc passes through 180.
    right.c.arc(c, r, pi / 4, 7 * pi / 4);
    QVERIFY(right.marked_near(on_arc(180)));
    QVERIFY(right.marked_near(on_arc(90)));
    QVERIFY(!right.marked_near(on_arc(0)));
}

void PlatformTest::text_marks_image_below_and_right_of_position()
{
    Board b;
    b.c.set_draw_color(Qt::black);
    b.c.set_font(QStringLiteral("arial"), 14, true);
    const QPointF at(450, 600); // pixel (30, 40)
    b.c.set_current_position(at);
    const QString text = QStringLiteral("HHHH");
    // Has to be measured with the font and text that are then printed, since it sets the box in
    // which marks are allowed.
    const QPointF size = b.c.text_size(text);
    b.c.print_text(text);

    // Despite its name, above_left counts marked pixels outside the text's box on whichever side
    // they lie, so text running over to the right or below fails as well.
    int inside = 0, above_left = 0;
    const int x0 = px_int(at.x()), y0 = px_int(at.y());
    // The far corner is the position plus the measured size, rounded to pixels; the comparison
    // below includes it, as a glyph may touch the edge.
    const int x1 = px_int(at.x() + size.x()), y1 = px_int(at.y() + size.y());
    for (int y = 0; y < b.c.image().height(); ++y)
        for (int x = 0; x < b.c.image().width(); ++x) {
            if (b.at(x, y) == b.bg) continue;
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) ++inside;
            else ++above_left;
        }
    QVERIFY(inside > 0);
    QCOMPARE(above_left, 0);
}

void PlatformTest::resize_keeps_the_picture()
{
    Board b;
    b.c.set_draw_color(Qt::black);
    b.c.line({150, 300}, {1500, 300});
    // Larger both ways than the 200 x 150 of Board, so the old picture should keep its place at
    // the top left.
    b.c.resize_pixels(400, 300);
    QCOMPARE(b.c.image().size(), QSize(400, 300));
    QVERIFY(b.marked_near({750, 300}));
    // The new part is background.
    QCOMPARE(b.at(350, 250), b.bg);

    // Asking for the size it has keeps the image as it is.
    const QImage before = b.c.image();
    // The copy in before keeps its own pixels if the canvas is painted on, so a canvas that was
    // cleared or redrawn here would differ from it.
    b.c.resize_pixels(400, 300);
    QCOMPARE(b.c.image(), before);
}

// --- Prompts --------------------------------------------------------------

void PlatformTest::scripted_message_answers_data()
{
    // The answers also set how many boxes are shown. Where there are more answers than queued
    // replies, the surplus ones are what the script gives by itself.
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QList<MessageReply>>("queued");
    QTest::addColumn<QList<MessageReply>>("answers");

    using L = QList<MessageReply>;
    // With an empty queue the reply depends on the buttons: ok for a plain box, and no for a
    // question.
    QTest::newRow("ok, nothing queued") << MessageButtons::ok << L{} << L{MessageReply::ok, MessageReply::ok};
    QTest::newRow("question, nothing queued: No")
        << MessageButtons::yes_no << L{} << L{MessageReply::no, MessageReply::no};
    QTest::newRow("question, queue then No")
        << MessageButtons::yes_no << L{MessageReply::yes} << L{MessageReply::yes, MessageReply::no};
    // Three questions meet two replies: the first two take no and yes in that order, and the third
    // falls back to no.
    QTest::newRow("question, queue in order") << MessageButtons::yes_no << L{MessageReply::no, MessageReply::yes}
                                              << L{MessageReply::no, MessageReply::yes, MessageReply::no};
}

void PlatformTest::scripted_message_answers()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(QList<MessageReply>, queued);
    QFETCH(QList<MessageReply>, answers);

    ScriptedPrompts p;
    for (MessageReply r : queued) p.replies.push_back(r);
    for (int i = 0; i < answers.size(); ++i) {
        // The number makes each text different, so the list compared below also proves the order
        // of the boxes.
        const QString text = QStringLiteral("box %1\rsecond line").arg(i);
        QCOMPARE(p.message_box({text, buttons, MessageIcon::warning, QStringLiteral("Title")}), answers[i]);
    }
    QCOMPARE(p.messages.size(), size_t(answers.size()));
    QStringList expected;
    for (int i = 0; i < answers.size(); ++i) expected << QStringLiteral("box %1\rsecond line").arg(i);
    QCOMPARE(p.texts(), expected);
    QCOMPARE(p.messages.back().buttons, buttons);
    QCOMPARE(p.messages.back().icon, MessageIcon::warning);
    QCOMPARE(p.messages.back().title, QStringLiteral("Title"));
    // Each queued reply was taken out when it was given, not just read.
    QVERIFY(p.replies.empty());
}

void PlatformTest::scripted_input_answers_from_queue_then_cancels()
{
    ScriptedPrompts p;
    // The second reply is an empty text, so it looks to the caller just like a Cancel although it
    // came from the queue.
    p.input_replies = {QStringLiteral("2.5"), QString()};
    QCOMPARE(p.input_box({QStringLiteral("Enter feature number to edit"), QStringLiteral("Spanlox"), QString()}),
             QStringLiteral("2.5"));
    // The default text 10000 must not come back: an empty reply stays empty and is not replaced by
    // the default.
    QCOMPARE(p.input_box({QStringLiteral("second"), QStringLiteral("T"), QStringLiteral("10000")}), QString());
    // Queue used up: Cancel, which replies with an empty text.
    QCOMPARE(p.input_box({QStringLiteral("third"), QStringLiteral("T"), QStringLiteral("x")}), QString());

    // Cancelled boxes are logged too: one answered, one answered with an empty text and one with
    // nothing queued make three.
    QCOMPARE(p.inputs.size(), size_t(3));
    QCOMPARE(p.inputs[0].prompt, QStringLiteral("Enter feature number to edit"));
    QCOMPARE(p.inputs[1].title, QStringLiteral("T"));
    QCOMPARE(p.inputs[1].default_text, QStringLiteral("10000"));
    // Input boxes and message boxes have separate logs and separate queues.
    QVERIFY(p.messages.empty());
}

void PlatformTest::helpers_use_application_title()
{
    ScriptedPrompts p;
    p.message(QStringLiteral("Invalid feature number"));
    // Queued after the plain message, so that both replies are still there for the two questions.
    p.replies = {MessageReply::yes, MessageReply::no};
    // An empty title asks for the application's title; the next question shows that a title of its
    // own is kept.
    QVERIFY(p.ask_yes_no(QStringLiteral("Change?"), QString()));
    QVERIFY(!p.ask_yes_no(QStringLiteral("Again?"), QStringLiteral("Own title")));
    p.input_replies = {QStringLiteral("7")};
    QCOMPARE(p.input(QStringLiteral("Enter")), QStringLiteral("7"));
    // Nothing is queued by now and the reply is ignored; the call is made for the title and
    // default text it leaves in the log.
    p.input(QStringLiteral("Enter resolution"), QStringLiteral("Change Resolution"), QStringLiteral("10000"));

    const QString app = QString::fromUtf8(app_title);
    QCOMPARE(p.messages.size(), size_t(3));
    QCOMPARE(p.messages[0].text, QStringLiteral("Invalid feature number"));
    QCOMPARE(p.messages[0].buttons, MessageButtons::ok);
    QCOMPARE(p.messages[0].title, app);
    QCOMPARE(p.messages[1].buttons, MessageButtons::yes_no);
    QCOMPARE(p.messages[1].title, app);
    QCOMPARE(p.messages[2].title, QStringLiteral("Own title"));

    QCOMPARE(p.inputs.size(), size_t(2));
    QCOMPARE(p.inputs[0].title, app);
    QCOMPARE(p.inputs[0].default_text, QString());
    QCOMPARE(p.inputs[1].title, QStringLiteral("Change Resolution"));
    QCOMPARE(p.inputs[1].default_text, QStringLiteral("10000"));
}

void PlatformTest::engine_message_keeps_all_fields_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<MessageReply>("queued");

    QTest::newRow("critical OK") << MessageButtons::ok << MessageIcon::critical << MessageReply::ok;
    QTest::newRow("question answered Yes") << MessageButtons::yes_no << MessageIcon::warning << MessageReply::yes;
    QTest::newRow("information answered No")
        << MessageButtons::yes_no << MessageIcon::information << MessageReply::no;
}

void PlatformTest::engine_message_keeps_all_fields()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageIcon, icon);
    QFETCH(MessageReply, queued);

    ScriptedPrompts p;
    p.replies.push_back(queued);
    // Through the engine's own interface, with a text beyond ASCII.
    MessageSink& sink = p;
    // The two escaped bytes are one degree sign in UTF-8. Read as Latin-1 they would become two
    // characters, and the text comparison below would fail.
    const EngineMessage m{"Singular matrix \xc2\xb0\rline two", buttons, icon, "Engine title"};
    // The reply must also travel back through the interface, since the engine sees nothing else of
    // the prompts.
    QCOMPARE(sink.show(m), queued);
    QCOMPARE(p.messages.size(), size_t(1));
    QCOMPARE(p.messages[0].text, QString::fromUtf8("Singular matrix \xc2\xb0\rline two"));
    QCOMPARE(p.messages[0].buttons, buttons);
    QCOMPARE(p.messages[0].icon, icon);
    QCOMPARE(p.messages[0].title, QStringLiteral("Engine title"));
}

void PlatformTest::scripted_clear_forgets_everything()
{
    ScriptedPrompts p;
    p.message(QStringLiteral("a"));
    p.input(QStringLiteral("b"));
    // Queued after the two calls above, which would otherwise have used them up and left clear
    // with nothing to forget in the queues.
    p.replies = {MessageReply::yes};
    p.input_replies = {QStringLiteral("c")};
    p.clear();
    QVERIFY(p.messages.empty());
    QVERIFY(p.inputs.empty());
    QVERIFY(p.replies.empty());
    QVERIFY(p.input_replies.empty());
    // Had the queued yes survived the clear, this question would take it; no shows that the script
    // is back at its fallback.
    QVERIFY(!p.ask_yes_no(QStringLiteral("q"), QString()));
}

// --- twips and the work area ------------------------------------------------

void PlatformTest::px_int_rounds_halves_to_even_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");

    QTest::newRow("15 is one pixel") << 15.0 << 1;
    // 112.5 / 15 is 7.5, halfway between 7 and 8, and the even one is taken. The next row, 6.5,
    // goes down to 6 by the same rule, so rounding halves always up or always down fails one of
    // the two.
    QTest::newRow("7.5 px up to 8") << 112.5 << 8;
    QTest::newRow("6.5 px down to 6") << 97.5 << 6;
    QTest::newRow("0.5 px down to 0") << 7.5 << 0;
    QTest::newRow("1.5 px up to 2") << 22.5 << 2;
    // 7.6 / 15 is about 0.507: no longer a tie, so the nearest whole number wins and evenness
    // plays no part.
    QTest::newRow("just above a half") << 7.6 << 1;
    // Negative ties go to the even number as well: -1.5 moves away from zero to -2, while -2.5
    // moves towards it to -2.
    QTest::newRow("-1.5 px to -2") << -22.5 << -2;
    QTest::newRow("-2.5 px to -2") << -37.5 << -2;
    QTest::newRow("work area width") << 15360.0 << 1024;
    QTest::newRow("work area height") << 11070.0 << 738;
}

void PlatformTest::px_int_rounds_halves_to_even()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(px_int(twips), pixels);
    // px gives the plain quotient, so fractions of a pixel survive there and are rounded in px_int
    // alone.
    QCOMPARE(px(twips), twips / 15.0);
}

void PlatformTest::twips_from_px_rounds_halves_to_even_data()
{
    QTest::addColumn<double>("pixels");
    QTest::addColumn<int>("twips");

    QTest::newRow("one pixel") << 1.0 << 15;
    // The tie now falls on the twips: 0.5 * 15 is 7.5 and goes up to 8, while 1.5 * 15 is 22.5 and
    // goes down to 22.
    QTest::newRow("0.5 px is 7.5, up to 8") << 0.5 << 8;
    QTest::newRow("1.5 px is 22.5, down to 22") << 1.5 << 22;
    QTest::newRow("2.5 px is 37.5, up to 38") << 2.5 << 38;
    QTest::newRow("-0.5 px to -8") << -0.5 << -8;
    QTest::newRow("1024 px") << 1024.0 << 15360;
}

void PlatformTest::twips_from_px_rounds_halves_to_even()
{
    QFETCH(double, pixels);
    QFETCH(int, twips);
    QCOMPARE(twips_from_px(pixels), twips);
}

void PlatformTest::twips_rect_converts_each_edge()
{
    // The arguments are left, top, width and height. The height of 337.5 twips is 22.5 pixels and
    // becomes 22.
    QCOMPARE(twips_rect(150, 300, 1500, 337.5), QRect(10, 20, 100, 22));
    // Each of the four halves to even on its own.
    QCOMPARE(twips_rect(7.5, 22.5, 112.5, 97.5), QRect(0, 2, 8, 6));
    QCOMPARE(twips_rect(0, 0, 15360, 11070), QRect(0, 0, 1024, 738));
}

void PlatformTest::work_areas_in_twips()
{
    const FixedWorkArea fixed(QSize(15360, 11070));
    // Read through the base type, as code that does not care where the area comes from would do.
    const WorkArea& area = fixed;
    QCOMPARE(area.twips(), QSize(15360, 11070));

    // The screen's is its available geometry at 15 twips to the pixel.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // primaryScreen gives null when there is no screen, so this has to come before the geometry is
    // read.
    QVERIFY(screen);
    const QSize pixels = screen->availableGeometry().size();
    QCOMPARE(ScreenWorkArea().twips(), QSize(pixels.width() * 15, pixels.height() * 15));
}

void PlatformTest::frame_fills_the_work_area_data()
{
    // In each row the client is the area less the frame. For the first, the width is 1600 - 4 - 4
    // = 1592 and the height 1200 - 45 - 4 = 1151, starting at (4, 45).
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("client");
    // A 1600 x 1200 screen whose frame adds a 45-pixel title and a 4-pixel
    // border: given the work area as its inside, the frame reached y = 1249.
    QTest::newRow("title and border") << QRect(0, 0, 1600, 1200) << QMargins(4, 45, 4, 4)
                                      << QRect(4, 45, 1592, 1151);
    // A panel above the work area: it starts lower.
    QTest::newRow("below a panel") << QRect(0, 32, 1024, 736) << QMargins(1, 24, 1, 1) << QRect(1, 56, 1022, 711);
    // With empty margins the client must be the area itself, with no border assumed.
    QTest::newRow("no frame") << QRect(0, 0, 1024, 738) << QMargins() << QRect(0, 0, 1024, 738);
}

void PlatformTest::frame_fills_the_work_area()
{
    QFETCH(QRect, area);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    const QRect got = client_rect_filling(area, frame);
    QCOMPARE(got, client);
    // The reverse check: with its frame put back around it, the window must cover the area
    // exactly, with no gap and nothing beyond the edge.
    QCOMPARE(got.marginsAdded(frame), area);
}

// Unlike a guiless main, this sets up an application with fonts and a primary screen, which the
// text and work area tests need.
QTEST_MAIN(PlatformTest)
#include "test_platform.moc"
