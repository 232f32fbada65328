// okvcalc import-prices FILE.xls [--settings DIR]: the price list read into
// the import grid as the import window reads it, then the window's Save and
// exit; the closing message on standard output.

#include "cli/commands.h"
#include "cli/options.h"
#include "platform/dialog_port.h"
#include "pricing/price_import.h"

#include <cstdlib>
#include <iostream>

namespace okv::cli {

namespace {

int usageError(const std::string& why)
{
    std::cerr << "okvcalc: " << why << '\n'
              << "usage: okvcalc [--lang en|fr] import-prices FILE.xls [--settings DIR]\n";
    return 2;
}

// Message boxes of the import: a record error of the reader is printed at
// once and answered Yes (the walk goes on); every other box is kept.
class ImportDialogs final : public DialogPort {
public:
    explicit ImportDialogs(std::string file) : file_(std::move(file)) {}
    void watch(const xls::TXLSRead& reader) { reader_ = &reader; }

    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override
    {
        if (buttons == DialogButtons::YesNo) {
            std::cerr << "okvcalc: " << file_ << ": ";
            if (reader_)
                std::cerr << reader_->LastErrorText() << " (record " << reader_->LastErrorRecord() << ")\n";
            else
                std::cerr << text << '\n';
            return DialogButton::Yes;
        }
        shown.push_back({kind, text});
        return DialogButton::Ok;
    }

    struct Box {
        DialogKind kind;
        std::string text;
    };
    std::vector<Box> shown;

private:
    std::string file_;
    const xls::TXLSRead* reader_ = nullptr;
};

} // namespace

int runImportPrices(const Args& args)
{
    CommonOptions o;
    if (auto why = parseOptions(args, o, {"--settings"}))
        return usageError(*why);
    for (const auto& a : o.rest)
        if (a.size() > 1 && a[0] == '-')
            return usageError("unknown option '" + a + "'");
    if (o.rest.size() != 1)
        return usageError(o.rest.empty() ? "no price list given" : "one price list only");
    if (auto dir = o.values.find("--settings"); dir != o.values.end())
        ::setenv("OKV_SETTINGS_DIR", dir->second.c_str(), 1);
    const std::string file = o.rest.front();

    ImportDialogs dialogs(file);
    PriceImport import(dialogs);
    dialogs.watch(import.XLSRead1());
    import.FormActivate(o.language);
    const auto read = import.OpenBtnClick([&] { return std::optional<std::string>(file); });
    if (read == PriceImport::ImportOutcome::OpenFailed) {
        std::cerr << "okvcalc: " << file << ": " << dialogs.shown.back().text << '\n';
        return 1;
    }
    const auto saved = import.OkBtnClick();
    if (saved == PriceImport::SaveOutcome::WriteFailed) {
        std::cerr << "okvcalc: " << file << ": " << dialogs.shown.back().text << '\n';
        return 1;
    }
    std::cout << dialogs.shown.back().text << '\n';
    return 0;
}

} // namespace okv::cli
