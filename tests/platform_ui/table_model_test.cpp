// The Qt table model over the model code's grids, checked by Qt's own model
// tester while the grid is read, edited and replaced.

#include "platform/qt/table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace okv;

namespace {

// A grid whose second column is editable and refuses texts holding a '!'.
class Editable final : public TableSource {
public:
    // `rows` and `cells` are public so the tests can change the grid under the model. Cells are
    // stored two per row, with (r, c) at r*2+c, so (2, 1) is `cells[5]`.
    int rows = 3;
    std::vector<std::string> cells = std::vector<std::string>(6);
    int rowCount() const override { return rows; }
    int columnCount() const override { return 2; }
    std::string text(int r, int c) const override { return cells[static_cast<std::size_t>(r * 2 + c)]; }
    std::string heading(int c) const override { return c == 0 ? "Code" : "Price"; }
    bool editable(int, int c) const override { return c == 1; }
    bool setText(int r, int c, const std::string& t) override
    {
        // A refused text leaves the cell as it was.
        if (t.find('!') != std::string::npos)
            return false;
        cells[static_cast<std::size_t>(r * 2 + c)] = t;
        return true;
    }
};

} // namespace

class TableModelTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheGridWithHeadings()
    {
        TextTable grid(4, 3);
        grid.set(1, 2, "Price");
        // The grid has rows 0 to 3, so row 4 is outside and `set` refuses it.
        QVERIFY(!grid.set(4, 0, "outside"));
        TableModel model(grid);
        // The tester keeps checking the model's consistency for as long as it lives, and reports
        // through QtTest.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("Price"));
        // The vertical heading is the row number counted from 1, so row 0 shows 1.
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
        QVERIFY(!(model.flags(model.index(1, 2)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(1, 2), QStringLiteral("x")));
    }

    void editsGoBackToTheGridAndRefusalsKeepTheCell()
    {
        Editable grid;
        TableModel model(grid);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Price"));
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("1299")));
        QCOMPARE(grid.cells[1], std::string("1299"));
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("12!")));
        QCOMPARE(grid.cells[1], std::string("1299"));
        // Column 0 is not editable, so `setData` refuses it.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("A0")));
        // The grid grows: the view hears of it through a reset.
        grid.rows = 2;
        grid.cells.resize(4);
        model.reset();
        QCOMPARE(model.rowCount(), 2);
    }

    void refreshKeepsTheViewsSizesUnlessTheGridChangedSize()
    {
        Editable grid;
        TableModel model(grid);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy headings(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        grid.cells[5] = "975";
        // At the same size, `refresh` sends one `dataChanged` covering (0, 0) to (2, 1) and one
        // header change, and no reset.
        model.refresh();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(headings.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(2, 1));
        QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("975"));
        grid.rows = 1;
        // A changed row count makes `refresh` reset the model instead.
        model.refresh();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 1);
    }
};

QTEST_MAIN(TableModelTest)
#include "table_model_test.moc"
