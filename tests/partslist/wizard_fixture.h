#pragma once
// A parts-list wizard over a configuration made as the main window makes it,
// with every message box recorded and a settings file of its own.

#include "cli/replay_actions.h"
#include "partslist/parts_list_wizard.h"
#include "platform/dialog_port.h"
#include "state/resource_calculator.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace okv::test {

struct Wizard {
    RecordingDialogPort dialogs;
    ResourceCalculator state{dialogs};
    TempDir dir;
    std::string ini = dir.file("OKV.INI");
    PartsListWizard w{state, dialogs, ini};

    // The region first (it starts over), then the configuration's action
    // lines ("Dig_Sets=40", "VM_Chans=4"), none of them refused.
    explicit Wizard(Region r = Region::Europe, const std::vector<std::string>& config = {})
    {
        state.selectRegion(r);
        for (const auto& line : config)
            EXPECT_TRUE(runAction(state, line)) << line;
        EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
        dialogs.clear();
    }

    std::vector<std::string> messages() const { return dialogs.texts(); }
    // Next until the step on screen is `step` (at most nine times).
    void walkTo(int step)
    {
        for (int i = 0; i < 9 && w.Step_No() != step; ++i)
            w.NextClick();
        ASSERT_EQ(w.Step_No(), step);
    }
};

// The lines of the rendered list, one a line.
inline std::vector<std::string> renderedLines(const PartsList& list)
{
    std::vector<std::string> out;
    for (const auto& p : list.Parts_List.paragraphs())
        out.push_back(p.text);
    return out;
}

} // namespace okv::test
