// The Desktop section of OKV.INI: read once at start, written at close.

#include "calculator/figures.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace okv;
using namespace okv::test;

namespace {

const char* firstRun = "No saved settings found. Please use the Tools menu to select your region.\r\r"
                       "Pas de paramètres par défaut. Utilisez SVP le menu outils pour sélectionner la région.";

// Without OKV.INI, loading shows one information dialog and sets defaults. Storing then writes the
// Desktop keys in a fixed order, and a second load applies them without a dialog.
TEST(Settings, FirstRunThenRestored)
{
    TempDir dir;
    SettingsDir env(dir.path().string());
    {
        RecordingDialogPort d;
        ResourceCalculator m(d);
        m.loadSettings();
        ASSERT_EQ(d.texts(), std::vector<std::string>{firstRun});
        EXPECT_EQ(d.shown()[0].kind, DialogKind::Information);
        EXPECT_TRUE(m.regionChecked(Region::Europe));
        EXPECT_FALSE(m.analogVisible());
        EXPECT_TRUE(m.Eng_Lang());
        EXPECT_TRUE(m.Basic_Item());
        EXPECT_FALSE(m.AdvancedView());
        EXPECT_EQ(m.Top, 10);
        EXPECT_EQ(m.Left, 10);
        EXPECT_FALSE(m.Price_List || m.Disc_Pric_List);
        // The user changes everything the settings keep, then closes.
        m.MEAClick();
        m.Fren_LangClick();
        m.Adv_ItemClick();
        m.Price_ListClick();
        m.Disc_Pric_ListClick();
        m.Top = 33;
        // A negative position is stored and read back unchanged.
        m.Left = -5;
        m.storeSettings();
    }
    const std::string ini = readFile(dir.file("OKV.INI"));
    EXPECT_EQ(ini, "[Desktop]\nAdvanced View=1\nTop=33\nLeft=-5\nRegion=MEA\nLanguage=French\nShow Price=1\n"
                   "Show Discount Price=1\n");
    RecordingDialogPort d;
    ResourceCalculator m(d);
    m.loadSettings();
    EXPECT_TRUE(d.texts().empty());
    EXPECT_TRUE(m.regionChecked(Region::MEA) && !m.regionChecked(Region::Europe));
    EXPECT_TRUE(m.analogVisible());
    EXPECT_TRUE(m.Fren_Lang() && !m.Eng_Lang());
    // A French language loaded from the settings already translates the figures.
    EXPECT_EQ(figure(m.config, FigureId::Util_Label).text, "Utilisation système (OKV200):");
    EXPECT_TRUE(m.AdvancedView() && m.Adv_Item() && !m.Basic_Item());
    EXPECT_EQ(m.Top, 33);
    EXPECT_EQ(m.Left, -5);
    EXPECT_TRUE(m.Price_List && m.Disc_Pric_List);
}

// One Desktop section case: the lines to store, whether one dialog is expected, and the region,
// language, Top and view it must yield.
struct Stored {
    const char* name;
    const char* desktop; // lines of the Desktop section
    bool message;
    Region region;
    bool english;
    int top;
    bool advanced;
};

// Key names match in any case, values do not: "mea" and "Mars" give the message and Europe, and
// "french" leaves English. Oz gives Aus. Top takes 0x or $ hex and keeps 10 for junk. Any non-zero
// Advanced View means advanced.
const Stored storedCases[] = {
    {"region_lower_case", "Region=mea\n", true, Region::Europe, true, 10, false},
    {"region_oz", "Region=Oz\n", false, Region::Aus, true, 10, false},
    {"region_brgd", "Region=Brgd\n", false, Region::Brgd, true, 10, false},
    {"region_nz", "Region=NZ\n", false, Region::NZ, true, 10, false},
    {"region_unknown", "Region=Mars\n", true, Region::Europe, true, 10, false},
    {"language_lower_case", "Region=Europe\nLanguage=french\n", false, Region::Europe, true, 10, false},
    {"top_hexadecimal", "Region=Europe\nTop=0x20\n", false, Region::Europe, true, 32, false},
    {"top_dollar_hex", "Region=Europe\nTop=$14\n", false, Region::Europe, true, 20, false},
    {"top_junk", "Region=Europe\nTop=ten\n", false, Region::Europe, true, 10, false},
    {"keys_in_other_case", "REGION=NZ\nadvanced view=1\nTOP=7\n", false, Region::NZ, true, 7, true},
    {"advanced_any_non_zero", "Region=Europe\nAdvanced View=5\n", false, Region::Europe, true, 10, true},
};

class StoredSettings : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredSettings, Applied)
{
    const Stored& s = GetParam();
    TempDir dir;
    SettingsDir env(dir.path().string());
    writeFile(dir.file("OKV.INI"), std::string("[Desktop]\n") + s.desktop);
    RecordingDialogPort d;
    ResourceCalculator m(d);
    m.loadSettings();
    // A stored region it cannot use shows the same single message as a first run.
    EXPECT_EQ(d.texts().size(), s.message ? 1u : 0u);
    EXPECT_EQ(m.region(), s.region);
    EXPECT_EQ(m.Eng_Lang(), s.english);
    EXPECT_EQ(m.Top, s.top);
    EXPECT_EQ(m.AdvancedView(), s.advanced);
}

