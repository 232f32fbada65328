// Keycode bundles: points, coverage, texts and the preselection of step 8.

#include "partslist/keycode_bundles.h"
#include "partslist/parts_list_texts.h"
#include "wizard_fixture.h"

#include <functional>

namespace okv {
namespace {

// One row of the coverage table: a name shown by SCOPED_TRACE, a callback that fills the answers
// (empty for the "nothing" row), the set count handed to bundleCoverage, and the four expected
// results.
struct CoverageCase {
    const char* name;
    std::function<void(WizardAnswers&)> answers;
    int totalSets;
    int silverPoints, silverCoverage, goldPoints, goldCoverage;
};

TEST(KeycodeBundles, PointsAndCoverage)
{
    // Builds an answers callback that ticks every listed box; the outer lambda copies the list
    // into the inner one, so a table row can be written as on({...}) and the callback outlives the
    // temporary vector.
    auto on = [](std::vector<Check> boxes) {
        return [boxes](WizardAnswers& a) {
            for (Check c : boxes)
                a.check(c) = true;
        };
    };
    // Read across rows: call centre and fax messaging give 100 Silver points and 55% coverage, and
    // adding VPIM raises them to 110 and 61%; ticking ACD with the default Q adds no Gold points,
    // since "every Gold item" and the same set without ACD both give Gold 60 and 50%.
    const CoverageCase cases[] = {
        {"nothing", {}, 10, 0, 0, 0, 0},
        {"call centre and fax messaging", on({Check::ACD, Check::FAX_Mess}), 10, 100, 55, 0, 0},
        {"with VPIM", on({Check::ACD, Check::FAX_Mess, Check::VPIM}), 10, 110, 61, 0, 0},
        {"32 unified seats on 16 boxes",
         [](WizardAnswers& a) {
             // The same three boxes as the row above (110 points) plus 32 unified seats on 16
             // boxes reach 190 points, so the unified seats add 80; the next two rows show they
             // add nothing without VM boxes or with the box unchecked.
             a.check(Check::Uni_Mess) = true;
             a.spin(Spin::Uni_Mess) = 32;
             a.spin(Spin::VM) = 16;
             a.check(Check::ACD) = true;
             a.check(Check::FAX_Mess) = true;
             a.check(Check::VPIM) = true;
         },
         10, 190, 105, 0, 0},
        {"unified seats with no boxes count nothing",
         [](WizardAnswers& a) {
             a.check(Check::Uni_Mess) = true;
             a.spin(Spin::Uni_Mess) = 32;
         },
         10, 0, 0, 0, 0},
        {"unified seats unchecked count nothing",
         [](WizardAnswers& a) {
             a.spin(Spin::Uni_Mess) = 10;
             a.spin(Spin::VM) = 10;
         },
         10, 0, 0, 0, 0},
        {"TAPI seats for a third of the sets",
         [](WizardAnswers& a) {
             // TAPI seats depend on the set count: 10 seats against 30 sets give 9 Silver points
             // and 5%, while the same seats against 0 sets give nothing.
             a.check(Check::Tapline) = true;
             a.spin(Spin::Tapline) = 10;
         },
         30, 9, 5, 0, 0},
        {"TAPI seats with no sets", [](WizardAnswers& a) { a.check(Check::Tapline) = true; a.spin(Spin::Tapline) = 10; },
         0, 0, 0, 0, 0},
        {"professional call centre with reporting",
         [](WizardAnswers& a) {
             // ACD with reporting and Q = 3 is the only row with 90 Gold points and 75%; the next
             // row shows ACD with multimedia keeps the Silver 70 but earns no Gold points.
             a.check(Check::ACD) = true;
             a.check(Check::MIS) = true;
             a.spin(Spin::Q) = 3;
         },
         10, 70, 38, 90, 75},
        {"multimedia alone is not professional here",
         [](WizardAnswers& a) {
             a.check(Check::ACD) = true;
             a.check(Check::MMCC) = true;
         },
         10, 70, 38, 0, 0},
        {"every Gold item", on({Check::Linkway, Check::ACD, Check::MIS, Check::FAX_Ovrflw, Check::FAX_OD, Check::IP_Sec}),
         10, 70, 38, 60, 50},
        {"Gold 100, Silver 0",
         [](WizardAnswers& a) {
             // Without ACD the Silver side drops to 0 while Gold stays at 60 and 50%, the same as
             // "every Gold item".
             for (Check c : {Check::Linkway, Check::MIS, Check::FAX_Ovrflw, Check::FAX_OD, Check::IP_Sec})
                 a.check(c) = true;
         },
         10, 0, 0, 60, 50},
    };
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.name);
        WizardAnswers a;
        // Calling an empty std::function throws bad_function_call, so the "nothing" row skips the
        // call and keeps default answers.
        if (c.answers)
            c.answers(a);
        const BundleCoverage got = bundleCoverage(a, c.totalSets);
        EXPECT_EQ(got.silverPoints, c.silverPoints);
        EXPECT_EQ(got.silverCoverage, c.silverCoverage);
        EXPECT_EQ(got.goldPoints, c.goldPoints);
        EXPECT_EQ(got.goldCoverage, c.goldCoverage);
    }
}

