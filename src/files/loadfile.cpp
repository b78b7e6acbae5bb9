/*
 * Turns a beam model into comma-separated text and back. Writing goes through Writer, which places
 * the commas and line ends; reading goes through Reader, which hands out one field at a time and
 * keeps a failure flag that stays cleared once a field is bad. Nothing in the text labels a field,
 * so write_load_file and read_load_file must go through the fields in the same order. A read fills
 * its model first and judges it as a whole at the end with consistent, and take_load_configuration
 * then copies the accepted contents into the program's model.
 */
#include "files/loadfile.h"

#include "files/fields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "model/model.h"
#include "model/numtext.h"

namespace {

// --- Writing -----------------------------------------------------------------

class Writer {
public:
    void number(double v) { field(number_text(v)); }
    void single(float v) { field(number_text(v)); }
    // An empty value becomes an empty field, which Reader::optional turns back into an empty
    // value, so "not set" and 0 stay apart in the file.
    void optional(const OptDouble& v) { field(v.is_empty() ? std::string() : number_text(static_cast<double>(v))); }
    void count(int v) { field(std::to_string(v)); }
    void flag(bool v) { field(v ? "#TRUE#" : "#FALSE#"); }
    void string(const std::string& s) { field("\"" + s + "\""); }
    // Adds no text of its own but still counts as a field, so a comma comes before it unless it
    // opens the line.
    void empty() { field(std::string()); }
    void end_line()
    {
        out_ += "\r\n";
        first_ = true;
    }
    // Moves the text out, so this is the last call to make on a Writer.
    std::string take() { return std::move(out_); }

private:
    // The comma goes in front of a field and not behind it, so the last field of a line needs no
    // special case: 3, 0 and an empty field give "3,0,".
    void field(const std::string& text)
    {
        if (!first_) out_ += ',';
        out_ += text;
        first_ = false;
    }
    std::string out_;
    // A flag and not a look at out_, because an empty first field adds no text and yet needs a
    // comma after it.
    bool first_ = true;
};

// --- Reading -----------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::string_view text) : fields_(text) {}
    bool ok() const { return ok_; }

    // Gives an empty string once the fields have run out. The methods below take empty as a
    // default value, so a file cut short shows in ok_ and not in the values returned.
    std::string raw()
    {
        auto f = fields_.next();
        if (!f) ok_ = false;
        return f.value_or(std::string());
    }
    // A whole number from 0 to capacity, with an empty field read as 0. For a capacity of 20, "3"
    // gives 3, while "2.5", "-1" and "21" clear ok_.
    int16_t count(int capacity)
    {
        const std::string f = raw();
        if (f.empty()) return 0;
        double v = 0;
        if (!parse_number(f, v) || v != std::floor(v) || v < 0 || v > capacity) ok_ = false;
        // The cast is reached only with a value in range. After a failure, even one in an earlier
        // field, the count is 0, so a loop run on it does nothing.
        return ok_ ? static_cast<int16_t>(v) : 0;
    }
    double number()
    {
        const std::string f = raw();
        if (f.empty()) return 0.0;
        double v = 0;
        if (!parse_number(f, v) || !reads_back(v)) ok_ = false;
        return v;
    }
    OptDouble optional()
    {
        const std::string f = raw();
        OptDouble o;
        // Returned before anything is assigned, so the value stays unset, where number() would
        // give 0.
        if (f.empty()) return o;
        double v = 0;
        if (!parse_number(f, v) || !reads_back(v)) ok_ = false;
        o = v;
        return o;
    }
    float single()
    {
        const double v = number();
        // Negated so that NaN, which fails every ordered comparison, is refused along with values
        // too large for a float.
        if (!(std::fabs(v) <= FLT_MAX)) ok_ = false;
        const float f = static_cast<float>(v);
        // Its 7-digit text must read back as a single, or the next save
        // would write a file this reader refuses.
        double back = 0;
        if (!parse_number(number_text(f), back) || !(std::fabs(back) <= FLT_MAX)) ok_ = false;
        return f;
    }
    bool flag()
    {
        const std::string f = raw();
        if (f == "#TRUE#") return true;
        if (f == "#FALSE#" || f.empty()) return false;
        ok_ = false;
        return false;
    }
    // A quote can only open and close a string: one inside an unquoted
    // field would not survive the next save.
    std::string string()
    {
        std::string f = raw();
        // last_quoted() tells of the field fetched last, so it must be asked right after raw().
        if (!fields_.last_quoted() && f.find('"') != std::string::npos) ok_ = false;
        return f;
    }

private:
    Fields fields_;
    bool ok_ = true;
};

