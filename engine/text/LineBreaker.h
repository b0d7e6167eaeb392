#pragma once
// Where a paragraph may wrap, by ICU's line-breaking rules for a language:
// Thai at word boundaries (ICU's dictionary), CJK between characters but
// never before closing punctuation, other scripts after spaces and hyphens.
//
// Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace engine {

class LineBreaker {
  public:
    LineBreaker() = default;
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // The code point offsets in (0, text.size()] before which a line may
    // start, ascending; text.size() is always last (for a non-empty text).
    std::vector<int> Breaks(std::u32string_view text, std::string_view language);

  private:
    UBreakIterator* IteratorFor(std::string_view language);

    std::map<std::string, UBreakIterator*, std::less<>> iterators_;  // by language
    std::u16string utf16_;
    std::vector<int> toCodePoint_;
};

}  // namespace engine
