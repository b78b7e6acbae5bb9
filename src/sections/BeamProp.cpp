/*
 * Shows the section's I, E and c in display units and takes edited values back into the model. The
 * constructor builds and connects the widgets, then Form_Load fills the boxes from the model and
 * clears the changed flags. On Continue those flags pick the boxes to be read, each through its
 * field function, and the model is written only after every reading has succeeded. The calculator
 * and the chooser run modally on top and reach the model only by way of this dialog's boxes or
 * Continue.
 */
#include "sections/BeamProp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "loading/app_context.h"
#include "loading/layout.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/sigfigs.h"
#include "platform/focus.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "loading/calculation.h"
#include "sections/choose_beam.h"
#include "sections/I_calc.h"

namespace {

constexpr int dialog_width = 6960;
constexpr int dialog_height = 2160;

QLabel* caption(QWidget* parent, const char* name, const QString& text, double top)
{
    // Starting 90 above the box centres the wrapped two-line caption on it: both middles lie 142.5
    // below `top`, from 465 / 2 - 90 and from 285 / 2.
    auto* l = place(new QLabel(text, parent), name, 120, top - 90, 2760, 465);
    l->setWordWrap(true);
    return l;
}

// A box's text as the value to store, or false after the message naming
// the box.
bool stored_value(Prompts& prompts, QLineEdit* box, const BoxField& field, float& out)
{
    double v = 0;
    const QString not_a_number = QStringLiteral("Enter a number of 0 or more for the %1.").arg(field.what);
    // On failure `out` is not touched, so the caller's copy still holds the value from the model.
    if (!read_box_number(prompts, box, field, not_a_number, v)) return false;
    out = static_cast<float>(v);
    return true;
}

} // namespace

BoxField BeamProp::inertia_field(bool metric)
{
    // The scale must stay the inverse of the one in Form_Load: 5000000 mm^4 is stored as 0.000005
    // m^4 and shown multiplied by 1e12 again. English values are stored as typed.
    return {QStringLiteral("moment of inertia (I)"), metric ? Conversion::over(1e12) : Conversion(),
            FieldPrecision::single_precision, true};
}

BoxField BeamProp::modulus_field(bool metric)
{
    // In metric 210 GPa is stored as 2.1e11 Pa; Form_Load divides by the same 1e9.
    return {QStringLiteral("modulus of elasticity (E)"), metric ? Conversion::times(1e9) : Conversion(),
            FieldPrecision::single_precision, true};
}

BoxField BeamProp::fiber_field(bool metric)
{
    // In metric 150 mm is stored as 0.15 m; Form_Load multiplies by the same 1e3.
    return {QStringLiteral("distance to the farthest fiber (c)"), metric ? Conversion::over(1e3) : Conversion(),
            FieldPrecision::single_precision, true};
}

BeamProp::BeamProp(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("BeamProp"));
    // The dialog deletes itself once closed, so it has to be created with new and not used by its
    // opener afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Beam Properties"));
    setFont(dialog_font());
    setFixedSize(px_int(dialog_width), px_int(dialog_height));

    Text1 = caption(this, "Text1", QStringLiteral("Moment of Inertia  (typically denoted as \"I\")"), 240);
    Text3 = caption(this, "Text3", QStringLiteral("Modulus of Elasticity  (typically denoted as \"E\")"), 840);
    Text4 = caption(this, "Text4", QStringLiteral("Distance to farthest fiber  (typically denoted as \"c\")"), 1440);
    MomOfI = place(new QLineEdit(this), "MomOfI", 3000, 240, 1455, 285);
    ModE = place(new QLineEdit(this), "ModE", 3000, 840, 1455, 285);
    cdist = place(new QLineEdit(this), "cdist", 3000, 1440, 1455, 285);
    setTabOrder(MomOfI, ModE);
    setTabOrder(ModE, cdist);

    engframe = place(new QWidget(this), "engframe", 4560, 0, 900, 2040);
    place(new QLabel(QStringLiteral("in.^4"), engframe), "Label2", 0, 255, 900, 255);
    place(new QLabel(QStringLiteral("psi"), engframe), "Label1", 0, 855, 900, 255);
    place(new QLabel(QStringLiteral("in."), engframe), "Label3", 0, 1455, 900, 255);
    // Both unit frames cover the same rectangle, so exactly one may be visible; Form_Load swaps
    // them for metric.
    metframe = place(new QWidget(this), "metframe", 4560, 0, 900, 2040);
    place(new QLabel(QStringLiteral("mm^4"), metframe), "Label4", 0, 255, 900, 255);
    place(new QLabel(QStringLiteral("GPa"), metframe), "Label5", 0, 855, 900, 255);
    place(new QLabel(QStringLiteral("mm"), metframe), "Label6", 0, 1455, 900, 255);
    metframe->hide();

    Command3 = place(new QPushButton(QStringLiteral("Calculate"), this), "Command3", 5580, 120, 1215, 375);
    Command4 = place(new QPushButton(QStringLiteral("Choose"), this), "Command4", 5580, 600, 1215, 375);
    Command1 = place(new QPushButton(QStringLiteral("Continue"), this), "Command1", 5580, 1080, 1215, 375);
    Command2 = place(new QPushButton(QStringLiteral("Cancel"), this), "Command2", 5580, 1560, 1215, 375);
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press whichever one Qt picks. Enter is routed explicitly below instead.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, &BeamProp::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &BeamProp::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &BeamProp::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &BeamProp::Command4_Click);
    // A flag records that the text changed at some time, not that it differs now: typing a digit
    // and deleting it still makes Continue store the rounded text. Setting the identical text
    // emits no signal and leaves the flag as it was.
    connect(MomOfI, &QLineEdit::textChanged, this, [this] { i_changed = true; });
    connect(ModE, &QLineEdit::textChanged, this, [this] { e_changed = true; });
    connect(cdist, &QLineEdit::textChanged, this, [this] { c_changed = true; });
    for (QLineEdit* box : {MomOfI, ModE, cdist}) on_enter(box, this, &BeamProp::Command1_Click);
    Form_Load();
    // Typing replaces the first value and Enter accepts them all.
    opens_in_first_box(this);
    enter_presses(this, Command1);
}

