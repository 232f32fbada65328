// Prices in the parts list: the row writer, the price check, the totals and
// the note, the error box shown once, and stored texts that stop the list.

#include "partslist/catalog.h"
#include "partslist/parts_list_generation.h"
#include "partslist/parts_list_texts.h"
#include "platform/error.h"
#include "wizard_fixture.h"

namespace okv {
namespace {

// Returns the order code of a catalog entry. Store keys are built from it as List_<code> and
// Net_<code>.
std::string code(int key) { return std::string(catalogEntry(key).orderCode); }

// Chassis x1 (key 1), cords x3 (key 34), analog adapters x2 (key 111).
WizardAnswers threeLines()
{
    // Setting the ATA spin to 2 on default answers yields the three lines named above. The grid
    // checks rely on them being in rows 2, 3 and 4.
    WizardAnswers a;
    a.spin(Spin::ATA) = 2;
    return a;
}

// A wizard fixture whose settings file holds only the given store text. For French it clicks the
// language handler before any run.
struct Priced {
    test::Wizard f;
    explicit Priced(const std::string& pricing, Language l = Language::English)
    {
        test::writeFile(f.ini, pricing);
        if (l == Language::French)
            f.state.Fren_LangClick();
    }
    PartsList run(bool prices = true, bool discount = true)
    {
        // Each call reads the store again from f.ini. Any message box goes through f.dialogs,
        // which f.messages() reports.
        return generatePartsList(f.state, threeLines(), {prices, discount}, f.ini, f.dialogs);
    }
};

std::string store(const std::string& chassisFull, const std::string& chassisNet = "900")
{
    // Full and net prices for the three entries. Only the chassis prices vary; the cords are
    // 1299/1000 and the adapters 50/40.
    return "[Pricing]\nList_" + code(1) + "=" + chassisFull + "\nNet_" + code(1) + "=" + chassisNet + "\nList_" +
           code(34) + "=1299\nNet_" + code(34) + "=1000\nList_" + code(111) + "=50\nNet_" + code(111) + "=40\n";
}

TEST(Prices, RowsTotalsAndRenderedLines)
{
    Priced p(store("5000"));
    const PartsList list = p.run();
    const TextTable& g = list.PartsGrid;
    EXPECT_EQ(g.cell(0, 0), "PARTS LIST - Europe");
    EXPECT_EQ(g.cell(1, 4), "Price");
    EXPECT_EQ(g.cell(1, 5), "Discounted Price");
    // The grid rows are 0 title, 1 headings, 2 to 4 items, 5 blank, 6 totals and 7 note.
    EXPECT_EQ(list.lastItemRow, 4);
    EXPECT_EQ(g.cell(3, 0), "3");
    EXPECT_EQ(g.cell(3, 4), "3897") << "1299 x 3";
    EXPECT_EQ(g.cell(3, 5), "3000");
    EXPECT_EQ(g.cell(4, 4), "100");
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.cell(5, c), "") << "row b + 1 stays empty";
    EXPECT_EQ(g.cell(6, 3), "Total:");
    // The full total is 5000 + 3897 + 100 = 8997. The net total is 900 + 3000 + 80 = 3980, for 1
    // chassis, 3 cords and 2 adapters.
    EXPECT_EQ(g.cell(6, 4), "8997");
    EXPECT_EQ(g.cell(6, 5), "3980");
    EXPECT_EQ(g.cell(7, 3), "");
    EXPECT_FALSE(list.pricesMissing);
    EXPECT_TRUE(p.f.messages().empty());

