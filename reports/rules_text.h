#pragma once
// The engineering rules on which the calculator rests: a fixed document in
// the current language.

#include "calculator/language.h"
#include "platform/rich_text.h"

namespace okv {

RichText buildRules(Language l);

namespace rules_text {
inline constexpr Text WindowTitle{"Engineering Rules", "Règles d'ingénierie OKV 3.0"};
} // namespace rules_text

} // namespace okv
