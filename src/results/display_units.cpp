/*
 * Turns results into text with a fitting unit. Each number is converted before S formats it, so
 * the display figures apply to the converted number. unit_basis picks the unit and leaves the
 * number alone, which lets several labels share one unit.
 */
#include "results/display_units.h"

#include <cmath>

#include "model/model.h"
#include "model/sigfigs.h"

namespace {

QString S(const Model& m, double v) { return QString::fromStdString(display_text(m, v)); }

} // namespace

QString moment_text(const Model& m, bool metric, double moment, double unit_basis)
{
    if (metric) return S(m, moment) + QStringLiteral(" N-m");
    // A moment of 600 with a basis of 2400 reads 50 lb.-ft., though on its own it would stay in
    // lb.-in.
    if (std::fabs(unit_basis) < 1000) return S(m, moment) + QStringLiteral(" lb.-in.");
    return S(m, moment / 12.0) + QStringLiteral(" lb.-ft.");
}

QString stress_text(const Model& m, bool metric, double stress, double unit_basis)
{
    // The magnitude decides, so -250000 Pa reads -250 kPa.
    const double b = std::fabs(unit_basis);
    if (metric) {
        if (b < 1000) return S(m, stress) + QStringLiteral(" Pa");
        if (b < 1000000) return S(m, stress / 1000.0) + QStringLiteral(" kPa");
        return S(m, stress / 1000000.0) + QStringLiteral(" MPa");
    }
    if (b < 10000) return S(m, stress) + QStringLiteral(" psi");
    return S(m, stress / 1000.0) + QStringLiteral(" ksi");
}

QString deflection_text(const Model& m, bool metric, double deflection)
{
    if (metric) return S(m, deflection * 1000.0) + QStringLiteral(" mm");
    return S(m, deflection) + QStringLiteral(" in.");
}

QString slope_text(const Model& m, double slope_ei, double ei, double pi)
{
    // slope_ei over ei is the slope in radians; ei must not be zero.
    return S(m, slope_ei / ei * 180.0 / pi) + QStringLiteral(" degrees");
}

QString location_text(const Model& m, bool metric, double x)
{
    if (metric) return S(m, x) + QStringLiteral(" m");
    // inch_display counts only without metric; otherwise 30 in. reads 2.5 ft.
    if (m.inch_display) return S(m, x) + QStringLiteral(" in.");
    return S(m, x / 12.0) + QStringLiteral(" ft.");
}
