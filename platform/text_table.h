#pragma once
// A grid of text cells as the model code keeps it (the parts table, the
// price-import grid, the saved-price editor). Windows show it through one
// Qt table model (platform/qt/table_model.h); nothing here knows Qt.

#include <cstddef>
#include <string>
#include <vector>

namespace okv {

// What a grid view reads and, for editable cells, writes.
class TableSource {
public:
    virtual ~TableSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual std::string text(int row, int column) const = 0;
    // A column's heading as the view's header shows it (none by default).
    virtual std::string heading(int /*column*/) const { return {}; }
    virtual bool editable(int /*row*/, int /*column*/) const { return false; }
    // Edits an editable cell; false when the edit is not taken.
    virtual bool setText(int /*row*/, int /*column*/, const std::string& /*text*/) { return false; }
};

// A fixed-size grid of texts; every cell starts empty. Positions outside the
// grid read as empty and are never written.
class TextTable final : public TableSource {
public:
    TextTable(int rows, int columns);

    int rowCount() const override { return rows_; }
    int columnCount() const override { return columns_; }
    std::string text(int row, int column) const override { return contains(row, column) ? at(row, column) : std::string(); }
    const std::string& cell(int row, int column) const;
    // False (and nothing written) outside the grid.
    bool set(int row, int column, std::string text);
    // Empties every cell of rows [from, to).
    void clearRows(int from, int to);
    bool contains(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }

private:
    const std::string& at(int row, int column) const
    {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
    }
    int rows_;
    int columns_;
    std::vector<std::string> cells_;
};

} // namespace okv
