/*
 * Places half-transparent pulsing markers over a list of board cells. Awake builds a pool of
 * hidden markers from a template, SetTips uses one per cell and grows the pool when it runs short,
 * and FixedUpdate scales the visible ones up and down. TipPanels and pulses_ are parallel lists,
 * so an index means the same marker in both. HideTip switches off only the parent node, so the
 * markers keep their own active state until the next SetTips.
 */
#include "game/puzzle/board/AnimalsTipMgr.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/collection/UnlockManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

// Each channel is two hex digits in either case, so "#C878FF" gives 200, 120 and 255, or about
// 0.784, 0.471 and 1. out is written only after all six digits pass, so a failed parse leaves it
// as it was.
bool ParseHtmlColor(const std::string& text, engine::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    int v[3];
    for (int k = 0; k < 3; ++k) {
        int value = 0;
        for (int d = 0; d < 2; ++d) {
            char ch = char(std::tolower(static_cast<unsigned char>(text[size_t(1 + 2 * k + d)])));
            int digit = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        v[k] = value;
    }
    out = {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, 1};
    return true;
}

void AnimalsTipMgr::Awake() {
    if (!Content) Content = GetNode()->Find("Content");
    if (!Content) Content = GetNode()->CreateChild("Content");
    TipColors.clear();
    for (const std::string& text : TipColorStr) {
        engine::Color c;
        if (ParseHtmlColor(text, c))
            TipColors.push_back(c);
        else
            engine::Log::Error("AnimalsTipMgr: tip colour \"" + text + "\" is not #RRGGBB");
    }
    // Stops at the first marker that can't be built; the pool would not grow and the loop would
    // never end.
    while (int(TipPanels.size()) < kPreparedMarkers)
        if (!AddMarker()) break;
}

engine::Node* AnimalsTipMgr::AddMarker() {
    std::unique_ptr<engine::Node> marker = engine::Template::Instantiate(TipPanel);
    if (!marker) return nullptr;
    // Kept because the pulse overwrites localScale: FixedUpdate multiplies this size by the phase.
    markerScale_ = marker->localScale;
    marker->SetActive(false);
    engine::Node* raw = Content->AddChild(std::move(marker));
    TipPanels.emplace_back(raw);
    pulses_.emplace_back();
    return raw;
}

void AnimalsTipMgr::Init(int w, int h) {
    if (!Content) Awake();
    Content->localPosition = SceneMgr::BoardOffset(w, h);
}

engine::Color AnimalsTipMgr::GetTipColor() const {
    if (PlayerPrefsManager::SelectedAnimalOrPlant() == 0)
        return TipColors.empty() ? engine::Color{0.784f, 0.471f, 1.0f, 1} : TipColors.front();
    return UnlockManager::Instance().GetAnimalTipColor(PlayerPrefsManager::SelectedAnimal());
}

void AnimalsTipMgr::SetTips(const std::vector<GameLevel::CellPos>& cells) {
    if (!Content) Awake();
    Content->SetActive(true);
    engine::Color color = GetTipColor();
    color.a = 0.5f;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (k >= TipPanels.size() && !AddMarker()) break;
        engine::Node* marker = TipPanels[k].Get();
        if (!marker) continue;
        // Rows run toward negative z: cell (2, 3) lands at x = 2 and z = -3 times SceneItemSize,
        // relative to Content.
        marker->localPosition.x = SceneMgr::SceneItemSize * float(cells[k].x);
        marker->localPosition.z = -SceneMgr::SceneItemSize * float(cells[k].y);
        // A marker that is already on keeps its phase even when it moves to another cell, so
        // refreshing the tips doesn't restart the pulse.
        bool wasActive = marker->ActiveSelf();
        marker->SetActive(true);
        if (auto* renderer = marker->GetComponentInChildren<engine::MeshRenderer>()) renderer->color = color;
        if (!wasActive) {
            // A marker that comes up starts its pulse from nothing.
            marker->localScale = {0, 0, 0};
            pulses_[k] = Pulse{};
        }
    }
    for (size_t k = cells.size(); k < TipPanels.size(); ++k)
        if (TipPanels[k]) TipPanels[k]->SetActive(false);
}

void AnimalsTipMgr::FixedUpdate() {
    // The pulse draws the eye to where the player may claim.
    for (size_t k = 0; k < TipPanels.size() && k < pulses_.size(); ++k) {
        engine::Node* marker = TipPanels[k].Get();
        // Tests the whole hierarchy, so the pulses pause while HideTip has Content switched off.
        if (!marker || !marker->ActiveInHierarchy()) continue;
        Pulse& p = pulses_[k];
        // The direction changes only at the ends: from 0, steps of 0.02 reach full size in about
        // 50 physics steps and take about as many back.
        if (p.cur >= 1)
            p.dir = -kPulseStep;
        else if (p.cur <= 0)
            p.dir = kPulseStep;
        p.cur += p.dir;
        marker->localScale = markerScale_ * p.cur;
    }
}

void AnimalsTipMgr::HideTip() {
    if (Content) Content->SetActive(false);
}

int AnimalsTipMgr::ShownCount() const {
    if (!Content || !Content->ActiveSelf()) return 0;
    int n = 0;
    for (const auto& m : TipPanels)
        if (m && m->ActiveSelf()) ++n;
    return n;
}

}  // namespace pawtrove
