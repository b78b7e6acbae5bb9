// The load configuration file: what the writer writes, what the two
// readers accept, and that whatever they accept is a model the program can
// hold and save again unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "files/loadfile.h"
#include "model/model.h"
#include "model/numtext.h"

namespace {

using Lines = std::vector<std::string>;

// The line end follows each entry, the last one too, so the text ends the way a saved file does.
// An entry that itself holds "\r\n" becomes two lines of the file.
std::string joined(const Lines& lines, const char* eol = "\r\n")
{
    std::string text;
    for (const std::string& l : lines) text += l + eol;
    return text;
}

// The search goes on behind the text just put in, so a replacement that contains the searched text
// is not replaced again. The searched text must not be empty: an empty string is found at every
// position and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A model is large (its result arrays hold 200,001 points each), so the
// tests read into a few models and blank what a file holds in between,
// which gives the reader the fresh model it expects.
void blank_file_fields(Model& m)
{
    m.point_count = m.dist_count = m.moment_count = m.support_count = 0;
    m.point_labelled = m.dist_labelled = m.moment_labelled = m.support_labelled = 0;
    m.feature_count = 0;
    // These string arrays are cleared element by element, which blanks every slot, including any
    // beyond the counts of the last file.
    for (auto* strings : {&m.feature_id, &m.feature_loc_unit, &m.feature_mag_unit})
        for (std::string& s : *strings) s.clear();
    for (std::string& s : m.support_type) s.clear();
    // Assigning an empty value resets the whole array, so no load of an earlier file is left in a
    // slot above the next file's count.
    m.point_mag = {};
    m.point_loc = {};
    m.dist_start_loc = {};
    m.dist_end_loc = {};
    m.dist_start_mag = {};
    m.dist_end_mag = {};
    m.moment_mag = {};
    m.moment_loc = {};
    m.support_loc = {};
    // An empty scale is not the same as 0: the writer leaves its field blank. So the scales are
    // cleared here instead of being set to zero.
    for (OptDouble* v : {&m.beam_length, &m.point_mag_max, &m.point_mag_max_prev, &m.moment_mag_max,
                         &m.moment_mag_max_prev, &m.dist_mag_max, &m.dist_mag_max_prev})
        v->clear();
    m.fiber_distance = m.moment_of_inertia = m.modulus_of_elasticity = m.resolution = 0.0f;
    m.inch_display = m.metric = false;
}

// Blanks the model first, so one model can serve many texts in a row, also after a refused read
// that may have stopped partway. The result arrays are not blanked.
bool reads(const std::string& text, LoadFileVersion version, Model& into)
{
    blank_file_fields(into);
    return read_load_file(text, version, into);
}

// --- What the program relies on of a model, checked apart from the reader --

// The slot a feature id names: a kind code and a decimal number with no
// sign or blank. 0 when the id is not of that shape.
int slot_of(const std::string& id, std::string& kind)
{
    // The shortest id has two letters and one digit, such as "pt1". For a shorter one kind is left
    // as the caller passed it, and the 0 returned is below every valid slot.
    if (id.size() < 3) return 0;
    kind = id.substr(0, 2);
    int slot = 0;
    for (size_t i = 2; i < id.size(); ++i) {
        // "mo+1" ends here at the plus sign. Leading zeros do pass: "pt01" names slot 1.
        if (id[i] < '0' || id[i] > '9') return 0;
        slot = slot * 10 + (id[i] - '0');
        // Giving up above 1000 keeps a long row of digits from overflowing the int. "pt99999"
        // stops at 9999, far above the largest capacity of 50.
        if (slot > 1000) return 0;
    }
    return slot;
}

// Both ends belong to the beam. NaN and the infinities are turned away by the first test.
bool on_beam(double x, double L) { return std::isfinite(x) && x >= 0 && x <= L; }

::testing::AssertionResult keeps_invariants(const Model& m)
{
    auto broken = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
    // The order of this table matters: the index of a kind here is also its index in the tally of
    // named slots below. The capacities add up to 170, the limit for feature_count.
    const struct {
        const char* kind;
        int count, labelled, capacity;
    } kinds[] = {{"pt", m.point_count, m.point_labelled, 50},
                 {"di", m.dist_count, m.dist_labelled, 50},
                 {"mo", m.moment_count, m.moment_labelled, 50},
                 {"su", m.support_count, m.support_labelled, 20}};
    int sum = 0;
    for (const auto& k : kinds) {
        if (k.count < 0 || k.count > k.capacity) return broken(std::string(k.kind) + " count out of range");
        if (k.labelled < 0 || k.labelled > k.count) return broken(std::string(k.kind) + " labelled above count");
        sum += k.count;
    }
    // This must come before the loop over the features, which trusts feature_count as its bound
    // when it indexes feature_id.
    if (m.feature_count != sum || m.feature_count > 170) return broken("feature_count is not the sum of the counts");

    // One tally for each kind, with count + 1 entries because slots are numbered from 1; entry 0
    // stays unused.
    std::vector<std::vector<int>> named(4);
    for (int i = 0; i < 4; ++i) named[static_cast<size_t>(i)].assign(static_cast<size_t>(kinds[i].count) + 1, 0);
    for (int f = 1; f <= m.feature_count; ++f) {
        std::string kind;
        const int slot = slot_of(m.feature_id[static_cast<size_t>(f)], kind);
        int which = -1;
        for (int i = 0; i < 4; ++i)
            if (kind == kinds[i].kind) which = i;
        // Has to be checked before the tally is touched, since both the kind and the slot are used
        // as indexes there. "pt3" fails when there are two point loads, and "pt0" fails as slot 0.
        if (which < 0 || slot < 1 || slot > kinds[which].count)
            return broken("feature " + std::to_string(f) + " names no slot: " + m.feature_id[static_cast<size_t>(f)]);
        // No slot is named twice, each name is in range, and there are as many features as slots.
        // Together this means that each slot is named exactly once: in the base file six features
        // cover 2 + 1 + 1 + 2 slots.
        if (++named[static_cast<size_t>(which)][static_cast<size_t>(slot)] > 1)
            return broken("slot named twice: " + m.feature_id[static_cast<size_t>(f)]);
    }

    const double L = m.beam_length;
    // Written as "not above 0" so that NaN fails as well, which a test for L <= 0 would let
    // through. The position checks below need a finite L.
    if (!(L > 0) || !std::isfinite(L)) return broken("beam length not above 0");
    // The negated range refuses NaN too. Both bounds, 1 and 200000, are allowed.
    if (!(m.resolution >= 1.0f && m.resolution <= 200000.0f)) return broken("resolution out of range");
    // Only finiteness is asked for. Zero passes, and the file without features holds 0 for all
    // three.
    for (float v : {m.fiber_distance, m.moment_of_inertia, m.modulus_of_elasticity})
        if (!std::isfinite(v)) return broken("section property not finite");
    // Empty scales go through this check as well: the accepted file without features has all six
    // empty and is expected to keep the invariants.
    for (const OptDouble* s : {&m.point_mag_max, &m.point_mag_max_prev, &m.moment_mag_max, &m.moment_mag_max_prev,
                               &m.dist_mag_max, &m.dist_mag_max_prev})
        if (!std::isfinite(*s)) return broken("scale not finite");

    // Slots run from 1 to the count. Removed loads are checked like live ones, so a load with
    // magnitude 0 still needs a position on the beam.
    for (int i = 1; i <= m.point_count; ++i) {
        if (!on_beam(m.point_loc[i], L)) return broken("point load off the beam");
        // The sign does not matter: -150 breaks a scale of 100, while -100 would just fit. Only
        // the current scale has to cover the loads; the previous one is not compared.
        if (!std::isfinite(m.point_mag[i]) || std::fabs(m.point_mag[i]) > m.point_mag_max)
            return broken("point scale below a load");
    }
    for (int i = 1; i <= m.dist_count; ++i) {
        if (!on_beam(m.dist_start_loc[i], L) || !on_beam(m.dist_end_loc[i], L)) return broken("dist load off the beam");
        // Strictly less, so a load of zero length is refused along with a reversed one.
        if (!(m.dist_start_loc[i] < m.dist_end_loc[i])) return broken("dist load not left to right");
        // Either end may be the larger one and may be negative. With 5 and -2 the scale must be at
        // least 5.
        for (double w : {m.dist_start_mag[i], m.dist_end_mag[i]})
            if (!std::isfinite(w) || std::fabs(w) > m.dist_mag_max) return broken("dist scale below a load");
    }
    for (int i = 1; i <= m.moment_count; ++i) {
        if (!on_beam(m.moment_loc[i], L)) return broken("moment off the beam");
        if (!std::isfinite(m.moment_mag[i]) || std::fabs(m.moment_mag[i]) > m.moment_mag_max)
            return broken("moment scale below a moment");
    }
    int fixed = 0;
    for (int i = 1; i <= m.support_count; ++i) {
        const std::string& type = m.support_type[i];
        if (type != "simp" && type != "cant") return broken("support type " + type);
        const double x = m.support_loc[i];
        // A position of -1 marks a removed support. It must be skipped before the tests below,
        // because -1 is off the beam and several removed supports may share it. Its type has
        // already been checked, so a removed support still needs a valid one.
        if (x == -1.0) continue;
        if (!on_beam(x, L)) return broken("support off the beam");
        // Looking only at earlier supports covers each pair once. A removed one cannot match,
        // since x is at least 0 by now and its position is -1.
        for (int j = 1; j < i; ++j)
            if (m.support_loc[j] == x) return broken("two supports at one place");
        if (type == "cant") {
            ++fixed;
            // The comparison is exact. "120.0" and "1.2E+02" give the same double, so different
            // spellings of the beam's end still agree.
            if (x != 0.0 && x != L) return broken("fixed end mid-beam");
        }
    }
    // Removed fixed ends were skipped above, so a third "cant" at -1 does not count against the
    // two.
    if (fixed > 2) return broken("more than two fixed ends");
    return ::testing::AssertionSuccess();
}

// --- Models and files ---------------------------------------------------------

// A metric model with every kind, one of each removed, scales never set,
// values with more digits than a field keeps, and labelled counts below
// the counts in one kind.
std::unique_ptr<Model> full_model()
{
    auto m = std::make_unique<Model>();
    Model& r = *m;
    r.beam_length = 240.0;
    r.metric = true;
    r.inch_display = false;
    // A single with no short decimal form: it is written with seven digits, as 0.3333333.
    r.fiber_distance = 1.0f / 3.0f;
    r.moment_of_inertia = 1e-7f;
    r.modulus_of_elasticity = 2.9e7f;
    r.resolution = 200000.0f;
    // append_feature returns the slot within the kind, and feature_count is by then the new
    // feature's place in the overall list. The magnitudes go by slot and the units by place, so
    // the two indexes must not be mixed up: the second "su" has slot 2 but place 6.
    auto feature = [&r](const char* kind, const char* loc, const char* mag) {
        const int s = append_feature(r, kind);
        r.feature_loc_unit[static_cast<size_t>(r.feature_count)] = loc;
        r.feature_mag_unit[static_cast<size_t>(r.feature_count)] = mag;
        return s;
    };
    // The order of these calls is the order of the id lines at the end of full_text, while the
    // slots are numbered for each kind on its own.
    int s = feature("pt", "m", "N");
    r.point_mag[s] = 1.0 / 3.0;
    r.point_loc[s] = 1e-7;
    s = feature("su", "", "");
    r.support_loc[s] = 0.0;
    r.support_type[s] = "cant";
    s = feature("di", "m", "kg");
    r.dist_start_mag[s] = 1e-7;
    // The negative end is the larger one in size and sets the scale of 40 given below.
    r.dist_end_mag[s] = -40.0;
    r.dist_start_loc[s] = 0.0;
    r.dist_end_loc[s] = 240.0;
    s = feature("pt", "m", "kg");
    // A removed load keeps its slot, its position and its id line; only its magnitude becomes 0.
    // The counts do not go down.
    r.point_mag[s] = 0.0; // removed
    r.point_loc[s] = 60.0;
    s = feature("mo", "m", "N");
    r.moment_mag[s] = 1234.5;
    r.moment_loc[s] = 240.0;
    s = feature("su", "m", "N");
    r.support_loc[s] = 120.0;
    r.support_type[s] = "simp";
    s = feature("di", "m", "N");
    r.dist_start_mag[s] = 0.0; // removed
    r.dist_end_mag[s] = 0.0;
    r.dist_start_loc[s] = 10.0;
    r.dist_end_loc[s] = 20.0;
    s = feature("su", "m", "N");
    // Supports have no magnitude, so removal is marked by the position. The type stays and is
    // still written.
    r.support_loc[s] = -1.0; // removed
    r.support_type[s] = "simp";
    s = feature("mo", "m", "kg");
    r.moment_mag[s] = 0.0; // removed
    r.moment_loc[s] = 100.0;
    s = feature("pt", "m", "N");
    r.point_mag[s] = -2500.0;
    r.point_loc[s] = 180.0;
    s = feature("su", "", "");
    r.support_loc[s] = 240.0;
    r.support_type[s] = "cant";
    // Matches the largest size among the point loads, that of -2500. The scale left unset gives
    // the empty field after 2500 on the second line of full_text.
    r.point_mag_max = 2500.0; // point_mag_max_prev never set
    r.moment_mag_max = 1234.5;
    // Set to 0 on purpose, in contrast to the scales left unset: it is written as "0" and must
    // come back as a value.
    r.moment_mag_max_prev = 0.0;
    r.dist_mag_max = 40.0; // dist_mag_max_prev never set
    r.point_labelled = r.point_count;
    // Below the two distributed loads there are, so a reader that recomputed the number instead of
    // keeping it would be noticed.
    r.dist_labelled = 1;
    r.moment_labelled = r.moment_count;
    r.support_labelled = r.support_count;
    return m;
}

const char* const full_text = "3,2,2,4,3,1,2,4,11,\r\n"
                              "240,2500,,1234.5,0,40,\r\n"
                              "0.3333333,1E-07,2.9E+07,200000,#FALSE#,#TRUE#\r\n"
                              "0.333333333333333,1E-07\r\n"
                              "0,60\r\n"
                              "-2500,180\r\n"
                              "1E-07,-40,0,240\r\n"
                              "0,0,10,20\r\n"
                              "1234.5,240\r\n"
                              "0,100\r\n"
                              "0,\"cant\"\r\n"
                              "120,\"simp\"\r\n"
                              "-1,\"simp\"\r\n"
                              "240,\"cant\"\r\n"
                              "\"pt1\",\"m\",\"N\"\r\n"
                              "\"su1\",\"\",\"\"\r\n"
                              "\"di1\",\"m\",\"kg\"\r\n"
                              "\"pt2\",\"m\",\"kg\"\r\n"
                              "\"mo1\",\"m\",\"N\"\r\n"
                              "\"su2\",\"m\",\"N\"\r\n"
                              "\"di2\",\"m\",\"N\"\r\n"
                              "\"su3\",\"m\",\"N\"\r\n"
                              "\"mo2\",\"m\",\"kg\"\r\n"
                              "\"pt3\",\"m\",\"N\"\r\n"
                              "\"su4\",\"\",\"\"\r\n";

// A small valid English file, one line per entry, for the malformed cases.
Lines base_lines()
{
    // The numbers beside the entries are the indexes base_with takes, so a new line in the middle
    // would shift the cases. The scales 100, 30 and 5 equal the largest load of their kind;
    // raising any of those loads alone makes the file invalid.
    return {
        "2,1,1,2,2,1,1,2,6,",                 // 0
        "120,100,50,30,0,5,0",                // 1
        "2,10,2.9E+07,10000,#FALSE#,#FALSE#", // 2
        "100,60",                             // 3  pt1
        "-50,120",                            // 4  pt2
        "5,-2,10,20",                         // 5  di1
        "30,0",                               // 6  mo1
        "0,\"cant\"",                         // 7  su1
        "120,\"simp\"",                       // 8  su2
        "\"pt1\",\"ft\",\"lb\"",              // 9
        "\"di1\",\"ft\",\"pf\"",              // 10
        "\"su1\",\"ft\",\"lb\"",              // 11
        "\"mo1\",\"ft\",\"pf\"",              // 12
        "\"pt2\",\"in\",\"lb\"",              // 13
        "\"su2\",\"ft\",\"lb\"",              // 14
    };
}

// Each change replaces a whole entry, and the index must be from 0 to 14, as it is not checked. To
// add a line, a change puts "\r\n" inside its text; the cases with three supports do so, and raise
// the counts in entry 0 to match.
std::string base_with(std::initializer_list<std::pair<int, const char*>> changes)
{
    Lines l = base_lines();
    for (const auto& [i, text] : changes) l[static_cast<size_t>(i)] = text;
    return joined(l);
}

// A version-1 file: five fields on line 3, one intensity per distributed
// load.
const char* const version1_text = "1,2,0,1,1,2,0,1,4,\r\n"
                                  "120,100,0,0,0,5,0\r\n"
                                  "2,10,2.9E+07,10000,#TRUE#\r\n"
                                  "100,60\r\n"
                                  "5,0,120\r\n"
                                  "-2.5,30,40\r\n"
                                  "0,\"simp\"\r\n"
                                  "\"pt1\",\"ft\",\"lb\"\r\n"
                                  "\"di1\",\"ft\",\"pf\"\r\n"
                                  "\"di2\",\"in\",\"pi\"\r\n"
                                  "\"su1\",\"ft\",\"lb\"\r\n";

// The six commas after 120 leave all six scales empty. With every count 0 the file ends after the
// third line.
const char* const no_features_text = "0,0,0,0,0,0,0,0,0,\r\n"
                                     "120,,,,,,\r\n"
                                     "0,0,0,10000,#TRUE#,#FALSE#\r\n";

// --- Round trip ---------------------------------------------------------------

TEST(LoadFileRoundTrip, EveryKindWithRemovedFeaturesAndUnsetScales)
{
    const auto m = full_model();
    const std::string text = write_load_file(*m);
    EXPECT_EQ(text, full_text);

    auto back = std::make_unique<Model>();
    ASSERT_TRUE(read_load_file(text, LoadFileVersion::current, *back));
    EXPECT_TRUE(keeps_invariants(*back));
    // Compares the second save with the first. The model itself may differ from the original in
    // the digits that the text did not keep.
    EXPECT_EQ(write_load_file(*back), text);

    // Never-set scales come back empty (and so are written empty again);
    // a written 0 comes back as a value.
    EXPECT_TRUE(back->point_mag_max_prev.is_empty());
    EXPECT_TRUE(back->dist_mag_max_prev.is_empty());
    EXPECT_FALSE(back->moment_mag_max_prev.is_empty());

    // Doubles at 15 digits, singles at 7.
    EXPECT_NEAR(back->point_mag[1], 1.0 / 3.0, 1e-15);
    // Exact, because 1E-07 loses nothing as text. The magnitude 1/3 above is saved as
    // 0.333333333333333 and comes back about 3E-16 lower, hence the tolerance there.
    EXPECT_EQ(back->point_loc[1].value(), 1e-7);
    EXPECT_EQ(back->dist_start_mag[1], 1e-7);
    EXPECT_EQ(back->modulus_of_elasticity, 2.9e7f);
    EXPECT_EQ(back->moment_of_inertia, 1e-7f);
    // The text 0.3333333 lies about 4E-08 below the single that was saved, which is within the
    // tolerance.
    EXPECT_NEAR(back->fiber_distance, 1.0f / 3.0f, 1e-7f);

    // Removed features stay as they were held.
    EXPECT_EQ(back->point_mag[2].value(), 0.0);
    EXPECT_EQ(back->dist_start_mag[2], 0.0);
    EXPECT_EQ(back->dist_end_mag[2], 0.0);
    EXPECT_EQ(back->moment_mag[2].value(), 0.0);
    EXPECT_EQ(back->support_loc[3].value(), -1.0);

    // The labelled counts come back as the file holds them.
    EXPECT_EQ(back->dist_labelled, 1);
    EXPECT_EQ(back->support_labelled, 4);
    EXPECT_TRUE(back->metric);
    EXPECT_FALSE(back->inch_display);
    // Place 11 in the list is the fourth support. Ids are looked up by place, not by slot.
    EXPECT_EQ(back->feature_id[11], "su4");
    EXPECT_EQ(back->feature_loc_unit[11], "");
    EXPECT_EQ(back->feature_mag_unit[3], "kg");
}

TEST(LoadFileRoundTrip, ModelWithoutFeaturesWritesThreeLines)
{
    auto m = std::make_unique<Model>();
    ASSERT_TRUE(read_load_file(no_features_text, LoadFileVersion::current, *m));
    // The text has to match byte for byte, so the empty scales must be written as bare commas and
    // not as zeros.
    EXPECT_EQ(write_load_file(*m), no_features_text);
    for (const OptDouble* s : {&m->point_mag_max, &m->point_mag_max_prev, &m->moment_mag_max,
                               &m->moment_mag_max_prev, &m->dist_mag_max, &m->dist_mag_max_prev})
        EXPECT_TRUE(s->is_empty());
}

TEST(LoadFileRoundTrip, LfAloneEndsLinesAsCrLfDoes)
{
    auto m = std::make_unique<Model>();
    ASSERT_TRUE(read_load_file(replaced(full_text, "\r\n", "\n"), LoadFileVersion::current, *m));
    // Only the reader takes both line ends; the writer puts out CR LF whatever the file had.
    EXPECT_EQ(write_load_file(*m), full_text);
}

// The largest double is finite, but its 15-digit text rounds up past the
// largest double: a model holding it would be saved as a file that cannot
// be read. Such a file is refused when read.
TEST(LoadFileRoundTrip, ValueWhoseTextWouldOverflowIsRefused)
{
    // At 15 digits this length becomes 1.79769313486232E+308, which no double can hold. Nothing
    // else makes the file invalid: all positions stay within the longer beam, and the only fixed
    // end is at 0.
    const std::string text = base_with({{1, "1.7976931348623157E+308,100,50,30,0,5,0"}});
    auto m = std::make_unique<Model>();
    EXPECT_FALSE(read_load_file(text, LoadFileVersion::current, *m));
    // Just below, the text reads back and the file is taken.
    const std::string below = base_with({{1, "1.79769313486231E+308,100,50,30,0,5,0"}});
    ASSERT_TRUE(read_load_file(below, LoadFileVersion::current, *m));
    auto again = std::make_unique<Model>();
    EXPECT_TRUE(read_load_file(write_load_file(*m), LoadFileVersion::current, *again));
}

// A string field without quotes runs to the next delimiter, so it could
// hold a double quote, which written back between quotes would end the
// string early: such a field is refused.
TEST(LoadFileRoundTrip, AQuoteInAnUnquotedStringIsRefused)
{
    // Entry 11 is the line of su1. Its last field opens without a quote and ends with one, so the
    // quote would be part of the string.
    const std::string text = base_with({{11, "\"su1\",\"ft\",lb\""}});
    auto m = std::make_unique<Model>();
    EXPECT_FALSE(read_load_file(text, LoadFileVersion::current, *m));
    // The expectation above does not end the test. For a reader that takes the file, the steps
    // below go on to show whether the unit survives being saved and read again.
    if (!read_load_file(text, LoadFileVersion::current, *m)) return;
    const std::string saved = write_load_file(*m);
    auto again = std::make_unique<Model>();
    ASSERT_TRUE(read_load_file(saved, LoadFileVersion::current, *again));
    // Index 3 is the place of su1 in the feature list, after pt1 and di1.
    EXPECT_EQ(again->feature_mag_unit[3], m->feature_mag_unit[3]);
    EXPECT_EQ(write_load_file(*again), saved);
}

// --- Version 1 ----------------------------------------------------------------

TEST(LoadFileVersion1, IsEnglishWithUniformDistributedLoads)
{
    auto m = std::make_unique<Model>();
    // Set beforehand to prove that the reader itself turns metric off, since a version-1 file has
    // no such flag. For this the test calls read_load_file directly: reads() would blank the flag
    // first.
    m->metric = true;
    ASSERT_TRUE(read_load_file(version1_text, LoadFileVersion::version1, *m));
    EXPECT_TRUE(keeps_invariants(*m));
    EXPECT_FALSE(m->metric);
    EXPECT_TRUE(m->inch_display);
    ASSERT_EQ(m->dist_count, 2);
    // The file gives one intensity, 5, and the reader must store it at both ends.
    EXPECT_EQ(m->dist_start_mag[1], 5.0);
    EXPECT_EQ(m->dist_end_mag[1], 5.0);
    EXPECT_EQ(m->dist_start_mag[2], -2.5);
    EXPECT_EQ(m->dist_end_mag[2], -2.5);
    EXPECT_EQ(m->dist_start_loc[2].value(), 30.0);
    EXPECT_EQ(m->dist_end_loc[2].value(), 40.0);
    EXPECT_EQ(m->support_type[1], "simp");
    EXPECT_EQ(m->feature_id[4], "su1");

    // Saved again, it is a current-version file of the same model.
    const std::string saved = write_load_file(*m);
    // The saved text shows both changes of format: a metric flag after #TRUE#, and each intensity
    // written twice, so "5,0,120" has become "5,5,0,120".
    EXPECT_NE(saved.find("10000,#TRUE#,#FALSE#\r\n100,60\r\n5,5,0,120\r\n-2.5,-2.5,30,40\r\n"), std::string::npos) << saved;
}

TEST(LoadFileVersion1, EachVersionRefusesTheOther)
{
    auto m = std::make_unique<Model>();
    // The metric flag lands where the first point load is read.
    EXPECT_FALSE(reads(joined(base_lines()), LoadFileVersion::version1, *m));
    // The point load's magnitude lands where the metric flag is read.
    EXPECT_FALSE(reads(version1_text, LoadFileVersion::current, *m));
}

// --- Accepted and refused files -------------------------------------------------

struct FileCase {
    // Shown through SCOPED_TRACE when a check fails, so it should tell the cases apart.
    const char* name;
    std::string text;
};

TEST(LoadFileRead, AcceptsTheEdgesOfWhatAModelMayHold)
{
    // The cases with many digits rest on what 15 digits can show. 10.0000000000001 has exactly 15,
    // so it stays apart from 10 when saved; likewise 119.999999999999 from 120. Digits beyond that
    // are fine where nothing depends on them, as in a load at 60.000000000000007.
    const std::vector<FileCase> cases = {
        {"the base file", joined(base_lines())},
        {"LF line ends", joined(base_lines(), "\n")},
        {"no features, every scale empty", no_features_text},
        {"empty count fields read as 0", "0,,,,0,,,,,\r\n120,,,,,,\r\n0,0,0,10000,#TRUE#,#FALSE#\r\n"},
        {"numbers without a leading zero, blanks around fields",
         base_with({{3, " .5 , 60 "}, {4, "-.5,120"}})},
        {"loads at both ends of the beam", base_with({{3, "100,0"}, {4, "-50,120"}, {6, "30,120"}})},
        {"resolution 1", base_with({{2, "2,10,2.9E+07,1,#FALSE#,#FALSE#"}})},
        {"resolution 200000", base_with({{2, "2,10,2.9E+07,200000,#FALSE#,#FALSE#"}})},
        {"fixed ends at both ends", base_with({{8, "120,\"cant\""}})},
        {"two removed supports at -1", base_with({{7, "-1,\"cant\""}, {8, "-1,\"simp\""}})},
        {"a removed fixed end beside two live ones",
         base_with({{0, "2,1,1,3,2,1,1,3,7,"},
                    {8, "120,\"cant\"\r\n-1,\"cant\""},
                    {14, "\"su2\",\"ft\",\"lb\"\r\n\"su3\",\"ft\",\"lb\""}})},
        {"scales equal to the largest magnitudes", base_with({{1, "120,100,100,30,30,5,5"}})},
        {"labelled counts below the counts", base_with({{0, "2,1,1,2,0,0,0,1,6,"}})},
        {"features listed in any order",
         base_with({{9, "\"su2\",\"ft\",\"lb\""}, {14, "\"pt1\",\"ft\",\"lb\""}})},
        {"numbers with more digits than a file keeps",
         base_with({{3, "99.999999999999986,60.000000000000007"}, {5, "5,-2,10.000000000000002,20"}})},
        {"a distributed load whose ends 15 digits tell apart", base_with({{5, "5,-2,10,10.0000000000001"}})},
        {"two supports that 15 digits tell apart",
         base_with({{7, "119.999999999999,\"simp\""}, {8, "120,\"simp\""}})},
        {"a fixed end at the beam's end in other words",
         base_with({{1, "1.2E+02,100,50,30,0,5,0"}, {8, "120.0,\"cant\""}})},
    };
    auto m = std::make_unique<Model>();
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fatal check, because the invariants mean nothing for a model whose reading failed.
        ASSERT_TRUE(reads(c.text, LoadFileVersion::current, *m)) << c.text;
        EXPECT_TRUE(keeps_invariants(*m));
    }
}

