// The saved-pricing editor's model: the fill from the catalog and the store,
// the save with the editor's price rule and its bad-character message, Clear,
// exit without saving, and a store that cannot be written.

#include "pricing/price_editor.h"

#include "partslist/catalog.h"
#include "platform/dialog_port.h"
#include "pricing_support.h"

#include <gtest/gtest.h>

namespace okv {
namespace {

using namespace okv::test;
using Saved = PriceEditor::SaveOutcome;
using Keys = std::vector<std::pair<std::string, std::string>>;

// The English bad-character message; the tests compare the whole text shown, so any change to the
// editor's wording has to be made here as well.
const std::string badCharacterEn =
    "There is an invalid character in a pricing cell. Please do not use currency symbols or other characters.";
// The French form of the message, shown when the editor was last activated in French; the second
// save below switches to English and gets badCharacterEn instead.
const std::string badCharacterFr = "Caractère invalide dans la cellule de prix. Merci de ne pas utiliser de "
                                   "symboles pour les devises ou tout autre caractère.";

// Members are built in declaration order, so the settings folder comes first and the dialog port
// exists before the editor that is given it is constructed.
struct Fixture {
    SettingsFolder settings;
    RecordingDialogPort dialogs;
    PriceEditor m{dialogs};
};

TEST(PriceEditor, ActivationFillsTheCatalogAndTheStoredPrices)
{
    Fixture f;
    f.settings.writeIni("[Desktop]\nLanguage=0\n[Pricing]\nList_A0747361=2450\nNet_A0747361=1715\n"
                        "list_a0973750=99\nNet_B0157793=\nList_NOTINCATALOG=5\n");
    // A cell of the spare row edited before activation; the loop further down expects it empty, so
    // activation clears the spare row as well as filling the catalog rows.
    f.m.setCell(2, 212, "left over");
    f.m.FormActivate(Language::English);
    // 213 rows: the heading row 0, catalog entries 1 to 211, and the spare row 212.
    EXPECT_EQ(f.m.rowCount(), 213);
    EXPECT_EQ(f.m.colCount(), 5);
    const char* en[] = {"Eng Code", "CPC Code", "Description", "Full Price", "Discounted Price"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(f.m.Cells(c, 0), en[c]);
    // Columns 0 to 2 of each catalog row come from the catalog in entry order, so row k shows
    // catalogEntry(k).
    for (int k = 1; k <= 211; ++k) {
        const CatalogEntry& e = catalogEntry(k);
        EXPECT_EQ(f.m.Cells(0, k), e.partNumber);
        EXPECT_EQ(f.m.Cells(1, k), e.orderCode);
        EXPECT_EQ(f.m.Cells(2, k), e.description);
    }
    // Row 1 is A0747361, so its stored List_ and Net_ values fill columns 3 and 4; row 2 has no
    // key in this file and stays empty.
    EXPECT_EQ(f.m.Cells(3, 1), "2450");
    EXPECT_EQ(f.m.Cells(4, 1), "1715");
    EXPECT_EQ(f.m.Cells(3, 2), "");
    EXPECT_EQ(f.m.Cells(4, 2), "");
    // Keys match without regard to case; entries sharing an order code share prices.
    EXPECT_EQ(f.m.Cells(3, 107), "99");
    EXPECT_EQ(f.m.Cells(3, 177), "99");
    // Net_B0157793 is stored with an empty value, and an empty value shows as an empty cell.
    EXPECT_EQ(f.m.Cells(4, 110), "");
    EXPECT_EQ(f.m.Cells(4, 178), "");
    // Entry 4 carries the text "Not used" in place of an order code, shown as it stands.
    EXPECT_EQ(f.m.Cells(1, 4), "Not used");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(f.m.Cells(c, 212), "") << c;
    // Row 213 lies past the last row and reads as empty rather than failing.
    EXPECT_EQ(f.m.Cells(0, 213), "");
    // Filling raises no dialog, even with a key that matches no entry and a key with an empty
    // value in the store.
    EXPECT_TRUE(f.dialogs.shown().empty());

    // A second activation switches the price headings and the captions to French with no other
    // setup; the first three headings read the same in both languages.
    f.m.FormActivate(Language::French);
    const char* fr[] = {"Eng Code", "CPC Code", "Description", "Prix", "Prix Reduit"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(f.m.Cells(c, 0), fr[c]);
    EXPECT_EQ(f.m.caption("TSaved_Pricing"), "Chiffrage Sauvé");
}

TEST(PriceEditor, CaptionsInBothLanguages)
{
    RecordingDialogPort d;
    PriceEditor m(d);
    const std::array<std::array<const char*, 3>, 7> table = {{
        {"TSaved_Pricing", "Saved Pricing", "Chiffrage Sauvé"},
        {"File1", "&File", "&Fichier"},
        {"SaveItem", "&Save && Exit", "&Sauver && Quitter"},
        {"CancelItem", "&Exit without saving", "&Quitter sans sauver"},
        {"OkButton", "&OK", "&OK"},
        {"CancelBtn", "&Cancel", "&Annuler"},
        {"ClearBtn", "&Clear", "&Effacer"},
    }};
    // Equal sizes mean the table lists every caption the editor knows, so a new caption needs a
    // row here.
    EXPECT_EQ(PriceEditor::captions().size(), table.size());
    // French first, then English, so the second pass shows that each activation replaces the
    // captions set by the one before.
    for (Language l : {Language::French, Language::English}) {
        m.FormActivate(l);
        for (const auto& row : table)
            EXPECT_EQ(m.caption(row[0]), row[l == Language::English ? 1 : 2]) << row[0];
    }
}

TEST(PriceEditor, EveryDataCellIsEditableTheHeadingsAreNot)
{
    RecordingDialogPort d;
    PriceEditor m(d);
    // generation() counts grid changes: refused writes must leave it as it was, accepted ones must
    // raise it.
    const std::uint64_t g = m.generation();
    // Row 0 holds the headings, while column 5 and row 213 lie past the grid, so each write is
    // refused with false.
    EXPECT_FALSE(m.setCell(3, 0, "x"));
    EXPECT_FALSE(m.setCell(5, 1, "x"));
    EXPECT_FALSE(m.setCell(0, 213, "x"));
    EXPECT_EQ(m.generation(), g);
    // Every data column is editable, the part number in column 0 included, and so is the spare row
    // 212.
    EXPECT_TRUE(m.setCell(0, 1, "x"));
    EXPECT_TRUE(m.setCell(4, 212, "x"));
    EXPECT_GT(m.generation(), g);
    EXPECT_EQ(m.Cells(4, 212), "x");
}

TEST(PriceEditor, SaveStoresEveryRowInOneRewrite)
{
    Fixture f;
    // The store already holds a price pair for A0747401, the order code of catalog row 2.
    f.settings.writeIni("[Desktop]\nLanguage=0\n[Pricing]\nList_A0747401=10\nNet_A0747401=8\n");
    f.m.FormActivate(Language::English);
    f.m.setCell(3, 1, "2,450");   // row 1, A0747361
    // The point ends the number, so 1715 is stored; on the line above the comma is skipped, giving
    // 2450.
    f.m.setCell(4, 1, "1715.99");
    f.m.setCell(3, 2, "");        // an emptied cell keeps its stored price
    // With the list price emptied the whole row is left alone: Net_A0747401 stays 8 rather than 9.
    f.m.setCell(4, 2, "9");
    f.m.setCell(3, 3, "1,250");   // a discounted price left empty stores nothing
    f.m.setCell(3, 5, "1 250");   // the space ends the number
    f.m.setCell(4, 5, "1 000");
    f.m.setCell(1, 6, "A0EDITED"); // an edited order code is the key
    f.m.setCell(3, 6, "5");
    f.m.setCell(4, 6, "4");
    f.m.setCell(0, 7, "edited part number");
    f.m.setCell(3, 7, ".50");     // no digit: nothing for that price
    // Eleven digits store nothing either, so row 7 adds no key at all.
    f.m.setCell(4, 7, "12345678901");
    f.m.setCell(3, 211, "7");     // the last entry
    f.m.setCell(4, 211, "6");
    f.m.setCell(1, 212, "A0SPARE"); // the spare row is never saved
    f.m.setCell(3, 212, "3");
    f.m.setCell(4, 212, "3");
    std::vector<int> progress;
    // Called on each change of the model; while the bar shows, its positions are collected to
    // check the row-by-row steps.
    f.m.onChanged = [&] {
        if (f.m.ProgressBar1Visible)
            progress.push_back(f.m.ProgressBar1Position);
    };
    // The save raises no dialog, asks to close and hides the bar again.
    EXPECT_EQ(f.m.OkButtonClick(), Saved::Saved);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_TRUE(f.m.closeRequested);
    EXPECT_FALSE(f.m.ProgressBar1Visible);
    // Keys already in the store keep their place and value, and new keys follow in row order; "1
    // 250" and "1 000" give 1 and 1 for row 5, while rows 2, 3 and 7 and the spare row add
    // nothing.
    EXPECT_EQ(f.settings.prices(), (Keys{{"List_A0747401", "10"}, {"Net_A0747401", "8"},
                                         {"List_A0747361", "2450"}, {"Net_A0747361", "1715"},
                                         {"List_" + std::string(catalogEntry(5).orderCode), "1"},
                                         {"Net_" + std::string(catalogEntry(5).orderCode), "1"},
                                         {"List_A0EDITED", "5"}, {"Net_A0EDITED", "4"},
                                         {"List_" + std::string(catalogEntry(211).orderCode), "7"},
                                         {"Net_" + std::string(catalogEntry(211).orderCode), "6"}}));
    // rfind at position 0 checks that the file still starts with these lines, so the Desktop
    // section ahead of Pricing survives the rewrite.
    EXPECT_EQ(readFile(f.settings.ini()).rfind("[Desktop]\nLanguage=0\n[Pricing]\n", 0), 0u);
    // The bar moves row by row (r * 17 div 10), full from row 59 on.
    ASSERT_FALSE(progress.empty());
    // Row 0 gives 0, row 1 gives 17 div 10 = 1 and row 2 gives 34 div 10 = 3; row 59 gives 1003
    // div 10 = 100.
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress[1], 1);
    EXPECT_EQ(progress[2], 3);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // Reopened: the stored prices, and the unsaved edits gone.
    f.m.FormActivate(Language::English);
    // Row 1 shows the saved 2450 and row 2 the 10 kept in the store; row 6 shows its catalog code
    // again, because A0EDITED was used only as the key.
    EXPECT_EQ(f.m.Cells(3, 1), "2450");
    EXPECT_EQ(f.m.Cells(3, 2), "10");
    EXPECT_EQ(f.m.Cells(1, 6), catalogEntry(6).orderCode);
    // Activation clears the close request left by the save.
    EXPECT_FALSE(f.m.closeRequested);
}

TEST(PriceEditor, BadCharacterKeepsTheWindowOpenAndStoresTheRest)
{
    Fixture f;
    // No settings file is written first, so the save creates one; French activation selects the
    // French message.
    f.m.FormActivate(Language::French);
    f.m.setCell(3, 1, "$1299"); // nothing, and the message
    f.m.setCell(4, 1, "999");
    f.m.setCell(3, 2, "12a4"); // the digits before the bad character
    f.m.setCell(4, 2, "10");
    f.m.setCell(3, 3, "300");
    f.m.setCell(4, 3, "250");
    // One bad cell is enough for BadCharacter, yet every other price is still written and the
    // message appears once.
    EXPECT_EQ(f.m.OkButtonClick(), Saved::BadCharacter);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{badCharacterFr});
    EXPECT_EQ(f.dialogs.shown()[0].kind, DialogKind::Error);
    EXPECT_FALSE(f.m.closeRequested);
    EXPECT_FALSE(f.m.ProgressBar1Visible);
    const std::string a = std::string(catalogEntry(1).orderCode), b = std::string(catalogEntry(2).orderCode),
                      c = std::string(catalogEntry(3).orderCode);
    // Row 1 keeps only its discounted 999, because "$1299" gives nothing; row 2 stores 12, the
    // digits before the 'a'.
    EXPECT_EQ(f.settings.prices(), (Keys{{"Net_" + a, "999"}, {"List_" + b, "12"}, {"Net_" + b, "10"},
                                         {"List_" + c, "300"}, {"Net_" + c, "250"}}));

    // Corrected in the open window and saved again: closes.
    f.dialogs.clear();
    // Reactivation refills the grid from the store, so row 1's list cell comes back empty and is
    // typed again; the next message comes in English.
    f.m.FormActivate(Language::English);
    f.m.setCell(3, 1, "1299");
    f.m.setCell(4, 1, "x");
    EXPECT_EQ(f.m.OkButtonClick(), Saved::BadCharacter);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{badCharacterEn});
    f.m.setCell(4, 1, "999");
    // The Save & Exit item runs the same save as OK and closes once no cell is bad.
    EXPECT_EQ(f.m.SaveItemClick(), Saved::Saved);
    EXPECT_TRUE(f.m.closeRequested);
    EXPECT_EQ(f.settings.priceMap().at("List_" + a), "1299");
}

TEST(PriceEditor, ClearRemovesEveryPriceAndClosesAtOnce)
{
    Fixture f;
    // Pricing sits between two other sections, so the test shows that Clear drops the section
    // heading with its keys and leaves its neighbours alone.
    f.settings.writeIni("[Desktop]\nLanguage=0\n[Pricing]\nList_A0747361=2450\n[Other]\nx=1\n");
    f.m.FormActivate(Language::English);
    // Clear asks nothing: no dialog appears and the window asks to close at once.
    f.m.ClearBtnClick();
    EXPECT_TRUE(f.m.closeRequested);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(readFile(f.settings.ini()), "[Desktop]\nLanguage=0\n[Other]\nx=1\n");
    f.m.FormActivate(Language::English);
    for (int r = 1; r <= 211; ++r)
        EXPECT_TRUE(f.m.Cells(3, r).empty() && f.m.Cells(4, r).empty()) << r;
}

TEST(PriceEditor, ExitWithoutSavingStoresNothing)
{
    Fixture f;
    // No settings file exists, and neither way out may create one.
    f.m.FormActivate(Language::English);
    f.m.setCell(3, 1, "5");
    f.m.setCell(4, 1, "4");
    // Both the Cancel button and the Exit-without-saving item close without writing; the second
    // runs after a new activation has cleared closeRequested.
    f.m.CancelBtnClick();
    EXPECT_TRUE(f.m.closeRequested);
    f.m.FormActivate(Language::English);
    f.m.CancelItemClick();
    EXPECT_TRUE(f.m.closeRequested);
    EXPECT_FALSE(std::filesystem::exists(f.settings.ini()));
}

TEST(PriceEditor, StoreThatCannotBeWrittenKeepsTheOldFileAndTheWindow)
{
    Fixture f;
    const std::string before = "[Desktop]\nLanguage=0\n[Pricing]\nList_A0747361=2450\n";
    f.settings.writeIni(before);
    f.m.FormActivate(Language::English);
    // Every row gets a list price, so the new file would be far larger than the old one.
    for (int r = 1; r <= 211; ++r) {
        f.m.setCell(3, r, "1,234");
        f.m.setCell(4, r, "$5"); // a bad character as well: the write error alone is shown
    }
    {
        FileSizeLimit limit(4);
        // The write error is shown instead of the bad-character message, and the window stays
        // open.
        EXPECT_EQ(f.m.OkButtonClick(), Saved::WriteFailed);
        EXPECT_FALSE(f.m.closeRequested);
        f.m.ClearBtnClick(); // the smaller file fails too: nothing may be written
    }
    // One message per failed write, each naming the settings file, and no other dialog.
    EXPECT_EQ(f.dialogs.texts(), (std::vector<std::string>{"Unable to write to " + f.settings.ini(),
                                                           "Unable to write to " + f.settings.ini()}));
    EXPECT_FALSE(f.m.closeRequested);
    EXPECT_FALSE(f.m.ProgressBar1Visible);
    // The old contents are intact, and the folder holds only OKV.INI, so a failed write leaves no
    // other file behind.
    EXPECT_EQ(readFile(f.settings.ini()), before);
    EXPECT_EQ(f.settings.folderNames(), std::vector<std::string>{"OKV.INI"});
}

} // namespace
} // namespace okv
