#pragma once
// The plunder replay (17, "UI_RH/TownUI/TownBattleUI_RH"): the opponent's rooms side by side, each
// against the player's own room of the same index, played one after another in index order from
// the 1204 reply the town manager holds, then the rewards (popup 18). Outcomes and rewards are the
// server's; the screen only animates them.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "social/town/TownRecords.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

class Item_IconObj;
class PvPPlayerInfo;
class TownBattleUnitCon;
enum class TownBattleRoomState : int32_t;
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// One room of the replay: its type, the lock for the opponent's level, both sides' power and the
// unit stage on the same object.
class TownBattleRoomObj : public eng::Component {
public:
    void Awake() override;

    // `slot` none: a room the reply does not name, shown empty and never fought.
    void set_TownBattleRoom(const TownBattleData* slot, int32_t townIndex);
    void set_LockRoom(int32_t level);
    void set_EmptyRoom(TownType type);
    void set_Room(TownType type);
    void set_BattleData(float startDelay);
    void set_NoneBattle();
    TownBattleRoomState get_TownBattleRoomState() const;
    void Release();

    bool bLoadCom() const;
    TownBattleResult result() const { return m_TownBattleData ? m_TownBattleData->townResult() : TownBattleResult::None; }
    // The town manager's slot: it lives until the next plunder, after the replay has gone.
    const TownBattleData* townBattleData() const { return m_TownBattleData; }
    TownBattleUnitCon* unitCon() const { return m_TownBattleUnitCon.get(); }

    eng::Ref<TownBattleUnitCon> m_TownBattleUnitCon;
    eng::Ref<eng::Object> m_CenterTr, m_LockObj;
    eng::Ref<tk::Sprite> m_TitleTextImg, m_RoomBackImg, MakeIconImg;
    eng::Ref<tk::TextMesh> m_LockLevelText, m_EnemyBattlePointText, m_MyBattlePointText, CenterTitleText;

private:
    const TownBattleData* m_TownBattleData = nullptr;
};

class TownBattleUI : public UIBase {
public:
    enum class TownBattleState : int32_t { None = 0, Init = 1, Start = 2, Battle = 3, End = 4, Result = 5 };
    static constexpr UI_InfoType kInfoType = UI_InfoType::TownBattleUI;
    static constexpr const char* kLayout = "UI_RH/TownUI/TownBattleUI_RH";
    static constexpr float m_fStartDelay = 4.f;
    static constexpr float kEndPause = 1.f, kCloseTime = 0.5f;

    // The live replay screen: the room stages' zoom and its callbacks read it.
    static eng::Ref<TownBattleUI> instance;

    void Awake() override;
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Update() override;

    void set_Init();
    void set_TownBattleState(TownBattleState state);
    void SkipBtnUI();
    void Touch_ReceiveBtn();
    void PopupResultTownAttack(PopResult result, const PopupParam& param);
    void Release();

    TownBattleState townBattleState() const { return m_TownBattleState; }
    void townBattleState(TownBattleState s) { m_TownBattleState = s; }
    float runTime() const { return m_fRunTime; }
    const TownBattleUserData* townBattleUserData() const { return m_TownBattleUserData; }
    const std::vector<eng::Vector3>& RoomPosLst() const { return m_RoomPosLst; }
    // The room view of that index; null for an index without one.
    TownBattleRoomObj* room(int32_t index) const;

    std::array<eng::Ref<TownBattleRoomObj>, TownBattleUserData::kSlots> m_TownRoomObjArr;
    std::array<eng::Ref<PvPPlayerInfo>, 2> m_PlayerInfoArr;
    eng::Ref<tk::TouchItem> SkipBtn, ReceiveBtn;
    eng::Ref<eng::Object> m_ItemTr;
    std::vector<eng::Ref<tk::Sprite>> RewardIconLst;
    std::vector<eng::Ref<tk::TextMesh>> RewardTextLst;
    std::vector<eng::Ref<eng::Object>> RoomObjLst;

private:
    void BattleSkip();
    void CloseMove();
    void ShowRewardPanel(bool on);
    eng::Object* RewardPanel() const;

    TownBattleState m_TownBattleState = TownBattleState::None;
    float m_fRunTime = 0.f;
    const TownBattleUserData* m_TownBattleUserData = nullptr;
    std::vector<eng::Vector3> m_RoomPosLst;
};

// The plunder's rewards (popup 18): one item icon per gain, centred when five or fewer.
class TownAttackResultPopControl : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::TownAttackResultPopUp;
    static constexpr float m_fItemWid = 90.f, m_fItemGap = 10.f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    eng::Vector3 get_Pos(int index, int total) const;

    const std::vector<eng::Ref<Item_IconObj>>& getItemList() const { return m_GetItemList; }

    eng::Ref<tk::TextMesh> m_TitleText, m_InfoText;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_ItemTr;
    eng::Ref<tk::TouchItem> m_OkBtn;

private:
    std::vector<eng::Ref<Item_IconObj>> m_GetItemList;
};

void RegisterTownBattleLayouts();
