#pragma once
// The one language of the system and the English/French text pairs.

#include <string>
#include <string_view>

namespace okv {

enum class Language { English, French };

// A user-visible text in both languages, chosen when it is shown.
struct Text {
    std::string_view en;
    std::string_view fr;
    std::string in(Language l) const { return std::string(l == Language::English ? en : fr); }
};

} // namespace okv