    const CatalogEntry& cord = catalogEntry(34);
    // The rendered text has two blank lines, the title, a blank line, one line per item, a blank
    // line, both totals, and an empty last line where the note would go.
    const std::vector<std::string> expected = {
        " ",
        " ",
        "PARTS LIST - Europe",
        " ",
        "Qty 1, " + std::string(catalogEntry(1).partNumber) + " / " + code(1) + ", " +
            std::string(catalogEntry(1).description) + ", Price: 5000, Discount Price: 900",
        "Qty 3, " + std::string(cord.partNumber) + " / " + code(34) + ", " + std::string(cord.description) +
            ", Price: 3897, Discount Price: 3000",
        "Qty 2, " + std::string(catalogEntry(111).partNumber) + " / " + code(111) + ", " +
            std::string(catalogEntry(111).description) + ", Price: 100, Discount Price: 80",
        " ",
        "Total Price: 8997",
        "Total Discount Price: 3980",
        "",
    };
    EXPECT_EQ(test::renderedLines(list), expected);
    const auto& paragraphs = list.Parts_List.paragraphs();
    // Only the title paragraph is bold and underlined; the others have the default style.
    EXPECT_EQ(paragraphs[2].style, (CharStyle{true, true})) << "the title";
    EXPECT_EQ(paragraphs[3].style, CharStyle{});
    EXPECT_EQ(paragraphs[1].style, CharStyle{});
}

TEST(Prices, OneOptionOnlyAndFrench)
{
    Priced p(store("5000"), Language::French);
    // Prices off and discount on: only the discounted column is filled, with French headings and
    // labels.
    const PartsList list = p.run(false, true);
    const TextTable& g = list.PartsGrid;
    EXPECT_EQ(g.cell(0, 0), "Liste détaillée des équipements - Europe");
    EXPECT_EQ(g.cell(1, 4), "");
    EXPECT_EQ(g.cell(1, 5), "Prix reduit");
    EXPECT_EQ(g.cell(3, 4), "");
    EXPECT_EQ(g.cell(6, 4), "");
    EXPECT_EQ(g.cell(6, 5), "3980");
    const auto lines = test::renderedLines(list);
    EXPECT_NE(lines[4].find(", Prix Reduit: 900"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[4].find(", Prix: "), std::string::npos);
    EXPECT_EQ(lines[lines.size() - 2], "Total Prix Reduit: 3980");

    // Without prices: no price cells, no totals row, no store read.
    Priced none("[Pricing]\nList_" + code(1) + "=12.50\n");
    const PartsList plain = none.run(false, false);
    EXPECT_EQ(plain.PartsGrid.cell(6, 3), "");
    const auto plainLines = test::renderedLines(plain);
    // With no totals, the second-last line is the blank separator.
    EXPECT_EQ(plainLines[plainLines.size() - 2], " ");
    EXPECT_EQ(plainLines.back(), "");
}

// A hand-edited store: each text of the chassis's full price, and what the list does with it.
TEST(Prices, HandEditedStore)
{
    struct StoreCase {
        const char* name;
        std::string pricing;
        std::string cell;  // the chassis's price cell ("stop" when the list stops)
        std::string total; // the full total
    };
    // The cords and adapters have full prices only. Without a chassis price the total is 3897 +
    // 100 = 3997, and each case adds the chassis price times one.
    const std::string rest = "\nList_" + code(34) + "=1299\nList_" + code(111) + "=50\n";
    const std::string chassis = "List_" + code(1);
    const StoreCase cases[] = {
        {"a whole number", "[Pricing]\n" + chassis + "=5000" + rest, "5000", "8997"},
        {"missing", "[Pricing]" + rest, "", "3997"},
        {"the absent value written out", "[Pricing]\n" + chassis + "=XX" + rest, "", "3997"},
        {"negative", "[Pricing]\n" + chassis + "=-5" + rest, "", "3997"},
        {"a plus sign", "[Pricing]\n" + chassis + "=+5" + rest, "5", "4002"},
        {"leading zeros", "[Pricing]\n" + chassis + "=0012" + rest, "12", "4009"},
        {"blanks around it", "[Pricing]\n" + chassis + "=  77  " + rest, "77", "4074"},
        {"key in other letter case", "[pricing]\nLIST_" + code(1) + "=5000" + rest, "5000", "8997"},
        {"the section twice: the first one counts", "[Pricing]" + rest + "[PRICING]\n" + chassis + "=5000\n", "",
         "3997"},
        {"too large to multiply", "[Pricing]\n" + chassis + "=9223372036854775807" + rest, "9223372036854775807",
         "stop-sum"},
        {"empty", "[Pricing]\n" + chassis + "=" + rest, "stop", ""},
        {"a fraction", "[Pricing]\n" + chassis + "=12.50" + rest, "stop", ""},
        {"a thousands separator", "[Pricing]\n" + chassis + "=1,299" + rest, "stop", ""},
        {"twenty digits", "[Pricing]\n" + chassis + "=12345678901234567890" + rest, "stop", ""},
        {"lower-case absent value", "[Pricing]\n" + chassis + "=xx" + rest, "stop", ""},
        {"a currency sign", "[Pricing]\n" + chassis + "=$50" + rest, "stop", ""},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Priced p(c.pricing);
        if (c.cell == "stop") {
            // Cuts out the stored text between "List_<code>=" and the next newline, for example
            // 12.50, which the error must quote.
            const std::string stored = c.pricing.substr(c.pricing.find(chassis) + chassis.size() + 1,
                                                        c.pricing.find('\n', c.pricing.find(chassis)) -
                                                            c.pricing.find(chassis) - chassis.size() - 1);
            try {
                p.run(true, false);
                ADD_FAILURE() << "no stop";
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), "'" + stored + "' is not a valid integer value");
            }
            // A stop throws without showing the missing-prices box.
            EXPECT_TRUE(p.f.messages().empty());
            continue;
        }
        const PartsList list = p.run(true, false);
        // 9223372036854775807 is the largest signed 64-bit value. One chassis fits, so its cell
        // keeps it, but adding the cords' 3897 cannot fit. That row's cell stays empty and the
        // list counts as missing prices.
        if (c.total == "stop-sum") {
            // Fits 64 bits alone, not with the next prices: that cell is left out of the total.
            EXPECT_EQ(list.PartsGrid.cell(2, 4), c.cell);
            EXPECT_EQ(list.PartsGrid.cell(3, 4), "");
            EXPECT_TRUE(list.pricesMissing);
            continue;
        }
        EXPECT_EQ(list.PartsGrid.cell(2, 4), c.cell);
        EXPECT_EQ(list.PartsGrid.cell(6, 4), c.total);
        // An empty chassis cell alone must bring the note row and exactly one English message.
        const bool missing = c.cell.empty();
        EXPECT_EQ(list.pricesMissing, missing);
        EXPECT_EQ(list.PartsGrid.cell(7, 3), missing ? "*Note: Some prices were missing." : "");
        EXPECT_EQ(p.f.messages(), missing ? std::vector<std::string>{std::string(plmsg::MissingPrices.en)}
                                          : std::vector<std::string>{});
    }
}

