#pragma once
// A rich-text document built the way reports and help texts are written: one
// paragraph after another, each taking the character style in force when it
// is appended. A style set once stays in force until it is changed; a blank
// paragraph holds one space. Shown by the rich-text views, saved as RTF and
// printed.

#include <string>
#include <string_view>
#include <vector>

namespace okv {

struct CharStyle {
    bool bold = false;
    bool underline = false;
    bool operator==(const CharStyle&) const = default;
};

struct Paragraph {
    std::string text; // UTF-8, without line breaks
    CharStyle style;
    bool operator==(const Paragraph&) const = default;
};

class RichText {
public:
    // The style of the paragraphs appended from now on.
    void setStyle(CharStyle s) { style_ = s; }
    void setBold(bool on) { style_.bold = on; }
    void setUnderline(bool on) { style_.underline = on; }
    void plain() { style_ = {}; }
    CharStyle style() const { return style_; }

    // Appends a paragraph in the current style. Line breaks inside `text`
    // become spaces, so a paragraph always stays one paragraph.
    void append(std::string_view text);
    // A paragraph holding a single space.
    void appendBlank() { append(" "); }

    // Empties the document; the style goes back to plain.
    void clear();

    const std::vector<Paragraph>& paragraphs() const { return paragraphs_; }
    bool empty() const { return paragraphs_.empty(); }

    // The paragraphs one a line, each ending in '\n'.
    std::string plainText() const;

private:
    std::vector<Paragraph> paragraphs_;
    CharStyle style_;
};

} // namespace okv
