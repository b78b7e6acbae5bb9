/*
 * Runs the program's main window: it fills the menus, lays out the beam drawing for the work area,
 * and turns menu choices into calls on dialogs, calculations and the shared model. Menu entries
 * and, later, feature labels sit in one ordered list, so the menus have to be built before the
 * label base is taken from that list's length. Commands that would throw the model away, closing
 * included, first pass through may_discard_model, which can park the command until the Save dialog
 * reports success. Changes of units or displayed figures go into the model first, and the labels
 * are then made again from it.
 */
#include "loading/beam.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <utility>

#include "loading/app_context.h"
#include "files/Saveload.h"
#include "files/getload.h"
#include "files/help_about.h"
#include "files/load_io.h"
#include "files/loadfile.h"
#include "files/preferences.h"
#include "loading/beam_drawing.h"
#include "loading/box_number.h"
#include "loading/calculation.h"
#include "loading/distload_info.h"
#include "loading/load_info.h"
#include "loading/moment_info.h"
#include "loading/support_info.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "loading/removal.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/sigfigs.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "results/print_info.h"
#include "sections/BeamProp.h"
#include "platform/twips.h"
#include "platform/workarea.h"

namespace {

// A reply read as a whole 16-bit number, halves to even; false when it is
// no number or out of range.
bool whole_16(const QString& reply, double& value, int& whole)
{
    // The unrounded number stays in value even when the range test below fails, so a caller can
    // judge it apart from whole. A reply of 2.5 gives 2 and 3.5 gives 4; 40000 is refused and
    // leaves whole untouched.
    if (!parse_number(reply.toStdString(), value)) return false;
    const double r = std::nearbyint(value);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return false;
    whole = static_cast<int>(r);
    return true;
}

const QString invalid_feature = QStringLiteral("Invalid feature number");

} // namespace

// The order matters here: the surface and menus come first, then the last design-time control, and
// Form_Load at the end, because it counts the controls and looks up menu items by name. Closing
// deletes the window, so nothing may keep a pointer to it past that point except through the
// context, which the destructor clears.
beam::beam(AppContext& context, QWidget* parent) : QMainWindow(parent), ctx_(context)
{
    setObjectName(QStringLiteral("beam"));
    setAttribute(Qt::WA_DeleteOnClose);
    surface_ = new CanvasView(canvas_, this);
    surface_->setObjectName(QStringLiteral("surface"));
    setCentralWidget(scroll_area_around(surface_));
    // Mode 15 of the drawing paints in the canvas background colour, so that colour has to match
    // the window behind it.
    canvas_.set_background(surface_->palette().color(QPalette::Window));
    build_menus();
    // A bare object that only takes a place in the list. After the 32 menu entries it is number
    // 33, so the first label gets index 33.
    CommonDialog1 = new QObject(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    controls_.push_back(CommonDialog1);
    // A handler already set by the program or a test is kept. For a kind without a dialog, the
    // editing flag that editfeature_Click raised is lowered again, since no dialog will do it.
    if (!ctx_.edit_feature) {
        ctx_.edit_feature = [this](const std::string& kind, int n) {
            if (FeatureDialog* d = dialog_for(kind)) d->edit_feature(static_cast<int16_t>(n), 1);
            else ctx_.model.editing = false;
        };
    }
    // Needs the complete controls list: a control added after this call would be counted among the
    // labels.
    Form_Load();
}

// Made on the first call and handed out again afterwards, so existing_dialog can tell from the
// null pointer that the user has not needed it yet. The three functions below work the same way.
load_info* beam::point_dialog()
{
    if (!load_info_) load_info_ = new load_info(ctx_, this);
    return load_info_;
}

distload_info* beam::dist_dialog()
{
    if (!distload_info_) distload_info_ = new distload_info(ctx_, this);
    return distload_info_;
}

moment_info* beam::moment_dialog()
{
    if (!moment_info_) moment_info_ = new moment_info(ctx_, this);
    return moment_info_;
}

support_info* beam::support_dialog()
{
    if (!support_info_) support_info_ = new support_info(ctx_, this);
    return support_info_;
}

// Use this where a missing dialog means there is nothing to update; dialog_for would create one as
// a side effect.
FeatureDialog* beam::existing_dialog(const std::string& kind) const
{
    if (kind == "pt") return load_info_;
    if (kind == "di") return distload_info_;
    if (kind == "mo") return moment_info_;
    if (kind == "su") return support_info_;
    return nullptr;
}

// An unknown kind creates nothing and gives nullptr, which the edit_feature handler relies on.
FeatureDialog* beam::dialog_for(const std::string& kind)
{
    if (kind == "pt") return point_dialog();
    if (kind == "di") return dist_dialog();
    if (kind == "mo") return moment_dialog();
    if (kind == "su") return support_dialog();
    return nullptr;
}

beam::~beam()
{
    // Cleared only if the context still points here, so a window registered since then is not
    // lost.
    if (ctx_.main_window == this) ctx_.main_window = nullptr;
}

Model& beam::model() { return ctx_.model; }
const Model& beam::model() const { return ctx_.model; }

// The object name is the key menu_item searches by, so it has to stay in step with the names used
// in this class. A null handler leaves the item without an action, and the order of calls fixes
// each item's index.
QAction* beam::item(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut,
                    void (beam::*handler)())
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (handler) connect(a, &QAction::triggered, this, handler);
    controls_.push_back(a);
    return a;
}

