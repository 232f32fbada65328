/*
 * Compiles spreadsheet number-format masks into token lists and renders doubles through them as
 * text, without depending on the process locale. NumberMask::compile splits a mask into at most
 * four sections. compileSection tokenises each one and decides from context whether an "m" means
 * minutes, and for non-date sections analyse records in Section::layout where the integer,
 * decimal, exponent and fraction placeholders sit. NumberMask::format picks a section by sign and
 * zero and hands it to renderDate, renderFraction or renderNumber; the last two round through
 * digits15 and fixedDecimal. formatBuiltin serves numbered built-in formats from a table compiled
 * once on first use, or from the locale's date patterns.
 */
#include "xls/format_value.h"

#include "platform/utf8.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace okv::xls {
namespace {

using Token = NumberMask::Token;

// The cast to unsigned char keeps bytes above 127 (UTF-8 lead and continuation bytes) from
// reaching std::tolower as negative values, which it does not accept.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only the text side is lowered, so `what` must be passed in lower case. `at` must not exceed
// s.size(); each caller passes an index inside the string.
bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view what)
{
    if (s.size() - at < what.size())
        return false;
    for (std::size_t i = 0; i < what.size(); ++i)
        if (lower(s[at + i]) != what[i])
            return false;
    return true;
}

// Runs of literal text merge into one token. The fraction search in analyse relies on this: it
// tests whether a single literal starts with "/" and reads a fixed denominator from the rest of
// that same literal.
void addLiteral(std::vector<Token>& out, std::string_view text)
{
    if (!out.empty() && out.back().kind == Token::Literal)
        out.back().text += text;
    else
        out.push_back({Token::Literal, std::string(text), 1});
}

// A section holding any of these kinds is rendered as a date or time instead of a number.
bool isDateKind(Token::Kind k)
{
    return k == Token::Day || k == Token::Month || k == Token::Year || k == Token::Hour || k == Token::Minute ||
           k == Token::Second || k == Token::SecondFraction || k == Token::AmPm || k == Token::ElapsedHours ||
           k == Token::ElapsedMinutes || k == Token::ElapsedSeconds;
}

// Fills the layout for a number section. Every index equal to toks.size() means "absent"; later
// loops use this to run zero times.
void analyse(NumberMask::Section& sec)
{
    const auto& toks = sec.tokens;
    NumberMask::Layout& L = sec.layout;
    // Where the parts of the number are.
    std::size_t& point = L.point;
    std::size_t& exponent = L.exponent;
    point = exponent = toks.size();
    for (std::size_t k = 0; k < toks.size(); ++k) {
        // Only a point before any exponent counts as the decimal point. A point after "E+" stays a
        // plain token, and renderNumber prints it as a literal ".".
        if (toks[k].kind == Token::Point && point == toks.size() && exponent == toks.size())
            point = k;
        if (toks[k].kind == Token::Exponent && exponent == toks.size())
            exponent = k;
    }
    // Integer placeholders are the ones before whichever comes first, the decimal point or the
    // exponent.
    L.intEnd = std::min(point, exponent);
    const std::size_t intEnd = L.intEnd;
    auto isDigit = [](Token::Kind k) {
        return k == Token::Digit0 || k == Token::DigitHash || k == Token::DigitSpace;
    };
    auto& intPos = L.intPos;
    int& intZeros = L.intZeros;
    int& decimals = L.decimals;
    int& expDigits = L.expDigits;
    bool& grouping = L.grouping;
    int& scaleCommas = L.scaleCommas;
    // intPos lists integer placeholders from left to right. intZeros counts the "0" placeholders,
    // which force leading zeros.
    for (std::size_t k = 0; k < intEnd; ++k)
        if (isDigit(toks[k].kind)) {
            intPos.push_back(k);
            if (toks[k].kind == Token::Digit0)
                ++intZeros;
        }
    // A comma between the first and last integer placeholder turns on grouping. Each comma at or
    // after the last one divides the value by 1000, and commas before the first placeholder are
    // ignored. For "#,##0,," this gives grouping with scaleCommas 2.
    for (std::size_t k = 0; k < intEnd; ++k) {
        if (toks[k].kind != Token::Thousands || intPos.empty() || k < intPos.front())
            continue;
        if (k < intPos.back())
            grouping = true;
        else
            ++scaleCommas;
    }
    // Counts decimal places. With no point, point + 1 exceeds toks.size() and nothing is counted.
    for (std::size_t k = point + 1; k < exponent && k < toks.size(); ++k)
        if (isDigit(toks[k].kind))
            ++decimals;
    for (std::size_t k = exponent + 1; k < toks.size(); ++k)
        if (isDigit(toks[k].kind))
            ++expDigits;
    // Each "%" later multiplies the value by 100, so "0%%" scales by 10000.
    int& percents = L.percents;
    for (const auto& t : toks)
        if (t.kind == Token::Percent)
            ++percents;

    // hasHash selects the engineering form of the exponent in renderNumber, where the exponent
    // moves in steps of the integer width.
    for (std::size_t k : intPos)
        L.hasHash = L.hasHash || toks[k].kind == Token::DigitHash;
    // A fraction: digit placeholders, "/", then placeholders or a number.
    for (std::size_t k = 1; k < toks.size() && point == toks.size() && exponent == toks.size(); ++k) {
        if (toks[k].kind != Token::Literal || toks[k].text.empty() || toks[k].text[0] != '/' ||
            !isDigit(toks[k - 1].kind))
            continue;
        std::string rest = toks[k].text.substr(1);
        // A "/" followed by plain digits, as in "# ?/8", ends up in one literal "/8" and gives a
        // fixed denominator of 8. Without such digits, a placeholder must follow the slash, or
        // this slash is not a fraction.
        bool fixed = !rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]));
        if (!fixed && !(k + 1 < toks.size() && isDigit(toks[k + 1].kind)))
            continue;
        L.fraction = true;
        L.slash = k;
        std::size_t b = k;
        // The numerator is the unbroken run of placeholders just before the slash. Any
        // placeholders further left form the whole part.
        while (b > 0 && isDigit(toks[b - 1].kind))
            L.numPos.insert(L.numPos.begin(), --b);
        for (std::size_t w = 0; w < b; ++w)
            if (isDigit(toks[w].kind))
                L.wholePos.push_back(w);
        if (fixed) {
            // The digits after "/", held to a million (more would only slow the search).
            int den = 0;
            for (std::size_t d = 0; d < rest.size() && std::isdigit(static_cast<unsigned char>(rest[d])); ++d)
                den = std::min(den * 10 + (rest[d] - '0'), 1000000);
            L.fixedDenominator = den;
        } else
            for (std::size_t a = k + 1; a < toks.size() && isDigit(toks[a].kind); ++a)
                L.denPos.push_back(a);
        // Only the first slash that qualifies is used; later slashes remain literals.
        break;
    }
    for (std::size_t k = point + 1; k < exponent && k < toks.size(); ++k)
        if (isDigit(toks[k].kind))
            L.fracPos.push_back(k);
}

