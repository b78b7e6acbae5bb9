/*
 * Runs the window that holds the diagrams' canvas and turns its menu choices into work on the
 * shared model. The constructor builds the view and the menus, then Form_Load sizes window and
 * canvas from the model's work area and follow_model sets title and units menu. A change of units
 * or figures goes to the model first, then to the main window's labels, then to recalculate, which
 * hands over to calculate_and_plot if the section and support checks pass. ctx_.calc_window must
 * not outlive the window, so closing and destruction both clear it.
 */
#include "results/momdisplay.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>
#include <optional>

#include "files/help_about.h"
#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/calculation.h"
#include "loading/feature_labels.h"
#include "model/analysis.h"
#include "model/model.h"
#include "model/units.h"
#include "platform/canvas_view.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/workarea.h"
#include "results/maxvalues.h"
#include "results/plots.h"
#include "results/pointvalues.h"
#include "results/print_info.h"

momdisplay::momdisplay(AppContext& context, QWidget* parent) : QMainWindow(parent), ctx_(context)
{
    setObjectName(QStringLiteral("momdisplay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Spanlox: Calculations Screen"));
    // Maximized, with no maximize button: the diagrams are laid out for
    // the work area.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    view_ = new CanvasView(canvas_, this);
    view_->setObjectName(QStringLiteral("surface"));
    setCentralWidget(scroll_area_around(view_));
    // The view's own colour, so that clear_screen, which paints with it, leaves no visible patch.
    canvas_.set_background(view_->palette().color(QPalette::Window));
    canvas_.set_font(QString(), 8, false);

    struct Item {
        // Names the menu the item belongs to and must equal a name in `menus` below; an item with
        // another name would appear nowhere.
        const char* menu;
        const char* name;
        const char* caption;
        QKeySequence key;
        void (momdisplay::*handler)();
    };
    const Item items[] = {
        {"filemenu", "showloading", "Return to &Loading", QKeySequence(Qt::ALT | Qt::Key_Backspace),
         &momdisplay::showloading_Click},
        {"filemenu", "printcalc", "&Print Load Cfg. and Calculations", QKeySequence(Qt::CTRL | Qt::Key_P),
         &momdisplay::printcalc_Click},
        {"calc", "max", "Show &Maximum Values", QKeySequence(Qt::CTRL | Qt::Key_M), &momdisplay::max_Click},
        {"calc", "point", "Show Values at a &Point", QKeySequence(), &momdisplay::point_Click},
        {"displaymenu", "redrawscreen", "&Redraw", QKeySequence(), &momdisplay::redrawscreen_Click},
        {"displaymenu", "changesignificantfigures", "Change Display &Significant Figures", QKeySequence(),
         &momdisplay::changesignificantfigures_Click},
        {"unitmenu", "metricunits", "Convert to &Metric", QKeySequence(), &momdisplay::metricunits_Click},
        {"unitmenu", "englishunits", "Convert to &English", QKeySequence(), &momdisplay::englishunits_Click},
        {"helpsx", "Docsx", "&Documentation", QKeySequence(Qt::Key_F1), &momdisplay::Docsx_Click},
        {"helpsx", "aboutsx", "&About Spanlox", QKeySequence(), &momdisplay::aboutsx_Click},
    };
    const std::pair<const char*, const char*> menus[] = {
        {"filemenu", "&File"}, {"calc", "&Calculate"}, {"displaymenu", "&Display"}, {"unitmenu", "&Units"},
        {"helpsx", "&Help"}};
    for (const auto& [name, caption] : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        for (const Item& it : items) {
            // Comparing through std::string matches the characters; two plain pointers would be
            // compared by address.
            if (std::string(it.menu) != name) continue;
            QAction* a = menu->addAction(QString::fromUtf8(it.caption));
            a->setObjectName(QString::fromLatin1(it.name));
            if (!it.key.isEmpty()) a->setShortcut(it.key);
            connect(a, &QAction::triggered, this, it.handler);
            // Kept for menu_item, which finds an action by its object name.
            items_.push_back(a);
        }
    }
    // Needs the finished menus and view: it ends in update_units_menu, which looks up two of the
    // actions.
    Form_Load();
}

momdisplay::~momdisplay()
{
    // Compared first, since after closeEvent a newer window may already be registered there, and
    // that entry must stay.
    if (ctx_.calc_window == this) ctx_.calc_window = nullptr;
}

QAction* momdisplay::menu_item(const QString& name) const
{
    for (QAction* a : items_)
        if (a->objectName() == name) return a;
    return nullptr;
}

void momdisplay::Form_Load()
{
    const Model& m = ctx_.model;
    // Restored from maximized, the screen keeps the work area it is laid
    // out for rather than shrinking to its contents, frame and all.
    const QSize area(m.work_area_width, m.work_area_height);
    // Set before maximizing, so that this is the geometry the window returns to. The keeper's
    // function below holds the size by value but asks for the window's screen each time.
    setGeometry(work_area_rect(this, area));
    // The diagrams keep their size; a smaller window scrolls them.
    keep_frame_in(this, [this, area] { return work_area_rect(this, area); }, view_);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The canvas gets the full work area, although frame and menu bar take some of it; the scroll
    // area makes up the difference.
    canvas_.resize_pixels(px_int(m.work_area_width), px_int(m.work_area_height));
    follow_model();
}

