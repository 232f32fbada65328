// The main window driven through its real widgets on the offscreen platform.

#include "calculator/messages.h"
#include "mainwindow/main_texts.h"
#include "mainwindow/main_window.h"
#include "platform/dialog_port.h"
#include "platform/qt/arrow_spin_box.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/gauge_bar.h"
#include "platform/qt/qt_dialog_port.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

using namespace okv;

namespace {

// The explicit byte count means the view need not end in a null character; every message and
// control name below goes through here before it is compared with a Qt string.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// A window over a settings folder of its own, with every box recorded.
struct Fixture {
    // Records every box the window opens instead of showing it. A window over an empty settings
    // folder records a first-run box while it is being built, so most tests call clear() before
    // the step they check.
    RecordingDialogPort dialogs;
    // Held by pointer so the window is built in the constructor body, after `dialogs` exists.
    // Members are destroyed in reverse order, so the window goes before the port it reports to.
    std::unique_ptr<MainWindow> w;

    // Pass false where a test must look at the window before it is on screen, such as its restored
    // position or the first-run box.
    explicit Fixture(bool show = true)
    {
        // Every message box of the window goes to the recording port, so no test blocks on a modal
        // dialog.
        w = std::make_unique<MainWindow>(dialogs);
        if (show) {
            // Keyboard input and focus changes in the tests need an active window. QVERIFY returns
            // from this constructor on failure, leaving the window built but not active, and the
            // test fails there.
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        }
    }
    // Null when the input's widget is not a line edit, for example a drop-down input.
    QLineEdit* edit(Input in) const { return qobject_cast<QLineEdit*>(w->inputWidget(in)); }
    // Null when the input's widget is not a combo box.
    QComboBox* list(Input in) const { return qobject_cast<QComboBox*>(w->inputWidget(in)); }
    // Looked up by object name; null when no action has that name, which
    // commandsWithoutHandlersStayDisabled checks before using the result.
    QAction* action(const char* name) const { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name) const { return w->findChild<QLabel*>(QString::fromLatin1(name)); }
    // The application-wide focus, which is where the window's own focus moves show up.
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Clicks into an edit input and types over its text.
    void type(Input in, const QString& text) const
    {
        // A click first, so the field gets the focus the same way a user gives it.
        QLineEdit* e = edit(in);
        QTest::mouseClick(e, Qt::LeftButton);
        // Ctrl+A selects the whole text, so what is typed next replaces it rather than adding to
        // it.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        // keyClicks with an empty string types nothing, so an empty entry deletes the selection
        // instead. No Return is pressed: the text is typed but not committed, and
        // openAndSaveThroughTheirDialogs relies on that.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    // Return on the input's own widget; in these tests it commits the entry and moves the focus to
    // the next input.
    void enter(Input in) const { QTest::keyClick(w->inputWidget(in), Qt::Key_Return); }
    // Tabs into a drop-down and moves its selection with the arrow keys, one selection a step.
    void step(Input in, int steps) const
    {
        // Tab focus rather than a click, so the drop-down's list does not open and each arrow key
        // changes the current item directly.
        QComboBox* c = list(in);
        c->setFocus(Qt::TabFocusReason);
        // The count of key presses is the absolute value of `steps`: step(in, 7) presses Down
        // seven times, step(in, -1) presses Up once.
        for (int i = 0; i < (steps > 0 ? steps : -steps); ++i)
            QTest::keyClick(c, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    // The text of each box recorded since the last clear(), in the order shown.
    std::vector<std::string> texts() const { return dialogs.texts(); }
};

// The English column of a text table entry, in the form the recording port stores.
std::string en(const Text& t) { return std::string(t.en); }

// Every gauge as the screen shows it against what it paints now: the middle
// row of its pixels in the window's backing store (what was last painted
// there) and in a fresh rendering. A gauge not repainted after a change
// shows its old length. Empty when all agree, else the names of the stale ones.
QStringList staleGauges(QWidget* window)
{
    // Pending paint events are delivered first, so the backing store holds the latest painting
    // before it is compared.
    QCoreApplication::processEvents(); // the pending repaints
    QStringList stale;
    // grabWindow reads the window's current pixels, which are what was last painted; grab() below
    // renders the gauge again from its present state.
    QScreen* screen = window->screen();
    for (GaugeBar* g : window->findChildren<GaugeBar*>()) {
        if (!g->isVisible())
            continue;
        // The gauge's top-left corner in window coordinates, so only the gauge's own rectangle is
        // cut from the window image.
        const QPoint at = g->mapTo(window, QPoint(0, 0));
        const QImage shown =
            screen->grabWindow(window->winId(), at.x(), at.y(), g->width(), g->height()).toImage();
        const QImage fresh = g->grab().toImage();
        // A missing or differently sized image counts as stale and is marked, so a failed grab
        // never passes as agreement.
        if (shown.isNull() || fresh.size() != shown.size()) {
            stale << g->objectName() + QStringLiteral("(no image)");
            continue;
        }
        // Only one row is compared, and only columns 2 to width - 3; for a gauge 100 pixels wide
        // that is x = 2 to 97.
        const int y = g->height() / 2;
        for (int x = 2; x < g->width() - 2; ++x) {
            // One differing pixel is enough; the break stops scanning that gauge so each name is
            // listed at most once.
            if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                stale << g->objectName();
                break;
            }
        }
    }
    return stale;
}

// A turn of the mouse wheel over `w`, as the window system delivers it.
void wheelOver(QWidget* w, int steps)
{
    // The wheel is turned at the widget's centre, given in local and in global coordinates.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // 120 is one notch in Qt's angle-delta units, and negative y turns towards the user: steps = 3
    // gives -360, three notches down, and steps = -1 gives +120, one notch up.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Marked spontaneous so the widget handles it as input from the window system rather than as
    // an event sent by code.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify delivers the event at once, without the event queue, so its effect can be checked on
    // the next line.
    qApp->notify(w, &e);
}

// Runs `act` on the modal dialog of type T once it is on screen.
template <class T>
void whenShown(std::function<void(T*)> act)
{
    // A zero-delay timer fires only once the event loop runs. Here that is the loop the modal
    // dialog starts, so `act` runs while the dialog is open. whenShown must therefore be called
    // before the action that opens the dialog. `act` is captured by value because whenShown
    // returns before the timer fires.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        // QVERIFY here returns from the timer lambda only; the failure is still recorded against
        // the running test.
        QVERIFY(d);
        act(d);
    });
}

void writeText(const QString& path, const QByteArray& text)
{
    // The parent folders are created first, so a path under a folder not yet made can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate replaces any earlier content completely, which matters when OKV.INI is rewritten
    // between runs.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray readText(const QString& path)
{
    QFile f(path);
    // An empty array when the file cannot be opened, so a later contains() check fails instead of
    // reading garbage.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Real message boxes, each closed with OK by a timer as a user would, counted.
// The main window is then activated again, as the window manager does.
struct ClickingPort final : DialogPort {
    // The real Qt dialog port; its show() runs each box modally, and the timer below fires inside
    // that modal loop.
    QtDialogPort boxes;
    // Started in the constructor, so it also closes the first-run box shown while the window is
    // being built. `main` is still null then, so no activation follows.
    QTimer closer;
    // Each text passed to show(), recorded before the box opens.
    std::vector<std::string> texts;
    // Set by the test once the window exists; the timer only reactivates it when it is set and
    // visible.
    QWidget* main = nullptr;
    ClickingPort()
    {
        // Every 20 ms, whether or not a box is open; it acts only when the active modal widget is
        // a QMessageBox.
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The OK button is assumed present: every box this port is sent in the tests that
                // use it has one.
                box->button(QMessageBox::Ok)->click();
                if (main && main->isVisible())
                    main->activateWindow();
            }
        });
        closer.start();
    }
    // Records the text, then returns whatever the real box answers once the timer has clicked OK.
    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override
    {
        texts.push_back(text);
        return boxes.show(kind, text, buttons);
    }
};

} // namespace

// A QtTest class: each private slot is one test, with init() and cleanup() run around each of
// them.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> settings_;

    // A configuration file whose DECT count is refused after 40 digital sets were accepted.
    QString tooManyDect() const
    {
        // Lives in the per-test folder, so it is deleted with that folder.
        const QString path = settings_->filePath(QStringLiteral("dect.okv"));
        QFile file(path);
        // With 40 digital sets accepted first, the 99 DECT sets on the next key are refused with
        // the MaxDect message and their field set back to 0.
        if (file.open(QIODevice::WriteOnly))
            file.write("[Configuration]\nDigital Sets=40\nDECT Sets=99\n");
        return path;
    }

