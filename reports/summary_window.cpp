/*
 * Shows the summary report in a modal window whose File menu saves it as RTF, prints it or closes
 * it. The menu texts and the report are filled in by rebuild, which showEvent calls on every
 * showing, so a language or configuration change made while the window was hidden appears the next
 * time it opens. Save and print go through the replaceable chooseFile and choosePrinter dialogs.
 */
#include "reports/summary_window.h"

#include "state/resource_calculator.h"
#include "platform/error.h"
#include "platform/qt/rich_text_document.h"
#include "platform/rtf_writer.h"
#include "reports/summary.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace okv {

SummaryWindow::SummaryWindow(ResourceCalculator& model, QWidget* parent)
    : RichTextWindow(594, 451, parent), model_(model)
{
    // The actions start with empty texts; rebuild gives them their words in the current language.
    auto* bar = new QMenuBar(this);
    mainLayout()->setMenuBar(bar);
    fileMenu_ = bar->addMenu(QString());
    save_ = fileMenu_->addAction(QString(), this, &SummaryWindow::Save_ItmClick);
    print_ = fileMenu_->addAction(QString(), this, &SummaryWindow::Print_ItemClick);
    exit_ = fileMenu_->addAction(QString(), this, &SummaryWindow::Exit_ItemClick);

    // Default handler: an error box titled with the application title.
    onError = [this](const std::string& text) {
        QMessageBox::critical(this, QString::fromUtf8(ResourceCalculator::ApplicationTitle), qt::fromUtf8(text));
    };
}

void SummaryWindow::rebuild()
{
    const Language l = model_.language();
    setWindowTitle(qt::fromUtf8(summary_text::WindowTitle.in(l)));
    fileMenu_->setTitle(qt::fromUtf8(summary_text::FileMenu.in(l)));
    save_->setText(qt::fromUtf8(summary_text::SaveItem.in(l)));
    print_->setText(qt::fromUtf8(summary_text::PrintItem.in(l)));
    exit_->setText(qt::fromUtf8(summary_text::ExitItem.in(l)));
    showDocument(buildSummary(model_, l));
}

int SummaryWindow::showModal(bool printMode)
{
    printMode_ = printMode;
    centreOnScreen(this);
    const int result = exec();
    // Cleared after exec returns so a later showing does not open the print dialog again.
    printMode_ = false;
    return result;
}

void SummaryWindow::showEvent(QShowEvent* e)
{
    rebuild();
    RichTextWindow::showEvent(e);
    // Queued with a zero delay so the print dialog opens from the event loop, after the window has
    // been shown with the rebuilt report.
    if (printMode_)
        QTimer::singleShot(0, this, &SummaryWindow::Print_ItemClick);
}

void SummaryWindow::saveTo(const std::string& path) const { saveRtf(document(), withRtfExtension(path)); }

void SummaryWindow::printTo(QPrinter& printer) const
{
    printer.setDocName(qt::fromUtf8(ResourceCalculator::PrintJobTitle.in(model_.language())));
    view()->document()->print(&printer);
}

void SummaryWindow::Save_ItmClick()
{
    FileRequest request;
    request.save = true;
    // Gives the single filter ".rtf -  Rich Text Format (Word) (*.rtf)".
    request.filters = {QString::fromUtf8(summary_text::SaveFilterName) + " (" + summary_text::SaveFilterPattern + ")"};
    request.defaultSuffix = QStringLiteral("rtf");
    const auto choice = chooseFile(this, request);
    if (!choice)
        return;
    try {
        saveTo(choice->path.toStdString());
    } catch (const Error& e) {
        onError(e.what());
        return;
    }
    rememberDocumentFolder(choice->path);
}

void SummaryWindow::Print_ItemClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qt::fromUtf8(ResourceCalculator::PrintJobTitle.in(model_.language())));
    if (!choosePrinter(printer, this))
        return;
    printTo(printer);
    // A PDF file's folder is where the next dialog opens.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        rememberDocumentFolder(printer.outputFileName());
}

void SummaryWindow::Exit_ItemClick() { close(); }

} // namespace okv
