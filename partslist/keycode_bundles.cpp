/*
 * Scores the Silver and Gold keycode bundles from the wizard answers, turns those scores into
 * percentage and recommendation texts, and keeps the two bundle checkboxes consistent.
 * bundleCoverage runs first, and its result feeds both the label functions and preselectBundles.
 * preselectBundles reuses Select_SilverClick, so Gold is still only checked beside Silver after
 * preselection.
 */
#include "partslist/keycode_bundles.h"

#include "partslist/parts_list_texts.h"

namespace okv {

BundleCoverage bundleCoverage(const WizardAnswers& a, int totalSets)
{
    BundleCoverage c;
    int& s = c.silverPoints;
    // The unified-messaging share of voicemail boxes is weighted 40: 10 seats over 20 boxes gives
    // 10*100/20 = 50 percent, then 50*40/100 = 20 points.
    if (a[Check::Uni_Mess] && a[Spin::Uni_Mess] > 0 && a[Spin::VM] > 0)
        s += (a[Spin::Uni_Mess] * 100 / a[Spin::VM]) * 40 / 100;
    if (a[Check::Tapline] && a[Spin::Tapline] > 0 && totalSets > 0)
        s += (a[Spin::Tapline] * 100 / totalSets) * 30 / 100;
    if (a[Check::ACD])
        s += 70;
    if (a[Check::VPIM])
        s += 10;
    if (a[Check::FAX_Mess])
        s += 30;
    // Silver points are scaled against 180, the sum of its weights at full shares. For example,
    // ACD (70) plus fax messaging (30) makes 100, and 100*100/180 = 55, which is not worth it.
    c.silverCoverage = s * 100 / 180;

    int& g = c.goldPoints;
    if (a[Check::Linkway])
        g += 10;
    if (a[Check::ACD] && a.professionalCallCentre(false))
        g += 60;
    if (a[Check::MIS])
        g += 30;
    if (a[Check::FAX_Ovrflw])
        g += 5;
    if (a[Check::FAX_OD])
        g += 5;
    if (a[Check::IP_Sec])
        g += 10;
    // Gold points are scaled against 120, the sum of its six weights, so ACD with a professional
    // call centre alone gives 60*100/120 = 50.
    c.goldCoverage = g * 100 / 120;
    return c;
}

std::string silverLabel(const BundleCoverage& c, Language l)
{
    return plmsg::CoverageBefore.in(l) + std::to_string(c.silverCoverage) + plmsg::SilverCoverageAfter.in(l);
}

std::string silverRecommendation(const BundleCoverage& c, Language l)
{
    return (c.silverWorth() ? plmsg::SilverWorth : plmsg::SilverNotWorth).in(l);
}

std::string goldLabel(const BundleCoverage& c, Language l)
{
    return plmsg::CoverageBefore.in(l) + std::to_string(c.goldCoverage) + plmsg::GoldCoverageAfter.in(l);
}

std::string goldRecommendation(const BundleCoverage& c, Language l)
{
    return (c.goldWorth() ? plmsg::GoldWorth : plmsg::GoldNotWorth).in(l);
}

void preselectBundles(WizardAnswers& a, const BundleCoverage& c)
{
    a.check(Check::Select_Silver) = c.silverWorth();
    Select_SilverClick(a);
    a.check(Check::Select_Gold) = c.goldWorth() && a[Check::Select_Silver];
}

void Select_SilverClick(WizardAnswers& a)
{
    if (!a[Check::Select_Silver])
        a.check(Check::Select_Gold) = false;
}

void Select_GoldClick(WizardAnswers& a)
{
    if (a[Check::Select_Gold])
        a.check(Check::Select_Silver) = true;
}

} // namespace okv
