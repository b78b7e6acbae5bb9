#pragma once

#include <QString>
#include <cstdint>

class beam;
class QLabel;
struct Model;

// The four labels of every feature on the Loading Screen: its number, its
// kind and two value texts, placed just beyond the end of its drawn symbol.
// Feature k's labels are the main window's controls
// label_base + 4(k - 1) + j, j = 0 to 3.

// Create the labels of slot n of a kind when n is above the labelled
// count (which rises to n at once); nothing for a removed slot. When the
// new feature raised its kind's scale, the earlier features' labels move.
void label_point_load(beam& w, int16_t n, int16_t& labelled, int16_t feat);
void label_dist_load(beam& w, int16_t n, int16_t& labelled, int16_t feat);
void label_moment(beam& w, int16_t n, int16_t& labelled, int16_t feat);
void label_support(beam& w, int16_t n, int16_t& labelled, int16_t feat);

// Four blank, invisible labels standing in for a removed feature read from
// a file, so the numbering of later labels holds.
void add_blank_labels(beam& w, int16_t feat);

// Sets again the vertical places of the labels of features 1 to feat - 1
// from the current scales.
void reposition_labels(beam& w, int16_t feat);

// Rewrites every present feature's value captions in the current units and
// significant figures; supports' reaction labels become empty.
void relabel_features(beam& w);

// The caption of value label j (2 or 3) of feature k by the caption rules.
QString value_caption(const Model& m, int k, int j);

// Label j of feature k, or nullptr when it does not exist.
QLabel* feature_label(const beam& w, int k, int j);

// Sets a label's caption; a label that sizes itself to its text (a
// support's reaction label) takes the new text's size, its left edge
// staying put.
void set_label_text(QLabel* l, const QString& text);

// Moves a label sideways, its left edge in twips.
void set_label_left(QLabel* l, double left);

// Where a label stands, in twips, as last set (kept on the label).
double label_left(const QLabel* l);
double label_top(const QLabel* l);
double label_width(const QLabel* l);
double label_height(const QLabel* l);
