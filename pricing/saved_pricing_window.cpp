/*
 * Implements the saved-pricing dialog as a thin view over a PriceEditor model. The widgets are
 * built lazily by buildContents, reached through ensureBuilt from setVisible, run and the test
 * accessors. Every button and menu event goes through run, which builds if needed, commits any
 * cell still being typed, calls the matching model operation and then refreshes. refresh copies
 * the captions, the progress bar and the grid from the model, and ends the dialog with Accepted
 * once the model sets closeRequested. The model's onChanged hook also calls refresh while an
 * operation runs, and each showing reloads the model in the main window's language and refits the
 * columns.
 */
#include "pricing/saved_pricing_window.h"

#include "platform/qt/screen_fit.h"
#include "state/resource_calculator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace okv {

namespace {

// Converts with the string's explicit size, so the text does not depend on a terminating null and
// may hold any UTF-8 bytes.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A view section is the grid's column width plus its grid line.
constexpr int GridLine = 1;

// The window's first height; its width is the columns'. Both smaller on a
// smaller screen.
constexpr int InitialHeight = 540;
// The description column grows to its texts up to this width; longer
// descriptions are shown elided (their end as "...").
constexpr int MaxDescriptionWidth = 440;

} // namespace

// ------------------------------------------------------------------ window

SavedPricingWindow::SavedPricingWindow(const ResourceCalculator& app, QWidget* parent, DialogPort* dialogs)
    : QDialog(parent),
      app_(app),
      model_(dialogs ? *dialogs : static_cast<DialogPort&>(ownDialogs_)),
      table_(model_),
      tableModel_(table_)
{
    // ownDialogs_ is declared before model_, so it already exists when the model is bound to it in
    // the initialiser list; setParent ties it to this window for the case where no dialogs port
    // was passed. table_ and tableModel_ follow model_ in declaration order for the same reason.
    ownDialogs_.setParent(this);
    // The object name comes from the same PriceEditor::WindowName key that refresh uses to look up
    // the window's caption.
    setObjectName(q(std::string(PriceEditor::WindowName)));
    setModal(true);
    // The flags give a title bar with close and maximise boxes and no minimise box; the close box
    // ends in reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
}

