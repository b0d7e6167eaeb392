#pragma once
// A small kit for building low-poly, flat-shaded models in code: nodes with
// pivots, and shapes (ellipsoids, boxes, frusta, prisms, triangles) whose
// faces each get their own three vertices and the face normal. Shapes are
// given in model space (bind pose); the kit moves them into their node's
// space. Colours are per face, so patterns (stripes, spots, bellies) come
// out as crisp facets.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Model.h"

namespace models {

using engine::Color;
using engine::Quat;
using engine::Vec3;

// How finely curved shapes are cut. Board pieces are drawn by the hundred
// every frame, often on a software rasteriser, so they keep only the facets
// that carry their shape at board size; icons and silhouettes render once
// at 256 px and keep the fine cut. Far is the cut the renderer switches to
// when a piece covers only a few dozen pixels (a big board seen whole):
// written beside the board cut as "<mesh>_LOD1", same nodes and clips, every
// round part a few facets, small parts (eyes, noses, feet) a bare wedge.
// Farthest ("<mesh>_LOD2") is for the smallest board pieces, 28-39 px:
// bodies and heads as diamonds, limbs as three-sided sticks, and nothing
// left under two pixels (eyes, claws, noses), since every vertex of the
// hundreds of pieces is transformed and binned on the main thread.
enum class Detail { Fine, Board, Far, Farthest };

// Colour of a face from its model-space centre and normal.
using FaceColor = std::function<Color(Vec3 centre, Vec3 normal)>;

Color Hex(const char* hex);
Color Mix(Color a, Color b, float t);

class MeshKit {
  public:
    // Node 0 is "Root" at the origin.
    explicit MeshKit(Detail detail = Detail::Fine);
    Detail GetDetail() const { return detail_; }
    bool Coarse() const { return detail_ != Detail::Fine; }  // the board or a far cut
    bool Far() const { return detail_ == Detail::Far || detail_ == Detail::Farthest; }
    bool Farthest() const { return detail_ == Detail::Farthest; }

    // A node whose origin (pivot) is at `pivot` in model space.
    int AddNode(const std::string& name, int parent, Vec3 pivot);
    Vec3 Pivot(int node) const { return pivots_[size_t(node)]; }
    int NodeCount() const { return int(parts_.nodes.size()); }

    void Triangle(int node, Vec3 a, Vec3 b, Vec3 c, Color color);
    void Quad(int node, Vec3 a, Vec3 b, Vec3 c, Vec3 d,
              Color color);  // a-b-c-d counter-clockwise seen from outside
    // An ellipsoid of `segments` around and `rings` from pole to pole (at
    // Board detail fewer, the smaller the ellipsoid; at Far fewer still, and
    // none at all below 0.02 across).
    void Ellipsoid(int node, Vec3 centre, Vec3 radii, Color color, int segments = 10, int rings = 6,
                   Quat rotation = {}, const FaceColor& faceColor = {});
    // A box, optionally with its top and bottom edges cut back by `bevel`.
    // Without `bottom` it has no bottom face: for pieces that lie on the
    // floor, whose underside no camera sees.
    void Box(int node, Vec3 centre, Vec3 size, Color color, Quat rotation = {}, float bevel = 0,
             const FaceColor& faceColor = {}, bool bottom = true);
    // The far cut of a bevelled box without a bottom: the top pulled in by
    // `bevel`, the sides sloping straight from it to the full footprint at
    // the bottom. Ten triangles keep the bevelled box's outline and its
    // side-coloured rim, which is all that shows at a few dozen pixels.
    void Slab(int node, Vec3 centre, Vec3 size, Color color, Quat rotation, float bevel,
              const FaceColor& faceColor);
    // A frustum from `a` (radius ra) to `b` (radius rb); rb = 0 makes a cone.
    // At Board detail it has fewer sides and no cap at `a`: every board
    // piece starts its frusta inside the part they grow from (a leg in the
    // body, a tail segment in the last one) or on the ground.
    void Frustum(int node, Vec3 a, Vec3 b, float ra, float rb, Color color, int segments = 8,
                 const FaceColor& faceColor = {});
    // A flat polygon (convex or star-shaped around its centroid,
    // counter-clockwise seen along `normal`)
    // extruded by `thickness` along its normal.
    void Prism(int node, const std::vector<Vec3>& outline, Vec3 normal, float thickness, Color color);

    // Adds a default white material and turns the collected faces into one
    // primitive per node. The kit is spent afterwards.
    engine::Model::Parts Finish(std::string name);
    engine::Model::Parts& Parts() { return parts_; }

  private:
    void Face(int node, Vec3 a, Vec3 b, Vec3 c, Color color, const FaceColor& faceColor);

    Detail detail_;
    engine::Model::Parts parts_;
    std::vector<Vec3> pivots_;
    std::vector<std::vector<engine::ModelVertex>> faces_;  // per node
};

// Keys for one clip, sampled from functions of time at a fixed rate. The
// first and last keys are equal for a looping motion when the function is.
class ClipKit {
  public:
    ClipKit(std::string name, float length, int steps) : steps_(steps) {
        clip_.name = std::move(name);
        clip_.length = length;
    }
    void Translate(int node, Vec3 bind, const std::function<Vec3(float phase)>& offset);
    void Rotate(int node, const std::function<Quat(float phase)>& rotation);
    void Scale(int node, const std::function<Vec3(float phase)>& scale);
    engine::AnimationClip Take() { return std::move(clip_); }

  private:
    engine::AnimationChannel Channel(int node, engine::AnimationPath path);
    int steps_;
    engine::AnimationClip clip_;
};

}  // namespace models
