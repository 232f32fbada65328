/*
 * Shows the parts-list wizard as a modal dialog over a PartsListWizard model that holds every
 * answer and state. On the first showModal it builds eight step pages and a read-only text view
 * for step 9 into one stacked widget. Each widget registers a text setter under its control name,
 * and applyTexts fills them from the text tables in the current language. Every user action passes
 * through run(), which calls the model, reports exceptions and then calls refresh(). refresh()
 * copies the whole model state back into the widgets with their signals blocked, so no change
 * echoes back to the model. Dialog boxes go through RefreshingPort, which refreshes first.
 */
#include "partslist/parts_list_window.h"

#include "partslist/parts_list_export.h"
#include "platform/error.h"

#include "partslist/parts_list_texts.h"
#include "platform/dialog_port.h"
#include "platform/qt/captions.h"
#include "platform/qt/rich_text_document.h"
#include "reports/rich_text_window.h"
#include "state/resource_calculator.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace okv {

namespace {

// Goes through the project's UTF-8 helper; the string_view overload passes data and size because a
// view need not end in a null character.
QString qs(const std::string& s) { return qt::fromUtf8(s); }
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The caption label of a spin edit of steps 3 to 5 and of the call centre.
std::string labelName(Spin s)
{
    // The rack's label name does not follow the rule below, so it is mapped by hand.
    if (s == Spin::Egret_Rack1)
        return "Egret_Rack_Lbl";
    std::string n(controlName(s));
    // rfind cuts at the last '_Spin': a name 'X_Spin' gives 'X_Lbl', and a name without '_Spin',
    // such as 'X', gives 'X_Lbl' too.
    const auto at = n.rfind("_Spin");
    return at == std::string::npos ? n + "_Lbl" : n.substr(0, at) + "_Lbl";
}

// The designed window size; fitWindow never goes below it.
constexpr int InitialWidth = 716, InitialHeight = 480;

// Takes the font by value and returns a bold copy, leaving the caller's font untouched.
QFont boldFont(QFont f)
{
    f.setBold(true);
    return f;
}

} // namespace

// Before a box, the window shows the model as it stands, so the box is seen
// over the values it speaks of.
class PartsListWindow::RefreshingPort final : public DialogPort {
public:
    // beforeBox_ may be empty, in which case show() passes straight on to the target.
    RefreshingPort(DialogPort& target, std::function<void()> beforeBox)
        : target_(target), beforeBox_(std::move(beforeBox))
    {
    }
    // The wizard calls this in the middle of an operation inside run(), so the refresh happens
    // while running_ is still set, before run's own refresh.
    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override
    {
        if (beforeBox_)
            beforeBox_();
        return target_.show(kind, text, buttons);
    }

private:
    // Held by reference: the DialogPort given to the window's constructor has to outlive the
    // window.
    DialogPort& target_;
    std::function<void()> beforeBox_;
};

// port_ is made before model_ because the model is built with *port_.
PartsListWindow::PartsListWindow(ResourceCalculator& state, DialogPort& dialogs, QWidget* parent)
    : QDialog(parent), state_(state)
{
    // refresh() returns at once until the pages exist, so a box the model shows before then just
    // passes through.
    port_ = std::make_unique<RefreshingPort>(dialogs, [this] { refresh(); });
    model_ = std::make_unique<PartsListWizard>(state, *port_);
    setObjectName(qs(PartsListWindowName));
    setCloseBoxOnly(this);
    setModal(true);
    // Shows errors as a critical box; run() and Export_ItmClick send their caught exceptions here.
    onError = [this](const std::string& text) {
        QMessageBox::critical(this, QString::fromUtf8(ResourceCalculator::ApplicationTitle), qs(text));
    };
    // The pages are built when the window is first shown: the program starts
    // without them.
}

