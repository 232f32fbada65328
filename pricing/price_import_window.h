#pragma once
// The price-import window TPricing_Form: the view of the PriceImport model.
// It owns no rule: each widget event is forwarded to the model operation, then
// every widget is refreshed from the model with its signals blocked. Created
// once at start-up and shown modally; the grid keeps its contents between
// showings until the next import.
//
// The grid StringGrid1 shows the spreadsheet's cells as the file draws them:
// each data cell fills its whole place with the format's fill colour and
// draws its own one-pixel borders (the view draws no grid lines of its own),
// in the format's font and alignment; rows and columns grow to fit what is
// drawn.

#include "platform/dialog_port.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/qt_dialog_port.h"
#include "platform/qt/table_model.h"
#include "pricing/price_import.h"
#include "pricing/price_tables.h"

#include <QDialog>
#include <QFont>
#include <QStyledItemDelegate>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace okv {

class ResourceCalculator;

// Draws the data cells of the import grid from the model's cell looks.
class ImportCellDelegate final : public QStyledItemDelegate {
public:
    ImportCellDelegate(PriceImport& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The screen font a view cell's text is drawn in.
    QFont cellFont(const QModelIndex& index) const;
    static QFont screenFont(const xls::TXLSFont& f);

    // Called when drawing a cell made its row or column grow.
    std::function<void()> onGrown;

private:
    PriceImport& model_;
};

class PriceImportWindow final : public QDialog {
    Q_OBJECT
public:
    // Message boxes go through `dialogs`; without one, the window shows its
    // own boxes over itself. The language is the main window's.
    explicit PriceImportWindow(const ResourceCalculator& app, QWidget* parent = nullptr,
                               DialogPort* dialogs = nullptr);
    ~PriceImportWindow() override;

    // Shows the window modally until it is closed.
    int showModal();

    PriceImport& model() { return model_; }
    TableModel& tableModel() { return tableModel_; }
    ImportCellDelegate& cellDelegate()
    {
        ensureBuilt();
        return *delegate_;
    }

    // The open dialog OpenXLS, replaceable for tests.
    FileChooser chooseFile = showFileDialog;
    // What OpenXLS asks for: title "Import Price List", filter "Excel (.xls) (*.xls)".
    static FileRequest openXlsRequest();

    // Widgets, for the tests.
    QTableView* StringGrid1() const { ensureBuilt(); return StringGrid1_; }
    QLabel* Label1() const { ensureBuilt(); return Label1_; }
    QProgressBar* Progress() const { ensureBuilt(); return Progress_; }
    QPushButton* OpenBtn() const { ensureBuilt(); return OpenBtn_; }
    QPushButton* OkBtn() const { ensureBuilt(); return OkBtn_; }
    QPushButton* CancelBtn() const { ensureBuilt(); return CancelBtn_; }
    QMenu* File1() const { ensureBuilt(); return File1_; }
    QAction* OpenItem() const { ensureBuilt(); return OpenItem_; }
    QAction* SaveItem() const { ensureBuilt(); return SaveItem_; }
    QAction* CloseItem() const { ensureBuilt(); return CloseItem_; }

    // The widget events.
    void OpenBtnClick();
    void OpenItemClick();
    void OkBtnClick();
    void SaveItemClick();
    void CancelBtnClick();
    void CloseItemClick();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // Escape and the close box: exit without saving.
    void reject() override;

private:
    // Message boxes of the model, shown without the busy cursor.
    class PausingPort final : public DialogPort {
    public:
        PausingPort(DialogPort& inner, BusyCursor& cursor) : inner_(inner), cursor_(cursor) {}
        DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override;

    private:
        DialogPort& inner_;
        BusyCursor& cursor_;
    };

    // The widgets are made when first needed (the program starts without them).
    void ensureBuilt() const
    {
        if (!StringGrid1_)
            const_cast<PriceImportWindow*>(this)->buildContents();
    }
    void buildContents();
    void run(const std::function<void()>& op);
    void refresh();
    void applySizes();
    void sizesGrown();
    std::optional<std::string> chooseXls();

    const ResourceCalculator& app_;
    QtDialogPort ownDialogs_;
    BusyCursor cursor_;
    PausingPort dialogs_;
    PriceImport model_;
    ImportTable table_;
    TableModel tableModel_;
    std::uint64_t shownGeneration_ = 0;
    bool sizesPending_ = false;
    bool applyingSizes_ = false;

    QMenuBar* PricingMenu_ = nullptr;
    QMenu* File1_ = nullptr;
    QAction* OpenItem_ = nullptr;
    QAction* SaveItem_ = nullptr;
    QAction* CloseItem_ = nullptr;
    QStackedWidget* top_ = nullptr; // Label1 with Progress over it
    QLabel* Label1_ = nullptr;
    QProgressBar* Progress_ = nullptr;
    QTableView* StringGrid1_ = nullptr;
    ImportCellDelegate* delegate_ = nullptr;
    QPushButton* OpenBtn_ = nullptr;
    QPushButton* OkBtn_ = nullptr;
    QPushButton* CancelBtn_ = nullptr;
};

} // namespace okv
