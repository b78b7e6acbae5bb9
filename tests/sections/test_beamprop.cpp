// The beam-properties dialog, opened from the Loading Screen's Beam menu:
// what it shows for the stored I, E and c in either unit system, the
// steel modulus it puts into a new model, what Continue stores (only the
// boxes that changed, scaled from the display units), the texts it refuses,
// and the ways out that store nothing.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <bit>
#include <cstdint>

#include "loading/beam.h"
#include "loading/properties.h"
#include "sections/BeamProp.h"
#include "support.h"

namespace {

// Finds a control or ends the whole test program. Helpers that return a value cannot use QVERIFY,
// which returns from a void function, so the stop happens here and the callers may use the pointer
// unchecked.
template <typename T>
T* must(QObject* parent, const char* name)
{
    T* c = child<T>(parent, name);
    if (!c) qFatal("no control named %s", name);
    return c;
}

// Brings up the Loading Screen with a new model. English is what the harness starts with; metric
// is picked in the start dialog, as a user would, so the model is metric from the beginning and
// nothing gets converted.
beam* start(Harness& h, bool metric)
{
    if (!metric) return h.start();
    properties* p = h.open_start();
    must<QRadioButton>(p, "met")->click();
    must<QPushButton>(p, "Command1")->click();
    return h.ctx.main_window;
}

// Beam > Properties, as the user picks it. A dialog closed before is
// deleted first, so the one found is the one just opened.
BeamProp* open(beam* w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->menu_item(QStringLiteral("beamproperties"))->trigger();
    // Found as a child of the Loading Screen, which is why an older dialog must be gone by now:
    // findChild returns a single match and does not tell old from new.
    auto* d = w->findChild<BeamProp*>();
    if (!d) qFatal("Beam > Properties opened no dialog");
    return d;
}

// Takes a QString because the data rows hold the control names. The temporary byte array lives
// until the end of the full expression, so the pointer into it is valid during the call.
QLineEdit* box(QWidget* d, const QString& name) { return must<QLineEdit>(d, name.toLatin1().constData()); }

// Replaces a box's text by typing over it.
void type(QLineEdit* b, const QString& text)
{
    // With everything selected, the first key replaces the old text. An empty text sends no key at
    // all through keyClicks, so the selection is removed with Backspace; otherwise the old text
    // would stay in the box.
    b->selectAll();
    if (text.isEmpty())
        QTest::keyClick(b, Qt::Key_Backspace);
    else
        QTest::keyClicks(b, text);
}

// Presses a button by its object name. The dialog may be closed afterwards, so tests that go on
// using it hold it in a QPointer.
void click(QWidget* d, const char* name) { must<QPushButton>(d, name)->click(); }

// Compares the stored pattern and not the value: a difference in the last bit counts, and so does
// the sign of a zero, which == would let pass. The row that types -0 depends on this.
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The dialog is gone once its deferred deletion ran.
bool closed(const QPointer<BeamProp>& d)
{
    // A dialog still on screen is not closed, whatever is pending. Otherwise the waiting deletion
    // is carried out and the pointer must have turned null, so a dialog that was only hidden gives
    // false as well.
    if (d && d->isVisible()) return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return d.isNull();
}

// The three stored values in the model's internal units: in.^4, psi and in., or m^4, Pa and m. The
// tests fill it by position, so the order I, E, c matters.
struct Section {
    float I, E, c;
};

Section section(const Model& m) { return {m.moment_of_inertia, m.modulus_of_elasticity, m.fiber_distance}; }

// Writes straight into the model, past the dialog and its checks. It has to run before the dialog
// is opened, because the boxes are filled from the model at that moment.
void set_section(Model& m, Section s)
{
    m.moment_of_inertia = s.I;
    m.modulus_of_elasticity = s.E;
    m.fiber_distance = s.c;
}

// A macro and not a function, so that a failed QVERIFY2 leaves the test itself and reports the
// test's own line. Each argument is evaluated once. A braced Section passed to it needs
// parentheses around it, since the commas inside braces would split it into several macro
// arguments.
#define COMPARE_SECTION(actual, expected)                                                                              \
    do {                                                                                                               \
        const Section a_ = (actual), e_ = (expected);                                                                  \
        QVERIFY2(same_bits(a_.I, e_.I), qPrintable(QStringLiteral("I %1, expected %2").arg(a_.I).arg(e_.I)));         \
        QVERIFY2(same_bits(a_.E, e_.E), qPrintable(QStringLiteral("E %1, expected %2").arg(a_.E).arg(e_.E)));         \
        QVERIFY2(same_bits(a_.c, e_.c), qPrintable(QStringLiteral("c %1, expected %2").arg(a_.c).arg(e_.c)));         \
    } while (false)

// A section in the internal units of either system, nothing of it 0.
Section some_section(bool metric)
{
    // An E other than 0 matters most: opening the dialog replaces a zero modulus with steel, and a
    // test that expects the section unchanged would then fail.
    return metric ? Section{4.5e-5f, 2.0e11f, 0.15f} : Section{120.0f, 29.0e6f, 6.0f};
}

} // namespace

