#pragma once
// Captions as the windows show them.

#include <QString>

namespace okv::qt {

// A caption in a label: "&&" shows one ampersand, a single "&" marks the
// accelerator of the next letter and is not shown.
inline QString labelCaption(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

} // namespace okv::qt
