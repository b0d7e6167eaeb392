// The text table: which column each language reads, the two lookups with
// their fallbacks, and what loading makes of a faulty table.
#include <map>

#include "engine/json/Json.h"
#include "engine/text/TextEngine.h"
#include "game/core/PlayerPrefsManager.h"
#include "tests/game_lang/LangTestBed.h"

namespace pawtrove::test {
namespace {

// Two rows share a wording and two share an id: the first in file order wins.
constexpr const char* kSmallTable = R"({
  "Units": [
    {"ID": 1, "English": "Play", "German": "Spielen", "Swedish": "Spela", "Ukrainian": "Грати",
     "Chinese": "玩", "ChineseSimplified": "开始", "Japanese": "プレイ", "Spanish": "Jugar"},
    {"ID": 2, "English": "Play", "German": "Los"},
    {"ID": 1, "English": "Again", "German": "Nochmal"},
    {"ID": 3, "English": "Level"}
  ]
})";

// Reads through the LanguageMgr singleton, so the answer depends on the table loaded last and on
// the language in force at the call; a test sets up both first. An id without a row comes back as
// "12 Error!", while a row without a text for the language comes back empty.
std::string ById(int id) {
    return LanguageMgr::Instance().GetLanguageStrById(id);
}
// A wording without a row comes back unchanged, so "Play" as the answer can mean an English text
// or a missing row. A test that has to tell them apart counts log lines as well.
std::string ByWord(const std::string& s) {
    return LanguageMgr::Instance().GetLanguageStrByEnglishStr(s);
}

// Each cell holds the name of its own column, so the text that GetLanguageStr returns names the
// column it read. The row is built here and no table is loaded.
TEST_F(LangTest, EachLanguageCodeReadsItsOwnColumnAndEveryOtherCodeReadsEnglish) {
    // A row whose every column holds its own key, read through the JSON reader.
    engine::JsonWriter row;
    row["ID"] = 7;
    std::vector<std::string> names;
    // Filling the row from Columns() gives a new column its cell without an edit here; the list of
    // names below is what then fails.
    for (const LanguageUnit::Column& c : LanguageUnit::Columns()) {
        row[c.name] = c.name;
        names.push_back(c.name);
    }
    // The vectors compare in order, so adding, dropping, renaming or moving a column fails here.
    // ID is not among the 36 names, which is why it is set and checked on its own.
    EXPECT_EQ(names, (std::vector<std::string>{"English",
                                               "Japanese",
                                               "Korean",
                                               "German",
                                               "French",
                                               "Spanish",
                                               "Portuguese",
                                               "Chinese",
                                               "ChineseSimplified",
                                               "ChineseTraditional",
                                               "Vietnamese",
                                               "Thai",
                                               "Turkish",
                                               "Russian",
                                               "Arabic",
                                               "Indonesian",
                                               "Ukrainian",
                                               "Italian",
                                               "Finnish",
                                               "Greek",
                                               "Hebrew",
                                               "Hungarian",
                                               "Norwegian",
                                               "Polish",
                                               "Romanian",
                                               "SerboCroatian",
                                               "Slovak",
                                               "Swedish",
                                               "Dutch",
                                               "Danish",
                                               "Czech",
                                               "Catalan",
                                               "Bulgarian",
                                               "Latvian",
                                               "Lithuanian",
                                               "Belarusian"}));
    const LanguageUnit unit = engine::FromJson<LanguageUnit>(engine::JsonValue::Own(row));
    EXPECT_EQ(unit.ID, 7);

    // Holds the 30 codes that select a column other than English. Code 10 is left out because the
    // fallback expects "English" for it anyway. With the five unselected columns named below, that
    // accounts for all 36.
    const std::map<int, std::string> own = {{1, "Arabic"},
                                            {3, "Belarusian"},
                                            {4, "Bulgarian"},
                                            {7, "Czech"},
                                            {8, "Danish"},
                                            {9, "Dutch"},
                                            {13, "Finnish"},
                                            {14, "French"},
                                            {15, "German"},
                                            {16, "Greek"},
                                            {17, "Hebrew"},
                                            {18, "Hungarian"},
                                            {20, "Indonesian"},
                                            {21, "Italian"},
                                            {22, "Japanese"},
                                            {23, "Korean"},
                                            {24, "Latvian"},
                                            {25, "Lithuanian"},
                                            {26, "Norwegian"},
                                            {27, "Polish"},
                                            {28, "Portuguese"},
                                            {29, "Romanian"},
                                            {30, "Russian"},
                                            {32, "Slovak"},
                                            {34, "Spanish"},
                                            {36, "Thai"},
                                            {37, "Turkish"},
                                            {39, "Vietnamese"},
                                            {40, "ChineseSimplified"},
                                            {41, "ChineseTraditional"}};
    // Chinese (6), SerboCroatian (31), Swedish (35), Ukrainian (38) and
    // Catalan (5) have columns that no code selects; -1 and 42+ are not
    // languages at all.
    for (int code = -1; code <= 44; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        auto it = own.find(code);
        // Code 15 is in the map and must give "German". Code 35 is not, so it must give "English"
        // although the Swedish cell is filled with "Swedish".
        EXPECT_EQ(unit.GetLanguageStr(code), it == own.end() ? "English" : it->second);
    }
    // The fonts and line breaking follow the column that is shown.
    EXPECT_STREQ(LanguageUnit::TextLanguageTag(22), "ja");
    EXPECT_STREQ(LanguageUnit::TextLanguageTag(41), "zh-Hant");
    EXPECT_STREQ(LanguageUnit::TextLanguageTag(17), "he");
    // Swedish shows the English column, so its tag must be English too; a Swedish tag would pair
    // English text with another language's rules.
    EXPECT_STREQ(LanguageUnit::TextLanguageTag(kSwedish), "en");
}