// Called at most once: ensureBuilt calls it only while SavedPrcGrd_ is still null, and the grid is
// created here.
void SavedPricingWindow::buildContents()
{
    auto* layout = new QVBoxLayout(this);
    MainMenu1_ = new QMenuBar(this);
    MainMenu1_->setObjectName(QStringLiteral("MainMenu1"));
    // setMenuBar places the bar above the grid and the button row instead of adding it as a
    // stretched layout item.
    layout->setMenuBar(MainMenu1_);
    File1_ = MainMenu1_->addMenu(QString());
    File1_->setObjectName(QStringLiteral("File1"));
    // The menu and button texts start empty; refresh fills them from the model's captions, so they
    // follow the model's language.
    SaveItem_ = File1_->addAction(QString(), this, &SavedPricingWindow::SaveItemClick);
    SaveItem_->setObjectName(QStringLiteral("SaveItem"));
    CancelItem_ = File1_->addAction(QString(), this, &SavedPricingWindow::CancelItemClick);
    CancelItem_->setObjectName(QStringLiteral("CancelItem"));

    SavedPrcGrd_ = new QTableView(this);
    SavedPrcGrd_->setObjectName(QStringLiteral("SavedPrcGrd"));
    // The view reads and writes through tableModel_, which wraps table_ (the EditorTable), which
    // in turn forwards to model_; view row r is editor grid row r + 1.
    SavedPrcGrd_->setModel(&tableModel_);
    // AnyKeyPressed lets typing start an edit, EditKeyPressed covers F2, and the remaining
    // triggers open the editor by mouse.
    SavedPrcGrd_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    SavedPrcGrd_->setTabKeyNavigation(true);
    SavedPrcGrd_->setSelectionMode(QAbstractItemView::SingleSelection);
    SavedPrcGrd_->setSelectionBehavior(QAbstractItemView::SelectItems);
    SavedPrcGrd_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SavedPrcGrd_->setWordWrap(false);
    SavedPrcGrd_->setCornerButtonEnabled(false);
    // Hiding the vertical header leaves no row-number column, so the first visible column is the
    // editor's column 0.
    SavedPrcGrd_->verticalHeader()->hide(); // no fixed column
    QHeaderView* columns = SavedPrcGrd_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // A minimum of GridLine + 1, that is 2 pixels, lets a user drag a column almost shut without
    // the header refusing the size.
    columns->setMinimumSectionSize(GridLine + 1);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each section is the grid's width plus one pixel of grid line; for example a column width of
    // 64 gives a section of 65.
    for (int c = 0; c < PriceEditor::ColCount; ++c)
        columns->resizeSection(c, PriceEditor::ColWidths[static_cast<std::size_t>(c)] + GridLine);
    SavedPrcGrd_->setTextElideMode(Qt::ElideRight);
    QHeaderView* rows = SavedPrcGrd_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(GridLine + 1);
    // Fixed mode keeps every row at DefaultRowHeight + 1, so row heights do not follow cell
    // contents.
    rows->setDefaultSectionSize(PriceEditor::DefaultRowHeight + GridLine);
    layout->addWidget(SavedPrcGrd_, 1);

    auto* buttons = new QHBoxLayout;
    ClearBtn_ = new QPushButton(this);
    ClearBtn_->setObjectName(QStringLiteral("ClearBtn"));
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar's range matches the model's progress scale, so ProgressBar1Position can be shown
    // unchanged.
    ProgressBar1_->setRange(0, PriceEditor::ProgressMax);
    ProgressBar1_->setTextVisible(false);
    QSizePolicy keepPlace = ProgressBar1_->sizePolicy();
    // Retaining its size when hidden keeps the OK and Cancel buttons from shifting when the model
    // hides or shows the bar.
    keepPlace.setRetainSizeWhenHidden(true);
    ProgressBar1_->setSizePolicy(keepPlace);
    OkButton_ = new QPushButton(this);
    OkButton_->setObjectName(QStringLiteral("OkButton"));
    CancelBtn_ = new QPushButton(this);
    CancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    // Enter ends a cell's edit; it must not save and close the window.
    for (QPushButton* b : {ClearBtn_, OkButton_, CancelBtn_})
        b->setAutoDefault(false);
    connect(OkButton_, &QPushButton::clicked, this, &SavedPricingWindow::OkButtonClick);
    connect(CancelBtn_, &QPushButton::clicked, this, &SavedPricingWindow::CancelBtnClick);
    connect(ClearBtn_, &QPushButton::clicked, this, &SavedPricingWindow::ClearBtnClick);
    // Clear, which removes every price at once, stands apart from OK.
    buttons->addWidget(ClearBtn_);
    buttons->addSpacing(12);
    buttons->addWidget(ProgressBar1_, 1);
    buttons->addSpacing(12);
    buttons->addWidget(OkButton_);
    buttons->addWidget(CancelBtn_);
    layout->addLayout(buttons);

    // The save shows its progress row by row.
    model_.onChanged = [this] {
        refresh();
        if (saving_ && isVisible())
            ProgressBar1_->repaint();
    };
    // The first refresh fills every caption and loads the grid before the window is shown.
    refresh();
}

SavedPricingWindow::~SavedPricingWindow()
{
    // The model outlives this destructor body, so its hook must not point back into a window being
    // destroyed.
    model_.onChanged = nullptr;
    // tableModel_ is destroyed right after this body, but the view, as a child, is deleted later
    // by QDialog's destructor; detaching it first keeps the view from touching a destroyed model.
    if (SavedPrcGrd_)
        SavedPrcGrd_->setModel(nullptr);
}

// exec blocks until done is called; refresh calls done with Accepted when the model requests a
// close.
int SavedPricingWindow::showModal() { return exec(); }

// ------------------------------------------------------------------ events

void SavedPricingWindow::run(const std::function<void()>& op)
{
    // Building first makes run usable from tests before the window has ever been shown.
    ensureBuilt();
    // A cell still being typed is part of what the operation sees.
    commitOpenEdit();
    // The operation may change the model and close the window; refresh afterwards applies the
    // result and acts on closeRequested.
    op();
    refresh();
}