bool finite_value(double v) { return std::isfinite(v); }

// Both ends count as on the beam. NaN fails, as neither comparison holds for it.
bool on_beam(double x, double L) { return x >= 0 && x <= L; }

// Everything the program relies on of a model it holds, and of the one
// its next save would give: where rounding to the file's digits could turn
// a pass into a failure (a strict order, two places apart), the check takes
// the values as that file holds them. Bounds and equalities stay as read;
// rounding cannot break those.
bool consistent(const Model& m)
{
    const double L = m.beam_length;
    // The tests of the form !(a > b) are meant as they stand: NaN makes the inner comparison false
    // and so is refused, where a <= b would let it through.
    if (!(L > 0) || !finite_value(L)) return false;
    if (!(m.resolution >= 1.0f && m.resolution <= static_cast<float>(max_resolution))) return false;
    if (m.point_labelled > m.point_count || m.dist_labelled > m.dist_count || m.moment_labelled > m.moment_count
        || m.support_labelled > m.support_count)
        return false;
    // Together with the range and duplicate tests on the features below, this equality makes
    // features and slots match one to one. Two point loads and one support need exactly three
    // features, and the only three names that pass are pt1, pt2 and su1.
    if (m.feature_count != m.point_count + m.dist_count + m.moment_count + m.support_count) return false;
    for (float v : {m.fiber_distance, m.moment_of_inertia, m.modulus_of_elasticity})
        if (!(v >= 0) || !std::isfinite(v)) return false;
    for (const OptDouble* s : {&m.point_mag_max, &m.point_mag_max_prev, &m.moment_mag_max, &m.moment_mag_max_prev,
                               &m.dist_mag_max, &m.dist_mag_max_prev})
        if (!(*s >= 0) || !finite_value(*s)) return false;

    // Every feature names one slot of its kind, and every slot is named once.
    std::set<std::string> named;
    for (int k = 1; k <= m.feature_count; ++k) {
        const FeatureRef r = feature_ref(m, k);
        int count = 0;
        if (r.kind == "pt") count = m.point_count;
        else if (r.kind == "di") count = m.dist_count;
        else if (r.kind == "mo") count = m.moment_count;
        else if (r.kind == "su") count = m.support_count;
        else return false;
        if (r.slot < 1 || r.slot > count) return false;
        // insert reports false in second when the name is already in the set, as when two features
        // both refer to point load 1.
        if (!named.insert(r.kind + std::to_string(r.slot)).second) return false;
    }

    for (int i = 1; i <= m.point_count; ++i) {
        if (!finite_value(m.point_mag[i]) || !on_beam(m.point_loc[i], L)) return false;
        // Compared by size without sign: a scale of 10 covers loads from -10 to 10.
        if (std::fabs(m.point_mag[i]) > m.point_mag_max) return false;
    }
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w1 = m.dist_start_mag[i], w2 = m.dist_end_mag[i];
        if (!finite_value(w1) || !finite_value(w2)) return false;
        if (!on_beam(m.dist_start_loc[i], L) || !on_beam(m.dist_end_loc[i], L)) return false;
        // Left to right as the next save writes the ends, not only as read.
        if (!(file_value(m.dist_start_loc[i]) < file_value(m.dist_end_loc[i]))) return false;
        if (std::fabs(w1) > m.dist_mag_max || std::fabs(w2) > m.dist_mag_max) return false;
    }
    for (int i = 1; i <= m.moment_count; ++i) {
        if (!finite_value(m.moment_mag[i]) || !on_beam(m.moment_loc[i], L)) return false;
        if (std::fabs(m.moment_mag[i]) > m.moment_mag_max) return false;
    }
    std::vector<double> places;
    int fixed = 0;
    for (int i = 1; i <= m.support_count; ++i) {
        const std::string& type = m.support_type[i];
        if (type != "simp" && type != "cant") return false;
        const double x = m.support_loc[i];
        // Skipped before the place and fixed-end tests, so a removed support neither blocks a
        // place nor counts as a fixed end. Its type has been checked by then and must be valid all
        // the same.
        if (x == -1.0) continue; // removed
        if (!on_beam(x, L)) return false;
        // Apart as the next save writes them. A fixed end stays exactly at
        // an end: the reactions single out the one at x = L by equality.
        const double at = file_value(x);
        for (double p : places)
            if (p == at) return false;
        places.push_back(at);
        if (type == "cant") {
            ++fixed;
            if (x != 0.0 && x != L) return false;
        }
    }
    return fixed <= 2;
}

} // namespace

