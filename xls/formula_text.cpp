/*
 * Turns the token bytes of a spreadsheet formula, which are in postfix order, into formula text.
 * Decoder reads each token through a bounds-checked Cursor. Operand tokens push text on a string
 * stack, while operators and function calls pop their operands and push the joined text; run
 * concatenates whatever is left on the stack. Array constants take their values from a second,
 * trailing span in the order the tokens meet them. The FormulaContext supplies the grade that
 * picks field widths, the cell for relative references, the name and sheet tables, and the
 * true/false and separator texts. An unknown or cut-short token ends decoding with an "Unknown
 * ptg" marker.
 */
#include "xls/formula_text.h"

#include "xls/hex_text.h"
#include "xls/read_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace okv::xls {
namespace {

// One entry of the function list: the index a call token carries, the name written out, and its
// argument bounds.
struct Function {
    int index;
    const char* name;
    int minArgs, maxArgs;
};
const Function functionList[] = {
#include "xls/biff_functions.inc"
};

// Maps a token's function index to its entry, or nullptr for an index that is negative, 368 or
// more, or not in the list.
const Function* findFunction(int index)
{
    // The lookup array is built only on first use. List entries whose index is outside 0..367 are
    // dropped, and if two entries share an index the later one wins.
    static const auto table = [] {
        std::array<const Function*, 368> t{};
        for (const auto& f : functionList)
            if (f.index >= 0 && f.index < static_cast<int>(t.size()))
                t[static_cast<std::size_t>(f.index)] = &f;
        return t;
    }();
    if (index < 0 || index >= static_cast<int>(table.size()))
        return nullptr;
    return table[static_cast<std::size_t>(index)];
}

// Fixed argument counts of functions whose count changed in later versions.
int fixedArgs(const Function& f, int grade)
{
    // Under these grades a few functions have a different fixed count than minArgs. For example,
    // grade 3 gives VLOOKUP 3 arguments here. Any other case falls back to the list's minArgs.
    if (grade <= 3 && f.index == 70)
        return 1; // WEEKDAY
    if (grade <= 3 && (f.index == 101 || f.index == 102))
        return 3; // HLOOKUP, VLOOKUP
    if (grade == 1 && f.index == 197)
        return 1; // TRUNC
    if (grade <= 3 && f.index == 220)
        return 2; // DAYS360
    return f.minArgs;
}

// Bounded reads over a span.
struct Cursor {
    // Every read that runs past the end sets pos to d.size() + 1. After that, has() is false and
    // ok() stays false for every later read, so a caller can do several reads and check ok() only
    // once at the end.
    std::span<const std::uint8_t> d;
    std::size_t pos = 0;
    bool has(std::size_t n) const { return pos <= d.size() && d.size() - pos >= n; }
    std::uint8_t u8() { return has(1) ? d[pos++] : (pos = d.size() + 1, 0); }
    std::uint16_t u16()
    {
        if (!has(2)) {
            pos = d.size() + 1;
            return 0;
        }
        // Little-endian: bytes 0x34 0x12 give 0x1234.
        std::uint16_t v = static_cast<std::uint16_t>(d[pos] | (d[pos + 1] << 8));
        pos += 2;
        return v;
    }
    double f64()
    {
        if (!has(8)) {
            pos = d.size() + 1;
            return 0;
        }
        double v;
        std::uint64_t bits = 0;
        // Byte 7 becomes the most significant byte, so the eight bytes are read as a little-endian
        // IEEE double.
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | d[pos + static_cast<std::size_t>(i)];
        std::memcpy(&v, &bits, 8);
        pos += 8;
        return v;
    }
    bool ok() const { return pos <= d.size(); }
    std::span<const std::uint8_t> take(std::size_t n)
    {
        if (!has(n)) {
            pos = d.size() + 1;
            return {};
        }
        auto s = d.subspan(pos, n);
        pos += n;
        return s;
    }
};

// std::to_chars without a precision writes the shortest text that reads back to the same double:
// 0.1 gives "0.1" and 1e20 gives "1e+20".
std::string numberText(double v)
{
    // NaN becomes the spreadsheet's out-of-range error text, and the infinities become the largest
    // power of ten, keeping their sign.
    if (!std::isfinite(v))
        return std::isnan(v) ? "#NUM!" : (v < 0 ? "-1E+308" : "1E+308");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Wraps text in double quotes and doubles each quote inside it: a"b becomes "a""b".
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// A sheet name keeps its bare form only when it is non-empty, does not start with a digit, and
// holds only letters, digits, '_', '.' or bytes of 0x80 and up. Any other name is quoted, with
// inner apostrophes doubled: My Sheet becomes 'My Sheet'!.
std::string sheetPrefix(const std::string& name)
{
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == '.' || u >= 0x80))
            plain = false;
    }
    if (plain)
        return name + "!";
    std::string out = "'";
    for (char c : name) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'!";
}

