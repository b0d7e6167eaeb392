#pragma once
// A sprite drawn over the node's rect, tinted by `color`.
//   Simple  the sprite stretched over the rect (fitted inside it keeping the
//           sprite's proportions with preserveAspect)
//   Sliced  nine-slice: the corners keep their size (border, in canvas
//           units), the edges and middle stretch
//   Filled  only the part given by fillAmount (0..1) shows: a bar growing
//           from one side (Horizontal, Vertical) or a clock wipe (Radial360)
// fillOrigin is where the fill starts: Horizontal 0 left, 1 right; Vertical
// 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left. A radial fill
// runs clockwise unless fillClockwise is false.
// An image without a sprite is a plain rectangle of its colour.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    const char* TypeName() const override { return "Image"; }

    std::string sprite;                       // resource path of the sprite ("UI/Icons/coin")
    ImageType imageType = ImageType::Simple;  // ("type" names the component in templates)
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    Border border;  // slice borders (Sliced)
    bool preserveAspect = false;

    void FillDrawItem(DrawItem& item) const override;
};

}  // namespace engine
