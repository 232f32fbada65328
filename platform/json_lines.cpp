#include "platform/json_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace okv::json {

namespace ondemand = simdjson::ondemand;

LineError::LineError(long line, const std::string& text)
    : okv::Error("line " + std::to_string(line) + ": " + text), line_(line), text_(text)
{
}

void KeySet::add(std::string_view key)
{
    for (std::size_t i = 0; i < used_; ++i)
        if (keys_[i] == key)
            throw okv::Error("duplicate key \"" + std::string(key) + "\"");
    if (used_ == keys_.size())
        keys_.emplace_back(key);
    else
        keys_[used_].assign(key);
    ++used_;
}

Source fileSource(int fd)
{
    return [fd](char* buffer, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw okv::Error(std::string("Cannot read the input: ") + std::strerror(errno));
        }
    };
}

namespace {

// Input read in batches of about this size.
constexpr std::size_t BatchSize = std::size_t(1) << 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string jsonError(simdjson::error_code e)
{
    return std::string("not valid JSON: ") + simdjson::error_message(e);
}

class Reader {
public:
    Reader(const Source& source, LineHandler& handler, std::size_t maxLine)
        : source_(source), handler_(handler), maxLine_(maxLine),
          capacity_(BatchSize + maxLine + 1), buf_(std::make_unique<char[]>(capacity_ + 1 + simdjson::SIMDJSON_PADDING))
    {
    }

    void run()
    {
        bool eof = false;
        while (!eof) {
            const std::size_t got = source_(buf_.get() + len_, capacity_ - len_);
            eof = got == 0;
            len_ += got;
            if (eof && len_ > 0 && buf_[len_ - 1] != '\n')
                buf_[len_++] = '\n'; // the last line need not end in a newline
            const char* lastNewline = len_ ? static_cast<const char*>(memrchr(buf_.get(), '\n', len_)) : nullptr;
            const std::size_t complete = lastNewline ? static_cast<std::size_t>(lastNewline - buf_.get()) + 1 : 0;
            if (complete > 0)
                batch(complete);
            // What is left is the start of a line not yet ended.
            std::memmove(buf_.get(), buf_.get() + complete, len_ - complete);
            len_ -= complete;
            if (len_ > maxLine_)
                tooLong(firstLine_);
        }
    }

private:
    [[noreturn]] void tooLong(long line) const
    {
        throw LineError(line, "the line is longer than " + std::to_string(maxLine_) + " bytes");
    }

    // Lines [0, end) of the buffer, every one ended by a newline, through
    // the document stream; anything out of the ordinary goes to the
    // line-by-line reading from the first line not yet done, which says
    // exactly what is wrong with which line.
    void batch(std::size_t end)
    {
        std::size_t done = 0; // the first line not yet done
        long number = firstLine_; // its number
        ondemand::document_stream stream;
        if (!fast_.iterate_many(buf_.get(), end, capacity_).get(stream)) {
            for (auto it = stream.begin(); it != stream.end(); ++it) {
                ondemand::document_reference doc;
                if ((*it).get(doc))
                    break;
                // Blank lines before the value.
                const std::size_t start = it.current_index();
                if (start < done || start >= end)
                    break;
                std::size_t lineStart = done;
                long lineNumber = number;
                bool blank = true;
                for (std::size_t i = done; i < start && blank; ++i) {
                    blank = isBlank(buf_[i]);
                    if (buf_[i] == '\n') {
                        lineStart = i + 1;
                        ++lineNumber;
                    }
                }
                if (!blank)
                    break;
                ondemand::object object;
                if (doc.get_object().get(object))
                    break;
                try {
                    handler_.take(object);
                } catch (...) {
                    break; // said exactly by the line-by-line reading
                }
                // The object must end on its line and the next value start on a later one.
                const char* nextValue = nullptr;
                const std::size_t next = doc.current_location().get(nextValue) || !nextValue
                                             ? end
                                             : static_cast<std::size_t>(nextValue - buf_.get());
                std::size_t last = next;
                while (last > start && isBlank(buf_[last - 1]))
                    --last;
                if (next > end || std::memchr(buf_.get() + start, '\n', last - start))
                    break;
                const char* newline = static_cast<const char*>(std::memchr(buf_.get() + last, '\n', end - last));
                const std::size_t lineEnd = static_cast<std::size_t>(newline - buf_.get());
                if (lineEnd >= next && next < end)
                    break; // the next value is on this line too
                if (lineEnd - lineStart > maxLine_)
                    break;
                apply(lineNumber);
                done = lineEnd + 1;
                number = lineNumber + 1;
            }
        }
        lineByLine(done, end, number);
    }

    // The lines from offset `from` (line `number`) to `end`, one at a time.
    void lineByLine(std::size_t from, std::size_t end, long number)
    {
        for (std::size_t start = from; start < end; ++number) {
            const auto* newline = static_cast<const char*>(std::memchr(buf_.get() + start, '\n', end - start));
            const std::size_t lineEnd = static_cast<std::size_t>(newline - buf_.get());
            const std::size_t next = lineEnd + 1;
            if (lineEnd - start > maxLine_)
                tooLong(number);
            if (std::all_of(buf_.get() + start, buf_.get() + lineEnd, [](char c) { return isBlank(c); })) {
                start = next;
                continue;
            }
            // The bytes after the line (the next lines, or the padding) are
            // the padding the parser reads past its input.
            simdjson::padded_string_view text(buf_.get() + start, lineEnd - start,
                                              capacity_ + 1 + simdjson::SIMDJSON_PADDING - start);
            ondemand::document doc;
            if (const auto e = slow_.iterate(text).get(doc))
                throw LineError(number, jsonError(e));
            ondemand::object object;
            if (const auto e = doc.get_object().get(object))
                throw LineError(number, e == simdjson::INCORRECT_TYPE ? "a line must be a JSON object" : jsonError(e));
            try {
                handler_.take(object);
            } catch (const simdjson::simdjson_error& e) {
                throw LineError(number, jsonError(e.error()));
            } catch (const okv::Error& e) {
                throw LineError(number, e.what());
            }
            // After the object, the document has no place left to be in.
            const char* after = nullptr;
            if (!doc.current_location().get(after))
                throw LineError(number, "a line must hold one JSON object and nothing after it");
            apply(number);
            start = next;
        }
        firstLine_ = number;
    }

    void apply(long number)
    {
        try {
            handler_.apply();
        } catch (const okv::Error& e) {
            throw LineError(number, e.what());
        }
    }

    const Source& source_;
    LineHandler& handler_;
    const std::size_t maxLine_;
    const std::size_t capacity_;
    std::unique_ptr<char[]> buf_;
    std::size_t len_ = 0;
    long firstLine_ = 1; // number of the buffer's first line
    ondemand::parser fast_, slow_;
};

} // namespace

void readLines(const Source& source, LineHandler& handler, std::size_t maxLineLength)
{
    Reader(source, handler, maxLineLength).run();
}

} // namespace okv::json
