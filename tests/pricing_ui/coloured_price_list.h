#pragma once
// A price list as a supplier sends it, written by our own writer (BIFF8): a
// bold, centred heading row on a grey fill, every cell boxed, order codes in
// column B, long descriptions, list prices right-aligned on a light-yellow
// fill in the "#,##0.00" format, discounted prices bold on light green, and a
// section title row in bold italics on pale blue without borders.

#include "xls/xls_write.h"

#include <string>
#include <vector>

namespace okv::test {

struct PriceLine {
    const char* part;
    const char* code;
    const char* description;
    double list;
    double net;
};

// The colours the reader gives for the fills below (the default palette).
inline constexpr unsigned HeadingFill = 0xC0C0C0;
inline constexpr unsigned ListFill = 0xFFFF99;
inline constexpr unsigned NetFill = 0xCCFFCC;
inline constexpr unsigned TitleFill = 0x99CCFF;

inline const std::vector<PriceLine>& priceLines()
{
    static const std::vector<PriceLine> lines = {
        {"QCH20001", "A0747361", "OKV200 Base Unit", 2450, 1715},
        {"QCH40001", "A0747362", "OKV400 Base Unit", 3975, 2782.5},
        {"QEX10001", "A0747370", "Expansion chassis with fibre link, power supply and rack mounting kit", 1890, 1323},
        {"QVG16001", "P0TEST1", "Vega16+ digital station module, 16 ports", 1299, 975},
        {"QVG32001", "P0TEST2", "Vega32+ digital station module, 32 ports", 2199.99, 1650},
        {"QDT10001", "B0DTM01", "DTM digital trunk module (one PRI loop)", 1499, 1124.25},
        {"QDX30001", "B0DEXA3", "Dexa3 DSP card", 899, 674},
        {"QSET2401", "A0810024", "Digital telephone set, 24 keys, charcoal grey", 289, 216.75},
        {"QSET0801", "A0810008", "Digital telephone set, 8 keys", 189, 141.75},
    };
    return lines;
}

inline void writeColouredPriceList(const std::string& path)
{
    using namespace okv::xls;
    TXLSWrite w;
    w.SetXLSVersion(xls97);
    w.FileName = path;
    w.Sheets = {"Price List"};
    constexpr unsigned box = cbLeft | cbTop | cbRight | cbBottom;
    TCellFormat& heading = w.Formats.Add(); // 0
    heading.Font.Style = xfsBold;
    heading.CellColor = xc31; // grey 25 %
    heading.HorizAlignment = chaCenter;
    heading.Border = box;
    TCellFormat& text = w.Formats.Add(); // 1
    text.Border = box;
    TCellFormat& list = w.Formats.Add(); // 2
    list.TextFormat = tf2Dec1000;
    list.HorizAlignment = chaRight;
    list.CellColor = xc34; // light yellow
    list.Border = box;
    TCellFormat& net = w.Formats.Add(); // 3
    net.TextFormat = tf2Dec1000;
    net.HorizAlignment = chaRight;
    net.CellColor = xc35; // light green
    net.Font.Style = xfsBold;
    net.Border = box;
    TCellFormat& title = w.Formats.Add(); // 4
    title.Font.Style = xfsBold | xfsItalic;
    title.Font.Size = 12;
    title.CellColor = xc37; // pale blue
    w.OpenFile();
    const char* head[] = {"Quor Code", "A0 Code", "Description", "List Price", "Discounted Price"};
    for (int c = 0; c < 5; ++c)
        w.WriteString(c, 0, head[c], 0);
    w.WriteString(0, 1, "Chassis and modules", 4);
    int row = 2;
    for (const PriceLine& l : priceLines()) {
        w.WriteString(0, row, l.part, 1);
        w.WriteString(1, row, l.code, 1);
        w.WriteString(2, row, l.description, 1);
        w.WriteNumber(3, row, l.list, 2);
        w.WriteNumber(4, row, l.net, 3);
        ++row;
    }
    w.CloseFile();
}

} // namespace okv::test
