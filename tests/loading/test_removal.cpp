// Removing one feature (its slot marked, its number kept, its kind's scale
// found again) and emptying the whole model.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <cmath>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/removal.h"
#include "support.h"

namespace {

// Checks removal of a feature through the menu and the full reset through reset_beam, on a main
// window driven by the test harness. Models are filled through the helper below, which puts each
// append between two draw_beam calls; snapshot() and last_pass() then capture the model state and
// the drawing that the tests compare. Removal is expected to mark a slot in place (0 for
// magnitudes, -1 for a support's location) and to blank the feature's four labels, so numbers and
// arrays do not shift. Reset is expected to delete the labels and zero the slots that were in use.
template <typename Append>
int add(beam* w, Append&& append)
{
    // The append has to fall between the two draws, so that by the time the slot is handed back
    // the window has been drawn again with the new feature in the model.
    w->draw_beam(15);
    const int slot = append();
    w->draw_beam(13);
    return slot;
}

// Remove Feature from the menu, answering the number.
void remove_by_menu(Harness& h, beam* w, int n)
{
    // The command runs inside trigger(), so the number it asks for must already be waiting in the
    // reply queue.
    h.prompts.input_replies.push_back(QString::number(n));
    w->menu_item(QStringLiteral("removefeature"))->trigger();
}

// The primitives of the last drawing pass.
std::vector<DrawOp> last_pass(const Canvas& c)
{
    // Collects the primitives in order and starts over at each clear, so what is left belongs to
    // the final redraw. For clear, line, clear, circle the answer is clear, circle: the clear
    // itself stays as the first entry. A recording without a clear comes back whole.
    std::vector<DrawOp> out;
    for (const DrawOp& op : c.ops()) {
        if (op.kind == DrawOp::Kind::clear) out.clear();
        out.push_back(op);
    }
    return out;
}

// Matches a line by exact colour and by both end points to within 0.01 on each axis, which leaves
// room for rounding of the coordinates. The end points are compared in order, so a line drawn from
// b to a does not match; callers have to name the ends in the order in which they are drawn.
bool has_line(const std::vector<DrawOp>& ops, QPointF a, QPointF b, const QColor& colour)
{
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::line && op.color == colour && std::fabs(op.a.x() - a.x()) < 0.01
            && std::fabs(op.a.y() - a.y()) < 0.01 && std::fabs(op.b.x() - b.x()) < 0.01
            && std::fabs(op.b.y() - b.y()) < 0.01)
            return true;
    return false;
}

// Screen x of a beam position, on the fixture's 100 ft beam.
double screen_x(const Model& m, double p)
{
    // Maps 0 to beam_length linearly onto beam_left to beam_right. With a length of 1200, position
    // 120 lands one tenth of the way along. The position has to be in the same unit as
    // beam_length.
    return m.beam_left + (m.beam_right - m.beam_left) * p / static_cast<double>(m.beam_length);
}

// What removal must keep or change, for comparing two states.
struct Snapshot {
    // One flat list of slot values, then scales, then counts. Equality depends on the order in
    // which snapshot() pushes them.
    std::vector<double> values;
    std::vector<std::string> texts;
    // Four entries for each feature in number order, so label j of feature k is at (k - 1) * 4 +
    // j.
    QStringList captions;
    // Two entries for each label, left and then top.
    QList<double> places;
    // Compares member by member and exactly, so even a tiny shift of a magnitude or a label makes
    // two snapshots differ.
    bool operator==(const Snapshot&) const = default;
};

