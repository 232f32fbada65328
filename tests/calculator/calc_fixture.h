#pragma once
// A Configuration driven as the main window drives it, with recorded messages.

#include "calculator/configuration.h"
#include "calculator/figures.h"
#include "cli/replay_actions.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace okv::test {

struct Calc {
    RecordingDialogPort dialogs;
    ResourceCalculator model{dialogs};
    Configuration& c = model.config;

    Calc() { model.EuropeClick(); }

    // Runs action lines as okvcalc replay does ("Dig_Sets=40", "VM_Chans=5", "IP_Sets_SpinEdit+2").
    void run(std::initializer_list<std::string> lines)
    {
        for (const auto& l : lines)
            ASSERT_TRUE(runAction(model, l)) << l;
    }
    std::vector<std::string> messages() const { return dialogs.texts(); }

    // Focus gained, text typed, focus lost.
    void type(Input in, const std::string& text)
    {
        c.enter(in);
        c.text(in) = text;
        c.exit(in);
    }
    // Focus gained, one selection.
    void pick(Input in, int index)
    {
        c.enter(in);
        c.select(in, index);
    }
    // Focus gained, arrow steps (positive up, negative down), focus lost.
    void step(Activity a, int steps)
    {
        c.spinEnter(a);
        for (int i = 0; i < steps; ++i)
            c.spinStepUp(a);
        for (int i = 0; i > steps; --i)
            c.spinStepDown(a);
        c.spinExit(a);
    }
    const DerivedFields& d() const { return c.derived(); }
    int sim(Activity a) const { return c.derived().spin[static_cast<int>(a)].value(); }
    int simMax(Activity a) const { return c.derived().spin[static_cast<int>(a)].max(); }

    // Every figure the window shows, for before/after comparisons.
    std::string snapshot();
};

// A figure as the tables write it: a count or text as it is, a bar as
// "value/maximum", a simultaneous activity as "value/maximum:percent".
inline std::string figureText(const Figure& f)
{
    const std::string v = std::to_string(f.value), m = std::to_string(f.max);
    switch (f.kind) {
    case FigureKind::Text: return f.text;
    case FigureKind::Bar: return v + "/" + m;
    case FigureKind::Spin: return v + "/" + m + ":" + std::to_string(f.percent);
    default: return v;
    }
}

inline std::string Calc::snapshot()
{
    std::ostringstream o;
    for (int i = 0; i < InputCount; ++i) {
        Input in = static_cast<Input>(i);
        o << (isEditInput(in) ? c.text(in) : std::to_string(c.index(in))) << ',';
    }
    for (int i = 0; i < FigureCount; ++i)
        o << '|' << figureText(figure(c, static_cast<FigureId>(i)));
    return o.str();
}

// Named figures of the model, for tables of expectations.
inline std::string figure(Calc& calc, const std::string& name)
{
    Configuration& c = calc.c;
    if (auto in = inputByName(name))
        return isEditInput(*in) ? c.text(*in) : std::to_string(c.index(*in));
    if (auto id = figureByName(name))
        return figureText(figure(c, *id));
    ADD_FAILURE() << "no figure named " << name;
    return {};
}

struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> expect;
};

inline void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

// Runs the lines (none may be refused) and checks every expected figure.
inline void checkCase(const Case& k)
{
    Calc calc;
    for (const auto& l : k.lines)
        ASSERT_TRUE(runAction(calc.model, l)) << l;
    EXPECT_TRUE(calc.messages().empty()) << k.name << ": " << calc.messages().front();
    for (const auto& [name, value] : k.expect)
        EXPECT_EQ(figure(calc, name), value) << k.name << ": " << name;
}

} // namespace okv::test
