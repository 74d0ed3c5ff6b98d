#pragma once
// The counter-attack stage list (162, "UI_RH/StageUI/UI_CtAtkStgEnterInfo"): every counter-attack
// stage as a row, the selected one open with its description, boss, drops, extra-reward chest and
// enemy-list button. The player starts the selected stage through the party screen (33) or, with
// three stars on it, sweeps it with clear tickets (40). Opened from the counter-attack menu and,
// after a counter-attack battle, from the results.
//
// Rows (`Item_CtAtkStg`, "UI_RH/ListItem/CtAtkStgListItem") stand 120 apart; the rows after the
// selected one leave room for its open part. A row takes a tap only while the finger stays within
// 20 pixels of its press (a larger move scrolls the list).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class CtAtkDropData;
class FreeCompanyMonIcon;
class Item_IconObj;
class StageExtraRewardObj;
class StageTableData;
class TextLabel;
class TextReSize;
enum class PopResult;
struct PopupParam;

class Item_CtAtkStg : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/CtAtkStgListItem";
    static constexpr const char* OnImgName = "CommonBG_52";
    static constexpr const char* OffImgName = "CommonButton_nOff";
    static constexpr float kTapSlop = 20.f;
    using Del_voidselect = std::function<void(int32_t stageIndex)>;

    static void RegisterLayout();

    void Awake() override;
    void OnDestroy() override;

    void set_Data(const StageTableData* stage, Del_voidselect select);
    void make_RewardIconObj(const CtAtkDropData& drop);
    void set_select(bool selected);
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    void Touch_CtAtkEnemyMonLst();
    void Release();

    const StageTableData* StgData = nullptr;
    Del_voidselect delSelect;
    eng::Ref<TextReSize> TxtStgName;
    eng::Ref<tk::TextMesh> TxtEnterPoint, TxtRewardText, m_EnemyInfoText;
    eng::Ref<TextLabel> TxtTltInfoText;
    eng::Ref<StageExtraRewardObj> StgExtRwd;
    eng::Ref<eng::Object> InfoParentObj;
    eng::Ref<tk::TouchItem> BtnStg, BtnEnemyLstPop;
    eng::Ref<tk::Sprite> ImgBtnStg, BossOutLine;
    std::array<eng::Ref<eng::Object>, 3> StarLst;
    eng::Ref<Item_IconObj> BossThumIcon;
    eng::Ref<eng::Object> TrRewardObjLst;
    std::vector<eng::Ref<Item_IconObj>> RewardObjLst;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> BottomDecoTrans;
    std::array<eng::Ref<eng::Object>, 2> LeftRightImg;
    float BottomYPos = 0.f;
    bool m_binit = false;
    bool bTouch = false;
    eng::Vector3 touchStartPos;
    // The description as the row shows it (continuation lines indented) and its line count.
    int infoLines() const { return m_nInfoLines; }

private:
    void Bind();
    bool m_bBound = false;
    int m_nInfoLines = 0;
};

class UI_CtAtkStgEnterList : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::UI_CtAtkStgLst;
    static constexpr const char* kLayout = "UI_RH/StageUI/UI_CtAtkStgEnterInfo";
    static constexpr const char* ReStgItemPath = Item_CtAtkStg::kLayout;
    static constexpr float STG_ITEM_YSIZE = 120.f;
    static constexpr float kFirstRowY = 149.f;
    static constexpr float kTweenTime = 0.2f;

    void Awake() override;
    void Update() override;
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;

    void set_TextData();
    void make_StgItem();
    void set_selectStgBtn(int32_t stageIndex);
    void check_OpenEvent(Item_CtAtkStg* moved);
    void Touch_gameStart();
    void Touch_ClrTk1();
    void Touch_ClrTk10();
    void set_ClrTk(int32_t tickets);
    void ResultGoInven(PopResult answer, const PopupParam& param);
    void Touch_OutEvent();

    eng::Ref<tk::TouchItem> BtnClTk1, BtnClTk10, BattleStartBtn, ExtBtn;
    eng::Ref<tk::TextMesh> TxtClrTkTlt, TxtClrTkHavePoint, TxtClrTkCount;
    eng::Ref<eng::Object> TrStgList;
    std::array<eng::Ref<tk::Sprite>, 2> ClrTkImgLst;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    int32_t m_EnterSweepCount = 0;
    std::vector<eng::Ref<Item_CtAtkStg>> StgBtnLst;
    eng::Ref<Item_CtAtkStg> selectStgBtn;

private:
    void Bind();
    // The alchemy bag has room; else the question whether to open the inventory.
    bool BagRoom();
    bool m_bBound = false;
};

void RegisterCtAtkStgLayouts();