// Reads the slots from 1 up to each count. A removed feature is still inside the counts, so its
// marker and its blank captions become part of the snapshot. The four labels of each feature must
// exist by then, because they are read without a null check.
Snapshot snapshot(const beam* w)
{
    const Model& m = w->model();
    Snapshot s;
    for (int i = 1; i <= m.point_count; ++i) s.values.insert(s.values.end(), {m.point_mag[i], m.point_loc[i]});
    for (int i = 1; i <= m.dist_count; ++i)
        s.values.insert(s.values.end(), {m.dist_start_mag[i], m.dist_end_mag[i], m.dist_start_loc[i], m.dist_end_loc[i]});
    for (int i = 1; i <= m.moment_count; ++i) s.values.insert(s.values.end(), {m.moment_mag[i], m.moment_loc[i]});
    for (int i = 1; i <= m.support_count; ++i) {
        s.values.push_back(m.support_loc[i]);
        s.texts.push_back(m.support_type[i]);
    }
    // The previous maxima are included as well, because a removal that leaves the scale alone has
    // to leave these alone too.
    s.values.insert(s.values.end(), {m.point_mag_max, m.point_mag_max_prev, m.dist_mag_max, m.dist_mag_max_prev,
                                     m.moment_mag_max, m.moment_mag_max_prev});
    // The counts are converted explicitly because a braced list of doubles rejects an implicit
    // conversion from an integer as narrowing.
    s.values.insert(s.values.end(), {double(m.feature_count), double(m.point_count), double(m.dist_count),
                                     double(m.moment_count), double(m.support_count), double(m.point_labelled),
                                     double(m.dist_labelled), double(m.moment_labelled), double(m.support_labelled)});
    for (int k = 1; k <= m.feature_count; ++k) {
        s.texts.insert(s.texts.end(), {m.feature_id[k], m.feature_mag_unit[k], m.feature_loc_unit[k]});
        for (int j = 0; j < 4; ++j) {
            const QLabel* l = feature_label(*w, k, j);
            s.captions << l->text();
            s.places << label_left(l) << label_top(l);
        }
    }
    return s;
}

// One of each kind: point 1000 at 10 ft, dist -5..-5 from 20 ft to 40 ft,
// moment 3000 at 50 ft, simple support at 0.
void mixed(Harness& h, beam* w)
{
    // Positions are in inches, so 120 is 10 ft. The order of these four calls fixes the feature
    // numbers 1 to 4, while each feature takes slot 1 of its own kind. Tests that use this model
    // rely on both.
    add(w, [&] { return h.add_point(1000, 120); });
    // The two positions come first and the two intensities after them, the other way round from
    // add_point.
    add(w, [&] { return h.add_dist(240, 480, -5, -5); });
    add(w, [&] { return h.add_moment(3000, 600); });
    add(w, [&] { return h.add_support(0); });
}

} // namespace

// Qt Test runs the private slots and feeds a test from the slot of the same name ending in _data,
// once for each row. Each test builds its own Harness, so no model or window is carried from one
// test or row to the next.
class RemovalTest : public QObject {
    Q_OBJECT
private slots:
    void point_load_maxima_data();
    void point_load_maxima();
    void moment_maxima_data();
    void moment_maxima();
    void dist_load_maxima_data();
    void dist_load_maxima();
    void support_removal();
    void removal_marks_slot_and_keeps_the_rest_data();
    void removal_marks_slot_and_keeps_the_rest();
    void removal_repositions_the_remaining_labels();
    void removing_twice_is_removing_once_data();
    void removing_twice_is_removing_once();
    void later_feature_numbers_stay();
    void reset_removes_the_labels_of_every_feature();
    void reset_empties_the_model_and_keeps_the_rest();
};

void RemovalTest::point_load_maxima_data()
{
    // The loads are added in list order, so the number to remove is the 1-based position in the
    // list.
    QTest::addColumn<QList<double>>("loads");
    QTest::addColumn<int>("removed");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("prev");

    // The previous maximum goes to 0 only when the maximum is found again.
    QTest::newRow("100 50 25, remove 100") << QList<double>{100, 50, 25} << 1 << 50.0 << 0.0;
    // The first load set the maximum to 100 and the smaller ones after it left the previous
    // maximum at 0. Removing 25 changes neither.
    QTest::newRow("100 50 25, remove 25") << QList<double>{100, 50, 25} << 3 << 100.0 << 0.0;
    // Adding 100 after 50 pushes 50 into the previous maximum. Removing 25 does not touch the
    // scale, so the 50 has to survive.
    QTest::newRow("50 100 25, remove 25") << QList<double>{50, 100, 25} << 3 << 100.0 << 50.0;
    QTest::newRow("50 100 25, remove 50") << QList<double>{50, 100, 25} << 1 << 100.0 << 50.0;
    // Here the holder of the scale goes, so the search finds 50 among 50 and 25, and the previous
    // maximum drops from 50 to 0.
    QTest::newRow("50 100 25, remove 100") << QList<double>{50, 100, 25} << 2 << 50.0 << 0.0;
    QTest::newRow("upward largest") << QList<double>{50, -100, 25} << 2 << 50.0 << 0.0;
    // Loads 1 and 2 have the same size, so the maximum stays 100 after load 1 is gone. It is now
    // held by an upward load.
    QTest::newRow("upward one left holds the maximum") << QList<double>{100, -100, 25} << 1 << 100.0 << 0.0;
    // The scale is a size without a sign: of -40 and -60 it takes 60.
    QTest::newRow("upward ones left") << QList<double>{100, -40, -60} << 1 << 60.0 << 0.0;
    QTest::newRow("the only load") << QList<double>{100} << 1 << 0.0 << 0.0;
}

