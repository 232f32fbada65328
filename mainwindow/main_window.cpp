/*
 * Builds and runs the calculator's main window in Qt: a menu bar, a fixed toolbar and a scrolling
 * two-column content of input groups and result panels, each wired once to the model held in
 * model_. Every user action goes through run, runFromStart or runCommand, which call the model
 * inside guard and then refresh, which copies the configuration's inputs, figures and menu check
 * marks back into the widgets with their signals blocked. Widgets get no text when built: each
 * named control stores a setter in captions_, and applyTexts feeds them all from texts_, so a
 * language change only re-runs that list. Message boxes pass through NotingPort, which counts them
 * and notes the model's focus so the focus can return to the refused input. The window keeps the
 * file values last opened or saved, to ask before changes are lost, and sizes itself to its
 * content within the screen.
 */
#include "mainwindow/main_window.h"

#include "platform/qt/captions.h"
#include "platform/qt/arrow_spin_box.h"
#include "platform/qt/gauge_bar.h"
#include "platform/qt/input_events.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/tool_icons.h"
#include "state/config_file.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace okv {

namespace {

// The enums' underlying values serve directly as positions in the fixed arrays inputs_, spins_,
// spinBars_, handlers_ and commandActions_.
constexpr int idx(Input in) { return static_cast<int>(in); }
constexpr int idx(Activity a) { return static_cast<int>(a); }
constexpr int idx(Command c) { return static_cast<int>(c); }

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The first free row of a grid (an empty grid still counts one row).
int nextRow(const QGridLayout* grid) { return grid->count() == 0 ? 0 : grid->rowCount(); }

// A scroll area that asks for its whole content, so the window follows it.
class ContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The window's own sizeHint, read in fitWindow, depends on this: a plain QScrollArea would
    // report a small default hint, while this one asks for the whole content, so fitting to the
    // hint means fitting with no scroll bars.
    QSize sizeHint() const override
    {
        // Frame on both sides: a frame width of 1 adds 2 pixels to each dimension.
        const int f = 2 * frameWidth();
        QSize s = widget() ? widget()->sizeHint() : QSize();
        return s + QSize(f, f);
    }
};

} // namespace

// Passes every box on, and notes which input the model had given the focus
// when the last one was shown: during a commit that is the input committed.
// Before a box the window shows the model as it stands, so the box is seen
// over the values it speaks of.
class MainWindow::NotingPort final : public DialogPort {
public:
    // Only a reference is kept, so the wrapped port must live at least as long as this one.
    explicit NotingPort(DialogPort& target) : target_(target) {}
    // Called once by the MainWindow constructor; before that, show only counts and forwards the
    // box.
    void watch(const Configuration* config, std::function<void()> beforeBox)
    {
        config_ = config;
        beforeBox_ = std::move(beforeBox);
    }
    // The count rises before anything else, so run and runFromStart learn that a box was raised
    // during their operation by comparing counts. The focus is read before beforeBox_ and the box
    // itself, so it is the model's focus at the moment the box was asked for.
    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override
    {
        ++count_;
        if (config_)
            focus_ = config_->focus;
        if (beforeBox_)
            beforeBox_();
        return target_.show(kind, text, buttons);
    }
    // Only ever grows; callers compare a value taken before an operation with one taken after,
    // never the number itself.
    int count() const { return count_; }
    Input focusAtLast() const { return focus_; }

private:
    DialogPort& target_;
    const Configuration* config_ = nullptr;
    std::function<void()> beforeBox_;
    int count_ = 0;
    // Until the first box, focusAtLast gives the first input, Dig_Sets.
    Input focus_ = Input::Dig_Sets;
};

// The model gets the noting port, so every box it raises, and every error from guard below, is
// counted and can move the focus afterwards.
MainWindow::MainWindow(DialogPort& dialogs, QWidget* parent)
    : QMainWindow(parent), port_(std::make_unique<NotingPort>(dialogs)), model_(*port_)
{
    // A box raised while the widgets are still being built skips refresh: refresh reaches widgets
    // such as analogLabel_ that exist only once buildContent has run and built_ is set.
    port_->watch(&model_.config, [this] {
        if (built_)
            refresh();
    });
    // Exceptions caught by guard end up in the same port as the model's own boxes.
    errorHandler_ = [this](const std::string& text) { port_->error(text); };
    setObjectName(QString::fromLatin1(MainWindowName.data(), int(MainWindowName.size())));
    // No maximise button among the hints; changeEvent undoes any other way of maximising.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    // Created before the content, because editInput, listInput and the spin boxes register their
    // focus and key handlers with it.
    events_ = new InputEvents(this);
    buildMenus();
    buildToolBar();
    scroll_ = new ContentScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // group() parents the group boxes to content_, which buildContent sets first; built_ is only
    // set once the whole content exists.
    content_ = buildContent();
    scroll_->setWidget(content_);
    setCentralWidget(scroll_);
    built_ = true;
    // The input taking the focus is scrolled into view (Enter, Tab, a refusal
    // putting the focus back) when the window is smaller than its content.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only focus moving into the scrolling content counts; the menus and toolbar take no focus
        // that needs scrolling.
        if (now && content_->isAncestorOf(now))
            scrollIntoView(now);
    });

    // The initial window state: start values, basic view, the start-up texts
    // (laid out once, below, with the stored view).
    applyTexts();
    // Shows the start values with the start-up texts before the settings are read, so a box raised
    // while loading already has the window behind it.
    refresh();

    // The Desktop settings: view, position, region (first-run message), language, price options.
    guard([this] { model_.loadSettings(); });
    // French is chosen only when the settings say so; otherwise texts_ stays unchosen and keeps
    // its start-up texts rather than the plain English column.
    if (model_.Fren_Lang())
        texts_.choose(Language::French);
    // Qt's own dialogs and buttons take the same language as the model.
    useQtTranslations(model_.language());
    applyTexts();
    refresh();
    // The view decides which groups are shown and where, so it must be in place before placeAt
    // fits the window to its content.
    applyView();
    placeAt(QPoint(model_.Left, model_.Top));
    // The first input of the tab order starts with the focus.
    inputWidget(Input::Dig_Sets)->setFocus(Qt::OtherFocusReason);
    // The values after start-up and settings count as saved, so closing without an edit asks
    // nothing.
    markUnchanged();

    // The recent files and the folder the file dialogs open in.
    guard([this] { recent_ = readRecentFiles(ResourceCalculator::SettingsFile); });
    // If reading the recent files threw, recent_ keeps its initial state and the dialogs start
    // from its folder.
    setLastDocumentFolder(QString::fromStdString(recent_.folder));
    // Another window's file (a summary saved, a PDF printed) moves the folder too.
    setDocumentFolderListener([self = QPointer<MainWindow>(this)](const QString& folder) {
        // The listener can outlive the window; once the window is deleted the QPointer is null and
        // the call does nothing.
        if (!self)
            return;
        self->recent_.folder = folder.toStdString();
        self->storeRecentFiles();
    });
    refreshRecentMenu();
}

