/*
 * Finds the places where text may wrap, as code point offsets, using ICU's line-break rules for
 * the language. Breaks converts the text to UTF-16, runs the iterator that IteratorFor opened and
 * cached, and maps each boundary back. If ICU gives no iterator or refuses the text, it breaks
 * after spaces instead.
 */
#include "engine/text/LineBreaker.h"

#include <unicode/ubrk.h>

#include "engine/core/Log.h"

namespace engine {

LineBreaker::~LineBreaker() {
    for (auto& [language, it] : iterators_)
        if (it) ubrk_close(it);
}

// A failed open is cached as null, so its warning is logged once per language and Breaks goes
// straight to its fallback afterwards.
UBreakIterator* LineBreaker::IteratorFor(std::string_view language) {
    if (auto it = iterators_.find(language); it != iterators_.end()) return it->second;
    std::string locale(language);
    for (char& c : locale)
        if (c == '-') c = '_';
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* iterator = ubrk_open(UBRK_LINE, locale.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
        Log::Warning("Text: no line-breaking rules for \"" + locale + "\" (" + u_errorName(status) +
                     "); lines break at spaces only");
        iterator = nullptr;
    }
    iterators_.emplace(std::string(language), iterator);
    return iterator;
}

std::vector<int> LineBreaker::Breaks(std::u32string_view text, std::string_view language) {
    std::vector<int> breaks;
    if (text.empty()) return breaks;

    // ICU works in UTF-16; keep a map back to code point offsets.
    utf16_.clear();
    toCodePoint_.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // U+1F600 becomes D83D DE00, and both units map to the same code point index.
        if (c >= 0x10000) {
            c -= 0x10000;
            utf16_.push_back(char16_t(0xD800 + (c >> 10)));
            utf16_.push_back(char16_t(0xDC00 + (c & 0x3FF)));
            toCodePoint_.push_back(int(i));
            toCodePoint_.push_back(int(i));
        } else {
            utf16_.push_back(char16_t(c));
            toCodePoint_.push_back(int(i));
        }
    }
    // The end boundary equals utf16_.size(), one past the last unit, so the map needs this extra
    // entry.
    toCodePoint_.push_back(int(text.size()));

    UBreakIterator* iterator = IteratorFor(language);
    UErrorCode status = U_ZERO_ERROR;
    if (iterator)
        ubrk_setText(iterator, reinterpret_cast<const UChar*>(utf16_.data()), int32_t(utf16_.size()),
                     &status);
    if (!iterator || U_FAILURE(status)) {
        // The bound leaves out a final space, whose break would repeat the end offset: "ab cd"
        // gives 3 and 5.
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == U' ') breaks.push_back(int(i + 1));
        breaks.push_back(int(text.size()));
        return breaks;
    }
    ubrk_first(iterator);
    for (int32_t p = ubrk_next(iterator); p != UBRK_DONE; p = ubrk_next(iterator)) {
        const int cp = toCodePoint_[size_t(p)];
        if (cp > 0 && (breaks.empty() || breaks.back() < cp)) breaks.push_back(cp);
    }
    if (breaks.empty() || breaks.back() != int(text.size())) breaks.push_back(int(text.size()));
    // The iterator keeps a pointer to our buffer; detach it.
    ubrk_setText(iterator, nullptr, 0, &status);
    return breaks;
}

}  // namespace engine
