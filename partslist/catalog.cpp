#include "partslist/catalog.h"

#include <array>
#include <stdexcept>
#include <string>

namespace okv {

namespace {

// data/catalog.tsv as it stands, made into a string literal by the build.
constexpr std::string_view catalogTsv =
#include "partslist/catalog_tsv.inc"
    ;

// Not constexpr: reaching it while the table is compiled stops the build.
void catalogTsvIsMalformed(const char*) {}

constexpr std::string_view header = "key\tdescription\tflag\tpart_number\torder_code";

// Cuts the text before the next `sep` (or the whole rest) off `s`.
constexpr std::string_view cut(std::string_view& s, char sep)
{
    const std::size_t at = s.find(sep);
    const std::string_view part = s.substr(0, at);
    s = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
    return part;
}

constexpr bool isKeyText(std::string_view text, int key)
{
    char digits[4] = {};
    int n = 0;
    for (int k = key; k > 0; k /= 10)
        digits[n++] = static_cast<char>('0' + k % 10);
    if (text.size() != static_cast<std::size_t>(n))
        return false;
    for (int i = 0; i < n; ++i)
        if (text[static_cast<std::size_t>(i)] != digits[n - 1 - i])
            return false;
    return true;
}

// The table, checked line by line while the program is compiled: the heading
// line, then one line per key in key order, five tab-separated fields each.
constexpr std::array<CatalogEntry, CatalogDefinedCount> parseCatalog(std::string_view tsv)
{
    std::array<CatalogEntry, CatalogDefinedCount> entries{};
    if (cut(tsv, '\n') != header)
        catalogTsvIsMalformed("the first line is not the heading line");
    for (int key = 1; key <= CatalogDefinedCount; ++key) {
        if (tsv.empty())
            catalogTsvIsMalformed("fewer entries than defined keys");
        std::string_view line = cut(tsv, '\n');
        if (line.find('\r') != std::string_view::npos)
            catalogTsvIsMalformed("a line ends in CR LF");
        CatalogEntry e;
        e.key = cut(line, '\t');
        e.description = cut(line, '\t');
        e.flag = cut(line, '\t');
        e.partNumber = cut(line, '\t');
        if (line.find('\t') != std::string_view::npos)
            catalogTsvIsMalformed("a line has more than five fields");
        e.orderCode = line;
        if (!isKeyText(e.key, key))
            catalogTsvIsMalformed("a key out of order");
        if (e.flag != "Y" && e.flag != "N")
            catalogTsvIsMalformed("a flag other than Y or N");
        if (e.description.empty() || e.partNumber.empty() || e.orderCode.empty())
            catalogTsvIsMalformed("an empty field");
        entries[static_cast<std::size_t>(key - 1)] = e;
    }
    if (!tsv.empty())
        catalogTsvIsMalformed("more entries than defined keys");
    return entries;
}

constexpr std::array<CatalogEntry, CatalogDefinedCount> catalog = parseCatalog(catalogTsv);

} // namespace

const CatalogEntry& catalogEntry(int key)
{
    if (key < 1 || key > CatalogDefinedCount)
        throw std::out_of_range("catalog key " + std::to_string(key) + " outside 1.." +
                                std::to_string(CatalogDefinedCount));
    return catalog[static_cast<std::size_t>(key - 1)];
}

std::span<const CatalogEntry, CatalogDefinedCount> catalogEntries() { return catalog; }

} // namespace okv
