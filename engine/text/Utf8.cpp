#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {
void Emit(std::u32string& out, std::vector<uint32_t>* offsets, size_t at, char32_t cp) {
    out.push_back(cp);
    if (offsets) offsets->push_back(uint32_t(at));
}
}  // namespace

std::u32string DecodeUtf8(std::string_view bytes, std::vector<uint32_t>* offsets) {
    std::u32string out;
    out.reserve(bytes.size());
    if (offsets) offsets->clear();
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = s[i];
        if (b < 0x80) {
            Emit(out, offsets, i, b);
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        // The allowed range of the second byte narrows for E0, ED, F0 and F4:
        // that is what rules out overlongs, surrogates and values past 10FFFF.
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // C0, C1, F5..FF or a continuation byte with no lead.
            Emit(out, offsets, i, kReplacementCharacter);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            const uint8_t c = s[j];
            const uint8_t min = k == 0 ? lo : 0x80;
            const uint8_t max = k == 0 ? hi : 0xBF;
            if (c < min || c > max) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) {
            Emit(out, offsets, i, cp);
            i = j;
        } else {
            // The valid prefix read so far is one bad subpart; resume at the
            // byte that broke it.
            Emit(out, offsets, i, kReplacementCharacter);
            i = j;
        }
    }
    return out;
}

}  // namespace engine
