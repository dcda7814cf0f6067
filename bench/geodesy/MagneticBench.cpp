// One declination with the model loaded, at moving points (nothing reused)
// and at one point (the model's own reuse), with the heap allocations per
// evaluation as a counter.
#include "AllocationCounter.h"

#include "geodesy/MagneticDeclination.h"

#include <benchmark/benchmark.h>

namespace {

void Declination(benchmark::State& state, bool movingPoint)
{
    CMagneticDeclination model;
    double latitude = -33.73, longitude = 151.25;
    const std::size_t before = AllocationCount();
    for (auto _ : state)
    {
        if (movingPoint)
        {
            latitude = latitude > 80 ? -80 : latitude + 0.37;
            longitude = longitude > 179 ? -179 : longitude + 1.13;
        }
        double declination = 0;
        CMagneticDeclination::E0000(1, nullptr, 0, latitude, longitude, 2025.0, &declination,
                                    nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(declination);
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_DeclinationMovingPoint(benchmark::State& state) { Declination(state, true); }
void BM_DeclinationSamePoint(benchmark::State& state) { Declination(state, false); }

void BM_LoadModel(benchmark::State& state)
{
    for (auto _ : state)
        CMagneticDeclination model;
}

} // namespace

BENCHMARK(BM_DeclinationMovingPoint);
BENCHMARK(BM_DeclinationSamePoint);
BENCHMARK(BM_LoadModel);
