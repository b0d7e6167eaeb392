/*
 * Builds the collection's state from two sources, the catalogue resource and the saved string of
 * unlocked ids, then answers queries on it and carries out unlocks. Loading checks each array
 * element on its own, so one bad entry costs only that entry. The units live by value in one
 * vector and the level and coin lists hold pointers into it, so that vector must not grow, shrink
 * or be reordered once the lists are built. Every unlock path picks a locked unit and hands it to
 * one shared step, which keeps the unit's flag, the saved string and the id list in agreement.
 */
#include "game/collection/UnlockManager.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "game/analytics/GAEvent.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {

constexpr const char* kCatalogue = "Data/UnlockInfo";
constexpr const char* kIconFolder = "Sprites/Animal/AnimalsIcon/";
constexpr const char* kShadowFolder = "Sprites/Animal/AnimalsShadow/";

// The 1-based line on which each element of the root object's "Units" array
// begins, so a problem with a unit can name its line. The text has already
// parsed, so a plain scan that skips strings is enough. Empty when the array
// cannot be found this way (a key spelt with escapes); lines are then left out.
std::vector<int> UnitLines(std::string_view text) {
    std::vector<int> lines;
    int line = 1, depth = 0;
    bool inString = false, escaped = false, inUnits = false, expectElement = false, maybeKey = false;
    std::string token, lastKey;
    for (char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                // Decided at the closing quote, because only the next character that is not blank
                // tells a key from a string value.
                maybeKey = depth == 1;  // a key of the root object if a ':' follows
                continue;
            }
            token += c;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Must run before the quote and bracket handling below, since the character that begins an
        // element may itself be a quote or a bracket. The ']' of an empty array begins nothing and
        // records no line.
        if (expectElement && c != ']') lines.push_back(line);
        expectElement = false;
        if (maybeKey && c == ':') lastKey = token;
        maybeKey = false;
        if (c == '"') {
            inString = true;
            token.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
            // Depth has just been raised, so 2 means an array directly under the root; a "Units"
            // array nested deeper is ignored.
            if (c == '[' && depth == 2 && lastKey == "Units") {
                inUnits = true;
                lines.clear();  // a repeated key: the count check below decides
                expectElement = true;
            }
        } else if (c == '}' || c == ']') {
            // Tested before the decrement: at depth 2 this bracket closes the container itself,
            // while deeper brackets belong to an element.
            if (depth == 2) inUnits = false;
            --depth;
        } else if (c == ',' && inUnits && depth == 2) {
            expectElement = true;
        }
    }
    return lines;
}

// The end of a problem line: what the file gave instead.
std::string Given(const engine::JsonValue& v) {
    return v.Exists() ? ", not " + v.Dump() : ", and it is missing";
}

std::string Where(const std::vector<int>& lines, size_t index) {
    std::string at = std::string(kCatalogue) + ": ";
    if (index < lines.size()) at += "line " + std::to_string(lines[index]) + ": ";
    return at + "Units[" + std::to_string(index) + "]";
}

