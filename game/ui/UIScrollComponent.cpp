/*
 * Holds the shared part of list rows, which is building the row node from a template, placing it
 * and showing or hiding it, and the table that makes row objects by class name. Apart from
 * LoadItem, the row methods reach the node through ThisRect and tolerate its absence.
 */
#include "game/ui/UIScrollComponent.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"

namespace pawtrove {

namespace {

// Built on first call, so a registration made during static initialisation still finds a
// constructed table. std::less<> lets find and count take a string_view without building a string.
std::map<std::string, UIScrollComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, UIScrollComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

float UIScrollComponent::YPosition() const {
    const engine::RectTransform* rt = engine::RectTransform::Of(ThisRect.Get());
    return rt ? rt->anchoredPosition.y : 0;
}

float UIScrollComponent::XPosition() const {
    const engine::RectTransform* rt = engine::RectTransform::Of(ThisRect.Get());
    return rt ? rt->anchoredPosition.x : 0;
}

void UIScrollComponent::Show() {
    // The flag changes even when the row has no node.
    IsShow = true;
    if (engine::Node* n = ThisRect.Get()) n->SetActive(true);
}

void UIScrollComponent::Hide() {
    IsShow = false;
    if (engine::Node* n = ThisRect.Get()) n->SetActive(false);
}

void UIScrollComponent::InitPosition(engine::Vec2 Position) {
    if (engine::Node* n = ThisRect.Get()) engine::RectTransform::Ensure(*n).anchoredPosition = Position;
}

void UIScrollComponent::LoadItem(const std::string& path, engine::Node* content) {
    ItemPath = path;
    if (!content) {
        engine::Log::Warning("UIScrollComponent: no list content for the row \"" + path + "\"");
        return;
    }
    std::unique_ptr<engine::Node> row = engine::Template::Instantiate(path);
    if (!row) return;  // the template loader has said why
    // The content node takes ownership of the row; ThisRect only refers to it.
    engine::Node* node = content->AddChild(std::move(row));
    ThisRect = node;
    engine::RectTransform::Ensure(*node);
    // Without a UIAnalysis on the template's root node, UIObjects stays as it was.
    if (const UIAnalysis* analysis = node->GetComponent<UIAnalysis>()) UIObjects = analysis->PanelAnalysis();
    IsShow = true;
}

void UIScrollComponentRegistry::Add(std::string_view className, Factory factory) {
    if (className.empty() || !factory) {
        engine::Log::Warning("UIScrollComponentRegistry: a row class needs a name and a factory");
        return;
    }
    // Assigning through the index is what lets a later registration replace an earlier one;
    // emplace would keep the first.
    Factories()[std::string(className)] = std::move(factory);
}

bool UIScrollComponentRegistry::Has(std::string_view className) {
    return Factories().count(className) > 0;
}

std::unique_ptr<UIScrollComponent> UIScrollComponentRegistry::Create(std::string_view className) {
    auto it = Factories().find(className);
    return it == Factories().end() ? nullptr : it->second();
}

void UIScrollComponentRegistry::Remove(std::string_view className) {
    auto it = Factories().find(className);
    if (it != Factories().end()) Factories().erase(it);
}

}  // namespace pawtrove
