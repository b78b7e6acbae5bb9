// What the feature dialogs accept saves to a file that opens again as the
// same model, also when the numbers typed have more digits than the file's
// 15 or differ from one another only past them.
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "files/load_io.h"
#include "loading/beam.h"
#include "loading/distload_info.h"
#include "loading/load_info.h"
#include "loading/moment_info.h"
#include "loading/support_info.h"
#include "model/numtext.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

void type(QWidget* d, const char* box, const QString& text) { must<QLineEdit>(d, box)->setText(text); }
void click(QWidget* d, const char* name) { must<QAbstractButton>(d, name)->click(); }

// Opens the dialog from its menu, clicks the option, types the boxes and
// presses Command1; the dialog stays open when it refuses.
QDialog* enter(beam* w, const char* menu, QDialog* d, const char* option,
               std::initializer_list<std::pair<const char*, const char*>> boxes)
{
    w->menu_item(QString::fromLatin1(menu))->trigger();
    if (option) click(d, option);
    for (const auto& [box, text] : boxes) type(d, box, QString::fromLatin1(text));
    click(d, "Command1");
    return d;
}

QByteArray file_text(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every value the file holds, as the file holds it, against the model
// that was saved: exactly, not within a tolerance.
#define SAME_VALUE(read, saved)                                                                                 \
    QVERIFY2(same_bits(static_cast<double>(read), file_value(static_cast<double>(saved))),                       \
             qPrintable(QStringLiteral(#read " = %1, saved %2")                                                 \
                            .arg(QString::fromStdString(number_text(static_cast<double>(read), 17)),           \
                                 QString::fromStdString(number_text(static_cast<double>(saved), 17)))))

void check_same_model(const Model& read, const Model& saved)
{
    QCOMPARE(read.feature_count, saved.feature_count);
    SAME_VALUE(read.beam_length, saved.beam_length);
    for (int i = 1; i <= saved.point_count; ++i) {
        SAME_VALUE(read.point_loc[i], saved.point_loc[i]);
        SAME_VALUE(read.point_mag[i], saved.point_mag[i]);
    }
    for (int i = 1; i <= saved.dist_count; ++i) {
        SAME_VALUE(read.dist_start_loc[i], saved.dist_start_loc[i]);
        SAME_VALUE(read.dist_end_loc[i], saved.dist_end_loc[i]);
        SAME_VALUE(read.dist_start_mag[i], saved.dist_start_mag[i]);
        SAME_VALUE(read.dist_end_mag[i], saved.dist_end_mag[i]);
    }
    for (int i = 1; i <= saved.moment_count; ++i) {
        SAME_VALUE(read.moment_loc[i], saved.moment_loc[i]);
        SAME_VALUE(read.moment_mag[i], saved.moment_mag[i]);
    }
    for (int i = 1; i <= saved.support_count; ++i) {
        SAME_VALUE(read.support_loc[i], saved.support_loc[i]);
        QCOMPARE(read.support_type[i], saved.support_type[i]);
    }
    SAME_VALUE(read.point_mag_max, saved.point_mag_max);
    SAME_VALUE(read.dist_mag_max, saved.dist_mag_max);
    SAME_VALUE(read.dist_mag_max_prev, saved.dist_mag_max_prev);
    SAME_VALUE(read.moment_mag_max, saved.moment_mag_max);
    for (int k = 1; k <= saved.feature_count; ++k) {
        QCOMPARE(read.feature_id[k], saved.feature_id[k]);
        QCOMPARE(read.feature_loc_unit[k], saved.feature_loc_unit[k]);
        QCOMPARE(read.feature_mag_unit[k], saved.feature_mag_unit[k]);
    }
}

} // namespace

class RoundTrip : public QObject {
    Q_OBJECT
private slots:
    void dialog_model_opens_again_data();
    void dialog_model_opens_again();
    void conversion_that_joins_two_supports_is_not_saved();
};

void RoundTrip::dialog_model_opens_again_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("English") << false;
    QTest::newRow("metric") << true;
}

