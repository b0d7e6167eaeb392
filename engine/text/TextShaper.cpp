/*
 * Splits text into paragraphs, shapes them with HarfBuzz and lays the glyphs out in lines at a
 * given pixel size. Shape comes first and stores runs, glyphs and width sums in em units, which do
 * not depend on the size. Measure and Place can then be called for as many sizes as needed: both
 * break lines and compute metrics, and Place also positions the glyphs. They share the scratch
 * list lines_ although they are const, so calls must not overlap. Runs keep pointers to the font
 * faces, which must outlive the shaped result.
 */
#include "engine/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontSet.h"
#include "engine/text/LineBreaker.h"

namespace engine {

namespace {

bool IsParagraphSeparator(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Spaces that end a line are not drawn and do not count for alignment.
bool IsBreakingSpace(char32_t c) {
    // U+2007 is cut out of its range, and U+00A0 and U+202F are absent, because these are no-break
    // spaces: they keep their width at a line's end.
    return c == U' ' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F ||
           c == 0x3000;
}

// Anything that can make a paragraph right to left: Hebrew, Arabic, Syriac,
// Thaana, N'Ko... their presentation forms, the RTL marks and embeddings.
// Texts without any skip FriBidi: all of them are left to right.
bool MayBeRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) || c == 0x200F || c == 0x202B ||
           c == 0x202E || c == 0x2067 || c == 0x061C;
}

bool IsMark(hb_unicode_funcs_t* funcs, char32_t c) {
    // The joiners U+200C and U+200D are not marks by category, but they act on their neighbours
    // and so must stay in the same font run.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF))
        return true;
    switch (hb_unicode_general_category(funcs, c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

}  // namespace

TextShaper::TextShaper(LineBreaker& breaker) : breaker_(breaker), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

void TextShaper::Shape(std::u32string_view text, const std::vector<FontFace*>& chain,
                       std::string_view language, bool wantBreaks) {
    primary_ = chain.empty() ? nullptr : chain.front();
    size_t count = 0;
    size_t start = 0;
    auto addParagraph = [&](size_t begin, size_t end) {
        // Paragraph objects are reused from the previous call, which keeps their buffers; the
        // resize at the end drops the surplus ones.
        if (paragraphs_.size() <= count) paragraphs_.emplace_back();
        Paragraph& p = paragraphs_[count++];
        p.text.assign(text.substr(begin, end - begin));
        p.offset = int(begin);
        ShapeParagraph(p, chain, language);
        if (wantBreaks)
            p.breaks = breaker_.Breaks(p.text, language);
        else
            p.breaks.clear();
    };
    if (!text.empty()) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (!IsParagraphSeparator(text[i])) continue;
            addParagraph(start, i);
            // CR LF counts as one separator: "a\r\nb" gives "a" at offset 0 and "b" at offset 3.
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            start = i + 1;
        }
        // The tail is added even when empty, so "a\n" has two paragraphs and ends in a blank line.
        addParagraph(start, text.size());
    }
    paragraphs_.resize(count);
}

void TextShaper::ShapeParagraph(Paragraph& p, const std::vector<FontFace*>& chain,
                                std::string_view language) {
    const std::u32string& text = p.text;
    const int n = int(text.size());
    p.runs.clear();
    p.glyphs.clear();
    // The arrays are sized before the early return because BreakLines indexes them even when
    // nothing was shaped. prefix has one extra entry, so that prefix[e] - prefix[s] is the width
    // of characters s up to but not including e.
    p.prefix.assign(size_t(n) + 1, 0.0f);
    p.clusterStart.assign(size_t(n), 0);
    p.levels.assign(size_t(n), 0);
    if (n == 0 || chain.empty()) return;

    // Bidi levels.
    if (std::any_of(text.begin(), text.end(), MayBeRightToLeft)) {
        std::vector<FriBidiCharType> types(static_cast<size_t>(n));
        std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
        std::vector<FriBidiLevel> levels(static_cast<size_t>(n));
        const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
        fribidi_get_bidi_types(chars, n, types.data());
        fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_ON;
        // A neutral starting direction lets FriBidi take it from the first strong character. A
        // return of 0 means failure, and the levels then stay 0, plain left to right.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                                levels.data()) != 0)
            for (int i = 0; i < n; ++i) p.levels[size_t(i)] = uint8_t(std::max<int>(0, levels[size_t(i)]));
    }

    // Scripts: characters common to several scripts (spaces, digits,
    // punctuation) and combining marks join the script around them, so a
    // word and its punctuation shape as one run.
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(static_cast<size_t>(n));
    hb_script_t current = HB_SCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        hb_script_t s = hb_unicode_script(funcs, text[size_t(i)]);
        // Once a real script has been seen, current is never Common again, so only leading
        // characters are left for the pass below.
        if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = current;
        scripts[size_t(i)] = current = s;
    }
    // Leading common characters take the first real script after them.
    {
        // Going backwards gives "12 abc" Latin for its digits and space too. A text with no real
        // script, such as "123", stays Common.
        hb_script_t next = HB_SCRIPT_COMMON;
        for (int i = n - 1; i >= 0; --i) {
            if (scripts[size_t(i)] == HB_SCRIPT_COMMON)
                scripts[size_t(i)] = next;
            else
                next = scripts[size_t(i)];
        }
    }

