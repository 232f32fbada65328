"""Prints what python3-xlrd reads from a workbook, one line a cell:
sheet lines "sheet NAME", cell lines "ROW,COL KIND VALUE [bold]", and
"width COL VALUE" for column widths. Used by the writer's peer tests."""
import sys

import xlrd


def main(path, formatting, encoding):
    book = xlrd.open_workbook(path, formatting_info=formatting, encoding_override=encoding)
    out = []
    for sheet in book.sheets():
        out.append("sheet %s" % sheet.name)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                # The kind of the stored value: xlrd types a version-4 number
                # by its number format, and such a file stores no formats.
                kind = "number" if isinstance(cell.value, float) else "text"
                value = cell.value if kind == "text" else repr(cell.value)
                line = "%d,%d %s %s" % (r, c, kind, value)
                if formatting:
                    font = book.font_list[book.xf_list[cell.xf_index].font_index]
                    # Bold is the weight (700); xlrd's own flag reads an
                    # option bit that files need not set.
                    if font.weight >= 700:
                        line += " bold"
                out.append(line)
        if formatting:
            for col in sorted(sheet.colinfo_map):
                out.append("width %d %d" % (col, sheet.colinfo_map[col].width))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    # A version-4 file names no code page: the reader takes the system's.
    main(sys.argv[1], sys.argv[2] == "1", sys.argv[3] if len(sys.argv) > 3 else None)
