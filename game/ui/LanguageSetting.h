#pragma once
// Put on a text label of a screen template: the label shows its row of the
// text table in the player's language and follows a change of language
// within one frame (hidden labels catch up when they are shown again).
//
// Template fields: "LanguageID" (row id; -1, the default, means none),
// "EnglishStr" (the English wording to look up when there is no id) and
// "LanguageText" (path of the Text to fill; the node's own Text when absent).
// With neither id nor wording the label keeps its template text.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace pawtrove {

class LanguageSetting : public engine::Component {
  public:
    const char* TypeName() const override { return "LanguageSetting"; }

    int32_t LanguageID = -1;
    std::string EnglishStr;
    engine::Ref<engine::Text> LanguageText;

    // The language code last applied.
    int32_t CurLanguage = -1;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Writes the looked-up text into the label (see the top of this file).
    void SetLanguage();

    // Registers the component for templates under "LanguageSetting".
    static void RegisterComponent();

  private:
    void Apply();
};

}  // namespace pawtrove
