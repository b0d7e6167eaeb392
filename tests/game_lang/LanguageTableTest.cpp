// The shipped text table as the game relies on it: every wording the code
// and the screen templates look up has a row, every row is translated into
// all 36 languages in the right script, and no two rows can shadow each
// other.
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/game_lang/LangTestBed.h"

namespace pawtrove::test {
namespace {

// The wordings the game asks for, by screen. The code builds some texts
// around them ("Level" + " " + number, "Loading" + "(9s)..."), so only the
// word itself is stored; a text with a number inside is a row with a
// placeholder ("Claim x{0}"). Add a wording here together with its row.
const std::vector<std::string>& Wordings() {
    static const std::vector<std::string> w = {
        // Loading screen and shared buttons
        "Loading",
        "Level",
        "Continue",
        "Claim",
        "Yes",
        "No",
        "OK",
        "Free",
        "No, thanks",
        "Coins",
        "Play",
        "Go",
        "Back",
        "Watch video",
        "Shop",
        "Close",
        "Loading...",
        "Claim the meadow!",
        // Play screen
        "Hint",
        "Undo",
        "Skip",
        "Switch",
        "Animals",
        "Zoo",
        "Rank",
        "Tap an area next to your animals to claim it!",
        // Result screens: the praise by share, the failure title
        "Good",
        "Awesome",
        "Perfect",
        "Amazing",
        "Almost!",
        "Retry",
        "Next animal",
        "Level complete!",
        "Level failed",
        "Skip level",
        "So close! Try again?",
        "Claim x{0}",
        // Collection, new-animal card, key tips
        "Collection",
        "Plants",
        "Random unlock",
        "New animal!",
        "Chances left",
        "Not enough keys",
        "Collect keys on the board to unlock animals.",
        "Unlock animals",
        "Your keys are full!",
        "Use a key to unlock a new animal!",
        "Locked",
        // Chest room
        "Lucky chests",
        "Grand prize",
        "Tap a chest to open it",
        "Get 3 keys",
        // Zoo screens
        "My zoo",
        "Upgrade",
        "Unlock more animals to fill your zoo!",
        "Earn more coins to keep upgrading!",
        "Visit your zoo?",
        "Your new animal is waiting in the zoo!",
        "No animal is waiting for a place.",
        "Unlock more animals in the game!",
        // Coins
        "More coins",
        "Watch a video to get 200 coins",
        "Not Enough Coins",
        "Get more coins in the shop!",
        "Free Coins",
        "Refills in",
        "Coin Shop",
        "Get Coins",
        "More videos in",
        "No videos left",
        "Videos left today:",
        "Watch",
        // Rank screens
        "Weekly Record",
        "Leaderboard",
        "World",
        "Country",
        "Blocks",
        "Coming soon",
        "No network",
        "Loading failed. Retrying...",
        "Nickname",
        "Enter your nickname",
        "Submit",
        // Settings, language, rating and notices
        "Settings",
        "Music",
        "Sound",
        "Vibrate",
        "Rate us",
        "Language",
        "Default",
        "Enjoying the game?",
        "Maybe later",
        "Thank you for your feedback!",
        "Do you want to quit the game?",
        "No internet connection",
        "Please check your network and try again.",
        "Privacy Policy",
        "Please read our Privacy Policy before you play.",
        "Tap a star to rate us",
        // Progress that cannot be saved: the notice and the reasons it gives
        "Progress not saved",
        "Your progress can't be saved right now. You can keep playing; the game saves it as soon as it can.",
        "The device's storage is full.",
        "The save file is read-only.",
        "The device's storage reported an error.",
        // Collection screen: the headings of its pages and the note in place of the buy
        "Win levels to unlock",
        "Buy with coins and a key",
        "These are the plants you play against.",
        "Every animal found!",
    };
    return w;
}

// Code points of a UTF-8 text (the table is valid UTF-8 or the reader refused it).
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

struct Range {
    char32_t lo, hi;
};
bool Has(const std::u32string& text, std::initializer_list<Range> ranges) {
    for (char32_t c : text)
        for (const Range& r : ranges)
            if (c >= r.lo && c <= r.hi) return true;
    return false;
}

constexpr Range kCjk{0x4E00, 0x9FFF}, kKana{0x3040, 0x30FF}, kHangul{0xAC00, 0xD7AF}, kThai{0x0E00, 0x0E7F},
    kArabic{0x0600, 0x06FF}, kHebrew{0x0590, 0x05FF}, kGreek{0x0370, 0x03FF}, kCyrillic{0x0400, 0x04FF},
    kLatinLetters{'A', 'z'};

class ShippedTableTest : public LangTest {
  protected:
    void SetUp() override {
        LangTest::SetUp();
        engine::Paths::SetAssetsDirs({PAWTROVE_SOURCE_DIR "/assets"});
        engine::LogCapture log;
        LanguageMgr::Instance().LoadLanguage();
        loadLog = log.Lines();
    }
    const std::vector<LanguageUnit>& Rows() const { return LanguageMgr::Instance().LanguageConfig.Units; }
    const LanguageUnit* Row(const std::string& english) const {
        for (const LanguageUnit& u : Rows())
            if (u.English == english) return &u;
        return nullptr;
    }
    std::vector<std::string> loadLog;
};

TEST_F(ShippedTableTest, EveryWordingHasOneRowWithAUniqueIdAndAllLanguagesFilled) {
    // Repeated ids or wordings and unreadable cells would have been logged.
    EXPECT_TRUE(loadLog.empty()) << loadLog.front();
    std::set<int32_t> ids;
    std::set<std::string> words;
    for (const LanguageUnit& u : Rows()) {
        SCOPED_TRACE("ID " + std::to_string(u.ID) + " \"" + u.English + "\"");
        EXPECT_TRUE(ids.insert(u.ID).second) << "the ID repeats";
        EXPECT_TRUE(words.insert(u.English).second) << "the wording repeats";
        for (const LanguageUnit::Column& c : LanguageUnit::Columns()) {
            const std::string& text = u.*(c.field);
            EXPECT_FALSE(text.empty()) << c.name << " is empty";
            EXPECT_FALSE(text.starts_with(" ") || text.starts_with("\u00a0") || text.ends_with(" "))
                << c.name << " has a space at an end: \"" << text << "\"";
        }
    }
    for (const std::string& w : Wordings()) EXPECT_NE(Row(w), nullptr) << "no row for \"" << w << "\"";
    // Every row is one the game uses: a row nobody asks for is a stale one.
    EXPECT_EQ(Rows().size(), Wordings().size());
}

TEST_F(ShippedTableTest, EachLanguageIsWrittenInItsOwnScript) {
    struct Script {
        const char* column;
        std::initializer_list<Range> needs;  // at least one such character
        bool noLatin;                        // and no Latin letter at all
    };
    const Script scripts[] = {
        {"Japanese", {kKana, kCjk}, false},
        {"Korean", {kHangul}, true},
        {"Chinese", {kCjk}, true},
        {"ChineseSimplified", {kCjk}, true},
        {"ChineseTraditional", {kCjk}, true},
        {"Thai", {kThai}, true},
        {"Arabic", {kArabic}, true},
        {"Hebrew", {kHebrew}, true},
        {"Greek", {kGreek}, true},
        {"Russian", {kCyrillic}, true},
        {"Ukrainian", {kCyrillic}, true},
        {"Bulgarian", {kCyrillic}, true},
        {"Belarusian", {kCyrillic}, true},
    };
    for (const LanguageUnit& u : Rows()) {
        for (const Script& s : scripts) {
            std::string LanguageUnit::*field = nullptr;
            for (const LanguageUnit::Column& c : LanguageUnit::Columns())
                if (std::string_view(c.name) == s.column) field = c.field;
            ASSERT_NE(field, nullptr) << s.column;
            const std::string& text = u.*field;
            // A word the language takes over as is ("OK") may stay in English.
            if (text == u.English) continue;
            const std::u32string cps = Decode(text);
            EXPECT_TRUE(Has(cps, s.needs)) << s.column << " of \"" << u.English << "\": " << text;
            if (s.noLatin) {
                EXPECT_FALSE(Has(cps, {kLatinLetters}))
                    << s.column << " of \"" << u.English << "\": " << text;
            }
        }
        // The Latin-script columns, SerboCroatian included, hold no Cyrillic.
        for (const LanguageUnit::Column& c : LanguageUnit::Columns()) {
            const std::string_view name = c.name;
            if (name == "Russian" || name == "Ukrainian" || name == "Bulgarian" || name == "Belarusian")
                continue;
            EXPECT_FALSE(Has(Decode(u.*(c.field)), {kCyrillic})) << name << " of \"" << u.English << "\"";
        }
        // Chinese is the simplified table under another name.
        EXPECT_EQ(u.Chinese, u.ChineseSimplified) << u.English;
    }
}

// Walks a template's node tree for LanguageSetting components.
void CollectSettings(const nlohmann::json& node, std::vector<nlohmann::json>& out) {
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object() && c.value("type", "") == "LanguageSetting") out.push_back(c);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) CollectSettings(child, out);
}

