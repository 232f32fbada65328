/*
 * Appends, clears and flattens the paragraph list; each paragraph copies the current style.
 */
#include "platform/rich_text.h"

namespace okv {

void RichText::append(std::string_view text)
{
    std::string t(text);
    for (char& ch : t)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    paragraphs_.push_back({std::move(t), style_});
}

void RichText::clear()
{
    paragraphs_.clear();
    style_ = {};
}

std::string RichText::plainText() const
{
    std::string out;
    for (const auto& p : paragraphs_) {
        out += p.text;
        // Every paragraph, the last too, ends in '\n'; an empty document gives no text.
        out += '\n';
    }
    return out;
}

} // namespace okv
