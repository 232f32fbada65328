#pragma once
// Every text of the main window (title, menus, toolbar hints, group and label
// captions) in English and French, keyed by the name of its control, and the
// presentation facts of the inputs.

#include "calculator/configuration.h"
#include "calculator/language.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace okv {

// The window's own title is keyed by the window's name.
inline constexpr std::string_view MainWindowName = "TResource_Calculator";

struct MainText {
    std::string_view control;
    Text text;
};

// The whole table, in the order of the window (title, menus, toolbar, groups).
std::span<const MainText> mainTexts();

// One control's text in a language; nothing for a name outside the table.
std::optional<std::string> mainText(std::string_view control, Language l);

// The texts the window shows: at start-up the English column except four
// start-up texts ("Start over", "Vega16+  Modules:", "Vega32+  Modules:" and the
// simultaneous-activities heading ending in a colon); once a language has been
// chosen from the menu, that language's column.
class MainTexts {
public:
    void choose(Language l) { chosen_ = l; }
    bool chosen() const { return chosen_.has_value(); }
    // The text of a control of the table (empty for a name outside it).
    std::string operator()(std::string_view control) const;

private:
    std::optional<Language> chosen_;
};

// The window's own notices and questions.
inline constexpr Text SaveChangesQuestion{"The configuration has changed since it was last opened or saved. "
                                          "Do you want to save it?",
                                          "La configuration a été modifiée depuis son ouverture ou sa dernière "
                                          "sauvegarde. Voulez-vous la sauver ?"};
inline constexpr Text FileNotFound{"The file %s was not found.", "Le fichier %s est introuvable."};

// A text with "%s" replaced by a path.
std::string withPath(const Text& t, Language l, const std::string& path);

// Longest text the user can type into an edit input (0 for drop-downs).
int editMaxLength(Input in);

// The file dialogs of Open and Save: filter "okv|*.okv", default extension
// "okv" for saving, initial name "Site_A" for saving, and each dialog offers
// the last name chosen in it again.
class ConfigFileNames {
public:
    static constexpr std::string_view FilterDescription = "okv";
    static constexpr std::string_view FilterPattern = "*.okv";
    static constexpr std::string_view DefaultExtension = "okv";

    const std::string& openName() const { return open_; }
    const std::string& saveName() const { return save_; }
    void opened(std::string path) { open_ = std::move(path); }
    void saved(std::string path) { save_ = std::move(path); }

private:
    std::string open_;
    std::string save_ = "Site_A";
};

} // namespace okv