// Each test function and each data row builds its own harness, so no stored value or open dialog
// carries over from one to the next.
class BeamPropTest : public QObject {
    Q_OBJECT
private slots:
    void opening_shows_stored_values_data();
    void opening_shows_stored_values();
    void default_modulus_stays_after_cancel_data();
    void default_modulus_stays_after_cancel();
    void untouched_box_keeps_full_precision_data();
    void untouched_box_keeps_full_precision();
    void continue_stores_typed_value_data();
    void continue_stores_typed_value();
    void enter_in_a_box_continues_data();
    void enter_in_a_box_continues();
    void leaving_stores_nothing_data();
    void leaving_stores_nothing();
    void text_written_by_another_dialog_data();
    void text_written_by_another_dialog();
    void refused_text_stores_nothing_data();
    void refused_text_stores_nothing();
    void calculate_and_choose_keep_the_dialog_data();
    void calculate_and_choose_keep_the_dialog();
    void layout_and_captions_data();
    void layout_and_captions();
    void tab_order();
};

void BeamPropTest::opening_shows_stored_values_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<float>("I");
    QTest::addColumn<float>("E");
    QTest::addColumn<float>("c");
    QTest::addColumn<QString>("shownI");
    QTest::addColumn<QString>("shownE");
    QTest::addColumn<QString>("shownC");
    QTest::addColumn<float>("storedE");

    QTest::newRow("english, new model") << false << 0.0f << 0.0f << 0.0f << "0" << "30000000" << "0" << 30000000.0f;
    // The metric default is 210 GPa. 210e9 has no exact float, so the expected value is the double
    // narrowed once, the way the comparison of bits needs it.
    QTest::newRow("metric, new model") << true << 0.0f << 0.0f << 0.0f << "0" << "210" << "0"
                                       << static_cast<float>(210e9);
    // The box rounds to three figures, 1.234 to 1.23, while the stored value keeps all of its
    // digits.
    QTest::newRow("english, entered") << false << 1.234f << 29.0e6f << 2.5f << "1.23" << "29000000" << "2.5"
                                      << 29.0e6f;
    // The boxes show mm^4, GPa and mm.
    QTest::newRow("metric, entered") << true << 1.234e-6f << 2.0e11f << 0.0125f << "1230000" << "200" << "12.5"
                                     << 2.0e11f;
    // Only an E of exactly 0 is replaced.
    QTest::newRow("english, negative E kept") << false << 5.0f << -5.0f << 1.0f << "5" << "-5" << "1" << -5.0f;
    // 1 Pa is 1E-09 GPa. It is tiny but not 0, so it is shown as it is and not replaced.
    QTest::newRow("metric, small E kept") << true << 0.0f << 1.0f << 0.0f << "0" << "1E-09" << "0" << 1.0f;
}

void BeamPropTest::opening_shows_stored_values()
{
    QFETCH(bool, metric);
    QFETCH(float, I);
    QFETCH(float, E);
    QFETCH(float, c);
    QFETCH(QString, shownI);
    QFETCH(QString, shownE);
    QFETCH(QString, shownC);
    QFETCH(float, storedE);

    Harness h;
    beam* w = start(h, metric);
    // Set after the start and before the opening, so the dialog meets these values as if they had
    // been entered earlier.
    set_section(*h.model, {I, E, c});
    BeamProp* d = open(w);

    QVERIFY(d->isVisible());
    QCOMPARE(box(d, "MomOfI")->text(), shownI);
    QCOMPARE(box(d, "ModE")->text(), shownE);
    QCOMPARE(box(d, "cdist")->text(), shownC);
    // The default E is in the model before any button is pressed.
    COMPARE_SECTION(section(*h.model), (Section{I, storedE, c}));
    // Putting in the default modulus is silent: no message asks or tells about it.
    QVERIFY(h.prompts.messages.empty());
    // Centred on the 15360 x 11070 twip work area: 6960 x 2160 twips.
    QCOMPARE(d->pos(), QPoint(1024 / 2 - 464 / 2, 738 / 2 - 144 / 2));
}