void beam::build_menus()
{
    QMenuBar* bar = menuBar();
    auto menu = [&](QMenu* parent, const char* name, const char* caption) {
        QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        // The menu and its action share a name, but only the action enters the list, so menu_item
        // can find a whole menu as well as a single item.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        controls_.push_back(m->menuAction());
        return m;
    };
    const QKeySequence none;

    QMenu* file = menu(nullptr, "filemenu", "&File");
    item(file, "saveloadcfg", "&Save Load Configuration", QKeySequence(Qt::CTRL | Qt::Key_S), &beam::saveloadcfg_Click);
    item(file, "saveas", "Save &As", none, &beam::saveas_Click);
    item(file, "openloadcfg", "&Open Load Configuration", QKeySequence(Qt::CTRL | Qt::Key_O), &beam::openloadcfg_Click);
    item(file, "importloadcfg", "&Import Version 1 File", none, &beam::importloadcfg_Click);
    item(file, "printload", "&Print Load Configuration", QKeySequence(Qt::CTRL | Qt::Key_P), &beam::printload_Click);
    item(file, "file_preferences", "P&references", none, &beam::file_preferences_Click);
    item(file, "quitspanlox", "E&xit Spanlox", QKeySequence(Qt::CTRL | Qt::Key_X), &beam::quitspanlox_Click);

    QMenu* feat = menu(nullptr, "featmenu", "F&eature");
    QMenu* add = menu(feat, "addfeature", "&Add Feature");
    item(add, "addpointload", "Add &Point Load", QKeySequence(Qt::CTRL | Qt::Key_F1), &beam::addpointload_Click);
    item(add, "adddistload", "Add &Dist. Load", QKeySequence(Qt::CTRL | Qt::Key_F2), &beam::adddistload_Click);
    item(add, "addmoment", "Add &Moment", QKeySequence(Qt::CTRL | Qt::Key_F3), &beam::addmoment_Click);
    item(add, "addsupport", "Add &Support", QKeySequence(Qt::CTRL | Qt::Key_F4), &beam::addsupport_Click);
    item(feat, "editfeature", "&Edit Feature", QKeySequence(Qt::CTRL | Qt::Key_E), &beam::editfeature_Click);
    item(feat, "removefeature", "&Remove Feature", QKeySequence(Qt::Key_Delete), &beam::removefeature_Click);

    QMenu* beammenu = menu(nullptr, "beammenu", "&Beam");
    item(beammenu, "beamproperties", "&Properties", none, &beam::beamproperties_Click);
    item(beammenu, "reinitialize", "&Reinitialize", none, &beam::reinitialize_Click);

    QMenu* calc = menu(nullptr, "calcmenu", "&Calculate");
    item(calc, "runcalc", "&Calculate Stress and Deflection", QKeySequence(Qt::CTRL | Qt::Key_R), &beam::runcalc_Click);
    item(calc, "supreact", "Calculate Support &Reactions Only", none, &beam::supreact_Click);
    item(calc, "changerltn", "C&hange Resolution", none, &beam::changerltn_Click);

    QMenu* display = menu(nullptr, "displayprops", "&Display");
    item(display, "redrawscreen", "&Redraw", none, &beam::redrawscreen_Click);
    item(display, "significantfigs", "Change Display &Significant Figures", none, &beam::significantfigs_Click);

    QMenu* units = menu(nullptr, "units", "&Units");
    item(units, "metricunits", "Convert to &Metric", none, &beam::metricunits_Click);
    item(units, "englishunits", "Convert to &English", none, &beam::englishunits_Click);

    QMenu* help = menu(nullptr, "helpsx", "&Help");
    item(help, "Docsx", "&Documentation", QKeySequence(Qt::Key_F1), &beam::Docsx_Click);
    item(help, "aboutsx", "&About Spanlox", none, &beam::aboutsx_Click);
}