void PartsListWindow::buildContents()
{
    // The layout is installed on the window here, and buildMenus must come after it because it
    // calls layout()->setMenuBar, which needs this layout to exist.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 10);
    layout->setSpacing(8);
    buildMenus();

    // The step header: "Generate Parts List - Step", the number, "of 9", then the region.
    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    const QFont headerFont = boldFont(font());
    // Like every caption, this label stays empty until applyTexts fills it through the registered
    // setter.
    QLabel* stepLbl = caption("Step_Lbl");
    stepLbl->setFont(headerFont);
    // Starts at 1; refresh() overwrites it with the model's step.
    stepNo_ = new QLabel(QStringLiteral("1"));
    stepNo_->setObjectName(QStringLiteral("Step_No"));
    stepNo_->setFont(headerFont);
    QLabel* ofLbl = caption("Of_Lbl");
    ofLbl->setFont(headerFont);
    // Filled by applyTexts from the state's region.
    regLbl_ = new QLabel;
    regLbl_->setObjectName(QStringLiteral("Reg_Lbl"));
    header->addWidget(stepLbl);
    header->addWidget(stepNo_);
    header->addWidget(ofLbl);
    header->addSpacing(50);
    header->addWidget(regLbl_);
    header->addStretch(1);
    layout->addLayout(header);

    // All step panels in one place; the generated list takes their place at step 9.
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("Steps"));
    // The order here is the page index: step n is page n-1, which refresh() selects from
    // Step_No(). The text view added after them is index 8, step 9.
    QWidget* built[] = {buildPage1(), buildPage2(), buildPage3(), buildPage4(),
                        buildPage5(), buildPage6(), buildPage7(), buildPage8()};
    for (int i = 0; i < 8; ++i) {
        built[i]->setObjectName(QStringLiteral("Step_%1").arg(i + 1));
        pages_->addWidget(built[i]);
    }
    partsList_ = new QTextEdit;
    partsList_->setObjectName(QStringLiteral("Parts_List"));
    partsList_->setReadOnly(true);
    partsList_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    partsList_->setFont(reportFont());
    partsList_->document()->setDefaultFont(reportFont());
    partsList_->setLineWrapMode(QTextEdit::WidgetWidth);
    {
        // The list keeps a white background with black text whatever the application palette is.
        QPalette p = partsList_->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        partsList_->setPalette(p);
    }
    pages_->addWidget(partsList_);
    // Stretch 1 gives the pages all the height the header and buttons leave.
    layout->addWidget(pages_, 1);

    // Back, Close and Next; Export takes the place of Next and Print stands beside it at step 9.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    // Navigation goes through run(); Export and Print are called directly, outside run(), so no
    // refresh follows them and Export reports its own errors.
    back_ = button("Back", [this] { run([this] { model_->BackClick(); }); });
    close_ = button("CloseBtn", [this] { run([this] { model_->CloseBtnClick(); }); });
    next_ = button("Next", [this] { run([this] { model_->NextClick(); }); });
    exportBtn_ = button("Export_Btn", [this] {
        Export_ItmClick();
    });
    printBtn_ = button("Prt_Btn", [this] {
        Prt_ItemClick();
    });
    for (QPushButton* b : {back_, close_, next_, exportBtn_, printBtn_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Next is never the default button, so pressing Enter, for instance to finish typing in a spin
    // box, does not move to the next step.
    next_->setDefault(false);
    next_->setAutoDefault(false);

    // A first size only; fitWindow fixes the final size once the texts are in.
    resize(InitialWidth, InitialHeight);
}

// Defined here, where RefreshingPort is a complete type, so the unique_ptr holding it can be
// destroyed.
PartsListWindow::~PartsListWindow() = default;

// ---------------------------------------------------------------------------
// Building

void PartsListWindow::captionOf(const char* control, std::function<void(const QString&)> set, bool hint)
{
    (hint ? hints_ : captions_).emplace_back(control, std::move(set));
}

// Registers a caption setter, and with withHint a second setter that puts the hint into the
// tooltip; both stay idle until applyTexts.
QLabel* PartsListWindow::caption(const char* control, QWidget* parent, bool withHint)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(control));
    captionOf(control, [l](const QString& t) { l->setText(qt::labelCaption(t)); });
    if (withHint)
        captionOf(control, [l](const QString& t) { l->setToolTip(t); }, true);
    return l;
}

// A caption label in bold, used for the step titles.
QLabel* PartsListWindow::title(const char* control)
{
    QLabel* l = caption(control);
    l->setFont(boldFont(l->font()));
    return l;
}

// autoDefault is off on every button, so Enter in the dialog presses none of them.
QPushButton* PartsListWindow::button(const char* control, std::function<void()> onClick)
{
    auto* b = new QPushButton;
    b->setObjectName(QString::fromLatin1(control));
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    captionOf(control, [b](const QString& t) { b->setText(t); });
    // Connected with this as context, so the handler is dropped together with the window.
    connect(b, &QPushButton::clicked, this, [f = std::move(onClick)] { f(); });
    return b;
}

// Range is 0 to spinMax(s). With keyboard tracking off, typing '12' sends one value, 12, instead
// of 1 and then 12. The width fits five digits plus a fixed margin for the arrows.
QSpinBox* PartsListWindow::spin(Spin s)
{
    auto* box = new QSpinBox;
    box->setObjectName(qs(controlName(s)));
    box->setRange(0, spinMax(s));
    box->setKeyboardTracking(false); // the value counts when typing ends
    box->setAccelerated(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 34);
    connect(box, &QSpinBox::valueChanged, this, [this, s](int v) { run([this, s, v] { model_->setSpin(s, v); }); });
    // refresh() uses every entry from 0 to SpinCount-1, so each Spin has to be created by exactly
    // one page before the first refresh.
    spins_[static_cast<std::size_t>(idx(s))] = box;
    return box;
}

// Likewise checks_ must end up with a box for every Check, since refresh() uses them all.
QCheckBox* PartsListWindow::check(Check c)
{
    auto* box = new QCheckBox;
    box->setObjectName(qs(controlName(c)));
    captionOf(controlName(c).data(), [box](const QString& t) { box->setText(t); });
    // clicked fires only on user action, not on setChecked, so refresh() setting the box does not
    // call the model.
    connect(box, &QCheckBox::clicked, this, [this, c](bool on) { run([this, c, on] { model_->setChecked(c, on); }); });
    checks_[static_cast<std::size_t>(idx(c))] = box;
    return box;
}

