// The number texts, with the heap allocations per call as a counter (the
// result is a wxString, which holds its text on the heap).
#include "AllocationCounter.h"

#include "geodesy/NumberFormat.h"
#include "geodesy/NumericFunctions.h"

#include <benchmark/benchmark.h>

namespace {

template <typename Format>
void Run(benchmark::State& state, Format format)
{
    double x = 1234.5678;
    const std::size_t before = AllocationCount();
    for (auto _ : state)
    {
        x += 1.0001;
        benchmark::DoNotOptimize(format(x));
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_FormatThousands(benchmark::State& state)
{
    Run(state, [](double x) { return FormatThousands(x * 1000, 3); });
}
void BM_FormatShortNumber(benchmark::State& state)
{
    Run(state, [](double x) { return FormatShortNumber(x, 3); });
}
void BM_LatLonString(benchmark::State& state)
{
    Run(state, [](double x) { return LatLonString(-x / 100, x / 10); });
}
void BM_IntPower(benchmark::State& state)
{
    Run(state, [](double x) { return IntPower(x, 6); });
}

} // namespace

BENCHMARK(BM_FormatThousands);
BENCHMARK(BM_FormatShortNumber);
BENCHMARK(BM_LatLonString);
BENCHMARK(BM_IntPower);
