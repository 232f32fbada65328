// The two price text rules: the import's (every non-digit before the decimal
// point skipped) and the editor's (commas skipped, a full stop or a space
// ends the number, any other character ends it and is a bad character).

#include "pricing/price_editor.h"
#include "pricing/price_import.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace okv {
namespace {

struct ImportCase {
    const char* text;
    std::optional<std::string> stored;
};

const ImportCase importCases[] = {
    // Worked examples.
    {"$1,234.56", "1234"},
    {"0.99", "0"},
    {".50", std::nullopt},
    {"=D2*0.8", "20"},
    {"12,34", "1234"},
    {"1,299.00", "1299"},
    {"$975", "975"},
    // Currency signs, spaces, thousands separators, letters.
    {"€ 1 299,50", "129950"},
    {"£12", "12"},
    {" $ 1,299.00 ", "1299"},
    {"($1,299.00)", "1299"},
    {"-5", "5"},
    {"USD 45 net", "45"},
    {"1.299,50", "1"},
    {"12a4", "124"},
    {"abc", std::nullopt},
    {"", std::nullopt},
    // Leading full stops.
    {"..5", std::nullopt},
    {".", std::nullopt},
    // Digit counts: up to 10 kept, 11 or more give nothing; the fraction never counts.
    {"1234567890", "1234567890"},
    {"9,999,999,999.99", "9999999999"},
    {"12345678901", std::nullopt},
    {"$98,765,432,109.00", std::nullopt},
    {"1234567890.12345", "1234567890"},
    {"007", "007"},
    {"0", "0"},
    // Formulas, booleans, dates, scientific form.
    {"=SUM(D2:D9)", "29"},
    {"=D4*0.8", "40"},
    {"TRUE", std::nullopt},
    {"FALSE", std::nullopt},
    {"3/15/2023", "3152023"},
    {"15-March-23", "1523"},
    {"1.2E+03", "1"},
};

TEST(ImportPriceRule, Cases)
{
    for (const ImportCase& c : importCases)
        EXPECT_EQ(importedPrice(c.text), c.stored) << '"' << c.text << '"';
}

struct EditorCase {
    const char* text;
    std::optional<std::string> stored;
    bool bad;
};

const EditorCase editorCases[] = {
    // Worked examples.
    {"1,299", "1299", false},
    {"12.50", "12", false},
    {"1 299", "1", false},
    {"$1299", std::nullopt, true},
    {"12a4", "12", true},
    {"1,250", "1250", false},
    // Currency signs, spaces, thousands separators, letters.
    {"1299$", "1299", true},
    {"€5", std::nullopt, true},
    {"5 €", "5", false},
    {" 5", std::nullopt, false},
    {",,5", "5", false},
    {"1,299.99", "1299", false},
    {"1.299,50", "1", false},
    {"1'299", "1", true},
    {"1\t299", "1", true},
    {"abc", std::nullopt, true},
    {"-5", std::nullopt, true},
    {"+5", std::nullopt, true},
    // Leading full stops.
    {".50", std::nullopt, false},
    {"..5", std::nullopt, false},
    // Digit counts.
    {"1234567890", "1234567890", false},
    {"12345678901", std::nullopt, false},
    {"1,234,567,890", "1234567890", false},
    {"007", "007", false},
    {"", std::nullopt, false},
    // Formulas, booleans, dates.
    {"=D2*0.8", std::nullopt, true},
    {"TRUE", std::nullopt, true},
    {"3/15/2023", "3", true},
};

TEST(EditorPriceRule, Cases)
{
    for (const EditorCase& c : editorCases) {
        const EditorPrice p = editorPrice(c.text);
        EXPECT_EQ(p.digits, c.stored) << '"' << c.text << '"';
        EXPECT_EQ(p.badCharacter, c.bad) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace okv