// Removes one load through the menu, then checks the scale, the slots and the arrows of the redraw
// that follows. With point loads alone in the model, the feature number and the slot number are
// the same.
void RemovalTest::point_load_maxima()
{
    QFETCH(QList<double>, loads);
    QFETCH(int, removed);
    QFETCH(double, max);
    QFETCH(double, prev);

    Harness h;
    beam* w = h.start();
    for (qsizetype i = 0; i < loads.size(); ++i)
        add(w, [&] { return h.add_point(loads[i], 120.0 * (i + 1)); });
    Canvas& c = w->canvas();
    // Recording starts after the loads are added, so the recorded primitives come from the removal
    // and not from the setup.
    c.set_recording(true);
    remove_by_menu(h, w, removed);
    c.set_recording(false);

    const Model& m = *h.model;
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(static_cast<double>(m.point_mag_max), max);
    QCOMPARE(static_cast<double>(m.point_mag_max_prev), prev);
    const std::vector<DrawOp> pass = last_pass(c);
    for (qsizetype i = 0; i < loads.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        if (slot == removed) {
            // The removed load keeps its slot with a magnitude of 0, and the later loads are not
            // moved down to fill it.
            QCOMPARE(static_cast<double>(m.point_mag[slot]), 0.0);
            continue;
        }
        QCOMPARE(static_cast<double>(m.point_mag[slot]), loads[i]);
        // Drawn to the new scale: the largest left gets the full arrow.
        const double x = screen_x(m, 120.0 * slot);
        // In the row with a single load max is 0, but that load is the removed one and was skipped
        // above, so this division is not reached with 0.
        const double len = m.arrow_length * loads[i] / max;
        // The sign picks the face of the beam. For 100, -40, -60 with load 1 removed, load 2 has a
        // length of -2/3 of arrow_length, so its shaft starts that far below the bottom edge and
        // ends on it. A downward load starts above the top edge in the same way.
        const double face = len < 0 ? m.beam_bottom : m.beam_top;
        QVERIFY2(has_line(pass, QPointF(x, face - len), QPointF(x, face), Qt::black),
                 qPrintable(QStringLiteral("shaft of load %1").arg(slot)));
    }
}

void RemovalTest::moment_maxima_data()
{
    QTest::addColumn<QList<double>>("moments");
    QTest::addColumn<int>("removed");
    QTest::addColumn<double>("max");

    QTest::newRow("the only moment") << QList<double>{500} << 1 << 0.0;
    // The scale goes from 500, the size of -500, to 300, the larger of the two moments left.
    QTest::newRow("the largest, clockwise") << QList<double>{200, -500, 300} << 2 << 300.0;
    QTest::newRow("not the largest") << QList<double>{200, -500, 300} << 3 << 500.0;
}

// Same pattern as for point loads, with the drawing checked by its circles: a moment that is still
// in force leaves one, a removed moment leaves none.
void RemovalTest::moment_maxima()
{
    QFETCH(QList<double>, moments);
    QFETCH(int, removed);
    QFETCH(double, max);

    Harness h;
    beam* w = h.start();
    for (qsizetype i = 0; i < moments.size(); ++i)
        add(w, [&] { return h.add_moment(moments[i], 240.0 * (i + 1)); });
    Canvas& c = w->canvas();
    c.set_recording(true);
    remove_by_menu(h, w, removed);
    c.set_recording(false);

    const Model& m = *h.model;
    QCOMPARE(static_cast<double>(m.moment_mag[removed]), 0.0);
    QCOMPARE(static_cast<double>(m.moment_mag_max), max);
    // The table has no column for the previous maximum, so it is checked just where no moment is
    // left and both scales must be 0.
    if (max == 0.0) QCOMPARE(static_cast<double>(m.moment_mag_max_prev), 0.0);
    // Nothing is drawn for the removed moment: one dot per moment left.
    const std::vector<DrawOp> pass = last_pass(c);
    QList<double> dots;
    for (const DrawOp& op : pass)
        if (op.kind == DrawOp::Kind::circle) dots << op.a.x();
    QList<double> expected;
    // The lists are compared exactly, so the expected x is rounded to single precision first to
    // match the drawn value bit for bit. The order counts too: the dots have to come in slot
    // order.
    for (qsizetype i = 0; i < moments.size(); ++i)
        if (i + 1 != removed) expected << static_cast<float>(screen_x(m, 240.0 * (i + 1)));
    QCOMPARE(dots, expected);
}