// One catalogue entry checked: the unit, or nothing (with the line logged)
// when the collection cannot use it.
std::optional<UnlockUnit> CheckedUnit(const engine::JsonValue& e, const std::string& where,
                                      const std::unordered_set<std::string>& seen) {
    if (!e.IsObject()) {
        engine::Log::Error(where + " must be an object, not " + e.TypeName() + "; skipped");
        return std::nullopt;
    }
    UnlockUnit u = engine::FromJson<UnlockUnit>(e);
    // NumericId gives 0 for empty, non-digit or overflowing text, so the one comparison rejects
    // all of these along with 1 and 2. "01003" reads as 1003 and passes.
    if (!e.Get("Id").IsString() || u.NumericId() <= 2) {
        engine::Log::Error(where + ": \"Id\" must be decimal digits naming a number above 2" +
                           Given(e.Get("Id")) + "; skipped");
        return std::nullopt;
    }
    const std::string named = where + " (Id \"" + u.Id + "\")";
    if (seen.count(u.Id)) {
        engine::Log::Error(named + ": the Id repeats an earlier unit; skipped");
        return std::nullopt;
    }
    int unlockType = 0;
    // Read again from the JSON rather than taken from u, where a missing key would look the same
    // as the field's default.
    if (!e.Read("UnlockType", unlockType) ||
        (unlockType != int(UnlockType::Level) && unlockType != int(UnlockType::Coin))) {
        engine::Log::Error(named + ": \"UnlockType\" must be 1 (Level) or 10 (Coin)" +
                           Given(e.Get("UnlockType")) + "; skipped");
        return std::nullopt;
    }
    int value = 0;
    // Only Level units are held to this; a Coin unit passes whatever its Value is.
    if (u.UnlockType == UnlockType::Level && (!e.Read("Value", value) || value < 1)) {
        engine::Log::Error(named + ": \"Value\" of a Level unit must be a level number of 1 or more" +
                           Given(e.Get("Value")) + "; skipped");
        return std::nullopt;
    }
    int unitType = 0;
    if (!e.Read("UnitType", unitType) ||
        (unitType != int(UnitType::Animal) && unitType != int(UnitType::Plant)))
        engine::Log::Warning(named + ": \"UnitType\" should be 1 (Animal) or 5 (Plant)" +
                             Given(e.Get("UnitType")) + "; kept");
    engine::Color ignored;
    if (!e.Get("TipColor").IsString() || !u.TryGetTipColor(ignored))
        engine::Log::Error(named + ": \"TipColor\" must be a hash sign and six hexadecimal digits" +
                           Given(e.Get("TipColor")) + "; its hint marks show black");
    return u;
}

// The catalogue as the collection can use it; empty, with the reason
// logged, when the resource is missing or is not a catalogue.
UnlockUnits LoadCatalogue() {
    UnlockUnits out;
    std::optional<std::string> text = engine::Resources::LoadText(kCatalogue);
    if (!text) return out;  // Resources has named the missing file
    engine::JsonError err;
    std::optional<engine::JsonValue> doc = engine::ParseJson(*text, &err);
    if (!doc) {
        engine::Log::Error(err.ToString(kCatalogue) + "; the collection is empty");
        return out;
    }
    engine::JsonValue units = doc->Get("Units");
    if (!doc->IsObject() || !units.IsArray()) {
        engine::Log::Error(std::string(kCatalogue) +
                           ": line 1: the root must be an object with a \"Units\" array, not " +
                           (doc->IsObject() ? std::string("an object whose \"Units\" is ") + units.TypeName()
                                            : std::string(doc->TypeName())) +
                           "; the collection is empty");
        return out;
    }
    std::vector<int> lines = UnitLines(*text);
    // A differing count means the scan and the parser disagree about the elements, so all line
    // numbers are dropped rather than risk naming a wrong one.
    if (lines.size() != units.Size()) lines.clear();
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < units.Size(); ++i) {
        std::optional<UnlockUnit> u = CheckedUnit(units[i], Where(lines, i), seen);
        if (!u) continue;
        // The id must be recorded before the move below empties the unit. Only accepted units get
        // here, so a skipped entry does not block a later one with the same id.
        seen.insert(u->Id);
        out.Units.push_back(std::move(*u));
    }
    return out;
}

// Yields one piece more than there are separators: "01003_01005" gives two, "a__b" gives three
// with an empty middle, and empty text gives a single empty piece. The result therefore always has
// at least one element.
std::vector<std::string> SplitKeepingEmpty(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// The key is the id alone, so each cache must be used with one folder only. A failed load is
// stored too and is not tried again. Returned references survive later insertions because
// unordered_map does not move its elements when it rehashes.
const UnitSprite& CachedSprite(std::unordered_map<std::string, UnitSprite>& cache, const char* folder,
                               const std::string& id) {
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    UnitSprite s;
    std::string path = folder + id;
    if (std::optional<engine::ImageInfo> info = engine::Resources::LoadImage(path)) {
        s.sprite = path;
        s.width = info->width;
        s.height = info->height;
    }
    return cache.emplace(id, std::move(s)).first->second;
}

}  // namespace

