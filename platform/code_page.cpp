/*
 * Converts text between UTF-8 and Windows code pages with iconv. A page number is first mapped to
 * an iconv name. The encoder opens a UTF-32LE-to-page converter once in its constructor and feeds
 * it one code point at a time. The decoder opens a page-to-UTF-8 converter lazily and converts in
 * buffer-sized runs. Both fall back to CP1252 when iconv does not know the page, and both keep
 * their converter open between calls.
 */
#include "platform/code_page.h"

#include "platform/utf8.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace okv {

namespace {

// The value iconv_open returns when it cannot open a converter.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

} // namespace

// Example: 1252 falls to the default and gives "CP1252"; 0, 1200 and 0x8001 give the same name;
// 10000 and 0x8000 give "MACINTOSH".
std::string iconvCodePageName(int codePage)
{
    switch (codePage) {
    case 367: return "ASCII";
    case 10000:
    case 0x8000: return "MACINTOSH";
    case 0:
    case 1200:
    case 0x8001: return "CP1252";
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    default: return "CP" + std::to_string(codePage);
    }
}

// --- encoding ----------------------------------------------------------------

CodePageEncoder::CodePageEncoder(int codePage) : codePage_(codePage)
{
    // UTF-32LE because encode passes each code point as four little-endian bytes.
    iconv_t cd = iconv_open(iconvCodePageName(codePage).c_str(), "UTF-32LE");
    if (cd == NoConverter) {
        // Switching to 1252 keeps codePage() truthful and enables encode's Latin-1 shortcut; if
        // CP1252 also fails, cd_ stays null and every non-ASCII character becomes '?'.
        codePage_ = 1252;
        cd = iconv_open("CP1252", "UTF-32LE");
    }
    cd_ = cd == NoConverter ? nullptr : cd;
}

CodePageEncoder::~CodePageEncoder()
{
    if (cd_)
        iconv_close(static_cast<iconv_t>(cd_));
}

std::string CodePageEncoder::encode(std::string_view utf8)
{
    // ASCII input is returned unchanged without touching the converter.
    if (utf8::isAscii(utf8))
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        const char32_t cp = utf8::next(utf8, i);
        // Example: é, U+00E9, becomes the single byte 0xE9 when the page is 1252.
        if (cp < 0x80 || (codePage_ == 1252 && cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp); // the upper half of Latin-1 is the same in Windows-1252
            continue;
        }
        // A replacement character read from a single byte stands for a malformed UTF-8 byte; a
        // genuine U+FFFD takes three bytes and is converted normally.
        if (!cd_ || (cp == utf8::Replacement && i - at == 1)) {
            out += '?';
            continue;
        }
        // One character at a time, so that one the page lacks costs only itself.
        char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                      static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
        char buf[8];
        char* ip = in;
        char* op = buf;
        std::size_t il = sizeof in, ol = sizeof buf;
        iconv_t cd = static_cast<iconv_t>(cd_);
        // Resets the converter's state so that a failure on an earlier character cannot affect
        // this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // An error, or a call that wrote nothing, counts as a character the page lacks.
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || op == buf)
            out += '?';
        else
            out.append(buf, static_cast<std::size_t>(op - buf));
    }
    return out;
}

std::string toWindows1252(std::string_view utf8)
{
    if (utf8::isAscii(utf8))
        return std::string(utf8);
    // One encoder per thread, built on the thread's first non-ASCII call, so threads never share a
    // converter.
    thread_local CodePageEncoder encoder(1252);
    return encoder.encode(utf8);
}

// --- decoding ----------------------------------------------------------------

CodePageDecoder::~CodePageDecoder()
{
    if (opened_)
        iconv_close(static_cast<iconv_t>(cd_));
}

void CodePageDecoder::setCodePage(int codePage)
{
    // Reopening is skipped only when the same page is already open; a page iconv does not know
    // ends as 1252.
    if (codePage == codePage_ && opened_)
        return;
    if (opened_)
        iconv_close(static_cast<iconv_t>(cd_));
    opened_ = false;
    codePage_ = codePage;
    open();
}

void CodePageDecoder::open()
{
    iconv_t cd = iconv_open("UTF-8", iconvCodePageName(codePage_).c_str());
    if (cd == NoConverter) {
        codePage_ = 1252;
        cd = iconv_open("UTF-8", "CP1252");
    }
    if (cd != NoConverter) {
        cd_ = cd;
        opened_ = true;
    }
}

void CodePageDecoder::append(std::string& out, std::string_view bytes)
{
    if (utf8::isAscii(bytes)) {
        out.append(bytes);
        return;
    }
    if (!opened_)
        open();
    // With no converter, each byte becomes the code point of the same number, Latin-1 style.
    if (!opened_) {
        // No converter at all: the bytes as the first 256 code points.
        for (char c : bytes)
            utf8::append(out, static_cast<unsigned char>(c));
        return;
    }
    iconv_t cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buf[1024];
    // E2BIG only means the buffer filled up, so the loop keeps converting from where iconv stopped
    // after appending its output.
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        // Any other error skips exactly one input byte, emits U+FFFD and resets the converter's
        // state before going on.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte the page does not define (or a multi-byte character cut short).
            utf8::append(out, utf8::Replacement);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

} // namespace okv
