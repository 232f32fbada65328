// Number formats: masks of FORMAT records and the built-in format numbers,
// on tables of values.

#include "xls/format_value.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

using okv::xls::NumberLocale;
using okv::xls::NumberMask;

namespace {

// Runs each row through NumberMask::compile and then format with a default NumberLocale. The
// function is shared with the French-locale fixture below, so every row must hold whatever the C
// library's locale is. The expected texts fix the rounding direction: 3.5 gives 4 and -1.005 gives
// -1.01, so halves are rounded up in magnitude.
void expectMasks()
{
    struct Case {
        const char* mask;
        double value;
        const char* text;
    };
    // Worked rows: "# ?/?" of 0.75 gives " 3/4" because the zero whole part becomes a space, and
    // of 2 gives "2    " because the fraction's width is padded. "?/8" of 0.3 is 2.4 eighths,
    // which rounds to 2/8. A trailing comma divides by 1000, so 1234567 gives 1,235. The third
    // section is used for zero. An empty second section gives "" for negatives. Serial 45351 is
    // 2024-02-29.
    const Case cases[] = {
        {"0", 3.5, "4"},
        {"0.00", -1.005, "-1.01"},
        {"0.0", 0.05, "0.1"},
        {"0", 0.4, "0"},
        {"0.00", 1e20, "100000000000000000000.00"},
        {"#,##0.00", 1299.5, "1,299.50"},
        {"#,##0", -1234567.4, "-1,234,567"},
        {"#.##", 0.5, ".5"},
        {"0.0#", 2, "2.0"},
        {"0.???", 1.5, "1.5  "},
        {"??0.0", 1.5, "  1.5"},
        {"# ?/?", 1.5, "1 1/2"},
        {"# ?/?", 0.75, " 3/4"},
        {"# ?/?", 2, "2    "},
        {"# ?\?/??", 3.14159, "3 14/99"},
        {"# ?\?/??", -0.3, "-  3/10"},
        {"?/8", 0.3, "2/8"},
        {"0 ?/4", 2.74, "2 3/4"},
        {" [$]-? ", 0, " -  "},
        {"000-0000", 5551234, "555-1234"},
        {"00000", 42, "00042"},
        {"0%", 0.256, "26%"},
        {"0.00%", -0.0375, "-3.75%"},
        {"0.00E+00", 12345.678, "1.23E+04"},
        {"0.00E+00", 0.000321, "3.21E-04"},
        {"##0.0E+0", 12345.678, "12.3E+3"},
        {"#,##0,", 1234567, "1,235"},
        {"\"$\"#,##0.00_);(\"$\"#,##0.00)", -5.5, "($5.50)"},
        {"\"$\"#,##0.00_);(\"$\"#,##0.00)", 5.5, "$5.50 "},
        {"0;-0;\"zero\"", 0, "zero"},
        {"0;(0)", -7, "(7)"},
        {"[Red]0.0;[Blue]-0.0", -2.25, "-2.3"},
        {"[$\xE2\x82\xAC-407] #,##0.00", 10, "\xE2\x82\xAC 10.00"},
        {"\\K 0", 7, "K 7"},
        {"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", 0, " - "},
        {"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", -1500, " (1,500)"},
        {"General", 0.1, "0.1"},
        {"@", 12, "12"},
        {"0.0;;", -1, ""},
        {"yyyy-mm-dd", 45351, "2024-02-29"},
        {"d/m/yy", 45351.75, "29/2/24"},
        {"dddd, mmmm d", 45351, "Thursday, February 29"},
        {"ddd mmm", 45351, "Thu Feb"},
        {"mmmmm", 45351, "F"},
        {"h:mm AM/PM", 0.75, "6:00 PM"},
        {"hh:mm:ss", 0.5 + 1.0 / 86400, "12:00:01"},
        {"h:mm a/p", 0.25, "6:00 a"},
        {"mm:ss", 65.0 / 86400, "01:05"},
        {"mm:ss.0", 65.25 / 86400, "01:05.3"},
        {"[h]:mm:ss", 1.5 + 30.0 / 86400, "36:00:30"},
        {"[mm]:ss", 2.0 / 24, "120:00"},
        {"d-mmm-yy h:mm", 45351.5, "29-Feb-24 12:00"},
        {"yyyy", -1, "-1"}, // before the first date: general form
    };
    // The default locale uses '.' for decimals, ',' for thousands and '$' for currency, as the
    // expected texts show.
    NumberLocale loc;
    for (const auto& c : cases)
        EXPECT_EQ(NumberMask::compile(c.mask).format(c.value, loc), c.text) << c.mask << " of " << c.value;
}

// Declared here so the TEST bodies can call these before their definitions further down.
void expectBuiltins();
void expectLocaleSeparatorsAndCurrency();

} // namespace