// rows = ceil(n / columns), and items fill column by column: five items in three columns give rows
// = 2 and columns {0,1}, {2,3}, {4}.
QGroupBox* PartsListWindow::radioGroup(Choice c, int columns)
{
    const auto g = static_cast<std::size_t>(idx(c));
    auto* box = new QGroupBox;
    box->setObjectName(qs(controlName(c)));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    auto* group = new QButtonGroup(box);
    const int n = choiceItemCount(c);
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        auto* r = new QRadioButton;
        r->setObjectName(qs(controlName(c)) + QStringLiteral("_%1").arg(i));
        // The button id is the item index, so idClicked hands the model the same index as in the
        // item arrays.
        group->addButton(r, i);
        grid->addWidget(r, i % rows, i / rows);
        groupItems_[g].push_back(r);
    }
    connect(group, &QButtonGroup::idClicked, this, [this, c](int i) { run([this, c, i] { model_->select(c, i); }); });
    groups_[g] = group;
    groupBoxes_[g] = box;
    return box;
}

// An index below zero or past the last button gives nullptr, and refresh() then leaves the group's
// buttons as they are.
QRadioButton* PartsListWindow::radio(Choice c, int item) const
{
    const auto& items = groupItems_[static_cast<std::size_t>(idx(c))];
    return item >= 0 && item < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(item)] : nullptr;
}

// ChassisButton values 1 to 3 map to chassis_[0] to chassis_[2]; any other value gives nullptr.
QRadioButton* PartsListWindow::chassisButton(ChassisButton b) const
{
    const int i = static_cast<int>(b) - 1;
    return i >= 0 && i < 3 ? chassis_[static_cast<std::size_t>(i)] : nullptr;
}

// Must run after the window's layout exists, since the bar is installed through layout().
void PartsListWindow::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    auto menu = [this](QMenu* m, const char* control) {
        m->setObjectName(QString::fromLatin1(control));
        captionOf(control, [m](const QString& t) { m->setTitle(t); });
        return m;
    };
    // checkable is set only for the two pricing items; Qt toggles them on each trigger, and
    // refresh() then sets them back to the model's value.
    auto item = [this](QMenu* m, const char* control, std::function<void()> f, bool checkable = false) {
        QAction* a = m->addAction(QString());
        a->setObjectName(QString::fromLatin1(control));
        a->setCheckable(checkable);
        captionOf(control, [a](const QString& t) { a->setText(t); });
        connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
        return a;
    };
    QMenu* file = menu(bar->addMenu(QString()), "File1");
    exportItem_ = item(file, "Export_Itm", [this] {
        Export_ItmClick();
    });
    printItem_ = item(file, "Prt_Item", [this] {
        Prt_ItemClick();
    });
    file->addSeparator();
    // Close from the menu goes through run() like the Close button, so a model that closes makes
    // run() reject the dialog.
    item(file, "Cls_Item", [this] { run([this] { model_->CloseBtnClick(); }); });
    QMenu* options = menu(bar->addMenu(QString()), "Options_menu");
    QMenu* pricing = menu(options->addMenu(QString()), "Inv_Prc");
    pricingItem_ = item(pricing, "Pricing_Item", [this] { run([this] { model_->Pricing_ItemClick(); }); }, true);
    discountItem_ = item(pricing, "Dis_Prc_Item", [this] { run([this] { model_->Dis_Prc_ItemClick(); }); }, true);
}

// A page: its title, an optional prompt, then its content.
static QVBoxLayout* pageLayout(QWidget* page)
{
    // Shared margins for every step page.
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(20, 8, 20, 8);
    v->setSpacing(6);
    return v;
}

QWidget* PartsListWindow::buildPage1()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step1_Title"));
    v->addWidget(caption("Chassis_Lbl"));
    auto* panel = new QGroupBox;
    panel->setObjectName(QStringLiteral("Chassis_Panel"));
    auto* pv = new QVBoxLayout(panel);
    // Each button's id is its ChassisButton value, so the idClicked handler can cast the id
    // straight back.
    chassisGroup_ = new QButtonGroup(panel);
    const ChassisButton buttons[] = {ChassisButton::OKV200_Button, ChassisButton::OKV400_Std_Button,
                                     ChassisButton::OKV400_Redun_Button};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton;
        r->setObjectName(qs(controlName(buttons[i])));
        captionOf(controlName(buttons[i]).data(), [r](const QString& t) { r->setText(t); });
        chassisGroup_->addButton(r, static_cast<int>(buttons[i]));
        chassis_[static_cast<std::size_t>(i)] = r;
        pv->addWidget(r);
    }
    connect(chassisGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        run([this, id] { model_->setChassis(static_cast<ChassisButton>(id), true); });
    });
    v->addWidget(panel);
    v->addSpacing(8);
    // Text and enabled state come from the model at each refresh().
    expLabel_ = new QLabel;
    expLabel_->setObjectName(QStringLiteral("Exp_label"));
    expLabel_->setWordWrap(true);
    v->addWidget(expLabel_);
    v->addWidget(radioGroup(Choice::Exp_Panel, 1));
    v->addStretch(1);
    return page;
}

