/*
 * Reads and writes the saved prices through the INI service, opening the file anew at each
 * operation. Single reads and writes name their key as prefix plus order code, while writePrices
 * gathers every pair and hands them to one writeStrings call. Snapshots copy values into a map
 * keyed by the lower-cased name, so PriceSnapshot::find must normalise its key the same way for a
 * lookup to match. parseStoredPrice reads a stored text as a signed 64-bit number.
 */
#include "pricing/price_store.h"

#include "platform/ini_file.h"

#include <limits>

namespace okv {

namespace {

std::string key(std::string_view prefix, std::string_view orderCode)
{
    std::string k(prefix);
    k.append(orderCode);
    return k;
}

// Only ASCII A to Z change; every other byte, including UTF-8 sequences, is left as it is.
std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Only spaces and tabs count as blanks here.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

PriceStore::PriceStore(std::string fileName) : fileName_(std::move(fileName)) {}

std::string PriceStore::path() const { return IniFile(fileName_).path(); }

std::string PriceStore::ReadFullPrice(std::string_view orderCode, std::string_view def) const
{
    return IniFile(fileName_).readString(Section, key(FullPrefix, orderCode), def);
}

std::string PriceStore::ReadDiscountedPrice(std::string_view orderCode, std::string_view def) const
{
    return IniFile(fileName_).readString(Section, key(DiscountedPrefix, orderCode), def);
}

void PriceStore::WriteFullPrice(std::string_view orderCode, std::string_view digits)
{
    IniFile(fileName_).writeString(Section, key(FullPrefix, orderCode), digits);
}

void PriceStore::WriteDiscountedPrice(std::string_view orderCode, std::string_view digits)
{
    IniFile(fileName_).writeString(Section, key(DiscountedPrefix, orderCode), digits);
}

void PriceStore::ClearPrices() { IniFile(fileName_).eraseSection(Section); }

void PriceStore::writePrices(const std::vector<Prices>& prices)
{
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(prices.size() * 2);
    for (const Prices& p : prices) {
        // Such a code is skipped with both its prices, while the other entries are still written.
        if (!storableOrderCode(p.orderCode))
            continue;
        if (p.full)
            keys.emplace_back(key(FullPrefix, p.orderCode), *p.full);
        if (p.discounted)
            keys.emplace_back(key(DiscountedPrefix, p.orderCode), *p.discounted);
    }
    IniFile(fileName_).writeStrings(Section, keys);
}

bool PriceStore::storableOrderCode(std::string_view orderCode)
{
    return orderCode.find_first_of("\r\n=") == std::string_view::npos;
}

PriceSnapshot PriceStore::snapshot() const
{
    PriceSnapshot s;
    const auto section = IniFile(fileName_).readSection(Section);
    s.values_.reserve(section.size());
    for (const auto& [k, v] : section)
        s.values_.emplace(lowered(k), v); // the section lists a repeated key once, with its first value
    return s;
}

PriceSnapshot PriceStore::snapshot(const std::vector<std::string_view>& orderCodes) const
{
    std::vector<std::string> keys;
    keys.reserve(orderCodes.size() * 2);
    for (std::string_view code : orderCodes) {
        keys.push_back(key(FullPrefix, code));
        keys.push_back(key(DiscountedPrefix, code));
    }
    // values is indexed by the position of its key in keys, so the loop below needs one entry per
    // key.
    const auto values = IniFile(fileName_).readStrings(Section, keys);
    PriceSnapshot s;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (values[i])
            s.values_.emplace(lowered(trimmed(keys[i])), *values[i]);
    return s;
}

std::optional<std::string> PriceSnapshot::find(std::string_view prefix, std::string_view orderCode) const
{
    // The INI service trims the names it is asked for.
    const auto it = values_.find(lowered(trimmed(key(prefix, orderCode))));
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> PriceSnapshot::full(std::string_view orderCode) const
{
    return find(PriceStore::FullPrefix, orderCode);
}

std::optional<std::string> PriceSnapshot::discounted(std::string_view orderCode) const
{
    return find(PriceStore::DiscountedPrefix, orderCode);
}

std::optional<std::int64_t> parseStoredPrice(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // An empty text, or a sign alone, is rejected.
    if (text.empty())
        return std::nullopt;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int d = c - '0';
        // Guards v * 10 + d against overflow: with v = 922337203685477580, d = 7 gives exactly the
        // maximum, but d = 8 fails since (max - 8) / 10 is 922337203685477579.
        if (v > (max - d) / 10)
            return std::nullopt;
        v = v * 10 + d;
    }
    // The magnitude never exceeds the maximum, so "-9223372036854775808" is rejected although it
    // fits in 64 bits.
    return negative ? -v : v;
}

} // namespace okv
