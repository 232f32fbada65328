// Formula texts from token lists: operators, constants, references of each
// version, names, functions, array constants and the fallback texts.

#include "xls/formula_text.h"
#include "xls_read_support.h"

#include <gtest/gtest.h>

using okv::xls::FormulaContext;
using xlstest::Bytes;

namespace {

// Lookup tables for the contexts built below. context() stores the addresses of these vectors, so
// a context must not outlive the Tables object it came from.
struct Tables {
    std::vector<std::string> sheets{"Sheet1", "Price List", "Data"};
    // The name cases show that a name index picks the element at that position: index 1 gives Rate
    // and index 2 gives Print_Area. Element 0 is only a filler.
    std::vector<std::string> names{"<Np0>", "Rate", "Print_Area"};
    std::vector<FormulaContext::Ref> refs{{0, 1, 1}, {0, 0, 2}, {1, 0, 0}, {0, 0xFFFF, 0xFFFF}, {0, 0xFFFE, 0xFFFE}};
    // The flag of book 0 lets a tNameX through REF 0 resolve to the workbook's own names (index 2
    // gives Print_Area). Book 1 is not flagged, so its own list supplies ADDIN.FN for name 1.
    std::vector<FormulaContext::Book> books{{true, {"<Ep0>"}}, {false, {"<Ep0>", "ADDIN.FN"}}};
    // BIFF5 EXTERNSHEET entries as the older-version tests use them: index 1 picks the first entry
    // (Data) and index 2 picks the second, whose list gives EXT for name 1.
    std::vector<FormulaContext::ExternSheet> externSheets{{true, "Data", {"<Ep0>"}}, {false, "", {"<Ep0>", "EXT"}}};

    // row and col are zero-based and default to C5. They are the base for cell-relative tokens, so
    // an offset of one row up and one column right gives D4.
    FormulaContext context(int grade, int row = 4, int col = 2) const
    {
        FormulaContext c;
        c.grade = grade;
        c.row = row;
        c.col = col;
        c.sheetNames = &sheets;
        c.names = &names;
        c.refs = &refs;
        c.books = &books;
        c.externSheets = &externSheets;
        return c;
    }
};

// Renders a token list with the default context of the given grade. trailing holds the bytes after
// the tokens, which array constants read their elements from.
std::string text(const Tables& t, int grade, const Bytes& tokens, const Bytes& trailing = Bytes())
{
    return okv::xls::formulaText(tokens.b, trailing.b, t.context(grade));
}

// Builds a BIFF8 reference: a 16-bit row, then the column with bit 15 set for a relative row and
// bit 14 for a relative column. For example, (9, 27, true, true) gives AB10 and (0, 0, false,
// false) gives $A$1.
Bytes ref8(unsigned row, unsigned col, bool rowRel, bool colRel)
{
    return Bytes().u16(row).u16(col | (rowRel ? 0x8000 : 0) | (colRel ? 0x4000 : 0));
}

} // namespace