// Walks the list from the front and returns the first match; labels and the placeholder fail the
// cast and are passed over. Callers that use the result directly depend on the name being one
// given in build_menus.
QAction* beam::menu_item(const QString& name) const
{
    for (QObject* o : controls_)
        if (auto* a = qobject_cast<QAction*>(o); a && a->objectName() == name) return a;
    return nullptr;
}

QObject* beam::control(int index) const
{
    if (index < 0 || index >= control_count()) return nullptr;
    return controls_[static_cast<size_t>(index)];
}

// Indexes below the base belong to menu entries and are refused. One past the end is caught too,
// since control gives nullptr and the cast passes that on.
QLabel* beam::label(int index) const
{
    if (index < model_label_base()) return nullptr;
    return qobject_cast<QLabel*>(control(index));
}

// Appends at the end, so the caller must add four labels per feature, in feature order. With a
// base of 33, feature 1 owns 33 to 36 and feature 2 owns 37 to 40. Qt keeps a child added to a
// visible parent hidden until it is shown.
QLabel* beam::add_label(const QString& name)
{
    auto* l = new QLabel(surface_);
    l->setObjectName(name);
    controls_.push_back(l);
    return l;
}

// Later controls move down by one: after index 37 goes, the old 38 is the new 37, so a loop over a
// feature's labels must allow for the shift. Callers must keep to indexes at or above the label
// base, or the base no longer fits the list.
void beam::remove_control(int index)
{
    if (index < 0 || index >= control_count()) return;
    QObject* o = controls_[static_cast<size_t>(index)];
    // Taken out of the list before deletion, so the list does not hold a dead pointer.
    controls_.erase(controls_.begin() + index);
    delete o;
}

// Sets the starting values of the model and the canvas. The work area's width and height must
// already be in the model, because the sizes below are all worked out from them.
void beam::Form_Load()
{
    Model& m = model();
    m.resolution = 10000.0f;
    m.editing = false;
    // Everything in the list at this moment counts as design-time; labels added later start at
    // this index.
    m.label_base = static_cast<int16_t>(control_count());
    canvas_.set_fill_style(FillStyle::diagonal_cross);
    canvas_.set_fill_color(Qt::black);
    canvas_.set_font(QString(), 8, false);
    // The labels show in the window's font, 8 points.
    QFont small = surface_->font();
    small.setPointSize(8);
    surface_->setFont(small);
    const double H = m.work_area_height;
    const double W = m.work_area_width;
    // For a work area 12000 wide and 8000 high, the beam runs from 1500 to 10500 across and 4000
    // to 4400 down, the longest arrow is 1600 and the arc radius 800. The right edge builds on the
    // left and the bottom on the top, so those come first.
    m.beam_top = static_cast<int32_t>(std::nearbyint(H / 2.0));
    m.beam_bottom = static_cast<int32_t>(std::nearbyint(H / 20.0 + m.beam_top));
    m.beam_left = static_cast<int32_t>(std::nearbyint(W / 8.0));
    const int32_t three_w = 3 * m.work_area_width;
    m.beam_right = static_cast<int32_t>(std::nearbyint(three_w / 4.0 + m.beam_left));
    m.arrow_length = static_cast<int32_t>(std::nearbyint(H / 5.0));
    m.arc_radius = static_cast<int32_t>(std::nearbyint(H / 10.0));
    canvas_.resize_pixels(px_int(W), px_int(H));
    // The window shows maximized; restored, it keeps the work area it is
    // laid out for rather than shrinking to its contents, frame and all.
    const QSize area(m.work_area_width, m.work_area_height);
    setGeometry(work_area_rect(this, area));
    // The drawing keeps its size; a smaller window scrolls it.
    keep_frame_in(this, [this, area] { return work_area_rect(this, area); }, surface_);
    update_caption();
    update_units_menu();
}

