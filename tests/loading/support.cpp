/*
 * Gives each test a program context of its own and puts features into its model without the
 * dialogs. Constructing a Harness moves the process into a temporary folder, writes default
 * preferences there and sets the callbacks of the context; open_start and start then bring up the
 * windows, and the destructor deletes them and moves back. The add methods write the model alone,
 * so a beam on screen needs draw_beam(15) before and draw_beam(13) after, as in add_point_drawn.
 */
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

#include "files/preferences.h"
#include "loading/beam.h"
#include "loading/properties.h"

namespace {

// Hands a report's printing to the harness's recording printer, which
// outlives the print run.
class ForwardingPrinter : public ReportPrinter {
public:
    explicit ForwardingPrinter(RecordingPrinter& to) : to_(to) {}
    void set_document_name(const QString& name) override { to_.set_document_name(name); }
    bool choose(QWidget* parent) override { return to_.choose(parent); }
    void print_image(const QImage& image) override { to_.print_image(image); }
    void print_line(const QString& line) override { to_.print_line(line); }
    bool end_document(QString& error) override { return to_.end_document(error); }

private:
    RecordingPrinter& to_;
};

} // namespace

Harness::Harness()
{
    previous_folder = QDir::currentPath();
    QDir::setCurrent(folder.path());
    Model defaults;
    set_default_preferences(defaults);
    QFile prf(QString::fromLatin1(preferences_file_name));
    if (prf.open(QIODevice::WriteOnly)) prf.write(preferences_line(defaults));
    ctx.quit = [this] { ++quit_calls; };
    // Each call makes a new forwarder, but all of them record in the one printer of the harness.
    // Both callbacks hold this, so the Harness must stay where it was built.
    ctx.make_printer = [this] { return std::make_unique<ForwardingPrinter>(printer); };
}

Harness::~Harness()
{
    // Every window a test opened goes with it, so none keeps the next
    // test's program alive or answers its questions.
    QList<QPointer<QWidget>> windows;
    // Deleting one window can delete others in this list. A QPointer then turns null and its
    // delete does nothing, where a plain pointer would be deleted twice.
    for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
    delete ctx.main_window;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    // Members are destroyed after this body, so the process has left the temporary folder before
    // QTemporaryDir removes it.
    QDir::setCurrent(previous_folder);
}

properties* Harness::open_start()
{
    auto* p = new properties(ctx);
    p->show();
    return p;
}

beam* Harness::start()
{
    properties* p = open_start();
    p->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    return ctx.main_window;
}

namespace {

// Keeps the largest magnitude and the one before it. Adding 1000, 3000 and 3000 ends with max 3000
// and prev 3000, because a tie also shifts; a 2000 after that changes neither.
void raise(OptDouble& max, OptDouble& prev, double magnitude, bool first)
{
    if (magnitude >= max || first) {
        prev = max;
        max = magnitude;
    }
}

} // namespace

int Harness::add_point(double P, double a, const char* loc_unit, const char* mag_unit)
{
    Model& m = *model;
    // Read before append_feature, while the count still excludes the new load. Afterwards two
    // indexes are in use: s for the arrays of the kind, feature_count for the units of the
    // feature.
    const bool first = m.point_count == 0;
    const int s = append_feature(m, "pt");
    m.point_mag[s] = P;
    m.point_loc[s] = a;
    m.feature_loc_unit[m.feature_count] = loc_unit;
    m.feature_mag_unit[m.feature_count] = mag_unit;
    raise(m.point_mag_max, m.point_mag_max_prev, std::fabs(P), first);
    return s;
}

int Harness::add_dist(double a, double b, double w1, double w2, const char* loc_unit, const char* mag_unit)
{
    Model& m = *model;
    const bool first = m.dist_count == 0;
    const int s = append_feature(m, "di");
    m.dist_start_loc[s] = a;
    m.dist_end_loc[s] = b;
    m.dist_start_mag[s] = w1;
    m.dist_end_mag[s] = w2;
    m.feature_loc_unit[m.feature_count] = loc_unit;
    m.feature_mag_unit[m.feature_count] = mag_unit;
    // The scale takes the larger end without its sign: intensities of 20 and -80 count as 80.
    raise(m.dist_mag_max, m.dist_mag_max_prev, std::max(std::fabs(w1), std::fabs(w2)), first);
    return s;
}

int Harness::add_moment(double M, double a, const char* loc_unit, const char* mag_unit)
{
    Model& m = *model;
    const bool first = m.moment_count == 0;
    const int s = append_feature(m, "mo");
    m.moment_mag[s] = M;
    m.moment_loc[s] = a;
    m.feature_loc_unit[m.feature_count] = loc_unit;
    m.feature_mag_unit[m.feature_count] = mag_unit;
    raise(m.moment_mag_max, m.moment_mag_max_prev, std::fabs(M), first);
    return s;
}

int Harness::add_support(double x, const char* type, const char* loc_unit)
{
    Model& m = *model;
    const int s = append_feature(m, "su");
    m.support_loc[s] = x;
    m.support_type[s] = type;
    m.feature_loc_unit[m.feature_count] = loc_unit;
    m.feature_mag_unit[m.feature_count] = m.metric ? "N" : "lb";
    return s;
}

int Harness::add_point_drawn(double P, double a)
{
    ctx.main_window->draw_beam(15);
    const int s = add_point(P, a);
    ctx.main_window->draw_beam(13);
    return s;
}
