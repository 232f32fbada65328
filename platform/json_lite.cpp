/*
 * Parses one JSON text into an owned Value tree by recursive descent. A Parser walks a view of the
 * text with a single index: value() picks the kind from the next character and hands containers to
 * objectValue and arrayValue, which recurse with the depth one higher. Strings are decoded into
 * UTF-8 copies, so the tree outlives the text. Every error throws at the current index, given as a
 * 1-based byte column.
 */
#include "platform/json_lite.h"

#include "platform/error.h"

#include <charconv>
#include <cmath>

namespace okv::json {

namespace {

// Containers at depths 0 to 63 are read; value() refuses a bracket opened at depth 64, so 64
// nested arrays pass and a 65th fails.
constexpr int MaxDepth = 64;

// Holds only a view of the text and an index into it, so the text must stay alive while document()
// runs.
class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    // Blanks may surround the one value; anything else left after it fails, e.g. "1 2" fails at
    // column 3.
    Value document()
    {
        skipBlanks();
        Value v = value(0);
        skipBlanks();
        if (i_ != t_.size())
            fail("unexpected text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        // The column is the byte index plus one, so a multi-byte character counts as several
        // columns.
        throw Error("column " + std::to_string(i_ + 1) + ": " + what);
    }
    bool atEnd() const { return i_ >= t_.size(); }
    // A '\0' at the end matches no token, so callers can compare without checking the bound first.
    char peek() const { return atEnd() ? '\0' : t_[i_]; }
    void skipBlanks()
    {
        while (!atEnd() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n'))
            ++i_;
    }
    void expect(char c)
    {
        if (peek() != c)
            fail(std::string("expected '") + c + "'");
        ++i_;
    }
    void literal(std::string_view word)
    {
        // substr clips at the end of the text, so a cut word such as "tru" differs and fails.
        if (t_.substr(i_, word.size()) != word)
            fail("unknown word");
        i_ += word.size();
    }

    Value value(int depth)
    {
        if ((peek() == '[' || peek() == '{') && depth >= MaxDepth)
            fail("nested too deeply");
        Value v;
        switch (peek()) {
        case '{': objectValue(v, depth); break;
        case '[': arrayValue(v, depth); break;
        case '"':
            v.type = Value::Type::String;
            v.string = stringValue();
            break;
        case 't':
            literal("true");
            v.type = Value::Type::Bool;
            v.boolean = true;
            break;
        case 'f':
            literal("false");
            v.type = Value::Type::Bool;
            // The boolean keeps its default false, and null below keeps the default Type::Null.
            break;
        case 'n': literal("null"); break;
        default:
            // A number must start with '-' or a digit, so "+1" or ".5" fails as an unexpected
            // character.
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) {
                v.type = Value::Type::Number;
                v.number = numberValue();
            } else {
                fail(atEnd() ? "missing value" : "unexpected character");
            }
        }
        return v;
    }

    void objectValue(Value& v, int depth)
    {
        v.type = Value::Type::Object;
        ++i_;
        skipBlanks();
        if (peek() == '}') {
            ++i_;
            return;
        }
        for (;;) {
            // After a comma a key must follow, so a trailing comma as in {"a":1,} fails with
            // "expected a key".
            skipBlanks();
            if (peek() != '"')
                fail("expected a key");
            std::string key = stringValue();
            // find scans the members read so far, so a repeated key fails at the column just past
            // its closing quote.
            if (v.find(key))
                fail("key \"" + key + "\" given twice");
            skipBlanks();
            expect(':');
            skipBlanks();
            Value member = value(depth + 1);
            v.object.push_back({std::move(key), std::move(member)});
            skipBlanks();
            if (peek() == ',') {
                ++i_;
                continue;
            }
            expect('}');
            return;
        }
    }

    void arrayValue(Value& v, int depth)
    {
        v.type = Value::Type::Array;
        ++i_;
        skipBlanks();
        if (peek() == ']') {
            ++i_;
            return;
        }
        for (;;) {
            skipBlanks();
            // A trailing comma as in [1,] reaches value() at ']' and fails as an unexpected
            // character.
            v.array.push_back(value(depth + 1));
            skipBlanks();
            if (peek() == ',') {
                ++i_;
                continue;
            }
            expect(']');
            return;
        }
    }

    double numberValue()
    {
        const std::size_t start = i_;
        if (peek() == '-')
            ++i_;
        auto digits = [this] {
            std::size_t from = i_;
            while (peek() >= '0' && peek() <= '9')
                ++i_;
            return i_ - from;
        };
        // A leading zero takes no further digits: in "01" the number ends after the 0 and the
        // caller refuses the 1.
        if (peek() == '0')
            ++i_;
        else if (digits() == 0)
            fail("malformed number");
        if (peek() == '.') {
            ++i_;
            if (digits() == 0)
                fail("malformed number");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++i_;
            if (peek() == '+' || peek() == '-')
                ++i_;
            if (digits() == 0)
                fail("malformed number");
        }
        double d = 0;
        // The grammar is checked by hand first; from_chars then converts exactly that span, and a
        // value too large for a double, such as 1e400, fails as out of range.
        auto r = std::from_chars(t_.data() + start, t_.data() + i_, d);
        if (r.ec != std::errc() || !std::isfinite(d))
            fail("number out of range");
        return d;
    }

    unsigned hex4()
    {
        // Four hex digits in order, e.g. "00e9" gives 0xE9; at the end peek yields '\0', which
        // counts as no digit.
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = peek();
            unsigned d = c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0')
                         : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                : 16u;
            if (d == 16)
                fail("malformed \\u escape");
            v = v * 16 + d;
            ++i_;
        }
        return v;
    }

