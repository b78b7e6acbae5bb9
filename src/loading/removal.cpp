/*
 * Takes single features out of the model or empties it altogether. A removed feature keeps its
 * slot, number and labels, so no other feature has to be renumbered; a marker value tells the rest
 * of the program to pass over it. The order in remove_feature matters: erase with the old values,
 * mark the slot, find the scale again, then place the labels and draw.
 */
#include "loading/removal.h"

#include <QLabel>
#include <cmath>

#include "loading/beam.h"
#include "loading/calculation.h"
#include "loading/feature_labels.h"
#include "model/model.h"

// Both routines below take arrays of the point loads' size and are also given the moments.
static_assert(max_point_loads == max_moments, "point loads and moments share the scale routines");

void rescale_magnitudes(const std::array<OptDouble, max_point_loads + 1>& mags, int count, OptDouble& max,
                        OptDouble& prev)
{
    max = 0.0;
    prev = 0.0;
    // Slots start at 1. Magnitudes -500, 0 and 300 give 500, and with nothing left the scale stays
    // 0.
    for (int i = 1; i <= count; ++i)
        if (std::fabs(mags[i]) > max) max = std::fabs(mags[i]);
}

namespace {

// The magnitude's removal and, when it held the maximum, the new maximum
// from what is left.
void remove_magnitude(std::array<OptDouble, max_point_loads + 1>& mags, int count, int k, OptDouble& max,
                      OptDouble& prev)
{
    // Asked before the slot is cleared. If another load has the same size, the search simply finds
    // that maximum again.
    const bool held = std::fabs(mags[k]) == max;
    mags[k] = 0.0;
    if (held) rescale_magnitudes(mags, count, max, prev);
}

} // namespace

void remove_feature(beam& w, int16_t n)
{
    Model& m = w.model();
    if (n < 1 || n > m.feature_count) return;
    // The erase pass needs the feature and scales as they were drawn, so it comes before any
    // change.
    w.draw_beam(15);
    // The labels are emptied, not deleted: feature 3's start at label_base + 8, and deleting an
    // earlier feature's four would shift them.
    for (int j = 0; j < 4; ++j)
        if (QLabel* l = feature_label(w, n, j)) set_label_text(l, QString());
    const FeatureRef ref = feature_ref(m, n);
    const int k = ref.slot;
    if (ref.kind == "pt" && k <= m.point_count) {
        remove_magnitude(m.point_mag, m.point_count, k, m.point_mag_max, m.point_mag_max_prev);
    } else if (ref.kind == "mo" && k <= m.moment_count) {
        remove_magnitude(m.moment_mag, m.moment_count, k, m.moment_mag_max, m.moment_mag_max_prev);
    } else if (ref.kind == "di" && k <= m.dist_count) {
        const double end = m.dist_end_mag[k];
        const double start = m.dist_start_mag[k];
        // The end with the larger size stands for the load: from -200 to 50, it is -200.
        const double held = std::fabs(end) >= std::fabs(start) ? end : start;
        if (std::fabs(held) == m.dist_mag_max) {
            m.dist_mag_max = 0.0;
            m.dist_mag_max_prev = 0.0;
            // Cleared before the search, or the removed load would be found as the maximum again.
            m.dist_start_mag[k] = 0.0;
            m.dist_end_mag[k] = 0.0;
            for (int i = 1; i <= m.dist_count; ++i) {
                const double a = std::fabs(m.dist_start_mag[i]);
                const double b = std::fabs(m.dist_end_mag[i]);
                if (a > m.dist_mag_max || b > m.dist_mag_max) m.dist_mag_max = std::max(a, b);
            }
        }
        // Needed for a load that did not hold the maximum, which skipped the block above.
        m.dist_start_mag[k] = 0.0;
        m.dist_end_mag[k] = 0.0;
    } else if (ref.kind == "su" && k <= m.support_count) {
        // A support at 0 stands at the left end of the beam, so only a negative place can mark it
        // removed.
        m.support_loc[k] = -1.0;
    }
    // The routine stops one short of the number given, so one more than the count takes in the
    // last feature.
    reposition_labels(w, static_cast<int16_t>(m.feature_count + 1));
    w.draw_beam(13);
    after_model_change(w.context());
}

void reset_beam(beam& w)
{
    Model& m = w.model();
    // These loops run up to the old counts, which are therefore set to 0 only after them.
    for (int i = 1; i <= m.point_count; ++i) {
        m.point_mag[i] = 0.0;
        m.point_loc[i] = 0.0;
    }
    for (int i = 1; i <= m.dist_count; ++i) {
        m.dist_start_mag[i] = 0.0;
        m.dist_end_mag[i] = 0.0;
        m.dist_start_loc[i] = 0.0;
        m.dist_end_loc[i] = 0.0;
    }
    for (int i = 1; i <= m.moment_count; ++i) {
        m.moment_mag[i] = 0.0;
        m.moment_loc[i] = 0.0;
    }
    for (int i = 1; i <= m.support_count; ++i) {
        m.support_loc[i] = 0.0;
        m.support_type[i].clear();
    }
    for (int k = 1; k <= m.feature_count; ++k) {
        m.feature_id[static_cast<size_t>(k)].clear();
        m.feature_mag_unit[static_cast<size_t>(k)].clear();
        m.feature_loc_unit[static_cast<size_t>(k)].clear();
    }
    const int extra = w.control_count() - m.label_base;
    // The index stays the same because the next label moves into the place just freed. The number
    // to remove is fixed before the loop, as the control count falls during it.
    for (int i = 0; i < extra; ++i) w.remove_control(m.label_base);
    m.point_count = m.dist_count = m.moment_count = m.support_count = 0;
    // Left at their old values, these would make the labelling routines take new slots for
    // labelled ones and create no labels.
    m.point_labelled = m.dist_labelled = m.moment_labelled = m.support_labelled = 0;
    m.feature_count = 0;
    m.point_mag_max = 0.0;
    m.point_mag_max_prev = 0.0;
    m.moment_mag_max = 0.0;
    m.moment_mag_max_prev = 0.0;
    m.dist_mag_max = 0.0;
    m.dist_mag_max_prev = 0.0;
    m.resolution = 10000.0f;
    m.moment_of_inertia = 0.0f;
    m.modulus_of_elasticity = 0.0f;
    m.fiber_distance = 0.0f;
}
