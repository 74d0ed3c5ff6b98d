#pragma once
// The counter-attack menu (107, "UI_RH/CounterAttackUI/CounterAttack"), opened as a bottom-bar tab
// from the lobby. It holds the challenge tower's entry (`MenuBtn2`: the saved tower party loaded,
// ChlTwGetLst (617) asked and the tower's screen (118) opened on its reply) and the league's
// (`MenuBtn3`: the saved league party loaded, BloodsEnter (1800) asked and the league's main screen
// (109) opened on its reply). It saves its form before a battle, so it comes back after one and,
// back from a league fight, reopens the league at once.
#include "ui/UIBase.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk

class UICounterAttack : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::CounterAttack;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/CounterAttack";
    static constexpr int kTowerEntry = 2;
    static constexpr int kLeagueEntry = 3;

    void BringIn() override;
    void Save_UI() override;

    void OnClickMenu(int index);

    eng::Ref<tk::TouchItem> MenuBtn2, MenuBtn3;
    eng::Ref<tk::TextMesh> TxtBtnTitle2, TxtBtnTitle3;
};

void RegisterCounterAttackLayout();
