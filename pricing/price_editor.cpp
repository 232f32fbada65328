/*
 * Backs the saved-pricing window with a flat, row-major grid of strings. FormActivate fills it
 * from the catalog and one snapshot of the price store, setCell takes the user's edits, and
 * OkButtonClick parses each row's two price cells with editorPrice and rewrites the store in a
 * single call. Each change to cell text raises generation_, and notify() lets the view repaint
 * during the save. Closing is only signalled through closeRequested.
 */
#include "pricing/price_editor.h"

#include "partslist/catalog.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "pricing/price_store.h"

#include <algorithm>

namespace okv {

namespace {

constexpr ControlCaption captionTable[] = {
    {PriceEditor::WindowName, {"Saved Pricing", "Chiffrage Sauvé"}},
    {"File1", {"&File", "&Fichier"}},
    {"SaveItem", {"&Save && Exit", "&Sauver && Quitter"}},
    {"CancelItem", {"&Exit without saving", "&Quitter sans sauver"}},
    {"OkButton", {"&OK", "&OK"}},
    {"CancelBtn", {"&Cancel", "&Annuler"}},
    {"ClearBtn", {"&Clear", "&Effacer"}},
};

constexpr Text headings[PriceEditor::ColCount] = {
    {"Eng Code", "Eng Code"},
    {"CPC Code", "CPC Code"},
    {"Description", "Description"},
    {"Full Price", "Prix"},
    {"Discounted Price", "Prix Reduit"},
};

constexpr Text badCharacterMessage = {
    "There is an invalid character in a pricing cell. Please do not use currency symbols or other characters.",
    "Caractère invalide dans la cellule de prix. Merci de ne pas utiliser de symboles pour les devises ou tout "
    "autre caractère."};

// A static empty string lets Cells return a reference for positions outside the grid without it
// dangling.
const std::string emptyText;

} // namespace

EditorPrice editorPrice(std::string_view cellText)
{
    EditorPrice p;
    std::string digits;
    // Digits accumulate and commas are skipped, so "1,2,3" gives "123". The scan stops at the
    // first full stop, space or other character, and only the other character marks the cell bad.
    for (char c : cellText) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == ',')
            continue;
        else if (c == '.' || c == ' ')
            break;
        else {
            p.badCharacter = true;
            break;
        }
    }
    // Eleven or more digits give no value, but badCharacter may still be set by the same scan.
    if (!digits.empty() && digits.size() <= 10)
        p.digits = std::move(digits);
    return p;
}

// The headings come out in English here because language_ starts as English; FormActivate rewrites
// them.
PriceEditor::PriceEditor(DialogPort& dialogs, std::string settingsFile)
    : dialogs_(dialogs), settingsFile_(std::move(settingsFile)), cells_(ColCount * RowCount)
{
    for (int c = 0; c < ColCount; ++c)
        cell(c, 0) = heading(c, language_);
}

std::string PriceEditor::caption(std::string_view control) const { return captionOf(captionTable, control, language_); }

std::span<const ControlCaption> PriceEditor::captions() { return captionTable; }

std::string PriceEditor::heading(int col, Language l)
{
    return col >= 0 && col < ColCount ? headings[col].in(l) : std::string();
}

const std::string& PriceEditor::Cells(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount || row >= RowCount)
        return emptyText;
    // Cell (c, r) is at index r * 5 + c, so (3, 2) is index 13.
    return cells_[static_cast<std::size_t>(row * ColCount + col)];
}

bool PriceEditor::setCell(int col, int row, std::string text)
{
    if (!editable(col, row))
        return false;
    cell(col, row) = std::move(text);
    ++generation_;
    return true;
}

void PriceEditor::notify()
{
    if (onChanged)
        onChanged();
}

void PriceEditor::FormActivate(Language l)
{
    language_ = l;
    closeRequested = false;
    ProgressBar1Visible = false;
    for (int c = 0; c < ColCount; ++c)
        cell(c, 0) = heading(c, l);
    // Rows 1 to 212 are emptied, the spare row included, so no text from an earlier showing
    // survives in rows the catalog loop does not rewrite.
    for (int r = 1; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            cell(c, r).clear();
    // The section is read once; a price without a key shows as an empty cell.
    const PriceSnapshot prices = PriceStore(settingsFile_).snapshot();
    for (int k = 1; k <= CatalogDefinedCount; ++k) {
        const CatalogEntry& e = catalogEntry(k);
        cell(0, k) = e.partNumber;
        cell(1, k) = e.orderCode;
        cell(2, k) = e.description;
        cell(3, k) = prices.full(e.orderCode).value_or(std::string());
        cell(4, k) = prices.discounted(e.orderCode).value_or(std::string());
    }
    ++generation_;
    notify();
}

PriceEditor::SaveOutcome PriceEditor::OkButtonClick()
{
    PriceStore store(settingsFile_);
    ProgressBar1Position = 0;
    ProgressBar1Visible = true;
    notify();
    bool bad = false;
    std::vector<PriceStore::Prices> prices;
    for (int r = 1; r <= CatalogDefinedCount; ++r) {
        const std::string& full = Cells(3, r);
        const std::string& discounted = Cells(4, r);
        // Only rows with text in both price cells are considered, and of those only rows where at
        // least one price yields digits are written.
        if (!full.empty() && !discounted.empty()) {
            EditorPrice f = editorPrice(full);
            EditorPrice d = editorPrice(discounted);
            bad = bad || f.badCharacter || d.badCharacter;
            if (f.digits || d.digits)
                prices.push_back({Cells(1, r), std::move(f.digits), std::move(d.digits)});
        }
        // The bar moves 1.7 per row and is capped at ProgressMax. Row 1 gives 1 and row 59 gives
        // 100 (1003 / 10), so it is full long before row 211. notify() runs only when the integer
        // position changes.
        const int position = std::min(r * 17 / 10, ProgressMax);
        if (position != ProgressBar1Position) {
            ProgressBar1Position = position;
            notify();
        }
    }
    try {
        store.writePrices(prices);
    } catch (const Error& e) {
        ProgressBar1Visible = false;
        notify();
        dialogs_.error(e.what());
        return SaveOutcome::WriteFailed;
    }
    ProgressBar1Visible = false;
    notify();
    // The bad-character check comes after the write, so the digits before each bad character are
    // already stored when the message appears; only the close is withheld.
    if (bad) {
        dialogs_.error(badCharacterMessage.in(language_));
        return SaveOutcome::BadCharacter;
    }
    closeRequested = true;
    notify();
    return SaveOutcome::Saved;
}

void PriceEditor::ClearBtnClick()
{
    // The grid is not touched: either the store is cleared and the window closes, or the error
    // shows and the window stays open.
    try {
        PriceStore(settingsFile_).ClearPrices();
    } catch (const Error& e) {
        dialogs_.error(e.what());
        return;
    }
    closeRequested = true;
    notify();
}

} // namespace okv