// Turns one section into tokens. In PlatformDate notation, single quotes also quote text, "n"
// means minutes, "/" and ":" become the locale's separators and "ampm" uses the locale's strings.
// Number placeholders, "_", "*" and "@" are not recognised there and fall through to literals.
NumberMask::Section compileSection(std::string_view s, NumberMask::Notation notation)
{
    const bool platform = notation == NumberMask::Notation::PlatformDate;
    NumberMask::Section sec;
    auto& out = sec.tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        char lc = lower(c);
        if (c == '"' || (platform && c == '\'')) {
            std::size_t end = s.find(c, i + 1);
            // An unterminated quote takes the rest of the section. i then passes the end and the
            // loop stops.
            if (end == std::string_view::npos)
                end = s.size();
            addLiteral(out, s.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\') {
            if (i + 1 < s.size()) {
                // Keep a whole UTF-8 character together.
                const std::size_t n = utf8::sequenceLength(s, i + 1);
                addLiteral(out, s.substr(i + 1, n));
                i += 1 + n;
            } else
                ++i;
        } else if (c == '_' && !platform) {
            // "_x" reserves the width of x: one space is shown and the character after the
            // underscore is skipped.
            addLiteral(out, " ");
            i += 2;
        } else if (c == '*' && !platform) {
            i += 2; // fill: nothing to repeat without a column width
        } else if (c == '[') {
            std::size_t end = s.find(']', i + 1);
            if (end == std::string_view::npos)
                end = s.size();
            std::string_view code = s.substr(i + 1, end - i - 1);
            std::string lc2;
            for (char x : code)
                lc2 += lower(x);
            // "[h]", "[mm]" and "[sss]" become elapsed units, and the letter count is the minimum
            // width, so "[hh]" pads to two digits. Mixed letters match none of these tests.
            if (!lc2.empty() && lc2.find_first_not_of('h') == std::string::npos)
                out.push_back({Token::ElapsedHours, {}, static_cast<int>(lc2.size())});
            else if (!lc2.empty() && lc2.find_first_not_of('m') == std::string::npos)
                out.push_back({Token::ElapsedMinutes, {}, static_cast<int>(lc2.size())});
            else if (!lc2.empty() && lc2.find_first_not_of('s') == std::string::npos)
                out.push_back({Token::ElapsedSeconds, {}, static_cast<int>(lc2.size())});
            else if (code.size() > 1 && code[0] == '$') {
                // [$symbol-locale]: the symbol is shown.
                std::string_view sym = code.substr(1);
                // The symbol is the text up to the first "-". Without a dash, find gives npos and
                // the whole code after "$" is shown.
                std::size_t dash = sym.find('-');
                addLiteral(out, sym.substr(0, dash));
            }
            // colours and conditions change nothing in the text
            i = end + 1;
        } else if (!platform && (c == '0' || c == '#' || c == '?')) {
            out.push_back({c == '0' ? Token::Digit0 : c == '#' ? Token::DigitHash : Token::DigitSpace, {}, 1});
            sec.hasDigits = true;
            ++i;
        } else if (!platform && c == '.') {
            out.push_back({Token::Point, {}, 1});
            ++i;
        } else if (!platform && c == ',') {
            out.push_back({Token::Thousands, {}, 1});
            ++i;
        } else if (!platform && c == '%') {
            out.push_back({Token::Percent, {}, 1});
            ++i;
        } else if (!platform && lc == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            out.push_back({Token::Exponent, std::string(1, s[i + 1]), 1});
            i += 2;
        } else if (!platform && c == '@') {
            out.push_back({Token::Text, {}, 1});
            sec.hasText = true;
            ++i;
        } else if (!platform && startsWithNoCase(s, i, "general")) {
            out.push_back({Token::General, {}, 1});
            // hasDigits is set so that format does not take a section holding "General" and "@"
            // for a text-only section.
            sec.hasDigits = true;
            i += 7;
        } else if (startsWithNoCase(s, i, "am/pm")) {
            out.push_back({Token::AmPm, std::string(s.substr(i, 5)), 1});
            i += 5;
        } else if (platform && startsWithNoCase(s, i, "ampm")) {
            out.push_back({Token::AmPm, "ampm", 1});
            i += 4;
        } else if (startsWithNoCase(s, i, "a/p")) {
            out.push_back({Token::AmPm, std::string(s.substr(i, 3)), 1});
            i += 3;
        } else if (lc == 'd' || lc == 'm' || lc == 'y' || lc == 'h' || lc == 's' || (platform && lc == 'n')) {
            // A run of one letter in any case is one token with its length as count: "mmm" gives
            // Month with count 3. Letters outside this list fall to the literal branch, and only
            // the platform notation maps "n" to Minute here.
            std::size_t j = i;
            while (j < s.size() && lower(s[j]) == lc)
                ++j;
            int n = static_cast<int>(j - i);
            Token::Kind k = lc == 'd'   ? Token::Day
                            : lc == 'm' ? Token::Month
                            : lc == 'y' ? Token::Year
                            : lc == 'h' ? Token::Hour
                            : lc == 's' ? Token::Second
                                        : Token::Minute;
            out.push_back({k, {}, n});
            i = j;
        } else if (platform && c == '/') {
            out.push_back({Token::DateSep, {}, 1});
            ++i;
        } else if (platform && c == ':') {
            out.push_back({Token::TimeSep, {}, 1});
            ++i;
        } else {
            // Any other character, including a complete multibyte UTF-8 character, is copied as
            // text.
            const std::size_t n = utf8::sequenceLength(s, i);
            addLiteral(out, s.substr(i, n));
            i += n;
        }
    }
    // An "m" right after an hour or right before seconds means minutes; a
    // point followed by zeros after seconds is a fraction of a second.
    for (std::size_t k = 0; k < out.size(); ++k) {
        // The date flag is set before the month test's continue, so every token is examined.
        if (isDateKind(out[k].kind))
            sec.date = true;
        if (out[k].kind != Token::Month || out[k].count > 2)
            continue;
        bool minute = false;
        for (std::size_t b = k; b-- > 0;) {
            if (out[b].kind == Token::Literal || out[b].kind == Token::TimeSep)
                continue;
            minute = out[b].kind == Token::Hour || out[b].kind == Token::ElapsedHours;
            break;
        }
        for (std::size_t a = k + 1; !minute && a < out.size(); ++a) {
            if (out[a].kind == Token::Literal || out[a].kind == Token::TimeSep)
                continue;
            minute = out[a].kind == Token::Second || out[a].kind == Token::ElapsedSeconds;
            break;
        }
        if (minute)
            out[k].kind = Token::Minute;
    }
    if (sec.date) {
        for (std::size_t k = 0; k + 1 < out.size(); ++k) {
            // After seconds, "ss.000" turns the point and its three zeros into one SecondFraction
            // token with count 3.
            if (out[k].kind == Token::Point && out[k + 1].kind == Token::Digit0) {
                int n = 0;
                std::size_t e = k + 1;
                while (e < out.size() && out[e].kind == Token::Digit0) {
                    ++n;
                    ++e;
                }
                out[k] = {Token::SecondFraction, {}, n};
                out.erase(out.begin() + static_cast<long>(k) + 1, out.begin() + static_cast<long>(e));
            }
        }
        // Leftover number tokens in a date section are shown as written.
        for (auto& t : out) {
            if (t.kind == Token::Digit0)
                t = {Token::Literal, "0", 1};
            else if (t.kind == Token::DigitHash)
                t = {Token::Literal, "#", 1};
            else if (t.kind == Token::DigitSpace)
                t = {Token::Literal, "?", 1};
            else if (t.kind == Token::Point)
                t = {Token::Literal, ".", 1};
            else if (t.kind == Token::Thousands)
                t = {Token::Literal, ",", 1};
            else if (t.kind == Token::Percent)
                t = {Token::Literal, "%", 1};
        }
    }
    // analyse only runs for number sections; date sections keep an empty layout.
    if (!sec.date)
        analyse(sec);
    return sec;
}

