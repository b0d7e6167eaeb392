/*
 * Builds animal models in code from a table of species: a row picks body plan, parts and colours,
 * and AnimalBuilder turns it into nodes, coloured shapes and an idle and a walk clip. BuildUnit is
 * the way in; it tries the plants first, then looks for the name in the table, then lets the id
 * pick a row. The builder's steps depend on their order: Body sets the measures Head starts from,
 * Head sets the centre and radius that ears, snout and eyes are placed by, and Legs and Tail
 * record the nodes that Clips moves. FitToSize comes last and brings the loose sizes to a fixed
 * height and footprint, standing on y = 0.
 */
#include "tools/models/Animals.h"

#include <cmath>
#include <vector>

#include "tools/models/MeshKit.h"
#include "tools/models/Plants.h"

namespace models {

namespace {

constexpr float kPi = 3.14159265358979f;
// Multiplying by this turns degrees into radians for std::sin and std::cos.
constexpr float kDeg = kPi / 180.0f;

// Chooses the base proportions, where the neck sits and the limbs: a Quadruped gets four legs, the
// other two get a pair of legs and a pair of arms or wings. It also decides where the belly colour
// lies.
enum class Plan { Quadruped, Upright, Bird };
// AnimalBuilder has methods named Ears, Snout and Tail. A name before :: is looked up among types
// and namespaces only, so Ears::Round still means this enum inside those methods.
enum class Ears { None, Round, Pointed, Long, Flap, Small, Fluffy, Upright };
// Some values reach beyond the snout: Beak on an Upright animal also paints a white and yellow
// face and gives the arms the body colour, and BigBeak paints the throat in the belly colour.
enum class Snout { None, Short, Long, Muzzle, Wide, Trunk, Beak, Bill, BigBeak, Hooked, Face };
enum class Tail { None, Bushy, Thin, Puff, Ringed, Flat, Thick, Tuft };
// Mostly colours faces of the body. Quills also adds cones to the back, Stripes continues on the
// head except for the Okapi, and Patches continues on the neck.
enum class Pattern { None, Stripes, Spots, Patches, Flecks, Quills, Shell };

// One species: its shape by choice of parts and its palette. Colours are
// hex texts; null means "same as body".
struct Species {
    // The key BuildUnit matches exactly. The builder also compares it with "Red Fox", "Koala" and
    // "Okapi" for details of their own, so renaming one of those rows changes its look.
    std::string_view name;
    Plan plan = Plan::Quadruped;
    const char* body = "#C08040";
    const char* belly = nullptr;
    const char* head = nullptr;
    const char* muzzle = nullptr;
    // When null, the head's colour is tried before the body's; the muzzle does the same.
    const char* ear = nullptr;
    // Read without the fallback that C gives the nullable colours, so a row must name a real
    // colour here; the same holds for `accent` and `eye`.
    const char* earInner = "#F4B8B8";
    const char* leg = nullptr;
    // Also the colour of the mane, the tusks and the dark marks around the eyes.
    const char* accent = "#2E2A2A";  // stripes, spots, nose, tail tip
    const char* tailColor = nullptr;
    // When null, the tail's own colour is used, and the body's if that is null as well.
    const char* tailTip = nullptr;
    // Factors on the plan's base radii, not sizes: a Quadruped starts from 0.24, 0.2 and 0.24, so
    // a width of 0.85 gives a half width of 0.204.
    Vec3 bodySize{1, 1, 1};
    // Factor on the plan's base length: 0.2 for Quadruped, 0.12 for Upright, 0.16 for Bird.
    float legLength = 1;
    float headSize = 1;
    // Raises the head of a Quadruped or a Bird; the head of an Upright animal is placed without
    // it.
    float neck = 0;  // extra neck length, model units before fitting
    Ears ears = Ears::Round;
    Snout snout = Snout::Short;
    Tail tail = Tail::Thin;
    Pattern pattern = Pattern::None;
    bool mane = false;
    bool ossicones = false;
    bool tusks = false;
    bool mask = false;        // dark band over the eyes (raccoon, sloth, meerkat)
    bool eyePatches = false;  // panda
    bool bigEyes = false;     // owl
    bool bigFeet = false;     // kangaroo, platypus
    bool cheeks = true;
    const char* eye = "#1E1A1A";
};

// The catalogue's animals. Palettes are picked so that no two units share a
// dominant colour and shape at once.
const std::vector<Species>& Catalogue() {
    // Built on the first call and kept to the end of the program, so references to rows stay
    // valid. Fields left out keep the defaults of Species, and those given must follow its
    // declaration order, as designated initializers require. The order and number of rows matter
    // too: BuildUnit picks a row by index for unknown names, so adding, removing or moving one can
    // change what those units look like.
    static const std::vector<Species> all = {
        {.name = "European Rabbit",
         .plan = Plan::Quadruped,
         .body = "#B9A08A",
         .belly = "#F4EEE6",
         .muzzle = "#F4EEE6",
         .leg = "#A88E78",
         .accent = "#E58A9A",
         .tailColor = "#FFFFFF",
         .bodySize = {0.9f, 1.0f, 0.85f},
         .legLength = 0.6f,
         .headSize = 1.1f,
         .ears = Ears::Long,
         .snout = Snout::Short,
         .tail = Tail::Puff},
        {.name = "Red Fox",
         .body = "#E8681E",
         .belly = "#FFF4E8",
         .muzzle = "#FFF4E8",
         .ear = "#E8681E",
         .leg = "#3A2A22",
         .accent = "#2A201C",
         .tailTip = "#FFF4E8",
         .legLength = 1.0f,
         .ears = Ears::Pointed,
         .snout = Snout::Long,
         .tail = Tail::Bushy},
        {.name = "Giant Panda",
         .body = "#F7F7F2",
         .head = "#F7F7F2",
         .ear = "#262626",
         .leg = "#262626",
         .accent = "#262626",
         .bodySize = {1.15f, 1.05f, 1.05f},
         .legLength = 0.8f,
         .headSize = 1.1f,
         .snout = Snout::Muzzle,
         .tail = Tail::Puff,
         .eyePatches = true},
        {.name = "Koala",
         .plan = Plan::Upright,
         .body = "#A9B8C8",
         .belly = "#E9ECEF",
         .ear = "#A9B8C8",
         .earInner = "#F4F6F8",
         .accent = "#2F3338",
         .headSize = 1.15f,
         .ears = Ears::Fluffy,
         .snout = Snout::Face,
         .tail = Tail::None},
        {.name = "Emperor Penguin",
         .plan = Plan::Upright,
         .body = "#2C3A52",
         .belly = "#FFFFFF",
         .head = "#2C3A52",
         .muzzle = "#F2B233",
         .leg = "#2A2A2A",
         .accent = "#F2A023",
         .bodySize = {0.95f, 1.25f, 0.9f},
         .legLength = 0.4f,
         .ears = Ears::None,
         .snout = Snout::Beak,
         .tail = Tail::None,
         .cheeks = false},
        {.name = "Red Panda",
         .body = "#962F22",
         .belly = "#3A2018",
         .head = "#B04A30",
         .muzzle = "#FFF6EE",
         .ear = "#FFF6EE",
         .earInner = "#962F22",
         .leg = "#3A2018",
         .accent = "#FFF6EE",
         .tailColor = "#962F22",
         .bodySize = {0.95f, 0.9f, 1.0f},
         .legLength = 0.7f,
         .ears = Ears::Pointed,
         .snout = Snout::Short,
         .tail = Tail::Ringed},
        {.name = "Snow Leopard",
         .body = "#D9D6CC",
         .belly = "#F6F4EE",
         .muzzle = "#F6F4EE",
         .accent = "#4A4A50",
         .bodySize = {0.95f, 0.9f, 1.15f},
         .legLength = 0.9f,
         .ears = Ears::Round,
         .snout = Snout::Short,
         .tail = Tail::Bushy,
         .pattern = Pattern::Spots},
        {.name = "Capybara",
         .body = "#B07A4A",
         .belly = "#9C6A3E",
         .muzzle = "#6E4A30",
         .accent = "#3A2A20",
         .bodySize = {1.15f, 1.05f, 1.25f},
         .legLength = 0.6f,
         .ears = Ears::Small,
         .snout = Snout::Muzzle,
         .tail = Tail::None,
         .cheeks = false},
        {.name = "Meerkat",
         .plan = Plan::Upright,
         .body = "#D8B784",
         .belly = "#F0DDB8",
         .ear = "#5A4430",
         .accent = "#4A3A2A",
         .bodySize = {0.75f, 1.3f, 0.75f},
         .legLength = 0.8f,
         .headSize = 0.85f,
         .ears = Ears::Small,
         .snout = Snout::Short,
         .tail = Tail::Thin,
         .mask = true},
        {.name = "Giraffe",
         .body = "#F2C14E",
         .belly = "#FBE7B0",
         .muzzle = "#FBE7B0",
         .leg = "#F2C14E",
         .accent = "#A65A1E",
         .tailTip = "#5A3414",
         .bodySize = {0.85f, 0.85f, 1.0f},
         .legLength = 1.7f,
         .headSize = 0.8f,
         .neck = 0.55f,
         .ears = Ears::Upright,
         .snout = Snout::Muzzle,
         .tail = Tail::Tuft,
         .pattern = Pattern::Patches,
         .ossicones = true},
        {.name = "Hippopotamus",
         .body = "#9C7FA6",
         .belly = "#D7A8C0",
         .muzzle = "#C79AB6",
         .accent = "#5E4A66",
         .bodySize = {1.3f, 1.1f, 1.3f},
         .legLength = 0.55f,
         .headSize = 1.05f,
         .ears = Ears::Small,
         .snout = Snout::Wide,
         .tail = Tail::Tuft,
         .cheeks = false},
        {.name = "Polar Bear",
         .body = "#F4F8FC",
         .belly = "#E6EEF6",
         .muzzle = "#FFFFFF",
         .accent = "#14181E",
         .bodySize = {1.15f, 1.0f, 1.2f},
         .legLength = 0.85f,
         .ears = Ears::Round,
         .snout = Snout::Muzzle,
         .tail = Tail::Puff,
         .eye = "#14181E"},
        {.name = "African Bush Elephant",
         .body = "#8E98A6",
         .ear = "#8E98A6",
         .earInner = "#D9A8B0",
         .accent = "#F6F0E0",
         .tailTip = "#3A3E44",
         .bodySize = {1.25f, 1.15f, 1.15f},
         .legLength = 0.9f,
         .headSize = 1.15f,
         .ears = Ears::Flap,
         .snout = Snout::Trunk,
         .tail = Tail::Tuft,
         .tusks = true},
        {.name = "Tiger",
         .body = "#F28C28",
         .belly = "#FFF8EE",
         .muzzle = "#FFF8EE",
         .accent = "#1E1A18",
         .bodySize = {1.05f, 0.95f, 1.15f},
         .ears = Ears::Round,
         .snout = Snout::Short,
         .tail = Tail::Thin,
         .pattern = Pattern::Stripes},
        {.name = "Lion",
         .body = "#E8B860",
         .belly = "#F6DCA0",
         .muzzle = "#F8E6C0",
         .accent = "#7A3E12",
         .tailTip = "#7A3E12",
         .bodySize = {1.05f, 0.95f, 1.15f},
         .ears = Ears::Round,
         .snout = Snout::Short,
         .tail = Tail::Tuft,
         .mane = true},
        {.name = "Okapi",
         .body = "#5A2E2A",
         .belly = "#4A2420",
         .head = "#C8A88A",
         .muzzle = "#3A2620",
         .ear = "#5A2E2A",
         .leg = "#F6F0E6",
         .accent = "#3A1E1A",
         .tailTip = "#2A1A16",
         .legLength = 1.3f,
         .neck = 0.2f,
         .ears = Ears::Upright,
         .snout = Snout::Muzzle,
         .tail = Tail::Tuft,
         .pattern = Pattern::Stripes,
         .ossicones = true},
        {.name = "Platypus",
         .body = "#7A5436",
         .belly = "#A6805E",
         .muzzle = "#2E3136",
         .leg = "#2E3136",
         .accent = "#2E3136",
         .tailColor = "#6A4A30",
         .bodySize = {1.05f, 0.7f, 1.25f},
         .legLength = 0.4f,
         .ears = Ears::None,
         .snout = Snout::Bill,
         .tail = Tail::Flat,
         .bigFeet = true,
         .cheeks = false},
        {.name = "Raccoon",
         .body = "#8A8C92",
         .belly = "#C8CACE",
         .muzzle = "#F2F2F2",
         .ear = "#6A6C72",
         .earInner = "#F2F2F2",
         .leg = "#3A3A40",
         .accent = "#2A2A30",
         .tailColor = "#8A8C92",
         .legLength = 0.8f,
         .ears = Ears::Pointed,
         .snout = Snout::Short,
         .tail = Tail::Ringed,
         .mask = true},
        {.name = "Sea Otter",
         .plan = Plan::Upright,
         .body = "#5C3A24",
         .belly = "#6E4A30",
         .head = "#E8D6BE",
         .muzzle = "#F6ECDE",
         .ear = "#5C3A24",
         .accent = "#2A1A12",
         .tailColor = "#4E3020",
         .legLength = 0.5f,
         .ears = Ears::Small,
         .snout = Snout::Short,
         .tail = Tail::Flat},
        {.name = "European Hedgehog",
         .body = "#6A5040",
         .belly = "#E8D2B4",
         .head = "#E8D2B4",
         .muzzle = "#E8D2B4",
         .leg = "#8A6A50",
         .accent = "#E8D2B4",
         .bodySize = {1.1f, 0.95f, 1.05f},
         .legLength = 0.4f,
         .ears = Ears::Small,
         .snout = Snout::Long,
         .tail = Tail::None,
         .pattern = Pattern::Quills},
        {.name = "Chimpanzee",
         .plan = Plan::Upright,
         .body = "#2E2624",
         .head = "#2E2624",
         .muzzle = "#E6C8A8",
         .ear = "#E6C8A8",
         .earInner = "#D2A888",
         .leg = "#2E2624",
         .accent = "#5A4034",
         .headSize = 1.05f,
         .ears = Ears::Round,
         .snout = Snout::Face,
         .tail = Tail::None},
        {.name = "Red Kangaroo",
         .plan = Plan::Upright,
         .body = "#C8643C",
         .belly = "#F2D2B8",
         .muzzle = "#E8A888",
         .accent = "#3A2418",
         .bodySize = {0.95f, 1.15f, 1.0f},
         .legLength = 0.7f,
         .headSize = 0.85f,
         .ears = Ears::Long,
         .snout = Snout::Long,
         .tail = Tail::Thick,
         .bigFeet = true},
        {.name = "Plains Zebra",
         .body = "#FAFAFA",
         .belly = "#FAFAFA",
         .muzzle = "#2A2A2A",
         .leg = "#FAFAFA",
         .accent = "#1A1A1A",
         .tailTip = "#1A1A1A",
         .bodySize = {0.95f, 0.95f, 1.1f},
         .legLength = 1.3f,
         .neck = 0.15f,
         .ears = Ears::Upright,
         .snout = Snout::Muzzle,
         .tail = Tail::Tuft,
         .pattern = Pattern::Stripes},
        {.name = "Alpaca",
         .body = "#F3E6CF",
         .belly = "#EADBC0",
         .head = "#F7EEDD",
         .muzzle = "#E2CFAE",
         .leg = "#E2CFAE",
         .accent = "#5A4A3A",
         .bodySize = {1.0f, 1.0f, 0.95f},
         .legLength = 1.1f,
         .neck = 0.4f,
         .ears = Ears::Upright,
         .snout = Snout::Muzzle,
         .tail = Tail::Puff},
        {.name = "Brown-throated Sloth",
         .plan = Plan::Upright,
         .body = "#A89478",
         .belly = "#C8B898",
         .head = "#E8DCC4",
         .muzzle = "#F2EADA",
         .accent = "#4A3A2A",
         .bodySize = {1.05f, 1.05f, 0.95f},
         .legLength = 0.6f,
         .ears = Ears::None,
         .snout = Snout::Face,
         .tail = Tail::None,
         .mask = true},
        {.name = "Greater Flamingo",
         .plan = Plan::Bird,
         .body = "#F48FB1",
         .head = "#F7A6C2",
         .muzzle = "#F6F0E8",
         .leg = "#E06A92",
         .accent = "#1E1A1A",
         .bodySize = {0.9f, 0.8f, 1.1f},
         .legLength = 2.2f,
         .headSize = 0.7f,
         .neck = 0.45f,
         .ears = Ears::None,
         .snout = Snout::Hooked,
         .tail = Tail::None},
        {.name = "Toco Toucan",
         .plan = Plan::Bird,
         .body = "#15151A",
         .belly = "#FFF2B0",
         .head = "#16161C",
         .muzzle = "#FF8A1E",
         .leg = "#5A7AB8",
         .accent = "#16161C",
         .tailColor = "#16161C",
         .bodySize = {0.9f, 1.0f, 0.95f},
         .legLength = 0.5f,
         .ears = Ears::None,
         .snout = Snout::BigBeak,
         .tail = Tail::Flat,
         .cheeks = false},
        {.name = "Grey Wolf",
         .body = "#8E8274",
         .belly = "#F2EADC",
         .muzzle = "#F2EADC",
         .ear = "#6E6254",
         .leg = "#A89A88",
         .accent = "#2A2E34",
         .tailTip = "#3A3E44",
         .bodySize = {1.0f, 0.95f, 1.15f},
         .legLength = 1.1f,
         .ears = Ears::Pointed,
         .snout = Snout::Long,
         .tail = Tail::Bushy,
         .cheeks = false},
        {.name = "Brown Bear",
         .body = "#6E4426",
         .belly = "#7E5230",
         .muzzle = "#C89A6A",
         .accent = "#1E140E",
         .bodySize = {1.2f, 1.05f, 1.2f},
         .legLength = 0.85f,
         .headSize = 1.05f,
         .ears = Ears::Round,
         .snout = Snout::Muzzle,
         .tail = Tail::Puff},
        {.name = "Cheetah",
         .body = "#F2D27A",
         .belly = "#FFF6DE",
         .muzzle = "#FFF6DE",
         .accent = "#24201C",
         .tailTip = "#24201C",
         .bodySize = {0.85f, 0.85f, 1.15f},
         .legLength = 1.25f,
         .headSize = 0.9f,
         .ears = Ears::Small,
         .snout = Snout::Short,
         .tail = Tail::Thin,
         .pattern = Pattern::Spots},
        {.name = "Common Wombat",
         .body = "#7C7268",
         .belly = "#8C8278",
         .muzzle = "#4A4440",
         .accent = "#2A2624",
         .bodySize = {1.2f, 1.0f, 1.1f},
         .legLength = 0.45f,
         .ears = Ears::Small,
         .snout = Snout::Wide,
         .tail = Tail::None},
        {.name = "Snowy Owl",
         .plan = Plan::Bird,
         .body = "#FFFDF2",
         .belly = "#FFFFFF",
         .head = "#FFFDF2",
         .muzzle = "#3A3A3A",
         .leg = "#FFFDF2",
         .accent = "#3C3A46",
         .bodySize = {1.1f, 1.2f, 1.0f},
         .legLength = 0.3f,
         .headSize = 1.25f,
         .ears = Ears::None,
         .snout = Snout::Beak,
         .tail = Tail::None,
         .pattern = Pattern::Flecks,
         .bigEyes = true,
         .cheeks = false,
         .eye = "#F6C81E"},
    };
    return all;
}

// Builds one animal. Sizes are in a loose unit the fitting step scales
// away; the proportions are chibi: big head, small body, short legs.
class AnimalBuilder {
  public:
    // Keeps a reference to the row, which must outlive the builder; rows of Catalogue do.
    AnimalBuilder(const Species& s, Detail detail) : s_(s), kit_(detail) {}

