#include "rtf_reader.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace okv::test {

namespace {

struct State {
    bool bold = false;
    bool underline = false;
    int uc = 1;           // fallback characters after \uN
    bool skip = false;    // inside a destination that holds no text
};

// Picks 1 to 4 bytes by the range of cp; for example, 0xE9 is below 0x800 and gives 0xC3, 0xA9.
void putUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 bytes 0x80..0x9F; the rest of the upper half is Latin-1.
std::uint32_t fromCp1252(unsigned b)
{
    static const std::uint32_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                           0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    RtfRead run()
    {
        RtfRead r;
        if (s_.rfind("{\\rtf1", 0) != 0) {
            r.error = "no {\\rtf1 header";
            return r;
        }
        std::vector<State> stack;
        State st;
        int depth = 0;
        int pendingSkip = 0; // fallback characters still to drop
        std::uint32_t highSurrogate = 0;
        bool seenEnd = false;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (seenEnd && !std::isspace(static_cast<unsigned char>(c))) {
                r.error = "text after the last group";
                return r;
            }
            if (c == '{') {
                stack.push_back(st);
                ++depth;
                ++i_;
                continue;
            }
            if (c == '}') {
                if (stack.empty()) {
                    r.error = "unbalanced }";
                    return r;
                }
                st = stack.back();
                stack.pop_back();
                pendingSkip = 0;
                ++i_;
                if (--depth == 0)
                    seenEnd = true;
                continue;
            }
            // Raw line breaks are not text in RTF, so the writer's newlines between controls leave
            // no trace.
            if (c == '\r' || c == '\n') {
                ++i_;
                continue;
            }
            if (c != '\\') {
                ++i_;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                text(st, static_cast<unsigned char>(c));
                continue;
            }
            // A control symbol or word.
            ++i_;
            if (i_ >= s_.size())
                break;
            const char n = s_[i_];
            // A control symbol: \'hh, \*, or an escaped \\, { or }; any other symbol is passed
            // over.
            if (!std::isalpha(static_cast<unsigned char>(n))) {
                ++i_;
                if (n == '\'') {
                    const unsigned b = static_cast<unsigned>(std::stoul(s_.substr(i_, 2), nullptr, 16));
                    i_ += 2;
                    if (pendingSkip > 0) {
                        --pendingSkip;
                        continue;
                    }
                    if (!st.skip)
                        putUtf8(current_, fromCp1252(b));
                } else if (n == '*') {
                    st.skip = true;
                } else if (n == '\\' || n == '{' || n == '}') {
                    if (pendingSkip > 0) {
                        --pendingSkip;
                        continue;
                    }
                    text(st, static_cast<unsigned char>(n));
                }
                continue;
            }
            std::string word;
            while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_])))
                word += s_[i_++];
            bool hasParam = false;
            long param = 0;
            const std::size_t start = i_;
            if (i_ < s_.size() && (s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_])))) {
                ++i_;
                while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])))
                    ++i_;
                param = std::stol(s_.substr(start, i_ - start));
                hasParam = true;
            }
            if (i_ < s_.size() && s_[i_] == ' ')
                ++i_; // the delimiter belongs to the control word
            pendingSkip = 0;
            if (word == "par") {
                // A paragraph with no text, such as a blank one, takes the style in force at the
                // \par itself.
                r.paragraphs.push_back({current_, boldAtText_.value_or(st.bold), ulAtText_.value_or(st.underline)});
                current_.clear();
                boldAtText_.reset();
                ulAtText_.reset();
            } else if (word == "b") {
                st.bold = !hasParam || param != 0;
            } else if (word == "ul") {
                st.underline = !hasParam || param != 0;
            } else if (word == "ulnone") {
                st.underline = false;
            } else if (word == "plain") {
                st.bold = st.underline = false;
            } else if (word == "uc") {
                st.uc = static_cast<int>(param);
            } else if (word == "u") {
                std::uint32_t unit = static_cast<std::uint32_t>(param < 0 ? param + 65536 : param);
                pendingSkip = st.uc;
                // The high half writes nothing; a following low half joins it. For example, 0xD83D
                // and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (unit >= 0xD800 && unit < 0xDC00) {
                    highSurrogate = unit;
                } else if (unit >= 0xDC00 && unit < 0xE000 && highSurrogate) {
                    markText(st);
                    putUtf8(current_, 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
                    highSurrogate = 0;
                } else if (!st.skip) {
                    markText(st);
                    putUtf8(current_, unit);
                }
            } else if (word == "tab") {
                text(st, '\t');
            } else if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info") {
                st.skip = true;
            }
        }
        if (depth != 0) {
            r.error = "unbalanced {";
            return r;
        }
        r.ok = seenEnd;
        if (!seenEnd)
            r.error = "no closing }";
        return r;
    }

private:
    void markText(const State& st)
    {
        if (!boldAtText_) {
            boldAtText_ = st.bold;
            ulAtText_ = st.underline;
        }
    }
    void text(const State& st, unsigned char c)
    {
        if (st.skip)
            return;
        markText(st);
        current_ += static_cast<char>(c);
    }

    // A reference: the string must outlive the Reader, which readRtf ensures by building and
    // running it in one expression.
    const std::string& s_;
    std::size_t i_ = 0;
    std::string current_;
    std::optional<bool> boldAtText_, ulAtText_;
};

} // namespace

RtfRead readRtf(const std::string& bytes) { return Reader(bytes).run(); }

} // namespace okv::test
