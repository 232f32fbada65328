#pragma once
// The main window TResource_Calculator: the view of the ResourceCalculator.
// It owns no rule: each widget event is forwarded to the model operation, then
// every widget is refreshed from the model with its signals blocked.

#include "calculator/figures.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_texts.h"
#include "state/recent_files.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"
#include "platform/qt/file_dialogs.h"

#include <QIcon>
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolBar;
class QWidget;

namespace okv {

class ArrowSpinBox;
class GaugeBar;
class InputEvents;

class MainWindow : public QMainWindow {
public:
    // Creation: the start values, then the Desktop settings of OKV.INI (view,
    // position, region with the first-run message, language, price options).
    // Every message box goes through `dialogs`.
    explicit MainWindow(DialogPort& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    ResourceCalculator& model() { return model_; }
    const ResourceCalculator& model() const { return model_; }

    // Enables the menu items and buttons of `c` and runs `handler` on a click.
    void setCommand(Command c, std::function<void()> handler);
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // An error that escapes an operation (a file that cannot be written) goes
    // here; by default it is shown in an error box.
    void setErrorHandler(std::function<void(const std::string&)> handler) { errorHandler_ = std::move(handler); }

    // Opens a configuration file as the Open command does once its dialog closed.
    void openConfiguration(const QString& path);
    // The file named on the command line: a file that is not there is said
    // so, and the window keeps its start-up configuration.
    void openFromCommandLine(const QString& path);

    // The configuration differs from the one last opened or saved (or, before
    // either, from the start-up one): Exit, closing, Open, Start over and a
    // region ask to save it first. The window keeps the values a save would
    // have written then, and compares them with those a save would write now.
    bool configurationChanged() const;
    // The File menu's list of recent files, as kept in OKV.INI.
    const RecentFiles& recentFiles() const { return recent_; }

    // The widget of an input (a QLineEdit or a QComboBox).
    QWidget* inputWidget(Input in) const { return inputs_[static_cast<int>(in)]; }
    ArrowSpinBox* spinBox(Activity a) const { return spins_[static_cast<int>(a)]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class NotingPort;

    // Building.
    void buildMenus();
    void buildToolBar();
    QWidget* buildContent();
    QGroupBox* group(const char* name);
    QLabel* caption(const char* name, QWidget* parent = nullptr);
    QLabel* valueLabel(FigureId id);
    QAction* action(const char* name, std::function<void()> onTrigger, bool checkable = false);
    QAction* commandAction(const char* name, Command c);
    QWidget* helpButton(const char* name, Command c);
    QLineEdit* editInput(Input in);
    QComboBox* listInput(Input in);
    GaugeBar* gauge(FigureId id);
    void captionOf(const char* name, std::function<void(const QString&)> set);

    // Running the model.
    void guard(const std::function<void()>& op);
    // Runs an operation and refreshes; after a message box the focus goes to
    // `focusAfterMessage`, or when none is given to the input the model names
    // (the input whose value was refused).
    void run(const std::function<void()>& op, QWidget* focusAfterMessage = nullptr);
    // Start over, a region, Open: the focus moves to Dig_Sets first (which
    // commits a pending entry), then the operation runs.
    void runFromStart(const std::function<void()>& op);
    void focusInput(Input in);
    void onEnterKey(Input in);
    void runCommand(Command c);
    FileRequest fileRequest(bool save) const;
    void openClicked();
    void openRecent(const QString& path);
    // True once saved; false on Cancel or when the file could not be written.
    bool saveClicked();
    void exitClicked();
    // Start over and the regions: the configuration is replaced.
    void startOver(const std::function<void()>& op);
    void chooseLanguage(Language l);
    // Asks to save a changed configuration: true when the work may go on
    // (saved, or not to be saved), false on Cancel or a save that failed.
    bool askToSaveChanges();
    void markUnchanged();
    // A configuration file was opened or saved: the top of the recent list,
    // its folder the last one used; one rewrite of OKV.INI.
    void noteFileUsed(const QString& path);
    void storeRecentFiles();
    void refreshRecentMenu();

    // Showing the model.
    void refresh();
    void applyTexts();
    void applyView();
    void fitWindow();
    void placeAt(QPoint stored);
    // Moves the window up and left as far as needed to lie within the
    // available area of its screen.
    void keepOnScreen();
    void scrollIntoView(QWidget* w);
    QRect availableArea() const;
    QSize frameExtra() const;

    std::unique_ptr<NotingPort> port_;
    ResourceCalculator model_;
    MainTexts texts_;
    ConfigFileNames names_;
    FileChooser chooser_ = showFileDialog;
    std::function<void(const std::string&)> errorHandler_;
    std::array<std::function<void()>, CommandCount> handlers_{};
    std::array<std::vector<QAction*>, CommandCount> commandActions_{};
    bool settingsStored_ = false;
    bool built_ = false;
    std::vector<std::pair<std::string, std::string>> savedValues_;
    RecentFiles recent_;

    InputEvents* events_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QBoxLayout* leftColumn_ = nullptr;
    QBoxLayout* rightColumn_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr; // above the recent files
    QAction* exitSeparator_ = nullptr;   // below them, above Exit
    std::vector<QAction*> recentActions_;
    std::array<QWidget*, InputCount> inputs_{};
    std::array<ArrowSpinBox*, ActivityCount> spins_{};
    std::array<GaugeBar*, ActivityCount> spinBars_{};
    // The label and the gauge of each figure (none where the window shows it otherwise).
    std::array<QLabel*, FigureCount> figureLabels_{};
    std::array<GaugeBar*, FigureCount> figureGauges_{};
    // Menu items whose check mark shows the state.
    struct CheckItems {
        QAction* Eng_Lang = nullptr;
        QAction* Fren_Lang = nullptr;
        std::array<QAction*, RegionCount> regions{};
        QAction* Basic_Item = nullptr;
        QAction* Adv_Item = nullptr;
        QAction* Price_List = nullptr;
        QAction* Disc_Pric_List = nullptr;
    } checks_;
    QIcon helpIcon_;
    QGroupBox* appsBox_ = nullptr;
    QGroupBox* codecBox_ = nullptr;
    QGroupBox* strandsBox_ = nullptr;
    QGroupBox* hardwareBox_ = nullptr;
    QGroupBox* dspBox_ = nullptr;
    QLabel* analogLabel_ = nullptr;
    QLabel* cask8Label_ = nullptr;
    std::vector<std::pair<std::string, std::function<void(const QString&)>>> captions_;
};

} // namespace okv