int beam::model_label_base() const { return ctx_.model.label_base; }

void beam::update_caption()
{
    const Model& m = ctx_.model;
    QString caption = QStringLiteral("Spanlox: Loading Screen");
    if (!m.load_file_name.empty()) caption += QStringLiteral(": ") + QString::fromStdString(m.load_file_name);
    setWindowTitle(caption);
}

// Leaves exactly one of the two items enabled, the one that leads away from the current system, so
// a model cannot be converted twice in the same direction from the menu.
void beam::update_units_menu()
{
    const bool metric = ctx_.model.metric;
    menu_item(QStringLiteral("englishunits"))->setEnabled(metric);
    menu_item(QStringLiteral("metricunits"))->setEnabled(!metric);
}

// The leading :: picks the free function; without it the member would call itself. The update
// afterwards queues the repaint that brings the new picture to the screen.
void beam::draw_beam(int mode)
{
    ::draw_beam(*this, mode);
    surface_->update();
}

bool beam::event(QEvent* e)
{
    // The Units items are refreshed on each activation, so a change of unit system made while
    // another window was in front shows up on return.
    if (e->type() == QEvent::WindowActivate) Form_GotFocus();
    return QMainWindow::event(e);
}

void beam::Form_GotFocus() { update_units_menu(); }

void beam::closeEvent(QCloseEvent* e)
{
    // Once a close has gone through, later close events are accepted without asking or writing the
    // preferences again. If the save question holds the close back, the event is ignored and the
    // window stays; the parked command calls close once more after a successful save.
    if (!unloaded_) {
        if (!may_discard_model([this] { close(); })) {
            e->ignore();
            return;
        }
        unloaded_ = true;
        write_preferences();
        if (ctx_.quit) ctx_.quit();
    }
    e->accept();
}

void beam::write_preferences() { write_preferences_file(ctx_); }

void beam::mark_saved() { saved_text_ = write_load_file(ctx_.model); }

// Compares whole texts, so an edit that is later undone by hand counts as no change. Each call
// writes the model out anew.
bool beam::model_changed() const { return write_load_file(ctx_.model) != saved_text_; }

bool beam::may_discard_model(std::function<void()> go_on)
{
    if (!model_changed()) return true;
    switch (ctx_.prompts.ask_yes_no_cancel(QStringLiteral("Save changes to the load configuration?"))) {
    case MessageReply::no: return true;
    case MessageReply::yes:
        // The current file can be saved on the spot, so the result of the save is the answer and
        // go_on is not used.
        if (!model().load_file_name.empty()) return quick_save();
        show_save_dialog();
        // There is one slot: a command parked here replaces one that was still waiting.
        after_save_ = std::move(go_on);
        return false;
    default: return false;
    }
}

// The slot is emptied before the command is queued, so the dialog's finished signal, which also
// runs save_dialog_failed, can no longer drop it. The queue is tied to this window, and Qt
// discards the call if the window is gone by then.
void beam::save_dialog_saved()
{
    // Run once the Save dialog has gone; the command may close this window.
    if (auto go_on = std::exchange(after_save_, nullptr))
        QMetaObject::invokeMethod(this, std::move(go_on), Qt::QueuedConnection);
}

void beam::save_dialog_failed() { after_save_ = nullptr; }

// Works on copies of the name and folder, and the model takes the completed name only after the
// save succeeds; a failed save leaves name and caption as they were.
bool beam::quick_save()
{
    Model& m = model();
    // The current file again, without asking; its name and folder are
    // completed in place as the save completes them.
    QString name = QString::fromStdString(m.load_file_name);
    QString folder = QString::fromStdString(m.load_file_dir);
    if (!save_load(ctx_, name, folder, 2)) return false;
    m.load_file_name = name.toStdString();
    update_caption();
    return true;
}