// Inserts the separator before each group of three counted from the right. For "1234567" with ","
// the left counts 6 and 3 add separators, giving "1,234,567".
std::string groupDigits(const std::string& digits, const std::string& sep)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * sep.size());
    std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += sep;
    }
    return out;
}

// The first 15 significant digits of a finite v > 0 (no point) and the
// decimal exponent of the first one: 1299.5 gives "129950000000000", 3.
struct Digits15 {
    // Exactly 15 characters with no terminating NUL.
    char digits[15];
    int exponent;
};

Digits15 digits15(double v)
{
    // d.dddddddddddddde[+-]x..., independent of the process locale
    char buf[32];
    // Precision 14 in scientific form prints one digit, the point and 14 more digits, so buf[0]
    // and buf[2..15] are the 15 digits. buf[16] holds "e" and the exponent sign starts at buf[17].
    // from_chars accepts a leading "-" but not "+", hence the skip. A negative v would shift every
    // position, so v must be positive.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    Digits15 d{};
    d.digits[0] = buf[0];
    std::memcpy(d.digits + 1, buf + 2, 14);
    std::from_chars(buf + 17 + (buf[17] == '+' ? 1 : 0), r.ptr, d.exponent);
    return d;
}

// A double from decimal digits and an exponent, independent of the locale.
double fromDigits(const Digits15& d, int exponent)
{
    char buf[48];
    char* p = buf;
    *p++ = d.digits[0];
    *p++ = '.';
    std::memcpy(p, d.digits + 1, 14);
    p += 14;
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, exponent).ptr;
    double v = 0;
    std::from_chars(buf, p, v);
    return v;
}