// Each refusal must come from the reader alone, before a model is used. A new rule in the reader
// needs a case here, and usually one just inside the limit among the accepted files.
TEST(LoadFileRead, RefusesMalformedFiles)
{
    std::string whole = joined(base_lines());
    // The cases for too many slots also raise feature_count, so that the sum still agrees: 51 + 1
    // + 1 + 2 is 55. The case with a count above the sum adds a seventh id line, so the file does
    // not simply end early. 119.99999999999999 differs from 120 as a double, but 15 digits turn it
    // into 120.
    const std::vector<FileCase> cases = {
        {"empty file", ""},
        {"line 1 only", "2,1,1,2,2,1,1,2,6,\r\n"},
        {"file ends before the last feature", whole.substr(0, whole.rfind("\"su2\""))},
        {"last line cut inside a string", whole.substr(0, whole.size() - 4)},
        {"a point load line with one field", base_with({{3, "100"}})},
        {"a distributed load line with three fields", base_with({{5, "5,10,20"}})},
        {"line 3 without the metric flag", base_with({{2, "2,10,2.9E+07,10000,#FALSE#"}})},
        {"text for a count", base_with({{0, "two,1,1,2,2,1,1,2,6,"}})},
        {"text for c", base_with({{2, "c,10,2.9E+07,10000,#FALSE#,#FALSE#"}})},
        {"text for a flag", base_with({{2, "2,10,2.9E+07,10000,yes,#FALSE#"}})},
        {"text for a position", base_with({{3, "100,abc"}})},
        {"51 point loads", base_with({{0, "51,1,1,2,2,1,1,2,55,"}})},
        {"51 distributed loads", base_with({{0, "2,51,1,2,2,1,1,2,56,"}})},
        {"51 moments", base_with({{0, "2,1,51,2,2,1,1,2,56,"}})},
        {"21 supports", base_with({{0, "2,1,1,21,2,1,1,2,25,"}})},
        {"171 features", base_with({{0, "2,1,1,2,2,1,1,2,171,"}})},
        {"a negative count", base_with({{0, "-1,1,1,2,0,1,1,2,3,"}})},
        {"a negative labelled count", base_with({{0, "2,1,1,2,-1,1,1,2,6,"}})},
        {"a fractional count", base_with({{0, "1.5,1,1,2,1,1,1,2,6,"}})},
        {"a count of 32768", base_with({{0, "32768,1,1,2,2,1,1,2,6,"}})},
        {"unknown kind code", base_with({{12, "\"xx1\",\"ft\",\"pf\""}})},
        {"kind code alone", base_with({{12, "\"mo\",\"ft\",\"pf\""}})},
        {"an id with a sign", base_with({{12, "\"mo+1\",\"ft\",\"pf\""}})},
        {"an id naming a slot beyond its count", base_with({{13, "\"pt3\",\"in\",\"lb\""}})},
        {"an id naming slot 0", base_with({{13, "\"pt0\",\"in\",\"lb\""}})},
        {"the same slot named twice", base_with({{13, "\"pt1\",\"in\",\"lb\""}})},
        {"a number beyond double range", base_with({{1, "1e999,100,50,30,0,5,0"}})},
        {"a single beyond float range", base_with({{2, "2,10,1E+39,10000,#FALSE#,#FALSE#"}})},
        {"infinity", base_with({{3, "inf,60"}})},
        {"not a number", base_with({{3, "nan,60"}})},
        {"resolution 0", base_with({{2, "2,10,2.9E+07,0,#FALSE#,#FALSE#"}})},
        {"resolution empty", base_with({{2, "2,10,2.9E+07,,#FALSE#,#FALSE#"}})},
        {"resolution 300000", base_with({{2, "2,10,2.9E+07,300000,#FALSE#,#FALSE#"}})},
        {"beam length 0", base_with({{1, "0,100,50,30,0,5,0"}, {3, "100,0"}, {4, "-50,0"}})},
        {"beam length empty", base_with({{1, ",100,50,30,0,5,0"}})},
        {"beam length negative", base_with({{1, "-120,100,50,30,0,5,0"}})},
        {"support type xyz", base_with({{8, "120,\"xyz\""}})},
        {"support type empty", base_with({{8, "120,\"\""}})},
        {"three fixed ends",
         base_with({{0, "2,1,1,3,2,1,1,3,7,"},
                    {8, "120,\"cant\"\r\n60,\"cant\""},
                    {14, "\"su2\",\"ft\",\"lb\"\r\n\"su3\",\"ft\",\"lb\""}})},
        {"a fixed end mid-beam", base_with({{8, "60,\"cant\""}})},
        {"two live supports at one place", base_with({{7, "120,\"simp\""}})},
        {"a removed support at -2", base_with({{8, "-2,\"simp\""}})},
        {"a distributed load with start = end", base_with({{5, "5,-2,20,20"}})},
        {"a distributed load with start > end", base_with({{5, "5,-2,20,10"}})},
        // The file keeps 15 digits: these would be saved as a file that
        // cannot be read.
        {"a distributed load whose ends differ past the 15th digit",
         base_with({{5, "5,-2,10,10.000000000000002"}})},
        {"a distributed load whose ends differ in the 17th digit", base_with({{5, "5,-2,19.999999999999996,20"}})},
        {"two live supports that differ past the 15th digit",
         base_with({{7, "119.99999999999999,\"simp\""}, {8, "120,\"simp\""}})},
        {"two live supports at one place in other words",
         base_with({{7, "1.2E+02,\"simp\""}, {8, "120.00,\"simp\""}})},
        {"a point load beyond the beam", base_with({{3, "100,121"}})},
        {"a point load before the beam", base_with({{3, "100,-1"}})},
        {"a distributed load beyond the beam", base_with({{5, "5,-2,10,130"}})},
        {"a moment beyond the beam", base_with({{6, "30,120.5"}})},
        {"a support beyond the beam", base_with({{8, "200,\"simp\""}})},
        {"point scale smaller than a load", base_with({{1, "120,99,50,30,0,5,0"}})},
        {"point scale below a negative load", base_with({{4, "-150,120"}})},
        {"distributed scale smaller than an end intensity", base_with({{5, "5,-6,10,20"}})},
        {"moment scale smaller than a moment", base_with({{6, "-31,0"}})},
        {"a negative scale", base_with({{1, "120,100,-1,30,0,5,0"}})},
        {"labelled above count", base_with({{0, "2,1,1,2,3,1,1,2,6,"}})},
        {"feature_count below the sum", base_with({{0, "2,1,1,2,2,1,1,2,5,"}})},
        {"feature_count above the sum", base_with({{0, "2,1,1,2,2,1,1,2,7,"}, {14, "\"su2\",\"ft\",\"lb\"\r\n\"pt1\",\"ft\",\"lb\""}})},
        {"an unterminated string", base_with({{14, "\"su2,\"ft\",\"lb\""}})},
    };
    auto m = std::make_unique<Model>();
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Not fatal, so one wrongly accepted file does not hide the cases after it.
        EXPECT_FALSE(reads(c.text, LoadFileVersion::current, *m)) << c.text;
    }
}

