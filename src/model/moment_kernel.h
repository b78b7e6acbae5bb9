#pragma once

#include <array>
#include <cstddef>

#include "model/model.h"

// The live loads of one moment calculation, packed once per run in table
// order. Removed loads (zero magnitude) add exactly zero to every sum, so
// leaving them out changes no bit. Fixed capacity: nothing is allocated
// per run. half = w1 / 2 is kept beside w1 because the sum uses it as is;
// computing it once gives the same bits as computing it per point.
struct PointTerm {
    double P, a;
};
struct DistTerm {
    double w1, a, b, k, half;
};
struct MomentTerm {
    double M, a;
};
struct SupportTerm {
    double x, R;
};

template <typename T, size_t Capacity>
struct TermList {
    std::array<T, Capacity> items{};
    size_t count = 0;
    void push_back(const T& t) noexcept
    {
        if (count < Capacity) items[count++] = t;
    }
    const T* begin() const noexcept { return items.data(); }
    const T* end() const noexcept { return items.data() + count; }
    size_t size() const noexcept { return count; }
};

struct MomentTerms {
    TermList<PointTerm, max_point_loads> points;
    TermList<DistTerm, max_dist_loads> dists;
    TermList<MomentTerm, max_moments> moments;
    TermList<SupportTerm, max_unknowns> supports;
    bool fixed = false;
    double fixed_moment = 0.0;
};

// The moment at x_i = i dx for i = first to last, stored in out[i + 1],
// several points at a time. Each point gets exactly the scalar sum: the
// same expressions, in table order, with no fused multiply-add, and a term
// a point has not reached leaves it untouched. Blocks of points are taken
// in increasing x, so dx must be above 0 and i dx finite (the caller
// checks). One version per instruction set; all give the same bits.
namespace moment_kernel {
inline constexpr int lanes = 8;
void portable(const MomentTerms& t, double dx, int first, int last, double* out) noexcept;
#if defined(SPANLOX_X86_64_KERNELS)
void avx2(const MomentTerms& t, double dx, int first, int last, double* out) noexcept;
void avx512(const MomentTerms& t, double dx, int first, int last, double* out) noexcept;
#endif
} // namespace moment_kernel
