/*
 * Builds a fixed-size dialog with a value and a location box for each of four results, and fills
 * it once from the model. The constructor makes the boxes and then calls Form_Load, so later
 * changes to the model do not show in an open dialog. Without results has_results_ stays false and
 * the boxes keep their placeholder text; the opener has to ask has_results before running the
 * dialog.
 */
#include "results/maxvalues.h"

#include <QPushButton>

#include "loading/app_context.h"
#include "model/model.h"
#include "results/display_units.h"
#include "results/pointvalues.h"
#include "results/value_boxes.h"

maxvalues::maxvalues(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("maxvalues"));
    // The dialog deletes itself when closed, so it must be made with new, and its pointer is dead
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Maximum Values"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(dialog_font());
    // In pixels, 299 by 181.
    setFixedSize(px_int(4485), px_int(2715));

    struct Row {
        const char* label;
        const char* name;
        const char* value;
        const char* location;
        // Addresses of the member pointers, so the loop below can store each new box in its
        // member.
        QLineEdit** value_box;
        QLineEdit** location_box;
        double top;
    };
    const Row rows[] = {
        {"Bending Moment", "Label1", "maxmo", "locmaxmo", &maxmo, &locmaxmo, 480},
        {"Bending Stress", "Label4", "maxstr", "locmaxstr", &maxstr, &locmaxstr, 960},
        {"Deflection", "Label5", "maxdef", "locmaxdef", &maxdef, &locmaxdef, 1440},
        {"Slope", "Label6", "maxslope", "locmaxslope", &maxslope, &locmaxslope, 1920},
    };
    for (const Row& r : rows) {
        bold_label(this, r.name, QString::fromLatin1(r.label), 120, r.top, 1575, 255);
        *r.value_box = display_box(this, r.value, 1680, r.top, 1575, 375);
        *r.location_box = display_box(this, r.location, 3360, r.top, 1095, 375);
        (*r.value_box)->setText(QStringLiteral("Text1"));
        (*r.location_box)->setText(QStringLiteral("Text1"));
    }
    bold_label(this, "Label2", QStringLiteral("Maximum Value"), 1800, 120, 1335, 255)->setAlignment(Qt::AlignCenter);
    heading_rule(this, 1800, 360, 3120);
    bold_label(this, "Label3", QStringLiteral("Location"), 3240, 120, 1335, 255)->setAlignment(Qt::AlignCenter);
    heading_rule(this, 3480, 360, 4320);
    auto* close = place(new QPushButton(QStringLiteral("Close"), this), "Command1", 3480, 2280, 975, 375);
    // font() gives a copy, which has to be set back to take effect.
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    connect(close, &QPushButton::clicked, this, &maxvalues::Command1_Click);
    // Comes last, because it writes into the boxes made above.
    Form_Load();
}

void maxvalues::Form_Load()
{
    has_results_ = results_to_show(ctx_);
    if (!has_results_) return;
    const Model& m = ctx_.model;
    // The units are those of result_metric, not of metric, which the calculations window's menu
    // follows.
    const bool metric = m.result_metric;
    // The cast makes the product a double. The model holds deflection and slope multiplied by this
    // stiffness, so it is divided out below and must not be zero.
    const double ei = static_cast<double>(m.result_moment_of_inertia) * m.result_modulus_of_elasticity;
    maxmo->setText(moment_text(m, metric, m.max_bending_moment));
    maxstr->setText(stress_text(m, metric, m.max_bending_stress));
    // The sign is turned because deflection_text counts upward as positive: a stored value of 0.5
    // times ei reads -0.5 in.
    maxdef->setText(deflection_text(m, metric, -m.max_deflection_ei / ei));
    maxslope->setText(slope_text(m, m.max_slope_ei, ei, pi_for_maxima));
    locmaxmo->setText(location_text(m, metric, m.max_bending_moment_x));
    locmaxstr->setText(location_text(m, metric, m.max_bending_stress_x));
    locmaxdef->setText(location_text(m, metric, m.max_deflection_x));
    locmaxslope->setText(location_text(m, metric, m.max_slope_x));
}

void maxvalues::Command1_Click() { close(); }
