#include <gtest/gtest.h>

#include <memory>

#include "files/loadfile.h"
#include "model/model.h"

namespace {

// A 10 ft English beam whose only feature is a 100 lb point load entered
// in feet at 5 ft, saved after a reset, with c = 2, I = 10, E = 29e6.
std::unique_ptr<Model> example()
{
    auto m = std::make_unique<Model>();
    m->beam_length = 120.0;
    m->point_mag_max = 0.0;
    m->point_mag_max_prev = 0.0;
    m->moment_mag_max = 0.0;
    m->moment_mag_max_prev = 0.0;
    m->dist_mag_max = 0.0;
    m->dist_mag_max_prev = 0.0;
    m->resolution = 10000.0f;
    m->fiber_distance = 2.0f;
    m->moment_of_inertia = 10.0f;
    m->modulus_of_elasticity = 29000000.0f;
    const int s = append_feature(*m, "pt");
    m->point_mag[s] = 100.0;
    m->point_loc[s] = 60.0;
    m->feature_loc_unit[1] = "ft";
    m->feature_mag_unit[1] = "lb";
    m->point_mag_max_prev = m->point_mag_max;
    m->point_mag_max = 100.0;
    m->point_labelled = 1;
    return m;
}

TEST(LoadFile, ExampleByteForByte)
{
    EXPECT_EQ(write_load_file(*example()),
              "1,0,0,0,1,0,0,0,1,\r\n"
              "120,100,0,0,0,0,0\r\n"
              "2,10,2.9E+07,10000,#FALSE#,#FALSE#\r\n"
              "100,60\r\n"
              "\"pt1\",\"ft\",\"lb\"\r\n");
}

TEST(LoadFile, ExampleReadsBack)
{
    const std::string text = write_load_file(*example());
    auto m = std::make_unique<Model>();
    ASSERT_TRUE(read_load_file(text, LoadFileVersion::current, *m));
    EXPECT_EQ(write_load_file(*m), text);
}

} // namespace