// The stored position, unless it lies off every screen (a screen since
// removed, or a hand-edited OKV.INI): then the window opens at the top left
// of the primary screen, where the user can reach it.
void MainWindow::placeAt(QPoint stored)
{
    // Enough of the window's top edge to grab it by its title bar.
    const QRect grip(stored, QSize(std::min(width(), 100), 20));
    // Example: a window 400 wide stored at (2000, 50) is reachable only if some screen's available
    // area wholly holds the 100 by 20 rectangle from (2000, 50) to (2099, 69).
    const auto screens = QGuiApplication::screens();
    const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) {
        return s->availableGeometry().contains(grip);
    });
    // With no screen reported at all, the stored position is used as it is.
    if (reachable || screens.isEmpty()) {
        move(stored);
    } else {
        const QScreen* primary = QGuiApplication::primaryScreen();
        // Ten pixels inside the corner, so the frame is not flush with the screen edge.
        move(primary->availableGeometry().topLeft() + QPoint(10, 10));
    }
    // The size for the room at that place.
    fitWindow();
}

MainWindow::~MainWindow()
{
    // The widgets outlive the model during destruction: their last focus
    // events must not reach it.
    delete events_;
    events_ = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void MainWindow::captionOf(const char* name, std::function<void(const QString&)> set)
{
    // captions_ keeps the order of creation; the toolbar and helpButton remove the last entry,
    // relying on action having pushed it just before.
    captions_.emplace_back(name, std::move(set));
}

// Parented to the window, so each action lives as long as the window.
QAction* MainWindow::action(const char* name, std::function<void()> onTrigger, bool checkable)
{
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    // After a checkable action's handler, refresh sets the check mark from the model, overriding
    // the toggle Qt has already made; an action the model refused therefore shows no change.
    connect(a, &QAction::triggered, this, [this, a, f = std::move(onTrigger)] {
        f();
        if (a->isCheckable())
            refresh(); // the check mark is the model's
    });
    captionOf(name, [a](const QString& t) { a->setText(t); });
    return a;
}

// Disabled until setCommand installs a handler for c; a command may have several actions (menu
// item and toolbar button), and all are enabled together.
QAction* MainWindow::commandAction(const char* name, Command c)
{
    QAction* a = action(name, [this, c] { runCommand(c); });
    a->setEnabled(false);
    commandActions_[idx(c)].push_back(a);
    return a;
}

void MainWindow::buildMenus()
{
    // A menu whose title comes from the caption list under its name; a null parent puts it on the
    // menu bar.
    auto menu = [this](QMenu* parentMenu, const char* name) {
        QMenu* m = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        captionOf(name, [m](const QString& t) { m->setTitle(t); });
        return m;
    };

    // The standard shortcuts of a desktop program beside the menus' accelerators.
    auto shortcut = [](QAction* a, QKeySequence keys) {
        a->setShortcut(keys);
        return a;
    };
    // Kept for refreshRecentMenu, which inserts the recent files into this menu.
    QMenu* file = fileMenu_ = menu(nullptr, "File1");
    file->addAction(shortcut(action("Open_Item", [this] { openClicked(); }), QKeySequence(Qt::CTRL | Qt::Key_O)));
    file->addAction(shortcut(action("Save_Item", [this] { saveClicked(); }), QKeySequence(Qt::CTRL | Qt::Key_S)));
    file->addAction(shortcut(commandAction("Print_Item", Command::Print), QKeySequence(Qt::CTRL | Qt::Key_P)));
    // The recent files go between these two separators: each is inserted before exitSeparator_,
    // and recentSeparator_ is shown only when there is at least one.
    recentSeparator_ = file->addSeparator();
    recentSeparator_->setVisible(false);
    exitSeparator_ = file->addSeparator();
    file->addAction(shortcut(action("Exit_item", [this] { exitClicked(); }), QKeySequence(Qt::CTRL | Qt::Key_Q)));

    QMenu* tools = menu(nullptr, "Tools_Menu");
    // Starting over goes through startOver, so unsaved changes are offered for saving first.
    tools->addAction(action("Restart_Item", [this] { startOver([this] { model_.Restart_BtnClick(); }); }));
    QMenu* view = menu(tools, "Adv_View_Item");
    // After the model switches the view, applyView moves the application and codec groups and
    // shows or hides the result panels.
    view->addAction(checks_.Basic_Item = action(
                        "Basic_Item", [this] { run([this] { model_.Basic_ItemClick(); }); applyView(); }, true));
    view->addAction(checks_.Adv_Item = action(
                        "Adv_Item", [this] { run([this] { model_.Adv_ItemClick(); }); applyView(); }, true));
    tools->addAction(commandAction("Summary_Item", Command::Summary));
    tools->addAction(commandAction("Prt_Lst_Item", Command::PartsList));
    QMenu* pricing = menu(tools, "PriceListItem");
    pricing->addAction(commandAction("Import_Prc", Command::ImportPricing));
    pricing->addAction(commandAction("Saved_Prc", Command::SavedPricing));
    QMenu* partsList = menu(pricing, "PartsListMenu");
    partsList->addAction(checks_.Price_List =
                             action("Price_List", [this] { run([this] { model_.Price_ListClick(); }); }, true));
    partsList->addAction(checks_.Disc_Pric_List = action(
                             "Disc_Pric_List", [this] { run([this] { model_.Disc_Pric_ListClick(); }); }, true));

    QMenu* region = menu(tools, "Region");
    // checks_.regions is indexed by the Region value, which refresh relies on when it sets the
    // check marks for r from 0 to RegionCount - 1.
    const std::pair<const char*, Region> regions[] = {
        {"Europe", Region::Europe}, {"MEA", Region::MEA}, {"Aus", Region::Aus},
        {"Brgd", Region::Brgd},     {"NZ", Region::NZ},
    };
    for (const auto& [name, r] : regions)
        region->addAction(checks_.regions[static_cast<std::size_t>(r)] = action(
                              name, [this, r = r] { startOver([this, r] { model_.selectRegion(r); }); }, true));

    QMenu* language = menu(tools, "Language_Item");
    // A language change goes through chooseLanguage, which also relabels every control; it does
    // not ask to save.
    language->addAction(checks_.Eng_Lang = action("Eng_Lang", [this] { chooseLanguage(Language::English); }, true));
    language->addAction(checks_.Fren_Lang = action("Fren_Lang", [this] { chooseLanguage(Language::French); }, true));

    QMenu* help = menu(nullptr, "Help");
    // F1: the program's help, the engineering rules.
    help->addAction(shortcut(commandAction("Rules", Command::Rules), QKeySequence(Qt::Key_F1)));
    help->addAction(commandAction("About", Command::About));
}

// Fixed in place, with no context menu and its toggle action hidden, so the toolbar cannot be
// moved, floated or hidden.
void MainWindow::buildToolBar()
{
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar_->toggleViewAction()->setVisible(false);

    // A toolbar button shows its hint and runs its menu item's handler.
    auto button = [this](const char* name, ToolIcon icon, QAction* a) {
        a->setIcon(toolIcon(icon, style()));
        captions_.pop_back(); // a button's text is its hint
        captionOf(name, [a](const QString& t) {
            a->setText(t);
            a->setToolTip(t);
        });
        toolBar_->addAction(a);
        // The button's widget takes no focus, so Tab and Enter stay among the inputs, and is 25 by
        // 25 around its 16-pixel icon.
        if (QWidget* w = toolBar_->widgetForAction(a)) {
            w->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Widget"));
            w->setFocusPolicy(Qt::NoFocus);
            w->setFixedSize(25, 25);
        }
    };
    button("Open_Button", ToolIcon::Open, action("Open_Button", [this] { openClicked(); }));
    button("Save_Button", ToolIcon::Save, action("Save_Button", [this] { saveClicked(); }));
    button("Print_Button", ToolIcon::Print, commandAction("Print_Button", Command::Print));
    toolBar_->addSeparator();
    button("Restart_Btn", ToolIcon::Restart,
           action("Restart_Btn", [this] { startOver([this] { model_.Restart_BtnClick(); }); }));
    button("Summary_Button", ToolIcon::Summary, commandAction("Summary_Button", Command::Summary));
    button("Gen_PrtLst_Btn", ToolIcon::PartsList, commandAction("Gen_PrtLst_Btn", Command::PartsList));
    button("Change_View", ToolIcon::ToggleView, action("Change_View", [this] {
               run([this] { model_.Change_ViewClick(); });
               applyView();
           }));
}

// Parented to content_, so it must be called only after buildContent has created content_.
QGroupBox* MainWindow::group(const char* name)
{
    auto* g = new QGroupBox(content_);
    g->setObjectName(QString::fromLatin1(name));
    captionOf(name, [g](const QString& t) { g->setTitle(t); });
    return g;
}

QLabel* MainWindow::caption(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    captionOf(name, [l](const QString& t) { l->setText(qt::labelCaption(t)); });
    return l;
}

// Shows 0 until the first refresh; stored by FigureId, and refresh skips every id with no label.
QLabel* MainWindow::valueLabel(FigureId id)
{
    auto* l = new QLabel(QStringLiteral("0"));
    l->setObjectName(qs(std::string(figureName(id))));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    // Each FigureId has at most one label; a second call for the same id would replace the stored
    // pointer.
    figureLabels_[static_cast<std::size_t>(id)] = l;
    return l;
}

GaugeBar* MainWindow::gauge(FigureId id)
{
    auto* g = new GaugeBar;
    g->setObjectName(qs(std::string(figureName(id))));
    figureGauges_[static_cast<std::size_t>(id)] = g;
    return g;
}

// The help buttons show only an icon: the action's caption setter is removed, so it never gets
// text or a tooltip.
QWidget* MainWindow::helpButton(const char* name, Command c)
{
    QAction* a = commandAction(name, c);
    captions_.pop_back(); // a picture button without caption or hint
    // One icon for the six help buttons.
    if (helpIcon_.isNull())
        helpIcon_ = toolIcon(ToolIcon::Help, style());
    // The icon is made on the first call and shared by every later help button.
    a->setIcon(helpIcon_);
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Button"));
    b->setDefaultAction(a);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(14, 14));
    b->setToolTip(QString());
    return b;
}