void UnlockManager::Init() {
    // The pointer lists are emptied before the catalogue is replaced, as they point into the old
    // units.
    animalUnitsUnlockByLevel_.clear();
    animalUnitsUnlockByRandom_.clear();
    spritesDic_.clear();
    shadowSpritesDic_.clear();
    unlockedId_.clear();
    unlockInfo_ = LoadCatalogue();

    // Whole ids are compared below, so an id that is merely part of a longer saved one does not
    // count as unlocked.
    unlockedId_ = SplitKeepingEmpty(PlayerPrefsManager::UnlockedUnitId(), '_');
    for (UnlockUnit& u : unlockInfo_.Units)
        u.Unlocked = std::find(unlockedId_.begin(), unlockedId_.end(), u.Id) != unlockedId_.end();

    // Needs only unlockedId_, and lets a save that already holds two ids raise the flags at
    // start-up.
    IdleTipListener();

    for (UnlockUnit& u : unlockInfo_.Units)
        if (u.UnlockType == UnlockType::Level) animalUnitsUnlockByLevel_.push_back(&u);
    // Stable, so units of one level keep their catalogue order run after run.
    std::stable_sort(animalUnitsUnlockByLevel_.begin(), animalUnitsUnlockByLevel_.end(),
                     [](const UnlockUnit* a, const UnlockUnit* b) { return a->Value < b->Value; });
    for (UnlockUnit& u : unlockInfo_.Units)
        if (u.UnlockType == UnlockType::Coin) animalUnitsUnlockByRandom_.push_back(&u);

    // The result screen shows these silhouettes right after a level; have
    // them ready.
    for (const UnlockUnit* u : animalUnitsUnlockByLevel_) GetShadowSpriteById(u->Id);
}

void UnlockManager::IdleTipListener() {
    // ShowAnimalsIdle is the latch. With one saved id nothing happens; the unlock that makes it
    // two sets both flags; at three the latch reads 1 and the call does nothing.
    if (unlockedId_.size() > 1 && PlayerPrefsManager::ShowAnimalsIdle() == 0) {
        PlayerPrefsManager::SetShowAnimalsIdle(1);
        PlayerPrefsManager::SetShowIdleHandTip(1);
    }
}

// The caller must pass a locked unit, since the id is appended without a check for duplicates:
// "01003" becomes "01003_01005".
void UnlockManager::UnlockUnitCommon(UnlockUnit& u) {
    u.Unlocked = true;
    PlayerPrefsManager::SetUnlockedUnitId(PlayerPrefsManager::UnlockedUnitId() + "_" + u.Id);
    // A new animal becomes the player's animal at once.
    PlayerPrefsManager::SetSelectedAnimal(u.Id);
    // Must come before IdleTipListener, which decides by the size of this list.
    unlockedId_.push_back(u.Id);
    IdleTipListener();
    GAEvent::UnlockAnimals();
}

std::string UnlockManager::UnlockAnimalByPassLevel(int passedLevel) {
    for (UnlockUnit& u : unlockInfo_.Units) {
        // The level must match exactly, so passing level 7 does not pick up a locked unit of level
        // 5. One call unlocks at most one unit.
        if (!u.Unlocked && u.UnlockType == UnlockType::Level && u.Value == passedLevel) {
            UnlockUnitCommon(u);
            return u.Id;
        }
    }
    return "";
}

std::string UnlockManager::RandomUnlockAnimal() {
    std::vector<UnlockUnit*> locked;
    for (UnlockUnit* u : animalUnitsUnlockByRandom_)
        if (!u->Unlocked) locked.push_back(u);
    if (locked.empty()) return "";
    // The early return above guarantees a non-empty range. The index needs Range to leave out its
    // upper bound: with three locked units it must be 0, 1 or 2.
    UnlockUnit& u = *locked[size_t(engine::Random::Range(0, int(locked.size())))];
    UnlockUnitCommon(u);
    return u.Id;
}

void UnlockManager::RandomUnlockAnimal(const std::string& rid) {
    // Only the coin list is searched, so the id of a Level unit ends at the warning after the
    // loop.
    for (UnlockUnit* u : animalUnitsUnlockByRandom_) {
        if (u->Id != rid) continue;
        if (u->Unlocked) {
            // Unlocking it again would save its id twice and count it twice.
            engine::Log::Warning("UnlockManager: " + rid + " is already unlocked; nothing to unlock");
            return;
        }
        UnlockUnitCommon(*u);
        return;
    }
    engine::Log::Warning("UnlockManager: no randomly unlocked unit has the id \"" + rid +
                         "\"; nothing unlocked");
}