TEST_F(LangTest, LookupsUseTheFirstMatchInTheCurrentLanguageAndFallBackVisibly) {
    // The table is loaded once for all the cases. The loop changes only the device and the stored
    // choice, so the lookups have to take up the language at the call, not at the load.
    WriteTable(kSmallTable);
    struct Case {
        const char* what;
        int device;
        int chosen;  // -1: no choice stored
        std::string byWordPlay, byId1, byId2;
    };
    // Row 2 has only English and German cells. That is why byId2 is empty for Japanese, Chinese
    // and Spanish, yet "Play" for Swedish and Ukrainian, which read the English column.
    const Case cases[] = {
        // No choice made: the device's language.
        {"German device", kGerman, -1, "Spielen", "Spielen", "Los"},
        // The Swedish and Ukrainian columns are filled but never selected.
        {"Swedish device", kSwedish, -1, "Play", "Play", "Play"},
        {"Ukrainian device", kUkrainian, -1, "Play", "Play", "Play"},
        {"Japanese device", kJapanese, -1, "プレイ", "プレイ", ""},
        // Code 40 reads ChineseSimplified, not the generic Chinese column.
        {"Chinese choice", kGerman, kChineseSimplified, "开始", "开始", ""},
        // The stored choice wins over the device.
        {"Spanish choice on a German device", kGerman, kSpanish, "Jugar", "Jugar", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Device::SetSystemLanguageOverride(c.device);
        // Wipes the choice of the case before, which would outrank this case's device. It has to
        // come before the new choice is stored, or it would erase that one.
        engine::PlayerPrefs::DeleteAll();
        // With -1 nothing is written, so the case runs with no stored choice instead of a stored
        // -1.
        if (c.chosen >= 0) PlayerPrefsManager::SetGameLanguage(c.chosen);
        EXPECT_EQ(ByWord("Play"), c.byWordPlay);  // row 1, not the later row 2
        EXPECT_EQ(ById(1), c.byId1);              // row 1, not the later "Again"
        EXPECT_EQ(ById(2), c.byId2);              // a shadowed wording is still reachable by id
    }

    engine::Device::SetSystemLanguageOverride(kGerman);
    // The last case left Spanish chosen, and the checks below expect German texts.
    engine::PlayerPrefs::DeleteAll();
    // The row of a shadowed id is still found by its wording.
    EXPECT_EQ(ByWord("Again"), "Nochmal");
    // A row without a text for the language shows empty, not English.
    EXPECT_EQ(ByWord("Level"), "");
    // The row exists, so the answer is empty and not "3 Error!"; only an id without a row gets the
    // error text.
    EXPECT_EQ(ById(3), "");
    // Gaps show themselves.
    EXPECT_EQ(ById(12), "12 Error!");
    EXPECT_EQ(ById(-5), "-5 Error!");
    // Wordings match exactly: case and spaces count.
    for (const char* s : {"play", "Play ", " Play", "Almost there", ""}) EXPECT_EQ(ByWord(s), s);
}

TEST_F(LangTest, AMissingWordingOrIdIsLoggedOnceAndStillShows) {
    WriteTable(kSmallTable);
    // Opened after the load, because kSmallTable repeats an ID and a wording and loading logs such
    // rows.
    engine::LogCapture log;
    // Three rounds make six lookups that miss, three for the wording and three for the id, yet
    // only two lines may come of them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ByWord("Almost there"), "Almost there");
        EXPECT_EQ(ById(12), "12 Error!");
        EXPECT_EQ(ByWord("Play"), "Spielen");
        EXPECT_EQ(ByWord(""), "");  // a label with no wording asks for nothing
    }
    EXPECT_EQ(
        log.Count(
            "Data/GameLanguageConfig: no row has the English text \"Almost there\"; it shows untranslated"),
        1);
    EXPECT_EQ(log.Count("Data/GameLanguageConfig: no row has the ID 12; it shows as \"12 Error!\""), 1);
    // The total also rules out a line for "Play", which is found, and for the empty wording.
    EXPECT_EQ(log.Lines().size(), 2u);
    // A table loaded anew may have gained the row or lost it again: said again.
    LanguageMgr::Instance().LoadLanguage();
    // Called for its log line alone; the answer was checked above.
    ByWord("Almost there");
    // Count matches a part of a line. The capture spans both loads, so 2 is one line from before
    // the reload and one from after it.
    EXPECT_EQ(log.Count("\"Almost there\""), 2);
}

