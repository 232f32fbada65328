// The RTF writer takes any paragraph bytes (report texts come from fields and
// files): its output is always 7-bit ASCII with balanced groups, one \par per
// paragraph.

#include "platform/rtf_writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Paragraphs are separated by NUL; a paragraph's first byte picks its style.
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    okv::RichText doc;
    std::size_t start = 0;
    while (start <= in.size()) {
        std::size_t end = in.find('\0', start);
        if (end == std::string_view::npos)
            end = in.size();
        std::string_view p = in.substr(start, end - start);
        if (!p.empty()) {
            doc.setStyle({(p[0] & 1) != 0, (p[0] & 2) != 0});
            p.remove_prefix(1);
        }
        doc.append(p);
        start = end + 1;
    }
    const std::string rtf = okv::toRtf(doc);
    int depth = 0;
    std::size_t pars = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const auto c = static_cast<unsigned char>(rtf[i]);
        if (c >= 0x80)
            __builtin_trap();
        if (c == '\\') {
            if (rtf.compare(i, 5, "\\par\n") == 0)
                ++pars;
            ++i; // an escaped character or the first letter of a control word
            continue;
        }
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        if (depth < 0 || (depth == 0 && i + 2 < rtf.size()))
            __builtin_trap();
    }
    if (depth != 0 || pars != doc.paragraphs().size())
        __builtin_trap();
    return 0;
}
