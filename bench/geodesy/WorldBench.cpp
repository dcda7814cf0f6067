// The earth model's solutions beside GeographicLib's equivalents, over a
// fixed table of point pairs (none nearly antipodal, so Vincenty settles),
// with the heap allocations per call as a counter.
#include "AllocationCounter.h"

#include "geodesy/World.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace
{

// A start and an end point, latitudes and longitudes in degrees.
struct Pair
{
    double lat1, lon1, lat2, lon2;
};

const std::array<Pair, 64>& Pairs()
{
    // Built once, on the first call; the fixed seed gives every run the same 64 pairs, so timings
    // can be compared between runs.
    static const std::array<Pair, 64> pairs = []
    {
        std::array<Pair, 64> table{};
        std::mt19937 random(2020);
        // Latitudes stay within 80 degrees of the equator.
        std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180);
        for (Pair& p : table)
        {
            p = {lat(random), lon(random), lat(random), lon(random)};
            // Pairs in opposite hemispheres whose longitudes differ by 160 to 200 degrees get the
            // end point mirrored into the start's hemisphere: for example, lat1 30, lat2 -40, lon1
            // 10 and lon2 -165 differ by 175, so lat2 becomes 40.
            if (p.lat1 * p.lat2 < 0 && std::abs(std::abs(p.lon2 - p.lon1) - 180) < 20)
            {
                p.lat2 = -p.lat2;  // keep clear of the antipodes
            }
        }
        return table;
    }();
    return pairs;
}

// Runs call(pair) over the table and counts the allocations it makes.
template <typename Call> void OverPairs(benchmark::State& state, Call call)
{
    const auto& pairs = Pairs();
    // Each iteration takes the next pair, wrapping after the 64th, so long runs average over the
    // whole table.
    std::size_t i = 0;
    // The allocation count is taken after the table is built, so only allocations made inside the
    // loop are counted; kAvgIterations then divides the total by the number of iterations, giving
    // allocations per call.
    const std::size_t before = AllocationCount();
    for (auto _ : state)
    {
        call(pairs[i]);
        i = (i + 1) % pairs.size();
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

const GeographicLib::Geodesic& Sphere()
{
    // A flattening of 0 makes GeographicLib's ellipsoid a sphere; the radius is converted from
    // kilometres to the metres GeographicLib takes.
    static const GeographicLib::Geodesic sphere(SphereRadiusKm * 1000, 0);
    return sphere;
}

void VincentyInverse(benchmark::State& state)
{
    OverPairs(state,
              [](const Pair& p)
              {
                  double azimuth1, azimuth2, distance;
                  CWorld::VincentyInverse(p.lat1, p.lon1, p.lat2, p.lon2, azimuth1, azimuth2,
                                          distance);
                  // Keeping both outputs live stops the compiler from dropping the call as unused
                  // work.
                  benchmark::DoNotOptimize(distance);
                  benchmark::DoNotOptimize(azimuth2);
              });
}

void GeographicLibInverse(benchmark::State& state)
{
    // The comparison uses GeographicLib's shared WGS84 ellipsoid, which is not built inside the
    // timed loop.
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    OverPairs(state,
              [&](const Pair& p)
              {
                  double s12, azi1, azi2;
                  wgs84.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
                  benchmark::DoNotOptimize(s12);
                  benchmark::DoNotOptimize(azi2);
              });
}

// Each pair's own course and distance, so the direct solutions go as far as
// the inverse ones do.
void VincentyDirect(benchmark::State& state)
{
    OverPairs(state,
              [](const Pair& p)
              {
                  double lat2, lon2, azimuth2;
                  // The start azimuth p.lon2 + 180 runs from 0 to 360 degrees, and the distance
                  // (p.lat2 + 90) * 100 runs from 1000 to 17000; for example, lat2 -80 gives 1000.
                  // The factor of 100 is a thousandth of GeographicLibDirect's.
                  CWorld::VincentyDirect(p.lat1, p.lon1, p.lon2 + 180, (p.lat2 + 90) * 100, lat2,
                                         lon2, azimuth2);
                  benchmark::DoNotOptimize(lat2);
                  benchmark::DoNotOptimize(lon2);
              });
}

void GeographicLibDirect(benchmark::State& state)
{
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    OverPairs(state,
              [&](const Pair& p)
              {
                  double lat2, lon2, azi2;
                  // The same course, with the distance in metres: lat2 -80 gives 1,000,000 m.
                  wgs84.Direct(p.lat1, p.lon1, p.lon2 + 180, (p.lat2 + 90) * 100000, lat2, lon2,
                               azi2);
                  benchmark::DoNotOptimize(lat2);
                  benchmark::DoNotOptimize(lon2);
              });
}

void SphereInverse(benchmark::State& state)
{
    // The world model is built once, outside the loop, so its construction is not timed.
    const CWorld world;
    OverPairs(state,
              [&](const Pair& p)
              {
                  double azimuth1, azimuth2, distance;
                  world.SphereInverse(p.lat1, p.lon1, p.lat2, p.lon2, azimuth1, azimuth2, distance);
                  benchmark::DoNotOptimize(distance);
                  benchmark::DoNotOptimize(azimuth2);
              });
}

void GeographicLibSphereInverse(benchmark::State& state)
{
    OverPairs(state,
              [](const Pair& p)
              {
                  double s12, azi1, azi2;
                  Sphere().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
                  benchmark::DoNotOptimize(s12);
                  benchmark::DoNotOptimize(azi2);
              });
}

// Passing true selects the ellipsoidal rhumb line and false the spherical one, the two
// registrations below.
void RhumbInverse(benchmark::State& state, bool ellipsoid)
{
    const CWorld world;
    OverPairs(state,
              [&](const Pair& p)
              {
                  double bearing, reverse, distance;
                  world.RhumbInverse(p.lat1, p.lon1, p.lat2, p.lon2, bearing, reverse, distance,
                                     ellipsoid);
                  benchmark::DoNotOptimize(distance);
                  benchmark::DoNotOptimize(bearing);
              });
}

void GeographicLibRhumbInverse(benchmark::State& state)
{
    const GeographicLib::Rhumb& wgs84 = GeographicLib::Rhumb::WGS84();
    OverPairs(state,
              [&](const Pair& p)
              {
                  double s12, azi12;
                  wgs84.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi12);
                  benchmark::DoNotOptimize(s12);
                  benchmark::DoNotOptimize(azi12);
              });
}

}  // namespace

BENCHMARK(VincentyInverse);
BENCHMARK(GeographicLibInverse);
BENCHMARK(VincentyDirect);
BENCHMARK(GeographicLibDirect);
BENCHMARK(SphereInverse);
BENCHMARK(GeographicLibSphereInverse);
// BENCHMARK_CAPTURE registers RhumbInverse twice, the second name of each call telling the two
// variants apart in the report.
BENCHMARK_CAPTURE(RhumbInverse, Ellipsoid, true);
BENCHMARK_CAPTURE(RhumbInverse, Sphere, false);
BENCHMARK(GeographicLibRhumbInverse);