void RemovalTest::dist_load_maxima_data()
{
    QTest::addColumn<QList<double>>("intensities"); // start and end of each load
    QTest::addColumn<int>("removed");
    QTest::addColumn<double>("max");

    // Both ends of a load count towards the scale, by size. With A gone, B offers 60 and 5, so the
    // maximum becomes 60 although that end points upward.
    QTest::newRow("A 10 to 100, B -60 to 5: remove A") << QList<double>{10, 100, -60, 5} << 1 << 60.0;
    QTest::newRow("A 10 to 100, B -60 to 5: remove B") << QList<double>{10, 100, -60, 5} << 2 << 100.0;
    QTest::newRow("start alone holds the maximum") << QList<double>{100, 10, 50, 50} << 1 << 50.0;
    QTest::newRow("upward start holds the maximum") << QList<double>{-100, 10, 50, 20} << 1 << 50.0;
    // Both ends of the first load have size 100, so either could be taken as the holder of the
    // scale. Removing the load must still bring the maximum down to 70, from the -70 of the
    // second.
    QTest::newRow("tie goes to the end") << QList<double>{-100, 100, 30, -70} << 1 << 70.0;
    QTest::newRow("the only load") << QList<double>{10, 100} << 1 << 0.0;
}

void RemovalTest::dist_load_maxima()
{
    QFETCH(QList<double>, intensities);
    QFETCH(int, removed);
    QFETCH(double, max);

    Harness h;
    beam* w = h.start();
    // Steps through the list two values at a time. Pair 0 spans 0 to 240 and pair 2 spans 240 to
    // 480, so the loads touch but do not overlap.
    for (qsizetype i = 0; i + 1 < intensities.size(); i += 2)
        add(w, [&] { return h.add_dist(120.0 * i, 120.0 * i + 240, intensities[i], intensities[i + 1]); });
    remove_by_menu(h, w, removed);

    const Model& m = *h.model;
    // Both ends have to be zeroed, since one left behind would still count when the scale is
    // searched again.
    QCOMPARE(m.dist_start_mag[removed], 0.0);
    QCOMPARE(m.dist_end_mag[removed], 0.0);
    QCOMPARE(static_cast<double>(m.dist_mag_max), max);
    for (int n = 1; n <= m.dist_count; ++n) {
        if (n == removed) continue;
        // Load n has its start at index 2 * (n - 1) and its end right after it, so load 2 reads
        // entries 2 and 3.
        QCOMPARE(m.dist_start_mag[n], intensities[2 * (n - 1)]);
        QCOMPARE(m.dist_end_mag[n], intensities[2 * (n - 1) + 1]);
    }
}

