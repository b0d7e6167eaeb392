// Layout costs: a typical label cold (shaped and broken anew, glyphs already
// in the atlas) and cached (what a redraw each frame pays), and a
// 200-character paragraph in Arabic and in Thai.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Paths.h"
#include "engine/text/TextEngine.h"

namespace engine {
namespace {

// Times text layout on one TextEngine shared by the benchmarks here. Each of them gets it through
// Engine, whose first call sets the asset roots before the static engine is constructed; every
// call then switches the language, so a benchmark doesn't depend on which one ran before it.
// Parameters are built ahead of the timed loop, leaving only the layout call inside it.
TextEngine& Engine(std::string_view language) {
    static bool rooted = false;
    if (!rooted) {
        Paths::SetAssetsDirs({PAWTROVE_SOURCE_DIR "/assets", PAWTROVE_BINARY_DIR "/generated-assets"});
        rooted = true;
    }
    static TextEngine engine;
    engine.SetLanguage(language);
    return engine;
}

TextLayoutParams Label() {
    TextLayoutParams p;
    p.text = "Level 27 complete!";
    p.width = 400;
    p.height = 80;
    p.fontSize = 40;
    p.alignment = TextAnchor::MiddleCenter;
    return p;
}

// Repeats a sentence up to n code points.
std::string Paragraph(const std::string& sentence, size_t n) {
    std::string out;
    size_t count = 0;
    // Starts the sentence over until n is reached, so for n above zero the sentence must not be
    // empty or this would never end.
    while (count < n)
        for (size_t i = 0; i < sentence.size() && count < n;) {
            // Takes one whole UTF-8 sequence: a lead byte plus the following bytes of the form
            // 10xxxxxx. U+0645 is D9 85, and 0x85 & 0xC0 is 0x80, so len becomes 2; cutting by
            // bytes could split a character.
            size_t len = 1;
            while (i + len < sentence.size() &&
                   (static_cast<unsigned char>(sentence[i + len]) & 0xC0) == 0x80)
                ++len;
            out.append(sentence, i, len);
            i += len;
            ++count;
        }
    return out;
}

void BM_LabelCold(benchmark::State& state) {
    TextEngine& text = Engine("en");
    const TextLayoutParams p = Label();
    for (auto _ : state) benchmark::DoNotOptimize(text.LayoutUncached(p));
}
BENCHMARK(BM_LabelCold);

void BM_LabelCached(benchmark::State& state) {
    TextEngine& text = Engine("en");
    const TextLayoutParams p = Label();
    // Fills the cache first, so the timed loop doesn't include the initial layout.
    text.Layout(p);
    for (auto _ : state) benchmark::DoNotOptimize(&text.Layout(p));
}
BENCHMARK(BM_LabelCached);

void BM_LabelBestFitCold(benchmark::State& state) {
    TextEngine& text = Engine("en");
    TextLayoutParams p = Label();
    p.text = "Watch a video to double your coins for this level";
    p.bestFit = true;
    p.bestFitMinSize = 12;
    p.bestFitMaxSize = 48;
    for (auto _ : state) benchmark::DoNotOptimize(text.LayoutUncached(p));
}
BENCHMARK(BM_LabelBestFitCold);

void RunParagraph(benchmark::State& state, std::string_view language, const std::string& text) {
    TextEngine& engine = Engine(language);
    TextLayoutParams p;
    p.text = text;
    p.width = 600;
    p.height = 800;
    p.fontSize = 28;
    for (auto _ : state) benchmark::DoNotOptimize(engine.LayoutUncached(p));
}

void BM_ArabicParagraph200(benchmark::State& state) {
    // Static because the library may call this function several times while settling the iteration
    // count. The sentence's trailing space separates its repeats, and 2024 puts a left-to-right
    // run inside right-to-left text.
    static const std::string text = Paragraph(
        "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u062D\u062F\u064A\u0642\u0629 "
        "\u0627\u0644\u062D\u064A\u0648\u0627\u0646 \u0627\u062C\u0645\u0639 \u0643\u0644 "
        "\u0627\u0644\u062D\u064A\u0648\u0627\u0646\u0627\u062A 2024 ",
        200);
    RunParagraph(state, "ar", text);
}
BENCHMARK(BM_ArabicParagraph200);

void BM_ThaiParagraph200(benchmark::State& state) {
    // No spaces here, even between repeats, so line breaks can't rely on them. At three bytes a
    // character, 200 code points make 600 bytes.
    static const std::string text = Paragraph(
        "\u0E22\u0E34\u0E19\u0E14\u0E35\u0E15\u0E49\u0E2D\u0E19\u0E23\u0E31\u0E1A\u0E2A\u0E39\u0E48\u0E2A"
        "\u0E27"
        "\u0E19\u0E2A\u0E31\u0E15\u0E27\u0E4C\u0E02\u0E2D\u0E07\u0E40\u0E23\u0E32\u0E17\u0E38\u0E01\u0E04"
        "\u0E19",
        200);
    RunParagraph(state, "th", text);
}
BENCHMARK(BM_ThaiParagraph200);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
