/*
 * Turns one text line into the calls the main window's controls would make on the model. runAction
 * first tries the fixed words (restart, region, lang, open, save). It then tries the spin-edit
 * form, where spinAction returns nothing when no spin name matches, so the line falls through to
 * the NAME=VALUE form. A spin action wraps its arrow steps between spinEnter and spinExit. An edit
 * input is entered, given its text and exited, and a drop-down is entered and then selected once
 * per listed index.
 */
#include "cli/replay_actions.h"

#include "state/resource_calculator.h"

#include <optional>
#include <sstream>
#include <vector>

namespace okv {

namespace {

// A whole number of digits that fits in an int, or nothing.
std::optional<int> smallInt(const std::string& s)
{
    // Nine digits at most keeps v below 10^9, so the sum never overflows an int; leading zeros
    // pass ("007" is 7).
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "IP_Sets_SpinEdit+" / "IP_Sets_SpinEdit-2": focus gained, N arrow steps, focus lost.
std::optional<bool> spinAction(Configuration& c, const std::string& line)
{
    for (int i = 0; i < ActivityCount; ++i) {
        const Activity a = static_cast<Activity>(i);
        const std::string name(spinEditName(a));
        // The line must be longer than the name so that a sign follows it; activities are tried in
        // enum order and the first prefix match decides.
        if (line.size() <= name.size() || line.compare(0, name.size(), name) != 0)
            continue;
        const char sign = line[name.size()];
        // Once a spin name has matched, a bad sign is a refusal (false), not a reason to try the
        // line as an input.
        if (sign != '+' && sign != '-')
            return false;
        // No digits after the sign means one step: "IP_Sets_SpinEdit+" moves 1,
        // "IP_Sets_SpinEdit-2" moves 2; "+0" still enters and exits with no step.
        int steps = 1;
        if (line.size() > name.size() + 1) {
            auto n = smallInt(line.substr(name.size() + 1));
            if (!n)
                return false;
            steps = *n;
        }
        // More steps than the control can ever move would only repeat the last one.
        if (steps > spinLimit(a))
            throw UsageError(name + " moves at most " + std::to_string(spinLimit(a)) + " steps");
        c.spinEnter(a);
        for (int s = 0; s < steps; ++s) {
            if (sign == '+')
                c.spinStepUp(a);
            else
                c.spinStepDown(a);
        }
        c.spinExit(a);
        return true;
    }
    // Nothing matched, so runAction goes on to try the line as NAME=VALUE.
    return std::nullopt;
}

// "NAME=VALUE": an edit input's commit, or one or more selections of a drop-down.
bool inputAction(Configuration& c, const std::string& line)
{
    auto eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    // Only the name is trimmed: "Dig_Sets = 40" looks up "Dig_Sets" and commits " 40" as the
    // value.
    auto input = inputByName(trimBlanks(line.substr(0, eq)));
    if (!input)
        return false;
    const std::string value = line.substr(eq + 1);
    if (isEditInput(*input)) {
        c.enter(*input);
        c.text(*input) = value;
        c.exit(*input);
        return true;
    }
    std::vector<int> indexes;
    std::stringstream ss(value);
    std::string item;
    // "5,8,3" gives three selections in that order; an empty item such as in "5,,3", or a sign
    // without digits, refuses the whole line before anything is selected.
    while (std::getline(ss, item, ',')) {
        // A whole number; one outside the list is the model's to refuse.
        std::string t = trimBlanks(item);
        const bool negative = !t.empty() && t[0] == '-';
        auto n = smallInt(negative ? t.substr(1) : t);
        if (!n)
            return false;
        indexes.push_back(negative ? -*n : *n);
    }
    // "VM_Chans=" yields no items at all and is refused.
    if (indexes.empty())
        return false;
    c.enter(*input);
    for (int ix : indexes)
        c.select(*input, ix);
    return true;
}

} // namespace

std::string trimBlanks(const std::string& s)
{
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

bool runAction(ResourceCalculator& model, const std::string& line)
{
    if (line == "restart") {
        model.Restart_BtnClick();
        return true;
    }
    // The word must be followed by a space, so a bare "region" does not match here and falls
    // through to the spin and input forms.
    auto word = [&](const char* w) -> std::optional<std::string> {
        const std::string p = std::string(w) + " ";
        if (line.rfind(p, 0) != 0)
            return std::nullopt;
        return trimBlanks(line.substr(p.size()));
    };
    if (auto r = word("region")) {
        auto region = regionByCliName(*r);
        if (!region)
            return false;
        model.selectRegion(*region);
        return true;
    }
    if (auto l = word("lang")) {
        if (*l == "en")
            model.Eng_LangClick();
        else if (*l == "fr")
            model.Fren_LangClick();
        else
            return false;
        return true;
    }
    if (auto p = word("open")) {
        if (p->empty())
            return false;
        model.ReadConfigFile(*p);
        return true;
    }
    if (auto p = word("save")) {
        if (p->empty())
            return false;
        model.WriteConfigFile(*p);
        return true;
    }
    if (auto spin = spinAction(model.config, line))
        return *spin;
    return inputAction(model.config, line);
}

} // namespace okv