// --- Mutations ------------------------------------------------------------------

// The unquoted fields of a text that read as numbers: where each starts and
// how long it is.
struct NumberField {
    // Offsets into the text that was scanned. Any edit that changes the length makes them stale,
    // so they may only be used with that same text.
    size_t at, size;
    double value;
};

std::vector<NumberField> number_fields(const std::string& text)
{
    std::vector<NumberField> found;
    size_t begin = 0;
    // Runs one step past the end, so that a last field with no delimiter behind it is closed too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') continue;
        double v = 0;
        // The length is tested first, which skips empty fields such as the gap between CR and LF
        // and keeps text[begin] in range. In "120,,5" this finds 120 at 0 and 5 at 5.
        if (i > begin && text[begin] != '"' && parse_number(std::string_view(text).substr(begin, i - begin), v))
            found.push_back({begin, i - begin, v});
        begin = i + 1;
    }
    return found;
}

// The double `ulps` steps away from v, written with all 17 digits: most
// such neighbours differ from v only past the 15th digit.
std::string neighbour(double v, int ulps)
{
    // The direction is an infinity, so each step moves one double up or down whatever the sign of
    // v. From 0 a single step down gives a tiny negative number, which is already off the beam.
    const double towards = ulps < 0 ? -HUGE_VAL : HUGE_VAL;
    for (int k = ulps < 0 ? -ulps : ulps; k > 0; --k) v = std::nextafter(v, towards);
    // 17 digits are enough to tell any two doubles apart. One step above 10 is written as
    // 10.000000000000002, and one step below 20 as 19.999999999999996.
    return number_text(v, 17);
}