void momdisplay::follow_model()
{
    const Model& m = ctx_.model;
    update_units_menu(m.metric);
    QString caption = QStringLiteral("Spanlox: Calculations Screen");
    // With a file name "beam1" the title reads "Spanlox: Calculations Screen: beam1"; without one
    // the last part is left out.
    if (!m.load_file_name.empty()) caption += QStringLiteral(": ") + QString::fromStdString(m.load_file_name);
    setWindowTitle(caption);
}

void momdisplay::update_units_menu(bool metric)
{
    // Only the conversion away from the current units is offered. Both names must stay in the
    // constructor's table, because menu_item gives null for a name it does not find.
    menu_item(QStringLiteral("metricunits"))->setEnabled(!metric);
    menu_item(QStringLiteral("englishunits"))->setEnabled(metric);
}

void momdisplay::clear_screen()
{
    // The outline is painted in the background colour too, or the box would leave a border.
    canvas_.set_draw_color(canvas_.background());
    canvas_.set_fill_color(canvas_.background());
    canvas_.set_fill_style(FillStyle::solid);
    // The window's outer size, or the whole drawing when that is larger, so
    // nothing of the old diagrams stays behind.
    const int width = std::max(frameGeometry().width(), canvas_.image().width());
    const int height = std::max(frameGeometry().height(), canvas_.image().height());
    // The canvas takes twips, so the pixel sizes are converted back: 1024 pixels become 15360.
    canvas_.box(QPointF(0, 0), QPointF(twips_from_px(width), twips_from_px(height)));
    // Fill and colour are put back, so that what is drawn next has black lines and no filling.
    canvas_.set_fill_style(FillStyle::transparent);
    canvas_.set_draw_color(Qt::black);
    view_->update();
}

void momdisplay::recalculate()
{
    // The support check is not run when the section check fails. Either failure leaves without a
    // new calculation.
    if (!section_check(ctx_) || !support_check(ctx_)) {
        // The diagrams would no longer be of the beam on screen.
        after_model_change(ctx_);
        return;
    }
    calculate_and_plot(ctx_);
}

void momdisplay::closeEvent(QCloseEvent* event)
{
    // Gone for the rest of the program at once, though deleted later: the
    // next calculation makes a new screen.
    if (ctx_.calc_window == this) ctx_.calc_window = nullptr;
    QMainWindow::closeEvent(event);
}

void momdisplay::showloading_Click() { close(); }

void momdisplay::printcalc_Click()
{
    // Set before the dialog is made, so that print_info finds the mode from its constructor on.
    ctx_.model.print_mode = "calc";
    ctx_.modal.run(new print_info(ctx_, this));
}

void momdisplay::max_Click()
{
    auto* d = new maxvalues(ctx_, this);
    if (!d->has_results()) {
        // A dialog that was never shown is never closed, so its delete-on-close does not apply and
        // it has to be deleted here.
        delete d;
        return;
    }
    ctx_.modal.run(d);
}

void momdisplay::point_Click()
{
    auto* d = new pointvalues(ctx_, this);
    ctx_.modal.run(d);
}

void momdisplay::redrawscreen_Click()
{
    // The request goes to the main window; without one the command does nothing.
    if (ctx_.main_window) ctx_.main_window->draw_beam(13);
}

void momdisplay::changesignificantfigures_Click()
{
    const std::optional<int16_t> count = ask_sig_figs(ctx_);
    // No count means there is nothing to change, and neither window is redrawn.
    if (!count) return;
    beam* w = ctx_.main_window;
    // This call runs while the model still holds the old count, the next draw_beam after the new
    // one is set. The assignment has to stay between them, or both would see the same count.
    if (w) w->draw_beam(15);
    ctx_.model.display_sig_figs = *count;
    if (w) {
        w->draw_beam(13);
        relabel_features(*w);
    }
    // Done even without a main window, so the results here take up the new count.
    recalculate();
}

void momdisplay::metricunits_Click()
{
    // When the conversion does not go through, everything stops here and the menu still matches
    // the model's units.
    if (!convert_model_units(ctx_, "eng_to_met")) return;
    update_units_menu(true);
    // The labels are renewed before recalculate, which may return early when a check fails.
    if (ctx_.main_window) relabel_features(*ctx_.main_window);
    recalculate();
}

void momdisplay::englishunits_Click()
{
    // The reverse of metricunits_Click, with the same order of steps.
    if (!convert_model_units(ctx_, "met_to_eng")) return;
    update_units_menu(false);
    if (ctx_.main_window) relabel_features(*ctx_.main_window);
    recalculate();
}

void momdisplay::Docsx_Click() { show_help_about(ctx_, QStringLiteral("calculations"), 1); }
void momdisplay::aboutsx_Click() { show_help_about(ctx_, QStringLiteral("calculations"), 3); }
