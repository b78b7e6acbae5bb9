#pragma once

#include <string>
#include <string_view>

struct Model;

// The load configuration file: the whole beam model as text, in the
// system's field syntax (comma-separated fields, strings in double quotes,
// #TRUE# and #FALSE#, numbers in their text form, CR LF line ends).
//
//   1   the four counts, the four labelled counts, feature_count, and an
//       empty tenth field
//   2   beam_length and the six drawing scales (empty when never set)
//   3   c, I, E, resolution (single precision), inch_display, metric
//   then one line per point load (P, a), distributed load (w1, w2, a, b),
//   moment (M, a), support (x, "simp" or "cant"), and feature
//   ("id", "length tag", "force tag").
//
// Version 1 files, read only, have no metric flag on line 3 (they are
// English) and one uniform intensity per distributed load (w, a, b).

enum class LoadFileVersion { current, version1 };

// The text of the file for the model as it stands.
std::string write_load_file(const Model& m);

// Reads a whole file into `into`, a fresh model, and checks that what it
// read is a model the program can hold: counts within the tables, every
// feature naming one existing slot and every slot named once, labelled
// counts not above their counts, a beam length above 0, a resolution from
// 1 to 200,000, finite numbers, positions on the beam, distributed loads
// from left to right, live supports at distinct places (these two as the
// file's 15 digits tell places apart, so that its next save reads back),
// at most two fixed ends and only at the beam's ends, drawing scales
// covering their loads.
// Returns false at the first thing wrong; `into` is then to be dropped.
// LF alone ends a line as CR LF does.
bool read_load_file(std::string_view text, LoadFileVersion version, Model& into);

// Moves what a file holds (tables, feature list, beam length, scales,
// section, resolution, unit flags) from a model that read it into the
// program's model. The labelled counts are left for the labels to set.
void take_load_configuration(const Model& from, Model& to);
