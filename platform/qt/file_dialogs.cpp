#include "platform/qt/file_dialogs.h"

#include <QFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <sys/vfs.h>

namespace okv {

namespace {

// Icons and types from the kind of a file alone: no look inside it.
class KindIconProvider final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override
    {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }
};

// File systems of the kernel's own, where no document lives and where reading
// a file may block or never end.
bool pseudoFileSystem(const QString& folder)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9fa0:     // proc
    case 0x62656572: // sysfs
    case 0x1cd1:     // devpts
    case 0x64626720: // debugfs
    case 0x74726163: // tracefs
    case 0x27e0eb:   // cgroup
    case 0x63677270: // cgroup2
    case 0x73636673: // securityfs
    case 0xcafe4a11: // bpf
        return true;
    default:
        break;
    }
    // devtmpfs reports as tmpfs: /dev is known by its place.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical == QLatin1String("/dev") || canonical.startsWith(QLatin1String("/dev/"));
}

struct DocumentFolder {
    QString folder;
    std::function<void(const QString&)> listener;
};

DocumentFolder& documentFolder()
{
    static DocumentFolder d;
    return d;
}

} // namespace

QString lastDocumentFolder() { return documentFolder().folder; }

void setLastDocumentFolder(const QString& folder) { documentFolder().folder = folder; }

void rememberDocumentFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    auto& d = documentFolder();
    if (folder == d.folder)
        return;
    d.folder = folder;
    if (d.listener)
        d.listener(folder);
}

void setDocumentFolderListener(std::function<void(const QString& folder)> listener)
{
    documentFolder().listener = std::move(listener);
}

QString proposedPdfName(const QString& jobName)
{
    const QString name = jobName.isEmpty() ? QStringLiteral("print") : jobName;
    // A job name is a title, not a path: a slash in it would name a folder.
    QString file = name;
    file.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(documentFolderFor(lastDocumentFolder())).filePath(file + QStringLiteral(".pdf"));
}

QString documentFolderFor(const QString& path)
{
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (QFileInfo(folder).isDir() && !pseudoFileSystem(folder))
            return folder;
    }
    return QDir::homePath();
}

QString filterSuffix(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const auto m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<FileChoice> showFileDialog(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    // The toolkit's own dialog everywhere: the same behaviour and the same
    // safeguards whatever the desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    KindIconProvider icons;
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.save && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.filters);
    const QString suffix =
        request.suffixFromFilter && !request.filters.isEmpty() ? filterSuffix(request.filters.first()) : request.defaultSuffix;
    dialog.setDefaultSuffix(suffix);
    if (request.suffixFromFilter)
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& f) { dialog.setDefaultSuffix(filterSuffix(f)); });
    // A bare name (or none) opens in the last document folder.
    const bool named = request.initialName.contains(QLatin1Char('/'));
    const QString folder = documentFolderFor(named ? request.initialName : lastDocumentFolder());
    dialog.setDirectory(folder);
    if (!request.initialName.isEmpty())
        dialog.selectFile(QFileInfo(request.initialName).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog keeps its filters with their blanks simplified: the chosen one is found among its own.
    const int index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    return FileChoice{dialog.selectedFiles().first(), index < 0 ? 0 : index};
}

bool showPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // The dialog's own proposal cuts the job name at its first full stop
    // ("OKV 3.pdf" for "OKV 3.0 ..."), and it lies in the current folder.
    if (printer.outputFileName().isEmpty()) {
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(proposedPdfName(printer.docName()));
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace okv
