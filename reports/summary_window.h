#pragma once
// The system summary window: the report of the configuration of the moment,
// rebuilt in the current language each time the window is shown, with a File
// menu to save it as RTF, print it or close the window.

#include "platform/qt/file_dialogs.h"
#include "reports/rich_text_window.h"

#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QPrinter;

namespace okv {

class ResourceCalculator;

class SummaryWindow : public RichTextWindow {
    Q_OBJECT
public:
    SummaryWindow(ResourceCalculator& model, QWidget* parent = nullptr);

    // Shows the window modally until it is closed. In print mode the print
    // dialog is offered as soon as the report is on screen; the window stays
    // open afterwards.
    int showModal(bool printMode = false);

    // Builds the report from the main window's state (each showing does this).
    void rebuild();

    // Writes the report as RTF, replacing the file; raises okv::Error with
    // the system's error text and leaves no partial file on failure.
    void saveTo(const std::string& path) const;
    // Prints the report on `printer` as a job titled in the current language.
    void printTo(QPrinter& printer) const;

    // The dialogs, replaceable for tests.
    FileChooser chooseFile = showFileDialog;
    PrinterChooser choosePrinter = showPrintDialog;
    // Where an error no operation handles goes: the program's top-level
    // handler. By default an error box.
    std::function<void(const std::string&)> onError;

    QMenu* fileMenu() const { return fileMenu_; }
    QAction* saveAction() const { return save_; }
    QAction* printAction() const { return print_; }
    QAction* exitAction() const { return exit_; }
    bool printMode() const { return printMode_; }

public slots:
    void Save_ItmClick();
    void Print_ItemClick();
    void Exit_ItemClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    ResourceCalculator& model_;
    QMenu* fileMenu_;
    QAction* save_;
    QAction* print_;
    QAction* exit_;
    bool printMode_ = false;
};

} // namespace okv