QWidget* PartsListWindow::buildPage2()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step2_Title"));
    v->addWidget(caption("Pwr_crd_lbl"));
    v->addWidget(radioGroup(Choice::Power_Cord_Pnl, 2));
    v->addSpacing(8);
    // Filled by refresh() from the model, like the expansion label.
    mdfLabel_ = new QLabel;
    mdfLabel_->setObjectName(QStringLiteral("MDF_Label"));
    v->addWidget(mdfLabel_);
    QGroupBox* mdf = radioGroup(Choice::MDF_Pnl, 3);
    // Each MDF radio button is watched so that focus leaving the whole group can be reported to
    // the model as MDF_PnlExit.
    for (QRadioButton* r : groupItems_[static_cast<std::size_t>(idx(Choice::MDF_Pnl))])
        r->installEventFilter(this); // MDF_Pnl on leaving the control
    v->addWidget(mdf);
    v->addStretch(1);
    return page;
}

// The counters of steps 3 to 5: previously specified, total, Clear.
static QHBoxLayout* counterRow(QLabel* previousCaption, QLabel* previous, QLabel* totCaption, QLabel* tot, QPushButton* clear)
{
    // Number labels are at least four digits wide, so the row does not shift as totals grow.
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (QLabel* l : {previous, tot})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    h->addWidget(previousCaption);
    h->addWidget(previous);
    h->addSpacing(24);
    h->addWidget(totCaption);
    h->addWidget(tot);
    h->addStretch(1);
    h->addWidget(clear);
    return h;
}

// Sets in columns 0-1, a 24-pixel gap in column 2, modules and power items in columns 3-4, and
// column 5 takes the spare width. Row 3 of the right columns is left empty.
QWidget* PartsListWindow::buildPage3()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step3_Title"));
    v->addWidget(caption("Step3_Prompt"));
    specLabel_ = new QLabel;
    specLabel_->setObjectName(QStringLiteral("Spec_Label"));
    totLabel_ = new QLabel;
    totLabel_->setObjectName(QStringLiteral("Tot_Label"));
    v->addLayout(counterRow(caption("Spec_Caption"), specLabel_, caption("Tot_Caption"), totLabel_,
                            button("Clear_Btn", [this] { run([this] { model_->Clear_BtnClick(); }); })));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    auto row = [&](int r, int col, Spin s, bool hint = false) {
        const std::string name = labelName(s);
        // Labels with hint set get a tooltip; applyTexts later copies it onto the spin box.
        QLabel* l = caption(name.c_str(), nullptr, hint);
        // spin(s) creates and registers the box, and the label becomes its buddy, so the label's
        // accelerator moves focus to it.
        l->setBuddy(spin(s));
        spinLabels_[static_cast<std::size_t>(idx(s))] = l;
        grid->addWidget(l, r, col);
        grid->addWidget(spinBox(s), r, col + 1);
    };
    const Spin sets[] = {Spin::Alto,    Spin::BreamC,  Spin::BreamP,  Spin::CraneC,  Spin::CraneP,
                         Spin::DunlinC, Spin::DunlinP, Spin::EiderBL, Spin::EiderG,  Spin::EiderBE};
    for (int i = 0; i < 10; ++i)
        row(i, 0, sets[i]);
    const Spin modules[] = {Spin::GannetBL, Spin::GannetG, Spin::GannetBE};
    for (int i = 0; i < 3; ++i)
        row(i, 3, modules[i], true);
    row(4, 3, Spin::SAPS, true);
    row(5, 3, Spin::ATA, true);
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
    v->addLayout(grid);
    v->addStretch(1);
    return page;
}

// Same layout as step 3: IP sets on the left, and on the right a bold accessories heading over the
// four accessory rows.
QWidget* PartsListWindow::buildPage4()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step4_Title"));
    v->addWidget(caption("Step4_Prompt"));
    prevIpLbl_ = new QLabel;
    prevIpLbl_->setObjectName(QStringLiteral("Prev_IP_Lbl"));
    totIpLbl_ = new QLabel;
    totIpLbl_->setObjectName(QStringLiteral("Tot_IP_Lbl"));
    v->addLayout(counterRow(caption("Prev_IP_Caption"), prevIpLbl_, caption("Tot_IP_Caption"), totIpLbl_,
                            button("Clear_IP", [this] { run([this] { model_->Clear_IPClick(); }); })));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    auto row = [&](int r, int col, Spin s) {
        const std::string name = labelName(s);
        QLabel* l = caption(name.c_str());
        l->setBuddy(spin(s));
        spinLabels_[static_cast<std::size_t>(idx(s))] = l;
        grid->addWidget(l, r, col);
        grid->addWidget(spinBox(s), r, col + 1);
    };
    const Spin sets[] = {Spin::Lark, Spin::Lark_Char, Spin::Wren, Spin::Wren_Char, Spin::USB};
    for (int i = 0; i < 5; ++i)
        row(i, 0, sets[i]);
    // The heading spans the label and box columns of row 0, so accessories start at row 1.
    QLabel* acc = caption("IP_Acc_Lbl");
    acc->setFont(boldFont(acc->font()));
    grid->addWidget(acc, 0, 3, 1, 2);
    const Spin accessories[] = {Spin::Wren_PSU, Spin::Tarn24, Spin::PIPP, Spin::Splitter};
    for (int i = 0; i < 4; ++i)
        row(i + 1, 3, accessories[i]);
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
    v->addLayout(grid);
    v->addStretch(1);
    return page;
}