    // Encodes a code point of at most 0x10FFFF in one to four bytes, e.g. 0xE9 becomes C3 A9.
    static void appendUtf8(std::string& out, char32_t c)
    {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }

    // One UTF-8 sequence copied as it is, after checking it.
    void utf8Sequence(std::string& out)
    {
        const unsigned char c = static_cast<unsigned char>(t_[i_]);
        // Leads 0xC0 and 0xC1 could only start overlong two-byte forms and leads above 0xF4 pass
        // 0x10FFFF, so they and stray continuation bytes get -1.
        const int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        // The sequence must end before the last byte of the text, since a closing quote still has
        // to follow it.
        if (extra < 0 || i_ + static_cast<std::size_t>(extra) >= t_.size())
            fail("text is not UTF-8");
        char32_t cp = c & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(t_[i_ + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                fail("text is not UTF-8");
            cp = (cp << 6) | (d & 0x3F);
        }
        // Three-byte forms below 0x800 are overlong and those in D800 to DFFF are surrogates;
        // four-byte forms must lie in 0x10000 to 0x10FFFF.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            fail("text is not UTF-8");
        // The checked bytes are copied unchanged, not re-encoded.
        out.append(t_.substr(i_, static_cast<std::size_t>(extra) + 1));
        i_ += static_cast<std::size_t>(extra) + 1;
    }

    std::string stringValue()
    {
        expect('"');
        std::string out;
        for (;;) {
            if (atEnd())
                fail("unterminated text");
            const unsigned char c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return out;
            }
            // Raw bytes below 0x20, tabs and newlines included, must be escaped in JSON text.
            if (c < 0x20)
                fail("control character in text");
            if (c >= 0x80) {
                utf8Sequence(out);
                continue;
            }
            ++i_;
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                continue;
            }
            const char e = peek();
            ++i_;
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                char32_t cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (peek() != '\\' || i_ + 1 >= t_.size() || t_[i_ + 1] != 'u')
                        fail("lone surrogate in \\u escape");
                    i_ += 2;
                    char32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail("lone surrogate in \\u escape");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    fail("lone surrogate in \\u escape");
                }
                appendUtf8(out, cp);
                break;
            }
            // Stepping back puts the reported column on the unknown escape letter.
            default: --i_; fail("unknown escape");
            }
        }
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

} // namespace

const Value* Value::find(std::string_view key) const
{
    // Searches in input order; parse() refuses duplicate keys, so at most one member of a parsed
    // object matches.
    for (const auto& [k, v] : object)
        if (k == key)
            return &v;
    return nullptr;
}

Value parse(std::string_view text)
{
    // Each call gets a fresh parser starting at index 0.
    return Parser(text).document();
}

} // namespace okv::json