TEST(KeycodeBundles, TextsAndRecommendations)
{
    BundleCoverage c;
    c.silverCoverage = 60;
    c.goldCoverage = 61;
    // The labels only embed the percentage; 60 and 61 sit on either side of the point where the
    // two recommendation texts begin differently.
    EXPECT_EQ(silverLabel(c, Language::English),
              "Calculations show that you have specified content amounting to 60% of the Silver Keycode Bundle.");
    EXPECT_EQ(goldLabel(c, Language::French),
              "Les calculs montrent que vous avez sélectionné 61% du contenu du package logiciel Gold.");
    // rfind(prefix, 0) == 0 is a starts-with test, so only the opening words of each
    // recommendation are pinned and the rest of the text may change freely.
    EXPECT_EQ(silverRecommendation(c, Language::English).rfind("Although you can order the Silver Keycode Bundle", 0), 0u);
    EXPECT_EQ(goldRecommendation(c, Language::English).rfind("Based on this, you should consider ordering the Gold", 0), 0u);
}

// Preselection on arrival at step 8: Silver by its coverage, Gold only beside Silver.
TEST(KeycodeBundles, PreselectionByDirection)
{
    // Boxes to tick on step 6 and on step 7, and the expected state of the Silver and Gold boxes
    // on arrival at step 8.
    struct PreCase {
        const char* name;
        std::vector<Check> step6, step7;
        bool silver, gold;
    };
    // Silver 61 is preselected but Silver 38 is not, and Gold 100 stays unticked when Silver is
    // not, as the test's heading states.
    const PreCase cases[] = {
        {"nothing worth it", {}, {}, false, false},
        {"Silver 61", {Check::VPIM}, {Check::ACD, Check::FAX_Mess}, true, false},
        {"Gold 100 beside Silver 38", {Check::Linkway, Check::IP_Sec},
         {Check::ACD, Check::MIS, Check::FAX_Ovrflw, Check::FAX_OD}, false, false},
        {"both worth it", {Check::VPIM, Check::Linkway, Check::IP_Sec},
         {Check::ACD, Check::FAX_Mess, Check::MIS, Check::FAX_Ovrflw, Check::FAX_OD}, true, true},
    };
    for (const PreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts a fresh wizard with 10 digital sets and 2 VM channels, so no case sees
        // the answers of the one before.
        test::Wizard f(Region::Europe, {"Dig_Sets=10", "VM_Chans=2"});
        f.w.open();
        f.walkTo(6);
        for (Check b : c.step6)
            f.w.setChecked(b, true);
        f.walkTo(7);
        // VM is ticked in every case before the case's own step 7 boxes are added.
        f.w.setChecked(Check::VM, true);
        for (Check b : c.step7)
            f.w.setChecked(b, true);
        // Q = 3 makes ACD with MIS count as the professional call centre, which the coverage table
        // shows is needed for 90 Gold points.
        f.w.setSpin(Spin::Q, 3);
        // Gold is ticked before Next in every case, so the cases that expect it unticked prove
        // that arrival at step 8 overwrites this box rather than keeping it.
        f.w.setChecked(Check::Select_Gold, true); // replaced on arrival
        f.w.NextClick();
        ASSERT_EQ(f.w.Step_No(), 8);
        EXPECT_EQ(f.w.checked(Check::Select_Silver), c.silver);
        EXPECT_EQ(f.w.checked(Check::Select_Gold), c.gold);
        // Only the case with both boxes preselected goes on to the uncheck-and-return checks.
        if (!c.gold || !c.silver)
            continue;
        EXPECT_EQ(f.w.bundles().goldCoverage, 100);
        // Unchecking Silver unchecks Gold; coming back from step 9 keeps that choice.
        f.w.setChecked(Check::Select_Silver, false);
        EXPECT_FALSE(f.w.checked(Check::Select_Gold));
        f.w.NextClick();
        f.w.BackClick();
        EXPECT_EQ(f.w.Step_No(), 8);
        EXPECT_FALSE(f.w.checked(Check::Select_Silver));
        EXPECT_FALSE(f.w.checked(Check::Select_Gold));
    }
}

TEST(KeycodeBundles, ContentTree)
{
    // bundleTree returns the Silver node first and the Gold node second; each node's leaves end
    // with a note in angle brackets, and the Silver leaf at index 1 is the TAPI seats.
    const auto tree = bundleTree();
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].title, "Silver Keycode Bundle");
    EXPECT_EQ(tree[0].leaves[1], "TAPI / Tapline Seats");
    EXPECT_EQ(tree[0].leaves.back(), "<Available in 16, 32, 64 seat versions>");
    EXPECT_EQ(tree[1].leaves.back(), "<System wide (no seats)>");
}

} // namespace
} // namespace okv
