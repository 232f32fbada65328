// JSON lines read through simdjson's document stream: every line one whole
// object, the right line number on every refusal, nothing done for a line
// before it is known to be whole.

#include "platform/json_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

namespace ondemand = simdjson::ondemand;

// A value written back compactly, every part of it read (and so checked).
std::string render(ondemand::value v)
{
    // `out` stays empty until the first member or item, so it also tells whether to open with a
    // brace or bracket or a comma; an object with no members falls through to "{}". For example,
    // {"bold":true} gives `{"bold":true` after its one member, then the closing brace.
    std::string out;
    switch (v.type()) {
    case ondemand::json_type::object:
        for (auto member : v.get_object())
            out += (out.empty() ? "{\"" : ",\"") + std::string(std::string_view(member.unescaped_key())) + "\":" +
                   render(member.value());
        return out.empty() ? "{}" : out + "}";
    case ondemand::json_type::array:
        for (auto item : v.get_array())
            out += (out.empty() ? "[" : ",") + render(item.value());
        return out.empty() ? "[]" : out + "]";
    case ondemand::json_type::string: return "\"" + std::string(std::string_view(v.get_string())) + "\"";
    case ondemand::json_type::number: {
        // The number is parsed as a double first, so a malformed number is caught, but the text
        // returned is the token as written: -1.5e2 stays "-1.5e2", not -150. The trailing blanks
        // and line ends that the raw token can carry are trimmed.
        const double d = v.get_double();
        std::string_view token = v.raw_json_token();
        while (!token.empty() && (token.back() == ' ' || token.back() == '\r' || token.back() == '\n'))
            token.remove_suffix(1);
        return d == d ? std::string(token) : "nan";
    }
    case ondemand::json_type::boolean: return v.get_bool() ? "true" : "false";
    case ondemand::json_type::null: return v.is_null() ? "null" : "?";
    }
    return out;
}

// Writes each line's members as "key=value" and keeps them, in order.
class Recorder final : public okv::json::LineHandler {
public:
    std::vector<std::string> applied;

    // Every member of the line is read here, before `apply`. The per-line state is cleared first,
    // so a key may appear again on a later line. The refusal test expects "duplicate key" when a
    // key repeats within one line.
    void take(ondemand::object& line) override
    {
        taken_.clear();
        keys_.clear();
        for (auto member : line) {
            const std::string_view key = member.unescaped_key();
            keys_.add(key);
            ondemand::value v = member.value();
            std::string text;
            // Strings are kept without quotes, which is why the expected text is `text=Qty "A"é`;
            // every other value is rendered as compact JSON.
            if (v.type() == ondemand::json_type::string)
                text = std::string(std::string_view(v.get_string()));
            else
                text = render(v);
            taken_ += (taken_.empty() ? "" : " ") + std::string(key) + "=" + text;
        }
    }
    // Any line with a `refuse` key throws here. `applied` grows only for lines that get past this
    // point, so the tests can see which lines were done before a refusal.
    void apply() override
    {
        if (taken_.find("refuse=") != std::string::npos)
            throw okv::Error("refused here");
        applied.push_back(taken_);
    }

private:
    std::string taken_;
    okv::json::KeySet keys_;
};

// The input in pieces of `piece` bytes, as a pipe may give it.
okv::json::Source memory(const std::string& text, std::size_t piece)
{
    // The read position sits behind a shared pointer, so it survives copies of the lambda. With 10
    // bytes and `piece` 3, the reads return 3, 3, 3, 1, and then 0 once the text is used up.
    auto at = std::make_shared<std::size_t>(0);
    return [&text, piece, at](char* buf, std::size_t size) {
        const std::size_t n = std::min({size, piece, text.size() - *at});
        std::memcpy(buf, text.data() + *at, n);
        *at += n;
        return n;
    };
}

struct Outcome {
    std::vector<std::string> applied;
    std::string error; // "" when every line was read
};

// With the default piece of 1 MiB a short text arrives in one read. The default `maxLine` of 64 is
// what the "longer than 64 bytes" case relies on.
Outcome read(const std::string& text, std::size_t piece = 1 << 20, std::size_t maxLine = 64)
{
    Recorder r;
    Outcome o;
    try {
        // Only `LineError` is caught. `applied` is copied either way, so a test sees the lines
        // done before the error.
        okv::json::readLines(memory(text, piece), r, maxLine);
    } catch (const okv::json::LineError& e) {
        o.error = e.what();
    }
    o.applied = r.applied;
    return o;
}

} // namespace

