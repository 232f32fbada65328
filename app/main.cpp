// okv-configurator: the desktop program.
//
// Start-up: the application title, then the windows, each created once and
// hidden until shown, in this order: the main window (its creation applies the
// start values and the Desktop settings), then the secondary windows. The
// event loop runs until the main window closes. An optional argument names a
// configuration file, opened once the window is up as the Open command would
// (a file that is not there is said so). --help and --version answer on
// standard output without a window.

#include "mainwindow/main_window.h"
#include "partslist/parts_list_window.h"
#include "state/resource_calculator.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/qt_dialog_port.h"
#include "platform/qt/startup_probe.h"
#include "pricing/price_import_window.h"
#include "pricing/saved_pricing_window.h"
#include "reports/about_window.h"
#include "reports/help_window.h"
#include "reports/rules_window.h"
#include "reports/summary_window.h"
#include "platform/version.h"

#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* Help =
    "Usage: okv-configurator [FILE.okv]\n"
    "The OKV 3.0 Resource Calculator, the desktop program.\n"
    "\n"
    "  FILE.okv     a configuration file to open at start\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Qt's own options (-platform, -style, ...) are taken as well.\n";

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(Help, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("okv-configurator %s\n", okv::Version);
            return 0;
        }
    }
    okv::GuardedApplication app(argc, argv);
    // The desktop entry and icon installed with the program (data/).
    QGuiApplication::setDesktopFileName(QStringLiteral("okv-configurator"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("okv-configurator")));
    // Qt has taken its own options; any other option is a mistake, not a file.
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i).startsWith(QLatin1Char('-')) && args.at(i).size() > 1) {
            std::fprintf(stderr, "okv-configurator: unknown option '%s' (see --help)\n", qPrintable(args.at(i)));
            return 2;
        }
    }
    QApplication::setApplicationName(QString::fromUtf8(okv::ResourceCalculator::ApplicationTitle));

    // The top-level error handler: an error no operation handles is shown in
    // an error box and the program goes on.
    okv::QtDialogPort dialogs;
    const auto showError = [&dialogs](const std::string& text) { dialogs.error(text); };
    app.setErrorHandler(showError);

    // The main window shows the errors of its operations through the same boxes.
    okv::MainWindow mainWindow(dialogs);
    dialogs.setParent(&mainWindow);
    dialogs.setLanguage([&mainWindow] { return mainWindow.model().language(); });

    // Secondary windows, in start-up order after the main window: About,
    // application help, engineering rules, codec help, Strand-usage help,
    // import pricing, parts list, saved pricing, simultaneous-activities help,
    // station help, summary, trunk help. Each is created here and handed to
    // the main window with setCommand() once it exists.
    okv::ResourceCalculator& model = mainWindow.model();
    okv::AboutBox about(&mainWindow);
    okv::HelpWindow appHelp(okv::HelpKind::Apps, model, &mainWindow);
    okv::RulesWindow rules(model, &mainWindow);
    okv::HelpWindow codecHelp(okv::HelpKind::Codecs, model, &mainWindow);
    okv::HelpWindow strandHelp(okv::HelpKind::Strands, model, &mainWindow);
    okv::PriceImportWindow importPricing(model, &mainWindow, &dialogs);
    okv::PartsListWindow partsList(model, dialogs, &mainWindow);
    partsList.onError = showError;
    okv::SavedPricingWindow savedPricing(model, &mainWindow, &dialogs);
    okv::HelpWindow simultaneousHelp(okv::HelpKind::Simultaneous, model, &mainWindow);
    okv::HelpWindow stationHelp(okv::HelpKind::Stations, model, &mainWindow);
    okv::SummaryWindow summary(model, &mainWindow);
    summary.onError = showError;
    okv::HelpWindow trunkHelp(okv::HelpKind::Trunks, model, &mainWindow);

    mainWindow.setCommand(okv::Command::About, [&] { about.showModal(); });
    mainWindow.setCommand(okv::Command::Rules, [&] { rules.showModal(); });
    mainWindow.setCommand(okv::Command::Summary, [&] { summary.showModal(false); });
    mainWindow.setCommand(okv::Command::PartsList, [&] { partsList.showModal(); });
    // Print: the summary in print mode, which lasts until the window closes.
    mainWindow.setCommand(okv::Command::Print, [&] { summary.showModal(true); });
    mainWindow.setCommand(okv::Command::ImportPricing, [&] { importPricing.showModal(); });
    mainWindow.setCommand(okv::Command::SavedPricing, [&] { savedPricing.showModal(); });
    const std::pair<okv::Command, okv::HelpWindow*> helps[] = {
        {okv::Command::HelpStations, &stationHelp},   {okv::Command::HelpTrunks, &trunkHelp},
        {okv::Command::HelpApps, &appHelp},           {okv::Command::HelpCodecs, &codecHelp},
        {okv::Command::HelpStrands, &strandHelp},     {okv::Command::HelpSimultaneous, &simultaneousHelp},
    };
    for (const auto& [command, window] : helps)
        mainWindow.setCommand(command, [w = window] { w->showModal(); });

    okv::exitWhenPainted(&mainWindow);
    mainWindow.show();
    if (args.size() > 1)
        app.guard([&] { mainWindow.openFromCommandLine(args.at(1)); });
    return QApplication::exec();
}