TEST(Prices, EmptyStoreAndOneErrorBox)
{
    // The settings file is empty, so there is no store at all. Every price cell is empty and both
    // totals are 0.
    Priced p("");
    const PartsList list = p.run();
    for (int r = 2; r <= list.lastItemRow; ++r) {
        EXPECT_EQ(list.PartsGrid.cell(r, 4), "");
        EXPECT_EQ(list.PartsGrid.cell(r, 5), "");
    }
    EXPECT_EQ(list.PartsGrid.cell(list.totalsRow(), 4), "0");
    EXPECT_EQ(list.PartsGrid.cell(list.totalsRow(), 5), "0");
    // The box is shown once per list, not once per item.
    EXPECT_EQ(p.f.messages(), std::vector<std::string>{std::string(plmsg::MissingPrices.en)}) << "shown once";
    const auto lines = test::renderedLines(list);
    EXPECT_EQ(lines.back(), "*Note: Some prices were missing.");
    // Missing prices still print their labels, followed by an empty value.
    EXPECT_NE(lines[4].find(", Price: , Discount Price: "), std::string::npos) << lines[4];
}

TEST(Prices, ProductBeyondSixtyFourBitsIsHandledAsMissing)
{
    // 2^62 x 2 analog adapters does not fit: that cell is empty, the others count.
    Priced p("[Pricing]\nList_" + code(111) + "=4611686018427387904\nList_" + code(1) + "=10\n");
    const PartsList list = p.run(true, false);
    EXPECT_EQ(list.PartsGrid.cell(4, 4), "");
    EXPECT_EQ(list.PartsGrid.cell(list.totalsRow(), 4), "10");
    EXPECT_TRUE(list.pricesMissing);
}

TEST(Prices, TwentyMegabyteStore)
{
    test::Wizard f;
    {
        std::ofstream out(f.ini, std::ios::binary);
        // 20 << 20 is 20971520 '7' characters in one value ahead of the real keys, so the store
        // must be read past one very long line.
        out << "[Pricing]\nJunk=" << std::string(20 << 20, '7') << "\n";
        out << "List_" << code(1) << "=5000\nList_" << code(34) << "=1299\nList_" << code(111) << "=50\n";
    }
    const PartsList list = generatePartsList(f.state, threeLines(), {true, false}, f.ini, f.dialogs);
    EXPECT_EQ(list.PartsGrid.cell(list.totalsRow(), 4), "8997");
    EXPECT_FALSE(list.pricesMissing);
}

// Shared prices: keys 107 and 177 share their order code.
TEST(Prices, EntriesSharingAnOrderCodeShareThePrice)
{
    // The configuration line and a Lark spin of 2 bring in key 177, while the store prices only
    // key 107's code.
    test::Wizard f(Region::Europe, {"IP_Sets=2"});
    test::writeFile(f.ini, "[Pricing]\nList_" + code(107) + "=300\n");
    WizardAnswers a;
    a.spin(Spin::Lark) = 2;
    const PartsList list = generatePartsList(f.state, a, {true, false}, f.ini, f.dialogs);
    bool found = false;
    for (int r = 2; r <= list.lastItemRow; ++r)
        if (list.PartsGrid.cell(r, 2) == code(177)) {
            // The 300 stored for the shared code, times 2, is 600.
            EXPECT_EQ(list.PartsGrid.cell(r, 4), "600");
            found = true;
        }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace okv
