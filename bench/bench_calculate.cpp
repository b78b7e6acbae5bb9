// Calculate Stress and Deflection on the largest model the tables hold, at
// 200,000 intervals: from the command to the three diagrams drawn on the
// Calculations Screen (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/calculation.h"
#include "loading/properties.h"
#include "model/model.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "platform/workarea.h"
#include "results/momdisplay.h"

namespace {

void add_support(Model& m, double x, const char* type)
{
    const int s = append_feature(m, "su");
    m.support_loc[s] = x;
    m.support_type[s] = type;
}

void fill_largest(Model& m, int resolution)
{
    const double L = m.beam_length;
    for (int k = 1; k <= 50; ++k) {
        int s = append_feature(m, "pt");
        m.point_mag[s] = 100.0 + 7.0 * k;
        m.point_loc[s] = L * k / 51.0;
        s = append_feature(m, "di");
        m.dist_start_loc[s] = L * (k - 1) / 50.0;
        m.dist_end_loc[s] = std::min(L, L * (k - 1) / 50.0 + L / 3.0);
        m.dist_start_mag[s] = 2.0 + 0.1 * k;
        m.dist_end_mag[s] = 5.0 - 0.05 * k;
        s = append_feature(m, "mo");
        m.moment_mag[s] = (k % 2 ? 1.0 : -1.0) * 1000.0 * k;
        m.moment_loc[s] = L * (k - 0.5) / 50.0;
    }
    add_support(m, 0.0, "cant");
    add_support(m, L, "cant");
    for (int k = 1; k <= 18; ++k) add_support(m, L * k / 19.0, "simp");
    m.point_mag_max = 450;
    m.dist_mag_max = 7;
    m.moment_mag_max = 50000;
    m.resolution = static_cast<float>(resolution);
    m.moment_of_inertia = 500.0f;
    m.modulus_of_elasticity = 29e6f;
    m.fiber_distance = 6.0f;
}

// The program as a user has it: start-up dialog answered, Loading Screen
// open, the largest model entered.
struct Session {
    std::unique_ptr<Model> model = std::make_unique<Model>();
    ScriptedPrompts prompts;
    FixedWorkArea work_area{QSize(15360, 11070)};
    OpenModalRunner modal;
    AppContext ctx{*model, prompts, work_area, modal};

    Session(int resolution, bool outline)
    {
        ctx.quit = [] {};
        auto* start = new properties(ctx);
        start->show();
        start->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        fill_largest(*model, resolution);
        model->pref_outline = outline;
        QApplication::processEvents();
    }
    ~Session()
    {
        delete ctx.calc_window;
        delete ctx.main_window;
    }
    void calculate()
    {
        calculate_full(ctx);
        QApplication::processEvents();
    }
};

// Steady use: the Calculations Screen stays open between commands.
void BM_CalculateAndDraw(benchmark::State& state)
{
    Session s(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) s.calculate();
}

// Each command opens a new Calculations Screen (it was closed before).
void BM_CalculateAndDraw_FreshWindow(benchmark::State& state)
{
    Session s(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        delete s.ctx.calc_window;
        QApplication::processEvents();
        state.ResumeTiming();
        s.calculate();
    }
}

// The first command of the program: one run, meaningful only as the first
// benchmark of a fresh process (fonts, caches and threads not yet set up),
// so run it alone, once per process:
//   for i in $(seq 10); do spanlox_bench_gui --benchmark_filter='First.*200000/0'; done
void BM_CalculateAndDraw_First(benchmark::State& state)
{
    Session s(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) s.calculate();
}

} // namespace

BENCHMARK(BM_CalculateAndDraw)
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_CalculateAndDraw_FreshWindow)
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_CalculateAndDraw_First)
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
