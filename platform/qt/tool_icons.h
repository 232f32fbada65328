#pragma once
// Small pictures of the toolbar and help buttons: the style's own icons where
// it has one, drawn here where it has none.

#include <QIcon>

class QStyle;

namespace okv {

enum class ToolIcon { Open, Save, Print, Restart, Summary, PartsList, ToggleView, Help };

QIcon toolIcon(ToolIcon which, const QStyle* style);

} // namespace okv
