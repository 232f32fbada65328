#pragma once
// The keycode bundles of step 8: how much of the Silver and the Gold bundle
// the answers of steps 6 and 7 ask for, the texts that say so, and the
// bundles worth preselecting.

#include "calculator/language.h"
#include "partslist/wizard_controls.h"

#include <string>

namespace okv {

struct BundleCoverage {
    int silverPoints = 0, silverCoverage = 0; // coverage in percent, may exceed 100
    int goldPoints = 0, goldCoverage = 0;

    // A bundle is worth ordering above 60 percent.
    bool silverWorth() const { return silverCoverage > 60; }
    bool goldWorth() const { return goldCoverage > 60; }
};

// Whole-number arithmetic, every division truncating. `totalSets` is the
// configuration's digital plus IP sets. Unified-messaging seats with no
// voicemail boxes count 0 points.
BundleCoverage bundleCoverage(const WizardAnswers& a, int totalSets);

// `Silver_Lbl`, `Rec_Silver_Lbl`, `Gold_Lbl`, `Rec_Gold_Lbl`.
std::string silverLabel(const BundleCoverage& c, Language l);
std::string silverRecommendation(const BundleCoverage& c, Language l);
std::string goldLabel(const BundleCoverage& c, Language l);
std::string goldRecommendation(const BundleCoverage& c, Language l);

// The preselection on a forward arrival at step 8: Silver by its coverage,
// then Gold by its own, and only beside Silver.
void preselectBundles(WizardAnswers& a, const BundleCoverage& c);

// The user's clicks; Gold checked always implies Silver checked.
void Select_SilverClick(WizardAnswers& a); // after Select_Silver changed
void Select_GoldClick(WizardAnswers& a);   // after Select_Gold changed

} // namespace okv
