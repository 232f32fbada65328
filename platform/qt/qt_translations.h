#pragma once
// Qt's own texts (file and print dialogs, standard buttons, context menus) in
// the language of the program: Qt's French translations are installed while
// French is chosen and taken off again for English, at run time.

#include "calculator/language.h"

namespace okv {

// Puts Qt's translations for `l` in force. False when French was asked for
// and Qt's French catalogue is not installed (Qt's texts then stay English).
bool useQtTranslations(Language l);

} // namespace okv