    // Faces: the first of the chain that has the character. A mark, or a
    // character common to scripts, stays with the face before it when that
    // face has it, so clusters and words do not split across fonts.
    std::vector<const FontFace*> faces(static_cast<size_t>(n));
    const FontFace* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        const char32_t c = text[size_t(i)];
        const FontFace* face = nullptr;
        if (previous) {
            const hb_script_t own = hb_unicode_script(funcs, c);
            // A space after an Arabic word, for example, keeps the Arabic face if that has one,
            // rather than going back to the front of the chain and splitting the run.
            const bool sticky = IsMark(funcs, c) || own == HB_SCRIPT_COMMON || own == HB_SCRIPT_INHERITED;
            if (sticky && previous->Has(c)) face = previous;
        }
        if (!face)
            for (const FontFace* f : chain)
                if (f->Has(c)) {
                    face = f;
                    break;
                }
        // Covered by nothing: the missing-glyph box of the face in use.
        if (!face) face = previous ? previous : chain.front();
        faces[size_t(i)] = previous = face;
    }

    // Runs of one level, script and face.
    for (int i = 0; i < n;) {
        // The runs cover the paragraph in logical order without gaps. A HarfBuzz call takes one
        // direction, one script and one font, so a change in any of them starts a new run.
        int j = i + 1;
        while (j < n && p.levels[size_t(j)] == p.levels[size_t(i)] &&
               scripts[size_t(j)] == scripts[size_t(i)] && faces[size_t(j)] == faces[size_t(i)])
            ++j;
        Run run;
        run.start = i;
        run.end = j;
        run.face = faces[size_t(i)];
        run.level = p.levels[size_t(i)];
        run.script = uint32_t(scripts[size_t(i)]);
        p.runs.push_back(run);
        i = j;
    }

    hb_language_t hbLanguage = hb_language_from_string(language.data(), int(language.size()));
    std::vector<float> advance(size_t(n), 0.0f);
    for (Run& run : p.runs) {
        hb_buffer_clear_contents(buffer_);
        // The whole paragraph goes in as context, so Arabic letters at a run's
        // edge still join their neighbours in other runs.
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()), n, unsigned(run.start),
                            run.end - run.start);
        // Odd levels are right to left. HarfBuzz returns such a run's glyphs in visual order,
        // leftmost first, which Place relies on.
        hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, hb_script_t(run.script));
        hb_buffer_set_language(buffer_, hbLanguage);
        unsigned flags = HB_BUFFER_FLAG_DEFAULT;
        if (run.start == 0) flags |= HB_BUFFER_FLAG_BOT;
        if (run.end == n) flags |= HB_BUFFER_FLAG_EOT;
        hb_buffer_set_flags(buffer_, hb_buffer_flags_t(flags));
        hb_shape(run.face->hbFont, buffer_, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, nullptr);
        const float em = float(run.face->unitsPerEm);
        run.firstGlyph = int(p.glyphs.size());
        run.glyphCount = int(count);
        for (unsigned g = 0; g < count; ++g) {
            Glyph glyph;
            glyph.id = infos[g].codepoint;
            // HarfBuzz numbers clusters from the start of the text it is given, here the whole
            // paragraph, so they index advance and clusterStart directly.
            glyph.cluster = std::clamp(int(infos[g].cluster), run.start, run.end - 1);
            // In em units an advance of 600 in a 1000-unit font is 0.6, which makes 12 pixels at
            // size 20.
            glyph.advance = float(positions[g].x_advance) / em;
            glyph.offsetX = float(positions[g].x_offset) / em;
            // Font offsets grow upwards while the box's y grows down, hence the sign.
            glyph.offsetY = -float(positions[g].y_offset) / em;
            p.glyphs.push_back(glyph);
            // A cluster's whole advance goes to its first character. If "fi" becomes one ligature
            // glyph, the "i" gets advance 0 and no clusterStart, so a line is not cut inside it.
            advance[size_t(glyph.cluster)] += glyph.advance;
            p.clusterStart[size_t(glyph.cluster)] = 1;
        }
    }
    for (int i = 0; i < n; ++i) p.prefix[size_t(i) + 1] = p.prefix[size_t(i)] + advance[size_t(i)];
}