void SavedPricingWindow::commitOpenEdit()
{
    // An editor exists only while a cell is being edited; with none open there is nothing to
    // commit.
    QWidget* editor = SavedPrcGrd_->indexWidget(SavedPrcGrd_->currentIndex());
    if (!editor)
        return;
    QAbstractItemDelegate* delegate = SavedPrcGrd_->itemDelegateForIndex(SavedPrcGrd_->currentIndex());
    // commitData makes the view write the editor's text into the model through setText;
    // closeEditor then removes the editor, so the operation sees the typed value.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SavedPricingWindow::OkButtonClick()
{
    run([this] {
        // saving_ stays set for the whole save, which makes reject ignore Escape and the close box
        // and lets onChanged repaint the progress bar.
        saving_ = true;
        model_.OkButtonClick();
        saving_ = false;
    });
}

void SavedPricingWindow::SaveItemClick()
{
    run([this] {
        saving_ = true;
        model_.SaveItemClick();
        saving_ = false;
    });
}

void SavedPricingWindow::ClearBtnClick()
{
    run([this] { model_.ClearBtnClick(); });
}

void SavedPricingWindow::CancelBtnClick()
{
    run([this] { model_.CancelBtnClick(); });
}

void SavedPricingWindow::CancelItemClick()
{
    run([this] { model_.CancelItemClick(); });
}

void SavedPricingWindow::reject()
{
    // While a save is running, Escape and the close box do nothing.
    if (saving_)
        return;
    // Otherwise closing behaves exactly like the Cancel button, going through run and the model.
    CancelBtnClick();
}

void SavedPricingWindow::setVisible(bool visible)
{
    // Made before the window shows, so that the widgets show with it.
    if (visible)
        ensureBuilt();
    // The base call is what actually shows or hides the dialog and triggers showEvent.
    QDialog::setVisible(visible);
}

void SavedPricingWindow::showEvent(QShowEvent* e)
{
    // The model reloads for the main window's current language before the first paint, and refresh
    // shows the result.
    model_.FormActivate(app_.language());
    refresh();
    // Columns are fitted after the refresh so the size hints measure the newly loaded texts.
    fitColumns();
    // Only the first showing sets the size; later showings keep whatever size the user left.
    if (!sized_) {
        sized_ = true;
        // The width is the fitted columns' total from gridWidth; sizeOnScreen may shrink both
        // dimensions on a smaller screen.
        resize(sizeOnScreen(this, QSize(gridWidth(), InitialHeight)));
    }
    SavedPrcGrd_->scrollToTop();
    QDialog::showEvent(e);
}

void SavedPricingWindow::fitColumns()
{
    // The grid's widths are the least; a code or heading the font makes
    // wider than that is shown whole.
    QHeaderView* columns = SavedPrcGrd_->horizontalHeader();
    const QAbstractItemView* view = SavedPrcGrd_;
    for (int c = 0; c < PriceEditor::ColCount; ++c) {
        // The width is the largest of the grid width plus grid line, the heading's hint and the
        // contents' hint; for example 60 + 1 = 61, a heading hint of 80 and a content hint of 70
        // give 80.
        int width = std::max(PriceEditor::ColWidths[static_cast<std::size_t>(c)] + GridLine,
                             std::max(columns->sectionSizeHint(c), view->sizeHintForColumn(c)));
        // Column 2, the description, is capped at the larger of 440 and its grid width; a content
        // hint of 600 with a grid width of 200 gives 440, and texts beyond that are elided.
        if (c == 2)
            width = std::min(width, std::max(MaxDescriptionWidth, PriceEditor::ColWidths[2] + GridLine));
        columns->resizeSection(c, width);
    }
}

int SavedPricingWindow::gridWidth() const
{
    // The header's length is the sum of all column sections.
    const int columns = SavedPrcGrd_->horizontalHeader()->length();
    const int frame = 2 * SavedPrcGrd_->frameWidth();
    const int scrollBar = SavedPrcGrd_->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    // Adds the frame on both sides, the vertical scroll bar and the layout's side margins so all
    // columns fit without horizontal scrolling.
    return columns + frame + scrollBar + margins.left() + margins.right();
}

// --------------------------------------------------------------- refreshing

void SavedPricingWindow::refresh()
{
    // Before the widgets exist there is nothing to update.
    if (!SavedPrcGrd_)
        return;
    const auto caption = [this](std::string_view control) { return q(model_.caption(control)); };
    setWindowTitle(caption(PriceEditor::WindowName));
    File1_->setTitle(caption("File1"));
    SaveItem_->setText(caption("SaveItem"));
    CancelItem_->setText(caption("CancelItem"));
    OkButton_->setText(caption("OkButton"));
    CancelBtn_->setText(caption("CancelBtn"));
    ClearBtn_->setText(caption("ClearBtn"));
    {
        // The blocker keeps the value change from emitting signals while the model's state is
        // copied.
        const QSignalBlocker block(ProgressBar1_);
        ProgressBar1_->setValue(model_.ProgressBar1Position);
        ProgressBar1_->setVisible(model_.ProgressBar1Visible);
    }
    // The grid is reloaded only when the model's generation has moved, so ordinary refreshes such
    // as progress updates leave the view and its current cell alone.
    if (model_.generation() != shownGeneration_) {
        shownGeneration_ = model_.generation();
        tableModel_.refresh();
    }
    // The visibility check avoids calling done on a dialog that is not running.
    if (model_.closeRequested && isVisible())
        done(QDialog::Accepted);
}

} // namespace okv