void BeamPropTest::default_modulus_stays_after_cancel_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<float>("E");
    QTest::newRow("english") << false << 30000000.0f;
    QTest::newRow("metric") << true << static_cast<float>(210e9);
}

void BeamPropTest::default_modulus_stays_after_cancel()
{
    QFETCH(bool, metric);
    QFETCH(float, E);

    Harness h;
    beam* w = start(h, metric);
    QPointer<BeamProp> d = open(w);
    // Cancel gives up what was typed, but the default modulus was stored while the dialog opened,
    // so it remains.
    click(d, "Command2");
    QVERIFY(closed(d));
    COMPARE_SECTION(section(*h.model), (Section{0.0f, E, 0.0f}));

    // Opened again, it shows that E as stored.
    d = open(w);
    QCOMPARE(box(d, "ModE")->text(), metric ? QStringLiteral("210") : QStringLiteral("30000000"));
    click(d, "Command1");
    QVERIFY(closed(d));
    COMPARE_SECTION(section(*h.model), (Section{0.0f, E, 0.0f}));
}

void BeamPropTest::untouched_box_keeps_full_precision_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<float>("I");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // null: the box is not touched
    QTest::addColumn<float>("stored");

    // If Continue read every box back, 1.234 would return as 1.23. An untouched box must therefore
    // leave the model alone.
    QTest::newRow("english, untouched") << false << 1.234f << "1.23" << QString() << 1.234f;
    QTest::newRow("metric, untouched") << true << 1.234e-6f << "1230000" << QString() << 1.234e-6f;
    // Typing the shown text over itself is a change: the rounded value is
    // what the box then holds.
    QTest::newRow("english, retyped") << false << 1.234f << "1.23" << "1.23" << 1.23f;
    // The expected value is worked out in double and then narrowed, because the bits are compared.
    QTest::newRow("metric, retyped") << true << 1.234e-6f << "1230000" << "1230000"
                                     << static_cast<float>(1230000.0 / 1e12);
}

void BeamPropTest::untouched_box_keeps_full_precision()
{
    QFETCH(bool, metric);
    QFETCH(float, I);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(float, stored);

    Harness h;
    beam* w = start(h, metric);
    // E and c come from a section without zeros, so the default modulus stays out of this test and
    // both must come back unchanged.
    const Section before = some_section(metric);
    set_section(*h.model, {I, before.E, before.c});
    QPointer<BeamProp> d = open(w);
    QCOMPARE(box(d, "MomOfI")->text(), shown);
    // isNull and not isEmpty: a null string means that the box is left alone, while an empty one
    // would mean clearing it.
    if (!typed.isNull()) type(box(d, "MomOfI"), typed);
    click(d, "Command1");

    QVERIFY(closed(d));
    QVERIFY(h.prompts.messages.empty());
    COMPARE_SECTION(section(*h.model), (Section{stored, before.E, before.c}));
}

