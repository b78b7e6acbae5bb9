#include "model/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "model/model.h"

namespace {

// A section property in single precision. One beyond its range becomes
// infinite here, as the conversion of such a double is not defined (and
// the compiler may take it to stay finite).
float single(double v)
{
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float infinite = std::numeric_limits<float>::infinity();
    if (std::fabs(v) > largest) return v > 0 ? infinite : -infinite;
    return static_cast<float>(v);
}

void scale(Model& m, double l, double f)
{
    const double l4 = std::pow(l, 4);
    const double l2 = std::pow(l, 2);
    m.beam_length *= l;
    m.point_mag_max *= f;
    m.point_mag_max_prev *= f;
    m.moment_mag_max = m.moment_mag_max * f * l;
    m.moment_mag_max_prev = m.moment_mag_max_prev * f * l;
    m.dist_mag_max = m.dist_mag_max * f / l;
    m.dist_mag_max_prev = m.dist_mag_max_prev * f / l;
    m.fiber_distance = single(m.fiber_distance * l);
    m.moment_of_inertia = single(m.moment_of_inertia * l4);
    m.modulus_of_elasticity = single(m.modulus_of_elasticity * f / l2);
    for (int i = 1; i <= m.point_count; ++i) {
        m.point_mag[i] *= f;
        m.point_loc[i] *= l;
    }
    for (int i = 1; i <= m.dist_count; ++i) {
        m.dist_start_mag[i] = m.dist_start_mag[i] * f / l;
        m.dist_end_mag[i] = m.dist_end_mag[i] * f / l;
        m.dist_start_loc[i] *= l;
        m.dist_end_loc[i] *= l;
    }
    for (int i = 1; i <= m.moment_count; ++i) {
        m.moment_mag[i] = m.moment_mag[i] * f * l;
        m.moment_loc[i] *= l;
    }
    for (int i = 1; i <= m.support_count; ++i)
        if (m.support_loc[i] != -1.0) m.support_loc[i] *= l;
}

template <typename Table>
bool finite_slots(const Table& t, int count)
{
    for (int i = 1; i <= count; ++i)
        if (!std::isfinite(static_cast<double>(t[static_cast<size_t>(i)]))) return false;
    return true;
}

// Every value scale() writes.
bool finite_values(const Model& m)
{
    for (double v : {static_cast<double>(m.beam_length), static_cast<double>(m.point_mag_max),
                     static_cast<double>(m.point_mag_max_prev), static_cast<double>(m.moment_mag_max),
                     static_cast<double>(m.moment_mag_max_prev), static_cast<double>(m.dist_mag_max),
                     static_cast<double>(m.dist_mag_max_prev), static_cast<double>(m.fiber_distance),
                     static_cast<double>(m.moment_of_inertia), static_cast<double>(m.modulus_of_elasticity)})
        if (!std::isfinite(v)) return false;
    return finite_slots(m.point_mag, m.point_count) && finite_slots(m.point_loc, m.point_count)
        && finite_slots(m.dist_start_mag, m.dist_count) && finite_slots(m.dist_end_mag, m.dist_count)
        && finite_slots(m.dist_start_loc, m.dist_count) && finite_slots(m.dist_end_loc, m.dist_count)
        && finite_slots(m.moment_mag, m.moment_count) && finite_slots(m.moment_loc, m.moment_count)
        && finite_slots(m.support_loc, m.support_count);
}

void retag(Model& m)
{
    // The tags are copied from whole strings: assigning a C string in this
    // loop makes GCC 12 at -O3 warn of an overlapping copy that cannot occur.
    static const std::string metre = "m", inch = "in", newton = "N",
                             pound = "lb", pound_inch = "pi";
    const int features = std::min<int>(m.feature_count, max_features);
    for (int k = 1; k <= features; ++k) {
        const std::string_view kind = std::string_view(m.feature_id[k]).substr(0, 2);
        m.feature_loc_unit[k] = m.metric ? metre : inch;
        if (m.metric)
            m.feature_mag_unit[k] = newton;
        else
            m.feature_mag_unit[k] = (kind == "di" || kind == "mo") ? pound_inch : pound;
    }
}

} // namespace

namespace {

// The conversion is made on a copy, which replaces the model only when
// every value came out finite.
bool convert(Model& m, bool metric, double l, double f)
{
    auto converted = std::make_unique<Model>(m);
    converted->metric = metric;
    scale(*converted, l, f);
    if (!finite_values(*converted)) return false;
    retag(*converted);
    m = std::move(*converted);
    return true;
}

} // namespace

bool convert_units(Model& m, std::string_view direction, BeamRedraw* redraw)
{
    if (redraw) redraw->draw_beam(draw_erase);
    bool converted = true;
    if (direction == "eng_to_met" && !m.metric)
        converted = convert(m, true, inch_to_metre, pound_to_newton);
    else if (direction == "met_to_eng" && m.metric)
        converted = convert(m, false, metre_to_inch, newton_to_pound);
    if (redraw) redraw->draw_beam(draw_normal);
    return converted;
}
