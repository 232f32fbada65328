#pragma once
// The saved prices: section "Pricing" of OKV.INI, one full ("List_" + order
// code) and one discounted ("Net_" + order code) price per catalog entry, as
// whole currency units in decimal digits. Nothing is cached between
// operations: each one opens the file, reads or writes it and releases it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace okv {

class PriceSnapshot;

class PriceStore {
public:
    static constexpr std::string_view SettingsFile = "OKV.INI";
    static constexpr std::string_view Section = "Pricing";
    static constexpr std::string_view FullPrefix = "List_";
    static constexpr std::string_view DiscountedPrefix = "Net_";
    // The value the parts list asks for when a key is absent.
    static constexpr std::string_view Absent = "XX";

    // `fileName` is resolved as the INI service resolves names, at every
    // operation (a bare name lies in the settings folder, created by the
    // first write).
    explicit PriceStore(std::string fileName = std::string(SettingsFile));

    // The text under the key, or `def` when the key is absent.
    std::string ReadFullPrice(std::string_view orderCode, std::string_view def) const;
    std::string ReadDiscountedPrice(std::string_view orderCode, std::string_view def) const;

    // Each raises okv::Error "Unable to write to <file>" when the file cannot
    // be written; the old file is then intact.
    void WriteFullPrice(std::string_view orderCode, std::string_view digits);
    void WriteDiscountedPrice(std::string_view orderCode, std::string_view digits);
    void ClearPrices();

    // Many prices in one atomic rewrite of the file: all of them, or none
    // (okv::Error). A price without a value is not written, nor are the
    // prices of an order code no key of the file can hold (see below).
    struct Prices {
        std::string orderCode;
        std::optional<std::string> full;
        std::optional<std::string> discounted;
    };
    void writePrices(const std::vector<Prices>& prices);

    // Whether prices can be stored under an order code: a key of the file
    // lies on one line and ends at the first "=", so a code holding a line
    // break or "=" would store its price under another key or break the file.
    static bool storableOrderCode(std::string_view orderCode);

    // The whole section read once, for many lookups (a parts-list generation).
    PriceSnapshot snapshot() const;
    // Only the prices of these order codes, read in one pass: as fast with a
    // store of 20,000 keys as with an empty one.
    PriceSnapshot snapshot(const std::vector<std::string_view>& orderCodes) const;

    // The resolved path; messages of a failed write name it.
    std::string path() const;
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
};

// The prices as they stood when read; keys match as the INI service matches
// them (without regard to ASCII letter case; the first of a repeated key wins).
class PriceSnapshot {
public:
    std::optional<std::string> full(std::string_view orderCode) const;
    std::optional<std::string> discounted(std::string_view orderCode) const;
    std::size_t size() const { return values_.size(); }

private:
    friend class PriceStore;
    std::optional<std::string> find(std::string_view prefix, std::string_view orderCode) const;
    std::unordered_map<std::string, std::string> values_; // key in lower case -> value
};

// A stored price text read as a whole number: an optional sign, then 1 or
// more decimal digits, within 64 bits. Nothing for any other text.
std::optional<std::int64_t> parseStoredPrice(std::string_view text);

} // namespace okv
