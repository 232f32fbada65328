// The JSON reader of okvcalc's inputs takes any bytes: it parses or refuses,
// never reads outside its input.

#include "platform/error.h"
#include "platform/json_lite.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        okv::json::Value v = okv::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        (void)v.find("row");
    } catch (const okv::Error&) {
    }
    return 0;
}
