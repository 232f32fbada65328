// okv-configurator: the desktop program.
//
// Start-up: the application title, then the windows, each created once and
// hidden until shown, in this order: the main window (its creation applies the
// start values and the Desktop settings), then the secondary windows. The
// event loop runs until the main window closes. An optional argument names a
// configuration file, opened once the window is up as the Open command would.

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

#include <QStringList>

int main(int argc, char** argv)
{
    okv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(okv::ResourceCalculator::ApplicationTitle));

    // The top-level error handler: an error no operation handles is shown in
    // an error box and the program goes on.
    okv::QtDialogPort dialogs;
    const auto showError = [&dialogs](const std::string& text) { dialogs.error(text); };
    app.setErrorHandler(showError);

    // The main window shows the errors of its operations through the same boxes.
    okv::MainWindow mainWindow(dialogs);
    dialogs.setParent(&mainWindow);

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
    okv::PriceImportWindow importPricing(model, &mainWindow);
    okv::PartsListWindow partsList(model, dialogs, &mainWindow);
    partsList.onError = showError;
    okv::SavedPricingWindow savedPricing(model, &mainWindow);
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
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        app.guard([&] { mainWindow.openConfiguration(args.at(1)); });
    return QApplication::exec();
}
