/*
 * Keeps one text label filled with its table row in the current language. Start and OnEnable fill
 * it through Apply, and Update compares the saved language with CurLanguage each frame and refills
 * it on a difference. The text itself comes from LanguageMgr, so the table has to be loaded before
 * the label is first filled.
 */
#include "game/ui/LanguageSetting.h"

#include "engine/core/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/ui/LanguageMgr.h"

namespace pawtrove {

void LanguageSetting::Start() {
    Apply();
}

void LanguageSetting::OnEnable() {
    Apply();
}

void LanguageSetting::Apply() {
    // Recorded here so that the next Update does not fill the label a second time.
    CurLanguage = PlayerPrefsManager::GameLanguage();
    SetLanguage();
}

void LanguageSetting::Update() {
    const int lan = PlayerPrefsManager::GameLanguage();
    // The usual way out: without a change, a frame costs one comparison and no table lookup.
    if (lan == CurLanguage) return;
    // Whoever changed the language, the fonts follow it before the label is drawn.
    LanguageMgr::Instance().SyncTextLanguage();
    SetLanguage();
    CurLanguage = lan;
}

void LanguageSetting::SetLanguage() {
    engine::Text* label = LanguageText.Get();
    // The node's own Text is looked up on each call and not stored in LanguageText.
    if (!label && GetNode()) label = GetNode()->GetComponent<engine::Text>();
    if (!label) {
        // A template fault, seen every time the label is enabled: said once.
        engine::Resources::LogOnce("LanguageSetting on \"" + (GetNode() ? GetNode()->Name() : std::string()) +
                                   "\" has no Text to fill; the label is left alone");
        return;
    }
    const LanguageMgr& mgr = LanguageMgr::Instance();
    // An id takes precedence, and EnglishStr is then ignored.
    if (LanguageID == -1) {
        if (EnglishStr.empty()) return;
        label->text = mgr.GetLanguageStrByEnglishStr(EnglishStr);
    } else {
        label->text = mgr.GetLanguageStrById(LanguageID);
    }
}

void LanguageSetting::RegisterComponent() {
    engine::ComponentRegistry::Register<LanguageSetting>(
        "LanguageSetting", [](LanguageSetting& c, const engine::JsonValue& f, engine::TemplateContext& ctx) {
            // Has comes first so that an absent field passes silently and just a value of the
            // wrong type is logged.
            if (f.Has("LanguageID") && !f.Read("LanguageID", c.LanguageID))
                engine::Resources::LogOnce(ctx.TemplatePath() +
                                           ": LanguageSetting \"LanguageID\" must be a whole number, not " +
                                           f.Get("LanguageID").Dump() + "; no id is used");
            if (f.Has("EnglishStr") && !f.Read("EnglishStr", c.EnglishStr))
                engine::Resources::LogOnce(ctx.TemplatePath() +
                                           ": LanguageSetting \"EnglishStr\" must be a text, not " +
                                           f.Get("EnglishStr").Dump() + "; no wording is used");
            // If LanguageText stays empty, SetLanguage falls back to the Text on the same node.
            ctx.ResolveComponent<engine::Text>(f, "LanguageText", c.LanguageText);
        });
}

}  // namespace pawtrove
