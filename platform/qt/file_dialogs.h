#pragma once
// The file and print dialogs of every window, and the one test seam for them:
// each window holds a FileChooser and a PrinterChooser, set to the real
// dialogs below and replaced by the tests.
//
// The file dialog never reads a file's contents on the user-interface thread
// (its icons and types come from the file's kind alone, so a special file in
// /proc or a named pipe cannot block it), and it never opens in a folder that
// is not a place for documents: a pseudo file system (/proc, /sys, /dev) or a
// folder that is gone is replaced by the user's home folder.
//
// A request that names no folder opens in the last document folder: the
// folder of the last file the program opened, saved or printed to, which the
// windows report with rememberDocumentFolder once the file was used.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace okv {

struct FileRequest {
    bool save = false;
    bool confirmOverwrite = false; // saving over a file asks first (the dialog's own question)
    QString title;         // empty: the dialog's own
    QStringList filters;   // "okv (*.okv)", in the order shown
    QString defaultSuffix; // added to a name typed without one; with suffixFromFilter, the chosen filter's
    bool suffixFromFilter = false;
    QString initialName;   // a name (opened in the last document folder), or a path whose folder the dialog opens in
};

struct FileChoice {
    QString path;
    int filterIndex = 0; // the filter chosen, 0 for the first
};

using FileChooser = std::function<std::optional<FileChoice>(QWidget* parent, const FileRequest&)>;
// Sets up the printer; false on Cancel.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

std::optional<FileChoice> showFileDialog(QWidget* parent, const FileRequest& request);
// The print dialog. Printing to a PDF file proposes the printer's whole job
// name with ".pdf" in the last document folder.
bool showPrintDialog(QPrinter& printer, QWidget* parent);

// The last document folder (empty: none yet, the dialogs open at home).
QString lastDocumentFolder();
// Sets it without telling the listener (the folder read back from the settings).
void setLastDocumentFolder(const QString& folder);
// A file at `path` was opened, saved or printed to: its folder becomes the
// last document folder, and the listener hears of a change.
void rememberDocumentFolder(const QString& path);
// Who keeps the folder between runs (the main window, in OKV.INI).
void setDocumentFolderListener(std::function<void(const QString& folder)> listener);
// The PDF file name the print dialog proposes for a job name: "<folder>/<job name>.pdf".
QString proposedPdfName(const QString& jobName);

// The folder a dialog may open in for `path` (a file or a folder): its folder
// when that is a real folder on a document file system, else the home folder.
QString documentFolderFor(const QString& path);

// The extension of a filter's first pattern ("*.xls" in ".xls - ... (*.xls)" gives "xls").
QString filterSuffix(const QString& filter);

} // namespace okv
