#pragma once
// The lobby: screen 24 over the 3D lobby map (map 1). It brings the map in behind the loading
// overlay, stands the twelve building plates on the map's anchors and opens the mode a chosen
// building leads to after the camera flies in, walks the player's own hero where the floor is
// tapped (through the socket: the hero walks when the server's list brings its new end), shows the
// other players' heroes as the socket's lists bring them, with their chat in bubbles, and shows
// at most one popup per arrival.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/NetRequest.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "data/wire/Json.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
class ChattingData;
class Dungeon_UIBtn;
class LobbyUnit;
class LobbyUnitData;
class UILobbyToDoList;

class LobbyUI3 : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/LobbyUI";
    static constexpr int32_t kLobbyMapId = 1;
    static constexpr int kButtonCount = 12;
    static constexpr float kFlyInSeconds = 0.8f;
    static constexpr float kFlyInShare = 0.6f;
    static constexpr float kLoadPollSeconds = 0.1f;
    static constexpr float kTouchRange = 3000.f;
    static constexpr float kSpinDegrees = 3.f;     // per unit of horizontal drag
    static constexpr float kTapDragSeconds = 0.2f;  // a touch moving longer is a drag, not a tap
    static constexpr float kDecalScale = 0.05f;
    static constexpr float kPanelOpenX = 111.f, kPanelClosedX = -132.f, kPanelSlideSeconds = 0.2f;
    static constexpr const char* kDecalEvolution6 = "Lobby_decal_00_1";
    static constexpr const char* kDecalEvolution7 = "Lobby_decal_00_2";
    static constexpr const char* kDecalChallenger = "Lobby_decal_00_3";
    static constexpr int32_t kCounterAttackLevel = 40;
    static constexpr int kTutoBuildingBase = 17;
    static constexpr int kTutoStory = 1, kTutoTap = 12, kTutoBro = 53, kTutoEventPanel = 54;
    static constexpr const char* kGround = "Dimension_Ter_Pre";
    static constexpr const char* kGroundWinter = "Dimension_Ter_winter_Pre";

    // Lines for a run's trace ("lobby: +<user> <name>", "lobby: -<user>", "bubble: <name>: <text>");
    // names and texts come from other players, so the sink escapes them.
    static std::function<void(std::string_view line)> onTrace;
    // Puts the lobby in place of the minimal screen 24 (the client program does; the in-process
    // harness still boots to the minimal one).
    static void RegisterLayout();

    LobbyUI3();
    ~LobbyUI3() override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

    void BringIn() override;
    void refreshValue() override {}
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;

    // A control of the layout by name, at any depth.
    eng::Object* Part(const char* name) const;

    bool EventUIOpen() const { return m_bEventUIOpen; }
    void OpenEventUI();
    // The to-do panel on the layout (none when the layout lacks it).
    UILobbyToDoList* toDoList() const;
    bool checkMenuEnter(int32_t nLimitLv, int32_t nKeepOutIndex);
    // The unlock level of a building while the player is below it, else 0.
    int32_t getEnterLv(int32_t type) const;
    void set_TouchLock(bool bLock);
    void releaseEntryLock();
    bool touchLocked() const { return m_bTouchLock; }
    // The rewarded-ad button's start and end: touches locked while a video is in hand.
    void ShowAdStartDel();
    void ShowAdEndDel();

    // ---- buildings ----
    void makeBtn();
    void BtnList_Refresh();
    void TouchUIObj(eng::Object* building);
    void RunUIOpenAni();
    void openUI();
    void GuildBtnUI();
    const std::vector<eng::Ref<Dungeon_UIBtn>>& buttons() const { return m_DungeBtns; }

    // ---- heroes ----
    void UserUnitMove(const eng::Vector3& target);
    void UpdateUnitCheck();
    void SetUnit(const LobbyUnitData& record);
    void MakeUnit(const LobbyUnitData& record);
    void unitLoadCompleteDel(const std::string& name);
    void ReleaseUnit(int64_t userId);
    void AllDeleteUnit();
    void Recv_Chat(const ChattingData& line);
    LobbyUnit* unit(int64_t userId) const;
    size_t unitCount() const { return UnitobjDic.size(); }
    // False while loading, true once loaded; absent when not asked for.
    const std::map<std::string, bool>& assetNames() const { return unitAssetNames; }

    // The hero under the current press and its turning (3 degrees per unit of horizontal drag);
    // a drag cancels the tap that would play its main skill.
    void TouchMoveUpdate();
    eng::Object* selectedUnit() const { return m_selectUnitObj.get(); }
    // The decal under a lobby hero (absent or empty when it has none).
    eng::Object* unitDecal(int64_t userId) const;

    // ---- side buttons ----
    void CounterAttackBtnUI();
    void RefreshCntAtkLock();
    void SpecialEventUI();
    void Challenge7BtnUI();
    void ComeBackUserRewardUI();
    void OnClick_MonthPackage();
    void update_PackageBtn();
    void Touch_GameCenterBtn();
    void Touch_ArchiveBtn();
    void Touch_SocialShareBnt();
    void OnClick_XMasGacha();
    void XMasGachaRewardReceive(const JsonValue& reply);
    void GetUnitPopup();

    // ---- popups ----
    void check_FirstPopup();
    void OpenNewsUI();
    void NewCloseDel();

    // ---- state ----
    bool m_bLoadCom = false;
    bool m_bAniPlay = false;
    bool m_bTouchLock = false;
    // The entry request that took the touch lock, until it is answered or given up.
    std::optional<NetRequest> m_entryAsked;
    bool DeleteFlag = false;
    bool m_bEventUIOpen = false;
    bool m_bOpenNew = false;
    bool isMakeUnitLowOption = false;
    bool m_bArchiveIcon = false;
    bool touchMoveOn = false;
    int32_t m_selectType = 0;
    // Heroes granted by the seasonal draw, shown one popup at a time: [hero id, count, 0] entries
    // and the reply's "SoStnLog" entries.
    std::vector<JsonValue> GetUnitList;
    size_t GetUnitListIDX = 0;
    // Event icons over the story and counter-attack buttons, under the first kind of each.
    struct EventIcons;
    std::unique_ptr<EventIcons> dic_evtIconObj;

