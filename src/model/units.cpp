#include "model/units.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "model/model.h"

namespace {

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
    m.fiber_distance = static_cast<float>(m.fiber_distance * l);
    m.moment_of_inertia = static_cast<float>(m.moment_of_inertia * l4);
    m.modulus_of_elasticity = static_cast<float>(m.modulus_of_elasticity * f / l2);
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

void convert_units(Model& m, std::string_view direction, BeamRedraw* redraw)
{
    if (redraw) redraw->draw_beam(draw_erase);
    if (direction == "eng_to_met" && !m.metric) {
        m.metric = true;
        scale(m, inch_to_metre, pound_to_newton);
        retag(m);
    } else if (direction == "met_to_eng" && m.metric) {
        m.metric = false;
        scale(m, metre_to_inch, newton_to_pound);
        retag(m);
    }
    if (redraw) redraw->draw_beam(draw_normal);
}
