// The parts-list wizard window driven through its real widgets on the
// offscreen platform, opened from the main window.

#include "mainwindow/main_window.h"
#include "partslist/parts_list_texts.h"
#include "partslist/parts_list_window.h"
#include "platform/dialog_port.h"
#include "platform/ini_file.h"
#include "platform/qt/qt_dialog_port.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace okv;

namespace {

// Builds the QString from the view's pointer and explicit length, so the view need not end in a
// null byte; the size is narrowed to int for the Qt call.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Real message boxes answered by a timer as a user would: the next answers
// in order, OK for a box with OK alone.
struct AnsweringPort final : DialogPort {
    // The real box port; show() records each text and then hands the call to it.
    QtDialogPort boxes;
    // Polls every 20 ms for an active modal message box. A shown box runs its own event loop, so
    // the timer keeps firing while show() is blocked.
    QTimer clicker;
    // Every text passed to show(), in the order the boxes were asked for.
    std::vector<std::string> texts;
    // Answers for boxes that lack OK or that carry Abort, taken front first. Boxes with OK alone
    // never use one.
    std::deque<QMessageBox::StandardButton> answers;
    AnsweringPort()
    {
        clicker.setInterval(20);
        QObject::connect(&clicker, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QMessageBox::StandardButton b = QMessageBox::Ok;
            // A box offering OK and no Abort is clicked with OK. Any other box takes the next
            // queued answer. With the queue empty the box stays open, and a later tick answers it
            // once the test has filled the queue.
            if (!box->button(QMessageBox::Ok) || box->button(QMessageBox::Abort)) {
                if (answers.empty())
                    return;
                b = answers.front();
                answers.pop_front();
            }
            // If the box has no button for the queued answer, nothing is clicked, but the answer
            // is still used up.
            if (QAbstractButton* button = box->button(b))
                button->click();
        });
        clicker.start();
    }
    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override
    {
        texts.push_back(text);
        return boxes.show(kind, text, buttons);
    }
};

// A main window over a configuration with digital, IP and DECT sets, and the
// wizard handed to it as the program does.
struct Fixture {
    // Declared first so it is destroyed last, after the wizard and the main window, which both
    // hold references to it.
    std::unique_ptr<DialogPort> port;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<PartsListWindow> wizard;

    // The default port records messages without showing them. A test that passes another port must
    // not call recorded().
    explicit Fixture(const QString& config, std::unique_ptr<DialogPort> dialogs = std::make_unique<RecordingDialogPort>())
        : port(std::move(dialogs))
    {
        main = std::make_unique<MainWindow>(*port);
        main->openConfiguration(config);
        // The wizard is built over the main window's model and port after the configuration is
        // open.
        wizard = std::make_unique<PartsListWindow>(main->model(), *port, main.get());
        // Makes the parts-list command open the wizard modally, so triggering the toolbar action
        // blocks until the wizard closes.
        main->setCommand(Command::PartsList, [this] { wizard->showModal(); });
        main->show();
    }
    // The static_cast holds only while the default RecordingDialogPort is in use.
    RecordingDialogPort& recorded() { return static_cast<RecordingDialogPort&>(*port); }
    // Finds an action by object name; a misspelt name gives a null pointer.
    QAction* mainAction(const char* name) const { return main->findChild<QAction*>(QString::fromLatin1(name)); }

    // Opens the wizard from the main window's toolbar button and runs `body`
    // while it is open; the wizard is closed afterwards whatever happened.
    void whileOpen(const std::function<void(PartsListWindow&)>& body)
    {
        // The zero-delay call is queued before the trigger, so it runs inside the wizard's modal
        // loop once the wizard is shown. A failed QCOMPARE returns early from body, and the
        // visibility check then still closes the wizard.
        QTimer::singleShot(0, wizard.get(), [this, body] {
            body(*wizard);
            if (wizard->isVisible())
                wizard->reject();
        });
        // Blocks until the wizard is closed, by body or by the reject above.
        mainAction("Gen_PrtLst_Btn")->trigger();
    }
};

// Clicks the real button, so a disabled or hidden button gets no click.
void next(PartsListWindow& w) { QTest::mouseClick(w.nextButton(), Qt::LeftButton); }
void back(PartsListWindow& w) { QTest::mouseClick(w.backButton(), Qt::LeftButton); }
// Reads the step from the label text; text that is not a number gives 0.
int shownStep(PartsListWindow& w) { return w.stepNumberLabel()->text().toInt(); }

} // namespace

// Each test slot runs against a fresh settings folder and a configuration file written by init().
class PartsListWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> settings_;
    QString config_;

    // The path is returned even if the file could not be opened, in which case no file exists at
    // it.
    QString writeConfig(const QString& name, const QByteArray& content)
    {
        const QString path = settings_->filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }

