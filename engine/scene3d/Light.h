#pragma once
// Scene lighting: directional lights shining along their node's forward
// (+Z) axis, and one ambient colour for the whole scene (the zoo changes it
// when it shows its own look).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
  public:
    ~Light() override;
    const char* TypeName() const override { return "Light"; }

    LightType type = LightType::Directional;
    Color color{};
    float intensity = 1;

    // World direction the light travels in (unit length).
    Vec3 Direction() const;

    // The active lights, in the order they became active.
    static std::vector<Light*> ActiveLights();

    void OnEnable() override;
    void OnDisable() override;
};

// Process-wide render settings.
class RenderSettings {
  public:
    static Color AmbientLight();
    static void SetAmbientLight(Color color);
    static Color DefaultAmbientLight() { return {0.21f, 0.23f, 0.26f, 1}; }
};

}  // namespace engine
