// Building the system summary and writing it as RTF, as each showing and each
// Save does; and the RTF writer on a long accented document.

#include "platform/rtf_writer.h"
#include "reports/rules_text.h"
#include "reports/summary.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildSummary(benchmark::State& state)
{
    okv::SummaryFigures f;
    f.dectSets = "9";
    f.femInUse = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(okv::buildSummary(f, okv::Language::French));
}
BENCHMARK(BM_BuildSummary);

void BM_SummaryToRtf(benchmark::State& state)
{
    const okv::RichText doc = okv::buildSummary(okv::SummaryFigures{}, okv::Language::French);
    for (auto _ : state)
        benchmark::DoNotOptimize(okv::toRtf(doc));
}
BENCHMARK(BM_SummaryToRtf);

// Many copies of the French rules: throughput of the writer in bytes of text.
void BM_RtfLongDocument(benchmark::State& state)
{
    const okv::RichText rules = okv::buildRules(okv::Language::French);
    okv::RichText doc;
    std::size_t bytes = 0;
    for (int i = 0; i < state.range(0); ++i)
        for (const auto& p : rules.paragraphs()) {
            doc.setStyle(p.style);
            doc.append(p.text);
            bytes += p.text.size();
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(okv::toRtf(doc));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RtfLongDocument)->Arg(100);

} // namespace

BENCHMARK_MAIN();
