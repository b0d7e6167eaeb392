// Every label of every screen template, in every language of the shipped
// table, laid out by the real text engine with the real fonts in the box its
// template gives it on the 720 x 1280 reference canvas: none may run out of
// its box (or have a word cut in two), at its font size, or with best fit at
// its smallest allowed size. Templates are found by walking the template
// folder, so a new screen is covered the day it is added.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/text/TextEngine.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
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

// The size of a node's rect, laid out from the template's root placed on the
// reference canvas (scales of the nodes left out: they are tweens' business).
engine::Vec2 BoxOf(const engine::Node* root, const engine::Node* node) {
    std::vector<const engine::Node*> chain;
    for (const engine::Node* n = node; n; n = n->Parent()) {
        chain.push_back(n);
        if (n == root) break;
    }
    engine::RectFrame f = engine::RectFrame::Root({0, 0, kReferenceWidth, kReferenceHeight}, {0.5f, 0.5f});
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = f.Child(**it, (*it)->GetComponent<engine::RectTransform>());
    return {f.local.w, f.local.h};
}

struct Label {
    std::string templatePath, node;
    const engine::Text* text = nullptr;
    engine::Vec2 box;
    // What it shows in a column: the texts to lay out.
    std::function<std::vector<std::string>(const LanguageUnit::Column&)> shows;
};

class LabelFitTest : public LangTest {
  protected:
    void SetUp() override {
        LangTest::SetUp();
        engine::Paths::SetAssetsDirs(
            {PAWTROVE_SOURCE_DIR "/assets", PAWTROVE_BINARY_DIR "/generated-assets"});
        engine::Resources::ClearCache();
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
            Label label{path, PathBelow(&root, text->GetNode()), text, BoxOf(&root, text->GetNode()), {}};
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
            Label label{path, node, text, BoxOf(&root, text->GetNode()), {}};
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
    }

    std::vector<std::unique_ptr<engine::Node>> trees_;
    std::vector<Label> labels_;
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
                engine::TextLayoutParams p;
                p.text = shown;
                p.font = label.text->font;
                p.fontSize = label.text->fontSize;
                p.width = label.box.x;
                p.height = label.box.y;
                p.alignment = label.text->alignment;
                p.wrap = label.text->wrap;
                p.bestFit = label.text->bestFit;
                p.bestFitMinSize = label.text->bestFitMinSize;
                p.bestFitMaxSize = label.text->bestFitMaxSize;
                const engine::TextLayout layout = engine.LayoutUncached(p);
                if (layout.fits) continue;
                ++overflowing;
                std::ostringstream why;
                why << label.templatePath << ": " << label.node << " in " << column.name << ": \"" << shown
                    << "\" takes " << layout.width << " x " << layout.height << " in " << layout.lineCount
                    << " line(s) at size " << layout.fontSize << (p.bestFit ? " (best fit's smallest)" : "")
                    << "; the box is " << p.width << " x " << p.height;
                ADD_FAILURE() << why.str();
            }
        }
    }
    EXPECT_EQ(overflowing, 0);
}

}  // namespace
}  // namespace pawtrove::test
