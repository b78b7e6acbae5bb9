/*
 * Builds small beam models for the tests and answers the engine's messages without a user. The add
 * functions append a feature first and write its values only into the slot they get back, so a
 * return of 0 means that nothing was stored.
 */
#include "support.h"

#include <cmath>

MessageReply ScriptedMessages::show(const EngineMessage& message)
{
    shown.push_back(message);
    // With no reply queued, a yes/no question is answered no and any other message ok.
    if (replies.empty()) return message.buttons == MessageButtons::yes_no ? MessageReply::no : MessageReply::ok;
    const MessageReply r = replies.front();
    replies.pop_front();
    return r;
}

void set_beam(Model& m, double length, int resolution)
{
    m.beam_length = length;
    m.resolution = static_cast<float>(resolution);
    m.display_sig_figs = 3;
}

int add_point(Model& m, double P, double a)
{
    const int s = append_feature(m, "pt");
    if (s) {
        m.point_mag[s] = P;
        m.point_loc[s] = a;
    }
    return s;
}

int add_dist(Model& m, double a, double b, double w1, double w2)
{
    const int s = append_feature(m, "di");
    if (s) {
        m.dist_start_loc[s] = a;
        m.dist_end_loc[s] = b;
        m.dist_start_mag[s] = w1;
        m.dist_end_mag[s] = w2;
    }
    return s;
}

int add_moment(Model& m, double M, double a)
{
    const int s = append_feature(m, "mo");
    if (s) {
        m.moment_mag[s] = M;
        m.moment_loc[s] = a;
    }
    return s;
}

int add_support(Model& m, double x, const std::string& type)
{
    const int s = append_feature(m, "su");
    if (s) {
        m.support_loc[s] = x;
        m.support_type[s] = type;
    }
    return s;
}

void set_section(Model& m, float I, float E, float c)
{
    m.moment_of_inertia = I;
    m.modulus_of_elasticity = E;
    m.fiber_distance = c;
}

int grid_index(const Model& m, double x)
{
    // Rounds rather than truncates, so a quotient just under a whole number still finds its point:
    // x = 50 on a beam of 100 at resolution 10000 gives 5001.
    return static_cast<int>(std::lround(x / m.beam_length * m.resolution)) + 1;
}