// A non-negative finite number times 10^shift with `decimals` digits after
// the point, rounded half away from zero on its first 15 significant digits,
// as spreadsheets show it. The shift moves the decimal point of the digits
// (a percentage of a number that would overflow when multiplied).
std::string fixedDecimal(double v, int decimals, int shift = 0)
{
    // Away from a tie the nearest whole number of the scaled value is the answer.
    static const double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // Fast path: for 3.14159 with 2 decimals, scaled is 314.159 and floor plus the 0.5 test give
    // "314", then "3.14". For 0.05 the result "5" is first padded to "005" so a digit stays before
    // the point. Values near a tie, such as 2.345 stored slightly below it, go to the digit path,
    // which rounds on 15 significant digits and gives "2.35".
    if (shift == 0 && decimals >= 0 && decimals <= 9 && v >= 0 && v < 1e15) {
        double scaled = v * powers[decimals];
        double whole = std::floor(scaled);
        double frac = scaled - whole;
        // Below 9e15 the scaled whole number still fits a long long exactly and the double still
        // holds it exactly.
        if (scaled < 9e15 && std::fabs(frac - 0.5) > 1e-6) {
            std::string n = std::to_string(static_cast<long long>(whole) + (frac > 0.5 ? 1 : 0));
            if (decimals == 0)
                return n;
            if (n.size() <= static_cast<std::size_t>(decimals))
                n.insert(0, static_cast<std::size_t>(decimals) + 1 - n.size(), '0');
            n.insert(n.size() - static_cast<std::size_t>(decimals), 1, '.');
            return n;
        }
    }
    std::string digits;
    long point = 1; // digits before the decimal point
    if (v > 0 && std::isfinite(v)) {
        const Digits15 d = digits15(v);
        digits.assign(d.digits, 15);
        // point counts the digits before the decimal point: exponent 3 means 4 integer digits, and
        // the shift moves the point without touching the value.
        point = static_cast<long>(d.exponent) + 1 + shift;
    } else
        digits.assign(1, '0');
    long keep = point + decimals;
    // All 15 digits lie beyond the decimals shown, so the result is zero. For 0.0004 with 2
    // decimals, point is -3 and keep is -1, giving "0.00".
    if (keep < 0) {
        digits.assign(1, '0');
        point = 1;
    } else if (keep < static_cast<long>(digits.size())) {
        // Rounds half up at the first dropped digit and carries leftwards. For 9.996 with 2
        // decimals, "999" becomes "000" with a carry, the "1" is prepended, point becomes 2 and
        // the result is "10.00".
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        for (long i = keep - 1; up && i >= 0; --i) {
            char& c = digits[static_cast<std::size_t>(i)];
            if (c == '9')
                c = '0';
            else {
                ++c;
                up = false;
            }
        }
        if (up) {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    std::string intPart, frac;
    // A point at or before the first digit needs leading zeros in the fraction. For 0.0123 with 3
    // decimals, point is -1 and keep is 2, so "12" becomes "012" and the result is "0.012".
    if (point <= 0) {
        intPart = "0";
        frac = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else {
        intPart = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(point)));
        // Numbers larger than 15 digits are filled with zeros up to their full integer length.
        if (intPart.size() < static_cast<std::size_t>(point))
            intPart.append(static_cast<std::size_t>(point) - intPart.size(), '0');
        if (digits.size() > static_cast<std::size_t>(point))
            frac = digits.substr(static_cast<std::size_t>(point));
    }
    // Strips leading zeros that appear when keep is 0 and rounding produces nothing, or when v was
    // zero.
    std::size_t intStart = intPart.find_first_not_of('0');
    intPart = intStart == std::string::npos ? "0" : intPart.substr(intStart);
    frac.resize(static_cast<std::size_t>(decimals), '0');
    return decimals > 0 ? intPart + "." + frac : intPart;
}

// English names, indexed by month - 1 and by a weekday where 0 is Sunday.
const char* const monthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
const char* const dayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days since 1899-12-30 to a civil date.
void civilFromSerial(long long serial, int& y, int& m, int& d, int& weekday)
{
    // Counts days in a calendar whose years begin on 1 March, in 400-year cycles of 146097 days,
    // so the leap day falls at the end of a year. The era uses floor division so negative z also
    // works. Serial 25569 gives z 719468 and the date 1970-01-01.
    long long z = serial - 25569 + 719468; // 1970-01-01 is serial 25569
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
    // Serial 0 gives (0 + 6) % 7 = 6, which is "Saturday".
    long long wd = (serial + 6) % 7; // 1899-12-30 was a Saturday
    weekday = static_cast<int>(wd < 0 ? wd + 7 : wd);
}

// Pads the magnitude with zeros and puts the sign in front: pad(-5, 3) is "-005".
std::string pad(long long v, int width)
{
    std::string s = std::to_string(v < 0 ? -v : v);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), '0');
    return v < 0 ? "-" + s : s;
}