private:
    eng::Routine checkLoadingEnd();
    eng::Routine flyIn(eng::Vector3 target);
    eng::Routine slidePanel(eng::Object* panel, eng::Vector3 from, eng::Vector3 to);
    void StartLoadWait();
    void BtnTouch_Update();
    void HeroTouch_Update();
    void playMainSkill(eng::Object* hero);
    void stopTouchMove();
    void bindButtons();
    void layoutRightColumn();
    void refreshBadges();
    void refreshEvents();
    void decorateUnit(int64_t userId, const LobbyUnitData& record, eng::Object* model);
    void setUIOpen(UI_InfoType type);
    static void Trace(std::string_view line);


    std::map<int64_t, eng::Ref<LobbyUnit>> UnitobjDic;
    std::map<std::string, bool> unitAssetNames;
    std::vector<eng::Ref<Dungeon_UIBtn>> m_DungeBtns;
    std::vector<eng::Ref<eng::Object>> m_btnObjs;
    eng::Ref<eng::Object> m_selectObj;
    eng::Ref<eng::Object> m_selectUnitObj;
    eng::Ref<eng::Object> m_selectUnitTrans;
    std::map<int64_t, eng::Ref<eng::Object>> unitBotEffectDic;
    eng::Ref<eng::Object> m_TouchLockObj;
    int m_chatKey = 0;
    eng::RoutineId m_loadWait{};
    bool m_loadWaitRunning = false;
    eng::RoutineId m_panelSlide{};
    bool m_panelSlideRunning = false;
};
