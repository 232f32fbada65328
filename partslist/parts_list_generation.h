#pragma once
// The generation of the parts list (step 9 of the wizard): the parts table
// PartsGrid filled from the configuration and the wizard's answers in the
// order of the rules, priced from the saved prices when asked, checked and
// totalled, and rendered as the lines of the rich-text view Parts_List.
//
// The table is what the spreadsheet export writes; the rendered lines are
// what the rich-text and plain-text exports and the printout use.

#include "platform/rich_text.h"
#include "platform/text_table.h"
#include "partslist/wizard_controls.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace okv {

class DialogPort;
class PriceSnapshot;
class ResourceCalculator;

struct PartsList {
    static constexpr int Rows = 500, Columns = 6;
    static constexpr int FirstItemRow = 2;
    enum Column { Qty, EngCode, CpcCode, Description, Price, DiscountPrice };

    TextTable PartsGrid{Rows, Columns};
    int lastItemRow = FirstItemRow - 1; // b: the last item row
    bool prices = false, discount = false; // the price options it was made with
    // A price was missing or not a usable number: its cell is empty, the
    // totals leave it out, and the note is written.
    bool pricesMissing = false;
    std::int64_t fullTotal = 0, discountTotal = 0;
    RichText Parts_List;

    int itemCount() const { return lastItemRow - FirstItemRow + 1; }
    int totalsRow() const { return lastItemRow + 2; } // written when a price option is on
    int noteRow() const { return lastItemRow + 3; }
};

// What the generation reads beside the answers.
struct GenerationOptions {
    bool prices = false;   // Pricing_Item
    bool discount = false; // Dis_Prc_Item
};

// The whole generation. The prices are read from `prices` (nullptr when no
// price option is on). Raises okv::Error "'<text>' is not a valid integer
// value" for a stored price that is neither "XX"-absent nor a whole number;
// shows the missing-price error box once through `dialogs`.
PartsList generatePartsList(const ResourceCalculator& state, const WizardAnswers& answers, GenerationOptions options,
                            const PriceSnapshot* prices, DialogPort& dialogs);

// The same, reading the Pricing section of `settingsFile` once when a price
// option is on.
PartsList generatePartsList(const ResourceCalculator& state, const WizardAnswers& answers, GenerationOptions options,
                            const std::string& settingsFile, DialogPort& dialogs);

// The item lines only, as (catalog key, quantity) in the order of the rules.
struct PartsLine {
    int key;
    int quantity;
    bool operator==(const PartsLine&) const = default;
};
std::vector<PartsLine> partsLines(const ResourceCalculator& state, const WizardAnswers& answers);

} // namespace okv