// A number with digits added deep in its mantissa: zeros and then one
// digit at the 15th, 16th or 17th significant place, before any exponent.
// "10" becomes 10.000000000000002 or the like, "2.9E+07" 2.90000000000004E+07.
std::string with_deep_digits(const std::string& number, int place, char digit)
{
    // Without an exponent the position is npos, and the substr below then takes the whole number
    // as mantissa.
    const size_t e = number.find_first_of("Ee");
    std::string mantissa = number.substr(0, e);
    const std::string exponent = e == std::string::npos ? std::string() : number.substr(e);
    while (!mantissa.empty() && mantissa.back() == ' ') mantissa.pop_back();
    int significant = 0;
    bool started = false;
    for (char c : mantissa) {
        // Leading zeros do not count as significant, but zeros after the first other digit do:
        // "0.05" has one significant digit and "100" has three.
        if (c >= '1' && c <= '9') started = true;
        if (started && c >= '0' && c <= '9') ++significant;
    }
    // The point must be there before zeros are added; otherwise they would multiply the number by
    // powers of ten.
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    // Fills up to one digit short of the place. For "10" and place 17 this adds 14 zeros, and the
    // digit 2 then gives 10.000000000000002. A number that is already long enough just gets the
    // digit at its end. For "0" nothing counts as significant, so place 16 with digit 2 gives
    // 2E-16.
    for (; significant + 1 < place; ++significant) mantissa += '0';
    return mantissa + digit + exponent;
}

