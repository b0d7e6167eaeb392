#pragma once
// An icon or silhouette as the collection hands it to the screens: the
// resource path to put in an Image's sprite, with the picture's size. Both
// are empty when the picture is missing; an empty sprite is cached and shown
// like any other (an Image without a sprite draws its plain colour).
#include <string>

namespace pawtrove {

struct UnitSprite {
    std::string sprite;  // resource path, "" when missing
    int width = 0;
    int height = 0;
    bool Empty() const { return sprite.empty(); }
};

}  // namespace pawtrove