// Longest text built (the spreadsheet program keeps formulas under 8192
// characters); a hostile token list cannot make the work grow beyond it.
const std::size_t maxText = 16384;

// Holds one formula's decoding state: the token and trailing cursors, the text stack and its
// character count, and a prefix that a token can set for the references that follow it.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> trailing, const FormulaContext& c)
        : tok_{tokens}, tail_{trailing}, c_(c)
    {
        // The grade picks the field widths used below. b8_ (grade 6 and up) gives 16-bit rows and
        // 4-byte array values; b2_ (grade 1 and below) gives the shortest skips; b4plus_ (grade 3
        // and up) gives 16-bit function indices.
        b8_ = c.grade >= 6;
        b5_ = c.grade >= 4;
        b2_ = c.grade <= 1;
        b4plus_ = c.grade >= 3;
    }

    std::string run()
    {
        // Decoding stops at the end of the tokens or at the first failed token. A failed token has
        // already pushed its marker, so the text decoded so far is still returned.
        while (tok_.has(1)) {
            if (!step())
                break;
            // Once the stacked text passes maxText, "..." is appended and decoding stops.
            if (total_ > maxText) {
                st_.push_back("...");
                break;
            }
        }
        std::string out;
        // Entries left on the stack are joined with no separator. Malformed input can leave
        // several entries, and all of them show up in the result.
        for (const auto& s : st_)
            out += s;
        return out;
    }