private slots:
    void init()
    {
        // A new empty folder for each test, so each window starts with no OKV.INI and therefore
        // shows the first-run box.
        settings_ = std::make_unique<QTemporaryDir>();
        QVERIFY(settings_->isValid());
        // The window reads and writes its settings under this variable.
        // settingsThatCannotBeWrittenAreReportedOnce points it somewhere else; the next init()
        // sets it again.
        qputenv("OKV_SETTINGS_DIR", settings_->path().toLocal8Bit());
    }
    // Deletes the folder and everything the test wrote there.
    void cleanup() { settings_.reset(); }

    void typingAndEnterCommitsAndMovesOn()
    {
        Fixture f;
        // The first-run box is discarded, so the final check sees only boxes caused by this entry.
        f.dialogs.clear();
        f.type(Input::Dig_Sets, QStringLiteral("40"));
        f.enter(Input::Dig_Sets);
        // Return both commits the entry and passes the focus to the next input in the walk.
        QCOMPARE(f.focused(), f.w->inputWidget(Input::IP_Sets));
        QCOMPARE(f.w->model().config.Dig_Sets, std::string("40"));
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("40"));
        // The label must show exactly what the model derives, not a separate calculation.
        QCOMPARE(f.label("Vega32_Req")->text(), QString::number(f.w->model().config.derived().Vega32_Req));
        // With 40 digital sets at least one Vega module is needed, so the derived figures were
        // actually recalculated.
        QVERIFY(f.w->model().config.derived().Vega16_Req + f.w->model().config.derived().Vega32_Req > 0);
        QVERIFY(f.texts().empty());

        // Enter walks the inputs in their order; the hidden analog field is passed over.
        const Input walk[] = {Input::IP_Sets,   Input::DECT_Sets,     Input::PRI_Loops,    Input::BRI_Loops,
                              Input::IP_Trunks, Input::FEM_Combo,     Input::VM_Chans,     Input::ACD_Chans,
                              Input::FAX_Chans, Input::IVR_Chans,     Input::ISDN_WAN_Chans, Input::Client_Codec,
                              Input::Trunk_Codec, Input::Dexas_Box,   Input::Dig_Sets};
        // Each Return is checked against the next entry: 15 entries give 14 Returns, and the last
        // one, from Dexas_Box, wraps back to Dig_Sets. Analog_Trunks is left out because its row
        // is hidden in the default region.
        for (std::size_t i = 0; i + 1 < std::size(walk); ++i) {
            QCOMPARE(f.focused(), f.w->inputWidget(walk[i]));
            QTest::keyClick(f.focused(), Qt::Key_Return);
            QCOMPARE(f.focused(), f.w->inputWidget(walk[i + 1]));
        }
        QVERIFY(f.texts().empty());
    }

    void refusedEntryRestoresValue_data()
    {
        // The text typed over the committed 40.
        QTest::addColumn<QString>("typed");
        // True leaves the field by clicking DECT_Sets instead of pressing Enter, so the refusal is
        // checked on both paths.
        QTest::addColumn<bool>("leaveByClick");
        // The English box text expected; a refused entry must produce exactly this one box.
        QTest::addColumn<QString>("message");
        QTest::newRow("over the limit, Enter") << "999" << false << qs(msg::MaxDigitalSets.en);
        QTest::newRow("over the limit, click away") << "999" << true << qs(msg::MaxDigitalSets.en);
        QTest::newRow("not a number") << "4x" << false << qs(msg::IncorrectNumeric.en);
        QTest::newRow("empty") << "" << true << qs(msg::IncorrectNumeric.en);
    }
    void refusedEntryRestoresValue()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leaveByClick);
        QFETCH(QString, message);
        Fixture f;
        // A committed 40 first, so the restored value cannot be confused with the initial 0.
        f.type(Input::Dig_Sets, QStringLiteral("40"));
        f.enter(Input::Dig_Sets);
        // Clears the first-run box, leaving only the refusal to be counted.
        f.dialogs.clear();

        f.type(Input::Dig_Sets, typed);
        if (leaveByClick)
            QTest::mouseClick(f.edit(Input::DECT_Sets), Qt::LeftButton);
        else
            f.enter(Input::Dig_Sets);
        // Exactly one box, whichever way the field was left.
        QCOMPARE(f.texts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("40"));
        QCOMPARE(f.w->model().config.Dig_Sets, std::string("40"));
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("40"));
        // The focus is back on the refused field even when it was left by a click on another
        // field.
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));

        // The field is still live: the next entry commits.
        f.type(Input::Dig_Sets, QStringLiteral("20"));
        f.enter(Input::Dig_Sets);
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("20"));
        // texts() was not cleared after the refusal, so a size of 1 shows the good entry opened no
        // box.
        QCOMPARE(f.texts().size(), std::size_t(1));
    }

    void realMessageBoxesLeaveTheFocusWhereTheModelSays()
    {
        ClickingPort port;
        MainWindow w(port);
        // The real boxes get the window as parent, after it is built; the first-run box was
        // already shown without one.
        port.boxes.setParent(&w);
        port.main = &w;
        // The box was shown and closed by the timer while the window was being built.
        QCOMPARE(port.texts.size(), std::size_t(1)); // the first-run message
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* dig = qobject_cast<QLineEdit*>(w.inputWidget(Input::Dig_Sets));
        // QTRY because the focus settles only after the activation events have been processed.
        QTRY_COMPARE(QApplication::focusWidget(), dig);

        QTest::keyClick(dig, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dig, QStringLiteral("999"));
        QTest::keyClick(dig, Qt::Key_Return);
        QCOMPARE(port.texts.size(), std::size_t(2));
        QCOMPARE(port.texts.back(), en(msg::MaxDigitalSets));
        // Dig_Sets had never been committed, so the refused 999 goes back to 0.
        QCOMPARE(dig->text(), QStringLiteral("0"));
        QTRY_COMPARE(QApplication::focusWidget(), dig);
        // Five timer periods pass to prove that no second box appears while the focus settles, and
        // that the focus stays put.
        QTest::qWait(100);
        QCOMPARE(port.texts.size(), std::size_t(2));
        QCOMPARE(QApplication::focusWidget(), dig);

        // A refused spin step keeps the control's turn: the next step counts.
        // The spin controls are shown in the advanced view only.
        w.findChild<QAction*>(QStringLiteral("Change_View"))->trigger();
        ArrowSpinBox* spin = w.spinBox(Activity::IP_Sets);
        QVERIFY(spin->isVisible());
        auto* ipSets = w.inputWidget(Input::IP_Sets);
        // Tab focus, so the edit is not left by a click; 20 IP clients then fill the DSP, as
        // spinArrowsStepAndAreRefused sets out.
        ipSets->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ipSets, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ipSets, QStringLiteral("20"));
        QTest::keyClick(ipSets, Qt::Key_Return);
        spin->setFocus(Qt::TabFocusReason);
        // One step up from a full DSP is refused with the DspPower box.
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(port.texts.back(), en(msg::DspPower));
        // QTRY because the timer closes the box and reactivates the window before the focus
        // returns to the spin.
        QTRY_VERIFY(spin->hasFocus());
        QTest::keyClick(spin, Qt::Key_Down);
        // The step down counts despite the refused step before it: 12 - 1 = 11.
        QCOMPARE(spin->value(), 11);
        // The gauge shows 11 of 20 clients: 11 * 100 / 20 = 55.
        QCOMPARE(w.findChild<GaugeBar*>(QStringLiteral("IP_Sets_Bar"))->value(), 55);
        QCOMPARE(w.model().config.derived().ActivityPrev[0], 11);
        // The three boxes are the first-run box, MaxDigitalSets and DspPower.
        QCOMPARE(port.texts.size(), std::size_t(3));
    }

    void gaugesShowTheirValueAfterEveryChange()
    {
        Fixture f;
        // The advanced view, so every gauge is visible and is checked.
        f.action("Adv_Item")->trigger();
        // Time for the relaid-out window to be painted before its pixels are read.
        QTest::qWait(50);
        QCOMPARE(staleGauges(f.w.get()), QStringList());
        // Small changes: a DSP bar of 8 %, 2 -> 1 clients, 40 -> 36 clients,
        // a spin step of one.
        const char* ipClients[] = {"1", "2", "1", "40", "36"};
        // Every entry is committed, then each visible gauge is checked against a fresh rendering
        // of itself.
        for (const char* n : ipClients) {
            f.type(Input::IP_Sets, QString::fromLatin1(n));
            f.enter(Input::IP_Sets);
            // On failure the message names the client count and the stale gauges.
            QVERIFY2(staleGauges(f.w.get()).isEmpty(),
                     qPrintable(QStringLiteral("%1 IP clients: ").arg(QLatin1String(n)) +
                                staleGauges(f.w.get()).join(QLatin1Char(' '))));
        }
        ArrowSpinBox* spin = f.w->spinBox(Activity::IP_Sets);
        spin->setFocus(Qt::TabFocusReason);
        // A spin step repaints through a different path than an entry, so it is checked
        // separately.
        QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(staleGauges(f.w.get()), QStringList());
        // Trunks change other gauges than IP clients do.
        f.type(Input::IP_Trunks, QStringLiteral("10"));
        f.enter(Input::IP_Trunks);
        QCOMPARE(staleGauges(f.w.get()), QStringList());
    }

    void editFieldsHaveTheirMaximumLength()
    {
        Fixture f;
        // The maximum number of characters for each edit input.
        const std::pair<Input, int> lengths[] = {
            {Input::Dig_Sets, 3},  {Input::IP_Sets, 2},   {Input::DECT_Sets, 2},     {Input::PRI_Loops, 1},
            {Input::BRI_Loops, 2}, {Input::IP_Trunks, 2}, {Input::Analog_Trunks, 2},
        };
        for (const auto& [in, n] : lengths)
            QCOMPARE(f.edit(in)->maxLength(), n);
        // QLineEdit drops the characters beyond its maximum length, so the fourth digit is never
        // entered.
        f.type(Input::Dig_Sets, QStringLiteral("1234"));
        QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("123"));
    }

    void refusedSelectionReturnsToLastAccepted()
    {
        Fixture f;
        f.dialogs.clear();
        // Ten Down presses from index 0 land on index 10, each one committed as a selection.
        f.step(Input::VM_Chans, 10);
        QCOMPARE(f.list(Input::VM_Chans)->currentIndex(), 10);
        // Each arrow is a selection: 1..6 are accepted, 7 breaks the combined 16.
        f.step(Input::ACD_Chans, 7);
        QCOMPARE(f.texts(), std::vector<std::string>{en(msg::Combined16)});
        // The drop-down returns to the last accepted selection, not to its starting index.
        QCOMPARE(f.list(Input::ACD_Chans)->currentIndex(), 6);
        QCOMPARE(f.w->model().config.ACD_Chans, 6);
        // The focus stays on the refused drop-down.
        QCOMPARE(f.focused(), f.w->inputWidget(Input::ACD_Chans));
    }

    void spinArrowsStepAndAreRefused()
    {
        Fixture f;
        // IP clients 20 with G.729 on one DSP card: 12 simultaneous, the DSP full.
        f.type(Input::IP_Sets, QStringLiteral("20"));
        f.enter(Input::IP_Sets);
        // Discards the boxes up to here, so only the spin's reactions are counted.
        f.dialogs.clear();
        ArrowSpinBox* ip = f.w->spinBox(Activity::IP_Sets);
        // The spin starts at the count the model derives for 20 clients, 12.
        QCOMPARE(ip->value(), 12);

        // A click on the up arrow, where upArrowRect gives the arrow's area.
        QTest::mouseClick(ip, Qt::LeftButton, {}, ip->upArrowRect().center());
        QCOMPARE(f.texts(), std::vector<std::string>{en(msg::DspPower)});
        QCOMPARE(ip->value(), 12);
        // The model's spin value, the first entry in `spin`, is unchanged as well, not just the
        // widget.
        QCOMPARE(f.w->model().config.derived().spin[0].value(), 12);

        f.dialogs.clear();
        QTest::keyClick(ip, Qt::Key_Down);
        QCOMPARE(ip->value(), 11);
        auto* bar = f.w->findChild<GaugeBar*>(QStringLiteral("IP_Sets_Bar"));
        // The gauge follows the step: 11 * 100 / 20 = 55.
        QCOMPARE(bar->value(), 11 * 100 / 20);
        // Going back up to 12 is within what the DSP takes, so it opens no box.
        QTest::mouseClick(ip, Qt::LeftButton, {}, ip->upArrowRect().center());
        QCOMPARE(ip->value(), 12);
        QVERIFY(f.texts().empty());
        // The spin accepts arrow steps only; typed digits leave the value unchanged.
        QTest::keyClicks(ip, QStringLiteral("5")); // typing does nothing
        QCOMPARE(ip->value(), 12);

        // Leaving an edit field commits it even unchanged: the trades are recalculated.
        QTest::keyClick(ip, Qt::Key_Down);
        QCOMPARE(ip->value(), 11);
        // Clicking the edit and pressing Enter commits its unchanged 20, which sets the spin back
        // to its derived 12.
        QTest::mouseClick(f.edit(Input::IP_Sets), Qt::LeftButton);
        f.enter(Input::IP_Sets);
        QCOMPARE(ip->value(), 12);
    }

    void spinRefusedBeyondTheVoiceBus()
    {
        Fixture f;
        // These settings bring the spins to 18 IP and 14 voice mail, so the voice bus fills before
        // they reach their maximum.
        f.step(Input::Dexas_Box, 2);
        f.step(Input::Client_Codec, -1);
        f.type(Input::IP_Sets, QStringLiteral("20"));
        f.enter(Input::IP_Sets);
        f.step(Input::VM_Chans, 16);
        f.step(Input::IVR_Chans, 16);
        f.step(Input::ISDN_WAN_Chans, 16);
        // The settings were all accepted; the one recorded text is the first-run box.
        QVERIFY(f.texts().size() == 1); // the first-run message only
        f.dialogs.clear();
        ArrowSpinBox* ip = f.w->spinBox(Activity::IP_Sets);
        ArrowSpinBox* vm = f.w->spinBox(Activity::VM_Chans);
        // The starting values the model derives for these settings.
        QCOMPARE(ip->value(), 18);
        QCOMPARE(vm->value(), 14);
        ip->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ip, Qt::Key_Up);
        QTest::keyClick(ip, Qt::Key_Up);
        // Two accepted steps, 18 to 20, bring the voice bus in use to 62.
        QCOMPARE(ip->value(), 20);
        QCOMPARE(f.label("VBus_in_Use")->text(), QStringLiteral("62"));
        // 20 is the spin's maximum: the Up key does nothing and opens no box.
        QTest::keyClick(ip, Qt::Key_Up); // at its maximum: holds, no message
        QCOMPARE(ip->value(), 20);
        QVERIFY(f.texts().empty());

        vm->setFocus(Qt::TabFocusReason);
        // One more voice mail channel would use the bus beyond 62, so the step is refused with the
        // MediaPaths box.
        QTest::keyClick(vm, Qt::Key_Up);
        QCOMPARE(f.texts(), std::vector<std::string>{en(msg::MediaPaths)});
        QCOMPARE(vm->value(), 14);
        // The refused step leaves the bus figure as it was.
        QCOMPARE(f.label("VBus_in_Use")->text(), QStringLiteral("62"));
    }

    void gaugeLabelsFollowTheThresholds()
    {
        Fixture f;
        auto* sig = f.w->findChild<GaugeBar*>(QStringLiteral("Sig_Bar"));
        // 51 IP clients put the signalling bar just below the point where its label changes.
        f.type(Input::IP_Sets, QStringLiteral("51"));
        f.enter(Input::IP_Sets);
        QCOMPARE(sig->label(), QStringLiteral("51"));
        // Below that point the label is dark and drawn to one side of the bar's end (positive
        // offset).
        QVERIFY(!sig->labelWhite());
        QVERIFY(sig->labelOffset() > 0);
        f.type(Input::IP_Sets, QStringLiteral("52"));
        f.enter(Input::IP_Sets);
        QCOMPARE(sig->label(), QStringLiteral("52"));
        // At 52 clients the label turns white and moves to the other side (negative offset).
        QVERIFY(sig->labelWhite());
        QVERIFY(sig->labelOffset() < 0);

        auto* strands = f.w->findChild<GaugeBar*>(QStringLiteral("Strand_Bar"));
        // The strand gauge's value with no digital sets, before the change.
        QCOMPARE(strands->label(), QStringLiteral("2"));
        QVERIFY(!strands->labelWhite());
        f.type(Input::Dig_Sets, QStringLiteral("96")); // three more Strands
        f.enter(Input::Dig_Sets);
        // The gauge shows the model's strand value exactly.
        QCOMPARE(strands->value(), f.w->model().config.derived().Strand_Bar.value());
        QVERIFY(strands->value() >= 5);
        // At five strands or more the label is white.
        QVERIFY(strands->labelWhite());
    }

    void languageSwitchGivesTheEnglishColumn()
    {
        Fixture f;
        // Finds a control by name in this order: window title, menu, action, group box, label.
        // Toolbar actions are compared by their tooltip. An unknown name gives a marker text, so
        // the comparison fails with the name shown.
        auto shown = [&](std::string_view control) -> QString {
            const QString name = qs(control);
            if (control == MainWindowName)
                return f.w->windowTitle();
            if (auto* m = f.w->findChild<QMenu*>(name))
                return m->title();
            if (auto* a = f.w->findChild<QAction*>(name))
                return f.w->findChild<QToolBar*>()->actions().contains(a) ? a->toolTip() : a->text();
            if (auto* g = f.w->findChild<QGroupBox*>(name))
                return g->title();
            if (auto* l = f.w->findChild<QLabel*>(name))
                return l->text();
            return QStringLiteral("<no control %1>").arg(name);
        };
        // The text table doubles each ampersand; a label shows it single, so the expected caption
        // is unescaped for labels only.
        auto labelCaption = [](QString s) { return s.replace(QStringLiteral("&&"), QStringLiteral("&")); };
        // Every entry of the main texts in the given language must be what its control shows.
        auto expectColumn = [&](Language l) {
            for (const MainText& t : mainTexts()) {
                QString want = qs(l == Language::English ? t.text.en : t.text.fr);
                if (f.w->findChild<QLabel*>(qs(t.control)))
                    want = labelCaption(want);
                QCOMPARE(shown(t.control), want);
            }
        };

        // The start-up texts.
        QCOMPARE(shown("Restart_Btn"), QStringLiteral("Start over"));
        QCOMPARE(shown("Label24"), QStringLiteral("Vega16+  Modules:"));
        QCOMPARE(shown("Label46"), QStringLiteral("Vega32+  Modules:"));
        QVERIFY(shown("Label8").endsWith(QLatin1Char(':')));
        QCOMPARE(shown("Label20"), QStringLiteral("1. Digital Sets"));
        QCOMPARE(shown(MainWindowName), QStringLiteral("OKV 3.0 Configurator"));

        // 192 digital sets, so chassis and utilisation are nonzero and a change on switching would
        // show.
        f.type(Input::Dig_Sets, QStringLiteral("192"));
        f.enter(Input::Dig_Sets);
        const QString chassis = f.label("Exp_Req")->text();
        const int utilisation = f.w->findChild<GaugeBar*>(QStringLiteral("Sys_Ut_Bar"))->value();

        f.action("Fren_Lang")->trigger();
        expectColumn(Language::French);
        // The About menu shows a caption of its own in French.
        QCOMPARE(shown("About"), QStringLiteral("&Aide"));
        QCOMPARE(shown(MainWindowName), QStringLiteral("Règles d'ingénierie OKV 3.0"));
        QCOMPARE(f.label("Util_Label")->text(), QStringLiteral("Utilisation système (OKV400):"));
        // Only one language item is checked at a time.
        QVERIFY(!f.action("Eng_Lang")->isChecked());
        QVERIFY(f.action("Fren_Lang")->isChecked());

        f.action("Eng_Lang")->trigger();
        expectColumn(Language::English);
        // After a switch to English the column's texts replace the start-up ones: "Start Over", no
        // "+", and a full stop in Label8.
        QCOMPARE(shown("Restart_Btn"), QStringLiteral("Start Over"));
        QCOMPARE(shown("Label24"), QStringLiteral("Vega16  Modules:"));
        QCOMPARE(shown("Label46"), QStringLiteral("Vega32  Modules:"));
        QCOMPARE(shown("Label56"), QStringLiteral("Signaling channels for IP & apps:"));
        QVERIFY(shown("Label8").endsWith(QLatin1Char('.')));
        // Switching language recomputes nothing: the figures and the typed entry stay as they
        // were.
        QCOMPARE(f.label("Exp_Req")->text(), chassis);
        QCOMPARE(f.w->findChild<GaugeBar*>(QStringLiteral("Sys_Ut_Bar"))->value(), utilisation);
        QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("192"));

        // A message after the switch is in the new language.
        f.action("Fren_Lang")->trigger();
        // Clears the boxes up to here, so the one recorded text is the refusal.
        f.dialogs.clear();
        f.type(Input::Dig_Sets, QStringLiteral("x"));
        f.enter(Input::Dig_Sets);
        // The refusal after the switch back to French comes from the French column.
        QCOMPARE(f.texts(), std::vector<std::string>{std::string(msg::IncorrectNumeric.fr)});
    }

    void viewToggleTwiceKeepsTheSize()
    {
        Fixture f;
        // The basic view's size, which each return to the basic view must give exactly.
        const QSize basic = f.w->size();
        auto* dsp = f.w->findChild<QGroupBox*>(QStringLiteral("DSP_Box"));
        QVERIFY(!dsp->isVisible());
        f.action("Change_View")->trigger();
        QVERIFY(dsp->isVisible());
        QVERIFY(f.w->model().AdvancedView());
        QVERIFY(f.action("Adv_Item")->isChecked() && !f.action("Basic_Item")->isChecked());
        const QSize advanced = f.w->size();
        // The advanced view is larger in both directions.
        QVERIFY(advanced.width() > basic.width() && advanced.height() > basic.height());
        f.action("Change_View")->trigger();
        // Back and forth twice gives the same two sizes, so no size is lost along the way.
        QCOMPARE(f.w->size(), basic);
        QVERIFY(!dsp->isVisible());
        f.action("Change_View")->trigger();
        QCOMPARE(f.w->size(), advanced);

        // The menu items always end in their own view.
        f.action("Adv_Item")->trigger();
        QCOMPARE(f.w->size(), advanced);
        // Choosing Basic twice stays in the basic view: the menu items choose a view, they do not
        // toggle it.
        f.action("Basic_Item")->trigger();
        f.action("Basic_Item")->trigger();
        QCOMPARE(f.w->size(), basic);
        QVERIFY(f.action("Basic_Item")->isChecked() && !f.action("Adv_Item")->isChecked());
        // The maximum size never keeps the window below its basic size.
        QVERIFY(f.w->maximumSize().width() >= basic.width());
        QVERIFY(!(f.w->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void settingsFirstRunAndRestore()
    {
        QPoint moved(123, 77);
        {
            // Not shown yet, so the defaults are checked before any display.
            Fixture f(false);
            QCOMPARE(f.dialogs.shown().size(), std::size_t(1));
            QCOMPARE(f.dialogs.shown()[0].kind, DialogKind::Information);
            // The stored text holds a "\r\r" break; messageBoxText turns it into exactly one blank
            // line.
            QVERIFY(f.texts()[0].find("\r\r") != std::string::npos);
            QCOMPARE(messageBoxText(f.texts()[0]).count(QStringLiteral("\n\n")), 1);
            QVERIFY(f.action("Europe")->isChecked());
            QVERIFY(f.action("Basic_Item")->isChecked());
            // With no settings, the window opens at (10, 10).
            QCOMPARE(f.w->pos(), QPoint(10, 10));
            // The analog row belongs to other regions and is hidden in the default Europe.
            QVERIFY(!f.edit(Input::Analog_Trunks)->isVisibleTo(f.w.get()));
            f.w->show();
            f.action("MEA")->trigger();
            f.action("Fren_Lang")->trigger();
            f.action("Adv_Item")->trigger();
            f.action("Price_List")->trigger();
            // Three triggers of this checkable action leave it checked, so a toggled state is what
            // gets saved.
            f.action("Disc_Pric_List")->trigger();
            f.action("Disc_Pric_List")->trigger();
            f.action("Disc_Pric_List")->trigger();
            f.w->move(moved);
            // The position actually taken after the move is what must come back, not the requested
            // one.
            moved = f.w->pos();
            // Closing writes the settings; nothing has changed, so closing asks no question and
            // succeeds.
            QVERIFY(f.w->close());
        }
        // Read only after the block, once the first window is destroyed.
        QFile ini(settings_->filePath(QStringLiteral("OKV.INI")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("Region=MEA"));

        Fixture f(false);
        // A settings file is present, so the first-run box is not shown again.
        QVERIFY(f.dialogs.shown().empty());
        QVERIFY(f.action("MEA")->isChecked() && !f.action("Europe")->isChecked());
        // The restored MEA region shows the analog row from the start.
        QVERIFY(f.edit(Input::Analog_Trunks)->isVisibleTo(f.w.get()));
        QVERIFY(f.action("Fren_Lang")->isChecked());
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Règles d'ingénierie OKV 3.0"));
        QVERIFY(f.action("Adv_Item")->isChecked());
        QVERIFY(f.w->findChild<QGroupBox*>(QStringLiteral("DSP_Box"))->isVisibleTo(f.w.get()));
        QCOMPARE(f.w->pos(), moved);
        QVERIFY(f.action("Price_List")->isChecked());
        QVERIFY(f.action("Disc_Pric_List")->isChecked());
    }

    void aPositionOffEveryScreenOpensOnThePrimaryScreen()
    {
        // The area of the primary screen that windows may use.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // A stored position with whether it is kept; positions not kept fall back to 10 pixels in
        // from the screen's top-left.
        const std::pair<QPoint, bool> cases[] = {
            {{-40000, -40000}, false},
            {{screen.right() + 500, 10}, false},
            {{10, screen.bottom() - 5}, false}, // the title bar below the screen's edge
            {screen.topLeft() + QPoint(40, 30), true},
        };
        for (const auto& [stored, kept] : cases) {
            QFile ini(settings_->filePath(QStringLiteral("OKV.INI")));
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Top holds y and Left holds x.
            ini.write(QStringLiteral("[Desktop]\nRegion=Europe\nTop=%1\nLeft=%2\n")
                          .arg(stored.y())
                          .arg(stored.x())
                          .toLatin1());
            // Closed before the window is built, so the window reads the full contents.
            ini.close();
            Fixture f(false);
            // The fallback is measured from the available area, not from (0, 0).
            QCOMPARE(f.w->pos(), kept ? stored : screen.topLeft() + QPoint(10, 10));
        }
    }

    void exitStoresTheSettings()
    {
        Fixture f;
        f.action("NZ")->trigger();
        // Exit goes through the same settings writing as closing the window.
        f.action("Exit_item")->trigger();
        QVERIFY(!f.w->isVisible());
        QFile ini(settings_->filePath(QStringLiteral("OKV.INI")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        QVERIFY(text.contains("Region=NZ"));
        QVERIFY(text.contains("Language=English"));
        // The stored view is 0 for the basic view, in which the fixture starts.
        QVERIFY(text.contains("Advanced View=0"));
    }

    void regionShowsTheAnalogRowAndTheWindowFollows()
    {
        Fixture f;
        const QSize europe = f.w->size();
        // Typed but not committed, so the region switch asks no question and the 40 is dropped.
        f.type(Input::Dig_Sets, QStringLiteral("40"));
        f.action("MEA")->trigger();
        QVERIFY(f.edit(Input::Analog_Trunks)->isVisible());
        // The window grows to fit the extra row.
        QCOMPARE(f.w->size(), f.w->sizeHint());
        QVERIFY(f.w->size().height() >= europe.height());
        // The region change restarts the configuration.
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("0")); // a region starts over
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));
        f.type(Input::Analog_Trunks, QStringLiteral("9"));
        f.enter(Input::Analog_Trunks);
        // Enter from the analog row skips on to voice mail.
        QCOMPARE(f.focused(), f.w->inputWidget(Input::VM_Chans));
        // Nine analog trunks need two of these modules.
        QCOMPARE(f.label("Cask8_Req")->text(), QStringLiteral("2"));
        f.action("Europe")->trigger();
        QVERIFY(!f.edit(Input::Analog_Trunks)->isVisible());
        // Back to Europe gives the earlier size exactly.
        QCOMPARE(f.w->size(), europe);
    }

    void settingsThatCannotBeWrittenAreReportedOnce()
    {
        // The settings folder is a regular file: nothing can be written under it.
        QFile blocker(settings_->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Replaced for this test only; the next init() points it back to a real folder.
        qputenv("OKV_SETTINGS_DIR", blocker.fileName().toLocal8Bit());
        Fixture f;
        f.dialogs.clear();
        // close() still succeeds: the failure is reported and the window closes.
        QVERIFY(f.w->close());
        // One box only, even though the settings are more than one value.
        QCOMPARE(f.dialogs.shown().size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown()[0].kind, DialogKind::Error);
        QVERIFY(f.texts()[0].find("Unable to write to") == 0);
        QVERIFY(!f.w->isVisible());
    }

    void openAndSaveThroughTheirDialogs()
    {
        Fixture f;
        std::vector<FileRequest> asked;
        QString answer;
        // Stands in for the file dialogs: each request is recorded, and an empty answer acts as
        // Cancel.
        f.w->setFileChooser([&](QWidget*, const FileRequest& r) -> std::optional<FileChoice> {
            asked.push_back(r);
            if (answer.isEmpty())
                return std::nullopt;
            return FileChoice{answer};
        });
        f.dialogs.clear();

        // Typed but not confirmed: saved as typed (the toolbar takes no focus).
        f.type(Input::Dig_Sets, QStringLiteral("40"));
        const QString site = settings_->filePath(QStringLiteral("Site_B.okv"));
        answer = site;
        // The toolbar button takes no focus, so the edit is never left and its entry is not
        // committed.
        auto* saveButton = f.w->findChild<QToolButton*>(QStringLiteral("Save_Button_Widget"));
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));
        // The total is not updated, yet the file below holds the typed 40.
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("0")); // not committed
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY(asked[0].save);
        // The first save suggests Site_A when no file has been saved yet.
        QCOMPARE(asked[0].initialName, QStringLiteral("Site_A"));
        QCOMPARE(asked[0].defaultSuffix, QStringLiteral("okv"));
        // One filter, and okv as the suffix added to names typed without one.
        QCOMPARE(asked[0].filters, QStringList{QStringLiteral("okv (*.okv)")});
        QFile saved(site);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("Digital Sets=40"));
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));

        f.action("Save_Item")->trigger();
        // After a save, the next save suggests the file just written.
        QCOMPARE(asked.back().initialName, site);

        // Cancel changes nothing; Open starts over and loads through the inputs.
        f.action("Restart_Btn")->trigger();
        QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("0"));
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("0"));
        answer.clear();
        // An empty answer cancels the open, and the inputs stay at 0.
        f.action("Open_Item")->trigger();
        QVERIFY(!asked.back().save);
        // The open dialog suggests no name.
        QCOMPARE(asked.back().initialName, QString());
        QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("0"));
        answer = site;
        // The toolbar's open command loads the file through the inputs, so the total follows.
        f.action("Open_Button")->trigger();
        QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("40"));
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("40"));
        f.action("Open_Item")->trigger();
        // An opened file is suggested by the next open.
        QCOMPARE(asked.back().initialName, site);
        // No box in this whole sequence.
        QVERIFY(f.texts().empty());

        // A file that cannot be written: one error box, and the program goes on.
        answer = settings_->filePath(QStringLiteral("Site_B.okv/inside.okv"));
        f.action("Save_Item")->trigger();
        // One error box; the check below shows the window still takes entries afterwards.
        QCOMPARE(f.dialogs.shown().size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown()[0].kind, DialogKind::Error);
        QVERIFY(f.texts()[0].find("Unable to write to") == 0);
        f.type(Input::Dig_Sets, QStringLiteral("20"));
        f.enter(Input::Dig_Sets);
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("20"));
    }

    void openedFileRefusalPutsFocusOnTheField()
    {
        Fixture f;
        const QString path = tooManyDect();
        f.dialogs.clear();
        // Opened directly, without a dialog.
        f.w->openConfiguration(path);
        QCOMPARE(f.texts(), std::vector<std::string>{en(msg::MaxDect)});
        // The refused DECT count goes back to 0 while the accepted digital sets stay.
        QCOMPARE(f.edit(Input::DECT_Sets)->text(), QStringLiteral("0"));
        // The focus goes to the refused field, as after a typed refusal.
        QCOMPARE(f.focused(), f.w->inputWidget(Input::DECT_Sets));
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("40"));
    }

    void boxesAreShownOverTheValuesTheySpeakOf()
    {
        // What the window shows at the moment each box opens.
        struct Peeking final : DialogPort {
            // Called at each box; not yet set while the window is being built, so the first-run
            // box records an empty string.
            std::function<QString()> peek;
            QStringList seen;
            DialogButton show(DialogKind, const std::string&, DialogButtons) override
            {
                // Always answers OK, so no box blocks.
                seen << (peek ? peek() : QString());
                return DialogButton::Ok;
            }
        } port;
        // Never shown: what the labels and edits hold is read without display.
        MainWindow w(port);
        auto* total = w.findChild<QLabel*>(QStringLiteral("Total_Sets"));
        auto* dect = qobject_cast<QLineEdit*>(w.inputWidget(Input::DECT_Sets));
        port.peek = [&] { return total->text() + QLatin1Char('/') + dect->text(); };
        const QString path = tooManyDect();
        port.seen.clear();
        w.openConfiguration(path);
        // When the refusal box opens, the window already shows the file's 40 sets and the refused
        // 99 DECT.
        QCOMPARE(port.seen, QStringList{QStringLiteral("40/99")});
        // After the box the DECT field is back at 0.
        QCOMPARE(dect->text(), QStringLiteral("0"));
    }

    void commandsWithoutHandlersStayDisabled()
    {
        Fixture f;
        // The menu items and buttons of commands that have no handler yet.
        const char* commands[] = {"Summary_Item", "Summary_Button", "Print_Item",     "Print_Button",
                                  "Rules",        "About",          "Prt_Lst_Item",   "Gen_PrtLst_Btn",
                                  "Import_Prc",   "Saved_Prc",      "Dig_Sets_Help",  "SpeedButton1",
                                  "SpeedButton2", "SpeedButton3",   "Strand_Help",    "Simul_Help"};
        for (const char* name : commands) {
            QVERIFY2(f.action(name), name);
            // With no handler an action stays disabled, so it can do nothing.
            QVERIFY2(!f.action(name)->isEnabled(), name);
        }
        QVERIFY(f.action("Prt_Lst_Item")->text() == QStringLiteral("&Generate Parts List..."));
        // No tool button takes focus, so clicking one never leaves an input uncommitted.
        for (QToolButton* b : f.w->findChildren<QToolButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);

        int summaries = 0;
        // Installing a handler enables the menu item and the button together.
        f.w->setCommand(Command::Summary, [&] { ++summaries; });
        QVERIFY(f.action("Summary_Item")->isEnabled() && f.action("Summary_Button")->isEnabled());
        f.action("Summary_Button")->trigger();
        QCOMPARE(summaries, 1);

        // The parts list first commits the entry being typed.
        int setsSeen = -1;
        // Reads the model at the moment the handler runs.
        f.w->setCommand(Command::PartsList, [&] { setsSeen = f.w->model().config.derived().Total_Sets; });
        QVERIFY(f.action("Gen_PrtLst_Btn")->isEnabled());
        f.type(Input::IP_Sets, QStringLiteral("12"));
        f.action("Gen_PrtLst_Btn")->trigger();
        // 12 IP clients typed without Enter are counted, so the entry was committed before the
        // handler ran.
        QCOMPARE(setsSeen, 12);
        // After the command the focus is on Dig_Sets.
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));
    }
    void messageBoxesAndQtDialogsSpeakTheCurrentLanguage()
    {
        // With a settings file present the window shows no first-run box, which on this real port
        // would be modal with nothing to close it.
        writeText(settings_->filePath(QStringLiteral("OKV.INI")), "[Desktop]\nRegion=Europe\n");
        QtDialogPort port;
        MainWindow w(port);
        port.setParent(&w);
        // The port asks the window for its language at each box, so a switch counts from the next
        // box on.
        port.setLanguage([&w] { return w.model().language(); });
        w.show();
        // Exposed rather than active is enough: only boxes and dialogs are checked.
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // What a box shows: its title, then its buttons' captions.
        auto seen = [&port](DialogKind kind, DialogButtons buttons) {
            QStringList shown;
            whenShown<QMessageBox>([&shown](QMessageBox* box) {
                shown << box->windowTitle();
                for (QAbstractButton* b : box->buttons())
                    shown << b->text();
                // The box is rejected, then its escape button is clicked if it has one.
                box->reject();
                if (QAbstractButton* b = box->escapeButton())
                    b->click();
            });
            // The text does not matter here, only the title and buttons.
            port.show(kind, "?", buttons);
            return shown;
        };
        // Where the Open dialog says it looks.
        auto lookIn = [&w] {
            QString shown;
            whenShown<QFileDialog>([&shown](QFileDialog* d) {
                // The label of Qt's own widget-based dialog; if it is missing the result stays
                // empty and the comparison fails.
                if (auto* l = d->findChild<QLabel*>(QStringLiteral("lookInLabel")))
                    shown = l->text();
                d->reject();
            });
            w.findChild<QAction*>(QStringLiteral("Open_Item"))->trigger();
            return shown;
        };
        // Button order depends on the platform style, so the captions are compared as sorted
        // lists.
        auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };

        w.findChild<QAction*>(QStringLiteral("Fren_Lang"))->trigger();
        QStringList warning = seen(DialogKind::Warning, DialogButtons::YesNoCancel);
        QCOMPARE(warning.takeFirst(), QStringLiteral("Avertissement"));
        // The three buttons of a Yes/No/Cancel question, in French.
        QCOMPARE(sorted(warning), sorted({QStringLiteral("&Oui"), QStringLiteral("&Non"), QStringLiteral("Annuler")}));
        QCOMPARE(seen(DialogKind::Error, DialogButtons::Ok).value(0), QStringLiteral("Erreur"));
        QCOMPARE(seen(DialogKind::Information, DialogButtons::Ok).value(0), QStringLiteral("Information"));
        // The file dialog follows the language too, not only the message boxes.
        QCOMPARE(lookIn(), QStringLiteral("Voir dans :"));

        // Back to English at once.
        w.findChild<QAction*>(QStringLiteral("Eng_Lang"))->trigger();
        warning = seen(DialogKind::Warning, DialogButtons::YesNoCancel);
        // Back in English at the very next box.
        QCOMPARE(warning.takeFirst(), QStringLiteral("Warning"));
        QCOMPARE(sorted(warning), sorted({QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}));
        QCOMPARE(seen(DialogKind::Error, DialogButtons::Ok).value(0), QStringLiteral("Error"));
        QCOMPARE(lookIn(), QStringLiteral("Look in:"));
    }

    void clickingAnInputToLeaveARefusedFieldDoesNotUseIt()
    {
        Fixture f;
        f.action("Adv_Item")->trigger();
        f.type(Input::IP_Sets, QStringLiteral("20"));
        f.enter(Input::IP_Sets);
        f.dialogs.clear();
        // The advanced view above shows the spin; 20 IP clients put it at 12.
        QComboBox* vm = f.list(Input::VM_Chans);
        ArrowSpinBox* spin = f.w->spinBox(Activity::IP_Sets);
        QCOMPARE(spin->value(), 12);

        // A drop-down: the refusal, the value back, and its list stays shut.
        f.type(Input::Dig_Sets, QStringLiteral("999"));
        // The click that leaves the refused field is not passed on to the drop-down.
        QTest::mouseClick(vm, Qt::LeftButton);
        QCOMPARE(f.texts(), std::vector<std::string>{en(msg::MaxDigitalSets)});
        QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("0"));
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));
        // The drop-down's list stays closed, and no popup is open at all.
        QVERIFY(!vm->view()->isVisible());
        QVERIFY(!QApplication::activePopupWidget());

        // A spin arrow: the refusal, and no step.
        f.dialogs.clear();
        f.type(Input::Dig_Sets, QStringLiteral("999"));
        // The refusal takes this click too; the spin does not step.
        QTest::mouseClick(spin, Qt::LeftButton, {}, spin->downArrowRect().center());
        QCOMPARE(f.texts(), std::vector<std::string>{en(msg::MaxDigitalSets)});
        QCOMPARE(spin->value(), 12);
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));

        // Leaving an accepted entry the same way uses the control as ever.
        f.dialogs.clear();
        // 40 is accepted, so the click below both commits it and reaches the spin.
        f.type(Input::Dig_Sets, QStringLiteral("40"));
        QTest::mouseClick(spin, Qt::LeftButton, {}, spin->downArrowRect().center());
        QCOMPARE(spin->value(), 11);
        QTest::mouseClick(vm, Qt::LeftButton);
        // QTRY because the list opens after its animation or event delivery.
        QTRY_VERIFY(vm->view()->isVisible());
        vm->hidePopup();
        QVERIFY(f.texts().empty());
        // 40 digital sets plus 20 IP clients gives 60.
        QCOMPARE(f.label("Total_Sets")->text(), QStringLiteral("60"));
    }

    void theWheelChangesOnlyTheInputWithTheFocus()
    {
        Fixture f;
        f.action("Adv_Item")->trigger();
        f.type(Input::IP_Sets, QStringLiteral("20"));
        f.enter(Input::IP_Sets);
        f.dialogs.clear();
        QComboBox* vm = f.list(Input::VM_Chans);
        ArrowSpinBox* spin = f.w->spinBox(Activity::IP_Sets);
        // The focus is on an edit, not on the controls the wheel will pass over.
        f.edit(Input::Dig_Sets)->setFocus(Qt::TabFocusReason);

        // Three notches over voice mail and one notch up over the spin, neither of which has the
        // focus.
        wheelOver(vm, 3);
        wheelOver(spin, -1);
        // The wheel changed neither the widgets nor the model.
        QCOMPARE(vm->currentIndex(), 0);
        QCOMPARE(f.w->model().config.VM_Chans, 0);
        QCOMPARE(spin->value(), 12);
        // The wheel does not move the focus either.
        QCOMPARE(f.focused(), f.w->inputWidget(Input::Dig_Sets));

        // With the focus, the wheel is a selection, committed as any other.
        vm->setFocus(Qt::TabFocusReason);
        // One notch down with the focus moves the selection by one and commits it.
        wheelOver(vm, 1);
        QCOMPARE(vm->currentIndex(), 1);
        QCOMPARE(f.w->model().config.VM_Chans, 1);
        QVERIFY(f.texts().empty());
    }

    void dspAndVoiceBusFiguresOverTheirBars()
    {
        Fixture f;
        f.type(Input::IP_Sets, QStringLiteral("1"));
        f.enter(Input::IP_Sets);
        auto* dsp = f.w->findChild<GaugeBar*>(QStringLiteral("DSP_Usage_Bar"));
        auto* bus = f.w->findChild<GaugeBar*>(QStringLiteral("Voice_Bus_Bar"));
        // One IP client uses 8 % of the DSP, shown as a figure with a percent sign.
        QCOMPARE(dsp->label(), QStringLiteral("8%"));
        QVERIFY(!dsp->labelWhite());
        // The bus figure is the channel count itself, without a unit.
        QCOMPARE(bus->label(), QStringLiteral("1"));
        f.type(Input::IP_Sets, QStringLiteral("40"));
        f.enter(Input::IP_Sets);
        QCOMPARE(dsp->label(), QString::number(dsp->value()) + QStringLiteral("%"));
        // 40 clients fill the DSP: 100, and the label turns white.
        QCOMPARE(dsp->value(), 100);
        QVERIFY(dsp->labelWhite());
        // The bus label shows the same figure as the voice bus label.
        QCOMPARE(bus->label(), f.label("VBus_in_Use")->text());
    }

    void standardShortcutsRunTheCommands()
    {
        Fixture f;
        // The standard shortcut expected on each action.
        const std::pair<const char*, QKeySequence> keys[] = {
            {"Open_Item", QKeySequence(Qt::CTRL | Qt::Key_O)},  {"Save_Item", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"Print_Item", QKeySequence(Qt::CTRL | Qt::Key_P)}, {"Exit_item", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"Rules", QKeySequence(Qt::Key_F1)},
        };
        for (const auto& [name, k] : keys)
            QCOMPARE(f.action(name)->shortcut(), k);
        // The menus' accelerators stay.
        QCOMPARE(f.action("Open_Item")->text(), QStringLiteral("&Open..."));
        // The accelerator letters stay in the texts alongside the shortcuts.
        QCOMPARE(f.action("Exit_item")->text(), QStringLiteral("E&xit"));

        std::vector<bool> asked;
        // Records whether each dialog is a save and always cancels, so no file is written.
        f.w->setFileChooser([&](QWidget*, const FileRequest& r) -> std::optional<FileChoice> {
            asked.push_back(r.save);
            return std::nullopt;
        });
        int prints = 0, rules = 0;
        f.w->setCommand(Command::Print, [&] { ++prints; });
        f.w->setCommand(Command::Rules, [&] { ++rules; });
        QWidget* dig = f.w->inputWidget(Input::Dig_Sets);
        // Shortcuts work with the focus in an edit input.
        QTest::keyClick(dig, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(dig, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(dig, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(dig, Qt::Key_F1);
        // Ctrl+O asks for an open, then Ctrl+S for a save.
        QCOMPARE(asked, (std::vector<bool>{false, true}));
        QCOMPARE(prints, 1);
        QCOMPARE(rules, 1);
        // Nothing was changed, so quitting asks no question and the window closes.
        QTest::keyClick(dig, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!f.w->isVisible());
    }

    void unsavedWorkIsNeverDroppedSilently_data()
    {
        QTest::addColumn<QString>("operation");
        // Every operation that could throw away the configuration; "close" closes the window
        // directly instead of through an action.
        for (const char* op : {"Exit_item", "close", "Open_Item", "Restart_Item", "Restart_Btn", "Europe", "MEA"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void unsavedWorkIsNeverDroppedSilently()
    {
        QFETCH(QString, operation);
        Fixture f;
        // Open requests are always cancelled; a save is cancelled while `answer` is empty.
        std::vector<bool> asked; // true: a save dialog
        QString answer;
        f.w->setFileChooser([&](QWidget*, const FileRequest& r) -> std::optional<FileChoice> {
            asked.push_back(r.save);
            if (!r.save || answer.isEmpty())
                return std::nullopt;
            return FileChoice{answer};
        });
        auto runIt = [&] {
            if (operation == QLatin1String("close"))
                f.w->close();
            else
                f.action(operation.toLatin1().constData())->trigger();
        };
        const std::string question = en(SaveChangesQuestion);
        // Done, and left as it was (the configuration, the window open).
        auto wasDone = [&] {
            // Closing operations are done when the window is hidden.
            if (operation == QLatin1String("Exit_item") || operation == QLatin1String("close"))
                return !f.w->isVisible();
            // The open is done once an open dialog was asked for, even though it is cancelled.
            if (operation == QLatin1String("Open_Item"))
                return !asked.empty() && !asked.back();
            // The other operations start over, setting the digital sets back to 0.
            return f.w->model().config.Dig_Sets == "0";
        };

        // Nothing changed: no question.
        f.dialogs.clear();
        // The closing operations are skipped here; they would close the window and end the test.
        if (operation != QLatin1String("Exit_item") && operation != QLatin1String("close")) {
            runIt();
            QVERIFY(f.texts().empty());
        }
        f.type(Input::Dig_Sets, QStringLiteral("40"));
        f.enter(Input::Dig_Sets);
        // The committed 40 marks the configuration as changed.
        QVERIFY(f.w->configurationChanged());
        asked.clear();

        // Cancel: nothing happens.
        f.dialogs.clear();
        // The recording port gives this answer to the next question.
        f.dialogs.queueAnswer(DialogButton::Cancel);
        runIt();
        QCOMPARE(f.texts(), std::vector<std::string>{question});
        QCOMPARE(f.dialogs.shown()[0].kind, DialogKind::Warning);
        // The question is a warning with Yes, No and Cancel.
        QCOMPARE(f.dialogs.shown()[0].buttons, DialogButtons::YesNoCancel);
        QVERIFY(!wasDone());
        QCOMPARE(f.w->model().config.Dig_Sets, std::string("40"));
        QVERIFY(f.w->isVisible());
        // Cancel asks for no file at all.
        QVERIFY(asked.empty());

        // Yes, then Cancel in the save dialog: nothing happens either.
        f.dialogs.clear();
        f.dialogs.queueAnswer(DialogButton::Yes);
        runIt();
        // Yes asks for a save dialog only; when it is cancelled no open dialog follows.
        QCOMPARE(asked, std::vector<bool>{true});
        QVERIFY(!wasDone());
        asked.clear();

        // Yes, saved: then done.
        answer = settings_->filePath(QStringLiteral("kept.okv"));
        f.dialogs.clear();
        f.dialogs.queueAnswer(DialogButton::Yes);
        runIt();
        QCOMPARE(f.texts(), std::vector<std::string>{question});
        QCOMPARE(asked.front(), true);
        // The save really happened before the operation was done.
        QVERIFY(readText(answer).contains("Digital Sets=40"));
        QVERIFY(wasDone());
    }

    void answeringNoDropsTheChangesAndSavingClearsThem()
    {
        Fixture f;
        // Every dialog answers with the same file.
        f.w->setFileChooser([&](QWidget*, const FileRequest&) -> std::optional<FileChoice> {
            return FileChoice{settings_->filePath(QStringLiteral("a.okv"))};
        });
        f.type(Input::DECT_Sets, QStringLiteral("4"));
        f.enter(Input::DECT_Sets);
        f.dialogs.clear();
        // No drops the change without saving.
        f.dialogs.queueAnswer(DialogButton::No);
        f.action("Restart_Btn")->trigger();
        QCOMPARE(f.texts(), std::vector<std::string>{en(SaveChangesQuestion)});
        // The restart went ahead.
        QCOMPARE(f.w->model().config.DECT_Sets, std::string("0"));
        // No means no save, so the file was never written.
        QVERIFY(!QFile::exists(settings_->filePath(QStringLiteral("a.okv"))));

        // Saved: unchanged; a change and its undoing by hand: unchanged too.
        f.type(Input::DECT_Sets, QStringLiteral("4"));
        f.enter(Input::DECT_Sets);
        f.action("Save_Item")->trigger();
        // A save marks the configuration as unchanged.
        QVERIFY(!f.w->configurationChanged());
        f.type(Input::DECT_Sets, QStringLiteral("5"));
        f.enter(Input::DECT_Sets);
        QVERIFY(f.w->configurationChanged());
        f.type(Input::DECT_Sets, QStringLiteral("4"));
        f.enter(Input::DECT_Sets);
        // Back to the saved 4 by hand counts as unchanged: the configuration is compared with what
        // was saved.
        QVERIFY(!f.w->configurationChanged());
        // An opened file is unchanged; French question after a switch.
        f.type(Input::DECT_Sets, QStringLiteral("6"));
        f.enter(Input::DECT_Sets);
        f.action("Fren_Lang")->trigger();
        f.dialogs.clear();
        f.dialogs.queueAnswer(DialogButton::No);
        // The saved a.okv is first in the recent files; opening it asks the French question first.
        f.w->findChild<QAction*>(QStringLiteral("Recent_File1"))->trigger();
        QCOMPARE(f.texts(), std::vector<std::string>{std::string(SaveChangesQuestion.fr)});
        // The file's 4, not the unsaved 6.
        QCOMPARE(f.w->model().config.DECT_Sets, std::string("4"));
        // Just after opening, the configuration is unchanged.
        QVERIFY(!f.w->configurationChanged());
    }

    void recentFilesAndTheLastFolderAreKept()
    {
        const QString a = settings_->filePath(QStringLiteral("one/a.okv"));
        // A name with an ampersand and a space, to check the escaping in the menu.
        const QString b = settings_->filePath(QStringLiteral("two/b & c.okv"));
        QDir().mkpath(QFileInfo(a).absolutePath());
        QDir().mkpath(QFileInfo(b).absolutePath());
        {
            Fixture f;
            QString answer;
            // Each dialog answers with `answer`; no request is ever cancelled.
            f.w->setFileChooser([&](QWidget*, const FileRequest&) -> std::optional<FileChoice> {
                return FileChoice{answer};
            });
            // With no recent files, no numbered item exists.
            QVERIFY(!f.w->findChild<QAction*>(QStringLiteral("Recent_File1")));
            answer = a;
            f.action("Save_Item")->trigger();
            answer = b;
            f.action("Save_Item")->trigger();
            // Most recent first.
            QCOMPARE(f.w->recentFiles().files, (std::vector<std::string>{b.toStdString(), a.toStdString()}));
            auto* second = f.w->findChild<QAction*>(QStringLiteral("Recent_File2"));
            QVERIFY(second);
            // The number is an accelerator, followed by the full path.
            QCOMPARE(second->text(), QStringLiteral("&2 ") + a);
            // The ampersand in the file name is shown doubled, so it is not taken as an
            // accelerator.
            QVERIFY(f.w->findChild<QAction*>(QStringLiteral("Recent_File1"))->text().endsWith(QStringLiteral("b && c.okv")));
            // Opening from the list puts the file on top.
            second->trigger();
            // Opening the second entry moves it to the top.
            QCOMPARE(f.w->recentFiles().files, (std::vector<std::string>{a.toStdString(), b.toStdString()}));
            // The folder of the last file opened is remembered.
            QCOMPARE(lastDocumentFolder(), QFileInfo(a).absolutePath());
            QVERIFY(f.texts().size() == 1); // the first-run message only
        }
        // Read after the first window is destroyed, so the recent list and the folder have been
        // written.
        const QByteArray ini = readText(settings_->filePath(QStringLiteral("OKV.INI")));
        QVERIFY2(ini.contains("[Recent Files]\nFile1=" + a.toUtf8() + "\nFile2=" + b.toUtf8()), ini.constData());
        QVERIFY(ini.contains("Folder=" + QFileInfo(a).absolutePath().toUtf8()));

        // The next run: the same list, and the file dialogs open in the last folder.
        setLastDocumentFolder(QString());
        Fixture f;
        QCOMPARE(f.w->recentFiles().files, (std::vector<std::string>{a.toStdString(), b.toStdString()}));
        QCOMPARE(lastDocumentFolder(), QFileInfo(a).absolutePath());
        QString opened;
        // Reads the folder the real open dialog starts in, then cancels it.
        whenShown<QFileDialog>([&opened](QFileDialog* d) {
            opened = d->directory().absolutePath();
            d->reject();
        });
        f.action("Open_Item")->trigger();
        QCOMPARE(opened, QFileInfo(a).absolutePath());

        // A file gone since: said so, and off the list.
        QVERIFY(QFile::remove(b));
        f.dialogs.clear();
        f.w->findChild<QAction*>(QStringLiteral("Recent_File2"))->trigger();
        // The message names the missing path.
        QCOMPARE(f.texts(), std::vector<std::string>{withPath(FileNotFound, Language::English, b.toStdString())});
        QCOMPARE(f.w->recentFiles().files, std::vector<std::string>{a.toStdString()});
        // The entry is removed from the list and from the menu.
        QVERIFY(!f.w->findChild<QAction*>(QStringLiteral("Recent_File2")));
    }

    void aFailedSaveLeavesTheNextDialogInTheLastGoodFolder()
    {
        Fixture f;
        const QString good = settings_->filePath(QStringLiteral("good/site.okv"));
        QDir().mkpath(QFileInfo(good).absolutePath());
        f.type(Input::Dig_Sets, QStringLiteral("40"));
        f.enter(Input::Dig_Sets);
        // Fills the real save dialog with `path` and accepts it.
        auto saveAs = [&](const QString& path) {
            whenShown<QFileDialog>([path](QFileDialog* d) {
                d->selectFile(path);
                static_cast<QDialog*>(d)->accept();
            });
            f.action("Save_Item")->trigger();
        };
        saveAs(good);
        QVERIFY(readText(good).contains("Digital Sets=40"));
        f.dialogs.clear();
        // A path under /proc cannot be created, so this save fails.
        saveAs(QStringLiteral("/proc/okv-site.okv"));
        QCOMPARE(f.dialogs.shown().size(), std::size_t(1));
        // One error box for the failed save.
        QVERIFY(f.texts()[0].find("Unable to write to") == 0);

        QString opened;
        QString name;
        whenShown<QFileDialog>([&](QFileDialog* d) {
            opened = d->directory().absolutePath();
            // Qt's widget-based dialog names its file name field so; a missing field would make
            // this line crash rather than fail.
            name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            d->reject();
        });
        f.action("Save_Item")->trigger();
        // The folder of the last save that succeeded, not that of the failed one.
        QCOMPARE(opened, QFileInfo(good).absolutePath());
        QCOMPARE(name, QStringLiteral("site.okv"));
        // The good save cleared the change, and the failed save changed nothing.
        QVERIFY(f.w->configurationChanged() == false);
    }

    void aMissingFileOnTheCommandLineIsSaidSo()
    {
        const QString missing = settings_->filePath(QStringLiteral("missing.okv"));
        {
            Fixture f;
            f.dialogs.clear();
            // The file named when the program was started; a missing one shows its own error box.
            f.w->openFromCommandLine(missing);
            QCOMPARE(f.texts(), std::vector<std::string>{"The file " + missing.toStdString() + " was not found."});
            QCOMPARE(f.dialogs.shown()[0].kind, DialogKind::Error);
            QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("0"));
            // The failed open leaves the configuration unchanged, with nothing added to the recent
            // files.
            QVERIFY(!f.w->configurationChanged());
            QVERIFY(f.w->recentFiles().files.empty());
            // A folder: the model's own message.
            f.dialogs.clear();
            // A folder exists but cannot be read, so the model's own message is shown instead of
            // the not-found one.
            f.w->openFromCommandLine(settings_->path());
            QCOMPARE(f.texts().size(), std::size_t(1));
            QVERIFY(f.texts()[0].find("cannot be read") != std::string::npos);
            // A file that is there opens.
            f.dialogs.clear();
            f.w->openFromCommandLine(tooManyDect());
            // Opens: the digital sets come in, and the DECT refusal is recorded as a box.
            QCOMPARE(f.edit(Input::Dig_Sets)->text(), QStringLiteral("40"));
        }
        // A settings file with French as its language, for the next window.
        writeText(settings_->filePath(QStringLiteral("OKV.INI")), "[Desktop]\nRegion=Europe\nLanguage=French\n");
        Fixture f;
        f.w->openFromCommandLine(missing);
        // The not-found message follows the restored language.
        QCOMPARE(f.texts(), std::vector<std::string>{"Le fichier " + missing.toStdString() + " est introuvable."});
    }
};

// Builds the QApplication and runs every private slot; the moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