TEST(FormulaText, Biff8Tokens)
{
    Tables t;
    struct Case {
        const char* what;
        Bytes tokens;
        Bytes trailing;
        const char* text;
    };
    // Tokens are postfix: operands are pushed before their operator. For example, 2, 3, 4, then
    // multiply, add and parentheses yield (2+3*4). In the area case, both rows are relative and
    // the second column only column-relative, so it prints D2:D$13. Tokens cut short or unknown
    // stop the text with "Unknown ptg[..]" after whatever was rendered.
    const Case cases[] = {
        {"operators", Bytes().u8(0x1E).u16(2).u8(0x1E).u16(3).u8(0x1E).u16(4).u8(0x05).u8(0x03).u8(0x15), {}, "(2+3*4)"},
        {"comparison", Bytes().u8(0x1F).f64(0.8).u8(0x1D).u8(1).u8(0x0C), {}, "0.8>=TRUE"},
        {"unary and percent", Bytes().u8(0x1E).u16(5).u8(0x13).u8(0x14).u8(0x12), {}, "+-5%"},
        {"text with a quote", Bytes().u8(0x17).u8(4).u8(0).text8("a\"bc"), {}, "\"a\"\"bc\""},
        {"16-bit text", Bytes().u8(0x17).u8(2).u8(1).u16(0x3A9).u16(0x41), {}, "\"\xCE\xA9" "A\""},
        {"error constant", Bytes().u8(0x1C).u8(0x2A).u8(0x1C).u8(0x99).u8(0x08), {}, "#N/A&#???"},
        {"absolute and relative", Bytes().u8(0x44).add(ref8(0, 0, false, false)).u8(0x24).add(ref8(9, 27, true, true)).u8(0x03),
         {}, "$A$1+AB10"},
        {"area", Bytes().u8(0x25).u16(1).u16(12).u16(3 | 0xC000).u16(3 | 0x4000), {}, "D2:D$13"},
        {"relative to the cell", Bytes().u8(0x2C).u16(0xFFFF).u16(0xC001), {}, "D4"},
        {"3-D reference", Bytes().u8(0x3A).u16(0).add(ref8(1, 1, true, true)), {}, "'Price List'!B2"},
        {"3-D area over sheets", Bytes().u8(0x3B).u16(1).u16(0).u16(1).u16(0xC000).u16(0xC001), {}, "Sheet1:Data!A1:B2"},
        {"other workbook", Bytes().u8(0x3A).u16(2).add(ref8(0, 0, true, true)), {}, "[EXTERN ???]:A1"},
        {"deleted sheet", Bytes().u8(0x3A).u16(3).add(ref8(0, 0, true, true)), {}, "[DELETED]!A1"},
        {"unknown REF entry", Bytes().u8(0x3A).u16(9).add(ref8(0, 0, true, true)), {}, "<??? Ref3d>!A1"},
        {"deleted references", Bytes().u8(0x2A).u32(0).u8(0x3D).u16(0).u16(0).u16(0).u16(0).u16(0).u8(0x03), {},
         "#REF!+'Price List'!#REF!"},
        {"name", Bytes().u8(0x23).u16(1).u16(0).u8(0x1E).u16(2).u8(0x05), {}, "Rate*2"},
        {"name out of range", Bytes().u8(0x43).u16(7).u16(0), {}, "#REF!"},
        {"add-in function", Bytes().u8(0x39).u16(2).u16(1).u16(0).u8(0x1E).u16(1).u8(0x42).u8(2).u16(255), {},
         "ADDIN.FN(1)"},
        {"own name through tNameX", Bytes().u8(0x39).u16(0).u16(2).u16(0), {}, "Print_Area"},
        {"fixed function", Bytes().u8(0x1F).f64(2.5).u8(0x41).u16(25), {}, "INT(2.5)"},
        {"variable function", Bytes().u8(0x1E).u16(1).u8(0x16).u8(0x1E).u16(3).u8(0x42).u8(3).u16(4), {}, "SUM(1;;3)"},
        {"sum attribute and spaces", Bytes().u8(0x19).u8(0x40).u16(0x0100).u8(0x25).u16(0).u16(3).u16(0xC000).u16(0xC000).u8(0x19).u8(0x10).u16(0),
         {}, "SUM(A1:A4)"},
        {"choose jump table", Bytes().u8(0x1E).u16(2).u8(0x19).u8(0x04).u16(1).u16(4).u16(8).u8(0x1E).u16(7).u8(0x42).u8(2).u16(100),
         {}, "CHOOSE(2;7)"},
        {"array constant", Bytes().u8(0x60).u8(0).u32(0).u16(0),
         Bytes().u8(1).u16(1).u8(1).f64(1.5).u8(2).u16(1).u8(0).text8("x").u8(4).u8(1).u32(0).u16(0).u8(0).u8(0x10).u8(7).u32(0).u16(0).u8(0),
         "{1.5,\"x\";TRUE,#DIV/0!}"},
        {"broken array", Bytes().u8(0x40).u8(0).u32(0).u16(0), Bytes().u8(0).u16(0).u8(9).f64(1), "Bad element ID#9 in array"},
        {"array data missing", Bytes().u8(0x40).u8(0).u32(0).u16(0), Bytes().u8(200).u16(200), "Bad element ID#-1 in array"},
        {"shared formula member", Bytes().u8(0x01).u16(3).u16(2), {}, "<Shared>"},
        {"unknown token", Bytes().u8(0x1E).u16(1).u8(0x30).u8(0x1E).u16(2), {}, "1Unknown ptg[30]"},
        {"cut short", Bytes().u8(0x1E).u16(1).u8(0x1F).u16(0), {}, "1Unknown ptg[1F]"},
        {"operator without operands", Bytes().u8(0x03), {}, "+"},
    };
    // Every case is rendered at grade 6. The message names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(text(t, 6, c.tokens, c.trailing), c.text) << c.what;
}