void BeamPropTest::continue_stores_typed_value_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");

    QTest::newRow("english I") << false << "MomOfI" << "1.234" << 1.234f;
    QTest::newRow("english E") << false << "ModE" << "29000000" << 29.0e6f;
    QTest::newRow("english c 2.5 in.") << false << "cdist" << "2.5" << 2.5f;
    // Exponent form is accepted: 2.5e1 is stored as 25.
    QTest::newRow("english c, exponent form") << false << "cdist" << "2.5e1" << 25.0f;
    // Blanks around a number are ignored; a box with nothing but blanks is refused in the tests
    // further down.
    QTest::newRow("english I, blanks around") << false << "MomOfI" << " 7.5 " << 7.5f;
    // 0 is a permitted entry for all three values; only numbers below it are refused.
    QTest::newRow("english I zero") << false << "MomOfI" << "0" << 0.0f;
    // Rounds to the largest finite float, so the upper limit itself still passes. 3.5E+38 is
    // refused below.
    QTest::newRow("english E at the single-precision limit") << false << "ModE" << "3.4028234E+38" << 3.4028234e38f;
    // Metric text is scaled in double precision and only then narrowed:
    // 0.13 GPa, 0.1 mm and 0.1 mm^4 come out differently when the scaling
    // is done in single precision.
    QTest::newRow("metric E 200 GPa") << true << "ModE" << "200" << 2.0e11f;
    // The expression is written in double with a single cast at the end. An equal-looking float
    // product could differ in the last bit and fail the comparison.
    QTest::newRow("metric E 0.13 GPa") << true << "ModE" << "0.13" << static_cast<float>(0.13 * 1e9);
    QTest::newRow("metric c 500 mm") << true << "cdist" << "500" << 0.5f;
    QTest::newRow("metric c 0.1 mm") << true << "cdist" << "0.1" << static_cast<float>(0.1 / 1e3);
    QTest::newRow("metric I 8.3E+07 mm^4") << true << "MomOfI" << "83000000" << static_cast<float>(83000000.0 / 1e12);
    QTest::newRow("metric I 0.1 mm^4") << true << "MomOfI" << "0.1" << static_cast<float>(0.1 / 1e12);
    // Beyond single precision as typed, within it once in m^4.
    QTest::newRow("metric I 1E+50 mm^4") << true << "MomOfI" << "1E+50" << static_cast<float>(1e50 / 1e12);
    // A typed 0 is stored as 0. The steel default belongs to the opening of the dialog, not to
    // Continue.
    QTest::newRow("metric E zero") << true << "ModE" << "0" << 0.0f;
    // The ends of what a single holds to its seven digits.
    QTest::newRow("english I just above the smallest normal") << false << "MomOfI" << "1.2E-38" << 1.2e-38f;
    // 1E+41 is too large for a float as typed, but 1E+41 / 1000 = 1E+38 m fits: the limit applies
    // to the scaled value.
    QTest::newRow("metric c 1E+41 mm") << true << "cdist" << "1E+41" << 1e38f;
    // -0 is not less than 0, so it is accepted, and the sign survives the division.
    QTest::newRow("metric c -0 mm") << true << "cdist" << "-0" << -0.0f;
}

void BeamPropTest::continue_stores_typed_value()
{
    QFETCH(bool, metric);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(float, stored);

    Harness h;
    beam* w = start(h, metric);
    const Section before = some_section(metric);
    set_section(*h.model, before);
    QPointer<BeamProp> d = open(w);
    type(box(d, name), typed);
    // Makes sure the keys arrived as meant, so a later mismatch comes from storing and not from
    // typing.
    QCOMPARE(box(d, name)->text(), typed);
    click(d, "Command1");

    QVERIFY(h.prompts.texts().isEmpty());
    QVERIFY(closed(d));
    // Starts from the old section and changes one member, so the comparison also proves that the
    // two other values were left alone to the last bit.
    Section expected = before;
    if (name == QLatin1String("MomOfI")) expected.I = stored;
    if (name == QLatin1String("ModE")) expected.E = stored;
    if (name == QLatin1String("cdist")) expected.c = stored;
    COMPARE_SECTION(section(*h.model), expected);
}

void BeamPropTest::enter_in_a_box_continues_data()
{
    // The box that is changed and the box that gets the key are separate columns: Return must
    // store all changed boxes, not only the one it is pressed in.
    QTest::addColumn<QString>("typed_in");
    QTest::addColumn<QString>("enter_in");
    QTest::newRow("I, Enter in I") << "MomOfI" << "MomOfI";
    QTest::newRow("E, Enter in E") << "ModE" << "ModE";
    QTest::newRow("c, Enter in c") << "cdist" << "cdist";
    QTest::newRow("I, Enter in c") << "MomOfI" << "cdist";
    QTest::newRow("c, Enter in E") << "cdist" << "ModE";
    // A null name matches none of the branches below, so nothing is typed and the section must
    // stay as it was.
    QTest::newRow("nothing typed, Enter in I") << QString() << "MomOfI";
}

