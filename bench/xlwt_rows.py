"""xlwt_rows.py OUT.xls [ROWS]: python3-xlwt writing the same cells as
bench/xls_write_rows; prints the seconds the writing took."""
import sys
import time

import xlwt


def main(path, rows):
    start = time.perf_counter()
    book = xlwt.Workbook()
    sheet = book.add_sheet("Sheet1")
    for r in range(rows):
        price = (r % 5000) * 1.25 + 10
        sheet.write(r, 0, "PN%06d" % r)
        sheet.write(r, 1, "NTAB%04d" % ((r * 7919) % 10000))
        sheet.write(r, 2, "Telephone system part, type %d" % (r % 40))
        sheet.write(r, 3, price)
        sheet.write(r, 4, price * 0.8)
    book.save(path)
    print("seconds: %.4f" % (time.perf_counter() - start))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 60000)
