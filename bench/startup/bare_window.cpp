// The yardstick of the start-up benchmark: a bare Qt window with the same
// kinds of widgets as the main window (menu bar, tool bar, group boxes,
// labels, edit fields, drop-downs, gauges, spin boxes), ended as soon as it
// has been painted once, as the program does under OKV_EXIT_WHEN_SHOWN.

#include "platform/qt/startup_probe.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    for (const char* m : {"File", "Tools", "Help"})
        for (int i = 0; i < 6; ++i)
            w.menuBar()->addMenu(QString::fromLatin1(m))->addAction(QStringLiteral("Item"));
    QToolBar* tools = w.addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < 7; ++i)
        tools->addAction(QStringLiteral("T"));
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    for (int g = 0; g < 7; ++g) {
        auto* box = new QGroupBox(QStringLiteral("Group"));
        auto* inner = new QGridLayout(box);
        for (int r = 0; r < 6; ++r) {
            inner->addWidget(new QLabel(QStringLiteral("Caption")), r, 0);
            if (g < 2)
                inner->addWidget(new QLineEdit(QStringLiteral("0")), r, 1);
            else if (g < 4)
                inner->addWidget(new QComboBox, r, 1);
            else if (g < 6)
                inner->addWidget(new QProgressBar, r, 1);
            else
                inner->addWidget(new QSpinBox, r, 1);
        }
        grid->addWidget(box, g / 3, g % 3);
    }
    w.setCentralWidget(content);
    okv::exitWhenPainted(&w);
    w.show();
    return QApplication::exec();
}