std::string renderDate(const NumberMask::Section& sec, double value, const NumberLocale& loc)
{
    // Largest serial shown: 31 December 9999.
    if (!std::isfinite(value) || value < 0 || value >= 2958466.0)
        return formatGeneral(value, loc);
    // fracDigits is the most fraction digits any token asks for, at most 3.
    int fracDigits = 0;
    bool hasAmPm = false;
    for (const auto& t : sec.tokens) {
        if (t.kind == Token::SecondFraction)
            fracDigits = std::max(fracDigits, std::min(t.count, 3));
        if (t.kind == Token::AmPm)
            hasAmPm = true;
    }
    long long scale = 1;
    for (int i = 0; i < fracDigits; ++i)
        scale *= 10;
    // Whole units of the smallest part shown, rounded.
    long long units = std::llround(value * 86400.0 * static_cast<double>(scale));
    long long perDay = 86400LL * scale;
    long long days = units / perDay;
    long long inDay = units % perDay;
    long long fraction = inDay % scale;
    long long secs = inDay / scale;
    int hour = static_cast<int>(secs / 3600), minute = static_cast<int>(secs / 60 % 60),
        second = static_cast<int>(secs % 60);
    int y, m, d, wd;
    civilFromSerial(days, y, m, d, wd);
    std::string out;
    for (const auto& t : sec.tokens) {
        switch (t.kind) {
        case Token::Literal: out += t.text; break;
        case Token::DateSep: out += loc.dateSeparator; break;
        case Token::TimeSep: out += loc.timeSeparator; break;
        // "d" and "dd" show the day number, "ddd" the first three letters of the day name, and
        // four or more letters the full name.
        case Token::Day:
            if (t.count <= 2)
                out += pad(d, t.count);
            else if (t.count == 3)
                out += std::string(dayNames[wd]).substr(0, 3);
            else
                out += dayNames[wd];
            break;
        // "mmm" shows three letters, "mmmmm" the initial, and "mmmm" or six or more letters the
        // full name.
        case Token::Month:
            if (t.count <= 2)
                out += pad(m, t.count);
            else if (t.count == 3)
                out += std::string(monthNames[m - 1]).substr(0, 3);
            else if (t.count == 5)
                out += monthNames[m - 1][0];
            else
                out += monthNames[m - 1];
            break;
        case Token::Year: out += t.count <= 2 ? pad(y % 100, 2) : pad(y, 4); break;
        case Token::Hour: {
            int h = hour;
            // Any AM/PM token switches hours to 1 to 12: 0 shows as 12 and 13 as 1.
            if (hasAmPm)
                h = h % 12 == 0 ? 12 : h % 12;
            out += pad(h, std::min(t.count, 2));
            break;
        }
        case Token::Minute: out += pad(minute, std::min(t.count, 2)); break;
        case Token::Second: out += pad(second, std::min(t.count, 2)); break;
        case Token::SecondFraction: {
            out += loc.decimalSeparator;
            // The fraction is padded to the widest precision in the section, then cut to this
            // token's count, so "ss.0" shows the tenths.
            std::string f = pad(fraction, fracDigits);
            out += f.substr(0, static_cast<std::size_t>(std::min(t.count, fracDigits)));
            break;
        }
        // Elapsed units include whole days: 1.5 under "[h]" shows 36.
        case Token::ElapsedHours: out += pad(days * 24 + hour, t.count); break;
        case Token::ElapsedMinutes: out += pad((days * 24 + hour) * 60 + minute, t.count); break;
        case Token::ElapsedSeconds: out += pad(((days * 24 + hour) * 60 + minute) * 60 + second, t.count); break;
        case Token::AmPm: {
            bool pm = hour >= 12;
            // Three letters mean "a/p" and choose the character at 0 or 2. Otherwise the five
            // letters of "am/pm" give their first or last two characters, in the mask's case.
            if (t.text == "ampm")
                out += pm ? loc.timePMString : loc.timeAMString;
            else if (t.text.size() == 3) // a/p
                out += pm ? t.text[2] : t.text[0];
            else
                out += pm ? t.text.substr(3, 2) : t.text.substr(0, 2);
            break;
        }
        case Token::General: out += formatGeneral(value, loc); break;
        default: break;
        }
    }
    return out;
}

