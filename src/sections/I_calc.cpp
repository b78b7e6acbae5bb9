#include "sections/I_calc.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <limits>

#include "loading/app_context.h"
#include "loading/box_number.h"
#include "loading/layout.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/sigfigs.h"
#include "platform/focus.h"
#include "platform/prompts.h"
#include "sections/BeamProp.h"

namespace {

// Stands for a box without a readable number. Comparisons with NaN are false, so positive() turns
// it down and no separate error path is needed.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

double read(const QLineEdit* box)
{
    double v = 0;
    return parse_number(box->text().toStdString(), v) ? v : nan_value;
}

// Also rejects infinity, which would pass the plain comparison with 0.
bool positive(double v) { return v > 0 && std::isfinite(v); }

// The message for a result that Beam Properties could not store, or an
// empty text. The result goes there as `text`, which that dialog reads with
// `field`: from the display unit into single precision. Dimensions that
// pass are finite and above 0, so a result that is not finite overflowed
// in the products of huge dimensions, and a result of 0 underflowed in
// those of tiny ones.
QString refusal(double result, const QString& text, const BoxField& field)
{
    BoxStatus status = BoxStatus::too_large;
    double stored = 0;
    // The order matters: overflow is settled before any text is read, and an exact 0 is caught
    // here because the field accepts 0 as a valid entry. Other results are judged by the text:
    // 1e40 in.^4 is a fine double but exceeds single precision, which ends near 3.4e38. `stored`
    // is needed only for the call.
    if (std::isfinite(result)) status = result == 0 ? BoxStatus::too_small : read_field(text, field, stored);
    // A finite result whose text is no number lies past the largest double.
    if (status == BoxStatus::not_a_number) status = BoxStatus::too_large;
    return fit_message(status, field.what);
}

// A unit label pair at one place: the English one and the metric one.
QLabel* unit(QWidget* frame, const char* name, const char* text, double top)
{
    return place(new QLabel(QString::fromLatin1(text), frame), name, 0, top, 700, 255);
}

} // namespace

bool rectangle_section(double W, double H, bool tube, double t, SectionResult& out)
{
    if (!positive(W) || !positive(H)) return false;
    double I = W * (H * H * H) / 12.0;
    if (tube) {
        // positive(t) has to be tested as well, since a NaN wall would make both comparisons false
        // and slip through. A wall of exactly half a side leaves no hole and is refused.
        if (!positive(t) || W <= 2 * t || H <= 2 * t) return false;
        const double wi = W - 2 * t;
        const double hi = H - 2 * t;
        I = W * (H * H * H) / 12.0 - wi * (hi * hi * hi) / 12.0;
    }
    // The hole is centred, so c is half the outer height for tube and solid alike.
    out = {I, H / 2.0};
    return true;
}

// Uses pi / 4 * (R^4 - r^4), with r^4 left at 0 for a solid section, where d is ignored. Diameters
// 4 and 2 give (16 - 1) * 0.785398, about 11.78, and c = 2; the solid bar of diameter 4 gives
// about 12.57.
bool round_section(double D, bool tube, double d, SectionResult& out)
{
    if (!positive(D)) return false;
    const double R = D / 2.0;
    double r4 = 0;
    if (tube) {
        if (!positive(d) || d >= D) return false;
        const double r = d / 2.0;
        r4 = r * r * r * r;
    }
    out = {(R * R * R * R - r4) * (section_pi / 4.0), D / 2.0};
    return true;
}

