#pragma once
// The parts catalog: every orderable item the parts list can hold, by key 1 to
// 211, compiled into the program from data/catalog.tsv and never changed.
// The order code joins an entry to its two saved prices ("List_" and "Net_"
// followed by the order code, section "Pricing" of OKV.INI).

#include <span>
#include <string_view>

namespace okv {

struct CatalogEntry {
    std::string_view key;         // the decimal text of the entry's own key
    std::string_view description; // the "Description" column of the parts list
    std::string_view flag;        // "Y", or "N" for the Australian and New Zealand entries; carried as data
    std::string_view partNumber;  // the "Eng Code" column
    std::string_view orderCode;   // the "CPC Code" column and the suffix of the price keys
};

inline constexpr int CatalogDefinedCount = 211;

// The entry of a key 1 to 211; throws std::out_of_range for any other key.
const CatalogEntry& catalogEntry(int key);

// Every defined entry in key order (entry k at position k - 1).
std::span<const CatalogEntry, CatalogDefinedCount> catalogEntries();

} // namespace okv