// A number as a fraction, with a whole part when the mask has one.
std::string renderFraction(const NumberMask::Section& sec, double value, bool minusSign)
{
    const auto& toks = sec.tokens;
    const auto& L = sec.layout;
    double v = std::fabs(value);
    // Values too large for exact whole and fraction arithmetic are shown in general form.
    if (!std::isfinite(v) || v >= 1e15)
        return formatGeneral(value, NumberLocale());
    // A fraction-only mask shows an improper fraction: 1.75 under "?/?" becomes 7/4, because whole
    // stays 0.
    long long whole = L.wholePos.empty() ? 0 : static_cast<long long>(std::floor(v));
    double frac = v - static_cast<double>(whole);
    long long num = 0, den = 1;
    if (L.fixedDenominator > 0) {
        den = L.fixedDenominator;
        num = std::llround(frac * static_cast<double>(den));
    } else {
        // Tries every denominator up to 10^n - 1 for n denominator placeholders, capped at 9999.
        // The 1e-12 margin keeps the first, smallest denominator on a tie: 0.5 gives 1/2 and not
        // 2/4.
        long long maxDen = 1;
        for (std::size_t i = 0; i < L.denPos.size() && i < 4; ++i) // at most 9999: the search stays short
            maxDen *= 10;
        maxDen = std::max<long long>(1, maxDen - 1);
        double best = 2;
        for (long long d = 1; d <= maxDen; ++d) {
            long long n = std::llround(frac * static_cast<double>(d));
            double err = std::fabs(frac - static_cast<double>(n) / static_cast<double>(d));
            if (err < best - 1e-12) {
                best = err;
                num = n;
                den = d;
            }
        }
    }
    // A fraction that rounds up to 1 carries into the whole part: 0.999 under "# ?/?" becomes 1
    // with no fraction.
    if (!L.wholePos.empty() && num == den) {
        ++whole;
        num = 0;
    }
    // Pads a number to its placeholders: "0" adds zeros, "?" adds spaces and "#" adds nothing. The
    // whole part and the numerator are padded on the left, the denominator on the right. Extra
    // digits are all shown.
    auto fill = [&](const std::vector<std::size_t>& pos, const std::string& digits, bool leftPad) {
        std::string out = digits;
        for (std::size_t i = digits.size(); i < pos.size(); ++i) {
            Token::Kind k = toks[pos[leftPad ? pos.size() - 1 - i : i]].kind;
            char c = k == Token::Digit0 ? '0' : k == Token::DigitSpace ? ' ' : '\0';
            if (c)
                out.insert(leftPad ? out.begin() : out.end(), c);
        }
        return out;
    };
    // With a whole part and a zero numerator, the fraction is blanked to the same width, so 3
    // under "# ?/?" gives "3" followed by four spaces. A zero whole part with a fraction prints no
    // digit: 0.5 gives " 1/2".
    bool showFraction = num != 0 || L.wholePos.empty();
    std::string wholeText = whole != 0 || !showFraction ? std::to_string(whole) : std::string();
    std::string out;
    if (minusSign && (whole != 0 || num != 0))
        out += '-';
    // Each group writes all of its text at its first position; its other placeholders add nothing,
    // and tokens other than literals are not shown.
    for (std::size_t k = 0; k < toks.size(); ++k) {
        const Token& t = toks[k];
        if (!L.wholePos.empty() && k == L.wholePos.front())
            out += fill(L.wholePos, wholeText, true);
        else if (!L.numPos.empty() && k == L.numPos.front())
            out += showFraction ? fill(L.numPos, std::to_string(num), true) : std::string(L.numPos.size(), ' ');
        else if (k == L.slash) {
            out += showFraction ? t.text : std::string(t.text.size(), ' ');
        } else if (!L.denPos.empty() && k == L.denPos.front())
            out += showFraction ? fill(L.denPos, std::to_string(den), false) : std::string(L.denPos.size(), ' ');
        else if (t.kind == Token::Literal && k > L.slash)
            out += t.text;
        else if (t.kind == Token::Literal && (L.wholePos.empty() || k < L.numPos.front()))
            out += t.text;
        else if (t.kind == Token::Literal)
            out += showFraction ? t.text : std::string(t.text.size(), ' ');
    }
    return out;
}