void BeamPropTest::enter_in_a_box_continues()
{
    QFETCH(QString, typed_in);
    QFETCH(QString, enter_in);

    // Metric, 200 GPa, 500 mm and 2E+07 mm^4 typed.
    Harness h;
    beam* w = start(h, true);
    const Section before = some_section(true);
    set_section(*h.model, before);
    QPointer<BeamProp> d = open(w);
    Section expected = before;
    if (typed_in == QLatin1String("MomOfI")) {
        type(box(d, typed_in), QStringLiteral("2E+07"));
        // 2E+07 mm^4 / 1E+12 = 2E-05 m^4.
        expected.I = static_cast<float>(2e7 / 1e12);
    } else if (typed_in == QLatin1String("ModE")) {
        type(box(d, typed_in), QStringLiteral("190"));
        expected.E = 1.9e11f;
    } else if (typed_in == QLatin1String("cdist")) {
        type(box(d, typed_in), QStringLiteral("500"));
        expected.c = 0.5f;
    }
    // Return in a box has to act like the Continue button: the change is stored and the dialog
    // closes without a message.
    QTest::keyClick(box(d, enter_in), Qt::Key_Return);

    QVERIFY(closed(d));
    QVERIFY(h.prompts.messages.empty());
    COMPARE_SECTION(section(*h.model), expected);
}

void BeamPropTest::leaving_stores_nothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("close box") << "close box";
}

void BeamPropTest::leaving_stores_nothing()
{
    QFETCH(QString, how);

    Harness h;
    beam* w = h.start();
    const Section before = some_section(false);
    set_section(*h.model, before);
    QPointer<BeamProp> d = open(w);
    // All three are good entries that Continue would accept, so an unchanged model can only be due
    // to the way the dialog was left.
    type(box(d, "MomOfI"), QStringLiteral("1"));
    type(box(d, "ModE"), QStringLiteral("2"));
    type(box(d, "cdist"), QStringLiteral("3"));
    if (how == QLatin1String("Cancel"))
        click(d, "Command2");
    else
        d->close();

    QVERIFY(closed(d));
    QVERIFY(h.prompts.messages.empty());
    COMPARE_SECTION(section(*h.model), before);

    // The next opening starts from the model again.
    d = open(w);
    // 120 and 6 are the stored values and not the 1 and 3 typed before: nothing of the abandoned
    // entries is remembered.
    QCOMPARE(box(d, "MomOfI")->text(), QStringLiteral("120"));
    QCOMPARE(box(d, "cdist")->text(), QStringLiteral("6"));
}

void BeamPropTest::text_written_by_another_dialog_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<float>("I");
    QTest::addColumn<float>("c");
    QTest::newRow("english, Continue") << false << true << 345.0f << 7.5f;
    QTest::newRow("english, Cancel") << false << false << 0.0f << 0.0f;
    // Text put in by another dialog is in display units like typed text, so it is scaled in the
    // same way: 345 mm^4 / 1E+12 and 7.5 mm / 1000.
    QTest::newRow("metric, Continue") << true << true << static_cast<float>(345.0 / 1e12)
                                      << static_cast<float>(7.5 / 1e3);
    QTest::newRow("metric, Cancel") << true << false << 0.0f << 0.0f;
}

void BeamPropTest::text_written_by_another_dialog()
{
    QFETCH(bool, metric);
    QFETCH(bool, keep);
    QFETCH(float, I);
    QFETCH(float, c);

    // The inertia calculator and the section chooser write I and c into
    // the open dialog's boxes; nothing is typed.
    Harness h;
    beam* w = start(h, metric);
    QPointer<BeamProp> d = open(w);
    // Read after the opening, which has already put the default modulus in. Read earlier it would
    // be 0 and the comparison would fail.
    const float E = h.model->modulus_of_elasticity;
    // setText sends textChanged but not textEdited, so the dialog must notice changes made by the
    // program as well as those made by keys. If it watched only for edits, Continue would drop
    // these two values.
    d->inertia_box()->setText(QStringLiteral("345"));
    d->fiber_box()->setText(QStringLiteral("7.5"));
    click(d, keep ? "Command1" : "Command2");

    QVERIFY(closed(d));
    QVERIFY(h.prompts.messages.empty());
    COMPARE_SECTION(section(*h.model), (Section{I, E, c}));
}