// Format needs neither a table nor a language, so this runs without the test bed.
TEST(LanguageFormat, PlaceholdersTakeTheirArgumentsWhereverTheLanguagePutsThem) {
    // Doubled braces are no escape: in "{{0}}" the inner {0} is replaced and the outer pair stays.
    // "{10}" is read as the whole number 10, so it takes the eleventh argument.
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {"Claim x{0}", {"5"}, "Claim x5"},
        {"{0}倍で受け取る", {"5"}, "5倍で受け取る"},
        {"{1} / {0}", {"a", "b"}, "b / a"},
        {"{0}{0}", {"7"}, "77"},
        {"no number", {"5"}, "no number"},
        // What is not a placeholder with an argument stays as written.
        {"{1} {x} {} {0", {"5"}, "{1} {x} {} {0"},
        {"{{0}}", {"5"}, "{5}"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageMgr::Format(c.text, c.args), c.shown) << c.text;
}

TEST_F(LangTest, FaultyRowsAreReportedByLineAndTheRestOfTheTableServes) {
    // Opened before the table is written, since here the lines logged by the load itself are under
    // test.
    engine::LogCapture log;
    WriteTable(
        "{\n"
        "  \"start\": 5,\n"
        "  \"Units\": [\n"
        "    {\"ID\": 1, \"English\": \"Play\", \"German\": \"Spielen\"},\n"
        "    {\"ID\": \"7\", \"English\": \"Seven\", \"German\": 7, \"Klingon\": \"x\"},\n"
        "    \"not a row\",\n"
        "    {\"ID\": 1, \"English\": \"Other\"},\n"
        "    {\"ID\": 9, \"English\": \"Play\", \"German\": \"Los\"}\n"
        "  ]\n"
        "}\n");
    const std::string at = "Data/GameLanguageConfig: line ";
    for (const std::string& line : {
             at + "2: \"start\" must be a text, not number; \"Start\" is used",
             at + "5: Units[1]: \"ID\" must be a whole number, not \"7\"; the row keeps ID 0",
             at + "5: Units[1]: \"German\" must be a text, not number; that language shows an empty text",
             at + "5: Units[1]: unknown column \"Klingon\"; ignored",
             at + "6: Units[2] must be an object, not string; skipped",
             at + "7: Units[3] (ID 1): the ID repeats an earlier row; the earlier row is the one shown",
             at + "8: Units[4] (ID 9): the English text \"Play\" repeats an earlier row; the earlier row is "
                  "the one shown",
         })
        EXPECT_EQ(log.Count(line), 1) << line;
    // One line for "start", three for Units[1] and one for each of the three entries after it make
    // 7; a further report would fail here.
    EXPECT_EQ(log.Lines().size(), 7u);

    const Languages& table = LanguageMgr::Instance().LanguageConfig;
    EXPECT_EQ(table.start, "Start");
    // Five entries less the skipped string. The row with the unreadable ID and the two rows that
    // repeat something are kept.
    ASSERT_EQ(table.Units.size(), 4u);
    EXPECT_EQ(ByWord("Play"), "Spielen");
    EXPECT_EQ(ByWord("Seven"), "");  // its German was not a text
    // Row 9 loses its wording to row 1 but still answers to its own ID.
    EXPECT_EQ(ById(9), "Los");
}

