#include "files/load_io.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/calculation.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "loading/removal.h"
#include "model/model.h"
#include "platform/file_io.h"
#include "platform/prompts.h"

namespace {

// A file larger than any model can be is not a load configuration.
constexpr qint64 largest_file = 1 << 20;

QString plain(const QString& folder) { return QDir::toNativeSeparators(QDir::cleanPath(folder)); }

void label_features(beam& w)
{
    Model& m = w.model();
    for (int16_t i = 1; i <= m.feature_count; ++i) {
        const FeatureRef r = feature_ref(m, i);
        const int16_t n = static_cast<int16_t>(r.slot);
        int16_t none = 0;
        if (r.kind == "pt") {
            if (m.point_mag[n] == 0.0) add_blank_labels(w, i);
            else label_point_load(w, n, none, i);
        } else if (r.kind == "di") {
            if (m.dist_start_mag[n] == 0.0 && m.dist_end_mag[n] == 0.0) add_blank_labels(w, i);
            else label_dist_load(w, n, none, i);
        } else if (r.kind == "mo") {
            if (m.moment_mag[n] == 0.0) add_blank_labels(w, i);
            else label_moment(w, n, none, i);
        } else if (r.kind == "su") {
            if (m.support_loc[n] < 0) add_blank_labels(w, i);
            else label_support(w, n, none, i);
        }
    }
    // Every slot now has its labels: a later drawing pass must not make
    // them again.
    m.point_labelled = m.point_count;
    m.dist_labelled = m.dist_count;
    m.moment_labelled = m.moment_count;
    m.support_labelled = m.support_count;
}

} // namespace

QString completed_name(const QString& name)
{
    const bool has_extension = name.size() >= 4 ? name[name.size() - 4] == QLatin1Char('.')
                                                : (!name.isEmpty() && name[0] == QLatin1Char('.'));
    return has_extension ? name : name + QStringLiteral(".lod");
}

SaveResult save_load(AppContext& ctx, QString& name, QString& folder, int mode)
{
    const SaveResult declined{SaveStatus::declined}, failed{SaveStatus::failed};
    Model& m = ctx.model;
    if (mode == 1 && name.trimmed().isEmpty()) {
        ctx.prompts.message(QStringLiteral("Enter a name for the load configuration file."));
        return declined;
    }
    const QString shown_folder = plain(folder);
    name = completed_name(name);
    const QString path = QDir(folder).filePath(name);
    // Whatever file has that name is asked about, hidden or not. A folder
    // or a device there is no file to replace: the save refuses it.
    if (mode == 1 && QFileInfo(path).isFile()
        && !ctx.prompts.ask_yes_no(QStringLiteral("File exists.  Do you wish to overwrite?"), QString()))
        return declined;

    const std::string written = write_load_file(m);
    // A file that would not open again is not written. The dialogs refuse
    // values that 15 digits cannot tell apart, but a unit conversion can
    // still bring two of them together.
    if (auto check = std::make_unique<Model>(); !read_load_file(written, LoadFileVersion::current, *check)) {
        ctx.prompts.message(QStringLiteral("The load configuration was not saved: two supports, or the two ends of "
                                           "a distributed load, stand too close together for its file to tell "
                                           "them apart."));
        return failed;
    }
    const QByteArray text = QByteArray::fromStdString(written);
    QString error;
    if (!save_file(path, text, &error)) {
        ctx.prompts.message(QStringLiteral("The load configuration could not be saved to %1: %2")
                                .arg(QDir::toNativeSeparators(path), error));
        return failed;
    }
    if (mode == 1) {
        m.load_file_name = name.toStdString();
        m.load_file_dir = shown_folder.toStdString();
    }
    if (ctx.main_window) {
        ctx.main_window->update_caption();
        ctx.main_window->mark_saved();
    }
    return {SaveStatus::saved};
}

bool read_load(AppContext& ctx, const QString& folder, const QString& name, LoadFileVersion version,
               std::function<void()> go_on)
{
    auto fail = [&ctx] {
        ctx.prompts.message(QStringLiteral("File access error"));
        return false;
    };
    if (name.isEmpty()) return fail();
    QByteArray bytes;
    if (read_file(QDir(folder).filePath(name), largest_file, bytes) != ReadStatus::ok) return fail();
    auto scratch = std::make_unique<Model>();
    if (!read_load_file(bytes.toStdString(), version, *scratch)) return fail();

    Model& m = ctx.model;
    // Unsaved work is asked about only once the file is known to replace it.
    if (ctx.main_window && !ctx.main_window->may_discard_model(std::move(go_on))) return false;
    if (!ctx.main_window) ctx.main_window = new beam(ctx);
    beam& w = *ctx.main_window;
    w.draw_beam(15);
    reset_beam(w);
    take_load_configuration(*scratch, m);
    label_features(w);
    m.load_file_name = name.toStdString();
    m.load_file_dir = plain(folder).toStdString();
    // The main window shows before the start-up dialog goes, so the program
    // never stands without a window.
    w.showMaximized();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* start = qobject_cast<properties*>(top)) start->close();
    w.update_caption();
    w.update_units_menu();
    w.draw_beam(13);
    after_model_change(ctx);
    w.mark_saved();
    return true;
}