INSTANTIATE_TEST_SUITE_P(Desktop, StoredSettings, ::testing::ValuesIn(storedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading still succeeds with the settings folder under a regular file, but storing raises an
// Error. Only the message prefix is checked because the code builds the path.
TEST(Settings, StoreFailureRaisesTheServiceError)
{
    TempDir dir;
    writeFile(dir.file("plain"), "not a folder");
    // The settings folder lies under a regular file: nothing can be written there.
    SettingsDir env(dir.file("plain") + "/okv");
    RecordingDialogPort d;
    ResourceCalculator m(d);
    m.loadSettings();
    try {
        m.storeSettings();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Unable to write to ", 0), 0u) << e.what();
    }
}

// Change_ViewClick toggles the view, while the two menu items set it directly, so clicking Adv
// twice stays advanced. The two price items toggle independently.
TEST(View, ToggleAndMenuItems)
{
    RecordingDialogPort d;
    ResourceCalculator m(d);
    EXPECT_FALSE(m.AdvancedView());
    m.Change_ViewClick();
    EXPECT_TRUE(m.AdvancedView() && m.Adv_Item() && !m.Basic_Item());
    m.Change_ViewClick();
    EXPECT_TRUE(!m.AdvancedView() && m.Basic_Item() && !m.Adv_Item());
    m.Basic_ItemClick();
    EXPECT_FALSE(m.AdvancedView());
    m.Adv_ItemClick();
    m.Adv_ItemClick();
    EXPECT_TRUE(m.AdvancedView());
    m.Price_ListClick();
    m.Disc_Pric_ListClick();
    m.Price_ListClick();
    EXPECT_FALSE(m.Price_List);
    EXPECT_TRUE(m.Disc_Pric_List);
}

} // namespace

// Storing the settings makes exactly one replace, and the defaults of a first run are written.
TEST(Settings, StoringIsOneRewrite)
{
    TempDir dir;
    SettingsDir env(dir.path().string());
    RecordingDialogPort d;
    ResourceCalculator m(d);
    m.loadSettings();
    int replaces = 0;
    seam::setReplaceHook([&](const std::string&) {
        ++replaces;
        return 0;
    });
    m.storeSettings();
    // The hook is cleared before the checks so later tests write normally.
    seam::setReplaceHook({});
    EXPECT_EQ(replaces, 1);
    const std::string stored = readFile(dir.file("OKV.INI"));
    EXPECT_EQ(stored, "[Desktop]\nAdvanced View=0\nTop=10\nLeft=10\nRegion=Europe\nLanguage=English\n"
                      "Show Price=0\nShow Discount Price=0\n");
}