void BeamProp::Form_Load()
{
    Model& m = ctx_.model;
    auto S = [&m](double v) { return QString::fromStdString(display_text(m, v)); };
    auto Sf = [&m](float v) { return QString::fromStdString(display_text(m, v)); };
    if (m.metric) {
        engframe->hide();
        metframe->show();
        // Widening to double before scaling keeps the product from being rounded to single
        // precision a second time before it is formatted.
        MomOfI->setText(S(1e12 * static_cast<double>(m.moment_of_inertia)));
        cdist->setText(S(1e3 * static_cast<double>(m.fiber_distance)));
        ModE->setText(S(static_cast<double>(m.modulus_of_elasticity) / 1e9));
    } else {
        MomOfI->setText(Sf(m.moment_of_inertia));
        cdist->setText(Sf(m.fiber_distance));
        ModE->setText(Sf(m.modulus_of_elasticity));
    }
    // The test is made on the displayed text, so a modulus that is shown as 0 also gets the
    // default.
    double e = 0;
    parse_number(ModE->text().toStdString(), e);
    if (e == 0) {
        // A steel modulus until the user says otherwise.
        if (m.metric) {
            ModE->setText(QStringLiteral("210"));
            // The default goes into the model here because the flags are cleared below, so
            // Continue would not store an untouched box. It therefore stays in the model after
            // Cancel too.
            m.modulus_of_elasticity = static_cast<float>(210 * 1e9);
        } else {
            ModE->setText(QStringLiteral("30000000"));
            m.modulus_of_elasticity = 30000000.0f;
        }
    }
    // The work area is converted to pixels first, since width() and height() are already in
    // pixels.
    move(px_int(m.work_area_width / 2.0) - width() / 2, px_int(m.work_area_height / 2.0) - height() / 2);
    // Filling the boxes above has set the flags through textChanged; without this reset an
    // untouched Continue would replace the stored values with their rounded texts.
    i_changed = e_changed = c_changed = false;
}

void BeamProp::Command1_Click()
{
    Model& m = ctx_.model;
    const bool metric = m.metric;
    // The locals start from the stored values, so a box that was not changed writes back exactly
    // what was there.
    float I = m.moment_of_inertia, E = m.modulus_of_elasticity, c = m.fiber_distance;
    Prompts& p = ctx_.prompts;
    // Every changed box is checked before any is stored.
    if (i_changed && !stored_value(p, MomOfI, inertia_field(metric), I)) return;
    if (e_changed && !stored_value(p, ModE, modulus_field(metric), E)) return;
    if (c_changed && !stored_value(p, cdist, fiber_field(metric), c)) return;
    m.moment_of_inertia = I;
    m.modulus_of_elasticity = E;
    m.fiber_distance = c;
    // Closing only schedules the deletion for the event loop, so ctx_ can still be read on the
    // next line. The update follows even when no box was changed.
    close();
    after_model_change(ctx_);
}

void BeamProp::Command2_Click() { close(); }

void BeamProp::Command3_Click() { ctx_.modal.run(new I_calc(ctx_, this)); }

void BeamProp::Command4_Click() { ctx_.modal.run(new choose_beam(ctx_, this)); }