    engine::Model::Parts Build(std::string name, const ClipLengths& clips);

  private:
    // Takes the first colour given: the part's own, then the fallback, then the body's. The Alpaca
    // names no ear colour, so its ears take the head's #F7EEDD; the Lion names neither, so its
    // ears take the body's #E8B860.
    Color C(const char* hex, const char* fallback = nullptr) const {
        return Hex(hex ? hex : (fallback ? fallback : s_.body));
    }
    // A point on a sphere around the head. Yaw 0 and pitch 0 look along +z, the way the face
    // points; positive yaw turns towards +x and positive pitch goes up. The head itself is
    // flatter, 0.9 of the radius in z, so `out` 0.9 straight ahead lies exactly on its surface and
    // smaller values sink a part into it. Valid only once Head has set headC_ and headR_.
    Vec3 HeadPoint(float yawDeg, float pitchDeg, float out = 1) const {
        float y = yawDeg * kDeg, p = pitchDeg * kDeg;
        Vec3 d{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
        return headC_ + d * (headR_ * out);
    }
    FaceColor BodyPattern() const;
    void Body();
    void Head();
    void Ears();
    void Snout();
    void Eyes();
    void Legs();
    void Tail();
    void Extras();
    void Clips(const ClipLengths& clips);

    const Species& s_;
    MeshKit kit_;
    // tail_ stays -1 for an animal without a tail, and Clips tests for that before moving it.
    int body_ = 0, head_ = 0, tail_ = -1;
    // The order counts: Clips picks the phase of a leg's swing by its index here.
    std::vector<int> legs_;  // front left, front right, back left, back right (or left, right)
    std::vector<int> arms_;  // wings or arms: left, right
    // Centres are in model coordinates; bodyR_ holds half sizes. Body fills the first two and Head
    // the third.
    Vec3 bodyC_, bodyR_, headC_;
    // Placeholders until Body and Head overwrite them from the species' factors.
    float headR_ = 0.26f, legLen_ = 0.2f, legR_ = 0.07f;
};

// Returns a function that picks a colour from a point and its normal. It copies the values it
// needs into locals, so it does not hold on to the builder. bodyC_ and bodyR_ must be set before
// the call, since their values at that moment are the ones used.
FaceColor AnimalBuilder::BodyPattern() const {
    const Color body = C(s_.body), belly = C(s_.belly), accent = C(s_.accent);
    const Vec3 c = bodyC_, r = bodyR_;
    const Pattern pattern = s_.pattern;
    const bool upright = s_.plan != Plan::Quadruped;
    return [=](Vec3 p, Vec3 n) {
        // Measured in body radii from the centre, so the surface lies at length 1 and the marks
        // stretch with the body instead of multiplying on a large one.
        Vec3 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y, (p.z - c.z) / r.z};
        // Upright animals and birds show the belly in front, with the flanks cut off at 0.75; on
        // four legs it is whatever faces downward by more than about 27 degrees. It is decided
        // before the pattern, so no marks cross the belly.
        bool isBelly = upright ? (q.z > 0.35f && std::fabs(q.x) < 0.75f) : (n.y < -0.45f);
        if (isBelly) return belly;
        switch (pattern) {
            case Pattern::Stripes:
                // Bands across the length of the body, one about every 0.7 in q.z, so roughly
                // three from back to front. The q.y term bends them, and the threshold of 0.35
                // leaves the dark bands narrower than the gaps. They stop short of the underside.
                if (std::sin(q.z * 9.0f + std::fabs(q.y) * 2.0f) > 0.35f && q.y > -0.6f) return accent;
                break;
            case Pattern::Spots:
                // The product is large only where all three sines are, which gives separate blobs
                // instead of bands. A higher threshold makes them smaller. The x term is zero at
                // q.x = 0, so the middle line stays clear.
                if (std::sin(q.x * 11.0f) * std::sin(q.y * 9.0f + 1.0f) * std::sin(q.z * 10.0f + 2.0f) >
                    0.22f)
                    return accent;
                break;
            // The accent is the patch and the body colour the line: the product drops below 0.12
            // near the zeros of any of the three sines, and those thin zones join into a net.
            case Pattern::Patches:
                // Giraffe network: pale lines between large patches.
                if (std::fabs(std::sin(q.x * 6.0f + 0.5f) * std::sin(q.z * 5.0f + 0.7f) *
                              std::sin(q.y * 5.0f + 1.3f)) > 0.12f)
                    return accent;
                break;
            case Pattern::Flecks:
                // Works like the spots, but the higher frequencies and the threshold of 0.5 make
                // the marks smaller and sparser.
                if (std::sin(q.x * 17.0f + 1.0f) * std::sin(q.y * 15.0f) * std::sin(q.z * 13.0f + 0.4f) >
                    0.5f)
                    return accent;
                break;
            case Pattern::Quills:
                // Leaves the body colour only low down and towards the front, where q.y is at most
                // -0.35 and q.z at least -0.2.
                if (q.y > -0.35f || q.z < -0.2f) return accent;
                break;
            default:
                break;
        }
        return body;
    };
}

// Sets legLen_, bodyR_, bodyC_ and legR_, from which the later steps take their positions. The
// centre sits less than one half height above the legs' length, so body and legs overlap without a
// gap. For the Red Fox the legs are 0.2 long and the half height is 0.2: the centre is at 0.2 +
// 0.17 = 0.37 and the underside at 0.17.
void AnimalBuilder::Body() {
    const Vec3 bs = s_.bodySize;
    if (s_.plan == Plan::Quadruped) {
        legLen_ = 0.2f * s_.legLength;
        bodyR_ = {0.24f * bs.x, 0.2f * bs.y, 0.24f * bs.z};
        bodyC_ = {0, legLen_ + bodyR_.y * 0.85f, -0.04f};
        // Legs thicken with the width of the body, but a narrow body does not take them below
        // 0.048.
        legR_ = 0.06f * std::max(0.8f, bs.x);
    } else if (s_.plan == Plan::Upright) {
        legLen_ = 0.12f * s_.legLength;
        bodyR_ = {0.25f * bs.x, 0.28f * bs.y, 0.22f * bs.z};
        bodyC_ = {0, legLen_ + bodyR_.y * 0.9f, 0};
        legR_ = 0.07f;
    } else {
        legLen_ = 0.16f * s_.legLength;
        bodyR_ = {0.22f * bs.x, 0.22f * bs.y, 0.26f * bs.z};
        bodyC_ = {0, legLen_ + bodyR_.y * 0.85f, -0.02f};
        legR_ = 0.025f;
    }
    // Hangs on node 0, while head, limbs and tail hang on this node, so moving the body in a clip
    // carries them along. Pivots and shapes are passed in model coordinates, for child nodes too.
    body_ = kit_.AddNode("Body", 0, bodyC_);
    kit_.Ellipsoid(body_, bodyC_, bodyR_, C(s_.body), 12, 7, {}, BodyPattern());
    if (s_.pattern == Pattern::Quills) {
        // A dome of short cones over the back.
        for (int ring = 0; ring < 3; ++ring)
            for (int k = 0; k < 9; ++k) {
                // Nine cones a ring are 40 degrees apart; the middle ring is turned by half a
                // step, so its cones stand in the gaps of its neighbours.
                float a = (float(k) + 0.5f * float(ring % 2)) / 9.0f * 2 * kPi;
                // The rings lean 25, 50 and 75 degrees away from straight up.
                float tilt = (25.0f + 25.0f * float(ring)) * kDeg;
                // The constant -0.25 shifts the whole dome towards the back. It leaves the vector
                // off unit length, hence the normalizing that follows.
                Vec3 d{std::sin(tilt) * std::sin(a), std::cos(tilt), std::sin(tilt) * std::cos(a) - 0.25f};
                d = engine::Normalized(d);
                // The foremost cone of the lowest ring starts as (0, 0.26, 0.72), which normalizes
                // to a z of 0.94, so it is dropped.
                if (d.z > 0.55f) continue;  // keep the face free
                // The direction is stretched by the body's radii to reach its surface, and 0.92
                // sinks the base a little so no gap shows under the cone.
                Vec3 base = bodyC_ + engine::Scale(d, bodyR_) * 0.92f;
                kit_.Frustum(body_, base, base + d * 0.11f, 0.045f, 0.0f, Hex("#4A3628"), 5);
            }
    }
}

// Places the head from the neck's base, which lies inside the body. Ears, Snout and Eyes go
// through HeadPoint and so need headC_ and headR_ from here.
void AnimalBuilder::Head() {
    headR_ = 0.25f * s_.headSize;
    Vec3 neckBase;
    if (s_.plan == Plan::Quadruped) {
        neckBase = bodyC_ + Vec3{0, bodyR_.y * 0.55f, bodyR_.z * 0.7f};
        // The extra neck goes straight into the height. For the Giraffe the head's radius is 0.2,
        // so the centre lies 0.14 + 0.55 = 0.69 above the neck's base.
        headC_ = neckBase + Vec3{0, headR_ * 0.7f + s_.neck, headR_ * 0.3f};
    } else if (s_.plan == Plan::Upright) {
        neckBase = bodyC_ + Vec3{0, bodyR_.y * 0.8f, 0.02f};
        headC_ = neckBase + Vec3{0, headR_ * 0.8f, 0.03f};
    } else {
        neckBase = bodyC_ + Vec3{0, bodyR_.y * 0.7f, bodyR_.z * 0.45f};
        // A bird's neck also leans: a quarter of its extra length moves the head forward.
        headC_ = neckBase + Vec3{0, headR_ * 0.6f + s_.neck, headR_ * 0.3f + s_.neck * 0.25f};
    }
    // The pivot is the neck's base and not the head's centre, so the head turns from the neck when
    // a clip nods it.
    head_ = kit_.AddNode("Head", body_, neckBase);
    if (s_.neck > 0) {
        // Starts below the neck's base and ends under the head's centre, so both ends overlap
        // their neighbours. It belongs to the head's node and swings with it. The patched coat
        // continues up the neck; other necks are plain.
        kit_.Frustum(head_, neckBase - Vec3{0, 0.05f, 0.02f}, headC_ - Vec3{0, headR_ * 0.3f, 0.02f},
                     s_.plan == Plan::Bird ? 0.05f : 0.1f, s_.plan == Plan::Bird ? 0.04f : 0.08f, C(s_.body),
                     8, s_.pattern == Pattern::Patches ? BodyPattern() : FaceColor{});
    }
    const Color headColor = C(s_.head);
    const Color accent = C(s_.accent);
    const Color belly = C(s_.belly);
    const Vec3 hc = headC_;
    const float hr = headR_;
    const bool mask = s_.mask, patches = s_.eyePatches;
    // The Okapi has the striped pattern but keeps a plain head.
    const bool stripes = s_.pattern == Pattern::Stripes && s_.name != "Okapi";
    const bool toucanThroat = s_.snout == Snout::BigBeak;
    const bool penguin = s_.snout == Snout::Beak && s_.plan == Plan::Upright;
    // Tests run from top to bottom and the first match wins. Points are measured in head radii
    // from the centre, and those locals are copied, so the function does not depend on the
    // builder's members.
    FaceColor face = [=](Vec3 p, Vec3) {
        Vec3 q = (p - hc) * (1.0f / hr);
        // The band must cover the eyes, which Eyes puts at a pitch of 10 degrees and 0.96 of the
        // radius, so at a height of about 0.17.
        if (mask && q.z > 0.45f && q.y > -0.05f && q.y < 0.42f) return accent;
        // Two separate marks, since the strip between -0.18 and 0.18 is left out. The eyes lie
        // about 0.43 to each side, inside them.
        if (patches && q.z > 0.5f && std::fabs(q.x) > 0.18f && std::fabs(q.x) < 0.62f && q.y > -0.05f &&
            q.y < 0.45f)
            return accent;
        // Stripes keep to the sides and the back, so the front of the face stays readable.
        if (stripes && q.z < 0.5f && std::sin(q.y * 10.0f + std::fabs(q.x) * 3.0f) > 0.45f) return accent;
        if (toucanThroat && q.z > 0.3f && q.y < 0.1f) return belly;
        // Comes before the yellow test, so white wins in the narrow zone where the two overlap,
        // between 0.2 and 0.3 in q.z.
        if (penguin && q.z > 0.2f && q.y < -0.15f) return Hex("#FFFFFF");
        if (penguin && std::fabs(q.x) > 0.6f && q.y < 0.1f && q.y > -0.5f && q.z < 0.3f)
            return Hex("#F2B233");
        return headColor;
    };
    kit_.Ellipsoid(head_, headC_, {headR_, headR_ * 0.92f, headR_ * 0.9f}, headColor, 12, 7, {}, face);
}

void AnimalBuilder::Ears() {
    const Color ear = C(s_.ear, s_.head), inner = Hex(s_.earInner), accent = C(s_.accent);
    // The two passes mirror each other: sx flips the yaw, the sideways offsets and the sideways
    // tilts, with -1 for the -x side.
    for (int side = -1; side <= 1; side += 2) {
        const float sx = float(side);
        switch (s_.ears) {
            case Ears::None:
                break;
            case Ears::Round: {
                // An `out` below 1 sets the centre of the ear slightly inside the head, so the ear
                // grows out of it without a gap.
                Vec3 p = HeadPoint(sx * 42, 48, 0.95f);
                kit_.Ellipsoid(head_, p, {0.085f, 0.085f, 0.035f}, ear, 8, 4);
                if (!kit_.Farthest())  // the inner plate is a pixel wide there
                    kit_.Ellipsoid(head_, p + Vec3{0, -0.005f, 0.022f}, {0.05f, 0.05f, 0.02f}, inner, 6, 3);
                break;
            }
            case Ears::Small: {
                kit_.Ellipsoid(head_, HeadPoint(sx * 50, 45, 0.98f), {0.045f, 0.045f, 0.03f}, ear, 6, 4);
                break;
            }
            case Ears::Pointed: {
                Vec3 base = HeadPoint(sx * 35, 45, 0.85f);
                Vec3 tip = base + Vec3{sx * 0.05f, 0.19f, -0.01f};
                Vec3 t = tip, b = base;
                // Chosen by name, because other species with pointed ears keep them in one colour.
                const bool darkTip = s_.name == "Red Fox";
                kit_.Frustum(head_, base, tip, 0.075f, 0.0f, ear, 6, [=](Vec3 p, Vec3) {
                    // The point's place along the ear's axis, 0 at the base and 1 at the tip; the
                    // part above 0.55 turns dark. The offset from base to tip is fixed and not
                    // zero, so the division is sound.
                    float f = engine::Dot(p - b, t - b) / engine::Dot(t - b, t - b);
                    return (darkTip && f > 0.55f) ? accent : ear;
                });
                if (!kit_.Farthest())  // the inner plate is a pixel wide there
                    kit_.Frustum(head_, base + Vec3{0, 0.02f, 0.03f}, tip + Vec3{0, -0.05f, 0.03f}, 0.04f,
                                 0.0f, inner, 5);
                break;
            }
            case Ears::Long: {
                Vec3 base = HeadPoint(sx * 20, 70, 0.9f);
                // Leans the top of the ear outward and a little back.
                Quat tilt = Quat::AxisAngle({0, 0, 1}, -sx * 10) * Quat::AxisAngle({1, 0, 0}, -10);
                // The centre lies 0.2 up the tilted axis and the half length is 0.22, so the lower
                // end reaches 0.02 past the base into the head.
                Vec3 c = base + tilt.Rotate({0, 0.2f, 0});
                kit_.Ellipsoid(head_, c, {0.055f, 0.22f, 0.03f}, ear, 8, 6, tilt);
                if (!kit_.Farthest())  // the inner plate is a pixel wide there
                    kit_.Ellipsoid(head_, c + tilt.Rotate({0, 0, 0.018f}), {0.032f, 0.17f, 0.018f}, inner, 6,
                                   5, tilt);
                break;
            }
            case Ears::Flap: {
                // Set at the side of the head, just past its radius, and very thin in x, so the
                // ear is a broad sheet; the turn about y angles it.
                Vec3 c = headC_ + Vec3{sx * headR_ * 1.05f, 0.0f, -0.05f};
                Quat q = Quat::AxisAngle({0, 1, 0}, sx * 25);
                kit_.Ellipsoid(head_, c, {0.035f, 0.22f, 0.2f}, ear, 10, 6, q);
                if (!kit_.Farthest())  // the inner plate is a pixel wide there
                    kit_.Ellipsoid(head_, c + q.Rotate({sx * 0.02f, 0, 0.02f}), {0.02f, 0.16f, 0.14f}, inner,
                                   8, 5, q);
                break;
            }
            case Ears::Fluffy: {
                Vec3 c = HeadPoint(sx * 62, 32, 1.02f);
                kit_.Ellipsoid(head_, c, {0.13f, 0.13f, 0.06f}, ear, 10, 5,
                               Quat::AxisAngle({0, 1, 0}, sx * 30));
                if (!kit_.Farthest())  // the inner plate is a pixel wide there
                    kit_.Ellipsoid(head_, c + Vec3{0, 0, 0.03f}, {0.09f, 0.09f, 0.04f}, inner, 8, 4,
                                   Quat::AxisAngle({0, 1, 0}, sx * 30));
                break;
            }
            case Ears::Upright: {
                Vec3 base = HeadPoint(sx * 45, 40, 0.92f);
                Quat tilt = Quat::AxisAngle({0, 0, 1}, -sx * 35);
                // As with the long ears, the centre is raised by less than the half length, 0.08
                // against 0.1, to keep the lower end rooted.
                kit_.Ellipsoid(head_, base + tilt.Rotate({0, 0.08f, 0}), {0.04f, 0.1f, 0.025f}, ear, 6, 4,
                               tilt);
                break;
            }
        }
    }
    if (s_.ossicones)
        for (int side = -1; side <= 1; side += 2) {
            // A short post with a ball on top. The ball's centre is at 0.15 and the post ends at
            // 0.14, so the ball hides the open end.
            Vec3 base = HeadPoint(float(side) * 18, 62, 0.9f);
            kit_.Frustum(head_, base, base + Vec3{float(side) * 0.02f, 0.14f, 0}, 0.025f, 0.02f, C(s_.body),
                         6);
            kit_.Ellipsoid(head_, base + Vec3{float(side) * 0.02f, 0.15f, 0}, {0.032f, 0.03f, 0.032f},
                           Hex("#5A3414"), 6, 4);
        }
}

// Places one snout by type, then the tusks and the mane, which are independent of it. Nearly all
// positions start from HeadPoint with negative pitch, below the middle of the face.
void AnimalBuilder::Snout() {
    const Color muzzle = C(s_.muzzle, s_.head), nose = C(s_.accent), headColor = C(s_.head);
    // A fixed dark nose, because the accent can be a light colour, as it is for the Red Panda.
    // Only the wide snout paints its nostrils with the accent.
    const Color noseDark = Hex("#2A2222");
    switch (s_.snout) {
        case Snout::None:
            break;
        case Snout::Short: {
            Vec3 p = HeadPoint(0, -22, 0.82f);
            kit_.Ellipsoid(head_, p, {0.12f, 0.08f, 0.09f}, muzzle, 8, 5);
            kit_.Ellipsoid(head_, p + Vec3{0, 0.035f, 0.08f}, {0.035f, 0.025f, 0.02f}, noseDark, 6, 3);
            break;
        }
        case Snout::Long: {
            Vec3 a = HeadPoint(0, -15, 0.7f), b = a + Vec3{0, -0.03f, 0.16f};
            kit_.Frustum(head_, a, b, 0.1f, 0.035f, muzzle, 8);
            // The ball sits on the narrow end of the snout, so it serves as the nose and covers
            // the cut.
            kit_.Ellipsoid(head_, b + Vec3{0, 0.01f, 0.0f}, {0.035f, 0.03f, 0.03f}, noseDark, 6, 3);
            break;
        }
        case Snout::Muzzle: {
            Vec3 p = HeadPoint(0, -18, 0.85f) + Vec3{0, 0, 0.03f};
            kit_.Ellipsoid(head_, p, {0.13f, 0.1f, 0.12f}, muzzle, 10, 5);
            kit_.Ellipsoid(head_, p + Vec3{0, 0.05f, 0.11f}, {0.045f, 0.03f, 0.025f}, noseDark, 6, 3);
            break;
        }
        case Snout::Wide: {
            // Pushed a further 0.06 forward, because the shape is large enough to sink into the
            // head otherwise.
            Vec3 p = HeadPoint(0, -20, 0.8f) + Vec3{0, 0, 0.06f};
            kit_.Ellipsoid(head_, p, {0.2f, 0.13f, 0.15f}, muzzle, 10, 5);
            for (int side = -1; side <= 1; side += 2)
                kit_.Ellipsoid(head_, p + Vec3{float(side) * 0.07f, 0.08f, 0.1f}, {0.025f, 0.02f, 0.02f},
                               nose, 5, 3);
            break;
        }
        case Snout::Trunk: {
            Vec3 a = HeadPoint(0, -10, 0.8f);
            // The three pieces bend step by step, together 0.32 down and 0.23 forward. Each one
            // starts with the radius the last ended with, 0.07 and then 0.055, so the joints
            // match.
            Vec3 b = a + Vec3{0, -0.12f, 0.12f}, c = b + Vec3{0, -0.14f, 0.05f},
                 d = c + Vec3{0, -0.06f, 0.06f};
            kit_.Frustum(head_, a, b, 0.085f, 0.07f, headColor, 8);
            kit_.Frustum(head_, b, c, 0.07f, 0.055f, headColor, 8);
            kit_.Frustum(head_, c, d, 0.055f, 0.05f, headColor, 8);
            break;
        }
        case Snout::Beak: {
            Vec3 a = HeadPoint(0, -8, 0.9f);
            kit_.Frustum(head_, a, a + Vec3{0, -0.02f, 0.12f}, 0.05f, 0.0f, muzzle, 6);
            break;
        }
        case Snout::Bill: {
            Vec3 p = HeadPoint(0, -15, 0.95f) + Vec3{0, 0, 0.08f};
            kit_.Ellipsoid(head_, p, {0.11f, 0.03f, 0.14f}, muzzle, 8, 4);
            break;
        }
        case Snout::BigBeak: {
            Vec3 a = HeadPoint(0, -5, 0.8f);
            Vec3 tip = a + Vec3{0, -0.04f, 0.34f};
            Vec3 ta = a, tt = tip;
            kit_.Frustum(head_, a, tip, 0.09f, 0.015f, muzzle, 8, [=](Vec3 p, Vec3) {
                // The place along the beak, 0 at the face and 1 at the tip. It is about 0.34 long,
                // so the dark tip starts about 0.27 out and the yellow band ends about 0.05 out.
                float f = engine::Dot(p - ta, tt - ta) / engine::Dot(tt - ta, tt - ta);
                return f > 0.8f ? Hex("#16161C") : (f < 0.15f ? Hex("#F6D23A") : muzzle);
            });
            break;
        }
        case Snout::Hooked: {
            // The first piece runs straight forward; the second drops 0.09 while moving on only
            // 0.03, which makes the hook.
            Vec3 a = HeadPoint(0, -10, 0.85f), b = a + Vec3{0, 0.0f, 0.12f}, c = b + Vec3{0, -0.09f, 0.03f};
            kit_.Frustum(head_, a, b, 0.045f, 0.035f, muzzle, 6);
            kit_.Frustum(head_, b, c, 0.035f, 0.01f, Hex("#1E1A1A"), 6);
            break;
        }
        case Snout::Face: {
            // Set deep, at 0.72 of the radius, so only the front of a broad, shallow shape shows
            // as a pale face.
            Vec3 p = HeadPoint(0, -5, 0.72f);
            kit_.Ellipsoid(head_, p, {0.18f, 0.16f, 0.1f}, muzzle, 10, 5);
            if (s_.name == "Koala")
                kit_.Ellipsoid(head_, p + Vec3{0, -0.01f, 0.1f}, {0.06f, 0.08f, 0.045f}, noseDark, 8, 4);
            else
                kit_.Ellipsoid(head_, p + Vec3{0, -0.03f, 0.09f}, {0.03f, 0.02f, 0.02f}, noseDark, 6, 3);
            break;
        }
    }
    if (s_.tusks)
        for (int side = -1; side <= 1; side += 2) {
            // The tusks start low on the face, at the sides, and point forward and outward.
            Vec3 a = HeadPoint(float(side) * 25, -35, 0.9f);
            kit_.Frustum(head_, a, a + Vec3{float(side) * 0.02f, -0.05f, 0.12f}, 0.025f, 0.005f, C(s_.accent),
                         6);
        }
    if (s_.mane) {
        // A ring of tufts around the face, sitting behind it.
        // On the board fewer, larger tufts, each a coarse ball: the ring
        // reads the same at piece size.
        const Color mane = C(s_.accent);
        const bool board = kit_.Coarse();
        const int tufts = kit_.Farthest() ? 6 : board ? 8 : 12;
        // Size makes up for number, so the ring stays closed. On the Lion it has a radius of
        // 0.2625: 12 tufts stand 0.14 apart and are 0.2 across, 8 stand 0.2 apart and are 0.24
        // across, 6 stand 0.26 apart and are 0.26 across.
        const float tuft = kit_.Farthest() ? 0.13f : board ? 0.12f : 0.1f;
        for (int k = 0; k < tufts; ++k) {
            float a = float(k) / float(tufts) * 2 * kPi;
            Vec3 p =
                headC_ + Vec3{std::cos(a) * headR_ * 1.05f, std::sin(a) * headR_ * 1.05f, -headR_ * 0.3f};
            kit_.Ellipsoid(head_, p, {tuft, tuft, tuft}, mane, board ? 5 : 6, board ? 2 : 4);
        }
    }
}

void AnimalBuilder::Eyes() {
    const Color eye = Hex(s_.eye), white = Hex("#FFFFFF"), cheek = Hex("#F7A1A8");
    for (int side = -1; side <= 1; side += 2) {
        const float sx = float(side);
        // Here the eye colour forms a large disc with a dark pupil in front. The continue skips
        // the highlight and the cheeks, so bigEyes rules out cheeks whatever the row says.
        if (s_.bigEyes) {
            Vec3 p = HeadPoint(sx * 26, 8, 0.93f);
            kit_.Ellipsoid(head_, p, {0.075f, 0.075f, 0.04f}, eye, 8, 4);
            kit_.Ellipsoid(head_, p + Vec3{0, 0, 0.03f}, {0.035f, 0.035f, 0.02f}, Hex("#1A1A1A"), 6, 3);
            continue;
        }
        Vec3 p = HeadPoint(sx * 27, 10, 0.96f);
        kit_.Ellipsoid(head_, p, {0.04f, 0.05f, 0.028f}, eye, 6, 4);
        // The highlight must lie in front of the eye to be seen: it is moved 0.022 forward, close
        // to the eye's own half depth of 0.028.
        kit_.Ellipsoid(head_, p + Vec3{sx * 0.008f, 0.018f, 0.022f}, {0.013f, 0.013f, 0.01f}, white, 4, 2);
        if (s_.cheeks)
            kit_.Ellipsoid(head_, HeadPoint(sx * 45, -12, 0.95f), {0.04f, 0.025f, 0.02f}, cheek, 6, 3);
    }
}

// Adds the limbs' nodes and shapes and records the nodes for Clips. Four-legged animals fill legs_
// with four entries and leave arms_ empty; the other plans fill both with two.
void AnimalBuilder::Legs() {
    const Color leg = C(s_.leg), foot = Mix(C(s_.leg), Hex("#000000"), 0.15f);
    if (s_.plan == Plan::Quadruped) {
        // Less than the body's half sizes, so the legs stand under the body and not at its edge.
        const float hx = bodyR_.x * 0.55f, hz = bodyR_.z * 0.6f;
        const char* names[] = {"Leg_FL", "Leg_FR", "Leg_BL", "Leg_BR"};
        // In the order of the names, with +x as the left side since the animal faces +z. Clips
        // relies on this order to pair the diagonals.
        const Vec3 hips[] = {{hx, 0, hz}, {-hx, 0, hz}, {hx, 0, -hz}, {-hx, 0, -hz}};
        for (int i = 0; i < 4; ++i) {
            // The pivot lies inside the body, so the top of a swinging leg stays hidden. For the
            // Red Fox it is at 0.2 + 0.08 = 0.28, while the underside is at 0.17.
            Vec3 hip{bodyC_.x + hips[i].x, legLen_ + bodyR_.y * 0.4f, bodyC_.z + hips[i].z};
            int n = kit_.AddNode(names[i], body_, hip);
            legs_.push_back(n);
            // The leg ends a little above the ground. The foot reaches just below y = 0, and
            // without a foot the leg stops short of it; FitToSize evens out both by moving the
            // lowest point to 0.
            Vec3 footP{hip.x, legR_ * 0.6f, hip.z};
            const bool okapiStripes = s_.name == "Okapi";
            const Color bodyColor = C(s_.body);
            kit_.Frustum(n, hip, footP, legR_ * 1.1f, legR_, leg, 7, [=](Vec3 p, Vec3) {
                // Rings by height, one about every 0.105, in the body's colour on the pale leg.
                if (okapiStripes && std::sin(p.y * 60.0f) > 0.2f) return bodyColor;
                return leg;
            });
            // Seen from a whole board away the foot is the leg's end.
            if (!kit_.Far())
                kit_.Ellipsoid(n, footP + Vec3{0, 0, 0.015f}, {legR_ * 1.15f, legR_ * 0.65f, legR_ * 1.35f},
                               foot, 7, 4);
        }
    } else {
        const float hx = bodyR_.x * 0.45f;
        for (int side = -1; side <= 1; side += 2) {
            Vec3 hip{float(side) * hx, legLen_ + 0.03f, bodyC_.z};
            int n = kit_.AddNode(side > 0 ? "Leg_L" : "Leg_R", body_, hip);
            // The pass for -x comes first, so index 0 is Leg_R. Clips needs just the two to
            // differ, and the arms below are stored in the same side order.
            legs_.push_back(n);
            Vec3 footP{hip.x, 0.025f, hip.z + 0.04f};
            kit_.Frustum(n, hip, footP, legR_, legR_ * 0.9f, leg, 6);
            // Lengthens the foot and moves it forward by the same factor, so it grows mostly at
            // the toes: they go from 0.115 to 0.207 in front of the foot's point, the heel from
            // 0.035 to 0.063 behind it.
            const float fs = s_.bigFeet ? 1.8f : 1.0f;
            const Color footColor = s_.plan == Plan::Bird ? leg : foot;
            kit_.Ellipsoid(n, footP + Vec3{0, 0, 0.04f * fs}, {0.055f, 0.028f, 0.075f * fs}, footColor, 7, 4);
        }
        // Arms (or wings, or flippers) hang from the shoulders.
        for (int side = -1; side <= 1; side += 2) {
            const float sx = float(side);
            // The pivot lies within the body's half width, so the limb stays attached while a clip
            // turns it.
            Vec3 shoulder = bodyC_ + Vec3{sx * bodyR_.x * 0.85f, bodyR_.y * 0.35f, 0.02f};
            int n = kit_.AddNode(side > 0 ? "Arm_L" : "Arm_R", body_, shoulder);
            arms_.push_back(n);
            if (s_.plan == Plan::Bird) {
                Quat q = Quat::AxisAngle({1, 0, 0}, 20) * Quat::AxisAngle({0, 0, 1}, sx * 8);
                // Mixed with some accent so that a folded wing stands out from a body of the same
                // colour.
                Color wing = Mix(C(s_.body), Hex(s_.accent), 0.25f);
                kit_.Ellipsoid(n, shoulder + Vec3{sx * 0.01f, -0.12f, -0.06f}, {0.05f, 0.17f, 0.17f}, wing, 8,
                               5, q);
            } else {
                Quat q = Quat::AxisAngle({0, 0, 1}, sx * 20);
                // A beaked Upright animal has flippers, which match its body; arms on the others
                // match the legs.
                Color arm = s_.snout == Snout::Beak ? C(s_.body) : C(s_.leg);
                kit_.Ellipsoid(n, shoulder + Vec3{sx * 0.04f, -0.1f, 0.03f}, {0.055f, 0.13f, 0.06f}, arm, 7,
                               5, q);
            }
        }
    }
}

void AnimalBuilder::Tail() {
    // Leaves before a node is made, so tail_ remains -1 and no clip refers to a tail.
    if (s_.tail == Tail::None) return;
    const Color tail = C(s_.tailColor), tip = C(s_.tailTip, s_.tailColor), accent = C(s_.accent);
    // The tail starts above the middle of a four-legged body and low on the others, and at 0.9 of
    // the half depth, so its root stays inside.
    Vec3 base =
        bodyC_ + Vec3{0, s_.plan == Plan::Quadruped ? bodyR_.y * 0.3f : -bodyR_.y * 0.55f, -bodyR_.z * 0.9f};
    tail_ = kit_.AddNode("Tail", body_, base);
    switch (s_.tail) {
        case Tail::None:
            break;
        case Tail::Bushy: {
            Vec3 c = base + Vec3{0, 0.14f, -0.09f};
            Quat q = Quat::AxisAngle({1, 0, 0}, -58);
            Vec3 cc = c;
            // The tip colour goes by height above the tail's centre and not along its length. The
            // tilted shape reaches about 0.18 up, so the part above 0.1 is marked; without a tip
            // colour both are the same.
            kit_.Ellipsoid(tail_, c, {0.085f, 0.085f, 0.2f}, tail, 8, 6, q,
                           [=](Vec3 p, Vec3) { return (p - cc).y > 0.1f ? tip : tail; });
            break;
        }
        case Tail::Ringed: {
            Vec3 c = base + Vec3{0, 0.14f, -0.09f};
            Quat q = Quat::AxisAngle({1, 0, 0}, -58);
            // The long axis after the same turn as the shape, so the rings run square to the tail
            // however it is tilted.
            Vec3 axis = q.Rotate({0, 0, -1});
            Vec3 cc = c;
            kit_.Ellipsoid(tail_, c, {0.085f, 0.085f, 0.22f}, tail, 8, 8, q, [=](Vec3 p, Vec3) {
                float f = engine::Dot(p - cc, axis);
                // One dark and one light ring take about 0.14 together, so a tail 0.44 long shows
                // about three pairs.
                return std::sin(f * 45.0f) > 0.0f ? accent : tail;
            });
            break;
        }
        case Tail::Thin: {
            // Two pieces that meet with the same radius of 0.026, the first going up and back, the
            // second straight up in the tip colour.
            Vec3 a = base, b = base + Vec3{0, 0.1f, -0.09f}, c = b + Vec3{0, 0.13f, 0.0f};
            kit_.Frustum(tail_, a, b, 0.03f, 0.026f, tail, 6);
            kit_.Frustum(tail_, b, c, 0.026f, 0.02f, tip, 6);
            break;
        }
        case Tail::Puff:
            kit_.Ellipsoid(tail_, base + Vec3{0, 0.01f, -0.02f}, {0.065f, 0.065f, 0.06f}, tail, 7, 4);
            break;
        case Tail::Flat: {
            Vec3 c = base + Vec3{0, -0.04f, -0.13f};
            kit_.Ellipsoid(tail_, c, {0.1f, 0.025f, 0.15f}, tail, 8, 4, Quat::AxisAngle({1, 0, 0}, 15));
            break;
        }
        case Tail::Thick: {
            // The height is given in model coordinates and not from the base, so the tail comes
            // down close to the ground whatever the body's height.
            Vec3 end{0, 0.03f, base.z - 0.24f};
            kit_.Frustum(tail_, base, end, 0.08f, 0.03f, tail, 8);
            break;
        }
        case Tail::Tuft: {
            Vec3 end = base + Vec3{0, -0.16f, -0.06f};
            kit_.Frustum(tail_, base, end, 0.02f, 0.015f, tail, 5);
            kit_.Ellipsoid(tail_, end, {0.035f, 0.05f, 0.035f}, tip, 6, 4);
            break;
        }
    }
}

// Makes the two clips from sine curves. The curves repeat when p grows by 1, so the pose at 1
// equals the pose at 0 and a loop has no jump. It needs the recorded nodes, so it runs after the
// shapes are done.
void AnimalBuilder::Clips(const ClipLengths& clips) {
    // A clip takes the length given for its name; a missing entry, zero or a negative length gives
    // the fallback.
    auto length = [&](const char* name, float fallback) {
        auto it = clips.find(name);
        return it != clips.end() && it->second > 0 ? it->second : fallback;
    };
    const engine::Model::Parts& parts = kit_.Parts();
    // The curves describe small moves about the rest position, so Translate gets the node's bind
    // translation along with them.
    auto bind = [&](int node) { return parts.nodes[size_t(node)].translation; };
    const float tau = 2 * kPi;
    {
        ClipKit idle("idle", length("idle", 1.0f), 16);
        idle.Translate(body_, bind(body_), [&](float p) { return Vec3{0, 0.012f * std::sin(tau * p), 0}; });
        // The offset of 0.6 keeps the head slightly out of step with the body, so the two do not
        // move as one block.
        idle.Rotate(head_, [&](float p) { return Quat::AxisAngle({1, 0, 0}, 4 * std::sin(tau * p + 0.6f)); });
        if (tail_ >= 0)
            idle.Rotate(tail_, [&](float p) { return Quat::AxisAngle({0, 1, 0}, 14 * std::sin(tau * p)); });
        for (size_t i = 0; i < arms_.size(); ++i) {
            // Opposite signs make the two arms mirror each other.
            float side = i == 0 ? 1.0f : -1.0f;
            idle.Rotate(arms_[i], [=](float p) {
                return Quat::AxisAngle({0, 0, 1}, side * 5 * std::sin(tau * p));
            });
        }
        kit_.Parts().clips.push_back(idle.Take());
    }
    {
        ClipKit walk("walk", length("walk", 0.8f), 16);
        // The absolute value gives two rises per cycle, one for each step, and never goes below
        // the rest height.
        walk.Translate(body_, bind(body_), [&](float p) {
            return Vec3{0, 0.03f * std::fabs(std::sin(tau * p)), 0};
        });
        walk.Rotate(body_, [&](float p) { return Quat::AxisAngle({0, 0, 1}, 4 * std::sin(tau * p)); });
        // Runs at twice the rate, so the head nods once for each rise of the body.
        walk.Rotate(head_, [&](float p) { return Quat::AxisAngle({1, 0, 0}, 5 * std::sin(2 * tau * p)); });
        if (tail_ >= 0)
            walk.Rotate(tail_, [&](float p) { return Quat::AxisAngle({0, 1, 0}, 22 * std::sin(tau * p)); });
        const float swing = s_.plan == Plan::Quadruped ? 28.0f : 22.0f;
        for (size_t i = 0; i < legs_.size(); ++i) {
            // Diagonal pairs move together: FL with BR, FR with BL.
            float phase = (i == 0 || i == 3) ? 0.0f : 0.5f;
            // A phase of 0.5 is half a cycle and turns the sine's sign around. With two legs the
            // indexes 0 and 1 get different phases, so they step in turn.
            walk.Rotate(legs_[i], [=](float p) {
                return Quat::AxisAngle({1, 0, 0}, swing * std::sin(tau * (p + phase)));
            });
        }
        for (size_t i = 0; i < arms_.size(); ++i) {
            // The reverse of the leg with the same index, which is on the same side, so an arm
            // goes back while its leg goes forward.
            float phase = i == 0 ? 0.5f : 0.0f;
            const bool bird = s_.plan == Plan::Bird;
            float side = i == 0 ? 1.0f : -1.0f;
            walk.Rotate(arms_[i], [=](float p) {
                return bird ? Quat::AxisAngle({0, 0, 1}, side * 18 * std::fabs(std::sin(tau * p)))
                            : Quat::AxisAngle({1, 0, 0}, 20 * std::sin(tau * (p + phase)));
            });
        }
        kit_.Parts().clips.push_back(walk.Take());
    }
}

// Good for one call per builder, since legs_ and arms_ are appended to and not cleared. The clips
// are made before the fitting because FitToSize scales their movements with the shapes.
engine::Model::Parts AnimalBuilder::Build(std::string name, const ClipLengths& clips) {
    Body();
    Head();
    Ears();
    Snout();
    Eyes();
    Legs();
    Tail();
    Clips(clips);
    auto parts = kit_.Finish(std::move(name));
    // 0.95 high, unless the animal would then be wider or longer than 0.9; in that case it is
    // smaller.
    FitToSize(parts, 0.95f, 0.9f);
    return parts;
}

// The 32-bit FNV-1a hash: xor a byte in, then multiply, with unsigned wraparound. The cast to
// uint8_t keeps characters above 127 from being sign-extended, so the result is the same where
// char is signed and where it is not.
uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

}  // namespace

void FitToSize(engine::Model::Parts& parts, float height, float footprint) {
    engine::Bounds b;
    {
        // Needed just to measure the model in its rest pose; the block ends its life before the
        // parts are changed.
        engine::Model probe(parts);
        b = probe.BindBounds();
    }
    // With nothing to measure there is no scale to compute, and the parts stay as they are.
    if (b.empty) return;
    const Vec3 size = b.Size();
    // A flat model has no height to divide by and keeps its scale, but the footprint still
    // applies.
    float s = size.y > 0 ? height / size.y : 1.0f;
    const float wide = std::max(size.x, size.z);
    if (wide * s > footprint) s = footprint / wide;
    for (engine::ModelPrimitive& p : parts.primitives) {
        engine::Bounds nb;
        for (engine::ModelVertex& v : p.vertices) {
            // The same factor on all three axes leaves directions unchanged, so only positions
            // need scaling.
            v.position = v.position * s;
            nb.Add(v.position);
        }
        // The stored bounds describe the old positions and have to be replaced along with them.
        p.bounds = nb;
    }
    // Offsets between nodes shrink with the vertices; otherwise head and limbs would drift away
    // from the body.
    for (engine::ModelNode& n : parts.nodes) n.translation = n.translation * s;
    // Translation keys are lengths and need the same scale, or a small model would bounce too far.
    // Rotation keys do not depend on size.
    for (engine::AnimationClip& c : parts.clips)
        for (engine::AnimationChannel& ch : c.channels)
            if (ch.path == engine::AnimationPath::Translation)
                for (float& v : ch.values) v *= s;
    // Shift through the root node so the model stands on y = 0, centred.
    const Vec3 centre = b.Center() * s;
    // The bounds were measured before scaling, so they are multiplied by s here to match the parts
    // as they now are.
    const Vec3 shift{-centre.x, -b.min.y * s, -centre.z};
    // Children follow their parent, so moving them as well would count the shift twice.
    for (engine::ModelNode& n : parts.nodes)
        if (n.parent < 0) n.translation += shift;
    // A translation key on a root holds the node's whole position, so it needs the shift too, or
    // playing the clip would undo the centring. Values come in threes, x, y and z, and the loop's
    // bound leaves out an incomplete last group.
    for (engine::AnimationClip& c : parts.clips)
        for (engine::AnimationChannel& ch : c.channels)
            if (ch.path == engine::AnimationPath::Translation && parts.nodes[size_t(ch.node)].parent < 0)
                for (size_t i = 0; i + 2 < ch.values.size(); i += 3) {
                    ch.values[i] += shift.x;
                    ch.values[i + 1] += shift.y;
                    ch.values[i + 2] += shift.z;
                }
}

engine::Model::Parts BuildUnit(std::string_view id, std::string_view name, const ClipLengths& clips,
                               Detail detail) {
    const std::string modelName = "Role_" + std::string(id);
    // The result is empty for a name that is not a plant; a name known to both would become the
    // plant.
    if (auto plant = BuildPlantUnit(name, modelName, clips, detail)) return std::move(*plant);
    const auto& all = Catalogue();
    // An exact comparison, case included: "red fox" does not match and falls through to the choice
    // by id.
    for (const Species& s : all)
        if (s.name == name) return AnimalBuilder(s, detail).Build(modelName, clips);
    // Unknown name: a species picked by the id, so the choice is stable.
    const Species& s = all[Fnv1a(id) % all.size()];
    // The model is still named after its own id, so a borrowed species does not show in the name.
    return AnimalBuilder(s, detail).Build(modelName, clips);
}

}  // namespace models
