#pragma once
// The shared-string table of a version-8 workbook: distinct texts in order of
// first use, found again through a hash table, with the sizes of the SST
// record and its CONTINUE records kept up to date as texts are added.

#include "xls/write_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace okv::xls {

class SharedStrings {
public:
    explicit SharedStrings(std::size_t maxRecord = 8224) { reset(maxRecord); }

    // Empties the table; the first record starts with its 8-byte header.
    void reset(std::size_t maxRecord);
    // Position of the text in the table, adding it when new.
    std::uint32_t add(const XlsText& text) { return add(text.bytes, text.chars, text.wide); }
    // The same with the stored characters given apart.
    std::uint32_t add(std::string_view bytes, std::size_t chars, bool wide);
    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }
    // Data sizes of the SST record and each CONTINUE record.
    const std::vector<std::size_t>& recordSizes() const { return recordSizes_; }
    // Bytes of the SST and CONTINUE records with their headers.
    std::size_t streamSize() const;
    // Writes the records with their headers; exactly streamSize() bytes.
    void write(std::uint8_t* dst) const;

private:
    struct Entry {
        std::uint32_t offset; // into pool_
        std::uint32_t hash;
        std::uint16_t chars;
        bool wide;
    };
    void grow();
    template <class Sink> void place(const Entry& e, std::vector<std::size_t>& sizes, Sink&& sink) const;

    std::size_t maxRecord_ = 8224;
    std::string pool_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_; // open addressing by hash: entry + 1, 0 for none
    std::vector<std::size_t> recordSizes_;
};

} // namespace okv::xls
