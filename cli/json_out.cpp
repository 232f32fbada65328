/*
 * Writes JSON straight to a stream as objects are filled: the constructor opens the brace, each
 * key prefixes a comma except the first, and the destructor closes it, so a JsonObject's lifetime
 * is the object's extent. Nested objects share the parent's stream, so a child returned by
 * object() must be destroyed before the parent writes its next key.
 */
#include "cli/json_out.h"

#include <cstdio>

namespace okv::cli {

void appendJsonQuoted(std::string& out, std::string_view s)
{
    out += '"';
    // Most texts need no escape: copy them in one piece.
    std::size_t plain = 0;
    while (plain < s.size()) {
        const unsigned char u = static_cast<unsigned char>(s[plain]);
        if (u < 0x20 || u == '"' || u == '\\')
            break;
        ++plain;
    }
    out.append(s.substr(0, plain));
    for (char c : s.substr(plain)) {
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                char e[8];
                std::snprintf(e, sizeof e, "\\u%04x", u);
                out += e;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

std::string jsonQuote(std::string_view s)
{
    std::string r;
    appendJsonQuoted(r, s);
    return r;
}

JsonObject::JsonObject(std::ostream& out, int depth) : out_(&out), depth_(depth) { *out_ << "{"; }

JsonObject::JsonObject(JsonObject&& o) noexcept : out_(o.out_), depth_(o.depth_), first_(o.first_)
{
    // The moved-from object writes nothing on destruction, so the closing brace appears once.
    o.out_ = nullptr;
}

JsonObject::~JsonObject()
{
    if (!out_)
        return;
    *out_ << "\n" << std::string(static_cast<std::size_t>(depth_) * 2, ' ') << "}";
    // Only the top-level object ends with a newline; an empty object still prints its closing
    // brace on a new line.
    if (depth_ == 0)
        *out_ << "\n";
}

void JsonObject::key(std::string_view k)
{
    *out_ << (first_ ? "\n" : ",\n") << std::string(static_cast<std::size_t>(depth_ + 1) * 2, ' ') << jsonQuote(k)
          << ": ";
    first_ = false;
}

void JsonObject::field(std::string_view k, std::string_view value)
{
    key(k);
    *out_ << jsonQuote(value);
}

void JsonObject::field(std::string_view k, int value)
{
    key(k);
    *out_ << value;
}

void JsonObject::array(std::string_view k, std::initializer_list<int> values)
{
    key(k);
    *out_ << "[";
    bool first = true;
    for (int v : values) {
        *out_ << (first ? "" : ", ") << v;
        first = false;
    }
    *out_ << "]";
}

void JsonObject::stringArray(std::string_view k, const std::vector<std::string>& values)
{
    key(k);
    *out_ << "[";
    bool first = true;
    for (const auto& v : values) {
        *out_ << (first ? "" : ", ") << jsonQuote(v);
        first = false;
    }
    *out_ << "]";
}

JsonObject JsonObject::object(std::string_view k)
{
    key(k);
    return JsonObject(*out_, depth_ + 1);
}

} // namespace okv::cli
