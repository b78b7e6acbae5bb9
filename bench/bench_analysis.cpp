// The whole calculation, support list to deflection, for the largest model
// the tables hold (50 point loads, 50 linearly varying loads, 50 moments,
// 20 supports: 170 features) and for a beam with no loads; and the steps
// of a run one by one.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/analysis.h"
#include "model/model.h"
#include "model/response.h"

namespace {

class Silent : public MessageSink {
public:
    MessageReply show(const EngineMessage&) override { return MessageReply::no; }
};

void add_support(Model& m, double x, const char* type)
{
    const int s = append_feature(m, "su");
    m.support_loc[s] = x;
    m.support_type[s] = type;
}

std::unique_ptr<Model> largest(int resolution, bool fixed_ends)
{
    auto m = std::make_unique<Model>();
    const double L = 1200.0;
    m->beam_length = L;
    m->resolution = static_cast<float>(resolution);
    m->moment_of_inertia = 500.0f;
    m->modulus_of_elasticity = 29e6f;
    m->fiber_distance = 6.0f;
    for (int k = 1; k <= 50; ++k) {
        int s = append_feature(*m, "pt");
        m->point_mag[s] = 100.0 + 7.0 * k;
        m->point_loc[s] = L * k / 51.0;
        s = append_feature(*m, "di");
        m->dist_start_loc[s] = L * (k - 1) / 50.0;
        m->dist_end_loc[s] = L * (k - 1) / 50.0 + L / 3.0 > L ? L : L * (k - 1) / 50.0 + L / 3.0;
        m->dist_start_mag[s] = 2.0 + 0.1 * k;
        m->dist_end_mag[s] = 5.0 - 0.05 * k;
        s = append_feature(*m, "mo");
        m->moment_mag[s] = (k % 2 ? 1.0 : -1.0) * 1000.0 * k;
        m->moment_loc[s] = L * (k - 0.5) / 50.0;
    }
    if (fixed_ends) {
        add_support(*m, 0.0, "cant");
        add_support(*m, L, "cant");
        for (int k = 1; k <= 18; ++k) add_support(*m, L * k / 19.0, "simp");
    } else {
        for (int k = 0; k < 20; ++k) add_support(*m, L * k / 19.0, "simp");
    }
    return m;
}

std::unique_ptr<Model> unloaded(int resolution)
{
    auto m = std::make_unique<Model>();
    m->beam_length = 1200.0;
    m->resolution = static_cast<float>(resolution);
    m->moment_of_inertia = 500.0f;
    m->modulus_of_elasticity = 29e6f;
    m->fiber_distance = 6.0f;
    add_support(*m, 0.0, "simp");
    add_support(*m, 1200.0, "simp");
    return m;
}

void run(benchmark::State& state, Model& m)
{
    Silent silent;
    for (auto _ : state) {
        const AnalysisStatus s = run_analysis(m, silent, AnalysisScope::full);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(m.deflection_ei.data());
        benchmark::ClobberMemory();
    }
}

void BM_LargestSimpleSupports(benchmark::State& state)
{
    auto m = largest(static_cast<int>(state.range(0)), false);
    run(state, *m);
}

void BM_LargestFixedEnds(benchmark::State& state)
{
    auto m = largest(static_cast<int>(state.range(0)), true);
    run(state, *m);
}

void BM_NoLoads(benchmark::State& state)
{
    auto m = unloaded(static_cast<int>(state.range(0)));
    run(state, *m);
}

// The steps one at a time, on a model solved once: where the time goes.
// Second argument: the evaluation path (0 automatic, 1 scalar, 2 portable,
// 3 AVX2, 4 AVX-512), skipped when the CPU lacks it.
void BM_StepMoment(benchmark::State& state)
{
    auto m = largest(static_cast<int>(state.range(0)), false);
    const MomentSplit split{static_cast<MomentPath>(state.range(1))};
    if (!moment_path_available(split.path)) {
        state.SkipWithError("not supported by this CPU");
        return;
    }
    Silent silent;
    run_analysis(*m, silent, AnalysisScope::full);
    for (auto _ : state) {
        calc_moment(*m, split);
        benchmark::DoNotOptimize(m->bending_moment.data());
        benchmark::ClobberMemory();
    }
}

void BM_StepStress(benchmark::State& state)
{
    auto m = unloaded(static_cast<int>(state.range(0)));
    Silent silent;
    run_analysis(*m, silent, AnalysisScope::full);
    for (auto _ : state) {
        calc_stress(*m);
        benchmark::DoNotOptimize(m->bending_stress.data());
        benchmark::ClobberMemory();
    }
}

void BM_StepDeflectionSimple(benchmark::State& state)
{
    auto m = unloaded(static_cast<int>(state.range(0)));
    Silent silent;
    run_analysis(*m, silent, AnalysisScope::full);
    for (auto _ : state) {
        calc_deflection_simple(*m, m->solver_support_x[1], m->solver_support_x[2], silent);
        benchmark::DoNotOptimize(m->deflection_ei.data());
        benchmark::ClobberMemory();
    }
}

// The reactions alone (support list, equations, decomposition and
// substitution), for the largest system the tables hold: 22 unknowns.
void BM_StepReactions(benchmark::State& state)
{
    auto m = largest(10000, true);
    Silent silent;
    for (auto _ : state) {
        const AnalysisStatus s = run_analysis(*m, silent, AnalysisScope::reactions);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(m->eq_rhs.data());
        benchmark::ClobberMemory();
    }
}

// Slope and deflection of the largest model from its fixed end: every
// kind of place where the moment kinks or jumps, over the whole beam.
void BM_StepDeflectionFixed(benchmark::State& state)
{
    auto m = largest(static_cast<int>(state.range(0)), true);
    Silent silent;
    run_analysis(*m, silent, AnalysisScope::full);
    for (auto _ : state) {
        calc_deflection_fixed(*m, m->solver_support_x[1]);
        benchmark::DoNotOptimize(m->deflection_ei.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_StepMoment)->ArgsProduct({{200000}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepStress)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepDeflectionSimple)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepReactions)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StepDeflectionFixed)->Arg(200000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargestSimpleSupports)->Arg(200000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargestFixedEnds)->Arg(200000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NoLoads)->Arg(200000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
