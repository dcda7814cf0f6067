// The map format benchmarks' own main: the same program, started again by
// FreshLoadPeak, also makes the one load whose peak memory it measures.
#include "BenchTools.h"

int main(int argc, char** argv)
{
    const int freshLoad = FreshLoadMain(argc, argv);
    if (freshLoad >= 0)
        return freshLoad;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