void RoundTrip::dialog_model_opens_again()
{
    QFETCH(bool, metric);
    Harness h;
    beam* w = start(h, metric); // 100 ft or 100 m
    Model& m = *h.model;
    const char* const end_too_close = "Invalid ending location.";
    const char* const taken = "Support already exists at that location.";
    // English in inches; in metric the same numbers are metres.
    const char* const length = metric ? nullptr : "inch";

    // Two ends, and then two supports, that only the 16th digit tells apart
    // are refused; one digit earlier they are taken.
    QDialog* d = enter(w, "adddistload", w->dist_dialog(), length,
                       {{"loadstart", "10"}, {"loadend", "10.000000000000002"}, {"loadmag0", "1"}, {"loadmag1", "2"}});
    QCOMPARE(h.prompts.texts(), QStringList{QString::fromLatin1(end_too_close)});
    type(d, "loadend", QStringLiteral("10.0000000000001"));
    click(d, "Command1");
    enter(w, "addsupport", w->support_dialog(), length, {{"suploc", "10"}});
    d = enter(w, "addsupport", w->support_dialog(), length, {{"suploc", "10.000000000000002"}});
    QCOMPARE(h.prompts.texts(), (QStringList{QString::fromLatin1(end_too_close), QString::fromLatin1(taken)}));
    type(d, "suploc", QStringLiteral("10.0000000000001"));
    click(d, "Command1");
    // Numbers with more digits than a file keeps, and ends of the beam.
    enter(w, "addpointload", w->point_dialog(), nullptr,
          {{"loadmag", "33.333333333333336"}, {"loadloc", "66.66666666666667"}});
    enter(w, "addmoment", w->moment_dialog(), length,
          {{"loadmag", "-0.30000000000000004"}, {"loadloc", "99.99999999999999"}});
    enter(w, "addsupport", w->support_dialog(), "cantilever", {});
    enter(w, "adddistload", w->dist_dialog(), nullptr,
          {{"loadstart", "0.1"}, {"loadend", "99.99999999999997"}, {"loadmag0", "-1e-300"}, {"loadmag1", "0"}});
    // Edits that store a typed end beside a kept start, and move a support
    // beside another.
    edit(h, w, 1);
    type(w->dist_dialog(), "loadend", QStringLiteral("10.0000000000003"));
    click(w->dist_dialog(), "Command1");
    edit(h, w, 2);
    type(w->support_dialog(), "suploc", QStringLiteral("10.0000000000002"));
    click(w->support_dialog(), "Command1");
    QCOMPARE(h.prompts.texts().size(), 2);
    QCOMPARE(m.feature_count, int16_t(7));
    QVERIFY(!m.editing);
    QVERIFY(same_bits(m.dist_end_loc[1], 10.0000000000003));
    QVERIFY(same_bits(m.support_loc[1], 10.0000000000002));

    const auto saved = std::make_unique<Model>(m);
    QString name = QStringLiteral("trip");
    QString folder = h.folder.path();
    QVERIFY(save_load(h.ctx, name, folder, 1));
    const QString path = QDir(folder).filePath(QStringLiteral("trip.lod"));
    const QByteArray text = file_text(path);
    QVERIFY(!text.isEmpty());

    // Opened again: no "File access error", the model as the file holds it,
    // and saved once more, the same text.
    QVERIFY(read_load(h.ctx, folder, QStringLiteral("trip.lod"), LoadFileVersion::current));
    QCOMPARE(h.prompts.texts().size(), 2);
    check_same_model(m, *saved);
    QCOMPARE(QByteArray::fromStdString(write_load_file(m)), text);
    name = QStringLiteral("again");
    QVERIFY(save_load(h.ctx, name, folder, 1));
    QCOMPARE(file_text(QDir(folder).filePath(QStringLiteral("again.lod"))), text);
}

// 9.99 in and 9.99000000000001 in are two places at 15 digits, but both
// become 0.253746 m: the file would put two supports at one place and
// never open. The save refuses, and an old file of that name stays.
void RoundTrip::conversion_that_joins_two_supports_is_not_saved()
{
    Harness h;
    beam* w = start(h, false);
    Model& m = *h.model;
    enter(w, "addsupport", w->support_dialog(), "inch", {{"suploc", "9.99"}});
    enter(w, "addsupport", w->support_dialog(), "inch", {{"suploc", "9.99000000000001"}});
    QCOMPARE(m.support_count, int16_t(2));
    QString name = QStringLiteral("joined");
    QString folder = h.folder.path();
    QVERIFY(save_load(h.ctx, name, folder, 1));
    const QString path = QDir(folder).filePath(QStringLiteral("joined.lod"));
    const QByteArray before = file_text(path);

    w->menu_item(QStringLiteral("metricunits"))->trigger();
    QVERIFY(m.metric);
    QCOMPARE(file_value(m.support_loc[1]), file_value(m.support_loc[2]));
    h.prompts.clear();
    h.prompts.replies.push_back(MessageReply::yes); // overwrite
    name = QStringLiteral("joined");
    QVERIFY(!save_load(h.ctx, name, folder, 1));
    QCOMPARE(h.prompts.texts().size(), 2);
    QVERIFY(h.prompts.texts().last().startsWith(QStringLiteral("The load configuration was not saved")));
    QCOMPARE(file_text(path), before);
    QVERIFY(w->model_changed());
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: joined.lod"));
}

QTEST_MAIN(RoundTrip)
#include "test_round_trip.moc"