// Removes a fixed end at the left of the beam while a point load and a simple support at the right
// end stay. The remaining support proves that the triangle check would find a triangle if one were
// drawn.
void RemovalTest::support_removal()
{
    Harness h;
    beam* w = h.start();
    add(w, [&] { return h.add_support(0, "cant"); });
    add(w, [&] { return h.add_point(100, 600); });
    add(w, [&] { return h.add_support(1200); });
    const Model& m = *h.model;
    Canvas& c = w->canvas();
    c.set_recording(true);
    remove_by_menu(h, w, 1);
    c.set_recording(false);

    // A support is marked by location -1 and not by 0, because 0 is a valid place: this very
    // support stood there.
    QCOMPARE(static_cast<double>(m.support_loc[1]), -1.0);
    // The type is kept, so the location alone tells that the support is gone.
    QCOMPARE(QString::fromStdString(m.support_type[1]), QStringLiteral("cant"));
    for (int j = 0; j < 4; ++j) QVERIFY(feature_label(*w, 1, j)->text().isEmpty());
    // Its triangle is gone; the other support's stays, in red.
    const std::vector<DrawOp> pass = last_pass(c);
    const double t = m.arrow_length / 2.0;
    // A side of the triangle runs from the beam's bottom edge to a point t / 2 to the left and t /
    // sqrt(2) further down. The same offsets are used for both supports, which stand exactly on
    // beam_left and beam_right.
    const double drop = t / std::sqrt(2.0);
    const QColor red(255, 0, 0);
    const double left = m.beam_left;
    const double right = m.beam_right;
    QVERIFY(!has_line(pass, QPointF(left, m.beam_bottom), QPointF(left - t / 2, m.beam_bottom + drop), red));
    QVERIFY(has_line(pass, QPointF(right, m.beam_bottom), QPointF(right - t / 2, m.beam_bottom + drop), red));
    for (const DrawOp& op : pass) QVERIFY(op.kind != DrawOp::Kind::arc); // the fixed end's arc too
}

void RemovalTest::removal_marks_slot_and_keeps_the_rest_data()
{
    QTest::addColumn<int>("removed");
    QTest::newRow("point load") << 1;
    QTest::newRow("distributed load") << 2;
    QTest::newRow("moment") << 3;
    QTest::newRow("support") << 4;
}

// Removes one feature of the mixed model and checks both halves of the rule: what must change for
// that kind, and what must stay for all four.
void RemovalTest::removal_marks_slot_and_keeps_the_rest()
{
    QFETCH(int, removed);
    Harness h;
    beam* w = h.start();
    mixed(h, w);
    const Model& m = *h.model;
    // Taken before the removal, because the captions of the removed feature cannot be read
    // afterwards.
    const Snapshot before = snapshot(w);
    // Keeps the label pointers themselves, so that the check below can tell a label that stayed
    // from a new one put in its place.
    QList<QLabel*> labels;
    QList<double> lefts, tops;
    for (int j = 0; j < 4; ++j) {
        labels << feature_label(*w, removed, j);
        lefts << label_left(labels.back());
        tops << label_top(labels.back());
    }

    remove_by_menu(h, w, removed);

    // The marker of its kind, and nothing else of it changed.
    switch (removed) {
    // The number removed is a feature number, but the arrays are indexed by the slot within the
    // kind, which is 1 for each kind in this model.
    case 1: QCOMPARE(static_cast<double>(m.point_mag[1]), 0.0); break;
    case 2:
        QCOMPARE(m.dist_start_mag[1], 0.0);
        QCOMPARE(m.dist_end_mag[1], 0.0);
        break;
    case 3: QCOMPARE(static_cast<double>(m.moment_mag[1]), 0.0); break;
    default: QCOMPARE(static_cast<double>(m.support_loc[1]), -1.0); break;
    }
    // The locations are checked whichever feature went: removing a load or moment clears its
    // magnitude and leaves its place on the beam as it was.
    QCOMPARE(static_cast<double>(m.point_loc[1]), 120.0);
    QCOMPARE(static_cast<double>(m.dist_start_loc[1]), 240.0);
    QCOMPARE(static_cast<double>(m.dist_end_loc[1]), 480.0);
    QCOMPARE(static_cast<double>(m.moment_loc[1]), 600.0);
    const Snapshot after = snapshot(w);
    // The values of the two snapshots are not compared as a whole, since the marker and the scale
    // of the kind are meant to differ.
    QCOMPARE(after.texts, before.texts); // ids, unit tags, support types
    QCOMPARE(m.feature_count, int16_t(4));
    QCOMPARE(m.point_labelled, int16_t(1));
    QCOMPARE(m.support_labelled, int16_t(1));
    // Its labels stay where they were, blank.
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(feature_label(*w, removed, j), labels[j]);
        QVERIFY(labels[j]->text().isEmpty());
        QCOMPARE(label_left(labels[j]), lefts[j]);
        QCOMPARE(label_top(labels[j]), tops[j]);
    }
    // The other features' captions are untouched.
    for (int k = 1; k <= 4; ++k)
        if (k != removed)
            for (int j = 0; j < 4; ++j)
                QCOMPARE(feature_label(*w, k, j)->text(), before.captions[(k - 1) * 4 + j]);
}

