// The price store: section "Pricing" of OKV.INI, read and written key by key,
// many prices in one rewrite, the section read once, stored texts as numbers.

#include "pricing/price_store.h"

#include "platform/error.h"
#include "pricing_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace okv {
namespace {

using namespace okv::test;
using Keys = std::vector<std::pair<std::string, std::string>>;

TEST(PriceStore, ReadsWritesAndClearsInTheSettingsFolder)
{
    SettingsFolder s; // the folder does not exist yet: the first write makes it
    PriceStore store;
    EXPECT_EQ(store.path(), s.ini());
    EXPECT_EQ(store.ReadFullPrice("A0747361", "XX"), "XX");
    store.WriteFullPrice("A0747361", "2450");
    store.WriteDiscountedPrice("A0747361", "1715");
    EXPECT_EQ(store.ReadFullPrice("a0747361", "XX"), "2450");
    EXPECT_EQ(store.ReadDiscountedPrice("A0747361", ""), "1715");
    EXPECT_EQ(store.ReadDiscountedPrice("A0747362", ""), "");

    s.writeIni("[Desktop]\nLanguage=0\n" + readFile(s.ini()) + "[Other]\nx=1\n");
    store.ClearPrices();
    EXPECT_EQ(readFile(s.ini()), "[Desktop]\nLanguage=0\n[Other]\nx=1\n");
    EXPECT_EQ(store.ReadFullPrice("A0747361", "XX"), "XX");
}

TEST(PriceStore, ManyPricesInOneRewriteAndTheSectionReadOnce)
{
    SettingsFolder s;
    s.writeIni("[Pricing]\nList_A1=1\n");
    PriceStore store;
    store.writePrices({{"A1", "10", std::nullopt},
                       {"B2", std::nullopt, "20"},
                       {"C=3", "30", "30"},  // no key can hold this code
                       {"D\n4", "40", "40"}, // nor this one
                       {"a1", std::nullopt, "11"}});
    EXPECT_EQ(s.prices(), (Keys{{"List_A1", "10"}, {"Net_B2", "20"}, {"Net_a1", "11"}}));
    const PriceSnapshot snap = store.snapshot();
    EXPECT_EQ(snap.size(), 3u);
    EXPECT_EQ(snap.full("A1"), "10");
    EXPECT_EQ(snap.discounted("A1"), "11");
    EXPECT_EQ(snap.full("B2"), std::nullopt);
    EXPECT_EQ(snap.discounted("b2"), "20");
    EXPECT_TRUE(PriceStore::storableOrderCode("A0 two words"));
    EXPECT_FALSE(PriceStore::storableOrderCode("A0\r"));

    // A file that cannot be written: none of the prices, and the service's error.
    FileSizeLimit limit(4);
    EXPECT_THROW(store.writePrices({{"E5", "1", "1"}}), Error);
    EXPECT_EQ(s.prices().size(), 3u);
}

TEST(PriceStore, StoredTextsAsNumbers)
{
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"1299", 1299},
        {"0", 0},
        {"+5", 5},
        {"-5", -5},
        {"9999999999", 9999999999},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {" 12", std::nullopt},
        {"1,299", std::nullopt},
        {"XX", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseStoredPrice(text), value) << '"' << text << '"';
}

} // namespace
} // namespace okv
