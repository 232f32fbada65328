// okvcalc parts-list: the parts-list wizard opened on a configuration file as
// the window opens it, the answers of a JSON file applied as the user's
// changes when their step is shown, Next from step 1 to step 9, and the lines
// of the generated list printed one a line.

#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/input.h"
#include "cli/options.h"
#include "partslist/parts_list_export.h"
#include "partslist/parts_list_wizard.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "state/resource_calculator.h"
#include "xls/xls_write.h"

#include <simdjson.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <variant>

namespace okv::cli {

namespace {

constexpr const char* Usage =
    "usage: okvcalc [--lang en|fr] [--region europe|mea|marlow|brigand|nz] parts-list FILE.okv "
    "[--answers ANSWERS.json] [--prices] [--discount] [--settings DIR] [--xls OUT | --rtf OUT | --txt OUT]\n";

// An answers file holds a few dozen keys; anything near this is not one.
constexpr std::uintmax_t MaxAnswersBytes = 1 << 20;

int usageError(const std::string& why)
{
    std::cerr << "okvcalc: " << why << '\n' << Usage;
    return 2;
}

int inputError(const std::string& why)
{
    std::cerr << "okvcalc: " << why << '\n';
    return 1;
}

// A key as messages show it: quoted, and cut when very long.
std::string shownKey(std::string_view key)
{
    constexpr std::size_t limit = 80;
    if (key.size() <= limit)
        return jsonQuote(key);
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
        --cut; // never inside a UTF-8 sequence
    return jsonQuote(key.substr(0, cut)) + "...";
}

// A JSON number token read exactly: its value when it is a whole number
// (saturated far beyond every range), NotWhole for a fraction, nothing when
// the token is not a JSON number.
struct WholeNumber {
    bool whole = true;
    long long value = 0;
};

std::optional<WholeNumber> readNumber(std::string_view t)
{
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
        t.remove_suffix(1);
    std::size_t i = 0;
    auto digit = [&](std::size_t at) { return at < t.size() && t[at] >= '0' && t[at] <= '9'; };
    const bool negative = i < t.size() && t[i] == '-';
    if (negative)
        ++i;
    std::string mantissa;
    if (!digit(i))
        return std::nullopt;
    if (t[i] == '0') {
        mantissa += '0';
        ++i;
    } else {
        while (digit(i))
            mantissa += t[i++];
    }
    long long exponent = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i)) {
            mantissa += t[i++];
            --exponent;
        }
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            negativeExponent = t[i++] == '-';
        if (!digit(i))
            return std::nullopt;
        long long e = 0;
        while (digit(i))
            e = std::min(e * 10 + (t[i++] - '0'), 1'000'000'000LL);
        exponent += negativeExponent ? -e : e;
    }
    if (i != t.size())
        return std::nullopt;

    // Significant digits only, the trailing zeros moved into the exponent.
    const std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos)
        return WholeNumber{true, 0};
    mantissa.erase(0, first);
    while (mantissa.back() == '0') {
        mantissa.pop_back();
        ++exponent;
    }
    if (exponent < 0)
        return WholeNumber{false, 0};
    constexpr long long saturated = 1'000'000'000'000'000'000LL;
    long long v = 0;
    if (static_cast<long long>(mantissa.size()) + exponent > 18) {
        v = saturated;
    } else {
        for (char c : mantissa)
            v = v * 10 + (c - '0');
        for (long long k = 0; k < exponent; ++k)
            v *= 10;
    }
    return WholeNumber{true, negative ? -v : v};
}

using AnswerValue = std::variant<long long, bool>;
struct Answer {
    WizardControl control;
    AnswerValue value;
};

// The answers file: a JSON object of control names and values. Nothing and
// the message on failure.
std::optional<std::vector<Answer>> readAnswers(const std::string& path, std::string& why)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    if (size > MaxAnswersBytes) {
        why = path + ": too large for an answers file";
        return std::nullopt;
    }
    simdjson::padded_string json;
    if (simdjson::padded_string::load(path).get(json)) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    const std::string notJson = path + ": not a JSON object of wizard answers";
    auto fail = [&](const std::string& text) {
        why = text;
        return std::nullopt;
    };

    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    simdjson::ondemand::object object;
    if (parser.iterate(json).get(doc) || doc.get_object().get(object))
        return fail(notJson);
    std::vector<Answer> answers;
    std::set<std::string> seen;
    for (auto field : object) {
        std::string_view rawKey;
        simdjson::ondemand::value v;
        simdjson::ondemand::json_type type;
        if (field.unescaped_key().get(rawKey) || field.value().get(v) || v.type().get(type))
            return fail(notJson);
        const std::string key(rawKey);
        const std::string where = path + ": " + shownKey(key) + ": ";
        if (!seen.insert(key).second)
            return fail(where + "given twice");
        const auto control = wizardControlByName(key);
        if (!control)
            return fail(where + "not a control of the wizard's steps");
        const bool takesNumber =
            control->kind == WizardControl::Kind::Spin || control->kind == WizardControl::Kind::Choice;
        switch (type) {
        case simdjson::ondemand::json_type::number: {
            std::string_view token = v.raw_json_token();
            const auto n = readNumber(token);
            if (!n)
                return fail(notJson);
            if (!takesNumber)
                return fail(where + "a check box or radio button takes true or false, not a number");
            if (!n->whole)
                return fail(where + "not a whole number");
            answers.push_back({*control, n->value});
            break;
        }
        case simdjson::ondemand::json_type::boolean: {
            bool b = false;
            if (v.get_bool().get(b))
                return fail(notJson);
            if (takesNumber)
                return fail(where + "a spin edit, radio group or list takes a number, not true or false");
            answers.push_back({*control, b});
            break;
        }
        default:
            return fail(where + (takesNumber ? "takes a whole number" : "takes true or false"));
        }
    }
    // Nothing may follow the object.
    const char* trailing = nullptr;
    if (!doc.current_location().get(trailing))
        return fail(notJson);
    return answers;
}

