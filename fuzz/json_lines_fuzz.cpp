// JSON lines take any bytes: each line is read or refused with its number,
// never a read outside the input, never a line done before it is known whole.

#include "platform/json_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

namespace ondemand = simdjson::ondemand;

// Reads every value of a line, as a handler must.
void readValue(ondemand::value v, int depth)
{
    switch (v.type()) {
    case ondemand::json_type::object: {
        okv::json::KeySet keys;
        for (auto member : v.get_object()) {
            keys.add(member.unescaped_key());
            readValue(member.value(), depth + 1);
        }
        break;
    }
    case ondemand::json_type::array:
        for (auto item : v.get_array())
            readValue(item.value(), depth + 1);
        break;
    case ondemand::json_type::number: (void)v.get_double(); break;
    case ondemand::json_type::string: (void)v.get_string(); break;
    case ondemand::json_type::boolean: (void)v.get_bool(); break;
    case ondemand::json_type::null: (void)v.is_null(); break;
    }
}

class AllValues final : public okv::json::LineHandler {
public:
    void take(ondemand::object& line) override
    {
        okv::json::KeySet keys;
        for (auto member : line) {
            keys.add(member.unescaped_key());
            readValue(member.value(), 1);
        }
        taken_ = true;
    }
    void apply() override
    {
        if (!taken_)
            std::abort();
        taken_ = false;
    }

private:
    bool taken_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    // Small pieces, so that lines break across reads.
    auto source = [&](char* buf, std::size_t room) {
        const std::size_t n = std::min({room, size - at, std::size_t(97)});
        std::memcpy(buf, data + at, n);
        at += n;
        return n;
    };
    AllValues handler;
    try {
        okv::json::readLines(source, handler, 512);
    } catch (const okv::Error&) {
    } catch (const simdjson::simdjson_error&) {
    }
    return 0;
}
