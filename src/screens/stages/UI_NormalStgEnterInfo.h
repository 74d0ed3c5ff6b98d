#pragma once
// The stage information screen: one stage before the player enters it (name, description, stars,
// the boss and the other monsters, the drops, the stamina cost, the entries left of limited
// dungeons) with its three ways out: start (on to the party screen), sweep (clear tickets, once or
// several times) and help request. One class behind two screen kinds: NormalStageInfoEnter (31,
// normal stages) and EliteStageInfoEnter (32, elite, tribe, capture, daily, equipment and
// time-tower stages). It shows the stage selected in GameData::SelectStage.
#include <cstdint>
#include <vector>

#include "data/DungeonType.h"
#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "screens/stages/StageEnemyList.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class SlicedSprite;
class TextMesh;
class TouchItem;
class ScrollArea;
}  // namespace tk
class Item_IconObj;
class FreeCompanyMonIcon;
class StageTableData;
class ShopTableData;
class VIPTableData;
enum class PopResult : int32_t;
class PopupParam;

// Registers the layouts of screens 31 and 32 unless a layout is already registered there.
void RegisterStageInfoLayouts();

class UI_NormalStgEnterInfo : public UIBase {
public:
    // Names of the layout's parts (the optional ones may be missing).
    static constexpr const char* kStageStart = "StageStart";
    static constexpr const char* kSweep = "SweepObj/Sweep";
    static constexpr const char* kSweep10 = "SweepObj/Sweep10";
    static constexpr const char* kBackBtn = "BackBtn";
    static constexpr const char* kOutPosBtn = "OutPosBtn";
    static constexpr const char* kRequestBtn = "RequestBtn";

    void Awake() override;
    void Update() override;

    // ---- screen operations ----
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override { return true; }

    // ---- building and refreshing ----
    void set_StageData();
    void set_LimitEnterText();
    void set_BotBtn();
    void set_EventIcon();
    void reset_RequestBtn();

    // ---- buttons ----
    void TouchCmdBtn();
    void StageStartUI();
    void StageStart();
    void SweepUI();
    void SweepUI10();
    void Call_SweepUI(int32_t runs);
    void RequestBtnUI();
    void backBtnUI();

    // ---- grid positions (integer arithmetic) ----
    static eng::Vector3 get_MonIconPos(int32_t cnt, int32_t total) { return stageenemies::MonIconPos(cnt, total); }
    static eng::Vector3 get_ItemIconPos(int32_t i, int32_t count);
    // The party screen kind a dungeon type opens.
    static UI_InfoType PartyScreenFor(DungeonType type);

    int32_t stageIndex() const { return m_nStageIndex; }
    void stageIndex(int32_t v) { m_nStageIndex = v; }
    int32_t leftCount() const { return m_nLeftCount; }
    int32_t enterSweepCount() const { return m_EnterSweepCount; }

    // ---- fields, in the game's order ----
    int32_t m_nStageIndex = 0;
    eng::Ref<tk::TextMesh> m_LimitEnterText;
    eng::Ref<tk::TextMesh> m_LimitEnterTitleText;
    int32_t m_nLeftCount = 0;
    const StageTableData* m_StageData = nullptr;
    eng::Ref<tk::TextMesh> m_StageTitle;
    std::vector<eng::Ref<tk::Sprite>> m_aStar;
    eng::Ref<tk::TextMesh> m_EnemyInfoText, m_GetItemInfoText;
    eng::Ref<eng::Object> m_BossIconTr;
    std::vector<eng::Ref<Item_IconObj>> m_aEnemyList;
    eng::Ref<eng::Object> m_EnemyTr;
    std::vector<eng::Ref<Item_IconObj>> m_aGetItemList;
    eng::Ref<eng::Object> m_GetItemTr;
    eng::Ref<tk::ScrollArea> m_GetItemScroll;
    eng::Ref<tk::TextMesh> m_NeedWtBell;
    eng::Ref<eng::Object> m_SweepObj;
    eng::Ref<tk::TouchItem> m_StageStart, m_Sweep, m_Sweep10, m_BackBtn, m_OutPosBtn, m_RequestBtn;
    eng::Ref<tk::TextMesh> m_SweepText;
    eng::Ref<tk::TextMesh> m_SweepBtnCount;
    eng::Ref<tk::TextMesh> m_Ticket;
    eng::Ref<tk::Sprite> m_TicketImg, m_itTypeIcon, m_btnCmdText;
    eng::Ref<eng::Object> m_ResetPriceObj;
    eng::Ref<tk::TextMesh> m_StgInfoTextLabel;
    eng::Ref<tk::TextMesh> m_RequestBtnText;
    eng::Ref<tk::SlicedSprite> m_LeftCountObjBack;
    eng::Ref<FreeCompanyMonIcon> m_BossIconObj;
    int32_t m_EnterSweepCount = 0;
    eng::Vector3 m_ResetImgTextPos{-26.f, 0.f, -1.f};
    eng::Ref<eng::Object> evtIconObj;
    eng::Ref<eng::Object> ClearInfoObj;
    eng::Ref<tk::TextMesh> TxtClearInfoTitle;
    std::vector<eng::Ref<tk::TextMesh>> TxtClear;

private:
    void Bind();
    void set_UIText();
    void set_EnemyList();
    void set_GetItemList();
    void SetClearInfo();
    void StopAutoRetry();
    DungeonType Type() const;
    int32_t NeedPoint() const;
    int32_t get_CaptureResetPrice() const;
    int32_t get_EliteResetGobell() const;
    bool World1Cleared();
    void resetPopResult(PopResult result, const PopupParam& param);
    void resetCapturePopResult(PopResult result, const PopupParam& param);
    void receiveCntResetDel(const JsonValue& data);
    void receiveCaptureCntResetDel(const JsonValue& data);
    void RequestPopResult(PopResult result, const PopupParam& param);
    void MoveRequestPopResult(PopResult result, const PopupParam& param);
    void Receive_RequestUpload(const JsonValue& data);
    void Receive_RequestUploadResultCode(const JsonValue& data);

    bool m_bBound = false;
    bool m_bButtonsBound = false;
};
