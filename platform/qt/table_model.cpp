/*
 * Serves a TableSource to Qt views as a flat table. Counts, texts and headings are read from the
 * source on each call, and edits go to the source's setText. rows_ and columns_ hold the size last
 * announced to the views, so refresh() can tell a changed size, which needs a full reset, from
 * texts that changed alone.
 */
#include "platform/qt/table_model.h"

namespace okv {

TableModel::TableModel(TableSource& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), rows_(source.rowCount()), columns_(source.columnCount())
{
}

// A flat table: no index has children.
int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_.rowCount(); }

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source_.columnCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // An invalid index (the root) holds nothing; checkIndex warns only of
    // an index of another model or outside the grid.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(source_.text(index.row(), index.column()));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section >= source_.columnCount())
            return {};
        return QString::fromStdString(source_.heading(section));
    }
    // Rows are numbered from 1: section 0 shows 1.
    return section < source_.rowCount() ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (source_.editable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !source_.editable(index.row(), index.column()))
        return false;
    // When the source refuses the edit, no change is signalled.
    if (!source_.setText(index.row(), index.column(), value.toString().toStdString()))
        return false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void TableModel::reset()
{
    // The known size is taken again between begin and end, so the views read the new grid
    // afterwards.
    beginResetModel();
    rows_ = source_.rowCount();
    columns_ = source_.columnCount();
    endResetModel();
}

void TableModel::refresh()
{
    if (source_.rowCount() != rows_ || source_.columnCount() != columns_) {
        reset();
        return;
    }
    if (columns_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    // An empty grid has no corner indexes to signal; for 3 rows and 2 columns the range runs from
    // (0,0) to (2,1).
    if (rows_ > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

} // namespace okv
