#pragma once

// What the feature-dialog tests share: finding controls, starting a beam
// in either unit system, and comparing stored values exactly.
#include <QPushButton>
#include <QRadioButton>
#include <bit>
#include <cstdint>

#include <QAction>
#include <QLabel>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "support.h"

// Label places are kept in single precision.
inline double twips(double v) { return static_cast<double>(static_cast<float>(v)); }

inline bool same_bits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

template <typename T>
T* must(QObject* parent, const char* name)
{
    T* c = child<T>(parent, name);
    if (!c) qFatal("no control named %s", name);
    return c;
}

// A 100 ft (1200 in) English or 100 m metric beam on the Loading Screen.
inline beam* start(Harness& h, bool metric)
{
    if (!metric) return h.start();
    properties* p = h.open_start();
    must<QRadioButton>(p, "met")->click();
    must<QPushButton>(p, "Command1")->click();
    return h.ctx.main_window;
}

// The caption of Command1 (add or submit).
inline QString button(QDialog* d) { return must<QPushButton>(d, "Command1")->text(); }

// Edit Feature and Remove Feature from the menu, answering the number.
inline void edit(Harness& h, beam* w, int feature)
{
    h.prompts.input_replies.push_back(QString::number(feature));
    w->menu_item(QStringLiteral("editfeature"))->trigger();
}

inline void remove_by_menu(Harness& h, beam* w, int feature)
{
    h.prompts.input_replies.push_back(QString::number(feature));
    w->menu_item(QStringLiteral("removefeature"))->trigger();
}

// Label j of feature k: its caption, its left edge in twips.
inline QString caption(beam* w, int k, int j) { return feature_label(*w, k, j)->text(); }
inline double left(beam* w, int k, int j) { return label_left(feature_label(*w, k, j)); }

// Spoils feature k's labels, so a test sees what an edit sets again.
inline void scribble(beam* w, int k)
{
    for (int j = 0; j < 4; ++j) {
        set_label_left(feature_label(*w, k, j), 0);
        set_label_text(feature_label(*w, k, j), QStringLiteral("?"));
    }
}
