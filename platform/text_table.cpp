/*
 * Stores the grid row by row in one vector, with cell (r, c) at r * columns + c.
 */
#include "platform/text_table.h"

#include <algorithm>

namespace okv {

// Negative sizes become 0, giving an empty grid.
TextTable::TextTable(int rows, int columns)
    : rows_(std::max(0, rows)), columns_(std::max(0, columns)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_))
{
}

const std::string& TextTable::cell(int row, int column) const
{
    // Positions outside the grid get a reference to this one shared empty string.
    static const std::string empty;
    return contains(row, column) ? at(row, column) : empty;
}

bool TextTable::set(int row, int column, std::string text)
{
    if (!contains(row, column))
        return false;
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] =
        std::move(text);
    return true;
}

void TextTable::clearRows(int from, int to)
{
    from = std::clamp(from, 0, rows_);
    // to is kept at least from: clearRows(5, 2) empties nothing.
    to = std::clamp(to, from, rows_);
    for (int r = from; r < to; ++r)
        for (int c = 0; c < columns_; ++c)
            set(r, c, {});
}

} // namespace okv