// Each record is a line of its own, and the slots are written in order from 1, since their
// position in the file is the only thing that gives them their number.
std::string write_load_file(const Model& m)
{
    Writer w;
    for (int v : {m.point_count, m.dist_count, m.moment_count, m.support_count, m.point_labelled, m.dist_labelled,
                  m.moment_labelled, m.support_labelled, m.feature_count})
        w.count(v);
    w.empty();
    w.end_line();
    for (const OptDouble* v : {&m.beam_length, &m.point_mag_max, &m.point_mag_max_prev, &m.moment_mag_max,
                               &m.moment_mag_max_prev, &m.dist_mag_max, &m.dist_mag_max_prev})
        w.optional(*v);
    w.end_line();
    w.single(m.fiber_distance);
    w.single(m.moment_of_inertia);
    w.single(m.modulus_of_elasticity);
    w.single(m.resolution);
    w.flag(m.inch_display);
    w.flag(m.metric);
    w.end_line();
    // Keeps the index within the table even if the count were above it; the other tables below are
    // bounded in the same way.
    const int points = std::min<int>(m.point_count, max_point_loads);
    for (int k = 1; k <= points; ++k) {
        w.optional(m.point_mag[k]);
        w.optional(m.point_loc[k]);
        w.end_line();
    }
    const int dists = std::min<int>(m.dist_count, max_dist_loads);
    for (int k = 1; k <= dists; ++k) {
        w.number(m.dist_start_mag[k]);
        w.number(m.dist_end_mag[k]);
        w.optional(m.dist_start_loc[k]);
        w.optional(m.dist_end_loc[k]);
        w.end_line();
    }
    const int moments = std::min<int>(m.moment_count, max_moments);
    for (int k = 1; k <= moments; ++k) {
        w.optional(m.moment_mag[k]);
        w.optional(m.moment_loc[k]);
        w.end_line();
    }
    const int supports = std::min<int>(m.support_count, max_supports);
    for (int k = 1; k <= supports; ++k) {
        // Removed supports, at -1, are written too. Leaving one out would move the later supports
        // down a slot, and the features that name them by number would point to the wrong one.
        w.optional(m.support_loc[k]);
        w.string(m.support_type[k]);
        w.end_line();
    }
    const int features = std::min<int>(m.feature_count, max_features);
    for (int k = 1; k <= features; ++k) {
        w.string(m.feature_id[static_cast<size_t>(k)]);
        w.string(m.feature_loc_unit[static_cast<size_t>(k)]);
        w.string(m.feature_mag_unit[static_cast<size_t>(k)]);
        w.end_line();
    }
    return w.take();
}