void beam::show_save_dialog()
{
    show_one(saveload_, [this] {
        auto* d = new Saveload(ctx_, this);
        // Connected inside the maker function, so the signals are wired once for each dialog made
        // and not again when an open one is brought forward.
        connect(d, &Saveload::saved, this, &beam::save_dialog_saved);
        connect(d, &Saveload::save_failed, this, &beam::save_dialog_failed);
        // Closed without a save, it leaves any command waiting for it undone.
        connect(d, &QDialog::finished, this, &beam::save_dialog_failed);
        return d;
    });
}

void beam::show_open_dialog()
{
    show_one(getload_, [this] { return new getload(ctx_, this); });
}

void beam::show_import_dialog()
{
    show_one(importload_, [this] { return new importload(ctx_, this); });
}

void beam::saveloadcfg_Click()
{
    if (model().load_file_name.empty()) {
        saveas_Click();
        return;
    }
    quick_save();
}

void beam::saveas_Click() { show_save_dialog(); }
void beam::openloadcfg_Click() { show_open_dialog(); }
void beam::importloadcfg_Click() { show_import_dialog(); }

void beam::printload_Click()
{
    // Set before the dialog is made, so it is in place whenever the dialog reads it.
    ctx_.model.print_mode = "load";
    ctx_.modal.run(new print_info(ctx_, this));
}

void beam::file_preferences_Click() { ctx_.modal.run(new preferences(ctx_, this)); }

// Goes through closeEvent, so leaving by the menu asks the same question as closing the window.
void beam::quitspanlox_Click() { close(); }

void beam::addpointload_Click() { show_in_front(point_dialog()); }
void beam::adddistload_Click() { show_in_front(dist_dialog()); }
void beam::addmoment_Click() { show_in_front(moment_dialog()); }
void beam::addsupport_Click() { show_in_front(support_dialog()); }

void beam::editfeature_Click()
{
    const QString reply = ctx_.prompts.input(QStringLiteral("Enter feature number to edit"));
    if (reply.isEmpty()) return;
    double v = 0;
    int n = 0;
    const bool number = whole_16(reply, v, n);
    Model& m = model();
    // Both the typed number and its rounding are tested. With 3 features, 3.4 is refused although
    // it rounds to 3, and 0.5 is refused because it rounds to 0, while 0.6 edits feature 1.
    if (!number || !(v > 0 && v <= m.feature_count && n >= 1)) {
        ctx_.prompts.message(invalid_feature);
        return;
    }
    if (!ctx_.edit_feature) return;
    // Raised before the handler runs, because the handler lowers it again when no dialog fits.
    m.editing = true;
    // The first two letters of the feature's id give its kind. Features are numbered from 1, and
    // the number indexes the array directly.
    ctx_.edit_feature(m.feature_id[static_cast<size_t>(n)].substr(0, 2), n);
}

void beam::removefeature_Click()
{
    const QString reply = ctx_.prompts.input(QStringLiteral("Enter feature number to remove"));
    if (reply.isEmpty()) return;
    double v = 0;
    int n = 0;
    // Only the rounded number counts here, unlike in editfeature_Click: with 3 features, 3.4
    // removes feature 3.
    if (!whole_16(reply, v, n) || n < 1 || n > model().feature_count) {
        ctx_.prompts.message(invalid_feature);
        return;
    }
    remove_feature(*this, n);
}

void beam::beamproperties_Click() { ctx_.modal.run(new BeamProp(ctx_, this)); }

void beam::reinitialize_Click()
{
    Model& m = model();
    // Passes itself as the command to resume; that second run starts from the top and finds the
    // model saved.
    if (!may_discard_model([this] { reinitialize_Click(); })) return;
    // Has to run while the old features are still in the model, since it goes over them in the
    // background colour.
    draw_beam(15);
    reset_beam(*this);
    after_model_change(ctx_);
    // With no name left, the next Save asks for one and cannot overwrite the file of the old
    // model.
    m.load_file_name.clear();
    update_caption();
    // The emptied model is the new starting point.
    mark_saved();
    // Outside metric the length is held in inches, so a model length of 240 reads as 20 ft., or as
    // 240 in. when inches are displayed.
    QString length;
    if (m.metric)
        length = QString::fromStdString(display_text(m, static_cast<double>(m.beam_length))) + QStringLiteral(" m.  ");
    else if (m.inch_display)
        length = QString::fromStdString(display_text(m, static_cast<double>(m.beam_length))) + QStringLiteral(" in.  ");
    else
        length = QString::fromStdString(display_text(m, m.beam_length / 12.0)) + QStringLiteral(" ft.  ");
    const QString text = QStringLiteral("Current beam length is ") + length + QStringLiteral("Do you wish ")
        + QStringLiteral("to change beam length?");
    // On Yes the drawing is left to the properties window; only No redraws the emptied beam here.
    if (ctx_.prompts.ask_yes_no(text, QString())) {
        auto* start = new properties(ctx_);
        start->show();
    } else {
        draw_beam(13);
    }
}