// Width for four digits plus 14 pixels: if "0000" measures 28 pixels, the box is 42 wide.
QLineEdit* MainWindow::editInput(Input in)
{
    auto* e = new QLineEdit;
    e->setObjectName(qs(std::string(inputName(in))));
    e->setMaxLength(editMaxLength(in));
    const int w = e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14;
    e->setFixedWidth(w);
    e->setAlignment(Qt::AlignRight);
    inputs_[idx(in)] = e;
    // textEdited fires only on the user's typing, not on setText, so the model receives typed text
    // as it stands and refresh's own writes never come back here; checking and committing happen
    // in the exit handler.
    connect(e, &QLineEdit::textEdited, this,
            [this, in](const QString& t) { model_.config.text(in) = t.toStdString(); });
    // The three handlers are focus in, focus out and the Enter key; each model call goes through
    // run, so a refusal shows its box and moves the focus.
    events_->watch(e, {[this, in] { run([this, in] { model_.config.enter(in); }); },
                       [this, in] { run([this, in] { model_.config.exit(in); }); },
                       [this, in] { onEnterKey(in); }});
    return e;
}

// The items come from itemText once at build time; refresh only ever changes the selected index.
QComboBox* MainWindow::listInput(Input in)
{
    auto* c = new QComboBox;
    c->setObjectName(qs(std::string(inputName(in))));
    for (int i = 0; i < itemCount(in); ++i)
        c->addItem(qs(itemText(in, i)));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The wheel over a list without the focus scrolls the window (InputEvents).
    c->setFocusPolicy(Qt::StrongFocus);
    inputs_[idx(in)] = c;
    // activated fires only on the user's choice, not on refresh's setCurrentIndex, so a selection
    // reaches the model once.
    connect(c, &QComboBox::activated, this, [this, in](int i) { run([this, in, i] { model_.config.select(in, i); }); });
    // A drop-down has no exit handler: a selection is committed when it is made.
    events_->watch(c, {[this, in] { run([this, in] { model_.config.enter(in); }); },
                       {},
                       [this, in] { onEnterKey(in); }});
    return c;
}

