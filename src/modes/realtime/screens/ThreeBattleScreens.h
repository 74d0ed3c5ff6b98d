#pragma once
// The screens that lead into a three-tower PvP fight:
// - ThreeBattle_SetParty (134): the player picks exactly three heroes (filterable by job), sees
//   today's free entries and asks for a random match or invites a friend by nickname.
// - ThreeBattle_GameEnter (135): the player's three heroes and power beside the rival's, "Waiting.."
//   until the rival is known, then a five-second countdown that starts the fight.
// - ThreeBattleOverTimePop (popup 47): the notice that a fight against the computer went into
//   overtime; it closes itself after about two seconds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class RankUserData;
class Unit_IconObj;

// Three hero models standing at anchors, each loaded by its asset id (as decimal text).
class ThreeBattleModels {
public:
    static constexpr int32_t kSlots = 3;
    // Slot i shows asset ids[i] (0: nothing); a slot whose id changed lets its model go first.
    void set(const std::array<int32_t, kSlots>& ids, const std::array<eng::Ref<eng::Object>, kSlots>& anchors,
             const std::array<eng::Ref<eng::Object>, kSlots>& effects);
    void release();
    const std::array<int32_t, kSlots>& ids() const { return m_ids; }
    eng::Object* model(int32_t slot) const { return m_models[size_t(slot)].get(); }

private:
    void loaded(int32_t slot, const std::string& name, eng::Object* anchor);
    std::array<int32_t, kSlots> m_ids{};
    std::array<std::string, kSlots> m_names;
    std::array<eng::Ref<eng::Object>, kSlots> m_models;
    // Each load's answer is for the slot's asset as it was asked; a later change ignores it.
    std::array<uint32_t, kSlots> m_serial{};
};

class ThreeBattle_SetParty : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ThreeBattle_SetParty;
    static constexpr const char* kLayout = "UI_RH/ThreeBattleUI/ThreeBattle_SetParty";
    static constexpr float START_X = -230.f, START_Y = 170.f, TERM = 115.f;
    static constexpr int32_t kColumns = 5, kTypeButtons = 4, kPartySize = 3, kCombieIcons = 4;
    static constexpr int32_t kAllTab = 3;
    // The tutorial flag bit of the first visit and the story it starts.
    static constexpr int32_t kFirstEntryBit = 8388608;
    static constexpr const char* kFirstEntryStory = "FIRST_PVP_ENTER";

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    void DeviceBackBtn() override;
    void OnDestroy() override;

    void set_InOutPartyUnit(Unit_IconObj* icon);
    void click_TypeBtn(int32_t button);
    void BattleStartUI();
    // The invitation: popup 42 takes a friend's nickname, FriendIdCheck sends it.
    void TouchInvite();
    void FriendIdCheck(const std::string& name, const PopupTextCheckReturn& reply);
    void TouchRule();

    const std::vector<int32_t>& party() const { return partyUnitTableList; }
    const std::vector<eng::Ref<Unit_IconObj>>& unitList() const { return m_aUnitList; }
    int32_t currentType() const { return m_CurrentType; }
    float contentLength() const;
    const ThreeBattleModels& models() const { return m_models; }
    int32_t freeCount() const { return m_nFreeCount; }
    // The friend room: both buttons hidden, the party sent by itself at the deadline.
    bool friendMode() const { return m_bFriendMode; }

    std::array<eng::Ref<tk::TouchItem>, kTypeButtons> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, kTypeButtons> m_aTypeBtnSp, m_aTypeTextSp;
    eng::Ref<tk::TouchItem> m_BtnStart, m_BtnInvite, m_BtnRule;
    eng::Ref<tk::TextMesh> m_UserName, m_PartyPower, m_Wtbell, m_RankTitle;
    eng::Ref<eng::Object> m_wtbellObj, m_UnitListTr, m_UserIconTr;
    eng::Ref<tk::ScrollArea> m_Scroll;
    std::array<eng::Ref<eng::Object>, kPartySize> unitPos, m_Effect;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> m_aUserCombieIcon;
    eng::Ref<eng::Object> FriendMatchObj;
    eng::Ref<tk::TextMesh> ChoiceText, TimerText;

private:
    void Bind();
    void set_FriendMode(bool on);
    void UpdateFriendMode();
    void make_UnitList();
    void sort_UnitList();
    void set_TypeBtn();
    void set_PartyData();
    void BattleStart();
    void Release();

    std::vector<int32_t> partyUnitTableList;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    ThreeBattleModels m_models;
    int32_t m_CurrentType = kAllTab;
    int32_t m_nFreeCount = 0;
    int32_t m_nShownLines = 1;
    bool m_bBound = false;
    bool m_bFriendMode = false;
    bool m_bFriendWatch = false;  // the opponent is known: the friend-match watchdog runs
};

class ThreeBattle_GameEnter : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ThreeBattle_GameEnter;
    static constexpr const char* kLayout = "UI_RH/ThreeBattleUI/ThreeBattle_GameEnter";
    static constexpr float kCountSeconds = 5.f;
    static constexpr float kFriendCheckSeconds = 2.f;
    static constexpr const char* kWaiting = "Waiting..";

    void BringIn() override;
    void Update() override;
    void OnDestroy() override;
    bool Check_BackKeyEvent() override { return false; }

    // The rival shown, or "Waiting.." without one; the countdown starts again at 5.
    void setEnemyData(const RankUserData* rival);
    const RankUserData* enemyData() const { return m_pEnemyData; }
    float count() const { return m_nCount; }
    const std::string& countText() const { return cntStr; }

    eng::Ref<tk::TextMesh> m_UserName, m_PartyPower, m_RivalName, m_RivalPartyPower, m_countText;
    std::array<eng::Ref<eng::Object>, 3> m_aPartyTr, m_aPartyEffect, m_aRivalPartyTr, m_aRivalPartyEffect;

private:
    void Bind();
    ThreeBattleModels m_mine, m_rival;
    const RankUserData* m_pEnemyData = nullptr;
    float m_nCount = kCountSeconds;
    std::string cntStr;
    float FriendOutCheckTimer = 0.f;
    bool m_bBound = false;
    bool m_bStarted = false;
};

class ThreeBattleOverTimePop : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::ThreeBattleOverTimePop;
    void initPopUp(std::optional<PopupData> popupData) override;
    void Update() override;

    eng::Ref<tk::TextMesh> infoText;
    eng::DateTime PopupTime;
};