private slots:
    // Runs before every test slot.
    void init()
    {
        settings_ = std::make_unique<QTemporaryDir>();
        QVERIFY(settings_->isValid());
        // Points the settings folder at the temporary directory, so IniFile("OKV.INI") and the
        // program's own settings land there and not in the user's folder.
        qputenv("OKV_SETTINGS_DIR", settings_->path().toLocal8Bit());
        // A region stored, so no first-run message.
        IniFile("OKV.INI").writeString("Desktop", "Region", "Europe");
        // 10 digital, 4 IP and 2 DECT sets with 2 voice-mail channels; the later expectations
        // depend on these counts.
        config_ = writeConfig(QStringLiteral("site.okv"),
                              "[Configuration]\nDigital Sets=10\nIP Sets=4\nDECT Sets=2\nVM Chans=2\n");
    }
    // Deletes the folder after each slot, so no settings carry over to the next one.
    void cleanup() { settings_.reset(); }

    void walksFromStep1To9AndBack()
    {
        Fixture f(config_);
        bool reached = false;
        f.whileOpen([&](PartsListWindow& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Parts List"));
            // The window never opens smaller than 716 by 480.
            QVERIFY(w.width() >= 716 && w.height() >= 480);
            QCOMPARE(w.regionLabel()->text(), QStringLiteral("Region: Europe"));
            QCOMPARE(shownStep(w), 1);
            QVERIFY(!w.backButton()->isEnabled());
            QVERIFY(!w.exportButton()->isVisible());
            next(w);
            QCOMPARE(shownStep(w), 2);
            next(w);
            QCOMPARE(shownStep(w), 3);
            QCOMPARE(w.pages()->currentIndex(), 2);
            // Setting a value on step 3 updates the total label at once, without leaving the page.
            w.spinBox(Spin::Alto)->setValue(10);
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Tot_Label"))->text(), QStringLiteral("10"));
            next(w);
            QCOMPARE(shownStep(w), 4);
            w.spinBox(Spin::Lark)->setValue(4);
            // Wren_PSU follows Lark: 4 Lark sets give 4 power supplies.
            QCOMPARE(w.spinBox(Spin::Wren_PSU)->value(), 4);
            next(w);
            QCOMPARE(shownStep(w), 5);
            w.spinBox(Spin::Egret_EU)->setValue(2);
            w.spinBox(Spin::BStn)->setValue(1);
            next(w);
            QCOMPARE(shownStep(w), 6);
            next(w);
            QCOMPARE(shownStep(w), 7);
            QCOMPARE(w.spinBox(Spin::VM)->value(), 14);
            next(w);
            QCOMPARE(shownStep(w), 8);
            next(w);
            QCOMPARE(shownStep(w), 9);
            // On step 9 the stacked widget shows the generated parts list.
            QCOMPARE(w.pages()->currentWidget(), static_cast<QWidget*>(w.partsListView()));
            QVERIFY(!w.nextButton()->isVisible());
            QVERIFY(w.exportButton()->isVisible() && w.printButton()->isVisible());
            QVERIFY(!w.exportButton()->isEnabled()); // the export comes with its own window
            const QString list = w.partsListView()->toPlainText();
            // On failure the whole list is printed, to show what was made instead.
            QVERIFY2(list.contains(QStringLiteral("PARTS LIST - Europe")), qPrintable(list));
            // The 10 Alto sets entered on step 3 reach the list.
            QVERIFY(list.contains(QStringLiteral("Qty 10, QTA10002 / A0460679, Alto Telset - Platinum")));
            back(w);
            QCOMPARE(shownStep(w), 8);
            // Going back from step 9 restores Next and hides Export again.
            QVERIFY(w.nextButton()->isVisible());
            QVERIFY(!w.exportButton()->isVisible());
            reached = true;
        });
        // reached is set only at the end of the body, so an early return from a failed check
        // inside it shows up here.
        QVERIFY(reached);
        QVERIFY(!f.wizard->isVisible());
        // The walk with counts within the configuration shows no message at all.
        QVERIFY(f.recorded().texts().empty());
    }

    void retryWithRealMessageBoxes()
    {
        // The Fixture owns the port; the reference stays valid for setting answers and reading
        // texts.
        auto port = std::make_unique<AnsweringPort>();
        AnsweringPort& boxes = *port;
        Fixture f(config_, std::move(port));
        // The real dialog port is given the main window as its parent before any box is shown.
        boxes.boxes.setParent(f.main.get());
        f.whileOpen([&](PartsListWindow& w) {
            next(w);
            next(w);
            QCOMPARE(shownStep(w), 3);
            w.spinBox(Spin::Alto)->setValue(12); // more than the 10 configured
            // The answer is queued before the click, because the box opens inside next() and is
            // answered there by the timer.
            boxes.answers = {QMessageBox::Retry};
            next(w);
            QCOMPARE(boxes.texts.size(), std::size_t(1));
            QCOMPARE(qs(boxes.texts.front()), qs(plmsg::MoreSets.en));
            // Retry keeps the wizard on step 3.
            QCOMPARE(shownStep(w), 3);
            QCOMPARE(w.pages()->currentIndex(), 2);
            // Ignore lets the same transition go ahead.
            boxes.answers = {QMessageBox::Ignore};
            next(w);
            QCOMPARE(boxes.texts.size(), std::size_t(2)); // one question for this transition
            QCOMPARE(shownStep(w), 4);
        });
    }

    void abortClosesTheWizard()
    {
        auto port = std::make_unique<AnsweringPort>();
        AnsweringPort& boxes = *port;
        // A configuration with no counts at all.
        Fixture f(writeConfig(QStringLiteral("none.okv"), "[Configuration]\n"), std::move(port));
        boxes.boxes.setParent(f.main.get());
        bool asked = false;
        f.whileOpen([&](PartsListWindow& w) {
            for (int i = 0; i < 3; ++i)
                next(w);
            // With nothing configured, three Next clicks go from step 1 to step 7, so the steps
            // between are passed over.
            QCOMPARE(shownStep(w), 7);
            boxes.answers = {QMessageBox::Abort};
            QCheckBox* acd = w.checkBox(Check::ACD);
            // Clicking the check box raises a question; the queued Abort answers it.
            QTest::mouseClick(acd, Qt::LeftButton, {}, QPoint(8, acd->height() / 2)); // on its box
            // Evaluated after the answer; the wizard is then already closed, so whileOpen does not
            // reject it again.
            asked = boxes.texts.size() == 1;
        });
        QVERIFY(asked);
        // Abort closes the wizard itself and not only the box.
        QVERIFY(!f.wizard->isVisible());
    }

    void frenchCaptionsAtTheNextOpening()
    {
        Fixture f(config_);
        // The first opening is in English.
        f.whileOpen([](PartsListWindow& w) { QCOMPARE(w.nextButton()->text(), QStringLiteral("&Next")); });
        // The language switch is made in the main window between two openings; the second opening
        // shows the French captions.
        f.mainAction("Fren_Lang")->trigger();
        f.whileOpen([](PartsListWindow& w) {
            QCOMPARE(w.windowTitle(), QString::fromUtf8("Liste détaillée des équipements"));
            QCOMPARE(w.nextButton()->text(), QStringLiteral("&Suivante"));
            QCOMPARE(w.backButton()->text(), QString::fromUtf8("&Précédente"));
            QCOMPARE(w.regionLabel()->text(), QString::fromUtf8("Région: Europe"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Step_Lbl"))->text(),
                     QString::fromUtf8("Générer la liste détaillée des équipements - Etape"));
            QCOMPARE(w.radio(Choice::MDF_Pnl, 4)->text(), QStringLiteral("Nul"));
            QCOMPARE(w.pricingItem()->text(), QStringLiteral("Inclure &Prix"));
            QCOMPARE(w.spinLabel(Spin::Egret_UK)->text(), QStringLiteral("Egret - Royaume Uni"));
            // The DECT hints are the same in both languages.
            QCOMPARE(w.spinLabel(Spin::IbisEx)->toolTip(),
                     QStringLiteral("Same as Southern, but designed for explosive environments."));
            QCOMPARE(w.spinLabel(Spin::GannetBL)->toolTip(),
                     QStringLiteral("Pour ajouter des touches additionnel pour FulmarN."));
            // Long French captions widen the window; every page fits in it.
            QVERIFY(w.width() >= 716);
            // Each page's minimum size must fit inside the stacked widget; the failure message
            // names the page counting from 1.
            for (int i = 0; i < w.pages()->count(); ++i) {
                const QSize need = w.pages()->widget(i)->minimumSizeHint();
                QVERIFY2(need.width() <= w.pages()->width() && need.height() <= w.pages()->height(),
                         qPrintable(QStringLiteral("page %1").arg(i + 1)));
            }
        });
    }

    void pricingSwitchAtStep9()
    {
        Fixture f(config_);
        // With fresh settings, pricing starts switched off in the main window.
        QVERIFY(!f.mainAction("Price_List")->isChecked());
        f.whileOpen([&](PartsListWindow& w) {
            QVERIFY(!w.pricingItem()->isChecked());
            // With the default configuration, eight Next clicks reach step 9.
            for (int i = 0; i < 8; ++i)
                next(w);
            QCOMPARE(shownStep(w), 9);
            // Earlier messages are dropped, so only those from the pricing switch are counted.
            f.recorded().clear();
            w.pricingItem()->trigger();
            QVERIFY(w.pricingItem()->isChecked());
            const auto& shown = f.recorded().shown();
            // Two messages in this order: the information that full prices are on, then the
            // warning about switching before step 9.
            QCOMPARE(shown.size(), std::size_t(2));
            QCOMPARE(qs(shown[0].text), qs(plmsg::FullPricesOn.en));
            QVERIFY(shown[0].kind == DialogKind::Information);
            QCOMPARE(qs(shown[1].text), qs(plmsg::PricingBeforeStep9.en));
            QVERIFY(shown[1].kind == DialogKind::Warning);
            // The list is not made again.
            QVERIFY(!w.partsListView()->toPlainText().contains(QStringLiteral("Price:")));
        });
        // The main window's action follows the wizard's menu item.
        QVERIFY(f.mainAction("Price_List")->isChecked());
        // The choice is stored as "1" under Desktop/Output Price; the "?" default tells a missing
        // key apart.
        QCOMPARE(IniFile("OKV.INI").readString("Desktop", "Output Price", "?"), std::string("1"));
    }

    void pricingSwitchWhenTheSettingsCannotBeWritten()
    {
        Fixture f(config_);
        std::vector<std::string> errors;
        // Collects error texts that the wizard reports through onError.
        f.wizard->onError = [&](const std::string& e) { errors.push_back(e); };
        f.whileOpen([&](PartsListWindow& w) {
            // The settings folder becomes a plain file: every write fails.
            settings_->remove();
            QFile plain(settings_->path());
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            // The item stays checked even though its setting could not be written.
            w.discountItem()->trigger();
            QVERIFY(w.discountItem()->isChecked());
            // After the failed write the wizard still moves on.
            next(w);
            QCOMPARE(shownStep(w), 2);
        });
        // The temporary directory was already removed, so the plain file left in its place is
        // deleted here.
        QFile::remove(settings_->path());
        // The failure is reported once, with the IniFile write-error text.
        QCOMPARE(errors.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(errors.front()).startsWith(QStringLiteral("Unable to write to")));
        // The main window's action still follows the wizard's item.
        QVERIFY(f.mainAction("Disc_Pric_List")->isChecked());
    }

    void coloursGreyLabelsAndTheRegionRule()
    {
        Fixture f(config_);
        f.mainAction("Aus")->trigger(); // starts over: the configuration again
        // Switching the region starts over, so the configuration is opened again.
        f.main->openConfiguration(config_);
        // Drops any messages raised by the region switch and the reopening.
        f.recorded().clear();
        f.whileOpen([&](PartsListWindow& w) {
            next(w);
            // The starting choices on step 2 under this region.
            QCOMPARE(w.radio(Choice::Power_Cord_Pnl, 5)->isChecked(), true);
            QCOMPARE(w.radio(Choice::MDF_Pnl, 1)->isChecked(), true);
            // The rule below fires when focus leaves the group, which needs the window to be
            // active.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QRadioButton* fifty = w.radio(Choice::MDF_Pnl, 2);
            QTest::mouseClick(fifty, Qt::LeftButton);
            QVERIFY(fifty->isChecked());
            w.nextButton()->setFocus(Qt::TabFocusReason); // leaving the group
            // Leaving the group with option 2 chosen raises the region message and puts the choice
            // back on option 1.
            QCOMPARE(qs(f.recorded().texts().back()), qs(plmsg::MdfRegion.en));
            QVERIFY(w.radio(Choice::MDF_Pnl, 1)->isChecked());
            next(w);
            QCOMPARE(shownStep(w), 3);
            // Under this region the Alto count and its label are disabled, while BreamC stays
            // enabled.
            QVERIFY(!w.spinBox(Spin::Alto)->isEnabled());
            QVERIFY(!w.spinLabel(Spin::Alto)->isEnabled());
            QVERIFY(w.spinBox(Spin::BreamC)->isEnabled());
            // window and face are the palette's normal field and button colours for a spin box.
            const QColor window = QApplication::palette(w.spinBox(Spin::Tapline)).color(QPalette::Base);
            const QColor face = QApplication::palette(w.spinBox(Spin::Tapline)).color(QPalette::Button);
            // The Tapline count shows the button colour while its check box is off, and the field
            // colour once it is on.
            QCOMPARE(w.spinBox(Spin::Tapline)->palette().color(QPalette::Base), face);
            QCOMPARE(w.spinBox(Spin::IP_Clnt)->palette().color(QPalette::Base), window);
            w.checkBox(Check::Tapline)->click();
            QCOMPARE(w.spinBox(Spin::Tapline)->palette().color(QPalette::Base), window);
        });
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PartsListWindowTest)
#include "parts_list_window_test.moc"
