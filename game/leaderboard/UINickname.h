#pragma once
// The nickname dialog, shown over the rank screen until the player has
// chosen a name. A name is taken when it is not empty, not only spaces and
// not the text "null" (which the save store uses for "none"); it is stored
// as typed and sent to the server. Leaving the dialog without a name leaves
// the rank screen too.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class NicknameInputField;

class UINickname : public UIBase {
  public:
    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> Submit;
    engine::Ref<engine::Node> InputName;
    engine::Ref<engine::Node> HomeBtn;
    bool HideWithAni = false;

    // Whether a typed text is taken as a nickname.
    static bool IsAcceptedNickname(const std::string& text);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void Update() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    static void RegisterScreen();

  private:
    NicknameInputField* Field() const;
    void CloseWithRank();
};

}  // namespace pawtrove
