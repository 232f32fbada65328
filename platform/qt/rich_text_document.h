#pragma once
// A RichText document in a Qt text document: one block per paragraph, bold and
// underline as character formats. Used by the rich-text views and for printing.

#include "platform/rich_text.h"

#include <QString>

class QTextDocument;

namespace okv::qt {

inline QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Replaces the content of `target` with `doc`.
void fillDocument(QTextDocument& target, const RichText& doc);

} // namespace okv::qt