std::string renderNumber(const NumberMask::Section& sec, double value, bool minusSign, const NumberLocale& loc)
{
    // Fraction layouts only exist for sections without a point or exponent, so no scaling or
    // exponent applies to them.
    if (sec.layout.fraction)
        return renderFraction(sec, value, minusSign);
    const auto& toks = sec.tokens;
    const auto& L = sec.layout;
    const std::size_t point = L.point, exponent = L.exponent, intEnd = L.intEnd;
    const auto& intPos = L.intPos;
    const int intZeros = L.intZeros, expDigits = L.expDigits, scaleCommas = L.scaleCommas, percents = L.percents;
    const bool grouping = L.grouping;
    int decimals = std::min(L.decimals, 30);
    // Per cent and the thousands that scale: a multiplication, or a move of
    // the decimal point when the product would overflow.
    double v = std::fabs(value);
    // A product that overflows keeps the value unscaled and moves the decimal point instead: 1e307
    // under "0%" gets shift 2.
    int shift = 0;
    {
        double scaled = v;
        for (int i = 0; i < percents; ++i)
            scaled *= 100.0;
        for (int i = 0; i < scaleCommas; ++i)
            scaled /= 1000.0;
        if (std::isfinite(scaled))
            v = scaled;
        else
            shift = 2 * percents - 3 * scaleCommas;
    }
    long long exp10 = 0;
    if (exponent < toks.size() && v != 0) {
        // The mantissa comes from the decimal digits, never from v / 10^e,
        // which overflows for the smallest numbers.
        const Digits15 d = digits15(v);
        const long long e = static_cast<long long>(d.exponent) + shift;
        const int intDigits = std::max<int>(1, static_cast<int>(intPos.size()));
        const bool hasHash = L.hasHash;
        // Engineering form rounds the exponent down to a multiple of the integer width: "##0.0E+0"
        // turns 12345 (e 4) into 12.3E+3, and 0.012 (e -2) into 12.0E-3. Otherwise the mantissa
        // fills every integer placeholder: "0.00E+00" turns 1234 into 1.23E+03.
        if (hasHash && intDigits > 1)
            exp10 = (e >= 0 ? e / intDigits : -((-e + intDigits - 1) / intDigits)) * intDigits;
        else
            exp10 = e - (intDigits - 1);
        double mant = fromDigits(d, static_cast<int>(e - exp10));
        // Rounding may carry into another digit.
        if (!hasHash || intDigits == 1) {
            const std::string r = fixedDecimal(mant, decimals);
            double rounded = 0;
            std::from_chars(r.data(), r.data() + r.size(), rounded);
            // For 9.996 under "0.00E+00" the mantissa rounds to "10.00", which needs two integer
            // digits. The exponent then rises to 1 and the mantissa becomes 0.9996, which later
            // shows as 1.00E+01.
            if (rounded >= std::pow(10.0, intDigits)) {
                exp10 += 1;
                mant = fromDigits(d, static_cast<int>(e - exp10));
            }
        }
        v = mant;
        // The shift has gone into the exponent, so the mantissa is formatted unshifted.
        shift = 0;
    }
    const std::string digits = fixedDecimal(v, decimals, shift);
    std::string_view intDigits = digits, fracDigits;
    std::size_t dot = digits.find('.');
    if (dot != std::string::npos) {
        intDigits = std::string_view(digits).substr(0, dot);
        fracDigits = std::string_view(digits).substr(dot + 1);
    }
    // A value that rounds to zero shows no minus: -0.001 under "0.00" gives "0.00".
    bool allZero = digits.find_first_not_of("0.") == std::string::npos;
    // An integer part of "0" counts as no digits, so "#.00" shows 0.5 as ".50". The "0"
    // placeholders then put zeros back.
    if (intDigits == "0")
        intDigits = {};
    std::string padded;
    // Pads to the number of "0" placeholders: 5 under "000" shows "005".
    if (static_cast<int>(intDigits.size()) < intZeros) {
        padded.assign(static_cast<std::size_t>(intZeros) - intDigits.size(), '0');
        padded += intDigits;
        intDigits = padded;
    }
    std::string grouped;
    if (grouping && !intPos.empty())
        grouped = groupDigits(std::string(intDigits), loc.thousandSeparator);
    // Integer placeholder p (from 0) shows its digit counted from the right;
    // the leftmost one takes every digit left over.
    const std::size_t nInt = intPos.size();
    auto appendIntDigit = [&](std::string& out, std::size_t p) {
        if (grouping) {
            if (p == 0)
                out += grouped;
            return;
        }
        // Placeholder p takes the digit at size - (nInt - p), and the leftmost takes every digit
        // before it. For 12345 under "#0", p 0 gets "1234" and p 1 gets "5". With no digit left,
        // "?" still shows a space and "0" and "#" show nothing.
        long k = static_cast<long>(intDigits.size()) - static_cast<long>(nInt - p);
        if (k < 0) {
            if (toks[intPos[p]].kind == Token::DigitSpace)
                out += ' ';
        } else if (p == 0)
            out.append(intDigits.substr(0, static_cast<std::size_t>(k) + 1));
        else
            out += intDigits[static_cast<std::size_t>(k)];
    };
    // Fraction digits, optional trailing zeros dropped (kept up to `fracKeep`,
    // shown as spaces for "?" beyond it).
    const auto& fracPos = L.fracPos;
    auto fracDigit = [&](std::size_t p) { return p < fracDigits.size() ? fracDigits[p] : '0'; };
    std::size_t fracKeep = fracPos.size();
    while (fracKeep > 0 && fracDigit(fracKeep - 1) == '0' && toks[fracPos[fracKeep - 1]].kind != Token::Digit0)
        --fracKeep;
    std::string expText;
    if (exponent < toks.size()) {
        long long e = exp10;
        // The exponent is zero-padded to its placeholder count. A minus always shows; a plus only
        // when the mask wrote "E+".
        std::string ed = pad(e < 0 ? -e : e, std::max(expDigits, 1));
        expText = std::string(e < 0 ? "-" : (toks[exponent].text == "+" ? "+" : "")) + ed;
    }

    std::string out;
    out.reserve(32);
    if (minusSign && !allZero)
        out += '-';
    std::size_t intIdx = 0, fracIdx = 0;
    bool expDone = false;
    for (std::size_t k = 0; k < toks.size(); ++k) {
        const Token& t = toks[k];
        switch (t.kind) {
        case Token::Literal: out += t.text; break;
        case Token::Digit0:
        case Token::DigitHash:
        case Token::DigitSpace:
            if (k < intEnd) {
                if (intIdx < nInt)
                    appendIntDigit(out, intIdx++);
            } else if (k < exponent) {
                if (fracIdx < fracKeep)
                    out += fracDigit(fracIdx);
                else if (fracIdx < fracPos.size() && toks[fracPos[fracIdx]].kind == Token::DigitSpace)
                    out += ' ';
                ++fracIdx;
            } else if (!expDone) {
                out += expText;
                expDone = true;
            }
            break;
        case Token::Point:
            // Only the decimal point uses the locale separator; any other point is printed as ".".
            if (k == point)
                out += loc.decimalSeparator;
            else
                out += '.';
            break;
        // Grouping separators come from groupDigits, so the comma tokens themselves print nothing.
        case Token::Thousands: break;
        case Token::Percent: out += '%'; break;
        case Token::Exponent: out += 'E'; break;
        case Token::General: out += formatGeneral(value < 0 && !minusSign ? -value : value, loc); break;
        default: break;
        }
    }
    return out;
}

} // namespace

NumberMask NumberMask::compile(std::string_view text, Notation notation)
{
    NumberMask m;
    // Split at ";" outside quotes and escapes; at most four sections.
    std::size_t start = 0;
    bool quoted = false;
    // The loop runs one past the end so that the last section is also compiled. Quoted text, the
    // character after a backslash and bracketed codes never split sections, and the platform
    // notation never splits at all. Sections beyond the fourth are dropped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            char c = text[i];
            if (c == '"')
                quoted = !quoted;
            if (quoted)
                continue;
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '[') {
                std::size_t e = text.find(']', i);
                if (e != std::string_view::npos)
                    i = e;
                continue;
            }
            if (c != ';' || notation == Notation::PlatformDate)
                continue;
        }
        if (m.sections_.size() < 4)
            m.sections_.push_back(compileSection(text.substr(start, i - start), notation));
        start = i + 1;
    }
    for (const auto& s : m.sections_)
        m.isDate_ = m.isDate_ || s.date;
    return m;
}