// Two column layouts and a trailing stretch, so extra width goes to the right of the columns
// rather than into them.
QWidget* MainWindow::buildContent()
{
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("Content"));
    auto* columns = new QHBoxLayout(content_);
    columns->setContentsMargins(12, 8, 12, 12);
    columns->setSpacing(12);
    leftColumn_ = new QVBoxLayout;
    rightColumn_ = new QVBoxLayout;
    columns->addLayout(leftColumn_);
    columns->addLayout(rightColumn_);
    columns->addStretch(1);

    // An input group: a caption and its input per row, the help button in the
    // top row, and a total under the inputs when the group has one.
    auto inputGroup = [this](const char* name, const char* help, Command helpCommand,
                             std::initializer_list<std::pair<const char*, Input>> inputs,
                             const char* totalLabel = nullptr, FigureId totalValue = FigureId::Total_Sets) {
        QGroupBox* g = group(name);
        auto* grid = new QGridLayout(g);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
        grid->setColumnStretch(0, 1);
        // Rows follow the input list: three inputs fill rows 0 to 2 and the total goes in row 3.
        int r = 0;
        for (const auto& [label, in] : inputs) {
            grid->addWidget(caption(label), r, 0);
            grid->addWidget(isEditInput(in) ? static_cast<QWidget*>(editInput(in)) : listInput(in), r, 1,
                            Qt::AlignLeft);
            ++r;
        }
        if (totalLabel) {
            grid->addWidget(caption(totalLabel), r, 0);
            grid->addWidget(valueLabel(totalValue), r, 1, Qt::AlignLeft);
        }
        // The help button shares row 0 with the first input, in a third column.
        grid->addWidget(helpButton(help, helpCommand), 0, 2, Qt::AlignTop | Qt::AlignRight);
        return g;
    };
    QGroupBox* ext = inputGroup("Ext_Box", "Dig_Sets_Help", Command::HelpStations,
                                {{"Label20", Input::Dig_Sets},
                                 {"Label27", Input::IP_Sets},
                                 {"Label28", Input::DECT_Sets}},
                                "Label30", FigureId::Total_Sets);
    QGroupBox* trunks = inputGroup("Trunks_Box", "SpeedButton1", Command::HelpTrunks,
                                   {{"Label33", Input::PRI_Loops},
                                    {"Label38", Input::BRI_Loops},
                                    {"Label39", Input::IP_Trunks},
                                    {"Label21", Input::FEM_Combo},
                                    {"Analog_Label", Input::Analog_Trunks}},
                                   "Label40", FigureId::Total_Lines);
    // Found by its object name in the trunks group, so refresh can hide the caption with the
    // analog input.
    analogLabel_ = trunks->findChild<QLabel*>(QStringLiteral("Analog_Label"));
    // The application and codec groups are placed by the view.
    appsBox_ = inputGroup("Apps_Box", "SpeedButton2", Command::HelpApps,
               {{"Label42", Input::VM_Chans},
                {"Label43", Input::ACD_Chans},
                {"Label44", Input::FAX_Chans},
                {"Label26", Input::IVR_Chans},
                {"Label45", Input::ISDN_WAN_Chans}});
    // Like the applications group, placed into a column only by applyView.
    codecBox_ = inputGroup("Codec_Box", "SpeedButton3", Command::HelpCodecs,
               {{"Label2", Input::Client_Codec}, {"Label3", Input::Trunk_Codec}, {"Label4", Input::Dexas_Box}});

    // System utilisation, at the top of the right-hand column in both views.
    auto* util = new QWidget;
    util->setObjectName(QStringLiteral("Util_Row"));
    auto* utilRow = new QVBoxLayout(util);
    utilRow->setContentsMargins(0, 0, 0, 0);
    utilRow->setSpacing(2);
    utilRow->addWidget(valueLabel(FigureId::Util_Label));
    utilRow->addWidget(gauge(FigureId::Sys_Ut_Bar));

    // Strand usage.
    QGroupBox* strands = strandsBox_ = group("Resource_Panel");
    auto* sg = new QGridLayout(strands);
    sg->setHorizontalSpacing(6);
    sg->setVerticalSpacing(3);
    sg->setColumnStretch(1, 1);
    // The caption spans columns 0 to 3; the help button sits in column 5, the last column of this
    // grid.
    sg->addWidget(caption("Label7"), 0, 0, 1, 4);
    sg->addWidget(helpButton("Strand_Help", Command::HelpStrands), 0, 5, Qt::AlignTop | Qt::AlignRight);
    {
        auto* scale = new QHBoxLayout;
        scale->setSpacing(4);
        scale->addWidget(new QLabel(QStringLiteral("0")));
        scale->addWidget(gauge(FigureId::Strand_Bar), 1);
        scale->addWidget(new QLabel(QStringLiteral("8")));
        sg->addLayout(scale, 1, 0, 1, 6);
    }
    sg->addWidget(caption("Label9"), 2, 0, 1, 4);
    // One strand row: caption, gauge in the stretching column 1, used, a slash, and the maximum
    // spanning columns 4 and 5.
    auto strandRow = [&](int r, const char* label, FigureId bar, FigureId used, FigureId max) {
        sg->addWidget(caption(label), r, 0);
        sg->addWidget(gauge(bar), r, 1);
        sg->addWidget(valueLabel(used), r, 2, Qt::AlignRight);
        sg->addWidget(new QLabel(QStringLiteral("/")), r, 3);
        sg->addWidget(valueLabel(max), r, 4, 1, 2);
    };
    strandRow(3, "Label55", FigureId::Mod_Strand_Bar, FigureId::Used_Mod_Strand, FigureId::Max_Mod_Strand);
    strandRow(4, "Label59", FigureId::IP_Strand_Bar, FigureId::Used_IP_Strand, FigureId::Max_IP_Strand);
    // Each channel block takes two rows, caption over gauge and maximum, so blocks at rows 5 and 7
    // fill rows 5 to 8 and the split line goes in row 9.
    auto channelRows = [&](int r, const char* label, FigureId bar, const char* maxLabel, FigureId max) {
        sg->addWidget(caption(label), r, 0, 1, 6);
        sg->addWidget(gauge(bar), r + 1, 0, 1, 2);
        auto* m = new QHBoxLayout;
        m->setSpacing(6);
        m->addWidget(caption(maxLabel));
        m->addWidget(valueLabel(max));
        m->addStretch(1);
        sg->addLayout(m, r + 1, 2, 1, 4);
    };
    channelRows(5, "Label56", FigureId::Sig_Bar, "Label23", FigureId::Max_Sig);
    channelRows(7, "Label57", FigureId::Med_Bar, "Label25", FigureId::Max_Med);
    {
        auto* split = new QHBoxLayout;
        QLabel* l = caption("Label47");
        l->setWordWrap(true);
        split->addWidget(l, 1);
        QLabel* v = valueLabel(FigureId::Strand_Split);
        QFont f = v->font();
        f.setBold(true);
        v->setFont(f);
        split->addWidget(v);
        sg->addLayout(split, 9, 0, 1, 6);
    }

    // Hardware.
    QGroupBox* hardware = hardwareBox_ = group("Module_Stat_Box");
    auto* hg = new QGridLayout(hardware);
    hg->setHorizontalSpacing(8);
    hg->setVerticalSpacing(4);
    const std::pair<const char*, FigureId> modules[] = {
        {"Label24", FigureId::Vega16_Req}, {"Label46", FigureId::Vega32_Req}, {"Label32", FigureId::DECT_Req},
        {"Label48", FigureId::DTM_Req},    {"Label49", FigureId::BRIM_Req},   {"Label22", FigureId::FEM_Req},
        {"Cask8_Lbl", FigureId::Cask8_Req},
    };
    for (const auto& [label, value] : modules) {
        // nextRow is needed because an empty QGridLayout still reports one row: the first module
        // goes in row 0, the next ones at rowCount.
        const int r = nextRow(hg);
        QLabel* l = caption(label);
        hg->addWidget(l, r, 0);
        hg->addWidget(valueLabel(value), r, 1, Qt::AlignRight);
        // The Cask8 caption is kept so refresh can hide it, with its value, whenever the analog
        // input is hidden.
        if (std::string_view(label) == "Cask8_Lbl")
            cask8Label_ = l;
    }
    {
        // After the seven module rows rowCount is 7: the heading takes row 7, the chassis text row
        // 8, and row 9 stretches to take any spare height.
        const int r = hg->rowCount();
        hg->addWidget(caption("Label51"), r, 0, 1, 2);
        QLabel* chassis = valueLabel(FigureId::Exp_Req);
        chassis->setWordWrap(true);
        QFont f = chassis->font();
        f.setBold(true);
        chassis->setFont(f);
        // Room for the longest chassis text on two lines, so nothing moves when it changes.
        chassis->setMinimumHeight(2 * QFontMetrics(f).lineSpacing());
        hg->addWidget(chassis, r + 1, 0, 1, 2);
        hg->setRowStretch(r + 2, 1);
    }

    // Simultaneous activities.
    QGroupBox* dsp = dspBox_ = group("DSP_Box");
    auto* dg = new QGridLayout(dsp);
    dg->setHorizontalSpacing(6);
    dg->setVerticalSpacing(3);
    dg->setColumnStretch(2, 1);
    dg->addWidget(caption("Label6"), 0, 0);
    dg->addWidget(gauge(FigureId::DSP_Usage_Bar), 0, 1, 1, 2);
    dg->addWidget(valueLabel(FigureId::DSP_Inuse), 0, 3, 1, 2);
    dg->addWidget(helpButton("Simul_Help", Command::HelpSimultaneous), 0, 5, Qt::AlignTop | Qt::AlignRight);
    dg->addWidget(caption("Label18"), 1, 0);
    dg->addWidget(gauge(FigureId::Voice_Bus_Bar), 1, 1, 1, 2);
    dg->addWidget(valueLabel(FigureId::VBus_in_Use), 1, 3, Qt::AlignRight);
    dg->addWidget(caption("Label19"), 1, 4, 1, 2);
    QLabel* heading = caption("Label8");
    heading->setWordWrap(true);
    dg->addWidget(heading, 2, 0, 1, 6);
    // Caption label, activity and gauge object name for each activity row, in the order shown.
    const std::tuple<const char*, Activity, const char*> activities[] = {
        {"Label12", Activity::IP_Sets, "IP_Sets_Bar"},     {"Label13", Activity::IP_Trunks, "IP_Trunks_Bar"},
        {"Label16", Activity::VM_Chans, "VM_Chans_Bar"},   {"Label14", Activity::ACD_Chans, "ACD_Chans_Bar"},
        {"Label15", Activity::FAX_Chans, "FAX_Chans_Bar"}, {"Label29", Activity::IVR_Chans, "IVR_Chans_Bar"},
        {"Label17", Activity::ISDN_Chans, "ISDN_Chans_Bar"},
    };
    for (const auto& [label, a, bar] : activities) {
        // Rows 0 to 2 hold the totals and the heading, so the first activity goes in row 3.
        const int r = nextRow(dg);
        dg->addWidget(caption(label), r, 0, 1, 2);
        auto* spin = new ArrowSpinBox;
        spin->setObjectName(qs(std::string(spinEditName(a))));
        // Room for four digits plus 34 pixels.
        spin->setFixedWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 34);
        // A positive direction steps up, anything else steps down. spins_[idx(a)] is read when a
        // step runs, after it is set below, so after a box the focus goes back to this spin box.
        spin->onStep([this, a = a](int dir) {
            run([this, a, dir] { dir > 0 ? model_.config.spinStepUp(a) : model_.config.spinStepDown(a); },
                spins_[idx(a)]);
        });
        spins_[idx(a)] = spin;
        // Spin boxes commit on focus in and out but have no Enter-key handler.
        events_->watch(spin, {[this, a = a] { run([this, a] { model_.config.spinEnter(a); }); },
                              [this, a = a] { run([this, a] { model_.config.spinExit(a); }); },
                              {}});
        dg->addWidget(spin, r, 2, Qt::AlignRight);
        auto* g = new GaugeBar;
        g->setObjectName(QString::fromLatin1(bar));
        // The activity gauges are kept apart from figureGauges_; refresh fills them from the
        // figures of kind Spin.
        spinBars_[idx(a)] = g;
        dg->addWidget(g, r, 3, 1, 3);
    }

    // Left column: stations at 0, trunks at 1, then the stretch at 2, which applyView's inserts at
    // 2 and 3 stay ahead of.
    leftColumn_->addWidget(ext);
    leftColumn_->addWidget(trunks);
    leftColumn_->addStretch(1);
    // Right column: utilisation at 0 and strands at 1; the basic view inserts the application and
    // codec groups at 1 and 2, between these two.
    rightColumn_->addWidget(util);
    rightColumn_->addWidget(strands);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addWidget(hardware);
    lower->addWidget(dsp, 1);
    rightColumn_->addLayout(lower);
    rightColumn_->addStretch(1);

    // Tab order follows the Enter key, then the spin controls.
    QWidget* prev = nullptr;
    // The same inputs and order as Enter follows, so Tab and Enter agree.
    const Input order[] = {Input::Dig_Sets,   Input::IP_Sets,       Input::DECT_Sets,   Input::PRI_Loops,
                           Input::BRI_Loops,  Input::IP_Trunks,     Input::FEM_Combo,   Input::Analog_Trunks,
                           Input::VM_Chans,   Input::ACD_Chans,     Input::FAX_Chans,   Input::IVR_Chans,
                           Input::ISDN_WAN_Chans, Input::Client_Codec, Input::Trunk_Codec, Input::Dexas_Box};
    for (Input in : order) {
        if (prev)
            setTabOrder(prev, inputWidget(in));
        prev = inputWidget(in);
    }
    // The spins follow the last input, Dexas_Box; prev is never null here because the list above
    // is not empty.
    for (ArrowSpinBox* s : spins_) {
        setTabOrder(prev, s);
        prev = s;
    }
    return content_;
}