std::array<std::string, 2> UnlockManager::GetUnlockRolesIdForChest() {
    std::array<std::string, 2> result;
    std::vector<std::string> ids;
    for (const UnlockUnit* u : animalUnitsUnlockByRandom_)
        if (!u->Unlocked) ids.push_back(u->Id);
    // Fixed before the loop because ids shrinks with each draw. From A, B and C, drawing index 1
    // takes B and the second draw is between A and C, so the slots cannot repeat. Nothing is
    // unlocked here.
    const size_t picks = std::min<size_t>(2, ids.size());
    for (size_t slot = 0; slot < picks; ++slot) {
        size_t at = size_t(engine::Random::Range(0, int(ids.size())));
        result[slot] = ids[at];
        ids.erase(ids.begin() + std::ptrdiff_t(at));
    }
    return result;
}

bool UnlockManager::AllAnimalsUnlocked(UnlockType ut) const {
    const std::vector<UnlockUnit*>* list = nullptr;
    if (ut == UnlockType::Coin) list = &animalUnitsUnlockByRandom_;
    if (ut == UnlockType::Level) list = &animalUnitsUnlockByLevel_;
    if (!list) return true;
    // An empty list also gives true, as after a catalogue that failed to load.
    return std::all_of(list->begin(), list->end(), [](const UnlockUnit* u) { return u->Unlocked; });
}

std::array<int, 2> UnlockManager::GetAnimalsUnlockInfo() const {
    std::array<int, 2> counts{0, 0};
    // Counts catalogue units, so saved ids unknown to the catalogue are left out here although
    // UnlockedAnimalsCount includes them.
    for (const auto* list : {&animalUnitsUnlockByLevel_, &animalUnitsUnlockByRandom_})
        for (const UnlockUnit* u : *list) ++counts[u->Unlocked ? 0 : 1];
    return counts;
}

// Relies on the ascending sort by Value. With units at 3 and 5 unlocked and 8 locked, level 5
// returns the unit at 5 although it is unlocked, while level 4 passes over it and returns the one
// at 8.
const UnlockUnit* UnlockManager::GetNearestAnimalUnlockUnitByLevel(int level) const {
    for (const UnlockUnit* u : animalUnitsUnlockByLevel_)
        if (u->Value == level || (u->Value > level && !u->Unlocked)) return u;
    return nullptr;
}

const UnlockUnit* UnlockManager::AnimalLevelUnlockInfo(int index) const {
    // A negative index must be caught before the cast to size_t, which would turn it into a huge
    // position.
    if (index < 0 || index >= AnimalsCountUnlockByLevel()) return nullptr;
    return animalUnitsUnlockByLevel_[size_t(index)];
}

const UnlockUnit* UnlockManager::AnimalRandomUnlockInfo(int index) const {
    if (index < 0 || index >= AnimalsCountUnlockByRandom()) return nullptr;
    return animalUnitsUnlockByRandom_[size_t(index)];
}

// The pointer leads into the catalogue's vector, so it must not be kept across another Init.
const UnlockUnit* UnlockManager::FindUnit(const std::string& id) const {
    for (const UnlockUnit& u : unlockInfo_.Units)
        if (u.Id == id) return &u;
    return nullptr;
}

engine::Color UnlockManager::GetAnimalTipColor(const std::string& id) const {
    // Black is set first because TryGetTipColor leaves its argument untouched when it fails.
    engine::Color c{0, 0, 0, 1};
    if (const UnlockUnit* u = FindUnit(id)) u->TryGetTipColor(c);
    return c;
}

const UnitSprite& UnlockManager::GetSpriteById(const std::string& id) {
    return CachedSprite(spritesDic_, kIconFolder, id);
}

const UnitSprite& UnlockManager::GetShadowSpriteById(const std::string& id) {
    return CachedSprite(shadowSpritesDic_, kShadowFolder, id);
}

}  // namespace pawtrove
