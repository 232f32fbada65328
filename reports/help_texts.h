#pragma once
// The six help windows of the main window's input groups and result panels:
// their titles, sizes and fixed texts in both languages. Each text states the
// limits the input handlers enforce.

#include "calculator/language.h"

#include <string>
#include <vector>

namespace okv {

enum class HelpKind { Stations, Trunks, Apps, Codecs, Simultaneous, Strands };
inline constexpr int HelpKindCount = 6;

struct HelpWindowLayout {
    Text title;
    int width, height;
    bool centred;       // on the screen; otherwise at left, top
    int left, top;
    bool editable;      // the user may type into the text (lost on the next showing)
};

const HelpWindowLayout& helpLayout(HelpKind k);

// The paragraphs of the window in order: a blank paragraph (one space) first,
// blank paragraphs between the introduction and the sections and between
// sections, each section a heading followed by its text.
std::vector<std::string> buildHelp(HelpKind k, Language l);

} // namespace okv