void BeamPropTest::refused_text_stores_nothing_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // One wording serves for everything that is not a finite number of 0 or more. Numbers that are
    // good but do not fit into a float get one of two other messages, too large or too small.
    const QString I = QStringLiteral("Enter a number of 0 or more for the moment of inertia (I).");
    const QString E = QStringLiteral("Enter a number of 0 or more for the modulus of elasticity (E).");
    const QString c = QStringLiteral("Enter a number of 0 or more for the distance to the farthest fiber (c).");
    QTest::newRow("I empty") << false << "MomOfI" << "" << I;
    // With the blanks removed nothing is left, so this counts as empty and not as 0.
    QTest::newRow("I blanks only") << false << "MomOfI" << "  " << I;
    QTest::newRow("E not a number") << false << "ModE" << "steel" << E;
    QTest::newRow("E with a unit") << false << "ModE" << "29000000 psi" << E;
    QTest::newRow("c with a decimal comma") << false << "cdist" << "2,5" << c;
    QTest::newRow("c negative") << false << "cdist" << "-1" << c;
    QTest::newRow("I negative, metric") << true << "MomOfI" << "-0.001" << I;
    QTest::newRow("E negative, metric") << true << "ModE" << "-200" << E;
    // An infinity that is spelled out is refused as not being a number, not as too large.
    QTest::newRow("c infinite") << false << "cdist" << "inf" << c;
    // 1E+400 does not fit into a double either, so it fails while the text is read. 3.5E+38 in the
    // next row reads well as a double and fails only against the float limit.
    QTest::newRow("I beyond double") << false << "MomOfI" << "1E+400" << I;
    QTest::newRow("I beyond single") << false << "MomOfI" << "3.5E+38"
                                     << QStringLiteral("The moment of inertia (I) is too large.");
    QTest::newRow("E beyond single") << false << "ModE" << "1E+39"
                                     << QStringLiteral("The modulus of elasticity (E) is too large.");
    // 1E+30 GPa is 1E+39 Pa.
    QTest::newRow("E beyond single once in Pa") << true << "ModE" << "1E+30"
                                                << QStringLiteral("The modulus of elasticity (E) is too large.");
    // 1E+42 mm is 1E+39 m, which is still over the float limit of about 3.4E+38 after the scaling.
    // 1E+41 mm passes in the test above.
    QTest::newRow("c beyond single, metric") << true << "cdist" << "1E+42"
                                             << QStringLiteral("The distance to the farthest fiber (c) is too large.");
    QTest::newRow("E not a number: nan") << false << "ModE" << "nan" << E;
    // Below the smallest normal float (about 1.18E-38) a single keeps fewer
    // than its seven digits, and soon nothing.
    const QString small_I = QStringLiteral("The moment of inertia (I) is too small to be stored.");
    const QString small_E = QStringLiteral("The modulus of elasticity (E) is too small to be stored.");
    const QString small_c = QStringLiteral("The distance to the farthest fiber (c) is too small to be stored.");
    QTest::newRow("c 1E-50 in.") << false << "cdist" << "1E-50" << small_c;
    QTest::newRow("I 1E-50 in.^4") << false << "MomOfI" << "1E-50" << small_I;
    // A float could hold 1E-39, but only as a subnormal with fewer digits, so it is refused
    // although it would not turn into 0.
    QTest::newRow("E subnormal in single") << false << "ModE" << "1E-39" << small_E;
    // The counterpart of the accepted 1.2E-38: the limit of about 1.18E-38 lies between the two.
    QTest::newRow("I just below the smallest normal") << false << "MomOfI" << "1.1E-38" << small_I;
    // 1E-47 mm is 1E-50 m.
    QTest::newRow("c 1E-50 m, metric") << true << "cdist" << "1E-47" << small_c;
    // 1E-30 mm^4 is 1E-42 m^4: a subnormal single, not 0.
    QTest::newRow("I subnormal once in m^4") << true << "MomOfI" << "1E-30" << small_I;
    // 1E-320 mm^4 is 0 already in double once divided.
    QTest::newRow("I 0 once in m^4") << true << "MomOfI" << "1E-320" << small_I;
    // 1E-50 GPa is 1E-41 Pa. Scaling moves it up by nine powers of ten, which is still not enough.
    QTest::newRow("E 1E-50 GPa") << true << "ModE" << "1E-50" << small_E;
}

