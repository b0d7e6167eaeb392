// Every label of every screen template, in every language of the shipped
// table, laid out by the real text engine with the real fonts in the box its
// template gives it on the 720 x 1280 reference canvas: none may run out of
// its box (or have a word cut in two), at its font size, or with best fit at
// its smallest allowed size; and the glyphs drawn must leave the icons, check
// marks and close buttons beside them clear. Templates are found by walking
// the template folder, so a new screen is covered the day it is added.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/text/TextEngine.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/ui/UIButtonAnimation.h"
#include "tests/game_lang/LangTestBed.h"

namespace pawtrove::test {
namespace {

constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;

// The text engine's language tag for each column: the one the game hands
// it when that column is shown, and a close one for the columns no device
// language selects.
std::string TagOf(const LanguageUnit::Column& column) {
    static const std::map<std::string, std::string> unselected = {
        {"English", "en"},       {"Chinese", "zh-Hans"}, {"Ukrainian", "uk"},
        {"SerboCroatian", "hr"}, {"Swedish", "sv"},      {"Catalan", "ca"}};
    if (auto it = unselected.find(column.name); it != unselected.end()) return it->second;
    for (int code = 0; code < 64; ++code)
        if (LanguageUnit::FieldForLanguage(code) == column.field) return LanguageUnit::TextLanguageTag(code);
    ADD_FAILURE() << "no language code reads the column " << column.name;
    return "en";
}

// The text of a row, by its English wording, in one column.
using Translate = std::function<std::string(const std::string& english)>;

// Labels that the code fills rather than a LanguageSetting, with what the
// code may put there (the longest numbers it shows). A label added to a
// template and filled from code belongs here, beside the code that fills it.
struct CodeFilled {
    const char* templatePath;
    const char* node;  // below the template's root
    std::function<std::vector<std::string>(const Translate&)> texts;
};

const std::vector<CodeFilled>& CodeFilledLabels() {
    static const std::vector<CodeFilled> labels = {
        {"UIPrefab/PrePlaced/UIPlay", "Root/TopBar/LevelRibbon/LevelText",
         [](const Translate& tr) { return std::vector<std::string>{tr("Level") + " 9999"}; }},
        {"UIPrefab/PrePlaced/UICompleted", "Root/Title/CompletedText",
         [](const Translate& tr) {
             return std::vector<std::string>{tr("Good"), tr("Awesome"), tr("Perfect"), tr("Amazing")};
         }},
        {"UIPrefab/PrePlaced/UICompleted", "Root/ClaimByRate/GetCoinByVideo/WatchAd/VideoRateText",
         [](const Translate& tr) {
             return std::vector<std::string>{LanguageMgr::Format(tr("Claim x{0}"), {"5"})};
         }},
        {"UIPrefab/PrePlaced/UICompleted", "Root/ClaimByRate/ClaimBtn/ClaimRateText",
         [](const Translate& tr) {
             return std::vector<std::string>{LanguageMgr::Format(tr("Claim x{0}"), {"5"})};
         }},
        {"UIPrefab/PrePlaced/UIFailed", "Root/Title/FailedText",
         [](const Translate& tr) { return std::vector<std::string>{tr("Almost!")}; }},
        {"UIPrefab/RankItem", "PlayerInfo/Score/LevelText",
         [](const Translate& tr) { return std::vector<std::string>{tr("Level") + "9999"}; }},
        {"UIPrefab/RankItem", "PlayerInfo/ScoreBG",
         [](const Translate& tr) { return std::vector<std::string>{tr("Weekly Record")}; }},
        {"UIPrefab/UIRank", "Root/Loading/LoadingText",
         [](const Translate& tr) { return std::vector<std::string>{tr("Loading") + "(10s)..."}; }},
        // A coin grand prize: at most twice the largest chest prize.
        {"UIPrefab/UISixRandomChest", "Root/GrandPrizes/CoinGrandPrize_1/CoinText",
         [](const Translate&) { return std::vector<std::string>{"x9999"}; }},
        {"UIPrefab/UISixRandomChest", "Root/GrandPrizes/CoinGrandPrize_2/CoinText",
         [](const Translate&) { return std::vector<std::string>{"x9999"}; }},
        {"UIPrefab/UIUnlock", "Root/GCoin/CoinBG/CoinText",
         [](const Translate&) { return std::vector<std::string>{"999999999"}; }},
        {"UIPrefab/UIUnlock", "Root/Tabs/AnimalsTap/Count",
         [](const Translate&) { return std::vector<std::string>{"99/99"}; }},
        {"UIPrefab/AnimalUnlockByLevel", "Lock/Progress/ProgressText",
         [](const Translate&) { return std::vector<std::string>{"999/999"}; }},
    };
    return labels;
}

// Template texts that read the same in every language: the game's name and
// the language buttons, each in its own language.
const std::set<std::string> kSameInEveryLanguage = {"Pawtrove", "简体中文", "English", "Español"};

// True when the text has a letter of any script (not just digits, signs and
// punctuation), so a person would read it as words.
bool HasLetters(const std::string& text) {
    for (char32_t c : engine::DecodeUtf8(text)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
        const bool symbol = c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
                            (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF20);
        if (!symbol) return true;
    }
    return false;
}

std::string PathBelow(const engine::Node* root, const engine::Node* node) {
    std::string path;
    for (const engine::Node* n = node; n && n != root; n = n->Parent())
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    return path;
}

// A node's frame, laid out from the template's root placed on the reference
// canvas.
engine::RectFrame FrameOf(const engine::Node* root, const engine::Node* node) {
    std::vector<const engine::Node*> chain;
    for (const engine::Node* n = node; n; n = n->Parent()) {
        chain.push_back(n);
        if (n == root) break;
    }
    engine::RectFrame f = engine::RectFrame::Root({0, 0, kReferenceWidth, kReferenceHeight}, {0.5f, 0.5f});
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = f.Child(**it, (*it)->GetComponent<engine::RectTransform>());
    return f;
}

// Images a text must leave clear: icons, marks, coins and close buttons.
bool IsMark(const std::string& sprite) {
    static const std::set<std::string> marks = {"Check",       "Coin",       "Button_Close", "Badge_Red",
                                                "Lock",        "Key",        "Trophy",       "Gift",
                                                "Star_Filled", "Star_Empty", "Shop_Bag"};
    const std::string prefix = "Sprites/UI/";
    if (!sprite.starts_with(prefix)) return false;
    const std::string name = sprite.substr(prefix.size());
    return name.starts_with("Icon_") || marks.count(name);
}

// What a label's text shares its place with: the button it sits on, or
// else the nearest panel or plate drawn behind it. Close buttons, drawn in
// a corner over their panel's title, are checked against every label.
const engine::Node* PlaceOf(const engine::Node* label) {
    const engine::Node* plate = nullptr;
    for (const engine::Node* n = label->Parent(); n; n = n->Parent()) {
        if (n->GetComponent<engine::Button>() || n->GetComponent<UIButtonAnimation>()) return n;
        const engine::Image* image = n->GetComponent<engine::Image>();
        if (!plate && image && !image->sprite.empty()) plate = n;
    }
    return plate;
}

// Whether two nodes of a template show at the same time. Parts that both sit
// in a branch the template starts hidden are taken for alternatives (the
// completion screen's reward with and without an animal); a part hidden in
// the template next to a shown one (a check mark) shows with it.
bool ShownTogether(const engine::Node* a, const engine::Node* b) {
    const engine::Node* common = a;
    while (common && !common->IsAncestorOf(b) && common != b) common = common->Parent();
    auto hiddenBelow = [common](const engine::Node* n) {
        for (; n && n != common; n = n->Parent())
            if (!n->ActiveSelf()) return true;
        return false;
    };
    return !(hiddenBelow(a) && hiddenBelow(b));
}

struct Label {
    std::string templatePath, node;
    const engine::Text* text = nullptr;
    engine::RectFrame frame;
    // What it shows in a column: the texts to lay out.
    std::function<std::vector<std::string>(const LanguageUnit::Column&)> shows;
};

struct Mark {
    std::string templatePath, node;
    const engine::Node* at = nullptr;
    engine::Rect world;
    bool close = false;
};

// A label's text laid out in its box as the window draws it.
engine::TextLayout Lay(engine::TextEngine& engine, const Label& label, const std::string& shown) {
    engine::TextLayoutParams p;
    p.text = shown;
    p.font = label.text->font;
    p.fontSize = label.text->fontSize;
    p.width = label.frame.local.w;
    p.height = label.frame.local.h;
    p.alignment = label.text->alignment;
    p.wrap = label.text->wrap;
    p.bestFit = label.text->bestFit;
    p.bestFitMinSize = label.text->bestFitMinSize;
    p.bestFitMaxSize = label.text->bestFitMaxSize;
    return engine.LayoutUncached(p);
}

// The canvas rect the glyphs of a layout cover (the box's top-left is the
// layout's origin, y down); empty for a text without glyphs.
engine::Rect InkOf(const Label& label, const engine::TextLayout& layout) {
    if (layout.quads.empty()) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::GlyphQuad& q : layout.quads) {
        if (q.x1 <= q.x0 || q.y1 <= q.y0) continue;  // spaces
        x0 = std::min(x0, q.x0), y0 = std::min(y0, q.y0), x1 = std::max(x1, q.x1), y1 = std::max(y1, q.y1);
    }
    if (x1 <= x0) return {};
    const engine::Rect& box = label.frame.world;
    return {box.x + x0, box.YMax() - y1, x1 - x0, y1 - y0};
}

class LabelFitTest : public LangTest {
  protected:
    void SetUp() override {
        LangTest::SetUp();
        engine::Paths::SetAssetsDirs(
            {PAWTROVE_SOURCE_DIR "/assets", PAWTROVE_BINARY_DIR "/generated-assets"});
        LanguageMgr::Instance().LoadLanguage();
        RegisterGameComponents();
    }