// The answers of one step, in the order of the wizard's table of answers.
void applyStep(PartsListWizard& w, const std::vector<Answer>& answers, int step)
{
    for (const WizardControl& c : wizardControls()) {
        if (c.step != step)
            continue;
        const auto it = std::find_if(answers.begin(), answers.end(),
                                     [&](const Answer& a) { return a.control.name == c.name; });
        if (it == answers.end())
            continue;
        std::visit([&](auto v) { w.answer(c, v); }, it->value);
    }
}

} // namespace

int runPartsList(const Args& args)
{
    CommonOptions o;
    if (auto why = parseOptions(args, o, {"--answers", "--settings", "--xls", "--rtf", "--txt"}))
        return usageError(*why);
    // The file the list is exported to, as the wizard's Export writes it.
    std::optional<std::pair<ExportType, std::string>> exportTo;
    const std::pair<const char*, ExportType> exportOptions[] = {
        {"--xls", ExportType::Spreadsheet}, {"--rtf", ExportType::RichText}, {"--txt", ExportType::PlainText}};
    for (const auto& [option, type] : exportOptions) {
        const auto it = o.values.find(option);
        if (it == o.values.end())
            continue;
        if (exportTo)
            return usageError("one of --xls, --rtf and --txt only");
        exportTo.emplace(type, it->second);
    }
    bool prices = false, discount = false;
    std::vector<std::string> files;
    for (const auto& a : o.rest) {
        if (a == "--prices")
            prices = true;
        else if (a == "--discount")
            discount = true;
        else if (a.size() > 1 && a[0] == '-')
            return usageError("unknown option '" + a + "'");
        else
            files.push_back(a);
    }
    if (files.size() != 1)
        return usageError(files.empty() ? "no configuration file given" : "one configuration file only");
    const std::string& file = files.front();

    std::vector<Answer> answers;
    if (auto a = o.values.find("--answers"); a != o.values.end()) {
        std::string why;
        auto read = readAnswers(a->second, why);
        if (!read)
            return inputError(why);
        answers = std::move(*read);
    }
    std::string settingsFile(ResourceCalculator::SettingsFile);
    if (auto s = o.values.find("--settings"); s != o.values.end())
        settingsFile = (std::filesystem::path(s->second) / ResourceCalculator::SettingsFile).string();

    RecordingDialogPort dialogs;
    ResourceCalculator model(dialogs);
    if (auto status = openConfiguration(model, o, file))
        return *status;
    model.Price_List = prices;
    model.Disc_Pric_List = discount;

    PartsListWizard wizard(model, dialogs, settingsFile);
    std::set<int> applied;
    auto applyShown = [&] {
        const int step = wizard.Step_No();
        if (applied.insert(step).second)
            applyStep(wizard, answers, step);
    };
    try {
        wizard.open();
        applyShown();
        // Every question is answered with the button that goes on, so each
        // Next shows a later step; the bound only guards the loop.
        for (int i = 0; i < PartsListWizard::StepCount && wizard.Step_No() < PartsListWizard::StepCount; ++i) {
            wizard.NextClick();
            applyShown();
        }
    } catch (const Error& e) {
        for (const auto& text : dialogs.texts())
            std::cerr << "okvcalc: message: " << text << '\n';
        return inputError(e.what());
    }
    // The message boxes of the run, as they would have been shown.
    for (const auto& text : dialogs.texts())
        std::cerr << "okvcalc: message: " << text << '\n';
    const PartsList* list = wizard.partsList();
    if (!list)
        return inputError("the wizard did not reach its list");
    std::cout << list->Parts_List.plainText() << std::flush;
    if (exportTo) {
        try {
            xls::TXLSWrite writer;
            exportPartsList(exportTo->first, writer, *list, exportTo->second);
        } catch (const Error& e) {
            return fail(exportTo->second, e.what());
        }
    }
    return 0;
}

} // namespace okv::cli