void beam::runcalc_Click() { calculate_full(ctx_); }
void beam::supreact_Click() { calculate_reactions(ctx_); }

void beam::changerltn_Click()
{
    Model& m = model();
    const QString current = QString::fromStdString(number_text(m.resolution));
    const QString prompt = QStringLiteral("Enter value for resolution. \r") + QStringLiteral("Current value of resolution is ")
        + current + QStringLiteral(".\r") + QStringLiteral("Choose value between 10 and 200,000.\r")
        + QStringLiteral("5,000 to 50,000 is standard.");
    const QString reply = ctx_.prompts.input(prompt, QStringLiteral("Change Resolution"), current);
    if (reply.isEmpty()) return; // Cancel
    // The prompt writes its numbers with commas between groups of three
    // digits, so a reply written the same way is read as that number.
    static const QRegularExpression grouped(QStringLiteral("^\\s*[+-]?\\d{1,3}(,\\d{3})+\\s*$"));
    QString text = reply;
    // "12,500" becomes 12500. "12,50" does not fit the pattern and goes on as typed.
    if (grouped.match(text).hasMatch()) text.remove(QLatin1Char(','));
    // Read as a double: anything above 200,000, however large, gets the
    // clamp message below, not a message about the field's range.
    double v = 0;
    if (!read_box_number(ctx_.prompts, text, BoxField{QStringLiteral("resolution")},
                         QStringLiteral("Enter a number for the resolution."), v))
        return;
    // The grid needs a whole number of intervals.
    const float r = static_cast<float>(std::nearbyint(static_cast<double>(static_cast<float>(v))));
    // The limits apply to the rounded value: 9.5 rounds to the even 10 and is accepted, 9.4
    // becomes 9 and is refused. Too large a value is cut to the limit and stored, whereas too
    // small a one leaves the old resolution in force.
    if (r > 200000.0f) {
        ctx_.prompts.message(QStringLiteral("Resolution too large.\rResolution set to 200,000."));
        m.resolution = 200000.0f;
        after_model_change(ctx_);
        return;
    }
    // Written as a negation so that a value that is not a number fails as well.
    if (!(r >= 10.0f)) {
        ctx_.prompts.message(QStringLiteral("Resolution must be at least 10. Resolution is still ") + current
                             + QStringLiteral("."));
        return;
    }
    m.resolution = r;
    after_model_change(ctx_);
}

void beam::redrawscreen_Click() { draw_beam(13); }

void beam::significantfigs_Click()
{
    const std::optional<int16_t> count = ask_sig_figs(ctx_);
    if (!count) return;
    // The old picture is gone over before the figure count changes, and the new one drawn after;
    // relabelling comes last so the labels take the new count.
    draw_beam(15);
    model().display_sig_figs = *count;
    draw_beam(13);
    relabel_features(*this);
}

void beam::metricunits_Click()
{
    // A conversion that does not go through leaves menu, labels and results alone. Otherwise the
    // labels are made again only after the model holds the converted values.
    if (!convert_model_units(ctx_, "eng_to_met")) return;
    menu_item(QStringLiteral("metricunits"))->setEnabled(false);
    menu_item(QStringLiteral("englishunits"))->setEnabled(true);
    relabel_features(*this);
    after_model_change(ctx_);
}

void beam::englishunits_Click()
{
    if (!convert_model_units(ctx_, "met_to_eng")) return;
    menu_item(QStringLiteral("metricunits"))->setEnabled(true);
    menu_item(QStringLiteral("englishunits"))->setEnabled(false);
    relabel_features(*this);
    after_model_change(ctx_);
}

void beam::Docsx_Click() { show_help_about(ctx_, QStringLiteral("loading"), 1); }
void beam::aboutsx_Click() { show_help_about(ctx_, QStringLiteral("loading"), 3); }