TEST_F(ShippedTableTest, EveryTranslatedLabelOfEveryScreenTemplateHasItsRow) {
    int labels = 0;
    // At any depth: the pre-placed panels live in a folder of their own.
    for (const auto& entry : fs::recursive_directory_iterator(PAWTROVE_SOURCE_DIR "/assets/UIPrefab")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        SCOPED_TRACE(fs::relative(entry.path(), PAWTROVE_SOURCE_DIR "/assets/UIPrefab").string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json tree = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(tree.is_discarded());
        std::vector<nlohmann::json> settings;
        CollectSettings(tree, settings);
        for (const nlohmann::json& s : settings) {
            ++labels;
            const int id = s.value("LanguageID", -1);
            const std::string word = s.value("EnglishStr", "");
            if (id != -1) {
                EXPECT_NE(LanguageMgr::Instance().GetLanguageStrById(id), std::to_string(id) + " Error!")
                    << "no row with ID " << id;
            } else if (!word.empty()) {
                EXPECT_NE(Row(word), nullptr) << "no row for \"" << word << "\"";
                EXPECT_NE(std::find(Wordings().begin(), Wordings().end(), word), Wordings().end())
                    << "\"" << word << "\" is missing from the list of wordings";
            }
        }
    }
    EXPECT_GT(labels, 0);  // the language screen's own labels at least
}

// The placeholders of a row, "{0}", "{1}", ... in the order they appear.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> out;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const size_t close = text.find('}', at);
        if (close != std::string::npos) out.insert(text.substr(at, close - at + 1));
    }
    return out;
}

TEST_F(ShippedTableTest, EveryLanguageKeepsTheNumbersOfItsRow) {
    int formatted = 0;
    for (const LanguageUnit& u : Rows()) {
        const std::multiset<std::string> english = Placeholders(u.English);
        formatted += !english.empty();
        for (const LanguageUnit::Column& c : LanguageUnit::Columns())
            EXPECT_EQ(Placeholders(u.*(c.field)), english)
                << c.name << " of \"" << u.English << "\": " << u.*(c.field);
    }
    EXPECT_GT(formatted, 0);  // "Claim x{0}" at least
}

}  // namespace
}  // namespace pawtrove::test
