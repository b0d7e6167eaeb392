#pragma once
// The game's texts in the player's language. The table "Data/GameLanguageConfig"
// is loaded once at start-up; screens ask for a text by its English wording
// (the usual way) or by row id, and always get something to show:
//   - a wording the table lacks comes back unchanged (English on screen);
//   - an id the table lacks comes back as "<id> Error!", so gaps show up in play;
//   - a row without a text for the chosen language gives an empty text.
// The language is GameLanguage of the save store (the device's language until
// the player picks one on "UILanguage").
// Lazily created, never destroyed. Main thread only.
#include <cstdint>
#include <string>

#include "game/ui/LanguageUnit.h"

namespace pawtrove {

class LanguageMgr {
  public:
    static LanguageMgr& Instance();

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

    // Hands the current language to the text engine (CJK faces, line
    // breaking) when it differs from the one handed last. Called at load, on
    // a choice on the language screen, and by labels that see a change.
    void SyncTextLanguage();

  private:
    LanguageMgr() = default;
    int textLanguage_ = -1;  // the code last handed to the text engine
};

}  // namespace pawtrove
