// Benchmarks of the spreadsheet reader on a large price list (the file named
// by OKV_BENCH_XLS, written by bench/xls_read_vs_xlrd) and of number formats.

#include "xls/format_value.h"
#include "xls/xls_read.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const char* benchFile() { return std::getenv("OKV_BENCH_XLS"); }

// The walk alone: every cell event assigned, nothing formatted.
void BM_ReadEvents(benchmark::State& state)
{
    if (!benchFile()) {
        state.SkipWithError("set OKV_BENCH_XLS to a workbook (bench/xls_read_vs_xlrd writes one)");
        return;
    }
    for (auto _ : state) {
        okv::xls::TXLSRead r;
        std::size_t cells = 0;
        r.FileName = benchFile();
        r.OnNumberCell = [&](okv::xls::TXLSRead&, int, int, int, double, bool) { ++cells; };
        r.OnStringCell = [&](okv::xls::TXLSRead&, int, int, int, const std::string& s, bool) { cells += s.size() > 0; };
        r.OnFormulaCell = [&](okv::xls::TXLSRead&, int, int, const std::string&) { ++cells; };
        r.Read();
        benchmark::DoNotOptimize(cells);
        state.counters["cells"] = static_cast<double>(cells);
    }
}
BENCHMARK(BM_ReadEvents)->Unit(benchmark::kMillisecond);

// The walk with every number formatted as the cell's format says.
void BM_ReadAndFormat(benchmark::State& state)
{
    if (!benchFile()) {
        state.SkipWithError("set OKV_BENCH_XLS to a workbook (bench/xls_read_vs_xlrd writes one)");
        return;
    }
    for (auto _ : state) {
        okv::xls::TXLSRead r;
        std::size_t chars = 0;
        r.FileName = benchFile();
        r.OnNumberCell = [&](okv::xls::TXLSRead& x, int, int, int f, double v, bool) {
            chars += x.FormatValue(f, v).size();
        };
        r.Read();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ReadAndFormat)->Unit(benchmark::kMillisecond);

// One mask on a run of values: a number mask and a date mask.
void BM_FormatMask(benchmark::State& state, const char* mask, double first, double step)
{
    const okv::xls::NumberLocale loc;
    const auto compiled = okv::xls::NumberMask::compile(mask);
    double v = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compiled.format(v, loc));
        v += step;
    }
}
BENCHMARK_CAPTURE(BM_FormatMask, number, "#,##0.00_);[Red](#,##0.00)", 1234.5, 1.25);
BENCHMARK_CAPTURE(BM_FormatMask, date, "dd/mm/yyyy hh:mm:ss", 45000.25, 0.37);

} // namespace

BENCHMARK_MAIN();
