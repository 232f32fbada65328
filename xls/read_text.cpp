#include "xls/read_text.h"

#include <iconv.h>

#include <cerrno>

#include <string>

namespace okv::xls {
namespace {

std::string iconvName(int cp)
{
    switch (cp) {
    case 367: return "ASCII";
    case 10000:
    case 0x8000: return "MACINTOSH";
    case 0x8001:
    case 0:
    case 1200: return "CP1252";
    case 936: return "GBK";
    case 950: return "BIG5";
    case 932: return "CP932";
    case 949: return "CP949";
    default: return "CP" + std::to_string(cp);
    }
}

} // namespace

void appendCodePoint(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16le(std::string& out, std::span<const std::uint8_t> bytes)
{
    std::size_t n = bytes.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t u = bytes[2 * i] | (static_cast<std::uint32_t>(bytes[2 * i + 1]) << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
            std::uint32_t lo = bytes[2 * i + 2] | (static_cast<std::uint32_t>(bytes[2 * i + 3]) << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                appendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u < 0xE000)
            u = 0xFFFD;
        appendCodePoint(out, u);
    }
}

void appendLatin1(std::string& out, std::span<const std::uint8_t> bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t ascii = i;
        while (ascii < bytes.size() && bytes[ascii] < 0x80)
            ++ascii;
        out.append(reinterpret_cast<const char*>(bytes.data()) + i, ascii - i);
        if (ascii < bytes.size())
            appendCodePoint(out, bytes[ascii++]);
        i = ascii;
    }
}

CodepageDecoder::~CodepageDecoder()
{
    if (opened_)
        iconv_close(static_cast<iconv_t>(cd_));
}

void CodepageDecoder::setCodepage(int codepage)
{
    if (codepage == codepage_ && opened_)
        return;
    if (opened_)
        iconv_close(static_cast<iconv_t>(cd_));
    opened_ = false;
    codepage_ = codepage;
    iconv_t cd = iconv_open("UTF-8", iconvName(codepage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        codepage_ = 1252;
        cd = iconv_open("UTF-8", "CP1252");
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        cd_ = cd;
        opened_ = true;
    }
}

void CodepageDecoder::append(std::string& out, std::span<const std::uint8_t> bytes)
{
    bool ascii = true;
    for (std::uint8_t b : bytes)
        ascii = ascii && b < 0x80;
    if (ascii) {
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return;
    }
    if (!opened_)
        setCodepage(codepage_);
    if (!opened_) {
        appendLatin1(out, bytes);
        return;
    }
    iconv_t cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    char buf[1024];
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte the page does not define: shown as a replacement character.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

} // namespace okv::xls