// Every DECT label is built with its hint, so each handset and hardware row shows its contents as
// a tooltip.
QWidget* PartsListWindow::buildPage5()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step5_Title"));
    v->addWidget(caption("Step5_Prompt"));
    prevDectLbl_ = new QLabel;
    prevDectLbl_->setObjectName(QStringLiteral("Prev_DECT_Lbl"));
    totDectLbl_ = new QLabel;
    totDectLbl_->setObjectName(QStringLiteral("Tot_DECT_Lbl"));
    v->addLayout(counterRow(caption("Prev_DECT_Caption"), prevDectLbl_, caption("Tot_DECT_Caption"), totDectLbl_,
                            button("Clear_DECT", [this] { run([this] { model_->Clear_DECTClick(); }); })));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    auto row = [&](int r, int col, Spin s) {
        const std::string name = labelName(s);
        QLabel* l = caption(name.c_str(), nullptr, true);
        l->setBuddy(spin(s));
        spinLabels_[static_cast<std::size_t>(idx(s))] = l;
        grid->addWidget(l, r, col);
        grid->addWidget(spinBox(s), r, col + 1);
    };
    const Spin handsets[] = {Spin::Egret_EU, Spin::Egret_UK, Spin::Heron_Sth, Spin::Heron_Nth, Spin::Heron_Int,
                             Spin::Ibis_Sth, Spin::Ibis_Nth, Spin::Ibis_Int,  Spin::IbisEx};
    for (int i = 0; i < 9; ++i)
        row(i, 0, handsets[i]);
    QLabel* other = caption("DECT_Hw_Lbl");
    other->setFont(boldFont(other->font()));
    grid->addWidget(other, 0, 3, 1, 2);
    const Spin hardware[] = {Spin::BStn, Spin::Wtrprf_Cab, Spin::Pole, Spin::Egret_Rack1};
    for (int i = 0; i < 4; ++i)
        row(i + 1, 3, hardware[i]);
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
    v->addLayout(grid);
    v->addStretch(1);
    return page;
}

// Check boxes on the left; the IP trunk count and the Netvane drop-down sit beside their check
// boxes in column 1.
QWidget* PartsListWindow::buildPage6()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step6_Title"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    int r = 0;
    grid->addWidget(check(Check::IP_Trk), r, 0);
    grid->addWidget(spin(Spin::IP_Trk), r++, 1, Qt::AlignLeft);
    for (Check c : {Check::VPIM, Check::Linkway, Check::DPNSS, Check::IP_Sec, Check::PPPoE, Check::Netvane})
        grid->addWidget(check(c), r++, 0, 1, 2);
    grid->addWidget(check(Check::Netvane_CD), r, 0);
    // Created with empty items, one per Netvane choice; applyTexts writes their texts.
    netvane_ = new QComboBox;
    netvane_->setObjectName(QStringLiteral("Netvane_Drop_Dwn"));
    for (int i = 0; i < choiceItemCount(Choice::Netvane_Drop_Dwn); ++i)
        netvane_->addItem(QString());
    netvane_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated fires only on user choice, so refresh() setting the index does not call the model.
    connect(netvane_, &QComboBox::activated, this,
            [this](int i) { run([this, i] { model_->select(Choice::Netvane_Drop_Dwn, i); }); });
    grid->addWidget(netvane_, r++, 1, Qt::AlignLeft);
    // An empty 8-pixel row separates the WAN card block from the options above.
    grid->setRowMinimumHeight(r++, 8);
    grid->addWidget(check(Check::WAN_Card), r++, 0, 1, 2);
    auto* cables = new QHBoxLayout;
    cables->setContentsMargins(24, 0, 0, 0);
    cables->setSpacing(16);
    cables->addWidget(check(Check::X21));
    cables->addWidget(check(Check::V35));
    cables->addStretch(1);
    grid->addLayout(cables, r++, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    v->addLayout(grid);
    v->addStretch(1);
    return page;
}

// Applications with counts on the left; the call-centre group box on the right.
QWidget* PartsListWindow::buildPage7()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step7_Title"));
    v->addWidget(caption("Step7_Prompt"));
    sumUsersLbl_ = new QLabel;
    sumUsersLbl_->setObjectName(QStringLiteral("Sum_Users_Lbl"));
    v->addWidget(sumUsersLbl_);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);

    auto* apps = new QGridLayout;
    apps->setHorizontalSpacing(10);
    apps->setVerticalSpacing(4);
    int r = 0;
    const std::pair<Check, Spin> withCounts[] = {{Check::VM, Spin::VM},
                                                 {Check::Uni_Mess, Spin::Uni_Mess},
                                                 {Check::IP_Clnt, Spin::IP_Clnt},
                                                 {Check::Tapline, Spin::Tapline},
                                                 {Check::IVR, Spin::IVR}};
    for (const auto& [c, s] : withCounts) {
        apps->addWidget(check(c), r, 0);
        apps->addWidget(spin(s), r++, 1);
    }
    apps->setRowMinimumHeight(r++, 6);
    for (Check c : {Check::FAX_Mess, Check::FAX_Ovrflw, Check::FAX_OD})
        apps->addWidget(check(c), r++, 0, 1, 2);
    apps->setRowStretch(r, 1);
    columns->addLayout(apps);

    auto* acd = new QGroupBox;
    acd->setObjectName(QStringLiteral("ACD_Box"));
    // The table caption has padding spaces, which are trimmed for the group box title.
    captionOf("ACD_Box", [acd](const QString& t) { acd->setTitle(t.trimmed()); });
    auto* ag = new QGridLayout(acd);
    ag->setHorizontalSpacing(10);
    ag->setVerticalSpacing(4);
    ag->addWidget(check(Check::ACD), 0, 0, 1, 2);
    int ar = 1;
    for (Spin s : {Spin::Cfg_Agt, Spin::Log_Agt, Spin::Q, Spin::Lines}) {
        const std::string name = labelName(s);
        QLabel* l = caption(name.c_str());
        l->setBuddy(spin(s));
        spinLabels_[static_cast<std::size_t>(idx(s))] = l;
        ag->addWidget(l, ar, 0);
        ag->addWidget(spinBox(s), ar++, 1);
    }
    ag->addWidget(check(Check::MIS), ar++, 0, 1, 2);
    ag->addWidget(check(Check::MMCC), ar++, 0, 1, 2);
    columns->addWidget(acd, 0, Qt::AlignTop);
    columns->addStretch(1);
    v->addLayout(columns);
    v->addStretch(1);
    return page;
}

