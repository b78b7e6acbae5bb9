#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "model/units.h"
#include "platform/canvas.h"
#include "platform/canvas_view.h"

struct AppContext;
struct Model;
class QAction;
class QLabel;
class QMenu;
class load_info;
class distload_info;
class moment_info;
class support_info;
class FeatureDialog;
class Saveload;
class getload;
class importload;

// The main window, the Loading Screen. It is created once per run and
// lives until the program ends; closing it ends the program.
//
// Its controls form one ordered collection: the design-time controls (the
// menu items and the unused common-dialog control) first, then four labels
// per feature in feature order. Feature k owns the controls
// label_base + 4(k - 1) + j, j = 0 to 3; nothing finds a label by name.
class beam : public QMainWindow, public BeamRedraw {
    Q_OBJECT
public:
    explicit beam(AppContext& context, QWidget* parent = nullptr);
    ~beam() override;

    AppContext& context() { return ctx_; }
    Model& model();
    const Model& model() const;
    Canvas& canvas() { return canvas_; }
    CanvasView* surface() { return surface_; }

    void draw_beam(int mode) override;

    // The controls collection.
    int control_count() const { return static_cast<int>(controls_.size()); }
    QObject* control(int index) const;
    QLabel* label(int index) const; // nullptr unless a run-time label
    QLabel* add_label(const QString& name);
    void remove_control(int index);

    // The caption, plain or with the current load file's name.
    void update_caption();
    // The Units items from the unit system in force.
    void update_units_menu();

    // Writes the preferences file when the window closes.
    void write_preferences();

    // Unsaved work. The text the load file would hold is noted at every
    // successful save and read and when a new model starts; the model has
    // changed when that text differs, whatever the change was.
    void mark_saved();
    bool model_changed() const;
    // Before a command empties or replaces a changed model: asks whether
    // to save it. True when the command may go on now (No, or Yes and the
    // save to the current file succeeded); false for Cancel, a failed save,
    // or Yes without a current file. That Yes opens the Save dialog, and
    // `go_on` (the command once more) runs when a save from it succeeds;
    // closing the dialog without saving, or a save that fails, drops it.
    bool may_discard_model(std::function<void()> go_on);
    // Saves to the current file without asking; true when it was saved.
    bool quick_save();

    // The file dialogs, one of each at a time: a second request brings the
    // open one forward.
    void show_save_dialog();
    // The Save dialog's outcome: a save that succeeded carries out the
    // command waiting for it; one that failed drops it.
    void save_dialog_saved();
    void save_dialog_failed();
    void show_open_dialog();
    void show_import_dialog();

    QAction* menu_item(const QString& name) const;

    // The four feature dialogs, made at their first use and kept for the
    // run, so each remembers what the user left in it.
    load_info* point_dialog();
    distload_info* dist_dialog();
    moment_info* moment_dialog();
    support_info* support_dialog();
    // The dialog of a kind ("pt", "di", "mo", "su"), or nullptr.
    FeatureDialog* dialog_for(const std::string& kind);
    // The same without making it: nullptr when not made yet.
    FeatureDialog* existing_dialog(const std::string& kind) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    void Form_Load();
    void Form_GotFocus();
    void saveloadcfg_Click();
    void saveas_Click();
    void openloadcfg_Click();
    void importloadcfg_Click();
    void printload_Click();
    void file_preferences_Click();
    void quitspanlox_Click();
    void addpointload_Click();
    void adddistload_Click();
    void addmoment_Click();
    void addsupport_Click();
    void editfeature_Click();
    void removefeature_Click();
    void beamproperties_Click();
    void reinitialize_Click();
    void runcalc_Click();
    void supreact_Click();
    void changerltn_Click();
    void redrawscreen_Click();
    void significantfigs_Click();
    void metricunits_Click();
    void englishunits_Click();
    void Docsx_Click();
    void aboutsx_Click();

private:
    void build_menus();
    int model_label_base() const;
    QAction* item(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut,
                  void (beam::*handler)());

    AppContext& ctx_;
    Canvas canvas_;
    CanvasView* surface_ = nullptr;
    std::vector<QObject*> controls_;
    QObject* CommonDialog1 = nullptr;
    bool unloaded_ = false;
    load_info* load_info_ = nullptr;
    distload_info* distload_info_ = nullptr;
    moment_info* moment_info_ = nullptr;
    support_info* support_info_ = nullptr;
    std::string saved_text_;
    QPointer<Saveload> saveload_;
    // The command waiting for the Save dialog, if any.
    std::function<void()> after_save_;
    QPointer<getload> getload_;
    QPointer<importload> importload_;
};