void BeamPropTest::refused_text_stores_nothing()
{
    QFETCH(bool, metric);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    Harness h;
    beam* w = start(h, metric);
    const Section before = some_section(metric);
    set_section(*h.model, before);
    QPointer<BeamProp> d = open(w);
    // The other two boxes hold good new values: they are not stored either.
    for (const char* other : {"MomOfI", "ModE", "cdist"})
        type(box(d, other), QStringLiteral("7"));
    // Typed last, over the 7 that the loop has just put into this box.
    type(box(d, name), typed);
    click(d, "Command1");

    QCOMPARE(h.prompts.texts(), QStringList{message});
    COMPARE_SECTION(section(*h.model), before);
    QVERIFY(d);
    QVERIFY(d->isVisible());
    // The refused text stays in the box so that the user can correct it.
    QCOMPARE(box(d, name)->text(), typed);

    // Put right, Continue stores all three.
    h.prompts.clear();
    type(box(d, name), QStringLiteral("7"));
    // Return this time instead of the button, so the dialog must still accept the key after it has
    // refused an entry.
    QTest::keyClick(box(d, name), Qt::Key_Return);
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(closed(d));
    // In metric, 7 mm^4 is 7E-12 m^4, 7 GPa is 7E+09 Pa and 7 mm is 0.007 m.
    const Section sevens = metric ? Section{static_cast<float>(7 / 1e12), 7e9f, static_cast<float>(7 / 1e3)}
                                  : Section{7.0f, 7.0f, 7.0f};
    COMPARE_SECTION(section(*h.model), sevens);
}

void BeamPropTest::calculate_and_choose_keep_the_dialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Calculate") << "Command3";
    QTest::newRow("Choose") << "Command4";
}

void BeamPropTest::calculate_and_choose_keep_the_dialog()
{
    QFETCH(QString, button);

    // The calculator and the chooser open above the dialog and return to
    // it; a button with nothing behind it yet does nothing. Either way the
    // dialog stays open with what the user typed, and nothing is stored.
    Harness h;
    beam* w = h.start();
    const Section before = some_section(false);
    set_section(*h.model, before);
    QPointer<BeamProp> d = open(w);
    // One typed value is enough to see whether the text and its mark as changed survive the other
    // window.
    type(box(d, "ModE"), QStringLiteral("10"));
    // Taken before the click, so that a window opened by the button can be told from those that
    // were there already.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    click(d, button.toLatin1().constData());

    QVERIFY(d);
    QVERIFY(d->isVisible());
    // What the opened window asks (the chooser looks for its catalogue
    // file) is its own business; it is left without an answer.
    for (QWidget* opened : QApplication::topLevelWidgets()) {
        // Skips the old windows and the hidden ones. If the button opened nothing, the loop body
        // does nothing further and the test goes on.
        if (windows.contains(opened) || !opened->isVisible()) continue;
        // The window must belong to this dialog and be modal, so that it stays above it and blocks
        // it until closed.
        QCOMPARE(opened->parentWidget(), static_cast<QWidget*>(d.data()));
        QVERIFY(opened->isModal());
        opened->close();
    }
    // Checked again, because closing the other window must not take the dialog with it.
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(box(d, "MomOfI")->text(), QStringLiteral("120"));
    QCOMPARE(box(d, "ModE")->text(), QStringLiteral("10"));
    QCOMPARE(box(d, "cdist")->text(), QStringLiteral("6"));
    COMPARE_SECTION(section(*h.model), before);
    // The typed E is still marked as changed; I and c are not.
    click(d, "Command1");
    QVERIFY(closed(d));
    COMPARE_SECTION(section(*h.model), (Section{before.I, 10.0f, before.c}));
}

void BeamPropTest::layout_and_captions_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("english") << false;
    QTest::newRow("metric") << true;
}