// Grades 5, 3, 2 and 1 are read with their own layouts: BIFF5 uses 14-bit rows whose flags sit in
// the top bits, and BIFF2 to BIFF4 use 8-bit columns.
TEST(FormulaText, OlderVersions)
{
    Tables t;
    // BIFF5: 14-bit rows with flags, 8-bit columns, 3-D references through EXTERNSHEET.
    EXPECT_EQ(text(t, 5, Bytes().u8(0x44).u16(0xC000 | 9).u8(3)), "D10");
    EXPECT_EQ(text(t, 5, Bytes().u8(0x25).u16(1).u16(4).u8(0).u8(1)), "$A$2:$B$5");
    EXPECT_EQ(text(t, 5, Bytes().u8(0x2C).u16(0xC000 | 0x3FFF).u8(0xFF)), "B4"); // one up, one left of C5
    // An EXTERNSHEET index of 0xFFFF makes the following sheet numbers refer to this workbook.
    // Sheet 1 is 'Price List', quoted because its name holds a space.
    EXPECT_EQ(text(t, 5, Bytes().u8(0x3A).u16(0xFFFF).u32(0).u32(0).u16(1).u16(1).u16(0xC000).u8(0)), "'Price List'!A1");
    // Index 1 picks the first EXTERNSHEET entry, which is flagged as this workbook and named Data.
    // Index 2 picks the unflagged entry and gives the outside-workbook text.
    EXPECT_EQ(text(t, 5, Bytes().u8(0x3A).u16(1).u32(0).u32(0).u16(0xFFFF).u16(0xFFFF).u16(0xC000).u8(0)), "Data!A1");
    EXPECT_EQ(text(t, 5, Bytes().u8(0x3A).u16(2).u32(0).u32(0).u16(0).u16(0).u16(0xC000).u8(0)), "[EXTERN ???]:A1");
    // A BIFF5 name token through the second EXTERNSHEET entry takes name 1 of that entry's list,
    // EXT.
    EXPECT_EQ(text(t, 5, Bytes().u8(0x39).u16(2).u32(0).u32(0).u16(1).u32(0).u32(0).u32(0)), "EXT");
    EXPECT_EQ(text(t, 5, Bytes().u8(0x17).u8(3).text8("abc")), "\"abc\"");
    EXPECT_EQ(text(t, 5, Bytes().u8(0x23).u16(1).u32(0).u32(0).u32(0)), "Rate");
    // BIFF4: 16-bit function numbers; WEEKDAY takes one argument.
    EXPECT_EQ(text(t, 3, Bytes().u8(0x1E).u16(9).u8(0x41).u16(70)), "WEEKDAY(9)");
    // BIFF3 and BIFF2: 8-bit function numbers.
    EXPECT_EQ(text(t, 2, Bytes().u8(0x1E).u16(9).u8(0x41).u8(25)), "INT(9)");
    // In BIFF2, a variable function stores its argument count and then an 8-bit function number: 2
    // arguments, then SUM.
    EXPECT_EQ(text(t, 1, Bytes().u8(0x1E).u16(1).u8(0x1E).u16(2).u8(0x42).u8(2).u8(4)), "SUM(1;2)");
    EXPECT_EQ(text(t, 1, Bytes().u8(0x44).u16(0xC000).u8(0).u8(0x19).u8(0x10).u8(0)), "SUM(A1)");
    // The external-reference prefix of BIFF2 to BIFF4.
    EXPECT_EQ(text(t, 3, Bytes().u8(0x1A).u32(0).u32(0).u16(0).u8(0x44).u16(0xC000).u8(0).u8(0x1B).u32(0)),
              "[EXTERN ???]:A1");
}

TEST(FormulaText, WordsAndSeparatorOfTheCaller)
{
    Tables t;
    auto c = t.context(6);
    c.strTrue = "VRAI";
    c.strFalse = "FAUX";
    c.argSeparator = ",";
    Bytes tokens = Bytes().u8(0x1D).u8(1).u8(0x1D).u8(0).u8(0x42).u8(2).u16(36); // AND(TRUE;FALSE)
    EXPECT_EQ(okv::xls::formulaText(tokens.b, {}, c), "AND(VRAI,FAUX)");
    // cellName takes zero-based numbers and two flags that decide where a $ goes. With these
    // values, only the row gets one.
    EXPECT_EQ(okv::xls::cellName(65535, 255, false, true), "IV$65536");
}

TEST(FormulaText, HostileTokenListsStayBounded)
{
    Tables t;
    // A name of 255 characters repeated many times: the text stops growing.
    std::vector<std::string> longNames{"<Np0>", std::string(255, 'N')};
    auto c = t.context(6);
    c.names = &longNames;
    Bytes tokens;
    for (int i = 0; i < 1500; ++i)
        tokens.u8(0x23).u16(1).u16(0);
    std::string s = okv::xls::formulaText(tokens.b, {}, c);
    EXPECT_LT(s.size(), 20000u);
    EXPECT_EQ(s.substr(s.size() - 3), "...");
    // A function taking more arguments than the stack holds.
    EXPECT_EQ(text(t, 6, Bytes().u8(0x1E).u16(1).u8(0x42).u8(127).u16(4)).substr(0, 6), "SUM(;;");
}
