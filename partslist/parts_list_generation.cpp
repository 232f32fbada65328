/*
 * Turns the configuration and the wizard answers into the parts list. partsLines walks fixed rules
 * in order (chassis and cabling, modules, digital sets, IP sets, DECT, keycodes) and emits
 * (catalog key, quantity) pairs, dropping quantities of 0 or less. makeList then writes one table
 * row per line from the catalog and prices each row from a PriceSnapshot when a price option is
 * on. It also validates and totals the price cells and renders the same rows as rich-text lines.
 * The settings-file overload builds the snapshot only for the order codes the list uses.
 */
#include "partslist/parts_list_generation.h"

#include "partslist/catalog.h"
#include "partslist/parts_list_texts.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "pricing/price_store.h"
#include "state/resource_calculator.h"

#include <array>
#include <charconv>
#include <optional>

namespace okv {

namespace {

// The catalog key of a digital set or accessory per region; 0: no line.
struct RegionalKeys {
    Spin answer;
    int europe, mea, aus, nz, brgd;
    // A region value outside the five cases falls back to 0, which means no line.
    int in(Region r) const
    {
        switch (r) {
        case Region::Europe: return europe;
        case Region::MEA: return mea;
        case Region::Aus: return aus;
        case Region::NZ: return nz;
        case Region::Brgd: return brgd;
        }
        return 0;
    }
};

// Each row holds the answer, then the keys for Europe, MEA, Aus, NZ and Brgd; a 0 leaves that set
// out in that region, as Alto has no Aus line.
constexpr RegionalKeys digitalKeys[] = {
    {Spin::Alto, 97, 97, 0, 97, 164},         {Spin::BreamC, 98, 98, 98, 98, 165},
    {Spin::BreamP, 99, 99, 0, 99, 166},       {Spin::CraneC, 100, 100, 100, 100, 167},
    {Spin::CraneP, 101, 101, 0, 101, 168},    {Spin::DunlinC, 102, 102, 102, 102, 169},
    {Spin::DunlinP, 103, 103, 0, 103, 170},   {Spin::EiderBL, 104, 104, 0, 158, 171},
    {Spin::EiderG, 106, 106, 155, 159, 155},  {Spin::EiderBE, 105, 105, 0, 160, 172},
    {Spin::ATA, 111, 111, 156, 156, 173},     {Spin::GannetBL, 123, 123, 0, 161, 174},
    {Spin::GannetG, 125, 125, 157, 162, 157}, {Spin::GannetBE, 124, 124, 0, 163, 175},
    {Spin::SAPS, 126, 126, 126, 126, 126},
};

// The first key of a size ladder whose upper bounds are `bounds` (the last
// key stands for everything above the last bound).
int bySize(int n, std::initializer_list<std::pair<int, int>> bounds, int above)
{
    // Bounds are tested in the given order, so they must ascend: with {{16,39},{32,40}} and 41
    // above, n = 20 gives 40 and n = 40 gives 41.
    for (const auto& [upTo, key] : bounds)
        if (n <= upTo)
            return key;
    return above;
}

// Logged-in agent ladder: up to 24 agents gives 83, 30 gives 85, and above 52 gives 87.
int agentKeycode(int loggedIn) { return bySize(loggedIn, {{24, 83}, {28, 84}, {36, 85}, {52, 86}}, 87); }

class Lines {
public:
    // A line whose count is not above 0 is not listed.
    void emit(int key, int quantity)
    {
        if (quantity > 0)
            lines_.push_back({key, quantity});
    }
    // Moves the collected lines out, so it is called once, at the end of partsLines.
    std::vector<PartsLine> take() { return std::move(lines_); }

private:
    std::vector<PartsLine> lines_;
};

// Aus, NZ and Brgd share the IP-set power supply key 176.
bool pacific(Region r) { return r == Region::Aus || r == Region::Brgd || r == Region::NZ; }

// The price column text of a row: "XX" (absent) gives a single space; a whole
// number gives its value times the quantity; anything else stops the list.
std::string priceCell(const std::optional<std::string>& stored, int quantity)
{
    // A value that was not stored is treated the same as the "XX" absent marker.
    const std::string_view text = stored ? std::string_view(*stored) : PriceStore::Absent;
    if (text == PriceStore::Absent)
        return " ";
    const auto value = parseStoredPrice(text);
    if (!value)
        throw Error(plmsg::notAnInteger(text));
    std::int64_t product = 0;
    if (__builtin_mul_overflow(*value, static_cast<std::int64_t>(quantity), &product))
        return " "; // no 64-bit price: handled as a missing one
    return std::to_string(product);
}

// A checked price cell: its value when it holds only the digits 0 to 9.
std::optional<std::int64_t> cellValue(const std::string& cell)
{
    // The cell must be non-empty and hold only ASCII digits, so the single space priceCell writes
    // for an absent price fails here; from_chars still rejects values too large for 64 bits.
    if (cell.empty())
        return std::nullopt;
    for (char c : cell)
        if (c < '0' || c > '9')
            return std::nullopt;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (ec != std::errc() || end != cell.data() + cell.size())
        return std::nullopt;
    return v;
}

} // namespace

std::vector<PartsLine> partsLines(const ResourceCalculator& state, const WizardAnswers& a)
{
    const Configuration& config = state.config;
    const DerivedFields& d = config.derived();
    const Region region = state.region();
    const int digitalSets = countOf(config.Dig_Sets);
    const int ipSets = countOf(config.IP_Sets);
    const bool expansion = d.Exp_Req == Chassis::Expansion;
    Lines out;

    // Chassis, cords and cables.
    switch (a.chassis) {
    case ChassisButton::OKV200_Button: out.emit(1, 1); break;
    case ChassisButton::OKV400_Std_Button: out.emit(2, 1); break;
    default: out.emit(3, 1); break;
    }
    if (expansion)
        out.emit(a[Choice::Exp_Panel] == 0 ? 5 : 6, 1);
    const int lanPower = a[Spin::Tarn24] + a[Spin::PIPP];
    // There is one cord per cabinet (two with the expansion) plus one per ATA, SAPS and LAN power
    // unit. For example, expansion with 1 ATA, 0 SAPS and 3 LAN power units gives 2+1+0+3 = 6.
    const int cords = (expansion ? 2 : 1) + a[Spin::ATA] + a[Spin::SAPS] + lanPower;
    switch (a[Choice::Power_Cord_Pnl]) {
    case 0: out.emit(34, cords); break;
    case 1: out.emit(36, cords); break;
    case 2: out.emit(35, cords); break;
    case 3: out.emit(38, cords); break;
    case 4: out.emit(37, cords); break;
    // Any other cord choice lists key 153 and also strips of four outlets, rounded up. Outlets are
    // the cords plus SAPS and LAN power once more, so 6 cords with 1 SAPS and 3 LAN power units
    // give 10 outlets and 3 strips.
    default: {
        out.emit(153, cords);
        const int outlets = cords + a[Spin::SAPS] + lanPower;
        out.emit(154, outlets / 4 + (outlets % 4 != 0 ? 1 : 0));
        break;
    }
    }
    if (a[Check::WAN_Card])
        out.emit(189, 1);
    // X21 and V35 count only while their checkbox is enabled as well as checked.
    if (a[Check::X21] && a.enabled(Check::X21))
        out.emit(28, 1);
    if (a[Check::V35] && a.enabled(Check::V35))
        out.emit(27, 1);
    // The MDF key is 30 plus the panel choice, and MdfNone or above lists nothing. The quantity is
    // one per Vega16_Req and two per Vega32_Req module, and the line is listed only when there are
    // digital sets.
    if (digitalSets > 0 && a[Choice::MDF_Pnl] >= 0 && a[Choice::MDF_Pnl] < MdfNone)
        out.emit(30 + a[Choice::MDF_Pnl], d.Vega16_Req + 2 * d.Vega32_Req);

    // Modules.
    out.emit(12, d.Vega16_Req);
    out.emit(13, d.Vega32_Req);
    out.emit(18, d.DECT_Req);
    out.emit(14, d.DTM_Req);
    out.emit(15, d.BRIM_Req);
    out.emit(17, d.Cask8_Req);
    if (config.FEM_Combo > 0)
        out.emit(16, 1);
    // A Dexas_Box of 1 lists one unit only on the OKV200 chassis, 2 lists two on any chassis, and
    // other values list none.
    if (d.Exp_Req == Chassis::OKV200 && config.Dexas_Box == 1)
        out.emit(147, 1);
    else if (config.Dexas_Box == 2)
        out.emit(147, 2);

    // Digital sets and accessories.
    for (const RegionalKeys& k : digitalKeys)
        if (const int key = k.in(region))
            out.emit(key, a[k.answer]);
    // Only Europe lists key modules, with the same count under both 149 and 148.
    if (region == Region::Europe) {
        const int modules = a.keyModules();
        out.emit(149, modules);
        out.emit(148, modules);
    }

    // IP sets.
    const int usb = a[Spin::USB];
    out.emit(109, usb);
    // Key 109 gets the full USB count, and anything past 16 adds key 178 for the excess: 20 gives
    // 20 of 109 and 4 of 178.
    if (usb > 16)
        out.emit(178, usb - 16);
    // These IP-set items are listed only when the answers' ipSets() is above 0.
    if (a.ipSets() > 0) {
        out.emit(177, a[Spin::Lark]);
        out.emit(210, a[Spin::Lark_Char]);
        out.emit(108, a[Spin::Wren]);
        out.emit(211, a[Spin::Wren_Char]);
        // The power supply is 176 in the pacific regions; elsewhere it is 129 with the UK cord and
        // 128 otherwise.
        const int psu = pacific(region) ? 176 : a[Choice::Power_Cord_Pnl] == CordUK ? 129 : 128;
        out.emit(psu, a[Spin::Wren_PSU]);
        out.emit(133, a[Spin::PIPP]);
        out.emit(209, a[Spin::Tarn24]);
        out.emit(134, a[Spin::Splitter]);
    }

    // DECT.
    out.emit(121, a[Spin::Egret_EU]);
    const int ukHandsets = a[Spin::Egret_UK];
    const int racks = a[Spin::Egret_Rack1];
    // UK handsets are listed as a second line under key 121. Handsets beyond eight per rack add
    // key 135, so 20 handsets with 2 racks give 4.
    if (ukHandsets > 0) {
        out.emit(121, ukHandsets);
        if (8 * racks < ukHandsets)
            out.emit(135, ukHandsets - 8 * racks);
    }
    if (racks > 0) {
        out.emit(136, racks);
        // There is one power lead per rack: 138 with the UK cord, otherwise 137.
        out.emit(a[Choice::Power_Cord_Pnl] == CordUK ? 138 : 137, racks);
    }
    const std::pair<Spin, int> dect[] = {
        {Spin::Heron_Sth, 114}, {Spin::Heron_Nth, 115}, {Spin::Heron_Int, 117}, {Spin::Ibis_Sth, 118},
        {Spin::Ibis_Nth, 119},  {Spin::Ibis_Int, 120},  {Spin::IbisEx, 113},    {Spin::BStn, 22},
        {Spin::Wtrprf_Cab, 23}, {Spin::Pole, 24},
    };
    for (const auto& [answer, key] : dect)
        out.emit(key, a[answer]);

    // Keycodes.
    const int seats = digitalSets + ipSets;
    const int loggedIn = a[Spin::Log_Agt];
    const bool professional = a.professionalCallCentre(true);
    auto when = [&out](bool on, int key) {
        if (on)
            out.emit(key, 1);
    };
    if (a[Check::Select_Silver]) {
        // Silver seat keys work as follows. Above 128 seats gives three of 41, and 97 to 128 gives
        // two. 65 to 80 gives 39 plus 41, and 81 to 96 gives 40 plus 41. Up to 64 gives one key
        // from the 16/32 ladder, and 0 seats gives none.
        if (seats > 128) {
            out.emit(41, 3);
        } else if (seats > 96) {
            out.emit(41, 2);
        } else if (seats > 64) {
            out.emit(seats <= 80 ? 39 : 40, 1);
            out.emit(41, 1);
        } else if (seats > 0) {
            out.emit(bySize(seats, {{16, 39}, {32, 40}}, 41), 1);
        }
        // With Gold, key 42 stands in for the separate feature keycodes of the else branch; under
        // ACD only the agent ladder and MMCC are added.
        if (a[Check::Select_Gold]) {
            out.emit(42, 1);
            if (a[Check::ACD]) {
                when(loggedIn >= 20, agentKeycode(loggedIn));
                when(a[Check::MMCC], 88);
            }
        } else {
            when(a[Check::Linkway], 44);
            when(a[Check::FAX_Ovrflw], 74);
            when(a[Check::FAX_OD], 75);
            when(a[Check::IP_Sec], 89);
            if (a[Check::ACD]) {
                if (professional) {
                    // A professional call centre gets 81 with MIS and 80 without.
                    out.emit(a[Check::MIS] ? 81 : 80, 1);
                    when(a[Check::MMCC], 88);
                    when(loggedIn >= 20, agentKeycode(loggedIn));
                } else {
                    when(a[Check::MIS], 78);
                }
            }
        }
    } else {
        // With no bundle, each feature gets its own keycode; ACD is 79 for a professional call
        // centre and 77 otherwise.
        if (a[Check::ACD]) {
            if (professional) {
                out.emit(79, 1);
                when(a[Check::MMCC], 88);
                // Without Silver, the agent keycode starts at 21 logged-in agents, against 20 in
                // the Silver branches.
                when(loggedIn >= 21, agentKeycode(loggedIn));
            } else {
                out.emit(77, 1);
                when(a[Check::MIS], 78);
            }
        }
        if (a[Check::Tapline] && a[Spin::Tapline] > 0)
            out.emit(bySize(a[Spin::Tapline], {{1, 47}, {4, 48}, {8, 49}, {16, 50}, {32, 51}, {64, 52}}, 53), 1);
        if (a[Check::Uni_Mess] && a[Spin::Uni_Mess] > 0)
            out.emit(bySize(a[Spin::Uni_Mess], {{4, 60}, {8, 61}, {16, 62}, {32, 63}, {64, 64}}, 65), 1);
        when(a[Check::FAX_Mess], 73);
        when(a[Check::FAX_Ovrflw], 74);
        when(a[Check::FAX_OD], 75);
        when(a[Check::VPIM], 43);
        when(a[Check::IP_Sec], 89);
        when(a[Check::Linkway], 44);
    }
    // DPNSS and PPPoE are listed whatever the bundle choice.
    when(a[Check::DPNSS], 45);
    when(a[Check::PPPoE], 96);
    if (a[Check::IP_Clnt] && a[Spin::IP_Clnt] > 0) {
        const int n = a[Spin::IP_Clnt];
        // Above 64 IP clients, keys 94 and 95 are listed together; 33 to 64 gives 95 alone from
        // the ladder.
        if (n > 64) {
            out.emit(94, 1);
            out.emit(95, 1);
        } else {
            out.emit(bySize(n, {{1, 90}, {4, 91}, {8, 92}, {16, 93}, {32, 94}}, 95), 1);
        }
    }
    if (a[Check::VM] && a[Spin::VM] > 0)
        out.emit(bySize(a[Spin::VM], {{4, 67}, {8, 68}, {16, 69}, {32, 70}, {64, 71}}, 72), 1);
    if (a[Check::IP_Trk] && a[Spin::IP_Trk] > 0) {
        const int n = a[Spin::IP_Trk];
        // IP trunks up to 16 get one ladder key; 17 to 32 get one of 58, and above 32 get two.
        if (n <= 16)
            out.emit(bySize(n, {{2, 54}, {4, 55}, {8, 56}}, 57), 1);
        else
            out.emit(58, n <= 32 ? 1 : 2);
    }
    // An IVR count above 24 lists no IVR key at all.
    if (a[Check::IVR] && a[Spin::IVR] > 0 && a[Spin::IVR] <= 24)
        out.emit(bySize(a[Spin::IVR], {{2, 180}, {4, 181}, {8, 182}, {16, 183}}, 184), 1);
    when(a[Check::Netvane], 185);
    // For the Netvane CD, dropdown 0 gives 186, 1 gives 187, and any other value gives 188.
    if (a[Check::Netvane_CD])
        out.emit(a[Choice::Netvane_Drop_Dwn] == 0 ? 186 : a[Choice::Netvane_Drop_Dwn] == 1 ? 187 : 188, 1);
    return out.take();
}

namespace {

PartsList makeList(const ResourceCalculator& state, const std::vector<PartsLine>& lines, GenerationOptions options,
                   const PriceSnapshot* prices, DialogPort& dialogs)
{
    const Language l = state.language();
    PartsList list;
    list.prices = options.prices;
    list.discount = options.discount;
    TextTable& grid = list.PartsGrid;

    // Title and headings.
    grid.set(0, 0, tableTitle(state.region(), l));
    grid.set(1, PartsList::Qty, plmsg::HeadingQty.in(l));
    grid.set(1, PartsList::EngCode, plmsg::HeadingEngCode.in(l));
    grid.set(1, PartsList::CpcCode, plmsg::HeadingCpcCode.in(l));
    grid.set(1, PartsList::Description, plmsg::HeadingDescription.in(l));
    if (options.prices)
        grid.set(1, PartsList::Price, plmsg::HeadingPrice.in(l));
    if (options.discount)
        grid.set(1, PartsList::DiscountPrice, plmsg::HeadingDiscountPrice.in(l));

    // The item lines through the row writer. The table keeps its last rows
    // for the blank, totals and note rows.
    int row = PartsList::FirstItemRow;
    for (const PartsLine& line : lines) {
        // With 500 rows the last item row can be 496, so the totals at 498 and the note at 499
        // still fit; any further lines are left out.
        if (row + 3 >= PartsList::Rows)
            break;
        // catalogEntry throws for a key outside 1 to 211, so every key partsLines emits must lie
        // in that range.
        const CatalogEntry& e = catalogEntry(line.key);
        grid.set(row, PartsList::Qty, std::to_string(line.quantity));
        grid.set(row, PartsList::EngCode, std::string(e.partNumber));
        grid.set(row, PartsList::CpcCode, std::string(e.orderCode));
        grid.set(row, PartsList::Description, std::string(e.description));
        if (options.prices)
            grid.set(row, PartsList::Price,
                     priceCell(prices ? prices->full(e.orderCode) : std::nullopt, line.quantity));
        if (options.discount)
            grid.set(row, PartsList::DiscountPrice,
                     priceCell(prices ? prices->discounted(e.orderCode) : std::nullopt, line.quantity));
        ++row;
    }
    // With no lines this is FirstItemRow - 1, so itemCount is 0, the totals land on row 3 and the
    // note on row 4.
    list.lastItemRow = row - 1;

    // Price check and totals: a cell holding anything but digits is emptied
    // and left out of the total; so is one whose sum no longer fits.
    auto check = [&](int r, int column, std::int64_t& total) {
        const auto v = cellValue(grid.cell(r, column));
        std::int64_t sum = 0;
        if (!v || __builtin_add_overflow(total, *v, &sum)) {
            grid.set(r, column, {});
            list.pricesMissing = true;
            return;
        }
        total = sum;
    };
    for (int r = PartsList::FirstItemRow; r <= list.lastItemRow; ++r) {
        if (options.prices)
            check(r, PartsList::Price, list.fullTotal);
        if (options.discount)
            check(r, PartsList::DiscountPrice, list.discountTotal);
    }
    if (options.prices || options.discount) {
        grid.set(list.totalsRow(), PartsList::Description, std::string(plmsg::TotalCell));
        if (options.prices)
            grid.set(list.totalsRow(), PartsList::Price, std::to_string(list.fullTotal));
        if (options.discount)
            grid.set(list.totalsRow(), PartsList::DiscountPrice, std::to_string(list.discountTotal));
    }
    if (list.pricesMissing) {
        grid.set(list.noteRow(), PartsList::Description, plmsg::MissingPriceNote.in(l));
        // The error box is shown at most once per list, after every row has been checked.
        dialogs.error(plmsg::MissingPrices.in(l));
    }

    // The rendered lines.
    RichText& doc = list.Parts_List;
    doc.appendBlank();
    doc.appendBlank();
    doc.setStyle({.bold = true, .underline = true});
    doc.append(renderedTitle(state.region(), l));
    doc.plain();
    doc.appendBlank();
    // Each line reads the table after the check, so an emptied price shows as nothing after its
    // label.
    for (int r = PartsList::FirstItemRow; r <= list.lastItemRow; ++r) {
        std::string line(plmsg::LineQty);
        line += grid.cell(r, PartsList::Qty);
        line += ", ";
        line += grid.cell(r, PartsList::EngCode);
        line += " / ";
        line += grid.cell(r, PartsList::CpcCode);
        line += ", ";
        line += grid.cell(r, PartsList::Description);
        if (options.prices)
            line += plmsg::LinePrice.in(l) + grid.cell(r, PartsList::Price);
        if (options.discount)
            line += plmsg::LineDiscountPrice.in(l) + grid.cell(r, PartsList::DiscountPrice);
        doc.append(line);
    }
    doc.appendBlank();
    if (options.prices)
        doc.append(plmsg::TotalPrice.in(l) + std::to_string(list.fullTotal));
    if (options.discount)
        doc.append(plmsg::TotalDiscountPrice.in(l) + std::to_string(list.discountTotal));
    // The note cell is appended whether or not it was written.
    doc.append(grid.cell(list.noteRow(), PartsList::Description));
    return list;
}

} // namespace

PartsList generatePartsList(const ResourceCalculator& state, const WizardAnswers& answers, GenerationOptions options,
                            const PriceSnapshot* prices, DialogPort& dialogs)
{
    return makeList(state, partsLines(state, answers), options, prices, dialogs);
}

PartsList generatePartsList(const ResourceCalculator& state, const WizardAnswers& answers, GenerationOptions options,
                            const std::string& settingsFile, DialogPort& dialogs)
{
    const std::vector<PartsLine> lines = partsLines(state, answers);
    // With no price option the settings file is never opened.
    if (!options.prices && !options.discount)
        return makeList(state, lines, options, nullptr, dialogs);
    // The store read once, for the order codes of the list only.
    std::vector<std::string_view> codes;
    codes.reserve(lines.size());
    // Codes repeat when a key is emitted twice, such as 121 for both handset kinds; the snapshot
    // receives them as given.
    for (const PartsLine& line : lines)
        codes.push_back(catalogEntry(line.key).orderCode);
    const PriceSnapshot prices = PriceStore(settingsFile).snapshot(codes);
    return makeList(state, lines, options, &prices, dialogs);
}

} // namespace okv
