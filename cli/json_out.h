#pragma once
// A small JSON writer for okvcalc's state: one key a line, two-space
// indentation, arrays on one line, keys in the order written.

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace okv::cli {

// A JSON string literal of s (UTF-8 kept as it is).
std::string jsonQuote(std::string_view s);
void appendJsonQuoted(std::string& out, std::string_view s);

class JsonObject {
public:
    explicit JsonObject(std::ostream& out, int depth = 0);
    JsonObject(const JsonObject&) = delete;
    JsonObject(JsonObject&& o) noexcept;
    ~JsonObject();

    void field(std::string_view key, std::string_view value);
    void field(std::string_view key, const char* value) { field(key, std::string_view(value)); }
    void field(std::string_view key, const std::string& value) { field(key, std::string_view(value)); }
    void field(std::string_view key, int value);
    void array(std::string_view key, std::initializer_list<int> values);
    void stringArray(std::string_view key, const std::vector<std::string>& values);
    JsonObject object(std::string_view key);

private:
    void key(std::string_view k);

    std::ostream* out_;
    int depth_;
    bool first_ = true;
};

} // namespace okv::cli
