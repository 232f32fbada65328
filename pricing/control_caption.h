#pragma once
// A control of a pricing window with its caption in both languages.

#include "calculator/language.h"

#include <span>
#include <string>
#include <string_view>

namespace okv {

struct ControlCaption {
    std::string_view control;
    Text text;
};

// The caption of `control` in a language; empty for a name not in the table.
inline std::string captionOf(std::span<const ControlCaption> table, std::string_view control, Language l)
{
    for (const ControlCaption& c : table)
        if (c.control == control)
            return c.text.in(l);
    return {};
}

} // namespace okv
