// The lines of the parts list, rule by rule, at the boundaries of each rule.
// Each table compares the lines whose keys belong to the rule, in order.

#include "partslist/parts_list_generation.h"
#include "wizard_fixture.h"

#include <algorithm>
#include <functional>
#include <set>

namespace okv {
namespace {

using Answers = std::function<void(WizardAnswers&)>;
using Lines = std::vector<PartsLine>;

// One table row; the region defaults to Europe, so only rows for other regions name one.
struct RuleCase {
    const char* name;
    std::vector<std::string> config;
    Answers answers;
    Lines expected;
    Region region = Region::Europe;
};

// Builds a fresh wizard fixture for each call with the given region and configuration lines,
// applies the callback to default answers when there is one, and returns the lines partsLines
// generates.
Lines linesOf(Region region, const std::vector<std::string>& config, const Answers& answers)
{
    test::Wizard f(region, config);
    WizardAnswers a;
    if (answers)
        answers(a);
    return partsLines(f.state, a);
}

// Keeps the lines whose key is in the set, in their generated order and with repeats, so two lines
// of the same key (as with key 121) stay two lines.
Lines only(const Lines& lines, const std::set<int>& keys)
{
    Lines out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), [&](const PartsLine& l) { return keys.count(l.key); });
    return out;
}

// Inclusive on both ends; gives an empty set when from > to.
std::set<int> range(int from, int to)
{
    std::set<int> s;
    for (int k = from; k <= to; ++k)
        s.insert(k);
    return s;
}

// The trace names the failing row, because every row is compared against the same key set.
void checkTable(const std::vector<RuleCase>& cases, const std::set<int>& keys)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(only(linesOf(c.region, c.config, c.answers), keys), c.expected);
    }
}

// Writes lines as "keyxqty " with a trailing space; the whole-list check uses it so a failure
// prints the list on one line.
std::string show(const Lines& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += std::to_string(l.key) + "x" + std::to_string(l.quantity) + " ";
    return s;
}

} // namespace

// Placed in okv rather than the anonymous namespace so that GoogleTest finds it by
// argument-dependent lookup and prints failing lines as key x quantity.
void PrintTo(const PartsLine& l, std::ostream* os) { *os << l.key << "x" << l.quantity; }

