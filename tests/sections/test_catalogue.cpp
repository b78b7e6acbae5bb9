// The section catalogue shipped with the program (beams.lst): it reads
// whole, and the published properties of its W, S, channel and angle
// records agree with what their nominal dimensions (data/beam_dimensions.csv)
// give, so a mistyped figure or a value filed under the wrong axis shows.
#include <QtTest>

#include <QFile>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <functional>

#include "model/numtext.h"
#include "sections/choose_beam.h"

namespace {

QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

const SectionTables& shipped()
{
    static const std::unique_ptr<SectionTables> tables = [] {
        auto t = std::make_unique<SectionTables>();
        const QByteArray bytes = file_bytes(QFINDTESTDATA("../../beams.lst"));
        const CatalogueRead r = read_beam_catalogue(std::string_view(bytes.constData(), std::size_t(bytes.size())), *t);
        if (r.incomplete_record || r.records_beyond_capacity != 0) qFatal("beams.lst does not read whole");
        return t;
    }();
    return *tables;
}

int tab_of(const QString& shape)
{
    static const QMap<QString, int> tabs{{"W", 0}, {"S", 1}, {"C", 2}, {"L", 3}};
    return tabs.value(shape, -1);
}

struct Dimensions {
    QString name, shape;
    double d = 0, bf = 0, tf = 0, tw = 0;
};

QList<Dimensions> dimensions()
{
    QList<Dimensions> out;
    const QList<QByteArray> lines = file_bytes(QFINDTESTDATA("../../data/beam_dimensions.csv")).split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("name,")) continue;
        const QList<QByteArray> f = line.split(',');
        if (f.size() != 6) qFatal("bad dimensions line: %s", line.constData());
        Dimensions dim{QString::fromUtf8(f[0]), QString::fromUtf8(f[1])};
        double* values[] = {&dim.d, &dim.bf, &dim.tf, &dim.tw};
        for (int i = 0; i < 4; ++i)
            if (!parse_number(f[2 + i].toStdString(), *values[i])) qFatal("bad number in %s", line.constData());
        out << dim;
    }
    return out;
}

// A cross-section built from pieces: area, first and second moments about
// the drawing's origin, and its extent. X runs along the flanges, Y along
// the web (for an angle, along its first leg).
struct Built {
    double A = 0, Sx = 0, Sy = 0, Ixo = 0, Iyo = 0;
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;

    void extent(double x0, double x1, double y0, double y1)
    {
        xmin = std::min(xmin, x0);
        xmax = std::max(xmax, x1);
        ymin = std::min(ymin, y0);
        ymax = std::max(ymax, y1);
    }
    void rect(double x0, double x1, double y0, double y1)
    {
        const double w = x1 - x0, h = y1 - y0;
        A += w * h;
        Sx += w * h * (x0 + x1) / 2;
        Sy += w * h * (y0 + y1) / 2;
        Ixo += w * (y1 * y1 * y1 - y0 * y0 * y0) / 3;
        Iyo += h * (x1 * x1 * x1 - x0 * x0 * x0) / 3;
        extent(x0, x1, y0, y1);
    }
    // A pair of flanges of thickness t(x) for x from x0 to x1, each against
    // an outer face at y = +half and y = -half. The integrands are cubic in
    // x for a straight taper, so Simpson's rule is exact.
    void flanges(double x0, double x1, double half, const std::function<double(double)>& t)
    {
        constexpr int n = 8;
        const double step = (x1 - x0) / n;
        for (int i = 0; i <= n; ++i) {
            const double x = x0 + i * step, th = t(x), inner = half - th;
            const double weight = (i == 0 || i == n ? 1.0 : (i % 2 ? 4.0 : 2.0)) * step / 3;
            A += weight * 2 * th;
            Sx += weight * 2 * th * x;
            Ixo += weight * 2 * (half * half * half - inner * inner * inner) / 3;
            Iyo += weight * 2 * th * x * x;
        }
        extent(x0, x1, -half, half);
    }

    double Ixx() const { return Ixo - Sy * Sy / A; }
    double Iyy() const { return Iyo - Sx * Sx / A; }
    double cx() const { return std::max(ymax - Sy / A, Sy / A - ymin); }
    double cy() const { return std::max(xmax - Sx / A, Sx / A - xmin); }
};

// The inner faces of S-beam and channel flanges slope 2 in 12; the tables'
// flange thickness is the one halfway along the outstand.
constexpr double flange_slope = 2.0 / 12.0;

Built built(const Dimensions& s)
{
    Built b;
    const double h = s.d / 2;
    if (s.shape == "W") {
        b.flanges(-s.bf / 2, s.bf / 2, h, [&](double) { return s.tf; });
        b.rect(-s.tw / 2, s.tw / 2, -(h - s.tf), h - s.tf);
    } else if (s.shape == "S") {
        const double out = (s.bf - s.tw) / 2;
        auto t = [&](double x) { return s.tf + flange_slope * (out / 2 - (std::fabs(x) - s.tw / 2)); };
        const double root = t(s.tw / 2);
        b.flanges(-s.bf / 2, -s.tw / 2, h, t);
        b.flanges(-s.tw / 2, s.tw / 2, h, [&](double) { return root; });
        b.flanges(s.tw / 2, s.bf / 2, h, t);
        b.rect(-s.tw / 2, s.tw / 2, -(h - root), h - root);
    } else if (s.shape == "C") {
        // The back of the web at x = 0, the toes at x = bf.
        const double out = s.bf - s.tw;
        auto t = [&](double x) { return s.tf + flange_slope * (out / 2 - (x - s.tw)); };
        const double root = t(s.tw);
        b.flanges(0, s.tw, h, [&](double) { return root; });
        b.flanges(s.tw, s.bf, h, t);
        b.rect(0, s.tw, -(h - root), h - root);
    } else {
        // Angle, heel at the origin: the first leg (d) up the Y axis, the
        // second (bf) along X; tf is the thickness.
        b.rect(0, s.tf, 0, s.d);
        b.rect(s.tf, s.bf, 0, s.tf);
    }
    return b;
}

