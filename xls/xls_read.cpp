/*
 * Loads a workbook into memory and walks its records forward, once. The workbook is either the
 * Workbook or Book stream of a compound document, or a plain file that starts with a BOF record.
 * readFrom checks and reads the bytes. A Walker then decodes each record into the shared Tables
 * and passes cells, rows, columns, sheets and formulas to the TXLSRead callbacks as it meets them.
 * A bad record raises RecordError, which ErrorLevel turns into a stop, a question or nothing. The
 * format queries at the end read the Tables that the last walk left.
 */
#include "xls/xls_read.h"

#include "platform/code_page.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "xls/compound_document.h"
#include "xls/formula_text.h"
#include "xls/hex_text.h"
#include "xls/read_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace okv::xls {

// One XF record as read. raw keeps its 16 or 20 bytes for the format queries, and rawFormat is the
// number at bytes 2 and 3. renumberFormats sets format to 49 plus the position of the FORMAT
// record with that number, or else to rawFormat.
struct TXLSRead::XFRecord {
    std::vector<std::uint8_t> raw;
    int rawFormat = 0;
    int format = 0;       // after renumbering
    bool general = false; // a user number that no FORMAT record defines
};

// All that one walk collects; readFrom replaces it with a fresh instance before each read, so
// nothing carries over between files.
struct TXLSRead::Tables {
    using XF = XFRecord;
    struct Format {
        int number;
        NumberMask mask;
    };
    struct Sheet {
        std::string name;
        std::uint32_t offset;
        int type;
    };
    // Shared strings kept in one block of characters: string i is
    // chars[start[i], start[i + 1]), its runs runs[runStart[i], runStart[i + 1]).
    struct SharedStrings {
        std::string chars;
        // Starts with one zero, so size() is start.size() - 1 and string i ends at start[i + 1].
        std::vector<std::uint32_t> start{0};
        TXLSRuns runs;
        std::vector<std::uint32_t> runStart{0};
        std::size_t size() const { return start.size() - 1; }
        void clear()
        {
            chars.clear();
            // Back to the single leading zero that size() and close() rely on.
            start.assign(1, 0);
            runs.clear();
            runStart.assign(1, 0);
        }
        // Ends the string being built by recording where chars and runs now end, so string i
        // covers everything appended since the previous close. sst() calls it once per string,
        // after that string's characters and runs.
        void close()
        {
            // The cast stays exact because sst() refuses a table whose characters pass UINT32_MAX
            // before it closes the string.
            start.push_back(static_cast<std::uint32_t>(chars.size()));
            runStart.push_back(static_cast<std::uint32_t>(runs.size()));
        }
    };
    std::vector<TXLSFont> fonts;
    std::vector<XF> xfs;
    std::vector<Format> formats;
    // A placeholder at position 0, so the first NAME record lands at position 1.
    std::vector<std::string> names{"<Np0>"};
    std::vector<FormulaContext::ExternSheet> externSheets;
    std::vector<FormulaContext::Ref> refs;
    std::vector<FormulaContext::Book> books;
    std::vector<Sheet> sheets;
    std::vector<std::string> sheetNames;
    std::unordered_map<std::uint32_t, std::size_t> sheetAt; // BOF offset -> first sheet listed there
    std::vector<std::uint32_t> offsets;                       // sorted, built when first needed
    // Made false by each BOUNDSHEET; bof() sorts offsets before it searches them.
    bool offsetsSorted = true;
    SharedStrings sst;
    // Empty until a PALETTE record is read; until then colorOf uses defaultPalette.
    std::vector<std::uint32_t> palette; // file palette, colour 8 + i
    int fileCodepage = 0;
    // Taken from the last DIMENSIONS record read; UsedRange returns them.
    int dimFirstRow = 0, dimLastRow = 0, dimFirstCol = 0, dimLastCol = 0;
};

