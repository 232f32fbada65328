#pragma once
// The one Qt table model over a grid of the model code (TableSource): the
// windows' grid views show it, and edits of editable cells go back to it.
// After the model code changed the grid, the window calls refresh() (or
// reset() when the whole grid was replaced).

#include "platform/text_table.h"

#include <QAbstractTableModel>

namespace okv {

class TableModel final : public QAbstractTableModel {
public:
    explicit TableModel(TableSource& source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The whole grid changed (its size may have too).
    void reset();
    // The grid's texts or headings changed: when its size is the one the
    // views know, every cell and heading is read again and the views keep
    // their column widths, row heights and selection; otherwise reset().
    void refresh();

private:
    TableSource& source_;
    int rows_ = 0;    // the size the views know
    int columns_ = 0;
};

} // namespace okv