I_calc::I_calc(AppContext& context, BeamProp* owner) : QDialog(owner), ctx_(context), owner_(owner)
{
    setObjectName(QStringLiteral("I_calc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calculate Moment Of Inertia"));
    setFont(dialog_font());
    setFixedSize(px_int(7320), px_int(4140));

    // Radio buttons exclude each other within one parent, so the shape and the tube or solid
    // choice need separate group boxes to stay independent.
    Frame1 = place(new QGroupBox(QStringLiteral("Cross-section"), this), "Frame1", 120, 120, 1740, 900);
    squarecs = place(new QRadioButton(QStringLiteral("Rectangular"), Frame1), "squarecs", 120, 300, 1500, 255);
    roundcs = place(new QRadioButton(QStringLiteral("Round"), Frame1), "roundcs", 120, 600, 1500, 255);
    // The toggled signals are connected further down, so this and the Tube choice run no handler.
    // The starting state comes from the widgets themselves: round_frame is hidden and the wall
    // boxes are enabled by default.
    squarecs->setChecked(true);
    Frame2 = place(new QGroupBox(this), "Frame2", 1980, 120, 1740, 900);
    Tubecs = place(new QRadioButton(QStringLiteral("Tube"), Frame2), "Tubecs", 120, 300, 1500, 255);
    solidcs = place(new QRadioButton(QStringLiteral("Solid"), Frame2), "solidcs", 120, 600, 1500, 255);
    Tubecs->setChecked(true);

    square_frame = place(new QWidget(this), "square_frame", 120, 1140, 3600, 1500);
    place(new QLabel(QStringLiteral("Width"), square_frame), "widlab", 0, 120, 1500, 255);
    Wth = place(new QLineEdit(square_frame), "Wth", 1560, 90, 1200, 285);
    place(new QLabel(QStringLiteral("Height"), square_frame), "hlab", 0, 540, 1500, 255);
    Ht = place(new QLineEdit(square_frame), "Ht", 1560, 510, 1200, 285);
    wallab = place(new QLabel(QStringLiteral("Wall Thickness"), square_frame), "wallab", 0, 960, 1500, 255);
    Wall = place(new QLineEdit(square_frame), "Wall", 1560, 930, 1200, 285);
    sq_eng_frame = place(new QWidget(square_frame), "sq_eng_frame", 2880, 0, 700, 1400);
    unit(sq_eng_frame, "Label4", "in.", 120);
    unit(sq_eng_frame, "Label5", "in.", 540);
    wallab2eng = unit(sq_eng_frame, "wallab2eng", "in.", 960);
    sq_met_frame = place(new QWidget(square_frame), "sq_met_frame", 2880, 0, 700, 1400);
    unit(sq_met_frame, "Label7", "mm", 120);
    unit(sq_met_frame, "Label8", "mm", 540);
    wallab2met = unit(sq_met_frame, "wallab2met", "mm", 960);
    sq_met_frame->hide();

    // Lies on the same rectangle as square_frame; the shape handlers keep just one of the two
    // visible.
    round_frame = place(new QWidget(this), "round_frame", 120, 1140, 3600, 1500);
    place(new QLabel(QStringLiteral("Outer Diameter"), round_frame), "ODlab", 0, 120, 1500, 255);
    OD = place(new QLineEdit(round_frame), "OD", 1560, 90, 1200, 285);
    IDlab = place(new QLabel(QStringLiteral("Inner Diameter"), round_frame), "IDlab", 0, 540, 1500, 255);
    ID = place(new QLineEdit(round_frame), "ID", 1560, 510, 1200, 285);
    round_eng_frame = place(new QWidget(round_frame), "round_eng_frame", 2880, 0, 700, 1400);
    unit(round_eng_frame, "Label13", "in.", 120);
    idlab2eng = unit(round_eng_frame, "idlab2eng", "in.", 540);
    round_met_frame = place(new QWidget(round_frame), "round_met_frame", 2880, 0, 700, 1400);
    unit(round_met_frame, "Label12", "mm", 120);
    idlab2met = unit(round_met_frame, "idlab2met", "mm", 540);
    round_met_frame->hide();
    round_frame->hide();

    Frame4 = place(new QGroupBox(this), "Frame4", 3900, 120, 3300, 2520);
    Calculate = place(new QPushButton(QStringLiteral("Calculate"), Frame4), "Calculate", 120, 240, 1500, 375);
    place(new QLabel(QStringLiteral("Moment of Inertia"), Frame4), "Label10", 120, 780, 3000, 255);
    dispmoi = place(new QLineEdit(Frame4), "dispmoi", 120, 1050, 2100, 315);
    inch = place(new QLabel(QStringLiteral("in.^4"), Frame4), "inch", 2300, 1080, 900, 255);
    mm = place(new QLabel(QStringLiteral("mm^4"), Frame4), "mm", 2300, 1080, 900, 255);
    auto* label1 = place(new QLabel(QStringLiteral("Distance From Neutral Axis to Farthest Fiber"), Frame4), "Label1",
                         120, 1500, 3060, 480);
    label1->setWordWrap(true);
    cbox = place(new QLineEdit(Frame4), "cbox", 120, 2040, 2100, 315);
    in2 = place(new QLabel(QStringLiteral("in."), Frame4), "in2", 2300, 2070, 900, 255);
    mm2 = place(new QLabel(QStringLiteral("mm"), Frame4), "mm2", 2300, 2070, 900, 255);
    for (QLineEdit* box : {dispmoi, cbox}) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    recnote = place(new QLabel(QStringLiteral("Bending is assumed to be in the direction of beam height."), this),
                    "recnote", 3900, 2760, 3300, 480);
    recnote->setWordWrap(true);
    Cancel = place(new QPushButton(QStringLiteral("Cancel"), this), "Cancel", 3900, 3540, 1560, 420);
    Accept = place(new QPushButton(QStringLiteral("Use These Values"), this), "Accept", 5640, 3540, 1560, 420);
    // Keeps Qt from choosing a button for Enter by itself; the key is bound to Calculate below.
    for (QPushButton* b : {Calculate, Cancel, Accept}) b->setAutoDefault(false);

    // A change of choice toggles two buttons, one off and one on. Acting only on `on` runs a
    // single handler for each change.
    connect(squarecs, &QRadioButton::toggled, this, [this](bool on) { if (on) squarecs_Click(); });
    connect(roundcs, &QRadioButton::toggled, this, [this](bool on) { if (on) roundcs_Click(); });
    connect(solidcs, &QRadioButton::toggled, this, [this](bool on) { if (on) solidcs_Click(); });
    connect(Tubecs, &QRadioButton::toggled, this, [this](bool on) { if (on) Tubecs_Click(); });
    connect(Calculate, &QPushButton::clicked, this, &I_calc::Calculate_Click);
    connect(Accept, &QPushButton::clicked, this, &I_calc::Accept_Click);
    connect(Cancel, &QPushButton::clicked, this, &I_calc::Cancel_Click);
    Form_Load();
    // The first dimension of the section shown takes the typing; Enter in
    // a box calculates.
    opens_in_first_box(this);
    enter_presses(this, Calculate);
}

