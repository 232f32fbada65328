/*
 * Rebuilds a QTextDocument from a RichText, one block per paragraph, each with its bold and
 * underline format.
 */
#include "platform/qt/rich_text_document.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace okv::qt {

void fillDocument(QTextDocument& target, const RichText& doc)
{
    target.clear();
    QTextCursor cursor(&target);
    bool first = true;
    for (const Paragraph& p : doc.paragraphs()) {
        QTextCharFormat format;
        format.setFontWeight(p.style.bold ? QFont::Bold : QFont::Normal);
        format.setFontUnderline(p.style.underline);
        // A cleared document still holds one empty block, so the first paragraph fills it instead
        // of leaving a blank line on top.
        if (first)
            cursor.setBlockCharFormat(format);
        else
            cursor.insertBlock(QTextBlockFormat(), format);
        first = false;
        cursor.insertText(fromUtf8(p.text), format);
    }
}

} // namespace okv::qt
