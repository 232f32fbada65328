// price_import_setup OUT_DIR [ROWS] [KEYS]: the inputs of bench/import_prices.
// OUT_DIR/pricelist.xls: a version-8 price list of ROWS (60000) rows after a
// heading row (part number, order code, description, list price in the
// "#,##0.00" format, discounted price; every tenth list price a text with a
// currency sign). OUT_DIR/OKV.INI.base: a Desktop section and KEYS (20000)
// price keys, half of them for order codes the list's first rows hold, so the
// import both replaces keys in place and adds new ones.

#include "xls/xls_write.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

std::string orderCode(int row) { return "A0" + std::to_string(700000 + row); }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: price_import_setup OUT_DIR [ROWS] [KEYS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int rows = argc > 2 ? std::atoi(argv[2]) : 60000;
    const int keys = argc > 3 ? std::atoi(argv[3]) : 20000;
    try {
        okv::xls::TXLSWrite w;
        w.SetXLSVersion(okv::xls::xls97);
        w.FileName = dir + "/pricelist.xls";
        w.Sheets = {"Price List"};
        okv::xls::TCellFormat& money = w.Formats.Add();
        money.TextFormat = okv::xls::tf2Dec1000;
        w.OpenFile();
        const char* head[] = {"Part Number", "Order Code", "Description", "List Price", "Discounted Price"};
        for (int c = 0; c < 5; ++c)
            w.WriteString(c, 0, head[c], -1);
        char part[16], desc[64], text[32];
        for (int r = 1; r <= rows; ++r) {
            std::snprintf(part, sizeof part, "QX%06d", r);
            std::snprintf(desc, sizeof desc, "Telephone system part, type %d", r % 40);
            const double price = (r % 5000) * 1.25 + 10;
            w.WriteString(0, r, part, -1);
            w.WriteString(1, r, orderCode(r), -1);
            w.WriteString(2, r, desc, -1);
            if (r % 10 == 0) {
                std::snprintf(text, sizeof text, "$%d.%02d", static_cast<int>(price), r % 100);
                w.WriteString(3, r, text, -1);
            } else {
                w.WriteNumber(3, r, price, 0);
            }
            w.WriteNumber(4, r, price * 0.8, -1);
        }
        w.CloseFile();

        std::ofstream ini(dir + "/OKV.INI.base", std::ios::binary);
        ini << "[Desktop]\nTop=10\nLeft=10\nLanguage=0\nRegion=Europe\n[Pricing]\n";
        // Codes of rows 1 to 249 first (replaced by the import), then codes the list does not reach.
        for (int i = 0; i < keys / 2; ++i) {
            const int row = i < 249 ? i + 1 : 100000 + i;
            ini << "List_" << orderCode(row) << '=' << 1000 + i << '\n';
            ini << "Net_" << orderCode(row) << '=' << 800 + i << '\n';
        }
        if (!ini)
            throw std::runtime_error("cannot write " + dir + "/OKV.INI.base");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
