#pragma once
// The parts-list wizard TParts_Lst: the view of PartsListWizard. One page per
// step in one place, the header with the step number and the region, Back /
// Close / Next, Export and Print at step 9, the File and Options > Pricing
// menus. It owns no rule: each widget event goes to the model operation, then
// every widget is refreshed from the model with its signals blocked.

#include "partslist/parts_list_wizard.h"
#include "partslist/wizard_controls.h"
#include "platform/qt/file_dialogs.h"
#include "xls/xls_write.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;
class QWidget;

namespace okv {

class DialogPort;
class ResourceCalculator;

class PartsListWindow : public QDialog {
    Q_OBJECT
public:
    // The wizard reads `state` and writes back only its price options; every
    // box goes through `dialogs`.
    PartsListWindow(ResourceCalculator& state, DialogPort& dialogs, QWidget* parent = nullptr);
    ~PartsListWindow() override;

    // Opens the wizard (every time from step 1, texts in the current
    // language) and shows the window modally until it is closed.
    int showModal();

    // Export and Print of the generated list (Export_Btn and Export_Itm,
    // Prt_Btn and Prt_Item; from step 9 until step 8 is shown again).
    void Export_ItmClick();
    void Prt_ItemClick();

    // The dialogs, replaceable for tests.
    FileChooser chooseFile = showFileDialog;
    PrinterChooser choosePrinter = showPrintDialog;
    // The writer of the spreadsheet exports: it lives as long as the window,
    // and each export adds one bold cell format to it.
    const xls::TXLSWrite& writer() const { return writer_; }

    // Where an error no operation handles goes (a settings file that cannot
    // be written): the program's top-level handler. By default an error box.
    std::function<void(const std::string&)> onError;

    PartsListWizard& model() { return *model_; }

    // The widgets, for tests and pictures (built at the first opening).
    QSpinBox* spinBox(Spin s) const { return spins_[static_cast<std::size_t>(idx(s))]; }
    QLabel* spinLabel(Spin s) const { return spinLabels_[static_cast<std::size_t>(idx(s))]; }
    QCheckBox* checkBox(Check c) const { return checks_[static_cast<std::size_t>(idx(c))]; }
    QRadioButton* radio(Choice c, int item) const;
    QRadioButton* chassisButton(ChassisButton b) const;
    QComboBox* netvaneList() const { return netvane_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* exportButton() const { return exportBtn_; }
    QPushButton* printButton() const { return printBtn_; }
    QAction* pricingItem() const { return pricingItem_; }
    QAction* discountItem() const { return discountItem_; }
    QAction* exportItem() const { return exportItem_; }
    QAction* printItem() const { return printItem_; }
    QStackedWidget* pages() const { return pages_; }
    QTextEdit* partsListView() const { return partsList_; }
    QLabel* stepNumberLabel() const { return stepNo_; }
    QLabel* regionLabel() const { return regLbl_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RefreshingPort;

    // Building.
    void buildContents();
    QWidget* buildPage1();
    QWidget* buildPage2();
    QWidget* buildPage3();
    QWidget* buildPage4();
    QWidget* buildPage5();
    QWidget* buildPage6();
    QWidget* buildPage7();
    QWidget* buildPage8();
    void buildMenus();
    QLabel* caption(const char* control, QWidget* parent = nullptr, bool withHint = false);
    QLabel* title(const char* control);
    QPushButton* button(const char* control, std::function<void()> onClick);
    QSpinBox* spin(Spin s);
    QCheckBox* check(Check c);
    QGroupBox* radioGroup(Choice c, int columns);
    void captionOf(const char* control, std::function<void(const QString&)> set, bool hint = false);

    // Running the model.
    void run(const std::function<void()>& op);
    void applyTexts();
    void refresh();
    void fitWindow();

    std::unique_ptr<RefreshingPort> port_;
    std::unique_ptr<PartsListWizard> model_;
    ResourceCalculator& state_;
    xls::TXLSWrite writer_;
    QString lastExport_; // the name chosen last, offered again
    std::vector<std::pair<std::string, std::function<void(const QString&)>>> captions_;
    std::vector<std::pair<std::string, std::function<void(const QString&)>>> hints_;
    bool running_ = false;
    int shownList_ = -1; // the list serial on screen

    QStackedWidget* pages_ = nullptr;
    QTextEdit* partsList_ = nullptr;
    QLabel* stepNo_ = nullptr;
    QLabel* regLbl_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* exportBtn_ = nullptr;
    QPushButton* printBtn_ = nullptr;
    QAction* exportItem_ = nullptr;
    QAction* printItem_ = nullptr;
    QAction* pricingItem_ = nullptr;
    QAction* discountItem_ = nullptr;

    std::array<QSpinBox*, SpinCount> spins_{};
    std::array<QLabel*, SpinCount> spinLabels_{};
    std::array<QCheckBox*, CheckCount> checks_{};
    std::array<QButtonGroup*, 3> groups_{};                 // Exp_Panel, Power_Cord_Pnl, MDF_Pnl
    std::array<std::vector<QRadioButton*>, 3> groupItems_{}; // their buttons
    std::array<QGroupBox*, 3> groupBoxes_{};
    QButtonGroup* chassisGroup_ = nullptr;
    std::array<QRadioButton*, 3> chassis_{};
    QComboBox* netvane_ = nullptr;

    QLabel* expLabel_ = nullptr;
    QLabel* mdfLabel_ = nullptr;
    QLabel* specLabel_ = nullptr;
    QLabel* totLabel_ = nullptr;
    QLabel* prevIpLbl_ = nullptr;
    QLabel* totIpLbl_ = nullptr;
    QLabel* prevDectLbl_ = nullptr;
    QLabel* totDectLbl_ = nullptr;
    QLabel* sumUsersLbl_ = nullptr;
    QLabel* silverLbl_ = nullptr;
    QLabel* recSilverLbl_ = nullptr;
    QLabel* goldLbl_ = nullptr;
    QLabel* recGoldLbl_ = nullptr;
    QTreeWidget* bundleTree_ = nullptr;
};

} // namespace okv