// Takes the text by value, so the caller's copy keeps its length and the offsets found in it can
// be used again for the next replacement.
std::string with_field(std::string text, const NumberField& f, const std::string& value)
{
    return text.replace(f.at, f.size, value);
}

// Small damage of every kind a file can take: a changed byte, an inserted
// delimiter, quote, digit, exponent, sign or line end, a deleted run, a cut;
// and numbers that a file cannot keep apart: digits added past the 15th, a
// number moved to a neighbouring double, one field's number given to
// another as it is or a little beside it.
std::string mutated(std::string text, std::mt19937& rng)
{
    static const std::string inserts = ",\"0123456789E-\r\n";
    static const std::string flips = ",\"0123456789E-+.\r\n #TRUEFALScimpnt";
    // Gives 0 to n - 1. n must be above 0, since n - 1 would wrap around; that is why the empty
    // text and the empty list of numbers are handled before it is called.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int edits = 1 + static_cast<int>(pick(3));
    for (int e = 0; e < edits; ++e) {
        // May equal the size of the text. That is a valid place to insert or to cut but not to
        // read, so the flips and the deletion test it again.
        const size_t at = text.empty() ? 0 : pick(text.size() + 1);
        // Scanned anew for each edit, because the edit before may have moved, changed or destroyed
        // fields.
        const std::vector<NumberField> numbers = number_fields(text);
        // Points into the list of this round. It is null once the text holds no number, and it may
        // be the same field as g.
        const NumberField* f = numbers.empty() ? nullptr : &numbers[pick(numbers.size())];
        const NumberField* g = numbers.empty() ? nullptr : &numbers[pick(numbers.size())];
        // Nine equally likely choices, two of which insert a character, so insertions come up
        // twice as often as any other edit.
        switch (pick(9)) {
        case 0: // flip to a character of the syntax
            if (at < text.size()) text[at] = flips[pick(flips.size())];
            break;
        case 1: // flip to any byte
            if (at < text.size()) text[at] = static_cast<char>(pick(256));
            break;
        case 2:
        case 3:
            text.insert(at, 1, inserts[pick(inserts.size())]);
            break;
        case 4:
            // Removes one to three characters, or fewer when the text ends first.
            if (at < text.size()) text.erase(at, 1 + pick(3));
            break;
        case 5:
            text.resize(at);
            break;
        case 6:
            if (f)
                text = with_field(text, *f,
                                  with_deep_digits(text.substr(f->at, f->size), 15 + static_cast<int>(pick(3)),
                                                   static_cast<char>('1' + pick(9))));
            break;
        case 7:
            // Moves by -8 to 8 doubles. With 0 the value stays the same, but it is written anew
            // with up to 17 digits.
            if (f) text = with_field(text, *f, neighbour(f->value, static_cast<int>(pick(17)) - 8));
            break;
        case 8: // another field's number, as it is or a little beside it
            if (f && g) {
                // Copied out before the text is changed, since the replacement may shift the field
                // it comes from.
                const std::string n = text.substr(g->at, g->size);
                const int how = static_cast<int>(pick(3));
                text = with_field(text, *f,
                                  how == 0   ? n
                                  : how == 1 ? neighbour(g->value, static_cast<int>(pick(17)) - 8)
                                             : with_deep_digits(n, 15 + static_cast<int>(pick(3)),
                                                                static_cast<char>('1' + pick(9))));
            }
            break;
        }
    }
    return text;
}

