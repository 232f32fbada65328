#pragma once
// Number formats of spreadsheet cells: the masks of FORMAT records (sections
// for positive, negative, zero and text; quoted text; escapes; digit
// placeholders; thousands; per cent; exponents; dates, times and elapsed
// times; am/pm), the built-in format numbers, and the general form.

#include "xls/number_locale.h"

#include <string>
#include <string_view>
#include <vector>

namespace okv::xls {

class NumberMask {
public:
    // Which notation the pattern is written in: the mask of a FORMAT record,
    // or a date/time pattern of the platform's formatter (n = minutes,
    // "/" and ":" the locale's separators).
    enum class Notation { Mask, PlatformDate };

    NumberMask() = default;
    static NumberMask compile(std::string_view text, Notation notation = Notation::Mask);

    // Whether a section shows a date or a time.
    bool isDate() const { return isDate_; }
    std::string format(double value, const NumberLocale& locale) const;

    struct Token {
        enum Kind {
            Literal, Digit0, DigitHash, DigitSpace, Point, Thousands, Percent, Exponent, Text, General,
            Day, Month, Year, Hour, Minute, Second, SecondFraction, AmPm, ElapsedHours, ElapsedMinutes, ElapsedSeconds,
            DateSep, TimeSep
        };
        Kind kind;
        std::string text; // Literal text; AmPm: the marker as written; Exponent: "+" or "-"
        int count = 1;    // letters in a date/time token, digits of a fraction of seconds
    };
    // Where the parts of a number are in a section's tokens.
    struct Layout {
        std::size_t point = 0, exponent = 0, intEnd = 0;
        std::vector<std::size_t> intPos, fracPos;
        int intZeros = 0, decimals = 0, expDigits = 0, scaleCommas = 0, percents = 0;
        bool grouping = false, hasHash = false;
        // Fractions ("# ?/?", "?/8"): the "/" literal, the placeholders of
        // the whole part, the numerator and the denominator, or a fixed one.
        bool fraction = false;
        std::size_t slash = 0;
        std::vector<std::size_t> wholePos, numPos, denPos;
        int fixedDenominator = 0;
    };
    struct Section {
        std::vector<Token> tokens;
        bool date = false;
        bool hasText = false;
        bool hasDigits = false;
        Layout layout;
    };

private:
    std::vector<Section> sections_;
    bool isDate_ = false;
};

// What a number format shows for NaN and the infinities, which no cell can
// hold: the spreadsheet's error text for a number out of range.
inline constexpr const char* NotANumberText = "#NUM!";

// The shortest general decimal form (at most 15 significant digits).
std::string formatGeneral(double value, const NumberLocale& locale);

// The built-in format numbers 0 to 49 (others: the general form).
std::string formatBuiltin(int number, double value, const NumberLocale& locale);
bool isBuiltinDateFormat(int number);

} // namespace okv::xls
