#pragma once
// Hand-made glTF files for the loader tests: a JSON document and a binary
// chunk packed as a .glb, so a test can damage exactly one field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::test {

inline std::vector<uint8_t> PackGlb(const std::string& jsonText, const std::vector<uint8_t>& bin) {
    std::string json = jsonText;
    while (json.size() % 4) json.push_back(' ');
    std::vector<uint8_t> b = bin;
    while (b.size() % 4) b.push_back(0);
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    put(0x46546C67);
    put(2);
    put(uint32_t(12 + 8 + json.size() + (b.empty() ? 0 : 8 + b.size())));
    put(uint32_t(json.size()));
    put(0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    if (!b.empty()) {
        put(uint32_t(b.size()));
        put(0x004E4942);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// One triangle on one node: positions (3 x VEC3 float, bytes 0-35) and
// uint16 indices (bytes 36-41), the smallest file that draws something.
// Tests edit `doc` and `bin` before packing.
struct TriangleGlb {
    nlohmann::json doc;
    std::vector<uint8_t> bin;

    TriangleGlb() {
        const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const uint16_t indices[3] = {0, 1, 2};
        bin.resize(36 + 6);
        std::memcpy(bin.data(), positions, 36);
        std::memcpy(bin.data() + 36, indices, 6);
        doc = nlohmann::json::parse(R"({
          "asset": {"version": "2.0"},
          "scene": 0,
          "scenes": [{"nodes": [0]}],
          "nodes": [{"name": "Tri", "mesh": 0, "translation": [0, 2, 0]}],
          "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
          "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
             "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}
          ],
          "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": 36},
            {"buffer": 0, "byteOffset": 36, "byteLength": 6}
          ],
          "buffers": [{"byteLength": 42}]
        })");
    }
    std::vector<uint8_t> Pack() const { return PackGlb(doc.dump(), bin); }
};

}  // namespace engine::test