// ---------------------------------------------------------------------------
// Running the model

void MainWindow::guard(const std::function<void()>& op)
{
    // Only std::exception is caught; the error text goes to errorHandler_, and the window carries
    // on.
    try {
        op();
    } catch (const std::exception& e) {
        errorHandler_(e.what());
    }
}

// refresh runs even when op threw, so the widgets always show the model as it stands.
void MainWindow::run(const std::function<void()>& op, QWidget* focusAfterMessage)
{
    const int before = port_->count();
    guard(op);
    refresh();
    // Example: a count of 3 before and 3 after means no box, and the focus stays where the user
    // put it.
    if (port_->count() == before)
        return;
    // After a message box the focus goes where the model says (the input
    // refused), or back to the control whose operation it was.
    if (focusAfterMessage)
        focusAfterMessage->setFocus(Qt::OtherFocusReason);
    else
        focusInput(port_->focusAtLast());
}

// Moving the focus first lets the input that had it finish with its exit handler before op
// replaces the values.
void MainWindow::runFromStart(const std::function<void()>& op)
{
    focusInput(Input::Dig_Sets);
    const int before = port_->count();
    guard(op);
    refresh();
    // After a box the focus goes to the input the model had focused when the box appeared;
    // otherwise to the model's current focus.
    focusInput(port_->count() != before ? port_->focusAtLast() : model_.config.focus);
}