namespace {

// Whole lists of small systems: the order of the first rules.
TEST(GenerationRules, WholeListsOfSmallSystems)
{
    // OKV200, Europe cord, 10 digital sets on one Vega16 module, no options.
    EXPECT_EQ(linesOf(Region::Europe, {"Dig_Sets=10"}, [](WizardAnswers& a) { a.spin(Spin::Alto) = 10; }),
              (Lines{{1, 1}, {34, 1}, {30, 1}, {12, 1}, {97, 10}}));
    // Expansion chassis with the redundant unit: key 6 on the second item row, two cords plus accessories.
    const Lines big = linesOf(Region::Europe, {"Dig_Sets=129"}, [](WizardAnswers& a) {
        // 129 digital sets call for the expansion chassis; the redundant chassis gives key 3,
        // Exp_Panel 1 gives key 6, and the 5 cords are the two chassis cords plus one for each of
        // the 3 SAPS.
        a.chassis = ChassisButton::OKV400_Redun_Button;
        a.choice(Choice::Exp_Panel) = 1;
        a.spin(Spin::SAPS) = 3;
        a.choice(Choice::MDF_Pnl) = MdfNone;
    });
    EXPECT_EQ(show(big), "3x1 6x1 34x5 12x1 13x4 126x3 ") << show(big);
    // No configuration at all: the chassis and its cord; no MDF cable without digital sets.
    EXPECT_EQ(linesOf(Region::Europe, {}, {}), (Lines{{1, 1}, {34, 1}}));
}

TEST(GenerationRules, ChassisAndExpansionUnit)
{
    // Key 5 or 6 appears only with 129 sets; with 100 sets even Exp_Panel = 1 adds nothing, and
    // Exp_Panel picks key 5 at 0 and key 6 at 1.
    const std::set<int> keys = {1, 2, 3, 5, 6};
    checkTable(
        {
            {"OKV200 selected", {}, [](WizardAnswers& a) { a.chassis = ChassisButton::OKV200_Button; }, {{1, 1}}},
            {"OKV400 standard", {}, [](WizardAnswers& a) { a.chassis = ChassisButton::OKV400_Std_Button; }, {{2, 1}}},
            {"OKV400 redundant", {}, [](WizardAnswers& a) { a.chassis = ChassisButton::OKV400_Redun_Button; }, {{3, 1}}},
            {"none selected counts as redundant", {}, [](WizardAnswers& a) { a.chassis = ChassisButton::None; }, {{3, 1}}},
            {"OKV400 needs no expansion unit", {"Dig_Sets=100"},
             [](WizardAnswers& a) { a.chassis = ChassisButton::OKV400_Std_Button; a.choice(Choice::Exp_Panel) = 1; },
             {{2, 1}}},
            {"expansion, standard unit", {"Dig_Sets=129"},
             [](WizardAnswers& a) { a.chassis = ChassisButton::OKV400_Std_Button; },
             {{2, 1}, {5, 1}}},
            {"expansion, redundant unit", {"Dig_Sets=129"},
             [](WizardAnswers& a) { a.chassis = ChassisButton::OKV400_Std_Button; a.choice(Choice::Exp_Panel) = 1; },
             {{2, 1}, {6, 1}}},
        },
        keys);
}

TEST(GenerationRules, PowerCordsAndPowerBars)
{
    const std::set<int> keys = {34, 35, 36, 37, 38, 153, 154};
    // Sets the cord item (0 Europe, 1 UK, 2 Denmark, 3 Switzerland, 4 Italy, 5 Australia, as the
    // rows name them) and four mains-powered accessory counts; e.g. 1 chassis + 2 ATA + 3 SAPS + 1
    // Tarn24 + 1 PIPP = 8 cords.
    auto cord = [](int item, int ata, int saps, int tarn, int pipp) {
        return [=](WizardAnswers& a) {
            a.choice(Choice::Power_Cord_Pnl) = item;
            a.spin(Spin::ATA) = ata;
            a.spin(Spin::SAPS) = saps;
            a.spin(Spin::Tarn24) = tarn;
            a.spin(Spin::PIPP) = pipp;
        };
    };
    checkTable(
        {
            {"Europe, one chassis", {}, cord(0, 0, 0, 0, 0), {{34, 1}}},
            {"UK", {}, cord(1, 0, 0, 0, 0), {{36, 1}}},
            {"Denmark", {}, cord(2, 0, 0, 0, 0), {{35, 1}}},
            {"Switzerland", {}, cord(3, 0, 0, 0, 0), {{38, 1}}},
            {"Italy", {}, cord(4, 0, 0, 0, 0), {{37, 1}}},
            {"one cord per mains-powered accessory", {}, cord(0, 2, 3, 1, 1), {{34, 8}}},
            {"two cords with the expansion chassis", {"Dig_Sets=129"}, cord(1, 1, 0, 0, 0), {{36, 3}}},
            {"Australia: 4 cords, bars for 7 outlets", {}, cord(5, 0, 2, 1, 0), {{153, 4}, {154, 2}}},
            {"Australia: 1 cord, one bar", {}, cord(5, 0, 0, 0, 0), {{153, 1}, {154, 1}}},
            {"Australia: 8 outlets fill two bars", {}, cord(5, 1, 2, 1, 0), {{153, 5}, {154, 2}}},
            {"Australia: 9 outlets take three bars", {}, cord(5, 2, 2, 1, 0), {{153, 6}, {154, 3}}},
        },
        keys);
}

TEST(GenerationRules, WanCardAndCables)
{
    const std::set<int> keys = {189, 27, 28};
    // Besides the boxes, sets the enabled flags of the two cable boxes; the third row shows that
    // ticked but disabled cable boxes add no cable lines.
    auto wan = [](bool card, bool x21, bool v35, bool enabled) {
        return [=](WizardAnswers& a) {
            a.check(Check::WAN_Card) = card;
            a.check(Check::X21) = x21;
            a.check(Check::V35) = v35;
            a.checkEnabled[static_cast<std::size_t>(idx(Check::X21))] = enabled;
            a.checkEnabled[static_cast<std::size_t>(idx(Check::V35))] = enabled;
        };
    };
    checkTable(
        {
            {"card and both cables", {}, wan(true, true, true, true), {{189, 1}, {28, 1}, {27, 1}}},
            {"card alone", {}, wan(true, false, false, true), {{189, 1}}},
            {"cables checked but disabled", {}, wan(false, true, true, false), {}},
        },
        keys);
}

TEST(GenerationRules, MdfCablesOnePerSixteenPorts)
{
    const std::set<int> keys = range(29, 33);
    // The item picks the cable length, 15, 25, 50 or 75 ft, giving keys 30 to 33; the quantity is
    // one cable per 16 ports, e.g. 40 sets use a Vega16 and a Vega32, 48 ports, so 3 cables.
    auto mdf = [](int item) { return [=](WizardAnswers& a) { a.choice(Choice::MDF_Pnl) = item; }; };
    checkTable(
        {
            {"15 ft, one Vega16", {"Dig_Sets=16"}, mdf(0), {{30, 1}}},
            {"25 ft, one Vega32", {"Dig_Sets=17"}, mdf(1), {{31, 2}}},
            {"50 ft, Vega16 and Vega32", {"Dig_Sets=40"}, mdf(2), {{32, 3}}},
            {"75 ft, two Vega32", {"Dig_Sets=64"}, mdf(3), {{33, 4}}},
            {"none", {"Dig_Sets=64"}, mdf(MdfNone), {}},
            {"no digital sets", {"IP_Sets=10"}, mdf(0), {}},
            {"192 sets, six Vega32", {"Dig_Sets=192"}, mdf(0), {{30, 12}}},
        },
        keys);
}

TEST(GenerationRules, ModulesFibreAndMediaCards)
{
    const std::set<int> keys = {12, 13, 14, 15, 16, 17, 18, 147};
    checkTable(
        {
            {"modules in their order", {"Dig_Sets=40", "DECT_Sets=4", "PRI_Loops=2", "BRI_Loops=5"}, {},
             {{12, 1}, {13, 1}, {18, 1}, {14, 2}, {15, 2}}},
            {"Cask8 in the Middle East", {"Analog_Trunks=9"}, {}, {{17, 2}}, Region::MEA},
            {"fibre expansion", {"FEM_Combo=1"}, {}, {{16, 1}}},
            {"OKV200, 2 cards: one more", {"Dexas_Box=1"}, {}, {{147, 1}}},
            {"OKV200, 4 cards: two more", {"Dexas_Box=2"}, {}, {{147, 2}}},
            {"OKV400, 2 cards: none", {"Dig_Sets=100", "Dexas_Box=1"}, {}, {{12, 1}, {13, 3}}},
            {"OKV400, 4 cards", {"Dig_Sets=100", "Dexas_Box=2"}, {}, {{12, 1}, {13, 3}, {147, 2}}},
        },
        keys);
}

// The fifteen answers of step 3 with counts 1 to 15, in every region.
TEST(GenerationRules, DigitalSetsByRegion)
{
    // Answer i gets count i + 1, so each expected quantity shows which answer produced the line.
    const Spin order[] = {Spin::Alto,     Spin::BreamC,  Spin::BreamP,   Spin::CraneC,  Spin::CraneP,
                          Spin::DunlinC,  Spin::DunlinP, Spin::EiderBL,  Spin::EiderG,  Spin::EiderBE,
                          Spin::ATA,      Spin::GannetBL, Spin::GannetG, Spin::GannetBE, Spin::SAPS};
    const Answers all = [&](WizardAnswers& a) {
        for (int i = 0; i < 15; ++i)
            a.spin(order[i]) = i + 1;
    };
    // Keys per answer in the order above; 0 where the region lists nothing.
    const std::vector<std::pair<Region, std::vector<int>>> regions = {
        {Region::Europe, {97, 98, 99, 100, 101, 102, 103, 104, 106, 105, 111, 123, 125, 124, 126}},
        {Region::MEA, {97, 98, 99, 100, 101, 102, 103, 104, 106, 105, 111, 123, 125, 124, 126}},
        {Region::Aus, {0, 98, 0, 100, 0, 102, 0, 0, 155, 0, 156, 0, 157, 0, 126}},
        {Region::NZ, {97, 98, 99, 100, 101, 102, 103, 158, 159, 160, 156, 161, 162, 163, 126}},
        {Region::Brgd, {164, 165, 166, 167, 168, 169, 170, 171, 155, 172, 173, 174, 157, 175, 126}},
    };
    std::set<int> keys = range(97, 106);
    for (int k : {111, 123, 124, 125, 126, 148, 149})
        keys.insert(k);
    for (int k = 155; k <= 175; ++k)
        keys.insert(k);
    for (const auto& [region, regionKeys] : regions) {
        SCOPED_TRACE(std::string(regionCliName(region)));
        Lines expected;
        for (int i = 0; i < 15; ++i)
            if (regionKeys[static_cast<std::size_t>(i)])
                expected.push_back({regionKeys[static_cast<std::size_t>(i)], i + 1});
        // Only Europe expects keys 148 and 149, so every other region must produce neither.
        if (region == Region::Europe) // a long and a short line cord per key module: 12 + 13 + 14
            expected.insert(expected.end(), {{149, 39}, {148, 39}});
        // 192 digital sets give each of the fifteen answers room in every region.
        EXPECT_EQ(only(linesOf(region, {"Dig_Sets=192"}, all), keys), expected);
    }
}

TEST(GenerationRules, IpSetsAndTheirPower)
{
    std::set<int> keys = {109, 178, 177, 210, 108, 211, 128, 129, 176, 133, 209, 134};
    // Each IP count gets a distinct value (Lark n, its charger 1, Wren 2, Wren charger 3, PSU 5,
    // PIPP 1, Tarn24 2, Splitter 4), so the expected quantities show which answer each key comes
    // from.
    auto ip = [](int lark, int usb, int psu, int cord) {
        return [=](WizardAnswers& a) {
            a.spin(Spin::Lark) = lark;
            a.spin(Spin::Lark_Char) = lark ? 1 : 0;
            a.spin(Spin::Wren) = lark ? 2 : 0;
            a.spin(Spin::Wren_Char) = lark ? 3 : 0;
            a.spin(Spin::USB) = usb;
            a.spin(Spin::Wren_PSU) = psu;
            a.spin(Spin::PIPP) = 1;
            a.spin(Spin::Tarn24) = 2;
            a.spin(Spin::Splitter) = 4;
            a.choice(Choice::Power_Cord_Pnl) = cord;
        };
    };
    // PIPP, Tarn24 and Splitter give keys 133, 209 and 134, with quantities 1, 2 and 4.
    const Lines accessories = {{133, 1}, {209, 2}, {134, 4}};
    // The expected list is the USB lines first, then the IP set lines, then the supply key chosen
    // by the row, then the accessories.
    auto with = [&](Lines head, int psuKey) {
        Lines l = std::move(head);
        l.insert(l.end(), {{177, 4}, {210, 1}, {108, 2}, {211, 3}, {psuKey, 5}});
        l.insert(l.end(), accessories.begin(), accessories.end());
        return l;
    };
    checkTable(
        {
            {"16 USB kits, no soft-phone CD", {}, ip(0, 16, 0, 0), {{109, 16}}},
            {"17 USB kits, one CD beyond 16", {}, ip(0, 17, 0, 0), {{109, 17}, {178, 1}}},
            {"90 USB kits", {}, ip(0, 90, 0, 0), {{109, 90}, {178, 74}}},
            {"accessories need IP sets", {}, ip(0, 0, 5, 0), {}},
            {"Europe, Euro plug supplies", {}, ip(4, 0, 5, 0), with({}, 128)},
            {"Europe, UK cord: UK plug supplies", {}, ip(4, 0, 5, CordUK), with({}, 129)},
            {"Middle East, UK cord", {}, ip(4, 1, 5, CordUK), with({{109, 1}}, 129), Region::MEA},
            {"Marlow: Australian supplies", {}, ip(4, 0, 5, CordUK), with({}, 176), Region::Aus},
            {"Brigand", {}, ip(4, 0, 5, 0), with({}, 176), Region::Brgd},
            {"New Zealand", {}, ip(4, 0, 5, 0), with({}, 176), Region::NZ},
        },
        keys);
}

TEST(GenerationRules, DectRacksAndUkAdapters)
{
    std::set<int> keys = {113, 114, 115, 117, 118, 119, 120, 121, 135, 136, 137, 138, 22, 23, 24};
    // Sets European handsets, UK handsets, racks and the cord item; each rack adds one key 136 and
    // one key 137, or key 138 in place of 137 with the UK cord.
    auto dect = [](int eu, int uk, int racks, int cord) {
        return [=](WizardAnswers& a) {
            a.spin(Spin::Egret_EU) = eu;
            a.spin(Spin::Egret_UK) = uk;
            a.spin(Spin::Egret_Rack1) = racks;
            a.choice(Choice::Power_Cord_Pnl) = cord;
        };
    };
    checkTable(
        {
            {"20 UK handsets, 2 racks", {}, dect(0, 20, 2, 0), {{121, 20}, {135, 4}, {136, 2}, {137, 2}}},
            {"the same with the UK cord", {}, dect(0, 20, 2, CordUK), {{121, 20}, {135, 4}, {136, 2}, {138, 2}}},
            {"16 UK handsets fill 2 racks", {}, dect(0, 16, 2, 0), {{121, 16}, {136, 2}, {137, 2}}},
            {"17 UK handsets, one beyond the racks", {}, dect(0, 17, 2, 0), {{121, 17}, {135, 1}, {136, 2}, {137, 2}}},
            {"racks larger than needed", {}, dect(0, 3, 1, 0), {{121, 3}, {136, 1}, {137, 1}}},
            {"UK handsets without racks", {}, dect(0, 5, 0, 0), {{121, 5}, {135, 5}}},
            {"European handsets: two lines of key 121", {}, dect(4, 5, 0, 0), {{121, 4}, {121, 5}, {135, 5}}},
            {"racks alone", {}, dect(0, 0, 1, 0), {{136, 1}, {137, 1}}},
            {"the other handsets and hardware in order", {},
             [](WizardAnswers& a) {
                 // Counts 1 to 10 in this order give keys 114, 115, 117, 118, 119, 120, 113, 22,
                 // 23, 24, so IbisEx (key 113) comes after the other handsets.
                 int n = 1;
                 for (Spin s : {Spin::Heron_Sth, Spin::Heron_Nth, Spin::Heron_Int, Spin::Ibis_Sth, Spin::Ibis_Nth,
                                Spin::Ibis_Int, Spin::IbisEx, Spin::BStn, Spin::Wtrprf_Cab, Spin::Pole})
                     a.spin(s) = n++;
             },
             {{114, 1}, {115, 2}, {117, 3}, {118, 4}, {119, 5}, {120, 6}, {113, 7}, {22, 8}, {23, 9}, {24, 10}}},
        },
        keys);
}

// The keycode keys compared by the tables below: 39 to 96, plus 180 to 188.
std::set<int> keycodeKeys()
{
    std::set<int> keys = range(39, 96);
    for (int k = 180; k <= 188; ++k)
        keys.insert(k);
    return keys;
}

// Ticks the box and sets its count; the ladders use it for every step.
Answers checked(Check c, Spin s, int n)
{
    return [=](WizardAnswers& a) {
        a.check(c) = true;
        a.spin(s) = n;
    };
}

TEST(GenerationRules, SeatKeycodeThresholds)
{
    // Each step pairs a count with the keycode lines expected for it; the steps sit on both sides
    // of every threshold, e.g. Tapline gives 47 at 1, 48 from 2 to 4, and 53 from 65 up to 255.
    struct Ladder {
        Check box;
        Spin spin;
        std::vector<std::pair<int, Lines>> steps;
    };
    // IP_Clnt past 64 and IP_Trk past 32 do not move to a new key: they give two lines (94 and 95)
    // or a quantity of 2 of key 58.
    const std::vector<Ladder> ladders = {
        {Check::Tapline, Spin::Tapline,
         {{0, {}}, {1, {{47, 1}}}, {2, {{48, 1}}}, {4, {{48, 1}}}, {5, {{49, 1}}}, {8, {{49, 1}}}, {9, {{50, 1}}},
          {16, {{50, 1}}}, {17, {{51, 1}}}, {32, {{51, 1}}}, {33, {{52, 1}}}, {64, {{52, 1}}}, {65, {{53, 1}}},
          {255, {{53, 1}}}}},
        {Check::Uni_Mess, Spin::Uni_Mess,
         {{0, {}}, {1, {{60, 1}}}, {4, {{60, 1}}}, {5, {{61, 1}}}, {8, {{61, 1}}}, {9, {{62, 1}}}, {16, {{62, 1}}},
          {17, {{63, 1}}}, {32, {{63, 1}}}, {33, {{64, 1}}}, {64, {{64, 1}}}, {65, {{65, 1}}}, {1000, {{65, 1}}}}},
        {Check::VM, Spin::VM,
         {{0, {}}, {1, {{67, 1}}}, {4, {{67, 1}}}, {5, {{68, 1}}}, {8, {{68, 1}}}, {9, {{69, 1}}}, {16, {{69, 1}}},
          {17, {{70, 1}}}, {32, {{70, 1}}}, {33, {{71, 1}}}, {64, {{71, 1}}}, {65, {{72, 1}}}, {1000, {{72, 1}}}}},
        {Check::IP_Clnt, Spin::IP_Clnt,
         {{0, {}}, {1, {{90, 1}}}, {2, {{91, 1}}}, {4, {{91, 1}}}, {5, {{92, 1}}}, {8, {{92, 1}}}, {9, {{93, 1}}},
          {16, {{93, 1}}}, {17, {{94, 1}}}, {32, {{94, 1}}}, {33, {{95, 1}}}, {64, {{95, 1}}},
          {65, {{94, 1}, {95, 1}}}, {70, {{94, 1}, {95, 1}}}, {90, {{94, 1}, {95, 1}}}}},
        {Check::IP_Trk, Spin::IP_Trk,
         {{0, {}}, {1, {{54, 1}}}, {2, {{54, 1}}}, {3, {{55, 1}}}, {4, {{55, 1}}}, {5, {{56, 1}}}, {8, {{56, 1}}},
          {9, {{57, 1}}}, {16, {{57, 1}}}, {17, {{58, 1}}}, {32, {{58, 1}}}, {33, {{58, 2}}}, {40, {{58, 2}}},
          {60, {{58, 2}}}}},
        {Check::IVR, Spin::IVR,
         {{0, {}}, {1, {{180, 1}}}, {2, {{180, 1}}}, {3, {{181, 1}}}, {4, {{181, 1}}}, {5, {{182, 1}}},
          {8, {{182, 1}}}, {9, {{183, 1}}}, {16, {{183, 1}}}, {17, {{184, 1}}}, {24, {{184, 1}}}}},
    };
    for (const Ladder& l : ladders) {
        for (const auto& [n, expected] : l.steps) {
            SCOPED_TRACE(std::string(controlName(l.spin)) + " = " + std::to_string(n));
            EXPECT_EQ(only(linesOf(Region::Europe, {}, checked(l.box, l.spin, n)), keycodeKeys()), expected);
        }
        // The trace stays in scope until the end of the loop body, so it labels the unchecked-box
        // check that follows.
        SCOPED_TRACE(std::string(controlName(l.box)) + " unchecked");
        // A count of 10 with the box left unticked must add no keycode at all.
        EXPECT_EQ(only(linesOf(Region::Europe, {}, [&](WizardAnswers& a) { a.spin(l.spin) = 10; }), keycodeKeys()),
                  Lines{});
    }
}

TEST(GenerationRules, SilverBundlesBySeats)
{
    auto silver = [](WizardAnswers& a) { a.check(Check::Select_Silver) = true; };
    // Silver lines follow the total of digital and IP sets: 1–16 gives 39, 17–32 gives 40, 33–64
    // gives 41, 65–80 gives 39 + 41, 81–96 gives 40 + 41, 97–128 gives 41 × 2, and 129 up (150 +
    // 20 here) gives 41 × 3.
    const std::vector<std::pair<std::vector<std::string>, Lines>> cases = {
        {{}, {}},
        {{"Dig_Sets=1"}, {{39, 1}}},
        {{"Dig_Sets=16"}, {{39, 1}}},
        {{"Dig_Sets=17"}, {{40, 1}}},
        {{"Dig_Sets=20", "IP_Sets=12"}, {{40, 1}}},
        {{"IP_Sets=33"}, {{41, 1}}},
        {{"Dig_Sets=64"}, {{41, 1}}},
        {{"Dig_Sets=65"}, {{39, 1}, {41, 1}}},
        {{"Dig_Sets=40", "IP_Sets=30"}, {{39, 1}, {41, 1}}},
        {{"Dig_Sets=80"}, {{39, 1}, {41, 1}}},
        {{"Dig_Sets=81"}, {{40, 1}, {41, 1}}},
        {{"Dig_Sets=96"}, {{40, 1}, {41, 1}}},
        {{"Dig_Sets=97"}, {{41, 2}}},
        {{"Dig_Sets=128"}, {{41, 2}}},
        {{"Dig_Sets=129"}, {{41, 3}}},
        {{"Dig_Sets=150", "IP_Sets=20"}, {{41, 3}}},
    };
    for (const auto& [config, expected] : cases) {
        // The trace shows the last configuration line, or "no sets" for the empty one.
        SCOPED_TRACE(config.empty() ? std::string("no sets") : config.back());
        EXPECT_EQ(only(linesOf(Region::Europe, config, silver), keycodeKeys()), expected);
    }
}

// Call centre, fax and network keycodes with and without the bundles.
TEST(GenerationRules, KeycodesByBundleChoice)
{
    // ACD is always ticked; the rest sets the bundle boxes, configured and logged-in agents,
    // skillsets, lines, reporting and multimedia, in that order.
    auto cc = [](bool silver, bool gold, int cfg, int logged, int q, int lines, bool mis, bool mmcc) {
        return [=](WizardAnswers& a) {
            a.check(Check::Select_Silver) = silver;
            a.check(Check::Select_Gold) = gold;
            a.check(Check::ACD) = true;
            a.spin(Spin::Cfg_Agt) = cfg;
            a.spin(Spin::Log_Agt) = logged;
            a.spin(Spin::Q) = q;
            a.spin(Spin::Lines) = lines;
            a.check(Check::MIS) = mis;
            a.check(Check::MMCC) = mmcc;
        };
    };
    checkTable(
        {
            // Without the bundles: basic below every threshold, professional above any one.
            {"basic", {}, cc(false, false, 20, 10, 2, 15, false, false), {{77, 1}}},
            {"basic with reporting", {}, cc(false, false, 20, 10, 2, 15, true, false), {{77, 1}, {78, 1}}},
            {"21 configured agents", {}, cc(false, false, 21, 10, 2, 15, false, false), {{79, 1}}},
            {"11 logged-in agents", {}, cc(false, false, 20, 11, 2, 15, false, false), {{79, 1}}},
            {"3 skillsets", {}, cc(false, false, 20, 10, 3, 15, false, false), {{79, 1}}},
            {"16 lines", {}, cc(false, false, 20, 10, 2, 16, false, false), {{79, 1}}},
            {"multimedia makes it professional", {}, cc(false, false, 0, 0, 0, 0, false, true), {{79, 1}, {88, 1}}},
            {"20 logged in: no agent keycode", {}, cc(false, false, 30, 20, 2, 5, false, false), {{79, 1}}},
            {"21 logged in", {}, cc(false, false, 30, 21, 2, 5, false, false), {{79, 1}, {83, 1}}},
            {"24 logged in", {}, cc(false, false, 30, 24, 2, 5, false, false), {{79, 1}, {83, 1}}},
            {"25 logged in", {}, cc(false, false, 30, 25, 2, 5, false, false), {{79, 1}, {84, 1}}},
            {"28 logged in", {}, cc(false, false, 30, 28, 2, 5, false, false), {{79, 1}, {84, 1}}},
            {"29 logged in", {}, cc(false, false, 30, 29, 2, 5, false, false), {{79, 1}, {85, 1}}},
            {"36 logged in", {}, cc(false, false, 40, 36, 2, 5, false, false), {{79, 1}, {85, 1}}},
            {"37 logged in", {}, cc(false, false, 40, 37, 2, 5, false, false), {{79, 1}, {86, 1}}},
            {"52 logged in", {}, cc(false, false, 60, 52, 2, 5, false, false), {{79, 1}, {86, 1}}},
            {"53 logged in", {}, cc(false, false, 60, 53, 2, 5, false, false), {{79, 1}, {87, 1}}},
            {"80 logged in, multimedia", {}, cc(false, false, 100, 80, 2, 5, false, true), {{79, 1}, {88, 1}, {87, 1}}},
            // Silver only: the upgrade keycodes for a professional centre, agents from 20.
            {"Silver, basic", {}, cc(true, false, 20, 10, 2, 15, false, false), {}},
            {"Silver, basic with reporting", {}, cc(true, false, 20, 10, 2, 15, true, false), {{78, 1}}},
            {"Silver, professional", {}, cc(true, false, 21, 10, 2, 15, false, false), {{80, 1}}},
            {"Silver, professional with reporting", {}, cc(true, false, 21, 10, 2, 15, true, false), {{81, 1}}},
            {"Silver, 19 logged in", {}, cc(true, false, 30, 19, 2, 5, false, false), {{80, 1}}},
            {"Silver, 20 logged in", {}, cc(true, false, 30, 20, 2, 5, false, true), {{80, 1}, {88, 1}, {83, 1}}},
            // Gold: the bundle line, agents from 20, multimedia.
            {"Gold, 19 logged in", {}, cc(true, true, 30, 19, 2, 5, true, false), {{42, 1}}},
            {"Gold, 20 logged in", {}, cc(true, true, 30, 20, 2, 5, true, true), {{42, 1}, {83, 1}, {88, 1}}},
        },
        keycodeKeys());

    // Ticks every listed box plus 4 TAPI and 4 unified seats, which the ladders map to 48 and 60;
    // with no sets configured, the Silver row has no Silver line of its own.
    auto boxes = [](bool silver, bool gold) {
        return [=](WizardAnswers& a) {
            a.check(Check::Select_Silver) = silver;
            a.check(Check::Select_Gold) = gold;
            for (Check c : {Check::FAX_Mess, Check::FAX_Ovrflw, Check::FAX_OD, Check::VPIM, Check::IP_Sec,
                            Check::Linkway, Check::DPNSS, Check::PPPoE, Check::Netvane})
                a.check(c) = true;
            a.check(Check::Tapline) = true;
            a.spin(Spin::Tapline) = 4;
            a.check(Check::Uni_Mess) = true;
            a.spin(Spin::Uni_Mess) = 4;
        };
    };
    checkTable(
        {
            {"no bundle: each keycode", {}, boxes(false, false),
             {{48, 1}, {60, 1}, {73, 1}, {74, 1}, {75, 1}, {43, 1}, {89, 1}, {44, 1}, {45, 1}, {96, 1}, {185, 1}}},
            {"Silver replaces Tapline, unified messaging, fax messaging, VPIM", {}, boxes(true, false),
             {{44, 1}, {74, 1}, {75, 1}, {89, 1}, {45, 1}, {96, 1}, {185, 1}}},
            {"Gold replaces Linkway, fax overflow and on demand, IPSec", {}, boxes(true, true),
             {{42, 1}, {45, 1}, {96, 1}, {185, 1}}},
        },
        keycodeKeys());
}

TEST(GenerationRules, NetvanePackages)
{
    // Ticks the Netvane CD and picks the site package by item, 0 to 2, which gives keys 186 to
    // 188.
    auto cd = [](int item) {
        return [=](WizardAnswers& a) {
            a.check(Check::Netvane_CD) = true;
            a.choice(Choice::Netvane_Drop_Dwn) = item;
        };
    };
    checkTable(
        {
            {"250 sites", {}, cd(0), {{186, 1}}},
            {"1000 sites", {}, cd(1), {{187, 1}}},
            {"2000 sites", {}, cd(2), {{188, 1}}},
        },
        keycodeKeys());
}

} // namespace
} // namespace okv
