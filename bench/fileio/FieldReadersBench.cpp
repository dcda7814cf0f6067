// The field readers over one long text: numbers read one after another from
// a line of many fields, and a text split into many lines. Each must stay
// linear in the text's length (Google Benchmark fits the complexity: "N"):
// reading a text from the front by erasing what was read makes both
// quadratic, each field moving the whole rest.
#include "fileio/FieldReaders.h"

#include <benchmark/benchmark.h>

namespace {

wxString Repeated(const wxString& piece, int64_t times)
{
    wxString text;
    text.reserve(piece.length() * times);
    for (int64_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

void GetDoubleAlongALine(benchmark::State& state)
{
    const wxString line = Repeated("1.25,", state.range(0));
    for (auto _ : state) {
        TextBuffer text(line);
        double sum = 0;
        while (!text.Empty())
            sum += GetDouble(text, true);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}

void SplitManyLines(benchmark::State& state)
{
    const wxString lines = Repeated("abc\n", state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitLines(lines).size());
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(GetDoubleAlongALine)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(SplitManyLines)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);
