#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/model.h"

// Answers the engine's questions from a queue and keeps what was shown.
class ScriptedMessages : public MessageSink {
public:
    std::vector<EngineMessage> shown;
    std::deque<MessageReply> replies;

    MessageReply show(const EngineMessage& message) override;
};

// Builders for test models, in internal units; each appends a feature the
// way the dialogs do (next slot, next feature number, its id).
void set_beam(Model& m, double length, int resolution = 10000);
int add_point(Model& m, double P, double a);
int add_dist(Model& m, double a, double b, double w1, double w2);
int add_moment(Model& m, double M, double a);
int add_support(Model& m, double x, const std::string& type = "simp");
void set_section(Model& m, float I, float E, float c);

// The grid index (1-based) of position x, for positions on grid points.
int grid_index(const Model& m, double x);