std::string NumberMask::format(double value, const NumberLocale& locale) const
{
    if (!std::isfinite(value))
        return NotANumberText;
    // Numeric sections: the text section (one with "@") only shows texts.
    const std::size_t count = std::min<std::size_t>(sections_.size(), 3);
    if (count == 0)
        return formatGeneral(value, locale);
    const Section* sec = &sections_[0];
    bool minus = false;
    if (value < 0 && count >= 2)
        sec = &sections_[1];
    else if (value == 0 && count >= 3)
        sec = &sections_[2];
    else if (value < 0)
        minus = true;
    // Date sections get the signed value, so a negative date falls back to general form.
    if (sec->date)
        return renderDate(*sec, value, locale);
    if (sec->hasText && !sec->hasDigits)
        return formatGeneral(value, locale);
    // A negative value in its own section is rendered by magnitude, because that section writes
    // its own sign.
    double v = (sec != &sections_[0] && value < 0) ? -value : value;
    return renderNumber(*sec, minus ? v : std::fabs(v), minus, locale);
}

namespace {

// Built-in formats, written in the mask notation; "¤" is the locale's currency.
struct Builtin {
    int number;
    const char* mask;
    // Platform entries are compiled in the PlatformDate notation, where "n" means minutes and "/"
    // and ":" take the locale separators.
    bool platform; // a date/time pattern of the platform formatter
};
const Builtin builtins[] = {
    {1, "0", false},
    {2, "0.00", false},
    {3, "#,##0", false},
    {4, "#,##0.00", false},
    {5, " \xC2\xA4#,##0 ;(\xC2\xA4#,##0)", false},
    {6, " \xC2\xA4#,##0 ;(\xC2\xA4#,##0)", false},
    {7, " \xC2\xA4#,##0.00 ;(\xC2\xA4#,##0.00)", false},
    {8, " \xC2\xA4#,##0.00 ;(\xC2\xA4#,##0.00)", false},
    {9, "0%", false},
    {10, "0.00%", false},
    {11, "0.00E+00", false},
    {15, "d\"-\"mmmm\"-\"yy", true},
    {16, "d\"-\"mmmm", true},
    {17, "mmmm\"-\"yy", true},
    {18, "h:nn AM/PM", true},
    {19, "h:nn:ss AM/PM", true},
    {20, "h:nn", true},
    {37, " #,##0 ;(#,##0)", false},
    {38, " #,##0 ;(#,##0)", false},
    {39, " #,##0.00 ;(#,##0.00)", false},
    {40, " #,##0.00 ;(#,##0.00)", false},
    {41, " #,##0 ;(#,##0); - ", false},
    {42, " \xC2\xA4 #,##0 ;\xC2\xA4 (#,##0); \xC2\xA4 - ", false},
    {43, " #,##0.00 ;(#,##0.00); -   ", false},
    {44, " \xC2\xA4 #,##0.00 ; \xC2\xA4 (#,##0.00); \xC2\xA4 -   ", false},
    {45, "nn:ss", true},
    {46, "[h]:nn:ss", true},
    {47, "nn:ss", true},
    {48, "##0.0E+0", false},
};

// Entries whose number is not listed stay default-constructed; present tells them apart. Every
// listed number must be below 50 to index the arrays.
struct BuiltinTable {
    std::array<NumberMask, 50> masks;
    std::array<bool, 50> present{};
    BuiltinTable()
    {
        for (const auto& b : builtins) {
            masks[static_cast<std::size_t>(b.number)] = NumberMask::compile(
                b.mask, b.platform ? NumberMask::Notation::PlatformDate : NumberMask::Notation::Mask);
            present[static_cast<std::size_t>(b.number)] = true;
        }
    }
};

const BuiltinTable& builtinTable()
{
    // A function-local static is built on first use, and the language makes that initialisation
    // happen once even with several threads.
    static const BuiltinTable table;
    return table;
}

} // namespace

std::string formatGeneral(double value, const NumberLocale& locale)
{
    // Negative zero compares equal to 0 and also shows "0".
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return NotANumberText;
    // Whole numbers below 1e15 print every digit with no exponent: 1e14 gives "100000000000000".
    if (std::fabs(value) < 1e15 && std::floor(value) == value)
        return std::to_string(static_cast<long long>(value));
    // As printf's "%.15G" in the C locale, whatever the process locale.
    char buf[64];
    // Up to 15 significant digits, trailing zeros dropped, with an exponent for very large or
    // small values: 1e20 gives "1e+20", which becomes "1E+20".
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    const std::size_t e = s.find('e');
    if (e != std::string::npos)
        s[e] = 'E';
    const std::size_t dot = s.find('.');
    if (dot != std::string::npos && locale.decimalSeparator != ".")
        s.replace(dot, 1, locale.decimalSeparator);
    return s;
}

bool isBuiltinDateFormat(int number) { return number >= 14 && number <= 22; }

std::string formatBuiltin(int number, double value, const NumberLocale& locale)
{
    if (!std::isfinite(value))
        return NotANumberText;
    // These formats come from the locale, so they are compiled on each call instead of being kept
    // in the table.
    if (number == 14 || number == 21 || number == 22) {
        std::string pattern = number == 14   ? locale.shortDateFormat
                              : number == 21 ? locale.longTimeFormat
                                             : locale.shortDateFormat + " " + locale.longTimeFormat;
        return NumberMask::compile(pattern, NumberMask::Notation::PlatformDate).format(value, locale);
    }
    if (number < 0 || number >= 50 || !builtinTable().present[static_cast<std::size_t>(number)])
        return formatGeneral(value, locale);
    std::string text = builtinTable().masks[static_cast<std::size_t>(number)].format(value, locale);
    // The currency marker of the built-in masks.
    static const std::string marker = "\xC2\xA4";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        // Searching continues after the inserted symbol, so a symbol that itself contains the
        // marker is not replaced again.
        text.replace(at, marker.size(), locale.currencySymbol);
        at += locale.currencySymbol.size();
    }
    return text;
}

} // namespace okv::xls