TEST(FormatValue, Masks) { expectMasks(); }

// isDate is true only when date or time codes stand outside quotes, escapes and colour brackets.
// "\"d\"0" and "\\m0" are not dates, but "[h]:mm" is.
TEST(FormatValue, DateDetectionOfMasks)
{
    const std::pair<const char*, bool> cases[] = {
        {"yyyy-mm-dd", true}, {"h:mm", true},         {"[h]:mm", true}, {"0.00", false},
        {"\"d\"0", false},    {"[Red]0.00", false},   {"\\m0", false},  {"General", false},
        {"0.00E+00", false},  {"#,##0 \"days\"", false}, {"@", false},   {"mm:ss", true},
    };
    for (const auto& [mask, date] : cases)
        EXPECT_EQ(NumberMask::compile(mask).isDate(), date) << mask;
}

namespace {

// Checks formatBuiltin on built-in format numbers with the default locale. Number 0 is the general
// form: it keeps 15 significant digits (1/3 gives 0.333333333333333), switches to E notation for
// 1e20, and prints -0.0 as "0".
void expectBuiltins()
{
    struct Case {
        int number;
        double value;
        const char* text;
    };
    // Numbers 5 to 8 and 37 to 40 put negatives in parentheses, and their positive forms are
    // padded with spaces so that they line up. Numbers 41 to 44 show zero as a dash.
    const Case cases[] = {
        {0, 1234.5, "1234.5"},         {0, 1.0 / 3, "0.333333333333333"}, {0, 1e20, "1E+20"},
        {0, -0.0, "0"},                {1, 2.5, "3"},                     {2, 2.345, "2.35"},
        {3, 1234567, "1,234,567"},     {4, 1299.5, "1,299.50"},           {5, -1234, "($1,234)"},
        {6, 1234, " $1,234 "},         {7, -1234.5, "($1,234.50)"},       {8, 0, " $0.00 "},
        {9, 0.5, "50%"},               {10, 0.12345, "12.35%"},           {11, 123456, "1.23E+05"},
        {12, 0.5, "0.5"},              {14, 45351, "2/29/2024"},          {15, 45351, "29-February-24"},
        {16, 45351, "29-February"},    {17, 45351, "February-24"},        {18, 0.75, "6:00 PM"},
        {19, 0.75 + 5.0 / 86400, "6:00:05 PM"}, {20, 0.75, "18:00"},      {21, 0.25, "6:00:00 AM"},
        {22, 45351.5, "2/29/2024 12:00:00 PM"}, {37, -5, "(5)"},          {38, 5000, " 5,000 "},
        {39, -5, "(5.00)"},            {40, 5, " 5.00 "},                 {41, 0, " - "},
        {41, 1000, " 1,000 "},         {41, -1000, "(1,000)"},            {42, 1000, " $ 1,000 "},
        {42, 0, " $ - "},              {42, -1000, "$ (1,000)"},          {43, 0, " -   "},
        {43, 12.5, " 12.50 "},         {44, -12.5, " $ (12.50)"},         {44, 0, " $ -   "},
        {45, 65.0 / 86400, "01:05"},   {46, 1.5, "36:00:00"},             {47, 65.0 / 86400, "01:05"},
        {48, 12345, "12.3E+3"},        {49, 3.5, "3.5"},
    };
    NumberLocale loc;
    for (const auto& c : cases)
        EXPECT_EQ(okv::xls::formatBuiltin(c.number, c.value, loc), c.text) << c.number << " of " << c.value;
}

// Built-in numbers and compiled masks take their separators, currency symbol and date layout from
// the locale. With ' ' for thousands and ',' for decimals, number 4 of 1299.5 gives "1 299,50".
// Number 14 of 45351 uses the day-month-year order of shortDateFormat and the dateSeparator '.'.
void expectLocaleSeparatorsAndCurrency()
{
    NumberLocale fr;
    fr.thousandSeparator = " ";
    fr.decimalSeparator = ",";
    fr.currencySymbol = "\xE2\x82\xAC";
    fr.shortDateFormat = "dd/MM/yyyy";
    fr.dateSeparator = ".";
    EXPECT_EQ(okv::xls::formatBuiltin(4, 1299.5, fr), "1 299,50");
    // The "" splits the literal so that the \x escape does not swallow the digit 3 as one more hex
    // digit.
    EXPECT_EQ(okv::xls::formatBuiltin(7, -3, fr), "(\xE2\x82\xAC""3,00)");
    EXPECT_EQ(okv::xls::formatBuiltin(0, 2.5, fr), "2,5");
    EXPECT_EQ(okv::xls::formatBuiltin(14, 45351, fr), "29.02.2024");
    EXPECT_EQ(NumberMask::compile("#,##0.00").format(-1234.5, fr), "-1 234,50");
}

} // namespace

