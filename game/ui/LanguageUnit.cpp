/*
 * Maps table columns and language codes to the string members of a row. kColumns drives reading:
 * its names are the JSON keys that ReadFields looks for and that LanguageMgr checks rows against.
 * kSelected drives display: Find turns a language code into the member to show and the tag for the
 * text engine. Both fall back to English for a code that is not listed, so a lookup by language
 * always has a member to read.
 */
#include "game/ui/LanguageUnit.h"

#include <array>

#include "engine/device/Device.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {

using L = LanguageUnit;
using Code = engine::SystemLanguageCode;

// The names must match the keys of the table exactly. Change the count along with the rows: one
// that is too small does not compile, but one that is too large does and leaves blank entries at
// the end.
constexpr std::array<L::Column, 36> kColumns = {{
    {"English", &L::English},
    {"Japanese", &L::Japanese},
    {"Korean", &L::Korean},
    {"German", &L::German},
    {"French", &L::French},
    {"Spanish", &L::Spanish},
    {"Portuguese", &L::Portuguese},
    {"Chinese", &L::Chinese},
    {"ChineseSimplified", &L::ChineseSimplified},
    {"ChineseTraditional", &L::ChineseTraditional},
    {"Vietnamese", &L::Vietnamese},
    {"Thai", &L::Thai},
    {"Turkish", &L::Turkish},
    {"Russian", &L::Russian},
    {"Arabic", &L::Arabic},
    {"Indonesian", &L::Indonesian},
    {"Ukrainian", &L::Ukrainian},
    {"Italian", &L::Italian},
    {"Finnish", &L::Finnish},
    {"Greek", &L::Greek},
    {"Hebrew", &L::Hebrew},
    {"Hungarian", &L::Hungarian},
    {"Norwegian", &L::Norwegian},
    {"Polish", &L::Polish},
    {"Romanian", &L::Romanian},
    {"SerboCroatian", &L::SerboCroatian},
    {"Slovak", &L::Slovak},
    {"Swedish", &L::Swedish},
    {"Dutch", &L::Dutch},
    {"Danish", &L::Danish},
    {"Czech", &L::Czech},
    {"Catalan", &L::Catalan},
    {"Bulgarian", &L::Bulgarian},
    {"Latvian", &L::Latvian},
    {"Lithuanian", &L::Lithuanian},
    {"Belarusian", &L::Belarusian},
}};

// The codes that have a column of their own, with the engine's tag for it.
struct Selected {
    Code code;
    // A pointer to a member, not to a text: it names the column and is applied to whichever row is
    // being shown.
    std::string LanguageUnit::*field;
    const char* tag;
};

// English needs no entry, as it is the fallback. The count must equal the number of rows here too,
// since a spare entry would hold a null field and tag.
constexpr std::array<Selected, 30> kSelected = {{
    {Code::Arabic, &L::Arabic, "ar"},
    {Code::Belarusian, &L::Belarusian, "be"},
    {Code::Bulgarian, &L::Bulgarian, "bg"},
    {Code::Czech, &L::Czech, "cs"},
    {Code::Danish, &L::Danish, "da"},
    {Code::Dutch, &L::Dutch, "nl"},
    {Code::Finnish, &L::Finnish, "fi"},
    {Code::French, &L::French, "fr"},
    {Code::German, &L::German, "de"},
    {Code::Greek, &L::Greek, "el"},
    {Code::Hebrew, &L::Hebrew, "he"},
    {Code::Hungarian, &L::Hungarian, "hu"},
    {Code::Indonesian, &L::Indonesian, "id"},
    {Code::Italian, &L::Italian, "it"},
    {Code::Japanese, &L::Japanese, "ja"},
    {Code::Korean, &L::Korean, "ko"},
    {Code::Latvian, &L::Latvian, "lv"},
    {Code::Lithuanian, &L::Lithuanian, "lt"},
    {Code::Norwegian, &L::Norwegian, "nb"},
    {Code::Polish, &L::Polish, "pl"},
    {Code::Portuguese, &L::Portuguese, "pt"},
    {Code::Romanian, &L::Romanian, "ro"},
    {Code::Russian, &L::Russian, "ru"},
    {Code::Slovak, &L::Slovak, "sk"},
    {Code::Spanish, &L::Spanish, "es"},
    {Code::Thai, &L::Thai, "th"},
    {Code::Turkish, &L::Turkish, "tr"},
    {Code::Vietnamese, &L::Vietnamese, "vi"},
    {Code::ChineseSimplified, &L::ChineseSimplified, "zh-Hans"},
    {Code::ChineseTraditional, &L::ChineseTraditional, "zh-Hant"},
}};

// Takes a plain int because the language is stored as one; a value that matches no code gives
// null. The pointer refers to the constant table and stays valid.
const Selected* Find(int lan) {
    for (const Selected& s : kSelected)
        if (int(s.code) == lan) return &s;
    return nullptr;
}

}  // namespace

std::span<const LanguageUnit::Column> LanguageUnit::Columns() {
    return kColumns;
}

// For the German code this returns &LanguageUnit::German, which GetLanguageStr applies to its own
// row.
std::string LanguageUnit::*LanguageUnit::FieldForLanguage(int lan) {
    const Selected* s = Find(lan);
    return s ? s->field : &LanguageUnit::English;
}

// Uses the same entry as FieldForLanguage, so the tag and the text shown agree on the language.
const char* LanguageUnit::TextLanguageTag(int lan) {
    const Selected* s = Find(lan);
    return s ? s->tag : "en";
}

std::string LanguageUnit::GetLanguageStr() const {
    // The choice is read anew on each call, so a change of language shows in the next lookup.
    return GetLanguageStr(PlayerPrefsManager::GameLanguage());
}

std::string LanguageUnit::GetLanguageStr(int lan) const {
    // An empty column is returned as it is; the English fallback is for unlisted codes, not for
    // missing translations.
    return this->*FieldForLanguage(lan);
}

void ReadFields(const engine::JsonValue& v, LanguageUnit& out) {
    v.Read("ID", out.ID);
    // Results are ignored here; CheckedRow in LanguageMgr looks at the same values again to report
    // the faulty ones.
    for (const LanguageUnit::Column& c : kColumns) v.Read(c.name, out.*(c.field));
}

// Reads a whole table without reporting faults. LanguageMgr::LoadLanguage goes through the rows
// itself, which lets it name the line of each fault.
void ReadFields(const engine::JsonValue& v, Languages& out) {
    v.Read("start", out.start);
    v.ReadArray("Units", out.Units);
}

}  // namespace pawtrove
