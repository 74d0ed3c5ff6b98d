#pragma once
// The town screen (15, "UI_RH/TownUI/TownUI_RH"): the player's work rooms side by side, each a
// panel walking through its own states, the plunders left, and the buttons to the town's rules,
// the plunder log and the plunder targets. It is opened once a 1200 reply has filled the rooms.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "ui/UIBase.h"

class TownRoomObj;
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk

class TownUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::TownUI;
    static constexpr const char* kLayout = "UI_RH/TownUI/TownUI_RH";
    static constexpr float m_fUpdateCnt = 1.f;

    TownUI();
    ~TownUI() override;

    void Awake() override;
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Update() override;

    void TownMakeBtnClickDel(TownRoomObj& room, int32_t hours);
    void InfoBtnUI();
    void DefenceInfoBtnUI();
    void AttackBtnUI();
    void Release();

    // The panel of that room number; null for 0 and numbers without a panel.
    TownRoomObj* townRoomObj(int32_t townIndex) const;
    int32_t userPoint() const { return m_nUserPoint; }

    std::array<eng::Ref<TownRoomObj>, 4> m_TownRoomObjArr;
    eng::Ref<tk::TouchItem> m_InfoBtn, m_DefenceInfoBtn, m_AttackBtn;
    eng::Ref<tk::TextMesh> m_LeftAttackText;

private:
    void ShowUserPoint();
    struct Badges;
    int32_t m_nUserPoint = 0;
    float m_fCheckTime = 0.f;
    std::unique_ptr<Badges> dic_evtIconObj;
};

void RegisterTownLayouts();
