#pragma once
// The saved-pricing window TSaved_Pricing: the view of the PriceEditor model.
// It owns no rule: each widget event is forwarded to the model operation, then
// every widget is refreshed from the model with its signals blocked. Created
// once at start-up, shown modally, and refilled from the price store each
// time it is shown.
//
// The grid SavedPrcGrd edits every cell in place: typing or F2 starts an
// edit, Tab and Shift+Tab move between cells, and columns can be resized.

#include "platform/dialog_port.h"
#include "platform/qt/qt_dialog_port.h"
#include "platform/qt/table_model.h"
#include "pricing/price_editor.h"
#include "pricing/price_tables.h"

#include <QDialog>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;

namespace okv {

class ResourceCalculator;

class SavedPricingWindow final : public QDialog {
    Q_OBJECT
public:
    // Message boxes go through `dialogs`; without one, the window shows its
    // own boxes over itself. The language is the main window's.
    explicit SavedPricingWindow(const ResourceCalculator& app, QWidget* parent = nullptr,
                                DialogPort* dialogs = nullptr);
    ~SavedPricingWindow() override;

    // Shows the window modally until it is closed.
    int showModal();

    PriceEditor& model() { return model_; }
    TableModel& tableModel() { return tableModel_; }

    // Widgets, for the tests.
    QTableView* SavedPrcGrd() const { ensureBuilt(); return SavedPrcGrd_; }
    QProgressBar* ProgressBar1() const { ensureBuilt(); return ProgressBar1_; }
    QPushButton* OkButton() const { ensureBuilt(); return OkButton_; }
    QPushButton* CancelBtn() const { ensureBuilt(); return CancelBtn_; }
    QPushButton* ClearBtn() const { ensureBuilt(); return ClearBtn_; }
    QMenu* File1() const { ensureBuilt(); return File1_; }
    QAction* SaveItem() const { ensureBuilt(); return SaveItem_; }
    QAction* CancelItem() const { ensureBuilt(); return CancelItem_; }

    // The widget events.
    void OkButtonClick();
    void SaveItemClick();
    void ClearBtnClick();
    void CancelBtnClick();
    void CancelItemClick();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    // Escape and the close box: exit without saving.
    void reject() override;

private:
    // The widgets are made when first needed (the program starts without them).
    void ensureBuilt() const
    {
        if (!SavedPrcGrd_)
            const_cast<SavedPricingWindow*>(this)->buildContents();
    }
    void buildContents();
    void run(const std::function<void()>& op);
    // Writes a cell still being typed to the grid and closes its editor (a
    // Save from the menu keeps the cell's editor open).
    void commitOpenEdit();
    // Column widths at a showing: the grid's, widened to the codes and
    // headings the font draws wider.
    void fitColumns();
    int gridWidth() const;
    void refresh();

    const ResourceCalculator& app_;
    QtDialogPort ownDialogs_;
    PriceEditor model_;
    EditorTable table_;
    TableModel tableModel_;
    std::uint64_t shownGeneration_ = 0;
    bool saving_ = false;
    bool sized_ = false; // the first showing sized the window

    QMenuBar* MainMenu1_ = nullptr;
    QMenu* File1_ = nullptr;
    QAction* SaveItem_ = nullptr;
    QAction* CancelItem_ = nullptr;
    QTableView* SavedPrcGrd_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QPushButton* OkButton_ = nullptr;
    QPushButton* CancelBtn_ = nullptr;
    QPushButton* ClearBtn_ = nullptr;
};

} // namespace okv