    const LanguageUnit* Row(const std::string& english) const {
        for (const LanguageUnit& u : LanguageMgr::Instance().LanguageConfig.Units)
            if (u.English == english) return &u;
        return nullptr;
    }
    const LanguageUnit* RowById(int id) const {
        for (const LanguageUnit& u : LanguageMgr::Instance().LanguageConfig.Units)
            if (u.ID == id) return &u;
        return nullptr;
    }
    Translate In(const LanguageUnit::Column& column) const {
        return [this, &column](const std::string& english) {
            const LanguageUnit* row = Row(english);
            if (!row) {
                ADD_FAILURE() << "no row for \"" << english << "\"";
                return english;
            }
            return row->*(column.field);
        };
    }

    // Every template under the template folder, at any depth, with the
    // labels it holds; untranslated ones are failures of their own.
    void CollectLabels() {
        const fs::path folder = PAWTROVE_SOURCE_DIR "/assets/UIPrefab";
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            fs::path relative = fs::relative(file, PAWTROVE_SOURCE_DIR "/assets");
            relative.replace_extension();
            const std::string path = relative.generic_string();
            std::unique_ptr<engine::Node> tree = engine::Template::Instantiate(path);
            if (!tree) {
                ADD_FAILURE() << path << " does not build";
                continue;
            }
            CollectFrom(path, *tree);
            trees_.push_back(std::move(tree));
        }
    }

