// xls_write_rows OUT.xls [ROWS]: writes ROWS (60000) rows of 5 cells as a
// version-8 workbook once, and prints the seconds the writer took. Used by
// bench/xls_write_vs_xlwt for time and peak memory of a whole process.

#include "parts_rows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: xls_write_rows OUT.xls [ROWS]\n");
        return 2;
    }
    const int rows = argc > 2 ? std::atoi(argv[2]) : 60000;
    try {
        auto start = std::chrono::steady_clock::now();
        okv::xls::TXLSWrite w;
        w.SetXLSVersion(okv::xls::xls97);
        w.FileName = argv[1];
        w.OpenFile();
        okv::bench::writePartsRows(w, rows);
        w.CloseFile();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("seconds: %.4f\n", took.count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
