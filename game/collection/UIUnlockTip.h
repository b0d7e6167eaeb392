#pragma once
// The new-animal card, opened after every unlock (a level passed or
// skipped, a random buy in the collection, a chest's grand prize). Whoever
// opens it shows it first and then sends "UnlockMessage" / "UnlockId" with
// the animal's id: the card takes an id only while its panel is active, so
// an id sent to a closed card is not shown by a later opening.
//
// It drops in (0.35 s), and the back key may claim it only once it has
// landed; "ClaimBtn" claims it at any time. Claiming plays "Close", drops
// the card out (0.35 s) and then switches the panel off and sends
// "UnlockTip" / "Claimed" (the result screen's progress bar moves on to
// the next animal when it hears it).
//
// Under the icon stands the animal's name from the catalogue; the
// catalogue names its animals in English only, so the name shows to
// players reading English and the line stays empty for the others.
#include <string>

#include "game/collection/DropTip.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

class UIUnlockTip : public DropTip {
  public:
    static constexpr const char* kClaimedMsg = "UnlockTip";
    static constexpr const char* kClaimedKey = "Claimed";

    UIUnlockTip() : DropTip(UITagType::UIUnlockTip, UILayer::Middle, false) {}

    engine::Ref<engine::Node> RoleIcon, RoleName, ClaimBtn;
    // The animal on show, "" until an id arrives.
    std::string UnlockId;

    void ReceiveMessage() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // The name the card shows for the unit of that id: its catalogue name
    // for a player reading English, else "".
    static std::string ShownName(const std::string& id);

  protected:
    void OnGone() override;

  private:
    void ShowAnimal(const std::string& id);
};

}  // namespace pawtrove