void RemovalTest::removal_repositions_the_remaining_labels()
{
    Harness h;
    beam* w = h.start();
    const Model& m = *h.model;
    add(w, [&] { return h.add_point(100, 240); });
    add(w, [&] { return h.add_point(-50, 480); });
    const double B = m.beam_bottom;
    // At half the scale (50 of 100) the label sits 1132 below the beam's bottom edge.
    QCOMPARE(label_top(feature_label(*w, 2, 0)), B + 1107 + 25);
    // The labels of a removed feature must not take part in the new layout, so the old position is
    // kept for the last check.
    const double removed_top = label_top(feature_label(*w, 1, 0));

    // With load 1 gone the scale falls from 100 to 50 and the offset doubles from 1132 to 2264.
    // The four labels of the feature follow one another 200 apart.
    remove_by_menu(h, w, 1);
    // The -50 load now holds the point scale: its arrow is full length.
    for (int j = 0; j < 4; ++j) QCOMPARE(label_top(feature_label(*w, 2, j)), B + 2214 + 50 + 200 * j);
    QCOMPARE(label_top(feature_label(*w, 1, 0)), removed_top);
}

// Feature 5 is the extra load of -400 that the test adds to the mixed model. It is smaller than
// the 1000 of feature 1, so the rows cover both the holder of the point scale and a load that is
// not.
void RemovalTest::removing_twice_is_removing_once_data()
{
    QTest::addColumn<int>("removed");
    QTest::newRow("point load, the largest") << 1;
    QTest::newRow("point load, not the largest") << 5;
    QTest::newRow("distributed load") << 2;
    QTest::newRow("moment") << 3;
    QTest::newRow("support") << 4;
}

// A removed feature keeps its number, so the same number can be given again. The second removal
// has to leave values, scales, counts, captions and label positions exactly as the first left
// them.
void RemovalTest::removing_twice_is_removing_once()
{
    QFETCH(int, removed);
    Harness h;
    beam* w = h.start();
    mixed(h, w);
    add(w, [&] { return h.add_point(-400, 840); });
    remove_by_menu(h, w, removed);
    const Snapshot once = snapshot(w);
    remove_by_menu(h, w, removed);
    QVERIFY(snapshot(w) == once);
    // Neither removal may put up a message; the repeat is accepted silently.
    QVERIFY(h.prompts.messages.empty());

    // Removing every point load leaves the scale at 0, however often.
    Harness h2;
    beam* w2 = h2.start();
    add(w2, [&] { return h2.add_point(100, 240); });
    // Both loads are 100. Removing the first leaves the scale to the second, and removing the
    // second leaves nothing to take it from.
    add(w2, [&] { return h2.add_point(100, 480); });
    remove_by_menu(h2, w2, 1);
    remove_by_menu(h2, w2, 2);
    const Snapshot gone = snapshot(w2);
    QCOMPARE(static_cast<double>(h2.model->point_mag_max), 0.0);
    // By now each magnitude is 0 and so is the maximum, so the removed load has the same size as
    // the scale. The repeat must still change nothing.
    remove_by_menu(h2, w2, 2);
    QVERIFY(snapshot(w2) == gone);
}

void RemovalTest::later_feature_numbers_stay()
{
    Harness h;
    beam* w = h.start();
    mixed(h, w);
    std::vector<std::pair<std::string, int>> edits;
    // Replaces the handler that the edit command calls, so the test sees which feature was asked
    // for.
    h.ctx.edit_feature = [&edits](const std::string& kind, int n) { edits.emplace_back(kind, n); };

    remove_by_menu(h, w, 2);
    const Model& m = *h.model;
    QCOMPARE(m.feature_count, int16_t(4));
    // An id joins the kind with the slot within that kind. Removing the distributed load, feature
    // 2, must neither renumber the ids nor shift them down.
    QCOMPARE(QString::fromStdString(m.feature_id[3]), QStringLiteral("mo1"));
    QCOMPARE(QString::fromStdString(m.feature_id[4]), QStringLiteral("su1"));
    QCOMPARE(feature_label(*w, 3, 0)->text(), QStringLiteral("Feature 3"));
    QCOMPARE(feature_label(*w, 3, 1)->text(), QStringLiteral("Moment"));
    QCOMPARE(feature_label(*w, 4, 0)->text(), QStringLiteral("Feature 4"));

    h.prompts.input_replies.push_back(QStringLiteral("3"));
    w->menu_item(QStringLiteral("editfeature"))->trigger();
    QCOMPARE(edits.size(), size_t(1));
    // The handler gets the kind without the slot, "mo" from "mo1", together with the feature
    // number 3.
    QCOMPARE(QString::fromStdString(edits[0].first), QStringLiteral("mo"));
    QCOMPARE(edits[0].second, 3);

    // The next feature takes the next number, not the removed one's.
    add(w, [&] { return h.add_point(10, 960); });
    QCOMPARE(m.feature_count, int16_t(5));
    QCOMPARE(feature_label(*w, 5, 0)->text(), QStringLiteral("Feature 5"));
}

