#pragma once
// The game's texts in the player's language. The table "Data/GameLanguageConfig"
// is loaded once at start-up; screens ask for a text by its English wording
// (the usual way) or by row id, and always get something to show:
//   - a wording the table lacks comes back unchanged (English on screen);
//   - an id the table lacks comes back as "<id> Error!", so gaps show up in play;
//   - a row without a text for the chosen language gives an empty text.
// A wording or id the table lacks is logged once, so a text added to the code
// or to a template without its row shows up in the log of any run.
// Texts with numbers in them are rows with placeholders, "Claim x{0}": the
// code looks the row up by that wording and fills it in with Format, so each
// language puts the number where it belongs.
// The language is GameLanguage of the save store (the device's language until
// the player picks one on "UILanguage").
// Lazily created, never destroyed. Main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Globals.h"
#include "game/ui/LanguageUnit.h"

namespace pawtrove {

class LanguageMgr : public engine::Singleton<LanguageMgr> {
  public:
    explicit LanguageMgr(Key key) : Singleton(key) {}

    Languages LanguageConfig;

    // Loads and parses the table, replacing the one held. A missing or
    // unreadable table is logged (file, line, problem) and the texts held
    // so far stay; faulty rows are logged one line each.
    void LoadLanguage();

    // The first row with that ID, in the current language; "<id> Error!" if none.
    std::string GetLanguageStrById(int32_t id) const;
    // The first row whose English text equals str exactly, in the current
    // language; str itself if none.
    std::string GetLanguageStrByEnglishStr(const std::string& str) const;

    // The text with "{0}", "{1}", ... replaced by the arguments in that
    // order. A placeholder without an argument, and every other brace,
    // stays as it is.
    static std::string Format(std::string_view text, const std::vector<std::string>& args);

    // Hands the current language to the text engine (CJK faces, line
    // breaking) when it differs from the one handed last. Called at load, on
    // a choice on the language screen, and by labels that see a change.
    void SyncTextLanguage();

  private:
    int textLanguage_ = -1;  // the code last handed to the text engine
    // Misses already logged since the table was loaded ("#12", "w:Play").
    mutable std::set<std::string> reported_;
    void ReportMiss(std::string key, const std::string& line) const;
};

}  // namespace pawtrove
