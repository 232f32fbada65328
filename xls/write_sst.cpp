/*
 * Builds the SST record (0x00FC) and its CONTINUE records (0x003C) for version-8 workbooks. add
 * drops duplicate texts through an open-addressing hash table and appends the characters of each
 * new text to one pool. It then runs place with a NoSink, so recordSizes_ grows with every text.
 * write later runs the same place over a fresh size list with a MemorySink, so the bytes fall
 * exactly where the sizes said they would.
 */
#include "xls/write_sst.h"

#include "platform/error.h"
#include "xls/write_records.h"

#include <algorithm>
#include <cstring>

namespace okv::xls {

namespace {

// Used while adding texts: only the size bookkeeping in place takes effect.
struct NoSink {
    void newRecord() {}
    void byte(std::uint8_t) {}
    void bytes(const char*, std::size_t) {}
};

struct MemorySink {
    std::uint8_t* dst;
    const std::vector<std::size_t>* sizes;
    std::size_t record = 0;
    void header(std::uint16_t id, std::size_t len)
    {
        dst[0] = static_cast<std::uint8_t>(id & 0xFF);
        dst[1] = static_cast<std::uint8_t>(id >> 8);
        dst[2] = static_cast<std::uint8_t>(len & 0xFF);
        dst[3] = static_cast<std::uint8_t>(len >> 8);
        dst += 4;
    }
    // Record 0 is the SST header written by write, so each split takes the next size. This holds
    // only because write places the entries in the same order that add did.
    void newRecord() { header(0x003C, (*sizes)[++record]); }
    void byte(std::uint8_t b) { *dst++ = b; }
    void bytes(const char* p, std::size_t n)
    {
        std::memcpy(dst, p, n);
        dst += n;
    }
};

} // namespace

void SharedStrings::reset(std::size_t maxRecord)
{
    maxRecord_ = maxRecord;
    pool_.clear();
    pool_.shrink_to_fit();
    entries_.clear();
    entries_.shrink_to_fit();
    // The slot count stays a power of two (1024, then doubled by grow), so masking the hash gives
    // a valid slot.
    slots_.assign(1024, 0);
    // The first record starts with 8 bytes for the two counts.
    recordSizes_.assign(1, 8);
}

template <class Sink>
void SharedStrings::place(const Entry& e, std::vector<std::size_t>& sizes, Sink&& sink) const
{
    const std::size_t unit = e.wide ? 2 : 1;
    const std::size_t nbytes = e.chars * unit;
    const std::size_t whole = 3 + nbytes;
    const char* chars = pool_.data() + e.offset;
    auto header = [&] {
        sink.byte(static_cast<std::uint8_t>(e.chars & 0xFF));
        sink.byte(static_cast<std::uint8_t>(e.chars >> 8));
        sink.byte(e.wide ? 1 : 0);
    };
    std::size_t rest = maxRecord_ - sizes.back();
    // A text that does not fit in what is left, but would fit in an empty record, starts a new
    // one. Example: with a limit of 8224 and 8200 bytes used, a 30-byte text moves on.
    if (whole <= rest || whole <= maxRecord_) {
        // A text that fits a record is never split: it goes where it fits.
        if (whole > rest) {
            sizes.push_back(0);
            sink.newRecord();
        }
        header();
        sink.bytes(chars, nbytes);
        sizes.back() += whole;
        return;
    }
    // Larger than a record: fill the rest of this one, then whole records,
    // each continuation starting with the option byte.
    if (rest < 3 + unit) {
        sizes.push_back(0);
        sink.newRecord();
        rest = maxRecord_;
    }
    // Rounded down to whole characters so that a 16-bit character is never cut. Example: rest 10,
    // wide gives (10 - 3) / 2 × 2 = 6 bytes.
    std::size_t take = (rest - 3) / unit * unit;
    header();
    sink.bytes(chars, take);
    sizes.back() += 3 + take;
    std::size_t done = take;
    while (done < nbytes) {
        // Each continuation holds the option byte plus up to maxRecord_ - 1 bytes, rounded to
        // whole units: 8223 bytes for 8-bit text, 8222 for wide.
        take = std::min(nbytes - done, (maxRecord_ - 1) / unit * unit);
        sizes.push_back(1 + take);
        sink.newRecord();
        sink.byte(e.wide ? 1 : 0);
        sink.bytes(chars + done, take);
        done += take;
    }
}

namespace {

// A hash of the stored characters for finding a text again; any good mix
// will do, the file does not hold it.
std::uint32_t textHash(std::string_view bytes, bool wide)
{
    // The length and width are mixed in first, so equal bytes stored as 8-bit and as wide text
    // start from different values.
    std::uint64_t h = (bytes.size() * 2 + (wide ? 1 : 0)) * 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    std::uint64_t tail = 0;
    // The last 0 to 7 bytes are read into a zeroed word; with no tail the memcpy copies nothing.
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

} // namespace

std::uint32_t SharedStrings::add(std::string_view bytes, std::size_t chars, bool wide)
{
    if (chars > 0xFFFF)
        throw Error("Text too long for the shared-string table");
    const std::uint32_t h = textHash(bytes, wide);
    std::size_t mask = slots_.size() - 1;
    std::size_t at = h & mask;
    // Linear probing stops at the first empty slot. Keeping the table at most half full guarantees
    // that such a slot exists.
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        const Entry& e = entries_[slots_[at] - 1];
        if (e.hash == h && e.wide == wide && e.chars == chars &&
            std::memcmp(pool_.data() + e.offset, bytes.data(), bytes.size()) == 0)
            return slots_[at] - 1;
    }
    // The pool offset must fit 32 bits, and entry numbers must leave room for the +1 stored in a
    // slot.
    if (pool_.size() + bytes.size() > 0xFFFFFFFFu || entries_.size() >= 0x7FFFFFFEu)
        throw Error("Too many texts in the workbook");
    const Entry e{static_cast<std::uint32_t>(pool_.size()), h, static_cast<std::uint16_t>(chars), wide};
    pool_ += bytes;
    entries_.push_back(e);
    // The slot holds the entry index plus one, so 0 can mean empty.
    slots_[at] = static_cast<std::uint32_t>(entries_.size());
    if (entries_.size() * 2 > slots_.size())
        grow();
    // Updates recordSizes_ now, so streamSize is known before writing.
    place(e, recordSizes_, NoSink{});
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

// Twice the slots, every entry placed again.
void SharedStrings::grow()
{
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t at = entries_[i].hash & mask;
        while (slots[at] != 0)
            at = (at + 1) & mask;
        // Entries are placed again in index order with the same probing as add, so a later lookup
        // finds each one.
        slots[at] = static_cast<std::uint32_t>(i + 1);
    }
    slots_.swap(slots);
}

std::size_t SharedStrings::streamSize() const
{
    std::size_t total = 0;
    // Each record adds its 4-byte header to its data size.
    for (std::size_t s : recordSizes_)
        total += 4 + s;
    return total;
}

void SharedStrings::write(std::uint8_t* dst) const
{
    MemorySink sink{dst, &recordSizes_};
    sink.header(0x00FC, recordSizes_[0]);
    // count() is written twice as a 32-bit little-endian value, filling the 8 bytes that reset
    // reserved.
    for (int twice = 0; twice < 2; ++twice)
        for (int k = 0; k < 4; ++k)
            sink.byte(static_cast<std::uint8_t>(count() >> (8 * k)));
    // Starts like recordSizes_ after reset, so the replay splits exactly as add did.
    std::vector<std::size_t> replay(1, 8);
    for (const Entry& e : entries_)
        place(e, replay, sink);
}

} // namespace okv::xls
