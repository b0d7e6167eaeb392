#pragma once
// The held keys as two rows of slot pictures on any button or panel: in
// GrayKeyContent child i shows while i >= keys (an empty slot), in
// LightKeyContent child i while i < keys (a full one). Refreshed when the
// component becomes active and every frame, so a key picked up on the board
// or spent elsewhere shows at once. The count comes from the save store's
// bounded read: a damaged "GoldKeyCount" shows as 0 .. 3.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace pawtrove {

class RandomChestBtn : public engine::Component {
  public:
    engine::Ref<engine::Node> Root, GrayKeyContent, LightKeyContent;

    // Both rows set for `keys`; every child of a row takes part.
    void Show(int32_t keys);
    // The same for any pair of rows, of whose children only the first
    // `slots` take part (the chest room's rows hold other pictures after
    // their three slots). A missing row is left alone.
    static void ShowRows(engine::Node* gray, engine::Node* light, int32_t keys, int32_t slots);

    const char* TypeName() const override { return "RandomChestBtn"; }
    void OnEnable() override;
    void Update() override;
};

}  // namespace pawtrove
