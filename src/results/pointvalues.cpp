/*
 * Looks up the bending moment, stress, deflection and slope at one typed location and shows them
 * in four boxes, leaving the model unchanged. The Find Values button and the Enter key in the
 * location box both lead to Command2_Click. It asks results_to_show first, then checks the text
 * and its range, and only then turns the position into an index into the result arrays. Units,
 * beam length and resolution are those the results were computed with, not those of the beam as it
 * now stands.
 */
#include "results/pointvalues.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "loading/app_context.h"
#include "model/analysis.h"
#include "model/model.h"
#include "model/numtext.h"
#include "platform/focus.h"
#include "platform/prompts.h"
#include "results/display_units.h"
#include "results/report.h"
#include "results/value_boxes.h"

// Deflection and slope are stored multiplied by E I, so Command2_Click needs a divisor other than
// 0 as well as current results. It must therefore call this before it reads the arrays.
bool results_to_show(AppContext& ctx)
{
    const Model& m = ctx.model;
    const double ei = static_cast<double>(m.result_moment_of_inertia) * m.result_modulus_of_elasticity;
    if (results_current(m) && ei != 0.0) return true;
    ctx.prompts.message(QStringLiteral("There are no results to show. Calculate Stress and Deflection first."));
    return false;
}

pointvalues::pointvalues(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("pointvalues"));
    // The dialog deletes itself when closed, so it has to be created with new and not used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Point Values"));
    setFont(dialog_font());
    resize(px_int(3345), px_int(4110));

    bold_label(this, "Label3", QStringLiteral("Location (x=?)"), 120, 120, 1455, 255);
    loc = place(new QLineEdit(this), "loc", 120, 360, 1575, 285);
    engframe = place(new QGroupBox(this), "engframe", 1800, 160, 1335, 615);
    ft = place(new QRadioButton(QStringLiteral("ft."), engframe), "ft", 120, 240, 540, 255);
    in = place(new QRadioButton(QStringLiteral("in."), engframe), "in", 720, 240, 570, 255);
    ft->setChecked(true);
    met = place(new QLabel(QStringLiteral("m"), this), "met", 1800, 440, 1215, 255);
    met->hide();
    auto* find = place(new QPushButton(QStringLiteral("Find Values"), this), "Command2", 120, 840, 3015, 375);
    bold_label(this, "Label2", QStringLiteral("Value"), 1800, 1440, 1335, 255)->setAlignment(Qt::AlignCenter);
    heading_rule(this, 1800, 1680, 3120);
    struct Row {
        const char* label;
        const char* name;
        const char* box;
        QLineEdit** target;
        double top;
    };
    // Each row carries the address of the member it fills, so the loop below sets mom, str, def
    // and slope as it creates the boxes.
    const Row rows[] = {{"Bending Moment", "Label1", "mom", &mom, 1800},
                        {"Bending Stress", "Label4", "str", &str, 2280},
                        {"Deflection", "Label5", "def", &def, 2760},
                        {"Slope", "Label6", "slope", &slope, 3240}};
    for (const Row& r : rows) {
        bold_label(this, r.name, QString::fromLatin1(r.label), 120, r.top, 1575, 255);
        *r.target = display_box(this, r.box, 1800, r.top, 1335, 375);
    }
    auto* close = place(new QPushButton(QStringLiteral("Close"), this), "Command1", 2160, 3600, 975, 375);
    for (QPushButton* b : {find, close}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        // Otherwise QDialog could press a button by itself on Enter, beside the Enter handling set
        // up below.
        b->setAutoDefault(false);
    }
    setTabOrder(loc, find);
    connect(find, &QPushButton::clicked, this, &pointvalues::Command2_Click);
    connect(close, &QPushButton::clicked, this, &pointvalues::Command1_Click);
    on_enter(loc, this, &pointvalues::loc_KeyPress);
    enter_presses(this, find);
    // Runs last because it shows and hides met and engframe, which must exist by then.
    Form_Load();
}

void pointvalues::Form_Load()
{
    // Only metric needs work here: the constructor leaves the ft./in. choice visible and the "m"
    // label hidden.
    if (ctx_.model.result_metric) {
        met->show();
        engframe->hide();
    }
}

void pointvalues::Command2_Click()
{
    if (!results_to_show(ctx_)) return;
    const Model& m = ctx_.model;
    double x = 0;
    // Parsed here only to give text that is no number its own message; report_location parses it
    // again and leaves x in the length unit of the results.
    if (!parse_number(loc->text().toStdString(), x)) {
        ctx_.prompts.message(QStringLiteral("Enter a number for the location."));
        return;
    }
    if (!report_location(m, loc->text(), ft->isChecked(), x)) {
        ctx_.prompts.message(QStringLiteral("Invalid location."));
        return;
    }
    const bool metric = m.result_metric;
    const double L = m.result_beam_length;
    const double N = m.result_resolution;
    const double last = std::min(std::floor(N), static_cast<double>(max_resolution));
    // Grid point 0 is in element 1, hence the + 1. With N = 1000, L = 120 and x = 30.05 the
    // quotient 250.4 rounds to 250 and element 251 is read.
    const size_t i = static_cast<size_t>(std::clamp(std::nearbyint(N * x / L), 0.0, last)) + 1;
    const double ei = static_cast<double>(m.result_moment_of_inertia) * m.result_modulus_of_elasticity;
    mom->setText(moment_text(m, metric, m.bending_moment[i]));
    str->setText(stress_text(m, metric, m.bending_stress[i]));
    // Positive deflection_ei is drawn below the zero line, so the sign is turned to make a
    // deflection below the line read as negative.
    def->setText(deflection_text(m, metric, -m.deflection_ei[i] / ei));
    slope->setText(slope_text(m, m.slope_ei[i], ei, pi_for_points));
}

void pointvalues::loc_KeyPress() { Command2_Click(); }

void pointvalues::Command1_Click() { close(); }
