// Writing a parts list of 60,000 rows x 5 cells as a version-8 workbook,
// and the pieces that dominate it.

#include "parts_rows.h"
#include "xls/write_sst.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

std::string benchFile()
{
    return (std::filesystem::temp_directory_path() / ("okv_bench_" + std::to_string(getpid()) + ".xls")).string();
}

void BM_WritePartsList(benchmark::State& state)
{
    const std::string path = benchFile();
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        okv::xls::TXLSWrite w;
        w.SetXLSVersion(okv::xls::xls97);
        w.FileName = path;
        w.OpenFile();
        okv::bench::writePartsRows(w, rows);
        w.CloseFile();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetItemsProcessed(state.iterations() * rows * 5);
    std::filesystem::remove(path);
}
BENCHMARK(BM_WritePartsList)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_SharedStrings(benchmark::State& state)
{
    std::vector<okv::xls::XlsText> texts;
    for (int i = 0; i < 60000; ++i) {
        std::string s = "PN" + std::to_string(i);
        texts.push_back({s, s.size(), false});
    }
    for (auto _ : state) {
        okv::xls::SharedStrings sst;
        for (const auto& t : texts)
            benchmark::DoNotOptimize(sst.add(t));
        std::vector<std::uint8_t> out(sst.streamSize());
        sst.write(out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 60000);
}
BENCHMARK(BM_SharedStrings)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