// A hidden input, such as the analog one, never takes the focus.
void MainWindow::focusInput(Input in)
{
    QWidget* w = inputWidget(in);
    if (!w->isVisibleTo(this))
        return;
    // In view also while the window is not the active one (the focus then
    // moves without a focus event).
    scrollIntoView(w);
    if (QApplication::focusWidget() == w)
        return;
    w->setFocus(Qt::OtherFocusReason);
}

// Example: when Analog_Trunks is next and hidden, the input after it takes the focus; the loop
// stops after InputCount steps, so it ends even if every later input were hidden.
void MainWindow::onEnterKey(Input in)
{
    Input next = nextInput(in);
    // A hidden input is passed over.
    for (int i = 0; i < InputCount && !inputWidget(next)->isVisibleTo(this); ++i)
        next = nextInput(next);
    focusInput(next);
}

// Without a handler nothing happens, even though a disabled action should not reach here.
void MainWindow::runCommand(Command c)
{
    const auto& handler = handlers_[idx(c)];
    if (!handler)
        return;
    // Two moves make sure the focus leaves whichever input held it: if Dig_Sets was focused, the
    // first move commits it; if IP_Sets was focused, the second does.
    if (c == Command::PartsList) {
        // A number typed but not yet confirmed is committed before the wizard reads it.
        focusInput(Input::IP_Sets);
        focusInput(Input::Dig_Sets);
    }
    guard(handler);
    refresh();
}

// An empty handler disables every action of the command again.
void MainWindow::setCommand(Command c, std::function<void()> handler)
{
    handlers_[idx(c)] = std::move(handler);
    for (QAction* a : commandActions_[idx(c)])
        a->setEnabled(static_cast<bool>(handlers_[idx(c)]));
}

// The filter reads "okv (*.okv)"; the default suffix is given only for saving.
FileRequest MainWindow::fileRequest(bool save) const
{
    FileRequest request;
    request.save = save;
    request.initialName = qs(save ? names_.saveName() : names_.openName());
    request.filters = {QStringLiteral("%1 (%2)").arg(qs(std::string(ConfigFileNames::FilterDescription)),
                                                     qs(std::string(ConfigFileNames::FilterPattern)))};
    if (save)
        request.defaultSuffix = qs(std::string(ConfigFileNames::DefaultExtension));
    return request;
}

// A cancelled question or a cancelled dialog leaves everything as it was.
void MainWindow::openClicked()
{
    if (!askToSaveChanges())
        return;
    const auto choice = chooser_(this, fileRequest(false));
    if (!choice)
        return;
    openConfiguration(choice->path);
}

// A missing recent file is reported, dropped from the list and the list stored, with no question
// about unsaved changes.
void MainWindow::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        port_->error(withPath(FileNotFound, model_.language(), path.toStdString()));
        recent_.remove(path.toStdString());
        storeRecentFiles();
        return;
    }
    if (!askToSaveChanges())
        return;
    openConfiguration(path);
}

// The name is noted before reading, so the next open dialog offers it even if reading fails.
void MainWindow::openConfiguration(const QString& path)
{
    names_.opened(path.toStdString());
    bool read = false;
    runFromStart([this, &read, p = path.toStdString()] {
        model_.ReadConfigFile(p);
        // Set only when ReadConfigFile returns without throwing.
        read = true;
    });
    // A file that could not be read changed nothing.
    if (!read)
        return;
    markUnchanged();
    noteFileUsed(path);
}

// No question about unsaved changes here, and a missing file leaves the recent list untouched.
void MainWindow::openFromCommandLine(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        port_->error(withPath(FileNotFound, model_.language(), path.toStdString()));
        return;
    }
    openConfiguration(path);
}

// The result tells askToSaveChanges whether the work is safe: a cancelled dialog or a failed write
// gives false, and the operation that asked is abandoned.
bool MainWindow::saveClicked()
{
    const auto choice = chooser_(this, fileRequest(true));
    if (!choice)
        return false;
    bool written = false;
    run([this, &written, p = choice->path.toStdString()] {
        model_.WriteConfigFile(p);
        written = true;
    });
    // After a failed save the next dialog offers the last name and folder
    // that worked, never the failing place.
    if (!written)
        return false;
    names_.saved(choice->path.toStdString());
    markUnchanged();
    noteFileUsed(choice->path);
    return true;
}

// The caller's op runs only after unsaved changes were saved or deliberately dropped; its result
// then counts as saved.
void MainWindow::startOver(const std::function<void()>& op)
{
    if (!askToSaveChanges())
        return;
    runFromStart(op);
    markUnchanged();
}

// Only the values written to a file count: changing a value and changing it back leaves the
// configuration unchanged.
bool MainWindow::configurationChanged() const { return configFileValues(model_.config) != savedValues_; }

void MainWindow::markUnchanged() { savedValues_ = configFileValues(model_.config); }

