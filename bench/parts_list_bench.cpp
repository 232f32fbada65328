// One parts-list generation with both price options, as step 9 makes it: a
// configuration whose list has 60 lines, priced from an OKV.INI whose Pricing
// section holds 20,000 keys (the catalog's prices among 10,000 order codes,
// last in the section). The price store is read once per generation, for the
// order codes of the list.

#include "cli/replay_actions.h"
#include "partslist/catalog.h"
#include "partslist/parts_list_generation.h"
#include "platform/dialog_port.h"
#include "state/resource_calculator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

class SettingsFile {
public:
    SettingsFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "okv-parts-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::ofstream out(folder_ + "/OKV.INI", std::ios::binary);
        out << "[Desktop]\r\nRegion=Europe\r\nLanguage=English\r\n\r\n[Pricing]\r\n";
        // The catalog's order codes last, so every read walks the whole section.
        std::set<std::string_view> codes;
        for (const okv::CatalogEntry& e : okv::catalogEntries())
            codes.insert(e.orderCode);
        const int filler = 10000 - static_cast<int>(codes.size());
        for (int i = 0; i < filler; ++i)
            out << "List_NT" << 5000000 + i << "E5=" << 1000 + i << "\r\nNet_NT" << 5000000 + i << "E5=" << 800 + i
                << "\r\n";
        int n = 0;
        for (std::string_view code : codes) {
            out << "List_" << code << '=' << 1000 + n << "\r\nNet_" << code << '=' << 800 + n << "\r\n";
            ++n;
        }
    }
    ~SettingsFile() { std::filesystem::remove_all(folder_); }
    std::string path() const { return folder_ + "/OKV.INI"; }

private:
    std::string folder_;
};

okv::WizardAnswers sixtyLines()
{
    using namespace okv;
    WizardAnswers a;
    a.chassis = ChassisButton::OKV400_Std_Button;
    int n = 1;
    for (Spin s : {Spin::Alto, Spin::BreamC, Spin::BreamP, Spin::CraneC, Spin::CraneP, Spin::DunlinC, Spin::DunlinP,
                   Spin::EiderBL, Spin::EiderG, Spin::EiderBE, Spin::ATA, Spin::GannetBL, Spin::GannetG,
                   Spin::GannetBE, Spin::SAPS, Spin::USB, Spin::Lark, Spin::Lark_Char, Spin::Wren, Spin::Wren_Char,
                   Spin::Wren_PSU, Spin::Splitter, Spin::Egret_EU, Spin::Egret_UK, Spin::Heron_Sth, Spin::Heron_Nth,
                   Spin::Ibis_Sth, Spin::Ibis_Nth, Spin::Ibis_Int, Spin::IbisEx, Spin::BStn, Spin::Egret_Rack1})
        a.spin(s) = 1 + n++ % 3;
    a.spin(Spin::USB) = 20;
    a.spin(Spin::Egret_UK) = 20;
    a.spin(Spin::Tarn24) = 1;
    a.spin(Spin::PIPP) = 1;
    for (Check c : {Check::ACD, Check::MIS, Check::Tapline, Check::Uni_Mess, Check::FAX_Mess, Check::FAX_Ovrflw,
                    Check::FAX_OD, Check::VPIM, Check::IP_Sec, Check::IP_Clnt, Check::VM,
                    Check::IP_Trk})
        a.check(c) = true;
    for (Spin s : {Spin::Tapline, Spin::Uni_Mess, Spin::IP_Clnt, Spin::VM, Spin::IP_Trk})
        a.spin(s) = 10;
    a.spin(Spin::Cfg_Agt) = 40;
    a.spin(Spin::Log_Agt) = 30;
    return a;
}

void BM_GeneratePricedList(benchmark::State& state)
{
    const SettingsFile settings;
    okv::RecordingDialogPort dialogs;
    okv::ResourceCalculator model(dialogs);
    model.EuropeClick();
    for (const char* line : {"Dig_Sets=40", "IP_Sets=40", "DECT_Sets=8", "PRI_Loops=1", "BRI_Loops=4",
                             "Dexas_Box=2"})
        okv::runAction(model, line);
    if (!dialogs.texts().empty()) {
        state.SkipWithError(("configuration refused: " + dialogs.texts().front()).c_str());
        return;
    }
    const okv::WizardAnswers answers = sixtyLines();
    const okv::PartsList probe = okv::generatePartsList(model, answers, {true, true}, settings.path(), dialogs);
    if (probe.itemCount() != 60 || probe.pricesMissing || !dialogs.texts().empty()) {
        state.SkipWithError(("the list has " + std::to_string(probe.itemCount()) + " lines, not 60, or prices are "
                             "missing")
                                .c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(okv::generatePartsList(model, answers, {true, true}, settings.path(), dialogs));
}
BENCHMARK(BM_GeneratePricedList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