// Bundle texts on the left, taking three parts of the width, and the bundle tree on the right,
// taking two.
QWidget* PartsListWindow::buildPage8()
{
    auto* page = new QWidget;
    QVBoxLayout* v = pageLayout(page);
    v->addWidget(title("Step8_Title"));
    v->addWidget(caption("Bundles_Lbl"));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto wrapped = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    QLabel* silverHead = caption("Silver_Head_Lbl");
    silverHead->setFont(boldFont(silverHead->font()));
    left->addWidget(silverHead);
    left->addWidget(silverLbl_ = wrapped("Silver_Lbl"));
    left->addWidget(recSilverLbl_ = wrapped("Rec_Silver_Lbl"));
    left->addWidget(check(Check::Select_Silver));
    left->addSpacing(10);
    QLabel* goldHead = caption("Gold_Head_Lbl");
    goldHead->setFont(boldFont(goldHead->font()));
    left->addWidget(goldHead);
    left->addWidget(goldLbl_ = wrapped("Gold_Lbl"));
    left->addWidget(recGoldLbl_ = wrapped("Rec_Gold_Lbl"));
    left->addWidget(check(Check::Select_Gold));
    left->addSpacing(10);
    left->addWidget(check(Check::Bundle_Content));
    left->addStretch(1);
    columns->addLayout(left, 3);

    bundleTree_ = new QTreeWidget;
    bundleTree_->setObjectName(QStringLiteral("Bundle_Tree"));
    bundleTree_->setHeaderHidden(true);
    bundleTree_->setColumnCount(1);
    auto* root = new QTreeWidgetItem(bundleTree_, {qs(BundleTreeRoot)});
    QTreeWidgetItem* selected = nullptr;
    for (const BundleBranch& b : bundleTree()) {
        auto* branch = new QTreeWidgetItem(root, {qs(b.title)});
        for (std::string_view leaf : b.leaves) {
            auto* item = new QTreeWidgetItem(branch, {qs(leaf)});
            // Only the first branch can set this: its first leaf leaves it null, its second
            // (childCount 2) is kept, and from then on it stays set.
            if (!selected)
                selected = branch->childCount() == 2 ? item : nullptr;
        }
    }
    root->setExpanded(true);
    // The second entry under the Silver bundle, so the Silver branch shows opened.
    if (selected) {
        selected->parent()->setExpanded(true);
        bundleTree_->setCurrentItem(selected);
    }
    QSizePolicy keep = bundleTree_->sizePolicy();
    keep.setRetainSizeWhenHidden(true); // the texts beside it do not move when it comes and goes
    bundleTree_->setSizePolicy(keep);
    // Wide enough for the longest leaf text plus a margin for indentation.
    bundleTree_->setMinimumWidth(bundleTree_->fontMetrics().horizontalAdvance(
                                     QStringLiteral("Call Centre Basic to Professional Upgrade")) +
                                 60);
    columns->addWidget(bundleTree_, 2);
    v->addLayout(columns, 1);
    return page;
}

// ---------------------------------------------------------------------------
// Running the model

bool PartsListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Focus leaving one MDF radio button for another does not count as leaving, nor does focus
    // moving to a message box or a menu.
    if (event->type() == QEvent::FocusOut) {
        const auto& mdf = groupItems_[static_cast<std::size_t>(idx(Choice::MDF_Pnl))];
        const bool fromMdf = std::find(mdf.begin(), mdf.end(), watched) != mdf.end();
        QWidget* now = QApplication::focusWidget();
        const bool toMdf = std::find(mdf.begin(), mdf.end(), now) != mdf.end();
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the group, not the window (a message box, a menu).
        if (fromMdf && !toMdf && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // During a model operation, for example when refresh() disables the group, the exit is
            // deferred to the event loop so that model calls do not nest.
            if (running_)
                QTimer::singleShot(0, this, [this] { run([this] { model_->MDF_PnlExit(); }); });
            else
                run([this] { model_->MDF_PnlExit(); });
        }
    }
    // The event always goes on to the dialog; the filter never swallows it.
    return QDialog::eventFilter(watched, event);
}

