#pragma once
// JSON lines, one JSON object a line (okvcalc's inputs), read with simdjson:
// the lines go in batches through its document stream (iterate_many), and
// every line is checked to hold exactly one whole object. Blank lines are
// skipped. A line longer than the limit is refused as soon as the limit is
// passed, without reading the rest of it: the input may never end.
//
// Errors name the line (from 1): "line 12: ...". A line that is no JSON, no
// object, more than one value, or cut in two is refused; what the handler
// refuses (duplicate keys, unknown fields, a writer error) is refused with
// the same line number.

#include "platform/error.h"

#include <simdjson.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace okv::json {

// A line that cannot be read or used.
class LineError : public okv::Error {
public:
    LineError(long line, const std::string& text);
    long line() const { return line_; }
    const std::string& text() const { return text_; }

private:
    long line_;
    std::string text_;
};

// What is done with each line, in two steps so that nothing is done with a
// line before it is known to be whole.
class LineHandler {
public:
    virtual ~LineHandler() = default;
    // Reads the line's object into the handler's own fields and does nothing
    // else; it may be called again for the same line. Reads every member (a
    // member left unread is a line not checked). Texts may be kept as views
    // into the line: they stay valid until apply() returns. Throws okv::Error
    // for what it refuses; simdjson's errors are taken as malformed JSON.
    virtual void take(simdjson::ondemand::object& line) = 0;
    // Does what the line says, with what the last take() kept.
    virtual void apply() = 0;
};

// A cell text is at most 32,767 characters; a line holding one, even with
// every character written as a \u escape, stays below this.
inline constexpr std::size_t MaxLineLength = std::size_t(256) * 1024;

// Fills `buffer` with up to `size` bytes of input; 0 at its end. Throws
// okv::Error when the input cannot be read.
using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

// Reads every line of the source. Throws LineError as described above.
void readLines(const Source& source, LineHandler& handler, std::size_t maxLineLength = MaxLineLength);

// A source reading a file descriptor (standard input: 0).
Source fileSource(int fd);

// The keys of one object met so far, for a handler's duplicate-key check.
class KeySet {
public:
    void clear() { used_ = 0; }
    // Throws okv::Error `duplicate key "<key>"` when the key was met before.
    void add(std::string_view key);

private:
    std::vector<std::string> keys_; // the first used_ are this object's
    std::size_t used_ = 0;
};

} // namespace okv::json