void BeamPropTest::layout_and_captions()
{
    QFETCH(bool, metric);

    Harness h;
    beam* w = start(h, metric);
    BeamProp* d = open(w);

    QCOMPARE(d->windowTitle(), QStringLiteral("Beam Properties"));
    QCOMPARE(d->objectName(), QStringLiteral("BeamProp"));
    QVERIFY(d->isModal());
    QCOMPARE(d->parentWidget(), static_cast<QWidget*>(w));

    const QWidget* eng = must<QWidget>(d, "engframe");
    const QWidget* met = must<QWidget>(d, "metframe");
    // isVisibleTo asks whether the frame would show when the dialog does, so the answer depends on
    // the frame's own state and not on the windows above.
    QCOMPARE(eng->isVisibleTo(d), !metric);
    QCOMPARE(met->isVisibleTo(d), metric);
    // Both frames lie on the same spot beside the boxes.
    QCOMPARE(eng->geometry(), met->geometry());
    QVERIFY(eng->x() > box(d, "MomOfI")->geometry().right());

    // Ties each unit label to the frame it belongs to. As children of the frame the labels appear
    // and vanish with it, so the unit system is switched by showing one frame and hiding the
    // other.
    const struct {
        const char* name;
        const QWidget* frame;
        const char* text;
    } units[] = {{"Label2", eng, "in.^4"}, {"Label1", eng, "psi"}, {"Label3", eng, "in."},
                 {"Label4", met, "mm^4"},  {"Label5", met, "GPa"}, {"Label6", met, "mm"}};
    for (const auto& u : units) {
        const QLabel* l = must<QLabel>(d, u.name);
        QCOMPARE(l->text(), QString::fromLatin1(u.text));
        QCOMPARE(l->parentWidget(), u.frame);
    }
    // Each unit label stands on the row of its box.
    const char* rows[][4] = {{"Text1", "MomOfI", "Label2", "Label4"},
                             {"Text3", "ModE", "Label1", "Label5"},
                             {"Text4", "cdist", "Label3", "Label6"}};
    // Starts below any valid position so that the first row passes even at y = 0. Each box must
    // then start lower than the one before.
    int previous_top = -1;
    for (const auto& row : rows) {
        const QWidget* b = box(d, row[1]);
        QVERIFY(b->y() > previous_top);
        previous_top = b->y();
        for (const char* unit : {row[2], row[3]}) {
            const QLabel* l = must<QLabel>(d, unit);
            // A label's own position counts from its frame and a box's from the dialog, so the
            // label's middle is mapped to the dialog before the two are compared.
            const int middle = l->mapTo(d, QPoint(0, l->height() / 2)).y();
            QVERIFY2(middle > b->y() && middle < b->y() + b->height(), unit);
        }
        const QLabel* caption = must<QLabel>(d, row[0]);
        // Captions must not take focus, or they would come between the boxes in the tab order.
        QCOMPARE(caption->focusPolicy(), Qt::NoFocus);
        QVERIFY(caption->geometry().right() < b->x());
    }

    QCOMPARE(must<QLabel>(d, "Text1")->text(), QStringLiteral("Moment of Inertia  (typically denoted as \"I\")"));
    QCOMPARE(must<QLabel>(d, "Text3")->text(), QStringLiteral("Modulus of Elasticity  (typically denoted as \"E\")"));
    QCOMPARE(must<QLabel>(d, "Text4")->text(),
             QStringLiteral("Distance to farthest fiber  (typically denoted as \"c\")"));

    // Down the right-hand side, top to bottom.
    const char* buttons[][2] = {
        {"Command3", "Calculate"}, {"Command4", "Choose"}, {"Command1", "Continue"}, {"Command2", "Cancel"}};
    // Reset for the second column, which starts again at the top.
    previous_top = -1;
    for (const auto& b : buttons) {
        const QPushButton* p = must<QPushButton>(d, b[0]);
        QCOMPARE(p->text(), QString::fromLatin1(b[1]));
        QVERIFY2(p->y() > previous_top, b[0]);
        QVERIFY(p->x() > eng->geometry().right());
        previous_top = p->y();
    }
}

void BeamPropTest::tab_order()
{
    Harness h;
    beam* w = h.start();
    BeamProp* d = open(w);
    d->activateWindow();
    // Only a widget in the active window is reported by focusWidget, so the focus checks are
    // meaningless before the window system has made this dialog active.
    QVERIFY(QTest::qWaitForWindowActive(d));
    QLineEdit* I = box(d, "MomOfI");
    I->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(I));
    QTest::keyClick(I, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(d, "ModE")));
    // The key goes to whatever has the focus now, so the walk follows the real chain from E to c
    // and not one assumed by the test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(d, "cdist")));
    // Back again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(d, "ModE")));
}

QTEST_MAIN(BeamPropTest)
#include "test_beamprop.moc"
