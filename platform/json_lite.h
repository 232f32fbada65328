#pragma once
// A small, strict JSON reader for one-line inputs of okvcalc (JSON lines,
// answer files): the full grammar, UTF-8 only, no trailing commas, no
// duplicate keys, nesting at most 64 deep. Errors name the column.

#include <string>
#include <string_view>
#include <vector>

namespace okv::json {

struct Member;

struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string; // UTF-8
    std::vector<Value> array;
    std::vector<Member> object; // in input order

    // The member named `key` of an object, or null when absent.
    const Value* find(std::string_view key) const;
    bool isNumber() const { return type == Type::Number; }
    bool isString() const { return type == Type::String; }
    bool isBool() const { return type == Type::Bool; }
    bool isArray() const { return type == Type::Array; }
    bool isObject() const { return type == Type::Object; }
};

struct Member {
    std::string key;
    Value value;
};

// Parses a whole JSON text; surrounding blanks are allowed, anything else
// after the value is an error. Throws okv::Error ("column N: ...").
Value parse(std::string_view text);

} // namespace okv::json