TEST_F(LangTest, ATableThatCannotBeReadLeavesTheTextsAsTheyWere) {
    WriteTable(kSmallTable);
    // Stops the test if the good table did not load, since the cases below check that its texts
    // survive.
    ASSERT_EQ(ByWord("Play"), "Spielen");
    // The logged text may be only part of the line, as in the syntax error, where the column and
    // the parser's words are left open.
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"syntax error", "{\n  \"Units\": [\n    {\"ID\": 1,}\n  ]\n}\n",
         "Data/GameLanguageConfig: line 3, column"},
        {"not a table", "[1, 2]",
         "Data/GameLanguageConfig: line 1: the root must be an object with a \"Units\" array, not array"},
        {"no rows", "{\"Units\": {}}", "not an object whose \"Units\" is object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so the count of 1 cannot include a line from the case
        // before.
        engine::LogCapture log;
        WriteTable(c.text);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(ByWord("Play"), "Spielen");
        EXPECT_EQ(LanguageMgr::Instance().LanguageConfig.Units.size(), 4u);
    }

    // No table anywhere: English wordings and visible id gaps, one line said.
    engine::Paths::SetAssetsDirs({root_ + "/empty"});
    // Keeps a table read earlier from being served from memory now that the folders have changed.
    engine::Resources::ClearCache();
    // A failed load keeps the old rows, as the cases above show, so they are emptied by hand;
    // otherwise "Play" would still show as "Spielen".
    LanguageMgr::Instance().LanguageConfig = Languages{};
    engine::LogCapture log;
    LanguageMgr::Instance().LoadLanguage();
    EXPECT_EQ(log.Count("the text table is missing"), 1);
    EXPECT_EQ(ByWord("Play"), "Play");
    EXPECT_EQ(ById(1), "1 Error!");
}

TEST_F(LangTest, LoadingHandsTheLanguageToTheTextEngine) {
    // Stored before the load, which hands the language on. The bed pins a German device, so "ja"
    // can only come from this choice.
    PlayerPrefsManager::SetGameLanguage(kJapanese);
    WriteTable(kSmallTable);
    EXPECT_EQ(engine::TextEngine::Instance().Language(), "ja");
    PlayerPrefsManager::SetGameLanguage(kSwedish);  // shown in English
    LanguageMgr::Instance().LoadLanguage();
    // The engine held "ja" until this load, so "en" shows that the second load passed on the tag
    // of the column shown.
    EXPECT_EQ(engine::TextEngine::Instance().Language(), "en");
}

}  // namespace
}  // namespace pawtrove::test