// Only the outermost call clears running_ and may close the window, so a nested call from a signal
// or a deferred exit leaves that to its caller. A std::exception is shown through onError, and the
// refresh still runs.
void PartsListWindow::run(const std::function<void()>& op)
{
    const bool outer = !running_;
    running_ = true;
    try {
        op();
    } catch (const std::exception& e) {
        onError(e.what());
    }
    if (outer)
        running_ = false;
    refresh();
    // The window is rejected only when it is visible, so a model that closes during open(), before
    // exec(), does not reject it here.
    if (outer && model_->closed() && isVisible())
        reject();
}

// Does nothing when no list exists or the model has export disabled, even though the menu item and
// button are also disabled then.
void PartsListWindow::Export_ItmClick()
{
    const PartsList* list = model_->partsList();
    if (!list || !model_->exportEnabled())
        return;
    FileRequest request;
    request.save = true;
    // A customer's file is not replaced without the dialog's question.
    request.confirmOverwrite = true;
    request.title = qs(ExportDialogTitle);
    for (const ExportFileType& t : ExportFileTypes)
        request.filters << qs(t.description) + QStringLiteral(" (") + qs(t.pattern) + QStringLiteral(")");
    // A name typed without extension takes the chosen type's.
    request.suffixFromFilter = true;
    request.initialName = lastExport_;
    const auto choice = chooseFile(this, request);
    if (!choice)
        return;
    // The path is remembered before writing, so after a failed export the dialog still proposes
    // the same name.
    lastExport_ = choice->path;
    // Keeps the filter index within the type list: -1 becomes 0.
    const int type = std::clamp(choice->filterIndex, 0, static_cast<int>(ExportFileTypes.size()) - 1);
    try {
        exportPartsList(ExportFileTypes[static_cast<std::size_t>(type)].type, writer_, *list,
                        choice->path.toStdString());
    } catch (const Error& e) {
        onError(e.what());
        return;
    }
    // The folder is remembered only after a successful export.
    rememberDocumentFolder(choice->path);
}

// Prints the document that refresh() last filled from the model's list; pages_ is checked because
// the view does not exist before the first build.
void PartsListWindow::Prt_ItemClick()
{
    if (!pages_ || !model_->partsList() || !model_->exportEnabled())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qs(ResourceCalculator::PrintJobTitle.in(state_.language())));
    if (!choosePrinter(printer, this))
        return;
    partsList_->document()->print(&printer);
    // A PDF file's folder is where the next dialog opens.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        rememberDocumentFolder(printer.outputFileName());
}

// Builds the pages on the first call only. Texts are applied on every opening, after the model's
// open(), so a language or region change between openings shows up. fitWindow runs last because
// the size depends on those texts.
int PartsListWindow::showModal()
{
    if (!pages_)
        buildContents();
    run([this] { model_->open(); });
    applyTexts();
    refresh();
    fitWindow();
    centreOnScreen(this);
    pages_->currentWidget()->setFocus();
    return exec();
}

// A registered name missing from the table leaves its widget unchanged. The tooltips are copied
// only after the hints are set.
void PartsListWindow::applyTexts()
{
    const Language l = state_.language();
    for (const auto& [name, set] : captions_)
        if (auto t = partsListCaption(name, l))
            set(qs(*t));
    for (const auto& [name, set] : hints_)
        if (auto t = partsListHint(name, l))
            set(qs(*t));
    // The spin edits carry their label's hint too.
    for (std::size_t i = 0; i < spins_.size(); ++i)
        if (spinLabels_[i])
            spins_[i]->setToolTip(spinLabels_[i]->toolTip());
    // The window's name is a row of the table, so this lookup always finds a caption.
    setWindowTitle(qs(*partsListCaption(PartsListWindowName, l)));
    regLbl_->setText(qs(okv::regionLabel(state_.region()).in(l)));
    for (Choice c : {Choice::Exp_Panel, Choice::Power_Cord_Pnl, Choice::MDF_Pnl}) {
        const auto items = choiceItems(c);
        const auto& buttons = groupItems_[static_cast<std::size_t>(idx(c))];
        // Stops at the shorter of buttons and items, so a count mismatch leaves extra buttons
        // blank rather than failing.
        for (std::size_t i = 0; i < buttons.size() && i < items.size(); ++i)
            buttons[i]->setText(qs(items[i].in(l)));
    }
    const auto items = choiceItems(Choice::Netvane_Drop_Dwn);
    for (int i = 0; i < netvane_->count() && i < static_cast<int>(items.size()); ++i)
        netvane_->setItemText(i, qs(items[static_cast<std::size_t>(i)].in(l)));
}