// Whatever a reader accepts keeps the invariants and is saved as a file
// that reads back to the same text.
void check_accepted(const std::string& text, LoadFileVersion version, Model& a, Model& b, int& accepted)
{
    // A refusal is a good result for a damaged text. Only accepted texts are counted and checked
    // further.
    if (!reads(text, version, a)) return;
    ++accepted;
    const ::testing::AssertionResult kept = keeps_invariants(a);
    // A fatal failure returns from this helper only, not from the test. Callers have to ask
    // HasFatalFailure() after each call.
    ASSERT_TRUE(kept) << "accepted:\n" << text;
    const std::string saved = write_load_file(a);
    // Always read as the current version, because that is what the writer produces, even from a
    // model that came from a version-1 file.
    ASSERT_TRUE(reads(saved, LoadFileVersion::current, b)) << "accepted:\n" << text << "\nsaved:\n" << saved;
    // Compared with the saved text and not with the input, which may have LF line ends or more
    // digits than a save keeps.
    ASSERT_EQ(write_load_file(b), saved) << "accepted:\n" << text;
}

TEST(LoadFileMutation, AcceptedMutantsKeepInvariantsAndSaveUnchanged)
{
    // Two simple supports, so that a mutant can bring them together.
    const std::string simple_supports = base_with({{7, "60,\"simp\""}});
    const std::vector<std::string> seeds = {joined(base_lines()), full_text, version1_text, no_features_text,
                                            simple_supports};
    const std::vector<std::string> small = {joined(base_lines()), version1_text, no_features_text};
    auto a = std::make_unique<Model>();
    auto b = std::make_unique<Model>();
    const LoadFileVersion versions[] = {LoadFileVersion::current, LoadFileVersion::version1};
    int accepted = 0;

    // Every prefix is tried, from the empty text to the whole seed, and by both readers. The whole
    // seed is included, so some texts are certain to reach the checks behind the first read.
    for (const std::string& seed : small)
        for (size_t n = 0; n <= seed.size(); ++n)
            for (LoadFileVersion v : versions) {
                check_accepted(seed.substr(0, n), v, *a, *b, accepted);
                // Without this the loops would go on after a failure and repeat it for many more
                // texts.
                if (HasFatalFailure()) return;
            }

    // Every number field given another field's number, moved a few doubles
    // up or down or with digits past the 15th: two supports, or a load's
    // two ends, that only the 16th digit tells apart.
    for (const std::string& seed : {joined(base_lines()), simple_supports}) {
        const std::vector<NumberField> numbers = number_fields(seed);
        for (const NumberField& to : numbers)
            for (const NumberField& from : numbers) {
                // The number as the seed spells it, so that with_deep_digits extends the written
                // digits; neighbour works from the parsed value instead.
                const std::string n = seed.substr(from.at, from.size);
                for (const std::string& value :
                     {neighbour(from.value, -3), neighbour(from.value, -1), neighbour(from.value, 1),
                      neighbour(from.value, 3), with_deep_digits(n, 16, '2'), with_deep_digits(n, 17, '9')}) {
                    // Example: the support at 60 given the neighbour below 120 becomes
                    // 119.99999999999999, which would be saved as 120, on top of the other
                    // support. A reader that took it would fail when the saved file is read back.
                    check_accepted(with_field(seed, to, value), LoadFileVersion::current, *a, *b, accepted);
                    if (HasFatalFailure()) return;
                }
            }
    }

    // A fixed seed makes a failure repeatable. The generator's numbers are set by the C++ standard
    // but those of uniform_int_distribution are not, so another standard library may produce other
    // mutants.
    std::mt19937 rng(20240611u);
    // With five seeds this makes 25,000 mutants, each tried by both readers.
    constexpr int mutants_per_seed = 5000;
    for (const std::string& seed : seeds)
        for (int i = 0; i < mutants_per_seed; ++i) {
            // Each mutant starts from the untouched seed, so damage does not pile up beyond the
            // one to three edits made in a call.
            const std::string text = mutated(seed, rng);
            for (LoadFileVersion v : versions) {
                check_accepted(text, v, *a, *b, accepted);
                if (HasFatalFailure()) return;
            }
        }
    // Some mutants must get through, or the checks above checked nothing.
    EXPECT_GT(accepted, 100);
}

} // namespace
