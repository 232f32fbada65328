#pragma once
// The locale settings the spreadsheet reader and writer use for numbers,
// currency, dates and times. The caller sets them: the desktop program passes
// the system's, okvcalc and the tests a fixed neutral one (the defaults).

#include <string>

namespace okv::xls {

struct NumberLocale {
    std::string thousandSeparator = ",";
    std::string decimalSeparator = ".";
    std::string currencySymbol = "$";
    // Positive currency pattern: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int currencyFormat = 0;
    // Negative currency pattern, 0 to 15, in the usual numbering
    // (0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", ...).
    int negCurrFormat = 0;
    int currencyDecimals = 2;
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    // Date and time patterns in the letters of the platform's formatter
    // (d, M or m, yyyy, h, mm or nn, ss, AM/PM).
    std::string shortDateFormat = "M/d/yyyy";
    std::string longDateFormat = "dddd, MMMM d, yyyy";
    std::string shortTimeFormat = "h:mm AM/PM";
    std::string longTimeFormat = "h:mm:ss AM/PM";
    std::string timeAMString = "AM";
    std::string timePMString = "PM";
};

} // namespace okv::xls