    void CollectFrom(const std::string& path, engine::Node& root) {
        std::vector<LanguageSetting*> settings;
        root.GetComponentsInChildren(settings);
        std::set<const engine::Text*> translated;
        for (LanguageSetting* s : settings) {
            const engine::Text* text = s->LanguageText.Get();
            if (!text) text = s->GetNode()->GetComponent<engine::Text>();
            if (!text) {
                ADD_FAILURE() << path << ": " << PathBelow(&root, s->GetNode())
                              << " has a LanguageSetting but no Text";
                continue;
            }
            if (s->LanguageID == -1 && s->EnglishStr.empty()) continue;  // keeps its template text
            translated.insert(text);
            Label label{path, PathBelow(&root, text->GetNode()), text, FrameOf(&root, text->GetNode()), {}};
            const LanguageUnit* row = s->LanguageID != -1 ? RowById(s->LanguageID) : Row(s->EnglishStr);
            if (!row) {
                ADD_FAILURE() << path << ": " << label.node << " asks for "
                              << (s->LanguageID != -1 ? "ID " + std::to_string(s->LanguageID)
                                                      : "\"" + s->EnglishStr + "\"")
                              << ", which has no row";
                continue;
            }
            label.shows = [row](const LanguageUnit::Column& c) {
                return std::vector<std::string>{row->*(c.field)};
            };
            labels_.push_back(std::move(label));
        }

        std::vector<engine::Text*> texts;
        root.GetComponentsInChildren(texts);
        for (const engine::Text* text : texts) {
            if (translated.count(text)) continue;
            const std::string node = PathBelow(&root, text->GetNode());
            Label label{path, node, text, FrameOf(&root, text->GetNode()), {}};
            const CodeFilled* filled = nullptr;
            for (const CodeFilled& f : CodeFilledLabels())
                if (path == f.templatePath && node == f.node) filled = &f;
            if (filled) {
                label.shows = [this, filled](const LanguageUnit::Column& c) { return filled->texts(In(c)); };
                labels_.push_back(std::move(label));
                ++codeFilledSeen_;
            } else if (kSameInEveryLanguage.count(text->text)) {
                const std::string shown = text->text;
                label.shows = [shown](const LanguageUnit::Column&) {
                    return std::vector<std::string>{shown};
                };
                labels_.push_back(std::move(label));
            } else if (HasLetters(text->text)) {
                ADD_FAILURE()
                    << path << ": " << node << " shows \"" << text->text
                    << "\" in every language: give it a LanguageSetting, or list it with the code that "
                       "fills it";
            }
        }

        std::vector<engine::Image*> images;
        root.GetComponentsInChildren(images);
        for (const engine::Image* image : images)
            if (IsMark(image->sprite))
                marks_.push_back({path, PathBelow(&root, image->GetNode()), image->GetNode(),
                                  FrameOf(&root, image->GetNode()).world,
                                  image->sprite == "Sprites/UI/Button_Close"});
    }