// Resets a model of five features, one of them already removed, and follows the labels through the
// window's control count.
void RemovalTest::reset_removes_the_labels_of_every_feature()
{
    Harness h;
    beam* w = h.start();
    mixed(h, w);
    add(w, [&] { return h.add_point(50, 720); });
    // Removal blanks the labels but does not delete them, so feature 5 still has four controls for
    // the reset to find.
    remove_by_menu(h, w, 5);
    Model& m = *h.model;
    // Copied before the reset, so that the later checks compare with the old value and not with
    // the field itself.
    const int base = m.label_base;
    // A QPointer turns null when its label is destroyed. No event loop runs between the reset and
    // the check, so a label merely scheduled for later deletion would still be seen here.
    QList<QPointer<QLabel>> labels;
    for (int k = 1; k <= 5; ++k)
        for (int j = 0; j < 4; ++j) labels << QPointer<QLabel>(feature_label(*w, k, j));
    // Five features with four labels each: 20 controls above the base.
    QCOMPARE(w->control_count(), base + 20);

    Canvas& c = w->canvas();
    c.set_recording(true);
    // Starts from an empty recording, so anything found after the reset was drawn by the reset.
    c.clear_ops();
    reset_beam(*w);
    c.set_recording(false);
    QVERIFY(c.ops().empty()); // the callers draw

    QCOMPARE(w->control_count(), base);
    for (const QPointer<QLabel>& l : labels) QVERIFY(!l);
    // The control just below label_base belongs to the window itself and has to outlive the reset,
    // which guards against deleting one too many.
    QVERIFY(w->control(base - 1));
    QCOMPARE(m.label_base, int16_t(base));
    QVERIFY(w->menu_item(QStringLiteral("removefeature")));

    // The next feature is number 1 in slot 1, labelled from label_base on.
    const int slot = add(w, [&] { return h.add_moment(-200, 600); });
    QCOMPARE(slot, 1);
    QCOMPARE(m.feature_count, int16_t(1));
    QCOMPARE(QString::fromStdString(m.feature_id[1]), QStringLiteral("mo1"));
    QCOMPARE(w->label(base)->text(), QStringLiteral("Feature 1"));
    QCOMPARE(w->label(base + 1)->text(), QStringLiteral("Moment"));
    QCOMPARE(w->control_count(), base + 4);
}

