#pragma once
// One row of the text table and the table itself, as read from
// "Data/GameLanguageConfig": a numeric id, the English text and one text per
// shipped language. Which column a language code reads is fixed here, so the
// table, the screens and the text engine agree on it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace pawtrove {

class LanguageUnit {
  public:
    int32_t ID = 0;
    // The 36 columns, in the table's order.
    std::string English;
    std::string Japanese;
    std::string Korean;
    std::string German;
    std::string French;
    std::string Spanish;
    std::string Portuguese;
    std::string Chinese;
    std::string ChineseSimplified;
    std::string ChineseTraditional;
    std::string Vietnamese;
    std::string Thai;
    std::string Turkish;
    std::string Russian;
    std::string Arabic;
    std::string Indonesian;
    std::string Ukrainian;
    std::string Italian;
    std::string Finnish;
    std::string Greek;
    std::string Hebrew;
    std::string Hungarian;
    std::string Norwegian;
    std::string Polish;
    std::string Romanian;
    std::string SerboCroatian;
    std::string Slovak;
    std::string Swedish;
    std::string Dutch;
    std::string Danish;
    std::string Czech;
    std::string Catalan;
    std::string Bulgarian;
    std::string Latvian;
    std::string Lithuanian;
    std::string Belarusian;

    // The row's text in the language the player reads now (GameLanguage).
    std::string GetLanguageStr() const;
    // The row's text for a platform language code. Codes without a column
    // of their own read English; so do Chinese (generic), Ukrainian,
    // SerboCroatian, Swedish and Catalan, whose columns no code selects.
    // An empty column gives an empty text.
    std::string GetLanguageStr(int lan) const;

    struct Column {
        const char* name;  // the JSON key and field name
        std::string LanguageUnit::*field;
    };
    // Every text column in table order (English first).
    static std::span<const Column> Columns();
    // The column a language code reads.
    static std::string LanguageUnit::*FieldForLanguage(int lan);
    // The language tag for the text engine (font faces, line breaking) that
    // matches the column a code reads: "ja", "zh-Hans", "ar", ...; "en" for
    // every code that reads English.
    static const char* TextLanguageTag(int lan);
};

// The root of the table. Units keep file order: lookups take the first match.
struct Languages {
    std::string start = "Start";
    std::vector<LanguageUnit> Units;
};

// Field readers for the engine's JSON reader: absent keys leave a field as it
// was (empty texts, ID 0, start "Start").
void ReadFields(const engine::JsonValue& v, LanguageUnit& out);
void ReadFields(const engine::JsonValue& v, Languages& out);

}  // namespace pawtrove
