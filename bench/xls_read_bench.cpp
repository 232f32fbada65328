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

void BM_FormatMask(benchmark::State& state)
{
    const okv::xls::NumberLocale loc;
    const auto mask = okv::xls::NumberMask::compile("#,##0.00_);[Red](#,##0.00)");
    double v = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mask.format(v, loc));
        v += 1.25;
    }
}
BENCHMARK(BM_FormatMask);

void BM_FormatDate(benchmark::State& state)
{
    const okv::xls::NumberLocale loc;
    const auto mask = okv::xls::NumberMask::compile("dd/mm/yyyy hh:mm:ss");
    double v = 45000.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mask.format(v, loc));
        v += 0.37;
    }
}
BENCHMARK(BM_FormatDate);

} // namespace

BENCHMARK_MAIN();
