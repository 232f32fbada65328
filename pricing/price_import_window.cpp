#include "pricing/price_import_window.h"

#include "platform/qt/screen_fit.h"
#include "state/resource_calculator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace okv {

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QColor rgb(std::uint32_t c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

// A grid line's width: a view section is the grid's column width or row
// height plus the line after it, which the cell covers when it draws itself.
constexpr int GridLine = 1;

// The window's first size: room for the five columns of a typical price list
// once they have grown to its texts; smaller on a smaller screen.
constexpr int InitialWidth = 900;
constexpr int InitialHeight = 540;

} // namespace

// ------------------------------------------------------------ cell drawing

ImportCellDelegate::ImportCellDelegate(PriceImport& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model)
{
}

QFont ImportCellDelegate::screenFont(const xls::TXLSFont& f)
{
    QFont font(q(f.name));
    font.setPointSize(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

QFont ImportCellDelegate::cellFont(const QModelIndex& index) const
{
    return screenFont(model_.cellLook(ImportTable::gridCol(index.column()), ImportTable::gridRow(index.row())).font);
}

void ImportCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = ImportTable::gridCol(index.column());
    const int row = ImportTable::gridRow(index.row());
    const PriceImport::CellLook look = model_.cellLook(col, row);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFont font = screenFont(look.font);
    const QFontMetrics metrics(font, painter->device());

    // The cell's place is its rectangle widened by one pixel on each side;
    // the cell after it (right and below) covers the far pixel, so each cell
    // owns exactly its view section, grid line included.
    const QRect r = option.rect;
    const int left = r.left();
    const int top = r.top();
    const int right = r.left() + r.width() + 1; // exclusive
    painter->save();
    painter->setClipRect(r);
    painter->fillRect(r, rgb(look.background));

    int x = left + 2;
    if (look.formatted) {
        const int width = metrics.horizontalAdvance(text);
        if (model_.fitCell(col, row, width, metrics.height()) && onGrown)
            onGrown();
        x = PriceImport::textLeft(left, right, width, look.alignment);
    }
    painter->setFont(font);
    painter->setPen(look.formatted ? rgb(look.font.color) : QColor(Qt::black));
    painter->drawText(QPoint(x, top + 2 + metrics.ascent()), text);

    // Borders: one black pixel on each side the format borders.
    if (look.borders[0])
        painter->fillRect(QRect(left, top, 1, r.height()), Qt::black);
    if (look.borders[1])
        painter->fillRect(QRect(left, top, r.width(), 1), Qt::black);
    if (look.borders[2])
        painter->fillRect(QRect(r.right(), top, 1, r.height()), Qt::black);
    if (look.borders[3])
        painter->fillRect(QRect(left, r.bottom(), r.width(), 1), Qt::black);

    // The selection shows through the cell's own colours; the current cell
    // has a dotted frame.
    if (option.state & QStyle::State_Selected) {
        QColor h = option.palette.color(QPalette::Highlight);
        h.setAlpha(70);
        painter->fillRect(r, h);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

// ------------------------------------------------------------------ window

PriceImportWindow::PriceImportWindow(const ResourceCalculator& app, QWidget* parent, DialogPort* dialogs)
    : QDialog(parent),
      app_(app),
      dialogs_(dialogs ? *dialogs : static_cast<DialogPort&>(ownDialogs_), cursor_),
      model_(dialogs_),
      table_(model_),
      tableModel_(table_)
{
    ownDialogs_.setParent(this);
    setObjectName(q(std::string(PriceImport::WindowName)));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(sizeOnScreen(this, QSize(InitialWidth, InitialHeight)));
}

void PriceImportWindow::buildContents()
{
    auto* layout = new QVBoxLayout(this);
    PricingMenu_ = new QMenuBar(this);
    PricingMenu_->setObjectName(QStringLiteral("PricingMenu"));
    layout->setMenuBar(PricingMenu_);
    File1_ = PricingMenu_->addMenu(QString());
    File1_->setObjectName(QStringLiteral("File1"));
    OpenItem_ = File1_->addAction(QString(), this, &PriceImportWindow::OpenItemClick);
    OpenItem_->setObjectName(QStringLiteral("OpenItem"));
    SaveItem_ = File1_->addAction(QString(), this, &PriceImportWindow::SaveItemClick);
    SaveItem_->setObjectName(QStringLiteral("SaveItem"));
    File1_->addSeparator();
    CloseItem_ = File1_->addAction(QString(), this, &PriceImportWindow::CloseItemClick);
    CloseItem_->setObjectName(QStringLiteral("CloseItem"));

    // The instruction line, with the progress bar in its place while working.
    top_ = new QStackedWidget(this);
    Label1_ = new QLabel(top_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1_->font();
    bold.setBold(true);
    Label1_->setFont(bold);
    Progress_ = new QProgressBar(top_);
    Progress_->setObjectName(QStringLiteral("Progress"));
    Progress_->setRange(0, PriceImport::ProgressMax);
    Progress_->setTextVisible(false);
    top_->addWidget(Label1_);
    top_->addWidget(Progress_);
    // The bar takes the line's place exactly: the grid does not move.
    const int lineHeight = QFontMetrics(bold).height() + 6;
    Progress_->setFixedHeight(lineHeight);
    top_->setFixedHeight(lineHeight);
    layout->addWidget(top_);

    StringGrid1_ = new QTableView(this);
    StringGrid1_->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1_->setModel(&tableModel_);
    delegate_ = new ImportCellDelegate(model_, StringGrid1_);
    delegate_->onGrown = [this] { sizesGrown(); };
    StringGrid1_->setItemDelegate(delegate_);
    StringGrid1_->setShowGrid(false);
    StringGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1_->setTabKeyNavigation(false); // Tab goes on to the buttons
    StringGrid1_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1_->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Row by row, as rows grow while they are drawn.
    StringGrid1_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    StringGrid1_->setWordWrap(false);
    StringGrid1_->setCornerButtonEnabled(false);
    QPalette p = StringGrid1_->palette();
    p.setColor(QPalette::Base, Qt::white);
    StringGrid1_->setPalette(p);
    QHeaderView* columns = StringGrid1_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setMinimumSectionSize(GridLine + 1);
    columns->setDefaultSectionSize(PriceImport::DefaultColWidth + GridLine);
    columns->setHighlightSections(false);
    QHeaderView* rows = StringGrid1_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(GridLine + 1);
    rows->setDefaultSectionSize(PriceImport::DefaultRowHeight + GridLine);
    rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows->setHighlightSections(false);
    // The user sizes a column: the grid's width from now on.
    connect(columns, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!applyingSizes_)
            model_.setColWidth(ImportTable::gridCol(section), size - GridLine);
    });
    layout->addWidget(StringGrid1_, 1);

    auto* buttons = new QHBoxLayout;
    OpenBtn_ = new QPushButton(this);
    OpenBtn_->setObjectName(QStringLiteral("OpenBtn"));
    OkBtn_ = new QPushButton(this);
    OkBtn_->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn_ = new QPushButton(this);
    CancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    // Enter in the grid must not save the prices: no default button.
    for (QPushButton* b : {OpenBtn_, OkBtn_, CancelBtn_})
        b->setAutoDefault(false);
    connect(OpenBtn_, &QPushButton::clicked, this, &PriceImportWindow::OpenBtnClick);
    connect(OkBtn_, &QPushButton::clicked, this, &PriceImportWindow::OkBtnClick);
    connect(CancelBtn_, &QPushButton::clicked, this, &PriceImportWindow::CancelBtnClick);
    buttons->addWidget(OpenBtn_);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn_);
    buttons->addWidget(CancelBtn_);
    layout->addLayout(buttons);

    // The long operations (the walk of a file, the save) show their progress
    // as they go.
    model_.onChanged = [this] {
        refresh();
        if (model_.busy && isVisible())
            top_->repaint();
    };
    refresh();
}

PriceImportWindow::~PriceImportWindow()
{
    model_.onChanged = nullptr;
    if (StringGrid1_) {
        delegate_->onGrown = nullptr;
        StringGrid1_->setModel(nullptr);
    }
}

FileRequest PriceImportWindow::openXlsRequest()
{
    FileRequest request;
    request.title = q(std::string(PriceImport::OpenXLSTitle));
    request.filters = {QStringLiteral("%1 (%2)").arg(q(std::string(PriceImport::OpenXLSFilterDescription)),
                                                     q(std::string(PriceImport::OpenXLSFilterPattern)))};
    return request;
}

int PriceImportWindow::showModal() { return exec(); }

DialogButton PriceImportWindow::PausingPort::show(DialogKind kind, const std::string& text, DialogButtons buttons)
{
    const BusyCursor::Pause pause(cursor_);
    return inner_.show(kind, text, buttons);
}

std::optional<std::string> PriceImportWindow::chooseXls()
{
    const BusyCursor::Pause pause(cursor_);
    const std::optional<FileChoice> choice = chooseFile(this, openXlsRequest());
    if (!choice)
        return std::nullopt;
    return choice->path.toStdString();
}

// ------------------------------------------------------------------ events

void PriceImportWindow::run(const std::function<void()>& op)
{
    ensureBuilt();
    op();
    refresh();
}

void PriceImportWindow::OpenBtnClick()
{
    run([this] { model_.OpenBtnClick([this] { return chooseXls(); }); });
}

void PriceImportWindow::OpenItemClick()
{
    run([this] { model_.OpenItemClick([this] { return chooseXls(); }); });
}

void PriceImportWindow::OkBtnClick()
{
    run([this] { model_.OkBtnClick(); });
}

void PriceImportWindow::SaveItemClick()
{
    run([this] { model_.SaveItemClick(); });
}

void PriceImportWindow::CancelBtnClick()
{
    run([this] { model_.CancelBtnClick(); });
}

void PriceImportWindow::CloseItemClick()
{
    run([this] { model_.CloseItemClick(); });
}

void PriceImportWindow::reject()
{
    if (model_.busy)
        return; // a file is being read or the prices saved
    CancelBtnClick();
}

void PriceImportWindow::setVisible(bool visible)
{
    // Made before the window shows, so that the widgets show with it.
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

void PriceImportWindow::showEvent(QShowEvent* e)
{
    model_.FormActivate(app_.language());
    refresh();
    QDialog::showEvent(e);
}

void PriceImportWindow::hideEvent(QHideEvent* e)
{
    cursor_.set(false);
    QDialog::hideEvent(e);
}

// --------------------------------------------------------------- refreshing

void PriceImportWindow::refresh()
{
    if (!StringGrid1_)
        return;
    const auto caption = [this](std::string_view control) { return q(model_.caption(control)); };
    setWindowTitle(caption(PriceImport::WindowName));
    File1_->setTitle(caption("File1"));
    OpenItem_->setText(caption("OpenItem"));
    SaveItem_->setText(caption("SaveItem"));
    CloseItem_->setText(caption("CloseItem"));
    Label1_->setText(caption("Label1"));
    OpenBtn_->setText(caption("OpenBtn"));
    OkBtn_->setText(caption("OkBtn"));
    CancelBtn_->setText(caption("CancelBtn"));

    {
        const QSignalBlocker block(top_);
        top_->setCurrentWidget(model_.ProgressVisible || !model_.Label1Visible ? static_cast<QWidget*>(Progress_)
                                                                               : static_cast<QWidget*>(Label1_));
        Progress_->setValue(model_.Progress);
    }
    cursor_.set(model_.busy);

    if (model_.generation() != shownGeneration_) {
        shownGeneration_ = model_.generation();
        tableModel_.refresh();
        applySizes();
    }

    if (model_.closeRequested && isVisible())
        done(QDialog::Accepted);
}

void PriceImportWindow::applySizes()
{
    if (!StringGrid1_)
        return;
    QHeaderView* columns = StringGrid1_->horizontalHeader();
    QHeaderView* rows = StringGrid1_->verticalHeader();
    // The view follows its headers' signals; only this window's handler of
    // the user's sizing is kept out.
    applyingSizes_ = true;
    for (int c = 0; c < table_.columnCount(); ++c) {
        const int size = model_.colWidth(ImportTable::gridCol(c)) + GridLine;
        if (columns->sectionSize(c) != size)
            columns->resizeSection(c, size);
    }
    for (int r = 0; r < table_.rowCount(); ++r) {
        const int size = model_.rowHeight(ImportTable::gridRow(r)) + GridLine;
        if (rows->sectionSize(r) != size)
            rows->resizeSection(r, size);
    }
    // The row numbers take the grid's width for them, or what the font needs.
    rows->setMinimumWidth(model_.colWidth(0) + GridLine);
    applyingSizes_ = false;
}

void PriceImportWindow::sizesGrown()
{
    if (!StringGrid1_)
        return;
    // Drawing made a row or column grow: the view takes the new sizes once
    // the paint is over.
    if (sizesPending_)
        return;
    sizesPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            sizesPending_ = false;
            applySizes();
        },
        Qt::QueuedConnection);
}

} // namespace okv