namespace {

// An error in one record: handled as ErrorLevel says.
class RecordError : public okv::Error {
public:
    using okv::Error::Error;
};

// colorOf uses it for colours 8 to 63 when the file has no PALETTE record.
const std::uint32_t defaultPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
// Colours 0 to 7 are fixed.
const std::uint32_t fixedColors[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

// Texts for built-in NAME records, chosen by the code in the name's first character; a code past
// the last entry keeps the stored text.
const char* const builtinNames[] = {"Consolidate_Area", "Auto_Open",   "Auto_Close",    "Extract",     "Database",
                                    "Criteria",         "Print_Area",  "Print_Titles",  "Recorder",    "Data_Form",
                                    "Auto_Activate",    "Auto_Deactivate", "Sheet_Title", "_FilterDatabase"};

// Views the bytes as characters without copying.
std::string_view asChars(std::span<const std::uint8_t> b)
{
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Record ids in error texts, as hexText gives them with width 4.
std::string hexId(int id) { return hexText(static_cast<unsigned>(id), 4); }

// Bounded reads of one record's data; a short record is a record error.
struct Data {
    // The record's data; reads never go past its end.
    std::span<const std::uint8_t> d;
    int id;
    // Offset of the next read within d.
    std::size_t pos = 0;

    // Kept cold and out of line so the inlined reads carry only the test.
    [[noreturn, gnu::cold, gnu::noinline]] void tooShort() const
    {
        throw RecordError("Record " + hexId(id) + " is too short (" + std::to_string(d.size()) + " bytes)");
    }
    [[gnu::always_inline]] void need(std::size_t n) const
    {
        // pos > d.size() is tested first so that d.size() - pos cannot wrap. With n = 0 the test
        // still fails once pos is past the end, which seek relies on.
        if (pos > d.size() || d.size() - pos < n) [[unlikely]]
            tooShort();
    }
    // Gives 0 rather than a wrapped value when pos is past the end.
    std::size_t left() const { return pos <= d.size() ? d.size() - pos : 0; }
    [[gnu::always_inline]] std::uint8_t u8()
    {
        need(1);
        return d[pos++];
    }
    [[gnu::always_inline]] std::uint16_t u16()
    {
        need(2);
        // Values are little-endian: bytes 34 12 give 0x1234.
        std::uint16_t v = static_cast<std::uint16_t>(d[pos] | (d[pos + 1] << 8));
        pos += 2;
        return v;
    }
    [[gnu::always_inline]] std::uint32_t u32()
    {
        need(4);
        // The top byte is widened first, so shifting it by 24 never reaches the sign bit of an
        // int.
        std::uint32_t v = d[pos] | (d[pos + 1] << 8) | (d[pos + 2] << 16) | (static_cast<std::uint32_t>(d[pos + 3]) << 24);
        pos += 4;
        return v;
    }
    [[gnu::always_inline]] double f64()
    {
        need(8);
        std::uint64_t bits = 0;
        // Builds the 64-bit pattern from byte 7 down to byte 0, so the bytes are read
        // little-endian, then copies it into a double: 00 00 00 00 00 00 F0 3F gives 1.0.
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | d[pos + static_cast<std::size_t>(i)];
        pos += 8;
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // The span points into the record's data, so it is valid only as long as that buffer lives.
    std::span<const std::uint8_t> take(std::size_t n)
    {
        need(n);
        auto s = d.subspan(pos, n);
        pos += n;
        return s;
    }
    void skip(std::size_t n) { take(n); }
    void seek(std::size_t p)
    {
        // An absolute move; need(0) throws when p lies past the end.
        pos = p;
        need(0);
    }
};

// The last column of a MULRK or MULBLANK record (its final two bytes), checked
// against the room its cells of `cellSize` bytes take.
int lastColumn(const Data& d, int first, std::size_t cellSize, const char* record)
{
    // Row, first column and last column take six bytes, so anything shorter cannot hold this
    // record.
    if (d.d.size() < 6)
        d.tooShort();
    int last = d.d[d.d.size() - 2] | (d.d[d.d.size() - 1] << 8);
    // How many cells of cellSize bytes fit beside the six fixed bytes. For example, a MULRK of 18
    // bytes holds (18 - 6) / 6 = 2 cells, so first = 4 allows last = 5, and last = 6 throws.
    std::size_t n = (d.d.size() - 6) / cellSize;
    // last < first is tested first, so last - first + 1 is never negative when it is cast.
    if (last < first || static_cast<std::size_t>(last - first + 1) > n)
        throw RecordError(std::string(record) + " record: columns " + std::to_string(first) + " to " +
                          std::to_string(last) + " do not fit its length");
    return last;
}

// Decodes a packed 32-bit number. With bit 1 set, the upper 30 bits are a signed integer, and the
// arithmetic shift keeps the sign. Otherwise they are the top 30 bits of a double whose other bits
// are zero, so 0x3FF00000 gives 1.0. Bit 0 then divides by 100: 0x0000000E gives 3 and 0x0000000F
// gives 0.03.
double rkValue(std::uint32_t rk)
{
    double v;
    if (rk & 2)
        v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    else {
        std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, 8);
    }
    if (rk & 1)
        v /= 100;
    return v;
}

// The data of a record and its CONTINUE records, read as one sequence in
// which a text's characters restart with an option byte in each new record.
class Continued {
public:
    // Sums the segment sizes once, so remaining() is a subtraction.
    explicit Continued(std::vector<std::span<const std::uint8_t>> segs) : segs_(std::move(segs))
    {
        for (const auto& s : segs_)
            total_ += s.size();
    }

    // Offset from the start of the first segment, counting every byte passed.
    std::size_t position() const { return done_ + off_; }
    std::size_t remaining() const { return total_ - done_ - off_; }

    // Moves past finished and empty segments first; throws when no segment is left.
    std::uint8_t u8()
    {
        nextIfEnd();
        return segs_[si_][off_++];
    }
    std::uint16_t u16()
    {
        // Built from two u8() reads, so a value may straddle a record boundary.
        std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32()
    {
        std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    void skip(std::size_t n)
    {
        // Checked against the whole remainder first, so the loop below never runs out of segments.
        if (n > remaining())
            throw RecordError("SST Buffer owerflow (" + std::to_string(position()) + ")");
        while (n > 0) {
            nextIfEnd();
            std::size_t k = std::min(n, segs_[si_].size() - off_);
            off_ += k;
            n -= k;
        }
    }
    // `count` characters, 8-bit or 16-bit as the option byte says; a break
    // at a record boundary restarts with a new option byte.
    void chars(std::size_t count, bool wide, std::string& out)
    {
        // wide applies until the current segment ends; at each later segment, that segment's first
        // byte replaces it. With count 0 nothing is read, not even an option byte.
        while (count > 0) {
            // Characters are still due at a segment end: the next non-empty segment opens with an
            // option byte, 0 for 8-bit and 1 for 16-bit characters.
            if (off_ == segs_[si_].size()) {
                if (si_ + 1 >= segs_.size())
                    throw RecordError("CONTINUE record missing");
                done_ += segs_[si_].size();
                ++si_;
                off_ = 0;
                // An empty segment carries no option byte, so the loop moves on to the next one.
                if (segs_[si_].empty())
                    continue;
                std::uint8_t opt = segs_[si_][off_++];
                if (opt != 0 && opt != 1)
                    throw RecordError("Unknown string [" + std::to_string(position() - 1) + "] in SST");
                wide = opt == 1;
            }
            std::size_t avail = segs_[si_].size() - off_;
            std::size_t size = wide ? 2 : 1;
            // Only whole characters are taken: with 5 bytes left and 16-bit characters, n is at
            // most 2.
            std::size_t n = std::min(count, avail / size);
            auto bytes = segs_[si_].subspan(off_, n * size);
            if (wide)
                appendUtf16le(out, bytes);
            else
                appendLatin1(out, bytes);
            off_ += n * size;
            count -= n;
            // A lone byte where a 16-bit character is due is dropped, and the next pass opens the
            // next segment.
            if (count > 0 && n == 0 && avail > 0)
                off_ = segs_[si_].size(); // half a character left: not a character
        }
    }

private:
    void nextIfEnd()
    {
        // A loop, so empty segments are passed over as well.
        while (off_ >= segs_[si_].size()) {
            if (si_ + 1 >= segs_.size())
                throw RecordError("CONTINUE record missing");
            done_ += segs_[si_].size();
            ++si_;
            off_ = 0;
        }
    }
    std::vector<std::span<const std::uint8_t>> segs_;
    std::size_t si_ = 0, off_ = 0, done_ = 0, total_ = 0;
};

} // namespace

// One pass over a workbook stream: it owns the bytes, reads records from pos_, fills the reader's
// Tables and fires its callbacks. walk() is its only public entry.
class TXLSRead::Walker {
public:
    Walker(TXLSRead& r, std::vector<std::uint8_t> data, std::size_t start, int grade)
        : r_(r), t_(*r.t_), buf_(std::move(data)), pos_(start), openedGrade_(grade)
    {
        // Set before any record, so callbacks during the walk see the opened grade.
        r_.grade_ = grade;
        int cp = r_.codepage_;
        // 8-bit texts use code page 1252 until a code page is configured or a record sets one.
        decoder_.setCodePage(cp > 0 ? cp : 1252);
        // A record longer than this is reported as an error after OnRecord has seen it, and the
        // walk can go on past it.
        limit_ = grade == 6 ? 8224 : 2080;
    }

    void walk();

private:
    struct Rec {
        int id;
        std::span<const std::uint8_t> data;
        std::size_t pos;
    };

    TXLSRead& r_;
    Tables& t_;
    std::vector<std::uint8_t> buf_;
    std::size_t pos_;
    int openedGrade_;
    std::size_t limit_;
    // Counts records and CONTINUE records read; error texts and lastErrorRecord_ use it.
    int recNo_ = 0;
    // Set by EOF, by FILEPASS, or by a sheet jump with nowhere to go; it ends the loop in walk().
    bool stop_ = false;
    int worksheets_ = 0;   // worksheet BOFs met
    int skipDepth_ = 0;    // inside a substream that is skipped
    // Set by a formula whose text result comes in the next STRING record; pendRow_, pendCol_ and
    // pendXf_ hold that cell.
    bool pendingString_ = false;
    int pendRow_ = 0, pendCol_ = 0, pendXf_ = 0;
    // Maps a FORMAT number to its position in Tables::formats; emplace keeps the first position
    // when a number repeats.
    std::unordered_map<int, int> formatByNumber_;
    std::pair<std::size_t, std::size_t> renumbered_{0, 0}; // XF and FORMAT counts last renumbered
    CodePageDecoder decoder_;
    // Reused for LABELSST texts, so the reference a callback gets is valid only during the call.
    std::string sstText_;

    int grade() const { return r_.grade_; }

    bool readRecord(Rec& rec)
    {
        // Fewer than four header bytes left ends the walk without an error.
        if (pos_ > buf_.size() || buf_.size() - pos_ < 4)
            return false;
        // The header holds the id and the data length, each two bytes little-endian.
        int id = buf_[pos_] | (buf_[pos_ + 1] << 8);
        std::size_t len = buf_[pos_ + 2] | (buf_[pos_ + 3] << 8);
        ++recNo_;
        // The record is cut off by the end of the stream. pos_ moves to the end so the next call
        // ends the walk, and the error goes to recordError.
        if (buf_.size() - pos_ - 4 < len) {
            rec = {id, {}, pos_};
            pos_ = buf_.size();
            throw RecordError("Record " + hexId(id) + " runs past the end of the file");
        }
        rec = {id, std::span<const std::uint8_t>(buf_.data() + pos_ + 4, len), pos_};
        pos_ += 4 + len;
        // OnRecord sees each complete record before the length check below.
        if (r_.OnRecord)
            r_.OnRecord(r_, id, static_cast<int>(len), rec.data.data());
        // pos_ has already moved past the record, so if recordError lets the walk go on, it
        // resumes at the next record.
        if (len > limit_)
            throw RecordError("Record " + hexId(id) + " is longer than " + std::to_string(limit_) + " bytes");
        return true;
    }

    // The CONTINUE records that follow the current one.
    std::vector<std::span<const std::uint8_t>> takeContinues(std::span<const std::uint8_t> first)
    {
        // Consumes each following CONTINUE (id 0x003C) and moves pos_ past it; the first segment
        // is the record itself.
        std::vector<std::span<const std::uint8_t>> segs{first};
        // pos_ is at most buf_.size() here, so the subtraction cannot wrap.
        while (buf_.size() - pos_ >= 4 && (buf_[pos_] | (buf_[pos_ + 1] << 8)) == 0x003C) {
            std::size_t len = buf_[pos_ + 2] | (buf_[pos_ + 3] << 8);
            if (buf_.size() - pos_ - 4 < len)
                break; // the walk reports it as the next record
            ++recNo_;
            segs.emplace_back(buf_.data() + pos_ + 4, len);
            if (r_.OnRecord)
                r_.OnRecord(r_, 0x003C, static_cast<int>(len), buf_.data() + pos_ + 4);
            pos_ += 4 + len;
        }
        return segs;
    }

    // Shows a record error as ErrorLevel says; false ends the walk.
    bool recordError(const std::string& text)
    {
        // Kept for the reader's later queries, whatever ErrorLevel is.
        r_.lastErrorText_ = text;
        r_.lastErrorRecord_ = recNo_;
        switch (r_.ErrorLevel) {
        // Reports through Dialogs->error, when Dialogs is set, and ends the walk.
        case xelException:
            if (r_.Dialogs)
                r_.Dialogs->error(text);
            return false;
        // Asks whether to go on; without Dialogs the walk goes on.
        case xelMessage:
            if (r_.Dialogs)
                return r_.Dialogs->show(DialogKind::Error, text + "\rRec# " + std::to_string(recNo_) + "\rContinue?",
                                        DialogButtons::YesNo) == DialogButton::Yes;
            return true;
        case xelIgnore: return true;
        }
        // A level outside the three goes on, like xelIgnore.
        return true;
    }

    // Texts.
    std::string text8(std::span<const std::uint8_t> bytes)
    {
        std::string s;
        // Decoded with the code page in force at this record.
        decoder_.append(s, asChars(bytes));
        return s;
    }
    // u8 or u16 count, then (BIFF8) option byte and characters.
    std::string unicodeString(Data& d, bool shortCount)
    {
        std::size_t n = shortCount ? d.u8() : d.u16();
        // Option bits: 1 for 16-bit characters, 8 for a run count, 4 for a phonetic size.
        std::uint8_t flags = d.u8();
        std::size_t runs = (flags & 0x08) ? d.u16() : 0;
        std::size_t phon = (flags & 0x04) ? d.u32() : 0;
        std::string s;
        // n is at most 65535, so n * 2 cannot overflow; take throws when the characters do not
        // fit.
        auto bytes = d.take(n * ((flags & 1) ? 2 : 1));
        if (flags & 1)
            appendUtf16le(s, bytes);
        else
            appendLatin1(s, bytes);
        // The runs and phonetic data are skipped only when all of them are present; otherwise pos
        // stays at the end of the characters.
        if (d.left() >= runs * 4 + phon)
            d.skip(runs * 4 + phon);
        return s;
    }
    std::string byteString(Data& d, bool shortCount)
    {
        std::size_t n = shortCount ? d.u8() : d.u16();
        return text8(d.take(n));
    }

    // Events.
    bool isDateXf(int xf) const
    {
        // Grades 2 and below keep no XF table, and an index outside the table is no date. Past
        // these checks, r_.isDateXf may index directly.
        if (grade() <= 2 || xf < 0 || static_cast<std::size_t>(xf) >= t_.xfs.size())
            return false;
        return r_.isDateXf(xf);
    }
    void number(int col, int row, int xf, double v, bool formula)
    {
        // The date callback wins only when it is set and the XF is a date format; otherwise the
        // number callback is used, if set.
        if (r_.OnDateTimeCell && isDateXf(xf))
            r_.OnDateTimeCell(r_, col, row, xf, v, formula);
        else if (r_.OnNumberCell)
            r_.OnNumberCell(r_, col, row, xf, v, formula);
    }
    void string(int col, int row, int xf, const std::string& v, bool formula)
    {
        if (r_.OnStringCell)
            r_.OnStringCell(r_, col, row, xf, v, formula);
    }

    void renumberFormats()
    {
        // Nothing has been added since the last run, so every XF already holds its mapping.
        if (renumbered_ == std::make_pair(t_.xfs.size(), t_.formats.size()))
            return;
        renumbered_ = {t_.xfs.size(), t_.formats.size()};
        // Runs over all XFs each time, so XFs read earlier pick up FORMAT records read after them.
        for (auto& xf : t_.xfs) {
            auto it = formatByNumber_.find(xf.rawFormat);
            xf.general = false;
            if (it != formatByNumber_.end())
                xf.format = 49 + it->second;
            else {
                xf.format = xf.rawFormat;
                // A number of 50 or more with no FORMAT record falls back to General in
                // FormatValue and is never a date.
                xf.general = xf.rawFormat >= 50;
            }
        }
    }

    std::string formulaOf(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> trailing, int row,
                          int col)
    {
        // The context holds pointers into the tables and a lambda on this Walker, so it must not
        // outlive the walk.
        FormulaContext c;
        c.grade = grade();
        c.row = row;
        c.col = col;
        c.strTrue = r_.StrTRUE;
        c.strFalse = r_.StrFALSE;
        c.argSeparator = r_.FuncArgSeparator;
        c.sheetNames = &t_.sheetNames;
        c.names = &t_.names;
        c.refs = &t_.refs;
        c.books = &t_.books;
        c.externSheets = &t_.externSheets;
        c.decode8 = [this](std::string& out, std::span<const std::uint8_t> b) { decoder_.append(out, asChars(b)); };
        return formulaText(tokens, trailing, c);
    }

    void process(const Rec& rec);
    void bof(const Rec& rec, Data& d);
    void font(const Rec& rec, Data& d);
    void sst(const Rec& rec);
    void formula(const Rec& rec, Data& d);
    void stringResult(const Rec& rec);
    void progress(std::size_t& threshold, std::size_t step);
};

void TXLSRead::Walker::walk()
{
    // One percent of the stream, at least one byte: a 250 000-byte stream reports about every 2
    // 500 bytes.
    const std::size_t step = std::max<std::size_t>(1, buf_.size() / 100);
    std::size_t threshold = step;
    while (!stop_) {
        Rec rec{};
        try {
            if (!readRecord(rec))
                break;
            // Inside a skipped substream only nesting is tracked: an id with low byte 0x09 goes
            // one level deeper, an EOF one level out, and nothing else is processed.
            if (skipDepth_ > 0) {
                if ((rec.id & 0xFF) == 0x09)
                    ++skipDepth_;
                else if (rec.id == 0x000A)
                    --skipDepth_;
            } else
                process(rec);
        } catch (const RecordError& e) {
            if (!recordError(e.what()))
                break;
        }
        // Runs after errors too, so progress keeps moving.
        progress(threshold, step);
    }
    // The final 100 is sent even when the walk ended early.
    if (r_.OnProgress)
        r_.OnProgress(r_, 100);
    // Fonts take their colours from the palette.
    for (auto& f : t_.fonts)
        f.color = r_.colorOf(f.colorIndex);
}

void TXLSRead::Walker::progress(std::size_t& threshold, std::size_t step)
{
    // threshold moves one step per call, so after a jump ahead in bof() each following record
    // reports until it catches up. Percentages are capped at 100.
    if (pos_ >= threshold) {
        if (r_.OnProgress)
            r_.OnProgress(r_, static_cast<int>(std::min<std::size_t>(pos_ / step, 100)));
        threshold += step;
    }
}

void TXLSRead::Walker::process(const Rec& rec)
{
    Data d{rec.data, rec.id};
    const int id = rec.id;
    // A pending string result survives only the STRING record and the other ids listed; any other
    // record drops it.
    if (pendingString_ && id != 0x0207 && id != 0x0007 && id != 0x04BC && id != 0x00BC && id != 0x0221 &&
        id != 0x0236)
        pendingString_ = false;
    const bool b8 = grade() >= 6;

    // Any id with low byte 0x09 and high byte at most 8 is handled as a BOF.
    if ((id & 0xFF) == 0x09 && (id >> 8) <= 0x08) {
        bof(rec, d);
        return;
    }
    switch (id) {
    case 0x000A: // EOF
        // Ends the walk once as many worksheet BOFs have been met as worksheet names are listed; a
        // file that lists none stops at its first EOF.
        if (worksheets_ >= static_cast<int>(t_.sheetNames.size()))
            stop_ = true;
        return;
    case 0x0085: { // BOUNDSHEET
        // Offset of the sheet's BOF in the stream, a skipped byte, then the sheet type.
        std::uint32_t offset = d.u32();
        d.u8();
        int type = d.u8();
        std::string name = b8 ? unicodeString(d, true) : byteString(d, true);
        t_.sheetAt.emplace(offset, t_.sheets.size());
        t_.sheets.push_back({name, offset, type});
        t_.offsets.push_back(offset);
        t_.offsetsSorted = false;
        // Only type 0 enters sheetNames, which formulas and the EOF test use; every sheet enters
        // sheets and offsets.
        if (type == 0)
            t_.sheetNames.push_back(name);
        return;
    }
    case 0x002F: // FILEPASS: what follows is encrypted and cannot be read
        // stop_ is set first, so the walk ends whatever ErrorLevel answers.
        stop_ = true;
        throw RecordError("Can not read, file is encrypted");
    case 0x0042: {
        // The new code page applies to 8-bit texts from here on; texts already decoded keep the
        // earlier one.
        t_.fileCodepage = d.u16();
        decoder_.setCodePage(t_.fileCodepage);
        return;
    }
    case 0x0031:
    case 0x0231: font(rec, d); return;
    case 0x041E: { // FORMAT
        int number = d.u16();
        std::string text;
        if (b8) {
            // The count is read only to check it; seek(2) rewinds so unicodeString reads it again.
            std::size_t n = d.u16();
            if (n > 255)
                throw RecordError("Format string more than 255 characthers");
            d.seek(2);
            text = unicodeString(d, false);
        } else {
            std::size_t n = d.u8();
            if (n > 255)
                throw RecordError("Format string more than 255 characthers");
            text = text8(d.take(n));
        }
        // Every FORMAT is appended; formatByNumber_ keeps the first position for a repeated
        // number.
        int n = static_cast<int>(t_.formats.size());
        t_.formats.push_back({number, NumberMask::compile(text)});
        formatByNumber_.emplace(number, n);
        return;
    }
    case 0x001E: // older FORMAT: checked, not kept
        // A count byte and that many bytes, checked for length and then dropped.
        d.take(d.u8());
        return;
    case 0x00E0: { // XF
        // XF records are ignored below grade 4, so those grades have no XF table.
        if (grade() < 4)
            return;
        std::size_t size = b8 ? 20 : 16;
        auto raw = d.take(size);
        Tables::XF xf;
        xf.raw.assign(raw.begin(), raw.end());
        // The format number at bytes 2 and 3; format keeps it until renumberFormats runs at the
        // next worksheet BOF.
        xf.rawFormat = raw[2] | (raw[3] << 8);
        xf.format = xf.rawFormat;
        t_.xfs.push_back(std::move(xf));
        return;
    }
    case 0x0092: { // PALETTE
        // A count, then four bytes per colour. The first byte is the highest, the third the lowest
        // and the fourth is ignored, so FF 80 00 00 gives 0xFF8000. A later PALETTE replaces an
        // earlier one.
        std::size_t n = d.u16();
        // take throws when the record is short, so the loop below stays inside the record.
        auto colors = d.take(n * 4);
        t_.palette.clear();
        for (std::size_t i = 0; i < n; ++i)
            t_.palette.push_back(static_cast<std::uint32_t>(colors[4 * i] << 16 | colors[4 * i + 1] << 8 |
                                                            colors[4 * i + 2]));
        return;
    }
    case 0x0018:
    case 0x0218: { // NAME
        // Options, one skipped byte, then the name's length in characters.
        int options = d.u16();
        d.u8();
        std::size_t len = d.u8();
        std::string name;
        if (grade() >= 4) {
            // From grade 4 the name starts at byte 14; version 8 puts an option byte before it,
            // where bit 0 means 16-bit characters.
            d.seek(14);
            if (b8) {
                std::uint8_t flags = d.u8();
                auto bytes = d.take(len * ((flags & 1) ? 2 : 1));
                if (flags & 1)
                    appendUtf16le(name, bytes);
                else
                    appendLatin1(name, bytes);
            } else
                name = text8(d.take(len));
        } else {
            // Earlier grades: the name starts at byte 6 in 0x0218 records and at byte 5 in 0x0018
            // records.
            d.seek(id == 0x0218 ? 6 : 5);
            name = text8(d.take(len));
        }
        // Option bit 0x20 marks a built-in name whose first character is a code into builtinNames.
        if ((options & 0x20) && !name.empty()) {
            unsigned code = static_cast<unsigned char>(name[0]);
            if (code < std::size(builtinNames))
                name = builtinNames[code];
        }
        // Every NAME record is appended, empty ones too, so positions follow the file's order.
        t_.names.push_back(name);
        return;
    }
    case 0x0023:
    case 0x0223: { // EXTERNNAME
        std::string name;
        // The options are skipped; version 8 then skips four more bytes before a name with a
        // one-byte count.
        d.u16();
        if (b8) {
            d.skip(4);
            name = unicodeString(d, true);
            // Extern names join the last SUPBOOK read, and a placeholder book is made when none
            // has been read. Each new list starts with a placeholder entry, so names count from 1.
            if (t_.books.empty())
                t_.books.push_back({false, {"<Ep0>"}});
            t_.books.back().externNames.push_back(name);
        } else {
            if (grade() >= 4)
                d.skip(4);
            name = byteString(d, true);
            // Before version 8 the list belongs to the last EXTERNSHEET, and a placeholder is made
            // when none exists.
            if (t_.externSheets.empty())
                t_.externSheets.push_back({false, {}, {"<Ep0>"}});
            t_.externSheets.back().externNames.push_back(name);
        }
        return;
    }
    case 0x0017: { // EXTERNSHEET
        // Version 8 lists references (a count, then six bytes each); a record
        // of any other length is the earlier one-document form, which writers
        // (this program's among them) still put in version-8 worksheets.
        if (b8 && rec.data.size() >= 2 &&
            rec.data.size() == 2 + 6 * std::size_t(rec.data[0] | (rec.data[1] << 8))) {
            // The length must match the count exactly: 3 references make a 20-byte record, and a
            // 21-byte record takes the other branch.
            std::size_t n = d.u16();
            d.need(n * 6);
            for (std::size_t i = 0; i < n; ++i) {
                // Each reference holds a book index and the first and last sheet.
                int book = d.u16(), first = d.u16(), last = d.u16();
                t_.refs.push_back({book, first, last});
            }
        } else {
            // A length byte, then the document text. A leading byte of 2, 3 or 4 marks a sheet of
            // this document, and after 3 the rest is decoded as its name.
            std::size_t len = d.u8();
            auto bytes = d.take(len);
            FormulaContext::ExternSheet es;
            es.externNames = {"<Ep0>"};
            if (!bytes.empty() && (bytes[0] == 0x02 || bytes[0] == 0x03 || bytes[0] == 0x04)) {
                es.own = true;
                if (bytes[0] == 0x03)
                    es.name = text8(bytes.subspan(1));
            }
            t_.externSheets.push_back(std::move(es));
        }
        return;
    }
    case 0x01AE: { // SUPBOOK
        FormulaContext::Book book;
        book.externNames = {"<Ep0>"};
        // Only a 4-byte record with bytes 01 04 at positions 2 and 3 counts as this document.
        book.own = rec.data.size() == 4 && rec.data[2] == 0x01 && rec.data[3] == 0x04;
        t_.books.push_back(std::move(book));
        return;
    }
    case 0x00FC:
        // Below version 8 the record goes to OnUnhandled.
        if (!b8)
            break;
        sst(rec);
        return;
    case 0x0200: // DIMENSIONS
        if (b8) {
            // 32-bit rows are clamped to 0x7FFFFFFF so they fit an int.
            t_.dimFirstRow = static_cast<int>(std::min<std::uint32_t>(d.u32(), 0x7FFFFFFF));
            t_.dimLastRow = static_cast<int>(std::min<std::uint32_t>(d.u32(), 0x7FFFFFFF));
        } else {
            t_.dimFirstRow = d.u16();
            t_.dimLastRow = d.u16();
        }
        t_.dimFirstCol = d.u16();
        t_.dimLastCol = d.u16();
        return;
    case 0x0208: { // ROW
        // Row, first column, c2, height, then flags and XF at byte 12.
        int row = d.u16(), c1 = d.u16(), c2 = d.u16(), h = d.u16();
        d.seek(12);
        int flags = d.u16(), xf = d.u16();
        if (r_.OnRow)
            r_.OnRow(r_, row, c1, c2 - 1, (flags & 0x80) ? (xf & 0xFFF) : -1, (h & 0x8000) ? -1 : h);
        return;
    }
    case 0x007D: { // COLINFO
        int c1 = d.u16(), c2 = d.u16(), w = d.u16(), xf = d.u16();
        // Column range, width and XF are passed as read.
        if (r_.OnCol)
            r_.OnCol(r_, c1, c2, xf, w);
        return;
    }
    case 0x0201: { // BLANK
        int row = d.u16(), col = d.u16(), xf = d.u16();
        if (r_.OnBlankCell)
            r_.OnBlankCell(r_, col, row, xf);
        return;
    }
    case 0x00BE: { // MULBLANK
        // lastColumn checks the column count against the record's length before any XF is read.
        int row = d.u16(), first = d.u16(), last = lastColumn(d, first, 2, "MULBLANK");
        for (int c = first; c <= last; ++c) {
            int xf = d.u16();
            if (r_.OnBlankCell)
                r_.OnBlankCell(r_, c, row, xf);
        }
        return;
    }
    case 0x0203: { // NUMBER
        int row = d.u16(), col = d.u16(), xf = d.u16();
        number(col, row, xf, d.f64(), false);
        return;
    }
    case 0x027E:
    case 0x007E: { // RK
        int row = d.u16(), col = d.u16(), xf = d.u16();
        number(col, row, xf, rkValue(d.u32()), false);
        return;
    }
    case 0x00BD: { // MULRK
        // Each cell holds a two-byte XF and a four-byte RK value.
        int row = d.u16(), first = d.u16(), last = lastColumn(d, first, 6, "MULRK");
        for (int c = first; c <= last; ++c) {
            int xf = d.u16();
            number(c, row, xf, rkValue(d.u32()), false);
        }
        return;
    }
    case 0x0002: { // BIFF2 INTEGER
        int row = d.u16(), col = d.u16();
        // Three bytes are skipped. These records carry no XF, so -1 is passed and no date check is
        // made.
        d.skip(3);
        if (r_.OnNumberCell)
            r_.OnNumberCell(r_, col, row, -1, d.u16(), false);
        return;
    }
    case 0x0003: { // BIFF2 NUMBER
        int row = d.u16(), col = d.u16();
        d.skip(3);
        double v = d.f64();
        if (r_.OnNumberCell)
            r_.OnNumberCell(r_, col, row, -1, v, false);
        return;
    }
    case 0x0004: { // BIFF2 LABEL
        int row = d.u16(), col = d.u16();
        d.skip(3);
        // One-byte character count, decoded with the current code page.
        std::string s = byteString(d, true);
        string(col, row, -1, s, false);
        return;
    }
    case 0x0204: { // LABEL
        int row = d.u16(), col = d.u16(), xf = d.u16();
        // Two-byte count: a Unicode string in version 8, code-page text before it.
        std::string s = b8 ? unicodeString(d, false) : byteString(d, false);
        string(col, row, xf, s, false);
        return;
    }
    case 0x00FD: { // LABELSST
        int row = d.u16(), col = d.u16(), xf = d.u16();
        std::uint32_t index = d.u32();
        // An index at or past the table size is a record error; with no SST read, every index
        // fails.
        if (index >= t_.sst.size())
            throw RecordError("String index " + std::to_string(index) + " out of range");
        const auto& sst = t_.sst;
        // Copied into sstText_ from the shared block, from start[index] to start[index + 1].
        sstText_.assign(sst.chars, sst.start[index], sst.start[index + 1] - sst.start[index]);
        // Reported as rich only when the string has runs and OnRichCell is set; otherwise as a
        // plain string.
        if (sst.runStart[index + 1] > sst.runStart[index] && r_.OnRichCell) {
            TXLSRuns runs(sst.runs.begin() + sst.runStart[index], sst.runs.begin() + sst.runStart[index + 1]);
            r_.OnRichCell(r_, col, row, xf, sstText_, runs);
        } else
            string(col, row, xf, sstText_, false);
        return;
    }
    case 0x00D6: { // RSTRING
        int row = d.u16(), col = d.u16(), xf = d.u16();
        std::string s;
        TXLSRuns runs;
        if (b8) {
            // Version 8 has a two-byte run count and four bytes per run (position, font); earlier
            // grades have a one-byte count and two bytes per run.
            s = unicodeString(d, false);
            std::size_t n = d.u16();
            // The whole run list is length-checked before any run is added.
            d.need(n * 4);
            for (std::size_t i = 0; i < n; ++i) {
                int p = d.u16(), f = d.u16();
                runs.emplace_back(p, f);
            }
        } else {
            s = byteString(d, false);
            std::size_t n = d.u8();
            d.need(n * 2);
            for (std::size_t i = 0; i < n; ++i) {
                int p = d.u8(), f = d.u8();
                runs.emplace_back(p, f);
            }
        }
        if (r_.OnRichCell)
            r_.OnRichCell(r_, col, row, xf, s, runs);
        else
            string(col, row, xf, s, false);
        return;
    }
    case 0x0205: { // BOOLERR
        int row = d.u16(), col = d.u16(), xf = d.u16();
        int value = d.u8(), isError = d.u8();
        // An error value goes to the string callback as the text errorText gives.
        if (isError)
            string(col, row, xf, errorText(value), false);
        else if (r_.OnBoolCell)
            r_.OnBoolCell(r_, col, row, xf, value != 0, false);
        return;
    }
    case 0x0006:
    case 0x0206:
    case 0x0406: formula(rec, d); return;
    case 0x0207:
    case 0x0007: stringResult(rec); return;
    case 0x04BC:
    case 0x00BC: // SHRFMLA: its members are reported without a formula text
        // Only checks the length.
        d.need(10);
        return;
    default: break;
    }
    // Reached by ids with no case and by cases that break, such as 0x00FC below version 8.
    if (r_.OnUnhandled)
        r_.OnUnhandled(r_, id, static_cast<int>(rec.data.size()), rec.data.data());
}

void TXLSRead::Walker::bof(const Rec& rec, Data& d)
{
    // A version word, skipped, then the substream type.
    d.u16();
    int type = d.u16();
    // Type 5 opens the workbook's global records, and the grade goes back to the one the file was
    // opened with.
    if (type == 0x0005) {
        r_.grade_ = openedGrade_;
        return;
    }
    // Any type other than 0x0010 and 5 is skipped along with all its nested substreams.
    if (type != 0x0010) {
        skipDepth_ = 1; // charts, macro sheets: up to their own EOF
        return;
    }
    // Formats read so far are mapped before the sheet's cells, which isDateXf needs.
    renumberFormats();
    int index = worksheets_++;
    // Only the first worksheet is read; each later worksheet BOF the walk reaches is reported to
    // OnSheet with readIt false and jumped over.
    bool readIt = index == 0;
    std::string name;
    // The name comes from the BOUNDSHEET whose offset is this BOF's, failing that from the
    // index-th worksheet name, else it stays empty. Positions past 32 bits match nothing.
    auto at = rec.pos <= UINT32_MAX ? t_.sheetAt.find(static_cast<std::uint32_t>(rec.pos)) : t_.sheetAt.end();
    if (at != t_.sheetAt.end())
        name = t_.sheets[at->second].name;
    else if (static_cast<std::size_t>(index) < t_.sheetNames.size())
        name = t_.sheetNames[static_cast<std::size_t>(index)];
    if (r_.OnSheet)
        r_.OnSheet(r_, name, index, readIt);
    // The walk goes on into this sheet's records.
    if (readIt)
        return;
    // On to the next sheet's BOF, never backwards.
    if (!t_.offsetsSorted) {
        std::sort(t_.offsets.begin(), t_.offsets.end());
        t_.offsetsSorted = true;
    }
    // Finds the first listed offset past this BOF. With offsets 100, 5000 and 9000 and a BOF at
    // 5000, pos_ becomes 9000; from 9000 there is none and the walk stops. An offset at or past
    // the end of the stream stops it too.
    auto next = std::upper_bound(t_.offsets.begin(), t_.offsets.end(), rec.pos,
                                 [](std::size_t p, std::uint32_t o) { return p < o; });
    if (next == t_.offsets.end() || *next >= buf_.size())
        stop_ = true;
    else
        pos_ = *next;
}

void TXLSRead::Walker::font(const Rec& rec, Data& d)
{
    TXLSFont f;
    int height = d.u16();
    int flags = d.u16();
    // Height / 20, truncated: 230 gives 11.
    f.size = height / 20;
    f.italic = flags & 0x02;
    f.strikeOut = flags & 0x08;
    // A 0x0031 record from grade 4 adds colour, weight and underline after the flags; a weight of
    // 700 or more is bold.
    if (rec.id == 0x0031 && grade() >= 4) {
        f.colorIndex = d.u16();
        int weight = d.u16();
        d.u16();
        int underline = d.u8();
        d.skip(3);
        f.bold = weight >= 700;
        f.underline = underline != 0;
        // Version 8 stores the name as a Unicode string with a one-byte count.
        f.name = grade() >= 6 ? unicodeString(d, true) : byteString(d, true);
    } else {
        // Other fonts take bold and underline from the flags; 0x0231 also carries a colour index.
        if (rec.id == 0x0231)
            f.colorIndex = d.u16();
        f.bold = flags & 0x01;
        f.underline = flags & 0x04;
        f.name = byteString(d, true);
    }
    t_.fonts.push_back(f);
    // Font number 4 is never used: positions follow the file's numbering.
    if (t_.fonts.size() == 4)
        t_.fonts.push_back(t_.fonts.front());
}

void TXLSRead::Walker::sst(const Rec& rec)
{
    // The table may run on into CONTINUE records, read here as one sequence.
    Continued c(takeContinues(rec.data));
    // The first count is skipped; the second gives how many strings follow.
    c.u32();
    std::uint32_t unique = c.u32();
    auto& sst = t_.sst;
    // A later table replaces an earlier one.
    sst.clear();
    // Each string takes at least 3 bytes: the count never sizes memory alone.
    sst.start.reserve(std::min<std::size_t>(unique, c.remaining() / 3) + 1);
    sst.runStart.reserve(sst.start.capacity());
    // Reserved at the remaining byte count and shrunk again at the end.
    sst.chars.reserve(c.remaining());
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::size_t count = c.u16();
        std::uint8_t flags = c.u8();
        // Only option bits 0, 2 and 3 are known; any other bit makes the table an error.
        if (flags & ~0x0D)
            throw RecordError("Unhandled string in SST [" + hexText(flags, 2) + "]");
        std::size_t runs = (flags & 0x08) ? c.u16() : 0;
        std::size_t phonetic = (flags & 0x04) ? c.u32() : 0;
        std::size_t before = sst.chars.size();
        c.chars(count, flags & 0x01, sst.chars);
        // The runs must fit what is left, and the characters must fit 32-bit offsets. On either
        // failure the half-read string's characters are removed, so chars matches start again.
        if (runs * 4 > c.remaining() || sst.chars.size() > UINT32_MAX) {
            sst.chars.resize(before);
            throw RecordError("SST Buffer owerflow (" + std::to_string(c.position()) + ")");
        }
        for (std::size_t k = 0; k < runs; ++k) {
            int p = c.u16(), f = c.u16();
            sst.runs.emplace_back(p, f);
        }
        // skip throws when the phonetic data passes the end.
        c.skip(phonetic);
        sst.close();
    }
    sst.chars.shrink_to_fit();
}

void TXLSRead::Walker::formula(const Rec& rec, Data& d)
{
    // The oldest form: 0x0006 records at grade 3 or below carry three bytes where later ones put
    // the XF, so xf stays -1.
    const bool old2 = rec.id == 0x0006 && grade() <= 3;
    int row = d.u16(), col = d.u16(), xf = -1;
    if (old2)
        d.skip(3);
    else
        xf = d.u16();
    // The eight-byte cached result, decoded below.
    auto result = d.take(8);
    std::size_t tokenSize;
    // Token length: in the oldest form, the second byte after the result; in later 0x0006 records,
    // a u16 after six skipped bytes; in 0x0206 and 0x0406, a u16 after two.
    if (old2) {
        d.u8();
        tokenSize = d.u8();
    } else if (rec.id == 0x0006) {
        d.skip(6);
        tokenSize = d.u16();
    } else {
        d.u16();
        tokenSize = d.u16();
    }
    auto tokens = d.take(tokenSize);
    // Whatever follows the tokens goes to formulaText with them.
    auto trailing = rec.data.subspan(d.pos);
    // A 0x0006 record whose first token is 0x01 is reported without a formula text, with only its
    // value.
    const bool sharedMember = rec.id == 0x0006 && !old2 && !tokens.empty() && tokens[0] == 0x01;
    if (r_.OnFormulaCell && !sharedMember)
        r_.OnFormulaCell(r_, col, row, formulaOf(tokens, trailing, row, col));
    // Bytes 6 and 7 both 0xFF mark a result that is no number, with its kind in byte 0. Kind 0 is
    // a text in the next STRING record, 1 a boolean and 2 an error code (both in byte 2), and 3 an
    // empty text. Any other kind is read as a number.
    if (result[6] == 0xFF && result[7] == 0xFF) {
        switch (result[0]) {
        case 0:
            pendingString_ = true;
            pendRow_ = row;
            pendCol_ = col;
            pendXf_ = xf;
            return;
        case 1:
            if (r_.OnBoolCell)
                r_.OnBoolCell(r_, col, row, xf, result[2] != 0, true);
            return;
        case 2: string(col, row, xf, errorText(result[2]), true); return;
        case 3: string(col, row, xf, std::string(), true); return;
        default: break;
        }
    }
    // The same little-endian decoding as Data::f64.
    double v;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | result[static_cast<std::size_t>(i)];
    std::memcpy(&v, &bits, 8);
    // The oldest form has no XF, so the date check is bypassed.
    if (old2) {
        if (r_.OnNumberCell)
            r_.OnNumberCell(r_, col, row, xf, v, true);
    } else
        number(col, row, xf, v, true);
}

void TXLSRead::Walker::stringResult(const Rec& rec)
{
    // A STRING record with no formula pending is dropped.
    if (!pendingString_) {
        // A STRING record without its formula: nothing to attach it to.
        if (grade() >= 6)
            takeContinues(rec.data);
        return;
    }
    // Cleared before reading, so a failing record does not attach to a later formula.
    pendingString_ = false;
    std::string s;
    if (grade() >= 6) {
        // Version 8: count, option byte, then characters that may run on into CONTINUE records;
        // runs are not read.
        Continued c(takeContinues(rec.data));
        std::size_t count = c.u16();
        std::uint8_t flags = c.u8();
        c.chars(count, flags & 1, s);
    } else {
        Data d{rec.data, rec.id};
        // 0x0007 carries a one-byte count, 0x0207 a two-byte one.
        s = byteString(d, rec.id == 0x0007);
    }
    string(pendCol_, pendRow_, pendXf_, s, true);
}

// ---------------------------------------------------------------------------

TXLSRead::TXLSRead() : t_(std::make_unique<Tables>()) {}
TXLSRead::~TXLSRead() = default;

// From the last DIMENSIONS record of the last read; all zero when there was none.
TXLSRead::Range TXLSRead::UsedRange() const
{
    return {t_->dimFirstRow, t_->dimLastRow, t_->dimFirstCol, t_->dimLastCol};
}

int TXLSRead::XFCount() const { return static_cast<int>(t_->xfs.size()); }
// Includes the copy inserted at position 4.
int TXLSRead::FontCount() const { return static_cast<int>(t_->fonts.size()); }

// Reads the file named by FileName.
void TXLSRead::Read() { readFrom(nullptr); }

// The bytes are read during the call only; the walk runs over its own copy.
void TXLSRead::ReadMemory(std::span<const std::uint8_t> file) { readFrom(&file); }

namespace {

// A plain (version 2 to 5) file larger than this is no worksheet: the
// largest the format allows is far smaller. Files and devices that never end
// stop here too.
constexpr std::size_t MaxPlainFile = std::size_t(256) << 20;
// A compound document: its stream offsets are 31-bit.
constexpr std::size_t MaxCompoundFile = std::size_t(1) << 31;

// Uses the system's message for err.
[[noreturn]] void cannotRead(int err)
{
    throw okv::Error(std::string("Cannot read the file: ") + std::strerror(err));
}

[[noreturn]] void tooLarge() { throw okv::Error("File is too large to be a workbook"); }

// A file read with the system's calls, never through a stream that could
// throw anything but okv::Error; closed when it goes.
class InputFile {
public:
    explicit InputFile(const std::string& path)
    {
        // Retried while a signal interrupts the call.
        do
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            cannotRead(errno);
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            cannotRead(errno);
        // A directory is refused with the message for EISDIR.
        if (S_ISDIR(st.st_mode))
            cannotRead(EISDIR);
        // Only a regular file has a size; devices and pipes are read until their end.
        if (S_ISREG(st.st_mode))
            size_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~InputFile() { ::close(fd_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size of a regular file; none for devices and pipes.
    std::optional<std::uint64_t> size() const { return size_; }

    // Appends up to `n` more bytes; fewer only at the end of the file.
    void readMore(std::vector<std::uint8_t>& out, std::size_t n)
    {
        const std::size_t at = out.size();
        // Grown by n first, then cut back to what was read.
        out.resize(at + n);
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::read(fd_, out.data() + at + got, n - got);
            // An interrupted read is retried.
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                cannotRead(errno);
            // A result of 0 is the end of the file; the bytes got so far are kept.
            if (r == 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        out.resize(at + got);
    }

    // Appends the rest of the file; more than `limit` bytes in all is too large.
    void readRest(std::vector<std::uint8_t>& out, std::size_t limit)
    {
        // A regular file already past the limit is refused before any more is read.
        if (size_ && *size_ > limit)
            tooLarge();
        if (size_)
            out.reserve(static_cast<std::size_t>(*size_));
        for (;;) {
            const std::size_t before = out.size();
            // At most one byte past the limit: enough to know it is passed.
            const std::size_t room = limit + 1 - std::min(before, limit + 1);
            // Each read is as large as what is already held, at least 64 KiB, so reads grow
            // geometrically; room caps it.
            const std::size_t step = std::min(room, std::max<std::size_t>(std::size_t(1) << 16, before));
            readMore(out, step);
            if (out.size() > limit)
                tooLarge();
            // A short read means the file ended.
            if (out.size() - before < step)
                return; // the end of the file
        }
    }

private:
    int fd_ = -1;
    std::optional<std::uint64_t> size_;
};

// The grade a plain file's first record gives (its first four bytes), or 0
// when it is no BOF.
int plainGrade(std::span<const std::uint8_t> head)
{
    // A BOF has 0x09 as its first byte. The second byte picks the grade, and for 0x08 the record
    // length decides.
    if (head.size() < 4 || head[0] != 0x09)
        return 0;
    const std::size_t len = head[2] | (head[3] << 8);
    switch (head[1]) {
    case 0x00: return 1;
    case 0x02: return 2;
    case 0x04: return 3;
    // For example, 09 08 08 00 gives 4, 09 08 10 00 gives 3 and 09 08 04 00 gives 1.
    case 0x08: return len == 4 ? 1 : len == 8 ? 4 : 3;
    default: return 0;
    }
}

} // namespace

void TXLSRead::readFrom(const std::span<const std::uint8_t>* memory)
{
    // A Read started from a callback during a read returns at once.
    if (reading_)
        return;
    struct Guard {
        bool& b;
        // Clears reading_ on every way out, exceptions included.
        ~Guard() { b = false; }
    } guard{reading_};
    reading_ = true;

    // Fresh tables, grade and error state for each read.
    t_ = std::make_unique<Tables>();
    grade_ = 0;
    lastErrorText_.clear();
    lastErrorRecord_ = 0;

    std::vector<std::uint8_t> stream;
    std::size_t start = 0;
    int grade = 0;
    try {
        // The whole file in memory, read no further than its first bytes
        // allow: a file that is neither a compound document nor starts with
        // a BOF record is refused before the rest is read.
        std::vector<std::uint8_t> fileBytes;
        std::span<const std::uint8_t> file;
        if (memory) {
            file = *memory;
        } else {
            // The trimmed copy only tests for an empty name; FileName itself is opened.
            std::string name = FileName;
            auto notSpace = [](unsigned char ch) { return !std::isspace(ch); };
            name.erase(name.begin(), std::find_if(name.begin(), name.end(), notSpace));
            name.erase(std::find_if(name.rbegin(), name.rend(), notSpace).base(), name.end());
            if (name.empty())
                throw okv::Error("Filename is missing");
            InputFile in(FileName);
            // The first eight bytes decide how much more to read. A compound document is read up
            // to MaxCompoundFile and a file starting with a BOF up to MaxPlainFile. Nothing more
            // is read of any other file, which is then refused below.
            in.readMore(fileBytes, 8);
            if (isCompoundDocument(fileBytes))
                in.readRest(fileBytes, MaxCompoundFile);
            else if (plainGrade(fileBytes) != 0)
                in.readRest(fileBytes, MaxPlainFile);
            file = fileBytes;
        }
        if (isCompoundDocument(file)) {
            const std::string names[] = {"Workbook", "Book"};
            CompoundStream s = readCompoundStream(file, names, MaxCompoundFile);
            switch (s.status) {
            case CompoundStream::Status::Read: break;
            case CompoundStream::Status::NoStream: throw okv::Error("File is not a Excel Workbook");
            // tooLarge never returns, so no case falls through.
            case CompoundStream::Status::TooLarge: tooLarge();
            case CompoundStream::Status::Damaged: throw okv::Error("File is a damaged compound document: " + s.reason);
            }
            // Workbook gives grade 6, Book gives grade 5.
            grade = s.name == "Workbook" ? 6 : 5;
            stream = std::move(s.data);
        } else {
            grade = plainGrade(file);
            if (grade == 0)
                throw okv::Error("File is not a Excel file");
            // plainGrade has ensured at least four bytes; the first record's length must fit in
            // the rest.
            const std::size_t len = file[2] | (file[3] << 8);
            if (file.size() - 4 < len)
                throw okv::Error("File is not a Excel file");
            // Memory is copied; a file's own buffer is moved.
            if (memory)
                stream.assign(file.begin(), file.end());
            else
                stream = std::move(fileBytes);
            // The walk starts after this first BOF, at the second record.
            start = 4 + len;
        }
    } catch (const std::bad_alloc&) {
        throw okv::Error("Not enough memory to read the file");
    }
    try {
        Walker w(*this, std::move(stream), start, grade);
        w.walk();
    } catch (const std::bad_alloc&) {
        throw okv::Error("Not enough memory to read the file");
    } catch (const std::length_error&) {
        throw okv::Error("Not enough memory to read the file");
    }
}

// ---------------------------------------------------------------------------
// Format queries.

namespace {
// Little-endian reads at fixed offsets of an XF's raw bytes.
int u16At(const std::vector<std::uint8_t>& raw, std::size_t at) { return raw[at] | (raw[at + 1] << 8); }
std::uint32_t u32At(const std::vector<std::uint8_t>& raw, std::size_t at)
{
    return raw[at] | (raw[at + 1] << 8) | (raw[at + 2] << 16) | (static_cast<std::uint32_t>(raw[at + 3]) << 24);
}
} // namespace

const TXLSRead::XFRecord& TXLSRead::xfAt(int formatIndex) const
{
    // An out-of-range index throws okv::Error rather than reading past xfs.
    if (formatIndex < 0 || static_cast<std::size_t>(formatIndex) >= t_->xfs.size())
        throw okv::Error("Format index out of range");
    return t_->xfs[static_cast<std::size_t>(formatIndex)];
}

std::uint32_t TXLSRead::colorOf(int index) const
{
    // Colours 0 to 7 are fixed whatever the palette.
    if (index >= 0 && index < 8)
        return fixedColors[index];
    // Colours from 8 index the file's palette, or the 56 defaults when it has none; anything past
    // them, or negative, gives 0. With a 16-colour palette, 23 gives palette[15] and 24 gives 0.
    std::size_t n = t_->palette.empty() ? 56 : t_->palette.size();
    if (index < 8 || static_cast<std::size_t>(index - 8) >= n)
        return 0;
    std::size_t i = static_cast<std::size_t>(index - 8);
    return t_->palette.empty() ? defaultPalette[i] : t_->palette[i];
}

TXLSFont TXLSRead::GetFormatFont(int formatIndex) const
{
    // Below grade 4 there are no XFs, so a default font is returned.
    if (grade_ < 4)
        return TXLSFont{};
    const auto& xf = xfAt(formatIndex);
    // The XF's font number at bytes 0 and 1 indexes fonts directly, which the copy at position 4
    // keeps in step.
    int font = u16At(xf.raw, 0);
    if (font < 0 || static_cast<std::size_t>(font) >= t_->fonts.size())
        throw okv::Error("Font index out of range");
    return t_->fonts[static_cast<std::size_t>(font)];
}

std::uint32_t TXLSRead::GetFormatColor(int formatIndex) const
{
    // A negative index, or a grade without XFs, gives 0xFFFFFF.
    if (formatIndex < 0 || grade_ < 4)
        return 0xFFFFFF;
    if (static_cast<std::size_t>(formatIndex) >= t_->xfs.size())
        throw okv::Error("Format index out of range (" + std::to_string(formatIndex) + ")");
    const auto& raw = t_->xfs[static_cast<std::size_t>(formatIndex)].raw;
    // Version 8 uses the low 7 bits of bytes 18 and 19; earlier grades the low 7 bits of bytes 8
    // to 11.
    int index = grade_ >= 6 ? (u16At(raw, 18) & 0x7F) : static_cast<int>(u32At(raw, 8) & 0x7F);
    return colorOf(index);
}

int TXLSRead::GetFormatHorizAlignment(int formatIndex) const
{
    if (grade_ < 4)
        return 0;
    // The low three bits of byte 6.
    return xfAt(formatIndex).raw[6] & 0x07;
}

int TXLSRead::GetFormatBorder(int formatIndex, int side) const
{
    if (grade_ < 4)
        return 0;
    const auto& raw = xfAt(formatIndex).raw;
    // Version 8 has 4-bit styles, sides 0 to 3 from bytes 10 to 13 and side 4 from bytes 14 to 17.
    // Earlier grades have 3-bit styles for sides 0 to 3 from bytes 8 to 15. Any other side gives
    // 0.
    if (grade_ >= 6) {
        std::uint32_t a = u32At(raw, 10), b = u32At(raw, 14);
        switch (side) {
        case 0: return static_cast<int>(a & 0x0F);
        case 1: return static_cast<int>((a >> 8) & 0x0F);
        case 2: return static_cast<int>((a >> 4) & 0x0F);
        case 3: return static_cast<int>((a >> 12) & 0x0F);
        case 4: return static_cast<int>((b >> 21) & 0x0F);
        default: return 0;
        }
    }
    std::uint32_t a = u32At(raw, 8), b = u32At(raw, 12);
    switch (side) {
    case 0: return static_cast<int>((b >> 3) & 0x07);
    case 1: return static_cast<int>(b & 0x07);
    case 2: return static_cast<int>((b >> 6) & 0x07);
    case 3: return static_cast<int>((a >> 22) & 0x07);
    default: return 0;
    }
}

const NumberMask* TXLSRead::maskOf(const XFRecord& xf) const
{
    // Only a numbered FORMAT (50 or more, not General) has a mask; format - 49 is its position in
    // formats.
    if (xf.general || xf.format < 50)
        return nullptr;
    std::size_t n = static_cast<std::size_t>(xf.format - 49);
    // A position past the table gives no mask.
    return n < t_->formats.size() ? &t_->formats[n].mask : nullptr;
}

bool TXLSRead::isDateXf(int formatIndex) const
{
    // No range check here: Walker::isDateXf and IsDateFormat check the index first.
    const auto& xf = t_->xfs[static_cast<std::size_t>(formatIndex)];
    if (xf.general)
        return false;
    // Formats 14 to 22 are built-in dates.
    if (xf.format >= 14 && xf.format <= 22)
        return true;
    const NumberMask* m = maskOf(xf);
    return m && m->isDate();
}

std::string TXLSRead::FormatValue(int formatIndex, double value) const
{
    // No XF to consult, so General.
    if (grade_ < 4 || formatIndex < 0)
        return formatGeneral(value, Locale);
    const auto& xf = xfAt(formatIndex);
    if (xf.general)
        return formatGeneral(value, Locale);
    // Numbered formats use their mask, or General without one; lower numbers go to formatBuiltin.
    if (xf.format >= 50) {
        const NumberMask* m = maskOf(xf);
        return m ? m->format(value, Locale) : formatGeneral(value, Locale);
    }
    return formatBuiltin(xf.format, value, Locale);
}

bool TXLSRead::IsDateFormat(int formatIndex) const
{
    // Grades 2 and below, grade 3 with no XFs, and negative indexes are never dates.
    if (grade_ <= 2 || (grade_ < 4 && t_->xfs.empty()) || formatIndex < 0)
        return false;
    // Called for its throw on an index past the table.
    xfAt(formatIndex);
    return isDateXf(formatIndex);
}

} // namespace okv::xls
