/*
 * Collects what a report should hold and sends it to a printer. The click handlers keep the
 * dependent boxes enabled or disabled to suit the other choices and the state of the model.
 * Command2_Click then refuses empty or impossible requests, lets the user choose a printer, prints
 * the images, and after them the text lines built by the report functions. The dialog closes only
 * after the document has ended without error, so a refusal, a cancelled choice or a failure leaves
 * the choices in place.
 */
#include "results/print_info.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/layout.h"
#include "model/analysis.h"
#include "model/model.h"
#include "platform/focus.h"
#include "platform/printer.h"
#include "platform/prompts.h"
#include "results/momdisplay.h"
#include "results/report.h"

// Builds the controls in their starting state, with reactions and location disabled until the
// boxes they depend on are clicked. The dialog deletes itself on closing, so it must be created
// with new.
print_info::print_info(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("print_info"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print"));
    setFont(dialog_font());
    setFixedSize(px_int(4350), px_int(3480));

    // Each check and option box is as wide as its caption needs at the
    // default font (a narrower one cuts the caption off), and each frame
    // holds its boxes whole.
    Loadframe = place(new QGroupBox(QStringLiteral("Load Configuration"), this), "Loadframe", 120, 120, 1935, 1455);
    LoadImage = place(new QCheckBox(QStringLiteral("Graphic Image"), Loadframe), "LoadImage", 120, 360, 1575, 255);
    LoadText = place(new QCheckBox(QStringLiteral("Text"), Loadframe), "LoadText", 120, 720, 735, 255);
    SupReac = place(new QCheckBox(QStringLiteral("Support Reactions"), Loadframe), "SupReac", 120, 1080, 1755, 255);
    SupReac->setEnabled(false);
    Calcframe = place(new QGroupBox(QStringLiteral("Calculations"), this), "Calcframe", 2160, 120, 2115, 2055);
    CalcImage = place(new QCheckBox(QStringLiteral("Graphic Image"), Calcframe), "CalcImage", 120, 360, 1575, 255);
    MaxVal = place(new QCheckBox(QStringLiteral("Maximum Values"), Calcframe), "MaxVal", 120, 720, 1665, 255);
    PtVal = place(new QCheckBox(QStringLiteral("Values at a Point"), Calcframe), "PtVal", 120, 1080, 1665, 255);
    locframe = place(new QWidget(Calcframe), "locframe", 120, 1250, 1995, 680);
    // Disabling the frame also disables what is inside it. The children disabled one by one below
    // stay so even when the frame is enabled again, which is why PtVal_Click enables each of them.
    locframe->setEnabled(false);
    loclab = place(new QLabel(QStringLiteral("Location"), locframe), "loclab", 0, 120, 735, 255);
    loclab->setAlignment(Qt::AlignCenter);
    loclab->setEnabled(false);
    loctext = place(new QLineEdit(locframe), "loctext", 0, 360, 735, 285);
    loctext->setEnabled(false);
    engframe = place(new QGroupBox(locframe), "engframe", 770, 240, 1215, 430);
    feet = place(new QRadioButton(QStringLiteral("ft."), engframe), "feet", 60, 120, 540, 290);
    inch = place(new QRadioButton(QStringLiteral("in."), engframe), "inch", 615, 120, 570, 290);
    // One unit is chosen from the start, so feet->isChecked() has a meaning without a click;
    // report_location ignores it for metric results.
    feet->setChecked(true);
    feet->setEnabled(false);
    inch->setEnabled(false);
    // Lies in the same area as engframe; PtVal_Click shows one of the two and hides the other.
    met = place(new QLabel(QStringLiteral("m"), locframe), "met", 840, 360, 255, 255);
    met->hide();
    met->setEnabled(false);
    BeamProp = place(new QCheckBox(QStringLiteral("Beam Properties"), this), "BeamProp", 240, 1680, 1695, 255);
    Label1 = place(new QLabel(QStringLiteral("Title of Report"), this), "Label1", 120, 2280, 2415, 255);
    title = place(new QLineEdit(this), "title", 120, 2490, 4095, 285);
    Command2 = place(new QPushButton(QStringLiteral("Print"), this), "Command2", 120, 3000, 1095, 375);
    Command1 = place(new QPushButton(QStringLiteral("Cancel"), this), "Command1", 3120, 3000, 1095, 375);
    // Keeps QDialog from choosing a button for Enter by itself; enter_presses below ties the key
    // to Print.
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

    connect(LoadText, &QCheckBox::clicked, this, &print_info::LoadText_Click);
    connect(PtVal, &QCheckBox::clicked, this, &print_info::PtVal_Click);
    connect(Command2, &QPushButton::clicked, this, &print_info::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &print_info::Command1_Click);
    enter_presses(this, Command2);
    Form_Load();
}

// For a report on the load screen the calculation boxes are disabled. They start unchecked and
// then cannot be clicked, so Command2_Click can go by isChecked() without asking for the mode.
void print_info::Form_Load()
{
    if (ctx_.model.print_mode == "load")
        for (QWidget* w : std::initializer_list<QWidget*>{Calcframe, CalcImage, MaxVal, PtVal, SupReac})
            w->setEnabled(false);
}

// Reactions are printed as part of the load text and only while they match the model. Disabling
// SupReac does not remove its tick, so Command2_Click has to test isEnabled() as well as
// isChecked().
void print_info::LoadText_Click() { SupReac->setEnabled(LoadText->isChecked() && reactions_current(ctx_.model)); }

void print_info::PtVal_Click()
{
    const Model& m = ctx_.model;
    if (PtVal->isChecked()) {
        locframe->setEnabled(true);
        loclab->setEnabled(true);
        loctext->setEnabled(true);
        // The same choice of units as in report_location, so the unit shown beside the box is the
        // one the typed number is read in.
        const bool metric = m.results_valid ? m.result_metric : m.metric;
        if (metric) {
            engframe->hide();
            met->show();
            met->setEnabled(true);
        } else {
            engframe->show();
            met->hide();
            engframe->setEnabled(true);
            inch->setEnabled(true);
            feet->setEnabled(true);
        }
    } else {
        // engframe is not listed because it is disabled along with locframe, its parent.
        for (QWidget* w : std::initializer_list<QWidget*>{loctext, loclab, locframe, inch, feet, met})
            w->setEnabled(false);
    }
}

// The order of the steps matters: what can be refused from the check boxes and the model alone is
// refused before the printer is chosen, and the location is checked before the first print call,
// so a refused report has sent no image or line.
void print_info::Command2_Click()
{
    const Model& m = ctx_.model;
    // True when there is any text to print, and then the report gets both header and footer.
    // Images alone are printed without them. SupReac is left out because it only adds to the lines
    // of LoadText.
    const bool header = !title->text().isEmpty() || BeamProp->isChecked() || LoadText->isChecked()
        || MaxVal->isChecked() || PtVal->isChecked();
    const bool images = LoadImage->isChecked() || CalcImage->isChecked();
    if (!header && !images) {
        ctx_.prompts.message(QStringLiteral("There is nothing to print: check what the report should hold, "
                                            "or give it a title."));
        return;
    }
    const bool values = MaxVal->isChecked() || PtVal->isChecked();
    // Stale results are refused here because the functions for maximum and point values read the
    // result fields without checking them.
    if (values && !results_current(m)) {
        ctx_.prompts.message(QStringLiteral("There are no results to print. Calculate Stress and Deflection first."));
        return;
    }
    // A factory set in the context takes the place of the Qt printer.
    std::unique_ptr<ReportPrinter> printer = ctx_.make_printer ? ctx_.make_printer() : make_qt_printer();
    const QString report_title = title->text().trimmed();
    printer->set_document_name(report_title.isEmpty() ? QStringLiteral("Spanlox report") : report_title);
    if (!printer->choose(this)) return;
    // point_values_lines ignores the outcome of report_location, so a location that is no number
    // or lies off the beam has to be stopped here.
    if (PtVal->isChecked()) {
        double x = 0;
        if (!report_location(m, loctext->text(), feet->isChecked(), x)) {
            ctx_.prompts.message(QStringLiteral("Invalid value in 'Location' text box."));
            return;
        }
    }
    // The whole drawing, also where a small window scrolls it.
    if (LoadImage->isChecked() && ctx_.main_window)
        printer->print_image(ctx_.main_window->surface()->grab().toImage());
    if (CalcImage->isChecked() && ctx_.calc_window)
        printer->print_image(ctx_.calc_window->surface()->grab().toImage());

    // The sections follow a fixed order, whatever order the boxes were ticked in, with the footer
    // last.
    QStringList lines;
    if (header) lines << report_header(title->text());
    if (BeamProp->isChecked()) lines << beam_properties_lines(m);
    if (LoadText->isChecked())
        lines << load_configuration_lines(m, SupReac->isEnabled() && SupReac->isChecked() && reactions_current(m));
    if (MaxVal->isChecked()) lines << maximum_values_lines(m);
    if (PtVal->isChecked()) lines << point_values_lines(m, loctext->text(), feet->isChecked());
    if (header) lines << report_footer(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    for (const QString& line : lines) printer->print_line(line);

    QString error;
    // On failure the dialog stays open, so the user can try again without choosing everything
    // anew.
    if (!printer->end_document(error)) {
        ctx_.prompts.message(QStringLiteral("The report could not be printed: %1.").arg(error));
        return;
    }
    close();
}

void print_info::Command1_Click() { close(); }