private:
    Cursor tok_, tail_;
    const FormulaContext& c_;
    std::vector<std::string> st_;
    std::size_t total_ = 0; // characters on the stack
    std::string pendingPrefix_;
    bool b8_, b5_, b2_, b4plus_;

    // Popping an empty stack yields an empty string rather than failing, so a missing operand just
    // shows up as empty text.
    std::string pop()
    {
        if (st_.empty())
            return {};
        std::string s = std::move(st_.back());
        st_.pop_back();
        total_ -= s.size();
        return s;
    }
    void push(std::string s)
    {
        // total_ must follow every push and pop, because run compares it against maxText.
        total_ += s.size();
        st_.push_back(std::move(s));
    }
    void unknown(std::uint8_t ptg)
    {
        push("Unknown ptg[" + hexText(ptg, 2) + "]");
    }

    // Eight-bit text goes through the context's decoder when it has one, and otherwise each byte
    // is taken as Latin-1.
    std::string decodeString8(std::span<const std::uint8_t> bytes)
    {
        std::string s;
        if (c_.decode8)
            c_.decode8(s, bytes);
        else
            appendLatin1(s, bytes);
        return s;
    }

    // A cell address: returns false when the token is cut short.
    bool cell(Cursor& cur, bool relativeN, std::string& out)
    {
        int row, col;
        bool rowRel, colRel;
        // Here the row is a full 16-bit field. The column is the low 8 bits of the second field,
        // with bit 15 marking a relative row and bit 14 a relative column.
        if (b8_) {
            row = cur.u16();
            int f = cur.u16();
            col = f & 0xFF;
            rowRel = f & 0x8000;
            colRel = f & 0x4000;
            // In this relative form the stored row and column are signed offsets from the context
            // cell. A row field of 0xFFFF is -1, so from row 10 it gives row 9. The result wraps
            // to 16 bits for rows and 8 bits for columns.
            if (relativeN) {
                if (rowRel)
                    row = (c_.row + static_cast<std::int16_t>(row)) & 0xFFFF;
                if (colRel)
                    col = (c_.col + static_cast<std::int8_t>(col & 0xFF)) & 0xFF;
            }
        } else {
            int f = cur.u16();
            col = cur.u8();
            // The older layout packs the row into 14 bits, with the same two flag bits above it,
            // and stores the column in the byte that follows.
            row = f & 0x3FFF;
            rowRel = f & 0x8000;
            colRel = f & 0x4000;
            if (relativeN) {
                if (rowRel) {
                    // A 14-bit offset is negative when bit 0x2000 is set: 0x3FFF is 0x3FFF -
                    // 0x4000 = -1.
                    int off = (row & 0x2000) ? row - 0x4000 : row;
                    row = (c_.row + off) & 0x3FFF;
                }
                if (colRel)
                    col = (c_.col + static_cast<std::int8_t>(col)) & 0xFF;
            }
        }
        if (!cur.ok())
            return false;
        // The relative flags only decide which parts get a '$'. The numbers written are the ones
        // computed above.
        out = cellName(row, col, rowRel, colRel);
        return true;
    }

    // Reads two corners in the same layouts as cell and writes them as first:last. In each layout
    // both row/flag fields come first, then both column fields.
    bool area(Cursor& cur, bool relativeN, std::string& out)
    {
        int r1, r2, c1, c2;
        bool r1Rel, r2Rel, c1Rel, c2Rel;
        if (b8_) {
            r1 = cur.u16();
            r2 = cur.u16();
            int f1 = cur.u16(), f2 = cur.u16();
            c1 = f1 & 0xFF;
            c2 = f2 & 0xFF;
            r1Rel = f1 & 0x8000;
            c1Rel = f1 & 0x4000;
            r2Rel = f2 & 0x8000;
            c2Rel = f2 & 0x4000;
            if (relativeN) {
                if (r1Rel)
                    r1 = (c_.row + static_cast<std::int16_t>(r1)) & 0xFFFF;
                if (r2Rel)
                    r2 = (c_.row + static_cast<std::int16_t>(r2)) & 0xFFFF;
                if (c1Rel)
                    c1 = (c_.col + static_cast<std::int8_t>(c1)) & 0xFF;
                if (c2Rel)
                    c2 = (c_.col + static_cast<std::int8_t>(c2)) & 0xFF;
            }
        } else {
            int f1 = cur.u16(), f2 = cur.u16();
            c1 = cur.u8();
            c2 = cur.u8();
            r1 = f1 & 0x3FFF;
            r2 = f2 & 0x3FFF;
            r1Rel = f1 & 0x8000;
            c1Rel = f1 & 0x4000;
            r2Rel = f2 & 0x8000;
            c2Rel = f2 & 0x4000;
            if (relativeN) {
                auto rel = [&](int r) {
                    int off = (r & 0x2000) ? r - 0x4000 : r;
                    return (c_.row + off) & 0x3FFF;
                };
                if (r1Rel)
                    r1 = rel(r1);
                if (r2Rel)
                    r2 = rel(r2);
                if (c1Rel)
                    c1 = (c_.col + static_cast<std::int8_t>(c1)) & 0xFF;
                if (c2Rel)
                    c2 = (c_.col + static_cast<std::int8_t>(c2)) & 0xFF;
            }
        }
        if (!cur.ok())
            return false;
        out = cellName(r1, c1, r1Rel, c1Rel) + ":" + cellName(r2, c2, r2Rel, c2Rel);
        return true;
    }

    std::string sheetRange(int first, int last)
    {
        const auto* names = c_.sheetNames;
        // 0xFFFF in either bound gives a deleted-sheet marker, and a first sheet of 0xFFFE gives
        // no prefix at all.
        if (first == 0xFFFF || last == 0xFFFF)
            return "[DELETED]!";
        if (first == 0xFFFE)
            return {};
        if (!names || first < 0 || static_cast<std::size_t>(first) >= names->size())
            return "<??? Ref3d>!";
        const std::string& name = (*names)[static_cast<std::size_t>(first)];
        // A range of sheets is written as first:last. If both names are bare it comes out as
        // Jan:Mar!; if either needs quotes, the whole pair is quoted, as in 'My A:Mar'!. A last
        // index that is out of range falls back to the first sheet alone.
        if (last != first && last >= 0 && static_cast<std::size_t>(last) < names->size()) {
            const std::string& lastName = (*names)[static_cast<std::size_t>(last)];
            std::string a = sheetPrefix(name), b = sheetPrefix(lastName);
            if (a[0] != '\'' && b[0] != '\'')
                return name + ":" + b;
            return sheetPrefix(name + ":" + lastName);
        }
        return sheetPrefix(name);
    }

    // The sheet prefix of a 3-D reference; reads its part of the token.
    std::string prefix3d(Cursor& cur)
    {
        if (b8_) {
            // The 16-bit field indexes c_.refs, whose supbook indexes c_.books. Only a book marked
            // own resolves to sheet names.
            int ref = cur.u16();
            if (!c_.refs || static_cast<std::size_t>(ref) >= c_.refs->size())
                return "<??? Ref3d>!";
            const auto& r = (*c_.refs)[static_cast<std::size_t>(ref)];
            if (!c_.books || r.supbook < 0 || static_cast<std::size_t>(r.supbook) >= c_.books->size())
                return "<??? Ref3d>!";
            if (!(*c_.books)[static_cast<std::size_t>(r.supbook)].own)
                return "[EXTERN ???]:";
            return sheetRange(r.firstSheet, r.lastSheet);
        }
        // In the older layout a negative first field means the sheets of this workbook. A positive
        // one is a 1-based index into c_.externSheets, and zero is out of range.
        int ext = static_cast<std::int16_t>(cur.u16());
        // Eight bytes between the index and the sheet bounds are skipped without being read.
        cur.take(8);
        int first = cur.u16(), last = cur.u16();
        if (ext < 0)
            return sheetRange(first, last);
        if (!c_.externSheets || ext == 0 || static_cast<std::size_t>(ext) > c_.externSheets->size())
            return "<??? Ref3d>!";
        const auto& es = (*c_.externSheets)[static_cast<std::size_t>(ext) - 1];
        if (!es.own)
            return "[EXTERN ???]:";
        // A usable first sheet index beats the extern entry's own name. When neither is usable the
        // prefix is empty.
        if (first != 0xFFFF && c_.sheetNames && static_cast<std::size_t>(first) < c_.sheetNames->size())
            return sheetRange(first, last);
        return es.name.empty() ? std::string() : sheetPrefix(es.name);
    }

    std::string nameAt(const std::vector<std::string>* list, int index)
    {
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
            return "#REF!";
        return (*list)[static_cast<std::size_t>(index)];
    }

    // Resolves a name token that may point into another book. The read field widths and skips are
    // the same for both the b8_ layout and the older one, whatever the lookup result, so the
    // cursor always moves by the full token size.
    std::string externName(Cursor& cur)
    {
        if (b8_) {
            int ref = cur.u16(), idx = cur.u16();
            cur.take(2);
            if (!c_.refs || static_cast<std::size_t>(ref) >= c_.refs->size())
                return "#REF!";
            const auto& r = (*c_.refs)[static_cast<std::size_t>(ref)];
            if (!c_.books || r.supbook < 0 || static_cast<std::size_t>(r.supbook) >= c_.books->size())
                return "#REF!";
            const auto& book = (*c_.books)[static_cast<std::size_t>(r.supbook)];
            // A name in this workbook comes from c_.names, and one in another book from that
            // book's externNames list.
            return book.own ? nameAt(c_.names, idx) : nameAt(&book.externNames, idx);
        }
        int ext = static_cast<std::int16_t>(cur.u16());
        cur.take(8);
        int idx = cur.u16();
        cur.take(12);
        if (ext < 0)
            return nameAt(c_.names, idx);
        if (!c_.externSheets || ext == 0 || static_cast<std::size_t>(ext) > c_.externSheets->size())
            return "#REF!";
        return nameAt(&(*c_.externSheets)[static_cast<std::size_t>(ext) - 1].externNames, idx);
    }

    std::string arrayConstant()
    {
        int cols, rows;
        // With b8_ both sizes are stored one less than their value. The older layout stores the
        // column count directly, with 0 meaning 256.
        if (b8_) {
            cols = tail_.u8() + 1;
            rows = tail_.u16() + 1;
        } else {
            cols = tail_.u8();
            if (cols == 0)
                cols = 256;
            rows = tail_.u16();
        }
        if (!tail_.ok())
            return "Bad element ID#-1 in array";
        // Every value takes at least 4 bytes (2 before BIFF8): never trust the counts alone.
        std::size_t count = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
        // A 256 x 65536 array could claim millions of values from a tiny record, so the smallest
        // possible size of all values must fit in the remaining bytes before the loop starts.
        if (!tail_.has(count * (b8_ ? 4 : 2)))
            return "Bad element ID#-1 in array";
        // Rows are split by ';' and values by ','. These separators are fixed and do not use
        // c_.argSeparator. One row holding 1 and "x" gives {1,"x"}.
        std::string out = "{";
        for (int r = 0; r < rows; ++r) {
            if (r)
                out += ';';
            for (int c = 0; c < cols; ++c) {
                if (c)
                    out += ',';
                int type = tail_.u8();
                switch (type) {
                // Type 0 skips its 8 bytes and writes nothing, leaving an empty slot between the
                // separators.
                case 0x00: tail_.take(8); break;
                case 0x01: out += numberText(tail_.f64()); break;
                case 0x02: {
                    std::string s;
                    if (b8_) {
                        int n = tail_.u16();
                        int flags = tail_.u8();
                        // Flag bit 0 marks two bytes per character, so 3 characters take 6 bytes.
                        auto bytes = tail_.take(static_cast<std::size_t>(n) * ((flags & 1) ? 2 : 1));
                        if (flags & 1)
                            appendUtf16le(s, bytes);
                        else
                            appendLatin1(s, bytes);
                    } else {
                        int n = tail_.u8();
                        s = decodeString8(tail_.take(static_cast<std::size_t>(n)));
                    }
                    out += quoted(s);
                    break;
                }
                case 0x04: {
                    int v = tail_.u8();
                    tail_.take(7);
                    out += v ? c_.strTrue : c_.strFalse;
                    break;
                }
                case 0x10: {
                    int v = tail_.u8();
                    tail_.take(7);
                    out += errorText(v);
                    break;
                }
                // An unknown type stops the array here, because its size is unknown and the values
                // after it cannot be found.
                default: return "Bad element ID#" + std::to_string(type) + " in array";
                }
                if (!tail_.ok())
                    return "Bad element ID#" + std::to_string(type) + " in array";
            }
        }
        return out + "}";
    }

    // Pops argc operands so that args[0] is the earliest one pushed; arguments the stack lacks
    // come back empty. A negative argc is treated as zero.
    void callFunction(int index, int argc, bool variable)
    {
        std::vector<std::string> args(static_cast<std::size_t>(std::max(argc, 0)));
        for (std::size_t i = args.size(); i-- > 0;)
            args[i] = pop();
        std::string name;
        std::size_t first = 0;
        // For index 255 the first popped operand is the function's name, pushed earlier by a name
        // token. It is used as the name and left out of the argument list.
        if (variable && index == 255) {
            name = args.empty() ? std::string("#NAME?") : args[0];
            first = 1;
        } else if (const Function* f = findFunction(index))
            name = f->name;
        else
            name = "#NAME?";
        std::string out = name + "(";
        for (std::size_t i = first; i < args.size(); ++i) {
            if (i > first)
                out += c_.argSeparator;
            out += args[i];
        }
        push(out + ")");
    }

    bool step()
    {
        const std::uint8_t ptg = tok_.u8();
        // Tokens 0x20 to 0x7F come in three variants that differ only in bits 5 and 6, and those
        // bits are folded away: 0x44 and 0x64 both become 0x24. Tokens below 0x20 are kept as they
        // are, and tokens of 0x80 and up fall through to failure.
        const std::uint8_t base = ptg >= 0x20 && ptg < 0x80 ? static_cast<std::uint8_t>((ptg & 0x1F) | 0x20) : ptg;
        static const char* const binary[] = {"+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>", " ", ",", ":"};
        std::string s;
        switch (base) {
        case 0x01:
        case 0x02:
            tok_.take(b2_ ? 3 : 4);
            push("<Shared>");
            break;
        case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A:
        case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x11: {
            // The right operand is on top of the stack, so it is popped first. No parentheses are
            // added; they appear only where a 0x15 token asks for them. Tokens 1, 2, 0x03 give
            // "1+2".
            std::string b = pop(), a = pop();
            a += binary[base - 0x03];
            a += b;
            push(std::move(a));
            break;
        }
        case 0x12:
        case 0x13: {
            std::string operand = pop();
            s.reserve(operand.size() + 1);
            s += base == 0x12 ? '+' : '-';
            s += operand;
            push(std::move(s));
            break;
        }
        case 0x14: push(pop() + "%"); break;
        case 0x15: {
            std::string operand = pop();
            s.reserve(operand.size() + 2);
            s += '(';
            s += operand;
            s += ')';
            push(std::move(s));
            break;
        }
        // Pushes an empty operand, which takes a slot like any other text, for example as a blank
        // function argument.
        case 0x16: push(""); break;
        case 0x17: {
            int n = tok_.u8();
            if (b8_) {
                int flags = tok_.u8();
                auto bytes = tok_.take(static_cast<std::size_t>(n) * ((flags & 1) ? 2 : 1));
                if (flags & 1)
                    appendUtf16le(s, bytes);
                else
                    appendLatin1(s, bytes);
            } else
                s = decodeString8(tok_.take(static_cast<std::size_t>(n)));
            if (!tok_.ok())
                return fail(ptg);
            push(quoted(s));
            break;
        }
        case 0x19: {
            int type = tok_.u8();
            int data = b2_ ? tok_.u8() : tok_.u16();
            // Only the jump table is skipped, taking data + 1 entries of one or two bytes each.
            // The type bits other than 0x04 and 0x10 push nothing.
            if (type & 0x04) // choose: jump table of data + 1 offsets
                tok_.take(static_cast<std::size_t>(data + 1) * (b2_ ? 1 : 2));
            if (!tok_.ok())
                return fail(ptg);
            // This type bit wraps the operand on top of the stack in SUM( ).
            if (type & 0x10)
                push("SUM(" + pop() + ")");
            break;
        }
        case 0x1A: // external reference prefix of old versions
            tok_.take(b2_ ? 7 : 10);
            // The prefix sticks to every later cell and area token until a 0x1B token clears it.
            pendingPrefix_ = "[EXTERN ???]:";
            break;
        case 0x1B:
            tok_.take(b2_ ? 3 : 4);
            pendingPrefix_.clear();
            break;
        case 0x1C:
        case 0x1D: {
            int v = tok_.u8();
            if (!tok_.ok())
                return fail(ptg);
            // The byte is an error code for 0x1C and a boolean for 0x1D.
            push(base == 0x1C ? errorText(v) : v ? c_.strTrue : c_.strFalse);
            break;
        }
        case 0x1E: {
            int v = tok_.u16();
            if (!tok_.ok())
                return fail(ptg);
            // An unsigned 16-bit integer, so 0xFFFF gives "65535".
            push(std::to_string(v));
            break;
        }
        case 0x1F: {
            double v = tok_.f64();
            if (!tok_.ok())
                return fail(ptg);
            push(numberText(v));
            break;
        }
        case 0x20:
            // The token only reserves bytes; the values are read from the trailing span. The
            // trailing cursor is shared, so arrays must be decoded in token order.
            tok_.take(b2_ ? 6 : 7);
            if (!tok_.ok())
                return fail(ptg);
            push(arrayConstant());
            break;
        case 0x21: {
            int index = b4plus_ ? tok_.u16() : tok_.u8();
            if (!tok_.ok())
                return fail(ptg);
            const Function* f = findFunction(index);
            // A function missing from the list gets no arguments and is written as #NAME?().
            callFunction(index, f ? fixedArgs(*f, c_.grade) : 0, false);
            break;
        }
        case 0x22: {
            // The argument count uses the low 7 bits. An index with bit 15 set becomes -1, which
            // no entry matches, so the call is written as #NAME?.
            int argc = tok_.u8() & 0x7F;
            int index = b4plus_ ? tok_.u16() : tok_.u8();
            if (!tok_.ok())
                return fail(ptg);
            callFunction((index & 0x8000) ? -1 : index, argc, true);
            break;
        }
        case 0x23: {
            int idx = tok_.u16();
            // The name index is followed by fields of a width that depends on the grade. They are
            // skipped so the next token starts at the right byte.
            tok_.take(b8_ ? 2 : b5_ ? 12 : b2_ ? 5 : 8);
            if (!tok_.ok())
                return fail(ptg);
            push(nameAt(c_.names, idx));
            break;
        }
        case 0x24:
        case 0x2C:
            // 0x2C is the relative form: its fields are offsets from the context cell.
            if (!cell(tok_, base == 0x2C, s))
                return fail(ptg);
            push(pendingPrefix_ + s);
            break;
        case 0x25:
        case 0x2D:
            if (!area(tok_, base == 0x2D, s))
                return fail(ptg);
            push(pendingPrefix_ + s);
            break;
        case 0x26:
        case 0x27:
        case 0x28: {
            // These tokens push no text and only skip their header, so the tokens that follow them
            // produce what is shown.
            tok_.take(4);
            if (b2_)
                tok_.u8();
            else
                tok_.u16();
            if (!tok_.ok())
                return fail(ptg);
            // With b8_ this token's list, 8 bytes per entry, sits in the trailing span and has to
            // be skipped so that a later array constant reads its own bytes.
            if (base == 0x26 && b8_) {
                int n = tail_.u16();
                tail_.take(static_cast<std::size_t>(n) * 8);
            }
            break;
        }
        case 0x29:
        case 0x2E:
        case 0x2F:
            // Only a size field is consumed, and nothing is pushed.
            tok_.take(b2_ ? 1 : 2);
            break;
        case 0x2A:
            // These skip the bytes of a cell (0x2A) or an area (0x2B) and write the reference as
            // #REF!.
            tok_.take(b8_ ? 4 : 3);
            push("#REF!");
            break;
        case 0x2B:
            tok_.take(b8_ ? 8 : 6);
            push("#REF!");
            break;
        case 0x38:
            // Only accepted for grades 2 and below. The argument count is read, one more byte is
            // skipped, and since the call has no index it is written as #NAME?.
            if (c_.grade > 2)
                return fail(ptg);
            {
                int argc = tok_.u8();
                tok_.u8();
                callFunction(-1, argc, false);
            }
            break;
        case 0x39:
            // 3-D and extern tokens exist only from b5_ on. Below that they are treated as
            // unknown.
            if (!b5_)
                return fail(ptg);
            push(externName(tok_));
            break;
        case 0x3A:
        case 0x3B:
        case 0x3C:
        case 0x3D: {
            if (!b5_)
                return fail(ptg);
            std::string pre = prefix3d(tok_);
            if (base == 0x3A || base == 0x3B) {
                if (!(base == 0x3A ? cell(tok_, false, s) : area(tok_, false, s)))
                    return fail(ptg);
            } else {
                // The bytes of the deleted cell or area are skipped, and the sheet prefix is still
                // written before #REF!.
                tok_.take(base == 0x3C ? (b8_ ? 4 : 3) : (b8_ ? 8 : 6));
                s = "#REF!";
            }
            push(pre + s);
            break;
        }
        default: return fail(ptg);
        }
        // A case may have read past the end without checking, and this final check turns that into
        // a failure.
        if (!tok_.ok())
            return fail(ptg);
        return true;
    }

    // Pushes the unknown-token marker and returns false so that run stops decoding.
    bool fail(std::uint8_t ptg)
    {
        unknown(ptg);
        return false;
    }
};

} // namespace

const char* errorText(int code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#???";
    }
}

// Columns use base-26 letters with no zero digit: column 0 is A, 25 is Z, and 26 gives 26 % 26 = 0
// for 'A' and then 26 / 26 - 1 = 0 for another 'A', which makes AA. Row 4, column 27, both
// absolute, gives $AB$5.
std::string cellName(int row, int col, bool rowRelative, bool colRelative)
{
    std::string letters;
    int c = col;
    do {
        letters.insert(letters.begin(), static_cast<char>('A' + c % 26));
        c = c / 26 - 1;
    } while (c >= 0);
    std::string out;
    if (!colRelative)
        out += '$';
    out += letters;
    if (!rowRelative)
        out += '$';
    out += std::to_string(row + 1);
    return out;
}

std::string formulaText(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> trailing,
                        const FormulaContext& context)
{
    // A new Decoder is made for each call, so no state carries over from one formula to the next.
    return Decoder(tokens, trailing, context).run();
}

} // namespace okv::xls
