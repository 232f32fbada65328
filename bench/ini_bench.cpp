// Settings-file speed with a full price store: OKV.INI holding the Desktop
// section and 20,000 keys in its Pricing section (List_ and Net_ prices of
// 10,000 order codes).

#include "platform/ini_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int orderCodes = 10000;

std::string orderCode(int i) { return "NT" + std::to_string(5000000 + i) + "E5"; }

std::vector<std::pair<std::string, std::string>> prices(int salt)
{
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(2 * orderCodes);
    for (int i = 0; i < orderCodes; ++i) {
        keys.emplace_back("List_" + orderCode(i), std::to_string(1000 + i + salt));
        keys.emplace_back("Net_" + orderCode(i), std::to_string(800 + i + salt));
    }
    return keys;
}

// A settings folder of its own with a full OKV.INI, removed at the end.
class SettingsFile {
public:
    SettingsFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "okv-ini-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::ofstream out(folder_ + "/OKV.INI", std::ios::binary);
        out << "[Desktop]\r\nAdvanced View=1\r\nTop=10\r\nLeft=10\r\nRegion=Europe\r\nLanguage=English\r\n"
               "Show Price=1\r\nShow Discount Price=0\r\n\r\n[Pricing]\r\n";
        for (const auto& [k, v] : prices(0))
            out << k << '=' << v << "\r\n";
    }
    ~SettingsFile() { std::filesystem::remove_all(folder_); }
    std::string path() const { return folder_ + "/OKV.INI"; }

private:
    std::string folder_;
};

void ReadOnePrice(benchmark::State& state)
{
    SettingsFile file;
    const std::string key = "Net_" + orderCode(orderCodes - 1); // the last key of the file
    for (auto _ : state) {
        okv::IniFile ini(file.path());
        benchmark::DoNotOptimize(ini.readString("Pricing", key, "XX"));
    }
}
BENCHMARK(ReadOnePrice)->Unit(benchmark::kMicrosecond);

void ReadDesktopKey(benchmark::State& state)
{
    SettingsFile file;
    for (auto _ : state) {
        okv::IniFile ini(file.path());
        benchmark::DoNotOptimize(ini.readInteger("Desktop", "Top", 10));
    }
}
BENCHMARK(ReadDesktopKey)->Unit(benchmark::kMicrosecond);

void WriteOnePrice(benchmark::State& state)
{
    SettingsFile file;
    const std::string key = "List_" + orderCode(orderCodes / 2);
    int n = 0;
    for (auto _ : state) {
        okv::IniFile ini(file.path());
        ini.writeString("Pricing", key, std::to_string(++n));
    }
}
BENCHMARK(WriteOnePrice)->Unit(benchmark::kMicrosecond);

void ImportAllPrices(benchmark::State& state)
{
    SettingsFile file;
    const auto keys = prices(7);
    for (auto _ : state) {
        okv::IniFile ini(file.path());
        ini.writeStrings("Pricing", keys);
    }
}
BENCHMARK(ImportAllPrices)->Unit(benchmark::kMillisecond);

void ReadAllPrices(benchmark::State& state)
{
    SettingsFile file;
    for (auto _ : state) {
        okv::IniFile ini(file.path());
        benchmark::DoNotOptimize(ini.readSection("Pricing"));
    }
}
BENCHMARK(ReadAllPrices)->Unit(benchmark::kMillisecond);

} // namespace