void I_calc::Form_Load()
{
    const bool metric = ctx_.model.metric;
    // The element type is spelled out because the list mixes QLabel and QWidget pointers, from
    // which no common type can be deduced. The metric and English labels share their places, so
    // the two loops must use opposite conditions.
    for (QWidget* w : std::initializer_list<QWidget*>{mm, mm2, sq_met_frame, round_met_frame}) w->setVisible(metric);
    for (QWidget* w : std::initializer_list<QWidget*>{inch, in2, sq_eng_frame, round_eng_frame})
        w->setVisible(!metric);
    // Centres the dialog over its owner, window frame included. With no owner the position is left
    // to the window system.
    if (parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    }
}

void I_calc::squarecs_Click()
{
    square_frame->show();
    recnote->show();
    round_frame->hide();
}

void I_calc::roundcs_Click()
{
    round_frame->show();
    square_frame->hide();
    recnote->hide();
}

void I_calc::solidcs_Click()
{
    // Both shapes' tube dimensions are greyed, also those in the hidden frame, so the choice still
    // holds after a switch of shape. Their texts remain and come back into use with Tube.
    for (QWidget* w : std::initializer_list<QWidget*>{ID, IDlab, idlab2eng, idlab2met, Wall, wallab, wallab2eng,
                                                      wallab2met})
        w->setEnabled(false);
}

void I_calc::Tubecs_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ID, IDlab, idlab2eng, idlab2met, Wall, wallab, wallab2eng,
                                                      wallab2met})
        w->setEnabled(true);
}

void I_calc::Calculate_Click()
{
    const bool tube = Tubecs->isChecked();
    SectionResult r;
    // All boxes of the chosen shape are read, even a greyed one; `tube` decides whether its value
    // counts.
    const bool ok = squarecs->isChecked() ? rectangle_section(read(Wth), read(Ht), tube, read(Wall), r)
                                          : round_section(read(OD), tube, read(ID), r);
    if (!ok) {
        ctx_.prompts.message(QStringLiteral("Invalid dimensions"));
        return;
    }
    // I is shown with at least six significant figures.
    Model& m = ctx_.model;
    // display_text takes its number of figures from the model, so the setting is raised for this
    // one call and put back before anything can return or show a message. A setting of 4 becomes 6
    // for the call; 8 stays 8.
    const int16_t figures = m.display_sig_figs;
    if (figures < 6) m.display_sig_figs = 6;
    const QString inertia_text = QString::fromStdString(display_text(m, r.inertia));
    m.display_sig_figs = figures;
    const QString fiber_text = QString::fromStdString(number_text(r.fiber));
    // What cannot be stored is not shown either, so it is never handed on;
    // the earlier results stay, as after "Invalid dimensions".
    QString why = refusal(r.inertia, inertia_text, BeamProp::inertia_field(m.metric));
    // The second check runs only if the first found nothing, so at most one message appears.
    if (why.isEmpty()) why = refusal(r.fiber, fiber_text, BeamProp::fiber_field(m.metric));
    if (!why.isEmpty()) {
        ctx_.prompts.message(why);
        return;
    }
    calc_inertia = r.inertia;
    // Both boxes are filled only after both checks, so they come from the same calculation.
    cbox->setText(fiber_text);
    dispmoi->setText(inertia_text);
}

void I_calc::Accept_Click()
{
    // The boxes start empty and a failed Calculate leaves them so; this stops empty texts from
    // replacing the owner's values.
    if (dispmoi->text().isEmpty() || cbox->text().isEmpty()) {
        ctx_.prompts.message(QStringLiteral("Empty values.  Calculate values before using."));
        return;
    }
    if (owner_) {
        // The texts need no conversion, since both dialogs take their units from the same model
        // setting. What is handed on is the formatted I, not the full double.
        owner_->inertia_box()->setText(dispmoi->text());
        owner_->fiber_box()->setText(cbox->text());
    }
    close();
}

void I_calc::Cancel_Click() { close(); }