// Copies the whole model state into the widgets; each widget's signals are blocked while it is
// set, because QSpinBox::setValue, for one, emits valueChanged and would call the model back.
void PartsListWindow::refresh()
{
    if (!pages_)
        return;
    const PartsListWizard& m = *model_;
    const Language l = state_.language();

    // Step on screen and navigation.
    const int shown = std::clamp(m.Step_No(), 1, 9);
    if (pages_->currentIndex() != shown - 1)
        pages_->setCurrentIndex(shown - 1);
    stepNo_->setText(QString::number(shown));
    back_->setEnabled(!m.backGrey());
    next_->setVisible(m.nextVisible());
    next_->setEnabled(!m.nextGrey());
    exportBtn_->setVisible(m.exportVisible());
    printBtn_->setVisible(m.exportVisible());
    exportBtn_->setEnabled(m.exportEnabled());
    printBtn_->setEnabled(m.exportEnabled());
    exportItem_->setEnabled(m.exportEnabled());
    printItem_->setEnabled(m.exportEnabled());
    {
        const QSignalBlocker a(pricingItem_), b(discountItem_);
        pricingItem_->setChecked(m.Pricing_Item());
        discountItem_->setChecked(m.Dis_Prc_Item());
    }

    // Answers, enabled states and colours.
    for (int i = 0; i < SpinCount; ++i) {
        const Spin s = static_cast<Spin>(i);
        QSpinBox* box = spins_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(box);
        if (box->value() != m.value(s))
            box->setValue(m.value(s));
        box->setEnabled(m.enabled(s));
        if (QLabel* label = spinLabels_[static_cast<std::size_t>(i)])
            label->setEnabled(m.enabled(s));
        // Spins the model marks Window keep the standard base colour; any other colour takes the
        // palette's button colour.
        QPalette p = box->palette();
        const QPalette standard = QApplication::palette(box);
        p.setColor(QPalette::Base, m.colour(s) == PartsListWizard::SpinColour::Window
                                       ? standard.color(QPalette::Base)
                                       : standard.color(QPalette::Button));
        box->setPalette(p);
    }
    for (int i = 0; i < CheckCount; ++i) {
        const Check c = static_cast<Check>(i);
        QCheckBox* box = checks_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(box);
        box->setChecked(m.checked(c));
        box->setEnabled(m.enabled(c));
    }
    for (Choice c : {Choice::Exp_Panel, Choice::Power_Cord_Pnl, Choice::MDF_Pnl}) {
        const auto g = static_cast<std::size_t>(idx(c));
        const QSignalBlocker block(groups_[g]);
        if (QRadioButton* r = radio(c, m.selected(c)))
            r->setChecked(true);
        groupBoxes_[g]->setEnabled(m.enabled(c));
    }
    {
        const QSignalBlocker block(netvane_);
        netvane_->setCurrentIndex(m.selected(Choice::Netvane_Drop_Dwn));
        netvane_->setEnabled(m.enabled(Choice::Netvane_Drop_Dwn));
    }
    {
        const QSignalBlocker block(chassisGroup_);
        // Exclusivity is turned off so that all three buttons can be unchecked when the model has
        // no chassis; an exclusive group cannot uncheck its checked button.
        chassisGroup_->setExclusive(false);
        for (ChassisButton b :
             {ChassisButton::OKV200_Button, ChassisButton::OKV400_Std_Button, ChassisButton::OKV400_Redun_Button}) {
            chassisButton(b)->setChecked(m.chassis() == b);
            chassisButton(b)->setEnabled(m.enabled(b));
        }
        chassisGroup_->setExclusive(true);
    }

    // Labels that follow the model.
    expLabel_->setText(qs(m.Exp_label().in(l)));
    expLabel_->setEnabled(m.Exp_labelEnabled());
    mdfLabel_->setText(qs(m.MDF_Label().in(l)));
    mdfLabel_->setEnabled(m.MDF_LabelEnabled());
    specLabel_->setText(QString::number(m.Spec_Label()));
    totLabel_->setText(QString::number(m.Tot_Label()));
    prevIpLbl_->setText(QString::number(m.Prev_IP_Lbl()));
    totIpLbl_->setText(QString::number(m.Tot_IP_Lbl()));
    prevDectLbl_->setText(QString::number(m.Prev_DECT_Lbl()));
    totDectLbl_->setText(QString::number(m.Tot_DECT_Lbl()));
    sumUsersLbl_->setText(qs(m.Sum_Users_Lbl(l)));
    const BundleCoverage& b = m.bundles();
    silverLbl_->setText(qs(silverLabel(b, l)));
    recSilverLbl_->setText(qs(silverRecommendation(b, l)));
    goldLbl_->setText(qs(goldLabel(b, l)));
    recGoldLbl_->setText(qs(goldRecommendation(b, l)));
    bundleTree_->setVisible(m.bundleTreeVisible());

    // The list of step 9, shown once per generation.
    const PartsList* list = m.partsList();
    if (!list) {
        if (!partsList_->document()->isEmpty())
            partsList_->clear();
        shownList_ = -1;
    } else if (shownList_ != m.listSerial()) {
        shownList_ = m.listSerial();
        qt::fillDocument(*partsList_->document(), list->Parts_List);
        partsList_->moveCursor(QTextCursor::Start);
        partsList_->verticalScrollBar()->setValue(0);
    }
}

// Fixes one size for every step: the larger of the designed size and the layout's hint in each
// direction, for example a 690 x 520 hint gives 716 x 520. The user cannot resize the window.
void PartsListWindow::fitWindow()
{
    // Every page fits: the window keeps one size for all steps, at least the
    // designed 716 x 480, larger when the captions of a language need it.
    layout()->invalidate();
    layout()->activate();
    const QSize hint = sizeHint().expandedTo(minimumSizeHint());
    setFixedSize(std::max(InitialWidth, hint.width()), std::max(InitialHeight, hint.height()));
}

} // namespace okv
