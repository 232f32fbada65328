#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace okv {

namespace {

// The one translator of Qt's texts, installed while French is chosen.
std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool useQtTranslations(Language l)
{
    auto& current = installed();
    if (l == Language::English) {
        if (current)
            QCoreApplication::removeTranslator(current.get());
        current.reset();
        return true;
    }
    if (current)
        return true;
    auto translator = std::make_unique<QTranslator>();
    // "qt_fr" is the catalogue of every Qt module's French texts.
    if (!translator->load(QStringLiteral("qt_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

} // namespace okv
