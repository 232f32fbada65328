#pragma once
// A Configuration driven as the main window drives it, with recorded messages.

#include "calculator/configuration.h"
#include "mainwindow/replay_actions.h"
#include "mainwindow/resource_calculator.h"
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
    int sim(Activity a) const { return c.spin[static_cast<int>(a)].value(); }
    int simMax(Activity a) const { return c.spin[static_cast<int>(a)].max(); }

    // Every figure the window shows, for before/after comparisons.
    std::string snapshot()
    {
        std::ostringstream o;
        for (int i = 0; i < InputCount; ++i) {
            Input in = static_cast<Input>(i);
            if (isEditInput(in))
                o << c.text(in) << ',';
            else
                o << c.index(in) << ',';
        }
        o << '|' << c.Total_Sets << ',' << c.Total_Lines << ',' << c.Vega16_Req << ',' << c.Vega32_Req << ','
          << c.DECT_Req << ',' << c.DTM_Req << ',' << c.BRIM_Req << ',' << c.Cask8_Req << ',' << c.FEM_Req << ','
          << c.Exp_Req << '|' << c.Mod_Strand_Bar.value() << '/' << c.Mod_Strand_Bar.max() << ','
          << c.Used_Mod_Strand << ',' << c.IP_Strand_Bar.value() << '/' << c.IP_Strand_Bar.max() << ','
          << c.Used_IP_Strand << ',' << c.Strand_Bar.value() << ',' << c.Strand_Split << ',' << c.Sig_Bar.value()
          << '/' << c.Sig_Bar.max() << ',' << c.Used_Sig << ',' << c.Med_Bar.value() << '/' << c.Med_Bar.max()
          << ',' << c.Used_Med << '|';
        for (int i = 0; i < ActivityCount; ++i)
            o << c.spin[i].value() << '/' << c.spin[i].max() << ':' << c.spinBar[i].value() << ',';
        o << c.DSP_Usage_Bar.value() << ',' << c.DSP_Inuse << ',' << c.Voice_Bus_Bar.value() << ','
          << c.Sys_Ut_Bar.value() << '/' << c.Sys_Ut_Bar.max() << ',' << c.Util_Label;
        return o.str();
    }
};

} // namespace okv::test

namespace okv::test {

// Named figures of the model, for tables of expectations.
inline std::string figure(Calc& calc, const std::string& name)
{
    Configuration& c = calc.c;
    auto bar = [](const BoundedCounter& b) { return std::to_string(b.value()) + "/" + std::to_string(b.max()); };
    if (auto in = inputByName(name))
        return isEditInput(*in) ? c.text(*in) : std::to_string(c.index(*in));
    if (auto a = activityBySpinEditName(name)) {
        int i = static_cast<int>(*a);
        return std::to_string(c.spin[i].value()) + "/" + std::to_string(c.spin[i].max()) + ":" +
               std::to_string(c.spinBar[i].value());
    }
    const std::pair<const char*, std::string> all[] = {
        {"Total_Sets", std::to_string(c.Total_Sets)},
        {"Total_Lines", std::to_string(c.Total_Lines)},
        {"Vega16_Req", std::to_string(c.Vega16_Req)},
        {"Vega32_Req", std::to_string(c.Vega32_Req)},
        {"DECT_Req", std::to_string(c.DECT_Req)},
        {"DTM_Req", std::to_string(c.DTM_Req)},
        {"BRIM_Req", std::to_string(c.BRIM_Req)},
        {"Cask8_Req", std::to_string(c.Cask8_Req)},
        {"FEM_Req", std::to_string(c.FEM_Req)},
        {"Exp_Req", c.Exp_Req},
        {"Mod_Strand_Bar", bar(c.Mod_Strand_Bar)},
        {"Used_Mod_Strand", std::to_string(c.Used_Mod_Strand)},
        {"IP_Strand_Bar", bar(c.IP_Strand_Bar)},
        {"Used_IP_Strand", std::to_string(c.Used_IP_Strand)},
        {"Strand_Bar", std::to_string(c.Strand_Bar.value())},
        {"Strand_Split", c.Strand_Split},
        {"Sig_Bar", bar(c.Sig_Bar)},
        {"Used_Sig", std::to_string(c.Used_Sig)},
        {"Med_Bar", bar(c.Med_Bar)},
        {"Used_Med", std::to_string(c.Used_Med)},
        {"DSP_Usage_Bar", std::to_string(c.DSP_Usage_Bar.value())},
        {"DSP_Inuse", c.DSP_Inuse},
        {"Voice_Bus_Bar", std::to_string(c.Voice_Bus_Bar.value())},
        {"Sys_Ut_Bar", bar(c.Sys_Ut_Bar)},
        {"Util_Label", c.Util_Label},
    };
    for (const auto& [n, v] : all)
        if (name == n)
            return v;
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