// Fills lines greedily from the stored width sums, without shaping again. Returns true when a word
// had to be cut or a single cluster is wider than the box.
bool TextShaper::BreakLines(int pixelSize, const TextLayoutParams& params, std::vector<Line>& lines) const {
    lines.clear();
    const float size = float(pixelSize);
    const bool wrap = params.wrap && params.width > 0;
    // The slack keeps rounding in the float sums from wrapping a line that exactly fills the box.
    const float limit = params.width + 0.01f;
    bool brokeWord = false;
    for (size_t pi = 0; pi < paragraphs_.size(); ++pi) {
        const Paragraph& p = paragraphs_[pi];
        const int n = int(p.text.size());
        auto trimmed = [&](int s, int e) {
            while (e > s && IsBreakingSpace(p.text[size_t(e - 1)])) --e;
            return e;
        };
        auto width = [&](int s, int e) { return (p.prefix[size_t(e)] - p.prefix[size_t(s)]) * size; };
        auto add = [&](int s, int e) {
            Line line;
            line.paragraph = int(pi);
            line.start = s;
            // The trimmed spaces belong to no line: the next one starts after them, at the
            // untrimmed end.
            line.end = trimmed(s, e);
            line.width = width(line.start, line.end);
            lines.push_back(line);
        };
        if (n == 0) {
            add(0, 0);
            continue;
        }
        if (!wrap || p.breaks.empty()) {
            add(0, n);
            continue;
        }
        int start = 0;
        size_t b = 0;
        while (start < n) {
            while (b < p.breaks.size() && p.breaks[b] <= start) ++b;
            int end = -1;
            size_t k = b;
            for (; k < p.breaks.size(); ++k) {
                // Trailing spaces do not count, and the last break that fits wins. With 40-pixel
                // words, 10-pixel spaces and a 100-pixel box, "aaa bbb ccc" tests 40, 90 and 140,
                // so the line ends at break 8.
                const int e = p.breaks[k];
                if (width(start, trimmed(start, e)) <= limit)
                    end = e;
                else
                    break;
            }
            if (end < 0) {
                // One word wider than the box: cut it between clusters, as
                // many as fit, at least one so the line moves on.
                const int wordEnd = k < p.breaks.size() ? p.breaks[k] : n;
                // cut first moves past one whole cluster, however wide, then on while the width
                // fits. A word of ten 12-pixel clusters in a 50-pixel box puts 4 clusters on the
                // first line, since a fifth would make 60.
                int cut = start + 1;
                while (cut < wordEnd && !p.clusterStart[size_t(cut)]) ++cut;
                for (int c = cut + 1; c <= wordEnd; ++c) {
                    if (c < wordEnd && !p.clusterStart[size_t(c)]) continue;
                    if (width(start, c) > limit) break;
                    cut = c;
                }
                end = cut;
                // A cut at wordEnd splits nothing, but the piece can be a lone cluster wider than
                // the box. That must also make fits false, so that best fit tries a smaller size.
                if (end < wordEnd)
                    brokeWord = true;
                else if (width(start, trimmed(start, end)) > limit)
                    brokeWord = true;
            }
            add(start, end);
            start = end;
        }
    }
    // Vertical metrics of the faces each line uses (the primary face's for
    // an empty line).
    for (Line& line : lines) {
        const Paragraph& p = paragraphs_[size_t(line.paragraph)];
        bool any = false;
        for (const Run& run : p.runs) {
            // Counting the line as at least one character long lets a line of only spaces, trimmed
            // to start 5 and end 5, still take its metrics from the run holding character 5.
            if (run.end <= line.start || run.start >= std::max(line.end, line.start + 1)) continue;
            line.ascent = std::max(line.ascent, run.face->ascender);
            line.descent = std::max(line.descent, run.face->descender);
            line.gap = std::max(line.gap, run.face->lineGap);
            any = true;
        }
        if (!any && primary_) {
            line.ascent = primary_->ascender;
            line.descent = primary_->descender;
            line.gap = primary_->lineGap;
        }
    }
    return brokeWord;
}

TextMetrics TextShaper::Metrics(int pixelSize, const TextLayoutParams& params, const std::vector<Line>& lines,
                                bool brokeWord) const {
    TextMetrics m;
    m.lineCount = int(lines.size());
    const float size = float(pixelSize);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        m.width = std::max(m.width, line.width);
        const float height = (line.ascent + line.descent) * size;
        // Gap and line spacing count only between lines; the last line adds its bare height. With
        // ascent 0.9, descent 0.3, gap 0.1, size 20 and spacing 1, three lines take 26 + 26 + 24 =
        // 76 pixels.
        const float step = (line.ascent + line.descent + line.gap) * size * params.lineSpacing;
        m.height += i + 1 < lines.size() ? step : height;
    }
    // Width counts without wrapping as well, so an unwrapped line longer than the box does not fit
    // and best fit shrinks it.
    m.fits = !brokeWord && m.width <= params.width + 0.5f && m.height <= params.height + 0.5f;
    return m;
}

