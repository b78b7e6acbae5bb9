/*
 * Ties the feature list to the four kind tables through ids such as "di3", the third distributed
 * load, and allocates the result arrays once. append_feature asks has_room, then writes the id;
 * feature_ref parses it back into kind and slot.
 */
#include "model/model.h"

#include <charconv>

Model::Model()
    : bending_moment(max_grid_points + 1, 0.0),
      bending_stress(max_grid_points + 1, 0.0),
      slope_ei(max_grid_points + 1, 0.0),
      deflection_ei(max_grid_points + 1, 0.0)
{
}

namespace {

int capacity_of(const std::string& kind) noexcept
{
    if (kind == "pt") return max_point_loads;
    if (kind == "di") return max_dist_loads;
    if (kind == "mo") return max_moments;
    if (kind == "su") return max_supports;
    return 0;
}

// Null for an unknown kind; append_feature can dereference the result because has_room has already
// refused such a kind.
int16_t* count_of(Model& m, const std::string& kind) noexcept
{
    if (kind == "pt") return &m.point_count;
    if (kind == "di") return &m.dist_count;
    if (kind == "mo") return &m.moment_count;
    if (kind == "su") return &m.support_count;
    return nullptr;
}

int count_value(const Model& m, const std::string& kind) noexcept
{
    if (kind == "pt") return m.point_count;
    if (kind == "di") return m.dist_count;
    if (kind == "mo") return m.moment_count;
    if (kind == "su") return m.support_count;
    return 0;
}

} // namespace

FeatureRef feature_ref(const Model& m, int feature) noexcept
{
    FeatureRef ref;
    if (feature < 1 || feature > max_features) return ref;
    const std::string& id = m.feature_id[static_cast<size_t>(feature)];
    if (id.size() < 2) return ref;
    ref.kind = id.substr(0, 2);
    int slot = 0;
    const char* first = id.data() + 2;
    const char* last = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(first, last, slot);
    // The digits must run to the end of the id: "pt12" gives slot 12, while "pt12x" and "pt51"
    // keep the kind with slot 0.
    if (ec == std::errc() && ptr == last && slot >= 1 && slot <= capacity_of(ref.kind))
        ref.slot = slot;
    return ref;
}

bool has_room(const Model& m, const std::string& kind) noexcept
{
    const int cap = capacity_of(kind);
    if (cap == 0 || m.feature_count >= max_features) return false;
    return count_value(m, kind) < cap;
}

int append_feature(Model& m, const std::string& kind) noexcept
{
    if (!has_room(m, kind)) return 0;
    int16_t* count = count_of(m, kind);
    // Counted up first, so the id carries the 1-based slot: after two supports the next is "su3".
    // The slot's values are left to the caller.
    ++*count;
    ++m.feature_count;
    m.feature_id[static_cast<size_t>(m.feature_count)] = kind + std::to_string(*count);
    return *count;
}
