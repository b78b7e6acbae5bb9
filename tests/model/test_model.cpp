/*
 * Checks the plain rules of the model record: how an unset number reads, what a fresh model holds,
 * how feature ids are numbered and parsed back, and where appending stops. The append helpers
 * raise feature_count and write ids such as "su4" into the feature list, and feature_ref turns a
 * list position back into a kind and a slot. Positions and slots count from 1, which leaves 0 free
 * to mean no such feature or no room.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "model/model.h"
#include "support.h"

namespace {

TEST(OptDouble, EmptyReadsZeroButIsKnown)
{
    OptDouble v;
    EXPECT_TRUE(v.is_empty());
    EXPECT_EQ(v + 2.0, 2.0);
    EXPECT_TRUE(v == 0.0);
    EXPECT_FALSE(v < 0.0);
    // A written 0 compares equal to an empty value, so code that cares whether a number was given
    // has to ask is_empty.
    v = 0.0;
    EXPECT_FALSE(v.is_empty());
    v.clear();
    EXPECT_TRUE(v.is_empty());
    v *= 3.0; // a stored product is a written value
    EXPECT_FALSE(v.is_empty());
    EXPECT_EQ(v, 0.0);
}

TEST(Model, StartsEmpty)
{
    auto m = std::make_unique<Model>();
    EXPECT_EQ(m->feature_count, 0);
    EXPECT_TRUE(m->beam_length.is_empty());
    EXPECT_TRUE(m->point_mag_max.is_empty());
    EXPECT_TRUE(m->point_loc[50].is_empty());
    EXPECT_EQ(m->display_sig_figs, 0);
    EXPECT_EQ(m->resolution, 0.0f);
    EXPECT_FALSE(m->metric);
    // Room for 200,000 intervals: their 200,001 grid points are stored from index 1, with index 0
    // left over.
    EXPECT_EQ(m->bending_moment.size(), 200002u);
}

TEST(Model, IdsNumberEachKindApart)
{
    auto m = std::make_unique<Model>();
    add_support(*m, 0);
    add_point(*m, 1, 1);
    add_support(*m, 5);
    add_support(*m, 6);
    m->support_loc[1] = -1; // removing changes no number
    add_support(*m, 7);
    EXPECT_EQ(m->feature_count, 5);
    // The list reads su1, pt1, su2, su3, su4: position 5 holds the fourth support.
    EXPECT_EQ(m->feature_id[5], "su4");
    EXPECT_EQ(m->feature_id[2], "pt1");
    const FeatureRef r = feature_ref(*m, 5);
    EXPECT_EQ(r.kind, "su");
    EXPECT_EQ(r.slot, 4);
}

TEST(Model, FeatureRefRejectsIdsOutsideTheTables)
{
    auto m = std::make_unique<Model>();
    m->feature_count = 4;
    // One past a table of 50, one below the first slot, a blank where the number belongs, and no
    // kind at all.
    const std::array<std::string, 4> ids{"pt51", "su0", "mo 3", "x"};
    for (int f = 1; f <= 4; ++f) m->feature_id[f] = ids[f - 1];
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(feature_ref(*m, f).slot, 0) << f;
    EXPECT_EQ(feature_ref(*m, 0).slot, 0);
    EXPECT_EQ(feature_ref(*m, 171).slot, 0);
}

TEST(Model, AppendStopsAtCapacity)
{
    struct Case {
        const char* kind;
        int capacity;
    };
    for (const Case c : {Case{"pt", 50}, Case{"di", 50}, Case{"mo", 50}, Case{"su", 20}}) {
        auto m = std::make_unique<Model>();
        for (int k = 1; k <= c.capacity; ++k) ASSERT_EQ(append_feature(*m, c.kind), k);
        EXPECT_FALSE(has_room(*m, c.kind));
        EXPECT_EQ(append_feature(*m, c.kind), 0) << c.kind;
        EXPECT_EQ(m->feature_count, c.capacity);
    }
    // The feature list fills at 170 even with room in a table.
    auto m = std::make_unique<Model>();
    for (int k = 0; k < 50; ++k) {
        append_feature(*m, "pt");
        append_feature(*m, "di");
        append_feature(*m, "mo");
    }
    for (int k = 0; k < 20; ++k) append_feature(*m, "su");
    EXPECT_EQ(m->feature_count, 170);
    EXPECT_EQ(append_feature(*m, "pt"), 0);
    EXPECT_EQ(append_feature(*m, "zz"), 0);
}

} // namespace