// Yes saves through the file dialog and goes on only if that worked; No goes on; Cancel and any
// other answer stop the caller.
bool MainWindow::askToSaveChanges()
{
    if (!configurationChanged())
        return true;
    switch (port_->warning(SaveChangesQuestion.in(model_.language()), DialogButtons::YesNoCancel)) {
    case DialogButton::Yes: return saveClicked();
    case DialogButton::No: return true;
    default: return false;
    }
}

// Stored as an absolute path; the dialogs' folder is then taken from recent_.folder.
void MainWindow::noteFileUsed(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent_.add(absolute.toStdString());
    setLastDocumentFolder(QString::fromStdString(recent_.folder));
    storeRecentFiles();
}

// The menu is rebuilt even when writing the list fails, so it matches recent_ in memory.
void MainWindow::storeRecentFiles()
{
    guard([this] { writeRecentFiles(recent_, ResourceCalculator::SettingsFile); });
    refreshRecentMenu();
}

// The menu entries are rebuilt from scratch each time: the old actions are deleted and new ones
// inserted in list order before exitSeparator_.
void MainWindow::refreshRecentMenu()
{
    for (QAction* a : recentActions_)
        delete a;
    recentActions_.clear();
    const QFontMetrics metrics(fileMenu_->font());
    for (std::size_t i = 0; i < recent_.files.size(); ++i) {
        const QString path = QString::fromStdString(recent_.files[i]);
        // "&1 /home/user/site.okv", a long path shortened in its middle.
        QString shown = metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle,
                                           metrics.averageCharWidth() * 60);
        // A literal ampersand in a path is doubled so Qt shows it instead of taking it for an
        // accelerator.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The third file becomes "&3 path", so its number is its keyboard accelerator, with the
        // object name Recent_File3.
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), fileMenu_);
        a->setObjectName(QStringLiteral("Recent_File%1").arg(i + 1));
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
        fileMenu_->insertAction(exitSeparator_, a);
        recentActions_.push_back(a);
    }
    recentSeparator_->setVisible(!recentActions_.empty());
}

// The application quits only when the close was accepted, that is when the user did not cancel the
// save question.
void MainWindow::exitClicked()
{
    if (close())
        QCoreApplication::quit();
}

// settingsStored_ makes the question and the saving of settings happen once, even when a later
// close follows the first.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!settingsStored_) {
        // Unsaved work is never dropped without a word.
        if (!askToSaveChanges()) {
            event->ignore();
            return;
        }
        // Closing goes ahead when the settings cannot be written: the error is shown once.
        settingsStored_ = true;
        // x() and y() are the frame's top left, the position placeAt is given at the next start.
        model_.Top = y();
        model_.Left = x();
        guard([this] { model_.storeSettings(); });
    }
    event->accept();
}

// A maximised state is taken back off at once; minimising is kept.
void MainWindow::changeEvent(QEvent* event)
{
    // The window can be minimised, never maximised.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QMainWindow::changeEvent(event);
}

// The model's language click goes through run, then Qt's own texts, this window's captions and the
// window size follow; a text of another length can change the size the content needs.
void MainWindow::chooseLanguage(Language l)
{
    run([this, l] { l == Language::English ? model_.Eng_LangClick() : model_.Fren_LangClick(); });
    // Qt's own dialogs and buttons follow.
    useQtTranslations(l);
    // Once chosen, the start-up texts are gone for good and the chosen column is used.
    texts_.choose(l);
    applyTexts();
    fitWindow();
}

// ---------------------------------------------------------------------------
// Showing the model

void MainWindow::applyTexts()
{
    // A name missing from the table gives an empty text.
    for (const auto& [name, set] : captions_)
        set(qs(texts_(name)));
    // The title is keyed by MainWindowName, which is also the window's object name.
    setWindowTitle(qs(texts_(MainWindowName)));
}

// Called after every model operation; signals are blocked while widgets are set, so showing a
// value never reports it back to the model.
void MainWindow::refresh()
{
    const Configuration& c = model_.config;
    // The input accessors are called through a non-const reference.
    auto& inputs = const_cast<Configuration&>(c);
    for (int i = 0; i < InputCount; ++i) {
        const Input in = static_cast<Input>(i);
        if (auto* e = qobject_cast<QLineEdit*>(inputs_[i])) {
            const QString text = qs(inputs.text(in));
            const QSignalBlocker block(e);
            // A text put in by the program (a file) may be longer than the user may type.
            e->setMaxLength(std::max<int>(editMaxLength(in), int(text.size())));
            if (e->text() != text)
                e->setText(text);
        } else if (auto* box = qobject_cast<QComboBox*>(inputs_[i])) {
            const QSignalBlocker block(box);
            const int index = inputs.index(in);
            // An index outside the list leaves the drop-down with no selection.
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        }
    }
    const bool analog = model_.analogVisible();
    // Compared before setVisible, so the window is refitted only when the analog row actually
    // appears or disappears.
    const bool analogChanged = analog != inputWidget(Input::Analog_Trunks)->isVisibleTo(this);
    inputWidget(Input::Analog_Trunks)->setVisible(analog);
    analogLabel_->setVisible(analog);
    cask8Label_->setVisible(analog);
    figureLabels_[static_cast<std::size_t>(FigureId::Cask8_Req)]->setVisible(analog);

    // Every figure into its label or gauge.
    for (int i = 0; i < FigureCount; ++i) {
        const Figure f = figure(c, static_cast<FigureId>(i));
        // Spin figures go to the spin box and activity gauge of their activity, not to
        // figureLabels_ or figureGauges_.
        if (f.kind == FigureKind::Spin) {
            const auto a = static_cast<std::size_t>(figureActivity(f.id));
            spins_[a]->showValue(f.value);
            spinBars_[a]->setCounter(f.percent, 100);
            continue;
        }
        // A figure with no label or gauge of its own is skipped.
        if (QLabel* l = figureLabels_[static_cast<std::size_t>(i)]) {
            const QString text = f.kind == FigureKind::Text ? qs(f.text) : QString::number(f.value);
            if (l->text() != text)
                l->setText(text);
        }
        if (GaugeBar* g = figureGauges_[static_cast<std::size_t>(i)])
            g->setCounter(f.value, f.max);
    }
    // The numbers drawn over three gauges, in the colour the engine chose.
    const DerivedFields& d = c.derived();
    // Only figures built with gauge() have an entry here; the ids used below all do.
    auto gaugeOf = [this](FigureId id) { return figureGauges_[static_cast<std::size_t>(id)]; };
    gaugeOf(FigureId::Strand_Bar)->setLabel(QString::number(d.Strand_Inuse), d.Strand_Inuse_Colour == LabelColour::White);
    gaugeOf(FigureId::Sig_Bar)->setLabel(QString::number(d.Used_Sig), d.Used_Sig_Colour == LabelColour::White,
                                         d.Used_Sig_LeftOfCentre ? -8 : 8);
    gaugeOf(FigureId::Med_Bar)->setLabel(QString::number(d.Used_Med), d.Used_Med_Colour == LabelColour::White);
    // The DSP and voice-bus bars show their figure too: white once the bar
    // fills past the middle, where the number stands.
    for (const FigureId id : {FigureId::DSP_Usage_Bar, FigureId::Voice_Bus_Bar}) {
        const Figure f = figure(c, id);
        const QString number = QString::number(f.value) + (id == FigureId::DSP_Usage_Bar ? QStringLiteral("%") : QString());
        // White from half full: with a maximum of 32, a value of 16 gives 32 >= 32 and a white
        // number, 15 does not; a maximum of 0 never gives white.
        gaugeOf(id)->setLabel(number, f.max > 0 && 2 * f.value >= f.max);
    }

    // The check marks are the model's: the signal blocker keeps setting them from reaching any
    // handler.
    auto check = [](QAction* a, bool on) {
        const QSignalBlocker block(a);
        a->setChecked(on);
    };
    check(checks_.Eng_Lang, model_.Eng_Lang());
    check(checks_.Fren_Lang, model_.Fren_Lang());
    for (int r = 0; r < RegionCount; ++r)
        check(checks_.regions[static_cast<std::size_t>(r)], model_.regionChecked(static_cast<Region>(r)));
    check(checks_.Basic_Item, model_.Basic_Item());
    check(checks_.Adv_Item, model_.Adv_Item());
    check(checks_.Price_List, model_.Price_List);
    check(checks_.Disc_Pric_List, model_.Disc_Pric_List);

    // The window follows its content when the analog row comes or goes.
    if (analogChanged)
        fitWindow();
}