bool read_load_file(std::string_view text, LoadFileVersion version, Model& m)
{
    Reader r(text);
    m.point_count = r.count(max_point_loads);
    m.dist_count = r.count(max_dist_loads);
    m.moment_count = r.count(max_moments);
    m.support_count = r.count(max_supports);
    m.point_labelled = r.count(max_point_loads);
    m.dist_labelled = r.count(max_dist_loads);
    m.moment_labelled = r.count(max_moments);
    m.support_labelled = r.count(max_supports);
    m.feature_count = r.count(max_features);
    // The tenth field is passed over whatever it holds, but it has to be there: raw() clears ok_
    // if the text ends before it.
    r.raw();
    // The counts steer the loops below, so they must be good before the rest is read.
    if (!r.ok()) return false;
    m.beam_length = r.optional();
    m.point_mag_max = r.optional();
    m.point_mag_max_prev = r.optional();
    m.moment_mag_max = r.optional();
    m.moment_mag_max_prev = r.optional();
    m.dist_mag_max = r.optional();
    m.dist_mag_max_prev = r.optional();
    m.fiber_distance = r.single();
    m.moment_of_inertia = r.single();
    m.modulus_of_elasticity = r.single();
    m.resolution = r.single();
    m.inch_display = r.flag();
    // Version 1 has no such field, so none may be fetched: doing so would take the first field of
    // the next line and shift everything after it by one.
    m.metric = version == LoadFileVersion::current ? r.flag() : false;
    // ok() is tested before each record, here and in the loops below, so reading stops soon after
    // the first bad field.
    for (int k = 1; r.ok() && k <= m.point_count; ++k) {
        m.point_mag[k] = r.optional();
        m.point_loc[k] = r.optional();
    }
    for (int k = 1; r.ok() && k <= m.dist_count; ++k) {
        m.dist_start_mag[k] = r.number();
        // A version 1 line "12,0,5" becomes a load of 12 at both ends, from 0 to 5. The start
        // intensity has to be read first, as it is copied here.
        m.dist_end_mag[k] = version == LoadFileVersion::current ? r.number() : m.dist_start_mag[k];
        m.dist_start_loc[k] = r.optional();
        m.dist_end_loc[k] = r.optional();
    }
    for (int k = 1; r.ok() && k <= m.moment_count; ++k) {
        m.moment_mag[k] = r.optional();
        m.moment_loc[k] = r.optional();
    }
    for (int k = 1; r.ok() && k <= m.support_count; ++k) {
        m.support_loc[k] = r.optional();
        m.support_type[k] = r.string();
    }
    for (int k = 1; r.ok() && k <= m.feature_count; ++k) {
        m.feature_id[static_cast<size_t>(k)] = r.string();
        m.feature_loc_unit[static_cast<size_t>(k)] = r.string();
        m.feature_mag_unit[static_cast<size_t>(k)] = r.string();
    }
    // consistent runs only when every field was read well, so it never judges a half-filled model.
    return r.ok() && consistent(m);
}

// Copies member by member and not the whole Model, because the program's model also holds things
// that no load file carries, such as the preferences. A member added to the file format needs a
// line here too, or it would be read and then lost.
void take_load_configuration(const Model& f, Model& m)
{
    m.point_count = f.point_count;
    m.dist_count = f.dist_count;
    m.moment_count = f.moment_count;
    m.support_count = f.support_count;
    m.feature_count = f.feature_count;
    // The tables are copied whole and not just up to their counts, so entries of the old model do
    // not linger in the slots beyond.
    m.feature_id = f.feature_id;
    m.feature_loc_unit = f.feature_loc_unit;
    m.feature_mag_unit = f.feature_mag_unit;
    m.point_mag = f.point_mag;
    m.point_loc = f.point_loc;
    m.dist_start_mag = f.dist_start_mag;
    m.dist_end_mag = f.dist_end_mag;
    m.dist_start_loc = f.dist_start_loc;
    m.dist_end_loc = f.dist_end_loc;
    m.moment_mag = f.moment_mag;
    m.moment_loc = f.moment_loc;
    m.support_loc = f.support_loc;
    m.support_type = f.support_type;
    m.beam_length = f.beam_length;
    m.point_mag_max = f.point_mag_max;
    m.point_mag_max_prev = f.point_mag_max_prev;
    m.moment_mag_max = f.moment_mag_max;
    m.moment_mag_max_prev = f.moment_mag_max_prev;
    m.dist_mag_max = f.dist_mag_max;
    m.dist_mag_max_prev = f.dist_mag_max_prev;
    m.fiber_distance = f.fiber_distance;
    m.moment_of_inertia = f.moment_of_inertia;
    m.modulus_of_elasticity = f.modulus_of_elasticity;
    m.resolution = f.resolution;
    m.inch_display = f.inch_display;
    m.metric = f.metric;
}