double number(const std::string& text)
{
    double v = 0;
    if (!parse_number(text, v)) qFatal("not a number: %s", text.c_str());
    return v;
}

int row_of(int tab, const QString& name)
{
    const SectionTables& t = shipped();
    for (int row = 1; row <= t.record_count(tab); ++row)
        if (QString::fromStdString(t.section_name[tab][row]) == name) return row;
    return 0;
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void reads_whole();
    void every_standard_record_has_dimensions();
    void properties_from_dimensions_data();
    void properties_from_dimensions();
};

void CatalogueTest::reads_whole()
{
    const SectionTables& t = shipped();
    for (int k = 0; k < catalogue_tabs; ++k) {
        const int n = t.record_count(k);
        QVERIFY2(n > 0, qPrintable(QStringLiteral("tab %1 is empty").arg(k)));
        QStringList seen;
        for (int row = 1; row <= n; ++row) {
            const QString name = QString::fromStdString(t.section_name[k][row]);
            QVERIFY2(!seen.contains(name), qPrintable(name + " twice"));
            seen << name;
            // Each tab lists its own kind; the user-defined ones are free.
            if (k < 4) QVERIFY2(name.startsWith(QStringLiteral("WSCL")[k]), qPrintable(name));
            QVERIFY2(t.section_units[k][row] == "E" || t.section_units[k][row] == "M", qPrintable(name));
            for (const auto* table : {&t.section_ixx, &t.section_cx, &t.section_iyy, &t.section_cy}) {
                double v = 0;
                QVERIFY2(parse_number((*table)[k][row], v) && v > 0, qPrintable(name));
            }
        }
    }
    // Both unit codes are there to try.
    bool english = false, metric = false;
    for (int row = 1; row <= t.record_count(4); ++row) {
        english |= t.section_units[4][row] == "E";
        metric |= t.section_units[4][row] == "M";
    }
    QVERIFY(english && metric);
}

void CatalogueTest::every_standard_record_has_dimensions()
{
    QStringList known;
    for (const Dimensions& d : dimensions()) {
        QVERIFY2(tab_of(d.shape) >= 0, qPrintable(d.name));
        QVERIFY2(row_of(tab_of(d.shape), d.name) > 0, qPrintable(d.name + " is not in beams.lst"));
        known << d.shape + d.name;
    }
    const SectionTables& t = shipped();
    for (int k = 0; k < 4; ++k)
        for (int row = 1; row <= t.record_count(k); ++row) {
            const QString name = QString::fromStdString(t.section_name[k][row]);
            QVERIFY2(known.contains(QString(QStringLiteral("WSCL")[k]) + name), qPrintable(name + " has no dimensions"));
        }
}

void CatalogueTest::properties_from_dimensions_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("bf");
    QTest::addColumn<double>("tf");
    QTest::addColumn<double>("tw");
    for (const Dimensions& s : dimensions())
        QTest::newRow(qPrintable(s.name)) << s.shape << s.d << s.bf << s.tf << s.tw;
}

void CatalogueTest::properties_from_dimensions()
{
    QFETCH(QString, shape);
    QFETCH(double, d);
    QFETCH(double, bf);
    QFETCH(double, tf);
    QFETCH(double, tw);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    const int k = tab_of(shape);
    const int row = row_of(k, name);
    QVERIFY(row > 0);
    const SectionTables& t = shipped();
    QCOMPARE(QString::fromStdString(t.section_units[k][row]), QStringLiteral("E"));

    // The pieces leave out the root fillets (and the rounded toes), which
    // the published figures include: they add up to about 3.5% to Ixx of
    // the lightest W shapes, whose flanges are thin next to the fillet, and
    // less to Iyy, whose fillets sit near the axis. The taper of S and
    // channel flanges is modelled, so their Iyy (which a flat flange of the
    // average thickness overstates by some 20%) stays within a few percent
    // too. Beyond 5% for Ixx or 8% for Iyy a figure is wrong, not rounded;
    // c follows from the outline alone, fillets or not, so 2% for it.
    const Built b = built({name, shape, d, bf, tf, tw});
    const struct {
        const char* what;
        double listed, computed, tolerance;
    } checks[] = {
        {"Ixx", number(t.section_ixx[k][row]), b.Ixx(), 0.05},
        {"Iyy", number(t.section_iyy[k][row]), b.Iyy(), 0.08},
        {"cx", number(t.section_cx[k][row]), b.cx(), 0.02},
        {"cy", number(t.section_cy[k][row]), b.cy(), 0.02},
    };
    for (const auto& c : checks)
        QVERIFY2(std::fabs(c.listed / c.computed - 1) <= c.tolerance,
                 qPrintable(QStringLiteral("%1 listed %2, from the dimensions %3")
                                .arg(QLatin1String(c.what))
                                .arg(c.listed)
                                .arg(c.computed)));
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "test_catalogue.moc"