TEST(FormatValue, BuiltinNumbers) { expectBuiltins(); }
TEST(FormatValue, LocaleSeparatorsAndCurrency) { expectLocaleSeparatorsAndCurrency(); }

// The program runs under the user's locale (the desktop toolkit sets it from
// the environment): the texts must not change with its decimal separator.
class FormatValueUnderFrenchLocale : public ::testing::Test {
protected:
    // The test is skipped rather than failed when the locale is missing. The assertion confirms
    // that the C library really uses ',' as its decimal point now; without it, the tests below
    // would prove nothing.
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
            GTEST_SKIP() << "the locale fr_FR.UTF-8 is not installed (scripts/deps generates it)";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // Restores "C" so that tests run later in the same process do not see the French locale.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// These tests rerun the same tables under the French C locale, and the expected texts stay
// unchanged.
TEST_F(FormatValueUnderFrenchLocale, Masks) { expectMasks(); }
TEST_F(FormatValueUnderFrenchLocale, BuiltinNumbers) { expectBuiltins(); }
TEST_F(FormatValueUnderFrenchLocale, LocaleSeparatorsAndCurrency) { expectLocaleSeparatorsAndCurrency(); }
TEST_F(FormatValueUnderFrenchLocale, GeneralForm)
{
    EXPECT_EQ(okv::xls::formatGeneral(1299.5, NumberLocale()), "1299.5");
    EXPECT_EQ(okv::xls::formatGeneral(-0.000123, NumberLocale()), "-0.000123");
    // 9.999 to two decimals rounds to 10.00, so the mantissa carries into the exponent and the
    // result is 1.00E+01.
    EXPECT_EQ(NumberMask::compile("0.00E+00").format(9.999, NumberLocale()), "1.00E+01");
}

// Every double, NaN and the infinities: never a text of the C library's
// ("inf", "nan") and no undefined behaviour (the sanitizer build checks).
TEST(FormatValue, ExtremeValues)
{
    // The percent mask of 1e308 must give 1 followed by 310 zeros. Multiplying the double by 100
    // would overflow to infinity, which prints "#NUM!", so the expected text shows that the
    // scaling does not overflow.
    const std::string big310 = "1" + std::string(310, '0');
    // 5e-324 is the smallest subnormal double. Under "##0.0E+0" the exponent -324 is already a
    // multiple of 3, so the mantissa stays 4.9. "0" of 1e308 expects 1 and 308 zeros, not the
    // longer decimal expansion of the nearest double.
    struct Case {
        const char* mask; // nullptr: the general form
        double value;
        std::string text;
    } cases[] = {
        {"0.00E+00", 5e-324, "4.94E-324"},
        {"0.00E+00", -5e-324, "-4.94E-324"},
        {"0.00E+00", DBL_MIN, "2.23E-308"},
        {"0.00E+00", DBL_MAX, "1.80E+308"},
        {"##0.0E+0", 5e-324, "4.9E-324"},
        {"0.00E+00%", 1e308, "1.00E+310%"},
        {"0.00%", 1e308, big310 + ".00%"},
        {"0%", -1e308, "-" + big310 + "%"},
        {"#,##0,", 5e-324, "0"},
        {"0.00", 5e-324, "0.00"},
        {"0", 1e308, "1" + std::string(308, '0')},
        {nullptr, 5e-324, "4.94065645841247E-324"},
        {nullptr, DBL_MAX, "1.79769313486232E+308"},
        {nullptr, -1e-5, "-1E-05"},
    };
    NumberLocale loc;
    // A case with no mask goes to formatGeneral instead of compile.
    for (const auto& c : cases) {
        const std::string text =
            c.mask ? NumberMask::compile(c.mask).format(c.value, loc) : okv::xls::formatGeneral(c.value, loc);
        EXPECT_EQ(text, c.text) << (c.mask ? c.mask : "general") << " of " << c.value;
    }
    // Built-ins 11 and 10 must agree with the "0.00E+00" and "0.00%" rows above at the same
    // extremes.
    EXPECT_EQ(okv::xls::formatBuiltin(11, 5e-324, loc), "4.94E-324");
    EXPECT_EQ(okv::xls::formatBuiltin(10, 1e308, loc), big310 + ".00%");

    // 9.999999999999999e22 has 16 significant digits. Rounding it to 15 carries into the next
    // power of ten.
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 5e-324, DBL_MIN, DBL_MAX, -DBL_MAX,
                               -0.0, 1e-300, 9.999999999999999e22};
    // Odd masks are included: an escaped x with an exponent and two percent signs, a fraction with
    // an 11-digit denominator, two scaling commas, "General" and the text mask "@".
    const char* const masks[] = {"0.00E+00",  "##0.0E+0", "0.00%",   "#,##0.00",        "# ?/?",
                                 "[h]:mm:ss", "0.0,,",    "General", "0;(0);\"zero\"", "yyyy-mm-dd h:mm",
                                 "@",         "\\x0.0E-0%%", "# ?/99999999999"};
    for (double v : specials) {
        std::vector<std::string> texts;
        // Every number from 0 to 59 is formatted, not only the ones listed in expectBuiltins.
        for (int number = 0; number < 60; ++number)
            texts.push_back(okv::xls::formatBuiltin(number, v, loc));
        for (const char* m : masks)
            texts.push_back(NumberMask::compile(m).format(v, loc));
        texts.push_back(okv::xls::formatGeneral(v, loc));
        for (const auto& t : texts) {
            // The four spellings cover the lower and upper case texts of the C library's
            // floating-point output. Finite values are only checked for their absence, while NaN
            // and the infinities must give exactly "#NUM!" on every path.
            EXPECT_EQ(t.find("inf"), std::string::npos) << t;
            EXPECT_EQ(t.find("INF"), std::string::npos) << t;
            EXPECT_EQ(t.find("nan"), std::string::npos) << t;
            EXPECT_EQ(t.find("NaN"), std::string::npos) << t;
            if (!std::isfinite(v)) {
                EXPECT_EQ(t, "#NUM!");
            }
        }
    }
}