// Gives the fields values that the reset could not produce by chance, then checks which are
// cleared and which are kept. A new model field should be sorted into one of the two groups here.
void RemovalTest::reset_empties_the_model_and_keeps_the_rest()
{
    Harness h;
    beam* w = h.start();
    mixed(h, w);
    add(w, [&] { return h.add_support(1200, "cant"); });
    Model& m = *h.model;
    // Geometry is copied in a fixed order. The second array further down has to list the same six
    // fields in the same order.
    const int32_t geometry[] = {m.beam_top, m.beam_bottom, m.beam_left, m.beam_right, m.arrow_length, m.arc_radius};
    m.beam_length = 1234.5;
    m.inch_display = true;
    m.display_sig_figs = 5;
    m.calc_done = true;
    m.editing = true;
    m.load_file_name = "bridge.bm";
    m.load_file_dir = "/data";
    m.file_dialog_dir = "/files";
    m.pref_units = "metric";
    m.resolution = 777.0f;
    m.moment_of_inertia = 10.0f;
    m.modulus_of_elasticity = 3.0e7f;
    m.fiber_distance = 2.0f;
    m.max_bending_moment = 42.0;
    m.bending_moment[1] = 7.0;
    m.eq_rhs[1] = 9.0;
    // The mixed model has one point load, so slot 7 is unused. The reset clears just the slots
    // that were in use, and this value must still be 3 at the end.
    m.point_mag[7] = 3.0; // beyond the count: never used since a reset

    reset_beam(*w);

    // The counts of labelled slots go to 0 along with the slot counts; otherwise new features
    // would be taken for ones that already have labels.
    for (int16_t count : {m.feature_count, m.point_count, m.dist_count, m.moment_count, m.support_count,
                          m.point_labelled, m.dist_labelled, m.moment_labelled, m.support_labelled})
        QCOMPARE(count, int16_t(0));
    QCOMPARE(static_cast<double>(m.point_mag[1]), 0.0);
    QCOMPARE(static_cast<double>(m.point_loc[1]), 0.0);
    QCOMPARE(m.dist_start_mag[1], 0.0);
    QCOMPARE(m.dist_end_mag[1], 0.0);
    QCOMPARE(static_cast<double>(m.dist_start_loc[1]), 0.0);
    QCOMPARE(static_cast<double>(m.dist_end_loc[1]), 0.0);
    QCOMPARE(static_cast<double>(m.moment_mag[1]), 0.0);
    QCOMPARE(static_cast<double>(m.moment_loc[1]), 0.0);
    // After a reset a support's location is 0, not the -1 that marks a removed support.
    QCOMPARE(static_cast<double>(m.support_loc[1]), 0.0);
    QCOMPARE(static_cast<double>(m.support_loc[2]), 0.0);
    QVERIFY(m.support_type[2].empty());
    for (int k = 1; k <= 5; ++k) {
        QVERIFY(m.feature_id[k].empty());
        QVERIFY(m.feature_mag_unit[k].empty());
        QVERIFY(m.feature_loc_unit[k].empty());
    }
    // These fields can also be empty, which is a different state from holding 0, so both are
    // checked.
    for (const OptDouble* v : {&m.point_mag_max, &m.point_mag_max_prev, &m.dist_mag_max, &m.dist_mag_max_prev,
                               &m.moment_mag_max, &m.moment_mag_max_prev}) {
        QCOMPARE(static_cast<double>(*v), 0.0);
        QVERIFY(!v->is_empty()); // written as 0, as the reset sets them
    }
    // The resolution goes back to a fixed value of 10000 and not to 0 like the other three.
    QCOMPARE(m.resolution, 10000.0f);
    QCOMPARE(m.moment_of_inertia, 0.0f);
    QCOMPARE(m.modulus_of_elasticity, 0.0f);
    QCOMPARE(m.fiber_distance, 0.0f);

    // Kept.
    QCOMPARE(static_cast<double>(m.beam_length), 1234.5);
    // The preference says metric, but the unit system in force is separate and was left at
    // English.
    QVERIFY(!m.metric);
    QVERIFY(m.inch_display);
    QCOMPARE(m.display_sig_figs, int16_t(5));
    QVERIFY(m.calc_done);
    QVERIFY(m.editing);
    QCOMPARE(QString::fromStdString(m.load_file_name), QStringLiteral("bridge.bm"));
    QCOMPARE(QString::fromStdString(m.load_file_dir), QStringLiteral("/data"));
    QCOMPARE(QString::fromStdString(m.file_dialog_dir), QStringLiteral("/files"));
    QCOMPARE(QString::fromStdString(m.pref_units), QStringLiteral("metric"));
    const int32_t after[] = {m.beam_top, m.beam_bottom, m.beam_left, m.beam_right, m.arrow_length, m.arc_radius};
    for (int i = 0; i < 6; ++i) QCOMPARE(after[i], geometry[i]);
    // Calculated results are kept together with calc_done, so the flag and the arrays still agree
    // after the reset.
    QCOMPARE(m.max_bending_moment, 42.0);
    QCOMPARE(m.bending_moment[1], 7.0);
    QCOMPARE(m.eq_rhs[1], 9.0);
    QCOMPARE(static_cast<double>(m.point_mag[7]), 3.0);
}

// Supplies main() with an application object and runs the slots. The .moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(RemovalTest)
#include "test_removal.moc"
