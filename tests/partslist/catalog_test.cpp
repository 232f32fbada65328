/*
 * Checks the parts catalogue: it holds 211 entries whose keys are the numbers 1 to 211 as strings,
 * and lookup by number returns the entry at index key - 1 while throwing out_of_range outside that
 * span. It also pins entry 4 as a placeholder, two pairs of keys that share part number and order
 * code, and a flag that is "N" on keys 153 to 176 and "Y" on every other key.
 */
#include "partslist/catalog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace okv {
namespace {

TEST(Catalog, DefinesKeys1To211InOrder)
{
    EXPECT_EQ(catalogEntries().size(), 211u);
    for (int key = 1; key <= CatalogDefinedCount; ++key) {
        const CatalogEntry& e = catalogEntry(key);
        EXPECT_EQ(e.key, std::to_string(key));
        // Comparing addresses proves that catalogEntry returns a reference into the same storage
        // as catalogEntries, not a copy.
        EXPECT_EQ(&e, &catalogEntries()[static_cast<std::size_t>(key - 1)]);
    }
    EXPECT_EQ(catalogEntry(1).description, "OKV200 Base Unit, 2 Media Bays, 2 LAN");
    EXPECT_EQ(catalogEntry(1).partNumber, "QCH20001");
    EXPECT_EQ(catalogEntry(1).orderCode, "A0747361");
    // Both ends just past the range, plus a negative key, must throw.
    EXPECT_THROW(catalogEntry(0), std::out_of_range);
    EXPECT_THROW(catalogEntry(212), std::out_of_range);
    EXPECT_THROW(catalogEntry(-1), std::out_of_range);
}

TEST(Catalog, PlaceholderKey4IsNotUsedInThreeFields)
{
    const CatalogEntry& e = catalogEntry(4);
    EXPECT_EQ(e.description, "Not used");
    EXPECT_EQ(e.partNumber, "Not used");
    EXPECT_EQ(e.orderCode, "Not used");
}

TEST(Catalog, TwoPairsShareTheirPartNumberAndOrderCode)
{
    // Keys 107 and 177, and 110 and 178, differ as entries but carry the same part number and
    // order code.
    for (auto [a, b] : {std::pair{107, 177}, std::pair{110, 178}}) {
        EXPECT_EQ(catalogEntry(a).partNumber, catalogEntry(b).partNumber) << a;
        EXPECT_EQ(catalogEntry(a).orderCode, catalogEntry(b).orderCode) << a;
    }
    EXPECT_EQ(catalogEntry(107).orderCode, "A0973750");
    EXPECT_EQ(catalogEntry(110).orderCode, "B0157793");
}

TEST(Catalog, FlagIsNExactlyOnTheAustralianAndNewZealandEntries)
{
    for (int key = 1; key <= CatalogDefinedCount; ++key)
        EXPECT_EQ(catalogEntry(key).flag, key >= 153 && key <= 176 ? "N" : "Y") << key;
}

} // namespace
} // namespace okv
