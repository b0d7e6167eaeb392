#pragma once
// UTF-8 to code points for text that comes from data files and downloads,
// so it may be damaged. Each ill-formed sequence (a stray continuation byte,
// an overlong form, a surrogate, a value past U+10FFFF, a sequence cut short)
// becomes one U+FFFD per maximal bad subpart, as Unicode recommends, so a
// damaged name shows a visible mark instead of vanishing or eating the
// characters after it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// With offsets: the byte offset of each code point's first byte.
std::u32string DecodeUtf8(std::string_view bytes, std::vector<uint32_t>* offsets = nullptr);

}  // namespace engine
