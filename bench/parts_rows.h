#pragma once
// The rows the writer benchmarks write: part number, order code,
// description, two prices. bench/xlwt_rows.py makes the very same cells.

#include "xls/xls_write.h"

#include <cstdio>
#include <string>

namespace okv::bench {

inline void writePartsRows(okv::xls::TXLSWrite& w, int rows)
{
    char part[16], code[16], desc[64];
    for (int r = 0; r < rows; ++r) {
        std::snprintf(part, sizeof part, "PN%06d", r);
        std::snprintf(code, sizeof code, "NTAB%04d", (r * 7919) % 10000);
        std::snprintf(desc, sizeof desc, "Telephone system part, type %d", r % 40);
        const double price = (r % 5000) * 1.25 + 10;
        w.WriteString(0, r, part, -1);
        w.WriteString(1, r, code, -1);
        w.WriteString(2, r, desc, -1);
        w.WriteNumber(3, r, price, -1);
        w.WriteNumber(4, r, price * 0.8, -1);
    }
}

} // namespace okv::bench
