#pragma once
// The two pricing grids as the windows' grid views read them (TableSource):
// the data cells only, the heading row as the column headings.
//
// Import grid StringGrid1: spreadsheet rows 1 to 499 and columns A to E
// (view row r, column c is grid cell (c + 1, r + 1)); read-only.
// Editor grid SavedPrcGrd: rows 1 to 212 (view row r is grid row r + 1), the
// five columns; every cell editable, edits going to the editor's model.

#include "platform/text_table.h"
#include "pricing/price_editor.h"
#include "pricing/price_import.h"

namespace okv {

class ImportTable final : public TableSource {
public:
    explicit ImportTable(const PriceImport& m) : m_(m) {}
    int rowCount() const override { return m_.rowCount() - 1; }
    int columnCount() const override { return m_.colCount() - 1; }
    std::string text(int row, int column) const override { return m_.Cells(column + 1, row + 1); }
    std::string heading(int column) const override { return m_.Cells(column + 1, 0); }
    // The model's grid position of a view cell.
    static int gridCol(int column) { return column + 1; }
    static int gridRow(int row) { return row + 1; }

private:
    const PriceImport& m_;
};

class EditorTable final : public TableSource {
public:
    explicit EditorTable(PriceEditor& m) : m_(m) {}
    int rowCount() const override { return m_.rowCount() - 1; }
    int columnCount() const override { return m_.colCount(); }
    std::string text(int row, int column) const override { return m_.Cells(column, row + 1); }
    std::string heading(int column) const override { return m_.Cells(column, 0); }
    bool editable(int row, int column) const override { return PriceEditor::editable(column, row + 1); }
    bool setText(int row, int column, const std::string& text) override { return m_.setCell(column, row + 1, text); }

private:
    PriceEditor& m_;
};

} // namespace okv