TEST(JsonLines, ReadsEveryLineInOrder)
{
    const std::string text = "{\"row\":2,\"text\":\"Qty \\\"A\\\"\\u00e9\"}\n"
                             "\n"
                             "  \t\r\n"
                             "{ \"w\" : [1, 2, 3700] , \"f\":{\"bold\":true} }\r\n"
                             "{}\n"
                             "{\"n\":-1.5e2}"; // no newline at the end
    // Pieces of 1 and 3 bytes split lines, keys and escapes across reads; 1 MiB gives everything
    // at once.
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
        Outcome o = read(text, piece);
        EXPECT_EQ(o.error, "") << piece;
        EXPECT_EQ(o.applied, (std::vector<std::string>{"row=2 text=Qty \"A\"\xC3\xA9",
                                                       "w=[1,2,3700] f={\"bold\":true}", "", "n=-1.5e2"}))
            << piece;
    }
}

TEST(JsonLines, RefusesEachBadLineWithItsNumberAfterDoingTheLinesBefore)
{
    const std::string good = "{\"a\":1}\n";
    struct Case {
        std::string line;
        std::string error;
    } cases[] = {
        {"{\"a\":1,}", "not valid JSON"},
        {"{\"a\":1", "not valid JSON"},
        {"{\"a\" 1}", "not valid JSON"},
        {"{\"a\":01}", "not valid JSON"},
        {"{\"a\":tru}", "not valid JSON"},
        {"{\"a\":\"x", "not valid JSON"},
        {"{\"a\":\"\xC3\"}", "not valid JSON"}, // not UTF-8
        {"nonsense", "a line must be a JSON object"},
        {"[1,2]", "a line must be a JSON object"},
        {"42", "a line must be a JSON object"},
        {"{\"a\":1} {\"b\":2}", "a line must hold one JSON object and nothing after it"},
        {"{\"a\":1}]", "not valid JSON"},
        {"{\"a\":1} 2", "not valid JSON"},
        {"{\"a\":1,\"a\":2}", "duplicate key \"a\""},
        {"{\"refuse\":1}", "refused here"},
        {"{\"a\":\"" + std::string(80, 'x') + "\"}", "the line is longer than 64 bytes"},
    };
    for (const auto& c : cases) {
        // Line 3 is bad, after two good ones and before another.
        for (std::size_t piece : {std::size_t(5), std::size_t(1) << 20}) {
            Outcome o = read(good + "\n" + c.line + "\n" + good, piece);
            EXPECT_EQ(o.error.rfind("line 3: " + c.error, 0), 0u) << c.line << " gives " << o.error;
            // Only the first good line is applied; the good line after the bad one is never
            // reached.
            EXPECT_EQ(o.applied, std::vector<std::string>{"a=1"}) << c.line;
        }
    }
}

TEST(JsonLines, AnObjectCutOverTwoLinesIsRefusedAtItsFirstLine)
{
    Outcome o = read("{\"a\":1}\n{\"a\":2,\n\"b\":3}\n");
    EXPECT_EQ(o.error.rfind("line 2: not valid JSON", 0), 0u) << o.error;
    EXPECT_EQ(o.applied, std::vector<std::string>{"a=1"});
}

TEST(JsonLines, ALineWithoutEndIsRefusedOnceTooLong)
{
    // The source never ends: the reader stops at the limit.
    std::size_t given = 0;
    Recorder r;
    // The first call starts the data with '{' and every call fills the rest with blanks. The
    // source never returns 0, so a line end never comes.
    auto endless = [&given](char* buf, std::size_t size) {
        std::memset(buf, ' ', size);
        if (given == 0)
            buf[0] = '{';
        given += size;
        return size;
    };
    try {
        okv::json::readLines(endless, r, 1000);
        ADD_FAILURE() << "no error";
    } catch (const okv::json::LineError& e) {
        EXPECT_EQ(e.line(), 1);
        EXPECT_EQ(e.text(), "the line is longer than 1000 bytes");
    }
    // With a limit of 1000 bytes, the reader must refuse before pulling 4 MiB.
    EXPECT_LT(given, std::size_t(4) << 20);
}

TEST(JsonLines, ManyLinesOverSeveralBatches)
{
    std::string text;
    // Each line is about 30 to 35 bytes, and 64 KiB pieces deliver the text over many reads.
    const int lines = 120000; // more than a megabyte
    for (int i = 0; i < lines; ++i)
        text += "{\"row\":" + std::to_string(i) + ",\"text\":\"part number\"}\n";
    text += "{\"row\":" + std::to_string(lines) + ",}\n";
    Outcome o = read(text, 1 << 16, 1000);
    EXPECT_EQ(o.applied.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(o.applied.back(), "row=" + std::to_string(lines - 1) + " text=part number");
    EXPECT_EQ(o.error.rfind("line " + std::to_string(lines + 1) + ": not valid JSON", 0), 0u) << o.error;
}
