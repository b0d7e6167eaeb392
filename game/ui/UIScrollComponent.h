#pragma once
// One row of a recycling list (UIScrollViewY). A row is a plain object that
// owns one row node under the list's content; the list creates a handful of
// them and re-targets them at other data indices as the player scrolls.
//
// A row class derives from UIScrollComponent and registers itself under its
// class name, which list templates give as "ClassName":
//     UIScrollComponentRegistry::Register<RankItem>("RankItem");
// (from a registration function that start-up calls, as screens do).
//
// Contract of the three operations a row defines:
//   Load(Content)                      build the row node, usually LoadItem(path, Content)
//   RefleshItem(ID, Position, reflesh) show data index ID at Position: set ItemID,
//                                      InitPosition(Position), and when reflesh is
//                                      true redraw what the row shows
//   RefleshSelf()                      redraw for the current ItemID
// The list moves rows only through RefleshItem, and reads a row's place back
// from YPosition, so a row must put itself where it is told.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/ui/UIAnalysis.h"

namespace pawtrove {

class UIScrollComponent {
  public:
    virtual ~UIScrollComponent() = default;

    UIObjectMap UIObjects;
    std::string ItemPath;
    engine::Ref<engine::Node> ThisRect;
    bool IsShow = false;
    int32_t ItemID = 0;

    virtual void Load(engine::Node* Content) = 0;
    virtual void RefleshItem(int32_t ID, engine::Vec2 Position, bool refleshItem) = 0;
    virtual void RefleshSelf() = 0;
    virtual void Update() {}

    // The row's anchored position (0 without a row node).
    float YPosition() const;
    float XPosition() const;
    void Show();
    void Hide();
    void InitPosition(engine::Vec2 Position);
    // Instantiates the row template at `path` under `content` and takes it as
    // this row: ThisRect, UIObjects from its UIAnalysis, IsShow true. A
    // missing template is logged and leaves the row without a node.
    void LoadItem(const std::string& path, engine::Node* content);
};

class UIScrollComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<UIScrollComponent>()>;

    template <class T>
    static void Register(std::string_view className) {
        Add(className, [] { return std::unique_ptr<UIScrollComponent>(std::make_unique<T>()); });
    }
    // A later registration under the same name replaces the earlier one.
    static void Add(std::string_view className, Factory factory);
    static bool Has(std::string_view className);
    // A new row object, or nullptr when no class has that name.
    static std::unique_ptr<UIScrollComponent> Create(std::string_view className);
    static void Remove(std::string_view className);
};

}  // namespace pawtrove
