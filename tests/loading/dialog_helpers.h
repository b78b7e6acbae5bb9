#pragma once

// What the feature-dialog tests share: finding controls, starting a beam
// in either unit system, and comparing stored values exactly.
#include <QPushButton>
#include <QRadioButton>
#include <bit>
#include <cstdint>

#include "loading/beam.h"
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
