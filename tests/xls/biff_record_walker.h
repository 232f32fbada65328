#pragma once
// Test-side reading of what the writer produced: the workbook stream of a
// file (compound document or plain), its records, and the texts of its
// shared-string table. Independent of the writer's code.

#include "xls/compound_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace okv::xls::test {

struct BiffRecord {
    std::uint16_t id = 0;
    std::size_t offset = 0; // of the header in the stream
    std::vector<std::uint8_t> data;

    unsigned u8(std::size_t at) const { return data.at(at); }
    unsigned u16(std::size_t at) const { return data.at(at) | (data.at(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16); }
    double f64(std::size_t at) const
    {
        double d;
        EXPECT_LE(at + 8, data.size());
        std::memcpy(&d, data.data() + at, 8);
        return d;
    }
};

inline std::vector<std::uint8_t> slurpFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The record stream of a written file: the Workbook or Book stream of a
// compound document, or the file itself.
inline std::vector<std::uint8_t> workbookStream(const std::filesystem::path& p)
{
    std::vector<std::uint8_t> file = slurpFile(p);
    if (!isCompoundDocument(file))
        return file;
    const std::string names[] = {"Workbook", "Book"};
    auto s = readCompoundStream(file, names);
    EXPECT_TRUE(s) << s.reason;
    return s.data;
}

// Every record up to the end of the stream; a truncated record fails the test.
inline std::vector<BiffRecord> walkRecords(const std::vector<std::uint8_t>& s)
{
    std::vector<BiffRecord> out;
    std::size_t pos = 0;
    while (pos + 4 <= s.size()) {
        BiffRecord r;
        r.offset = pos;
        r.id = static_cast<std::uint16_t>(s[pos] | (s[pos + 1] << 8));
        std::size_t len = s[pos + 2] | (s[pos + 3] << 8);
        if (pos + 4 + len > s.size()) {
            ADD_FAILURE() << "record at " << pos << " runs past the end";
            break;
        }
        r.data.assign(s.begin() + static_cast<long>(pos + 4), s.begin() + static_cast<long>(pos + 4 + len));
        pos += 4 + len;
        out.push_back(std::move(r));
    }
    return out;
}

inline std::vector<std::uint16_t> recordIds(const std::vector<BiffRecord>& rs)
{
    std::vector<std::uint16_t> ids;
    for (const auto& r : rs)
        ids.push_back(r.id);
    return ids;
}

inline std::vector<BiffRecord> recordsWithId(const std::vector<BiffRecord>& rs, std::uint16_t id)
{
    std::vector<BiffRecord> out;
    for (const auto& r : rs)
        if (r.id == id)
            out.push_back(r);
    return out;
}

struct SstContent {
    std::uint32_t total = 0, distinct = 0;
    std::vector<std::u16string> texts;
    bool headerSplit = false; // a string's count/flags cut by a record boundary
};

// Reads the SST and its CONTINUE records the way a reader must: a string's
// characters may continue in the next record after one option byte.
inline SstContent readSst(const std::vector<BiffRecord>& rs)
{
    SstContent c;
    std::size_t i = 0;
    while (i < rs.size() && rs[i].id != 0x00FC)
        ++i;
    if (i == rs.size()) {
        ADD_FAILURE() << "no SST record";
        return c;
    }
    std::vector<const BiffRecord*> parts{&rs[i]};
    for (std::size_t j = i + 1; j < rs.size() && rs[j].id == 0x003C; ++j)
        parts.push_back(&rs[j]);
    std::size_t part = 0, at = 8;
    c.total = parts[0]->u32(0);
    c.distinct = parts[0]->u32(4);
    auto left = [&] { return parts[part]->data.size() - at; };
    auto nextPart = [&] {
        ++part;
        at = 0;
        return part < parts.size();
    };
    for (std::uint32_t n = 0; n < c.distinct; ++n) {
        if (left() == 0 && !nextPart())
            break;
        if (left() < 3) {
            c.headerSplit = true;
            break;
        }
        unsigned chars = parts[part]->u16(at);
        bool wide = parts[part]->u8(at + 2) & 1;
        at += 3;
        std::u16string text;
        while (text.size() < chars) {
            if (left() == 0) {
                if (!nextPart())
                    return c;
                wide = parts[part]->u8(0) & 1;
                at = 1;
            }
            if (wide) {
                text.push_back(static_cast<char16_t>(parts[part]->u16(at)));
                at += 2;
            } else {
                text.push_back(static_cast<char16_t>(parts[part]->u8(at)));
                at += 1;
            }
        }
        c.texts.push_back(text);
    }
    return c;
}

inline std::u16string u16(const std::string& latin1)
{
    std::u16string s;
    for (char ch : latin1)
        s.push_back(static_cast<char16_t>(static_cast<unsigned char>(ch)));
    return s;
}

} // namespace okv::xls::test