    std::vector<std::unique_ptr<engine::Node>> trees_;
    std::vector<Label> labels_;
    std::vector<Mark> marks_;
    size_t codeFilledSeen_ = 0;
};

TEST_F(LabelFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    CollectLabels();
    // Each code-filled label was found where the list says it is.
    EXPECT_EQ(codeFilledSeen_, CodeFilledLabels().size()) << "a listed label has moved or gone";
    ASSERT_GT(labels_.size(), 50u);

    engine::TextEngine engine;
    int overflowing = 0;
    for (const LanguageUnit::Column& column : LanguageUnit::Columns()) {
        engine.SetLanguage(TagOf(column));
        for (const Label& label : labels_) {
            for (const std::string& shown : label.shows(column)) {
                const engine::TextLayout layout = Lay(engine, label, shown);
                if (layout.fits) continue;
                ++overflowing;
                std::ostringstream why;
                why << label.templatePath << ": " << label.node << " in " << column.name << ": \"" << shown
                    << "\" takes " << layout.width << " x " << layout.height << " in " << layout.lineCount
                    << " line(s) at size " << layout.fontSize
                    << (label.text->bestFit ? " (best fit's smallest)" : "") << "; the box is "
                    << label.frame.local.w << " x " << label.frame.local.h;
                ADD_FAILURE() << why.str();
            }
        }
    }
    EXPECT_EQ(overflowing, 0);
}

TEST_F(LabelFitTest, NoLabelRunsIntoAnIconOrACloseButtonInAnyLanguage) {
    CollectLabels();
    ASSERT_GT(marks_.size(), 10u);
    engine::TextEngine engine;
    for (const LanguageUnit::Column& column : LanguageUnit::Columns()) {
        engine.SetLanguage(TagOf(column));
        for (const Label& label : labels_) {
            for (const std::string& shown : label.shows(column)) {
                const engine::Rect ink = InkOf(label, Lay(engine, label, shown));
                if (ink.w <= 0) continue;
                // A pixel of touch is anti-aliasing, not a collision.
                const engine::Rect inner{ink.x + 1, ink.y + 1, ink.w - 2, ink.h - 2};
                const engine::Node* place = PlaceOf(label.text->GetNode());
                for (const Mark& mark : marks_) {
                    if (mark.templatePath != label.templatePath || !inner.Overlaps(mark.world)) continue;
                    if (!mark.close && !(place && place->IsAncestorOf(mark.at))) continue;
                    if (!ShownTogether(label.text->GetNode(), mark.at)) continue;
                    ADD_FAILURE() << label.templatePath << ": " << label.node << " in " << column.name
                                  << ": \"" << shown << "\" runs into " << mark.node;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pawtrove::test