// Both groups are removed from both columns first; removing from a layout that does not hold the
// widget does nothing, so the inserts below never duplicate them.
void MainWindow::applyView()
{
    const bool advanced = model_.AdvancedView();
    QGroupBox* apps = appsBox_;
    QGroupBox* codecs = codecBox_;
    leftColumn_->removeWidget(apps);
    leftColumn_->removeWidget(codecs);
    rightColumn_->removeWidget(apps);
    rightColumn_->removeWidget(codecs);
    // Left column positions 2 and 3 come after stations and trunks and before the stretch.
    if (advanced) {
        // Inputs stacked on the left, results on the right.
        leftColumn_->insertWidget(2, apps);
        leftColumn_->insertWidget(3, codecs);
    } else {
        // The application and codec groups beside the stations, under the utilisation gauge.
        rightColumn_->insertWidget(1, apps);
        // Right column positions 1 and 2 put the groups between the utilisation gauge and the
        // strand panel.
        rightColumn_->insertWidget(2, codecs);
    }
    // The result panels are shown only in the advanced view.
    for (QGroupBox* panel : {strandsBox_, hardwareBox_, dspBox_})
        panel->setVisible(advanced);
    fitWindow();
}

void MainWindow::fitWindow()
{
    // The layouts are recomputed first so the size hint reflects the widgets just shown, hidden or
    // relabelled.
    content_->layout()->invalidate();
    content_->layout()->activate();
    scroll_->updateGeometry();
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    // The whole content when the screen has room for it; otherwise as much
    // as the available area holds below and right of the window's place (at
    // least half the area: nearer the edge the window moves instead), the
    // content scrolling inside.
    const QSize full = sizeHint();
    const QRect area = availableArea();
    const QSize frame = frameExtra();
    // Example: an area of 1920 by 1040 at (0, 0) and a frame of 8 by 38 give most = 1912 by 1002.
    const QSize most = area.size() - frame;
    const QPoint at = pos();
    // A window at (100, 100) in that area has room = (1920 - 100, 1040 - 100) - (8, 38) = 1812 by
    // 902.
    const QSize room = QSize(area.right() + 1 - at.x(), area.bottom() + 1 - at.y()) - frame;
    // At y = 900 the room would be only 102 high; the bound still allows 501, half of most, and
    // keepOnScreen then moves the window up.
    const QSize bound = room.expandedTo(most / 2).boundedTo(most);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    QSize size = full;
    QSize largest = full;
    // A content of 900 by 1100 with a bound of 1812 by 902 becomes 902 high and, with a 16-pixel
    // bar, 916 wide, which still fits the width.
    if (size.height() > bound.height()) {
        size.setHeight(bound.height());
        size.rwidth() += bar; // the vertical scroll bar
        largest.rwidth() += bar;
    }
    if (size.width() > bound.width()) {
        size.setWidth(bound.width());
        size.rheight() += bar; // the horizontal scroll bar
        largest.rheight() += bar;
    }
    size = size.boundedTo(bound);
    // The user cannot make the window larger than its whole content plus any scroll bars.
    setMaximumSize(largest);
    resize(size);
    keepOnScreen();
}

// Works outward from the input to its nearest group box inside the content.
void MainWindow::scrollIntoView(QWidget* w)
{
    // The input's group with its caption when the view can hold it, and the
    // input itself in any case.
    for (QWidget* p = w->parentWidget(); p && p != content_; p = p->parentWidget()) {
        if (qobject_cast<QGroupBox*>(p)) {
            // The group is shown whole only if it fits with 8 pixels above and below; otherwise
            // only the input is brought in.
            if (p->height() + 16 <= scroll_->viewport()->height())
                scroll_->ensureWidgetVisible(p, 8, 8);
            break;
        }
    }
    scroll_->ensureWidgetVisible(w, 8, 8);
}

// With no screen at all, an area 16384 pixels square is used, which bounds nothing in practice.
QRect MainWindow::availableArea() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
}

// Before the window is shown: 8 pixels of width and the style's title bar height plus 8 of height.
QSize MainWindow::frameExtra() const
{
    // The window manager's frame: known once the window is shown; before,
    // room for a title bar and thin borders.
    if (isVisible())
        return frameGeometry().size() - geometry().size();
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return {8, title + 8};
}

// Clamps the frame's top left into the available area: at x = 1800 with an outer width of 400 and
// an area ending at 1919, x becomes min(1800, 1520) = 1520.
void MainWindow::keepOnScreen()
{
    const QRect area = availableArea();
    const QSize outer = size() + frameExtra();
    QPoint at = pos(); // the frame's top left
    // When the window is larger than the area, the max wins and the left or top edge stays on
    // screen.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    if (at != pos())
        move(at);
}

} // namespace okv