TextMetrics TextShaper::Measure(int pixelSize, const TextLayoutParams& params) const {
    const bool broke = BreakLines(pixelSize, params, lines_);
    return Metrics(pixelSize, params, lines_, broke);
}

TextMetrics TextShaper::Place(int pixelSize, const TextLayoutParams& params,
                              std::vector<PlacedGlyph>& out) const {
    out.clear();
    // Lines are broken afresh because lines_ may still hold those of another size from the
    // best-fit search.
    const bool broke = BreakLines(pixelSize, params, lines_);
    const TextMetrics m = Metrics(pixelSize, params, lines_, broke);
    const float size = float(pixelSize);

    int column = 0, row = 0;  // 0 left/upper, 1 centre/middle, 2 right/lower
    switch (params.alignment) {
        case TextAnchor::UpperLeft:
            column = 0;
            row = 0;
            break;
        case TextAnchor::UpperCenter:
            column = 1;
            row = 0;
            break;
        case TextAnchor::UpperRight:
            column = 2;
            row = 0;
            break;
        case TextAnchor::MiddleLeft:
            column = 0;
            row = 1;
            break;
        case TextAnchor::MiddleCenter:
            column = 1;
            row = 1;
            break;
        case TextAnchor::MiddleRight:
            column = 2;
            row = 1;
            break;
        case TextAnchor::LowerLeft:
            column = 0;
            row = 2;
            break;
        case TextAnchor::LowerCenter:
            column = 1;
            row = 2;
            break;
        case TextAnchor::LowerRight:
            column = 2;
            row = 2;
            break;
    }
    // Text taller than the box gives a negative top: 124 pixels centred in a box of 100 start at
    // -12, so both edges share the overflow.
    float top = row == 0 ? 0.0f : row == 1 ? (params.height - m.height) * 0.5f : params.height - m.height;
    top = std::round(top);

    struct Piece {
        int run, start, end, level;
    };
    std::vector<Piece> pieces;
    int lineIndex = 0;
    for (const Line& line : lines_) {
        const Paragraph& p = paragraphs_[size_t(line.paragraph)];
        const float baseline = top + line.ascent * size;
        // The pen starts at the line's left edge for right-to-left text too, since pieces and
        // glyphs are walked in visual order below.
        float pen = column == 0   ? 0.0f
                    : column == 1 ? (params.width - line.width) * 0.5f
                                  : params.width - line.width;
        pen = std::round(pen);

        // The line's part of each run, in logical order, then reordered for
        // display: from the highest level down to the lowest odd one,
        // reverse every stretch at that level or above.
        pieces.clear();
        // Without a right-to-left piece minOdd stays 255 and the reversal loop does not run.
        int maxLevel = 0, minOdd = 255;
        for (size_t r = 0; r < p.runs.size(); ++r) {
            const Run& run = p.runs[r];
            const int s = std::max(run.start, line.start), e = std::min(run.end, line.end);
            if (s >= e) continue;
            pieces.push_back({int(r), s, e, run.level});
            maxLevel = std::max(maxLevel, run.level);
            if (run.level & 1) minOdd = std::min(minOdd, run.level);
        }
        // Pieces A, B, C, D at levels 0, 1, 2, 1 show the order: level 2 reverses C alone, then
        // level 1 reverses B, C, D, which gives A, D, C, B.
        for (int level = maxLevel; level >= minOdd && level > 0; --level) {
            for (size_t i = 0; i < pieces.size();) {
                if (pieces[i].level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < pieces.size() && pieces[j].level >= level) ++j;
                std::reverse(pieces.begin() + ptrdiff_t(i), pieces.begin() + ptrdiff_t(j));
                i = j;
            }
        }
        for (const Piece& piece : pieces) {
            const Run& run = p.runs[size_t(piece.run)];
            for (int g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                const Glyph& glyph = p.glyphs[size_t(g)];
                // A run is shaped once even when it wraps, so its glyphs are shared out between
                // the lines by cluster.
                if (glyph.cluster < piece.start || glyph.cluster >= piece.end) continue;
                PlacedGlyph placed;
                placed.face = run.face;
                placed.glyph = glyph.id;
                placed.source = p.offset + glyph.cluster;
                placed.line = lineIndex;
                placed.x = pen + glyph.offsetX * size;
                placed.y = baseline + glyph.offsetY * size;
                out.push_back(placed);
                pen += glyph.advance * size;
            }
        }
        // This must stay the same step as in Metrics, or the lines would no longer fill the height
        // used to align them.
        top += (line.ascent + line.descent + line.gap) * size * params.lineSpacing;
        ++lineIndex;
    }
    return m;
}

}  // namespace engine
