#pragma once
// The star rewards of one world (popup kind ClearStarAchievePopUp): one row per star achievement
// of the world, in table order, with its star goal, its reward and a take button that is enabled
// only while the goal is reached and the reward not yet taken. A take sends GetAchiReward (424);
// its reply shows the reward, marks it taken and announces granted heroes one popup at a time.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/DungeonType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace eng {
class Object;
}
namespace tk {
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class AchieveTableData;
class Item_IconObj;

class ClearStarAchieveObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/ClearStarAchieveObj";
    enum class State { NotYet, Ready, Taken };
    using AchieveBtnClickDel = std::function<void(const AchieveTableData*)>;

    void Awake() override;
    void set_ClearStarAchieveObj(const AchieveTableData* table, AchieveBtnClickDel del);
    void reset_BtnObj(bool animate);
    void Refresh(bool animate) { reset_BtnObj(animate); }
    void set_BtnNotYet();
    void set_BtnCom();
    void set_BtnRwdCom(bool animate);
    void GetBtnUI();
    void Release();

    const AchieveTableData* achieveTable() const { return m_AchieveTable; }
    State state() const { return m_State; }

    eng::Ref<tk::TextMesh> m_AchieveStarNumText;
    eng::Ref<tk::TouchItem> m_GetBtn;
    eng::Ref<tk::SlicedSprite> m_GetBtnImg;
    eng::Ref<tk::Sprite> m_GetBtnTextImg, m_OutLine;
    eng::Ref<eng::Object> m_GetItemTr, m_ComImg;
    eng::Ref<Item_IconObj> m_ItemIconObj;

private:
    void SetButton(bool enabled, const char* back, int label, bool taken, State state);
    const AchieveTableData* m_AchieveTable = nullptr;
    AchieveBtnClickDel m_Del;
    State m_State = State::NotYet;
    bool m_bEnabled = false;
};

class ClearStarAchievePopControl : public PopupControl {
public:
    static constexpr float kItemWid = 155.f;
    static constexpr int kTutoTake = 30;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void AchieveBtnDel(const AchieveTableData* table);
    void receive_GetAchiReward(const JsonValue& reply);
    void GetUnitPopup();
    void GetUnitPopEndDel(PopResult result, const PopupParam& param);
    // Row i of n, centred on zero.
    static eng::Vector3 get_ItemPos(int index, int total);

    const std::vector<eng::Ref<ClearStarAchieveObj>>& clearStarAchieveList() const { return m_ClearStarAchieveList; }
    DungeonType dungeonType() const { return m_DungeonType; }
    int32_t worldNum() const { return m_nWorldNum; }
    const std::vector<JsonValue>& getUnitList() const { return GetUnitList; }

    eng::Ref<tk::TextMesh> m_TitleText, m_InfoText;
    eng::Ref<eng::Object> m_GetItemTr;
    eng::Ref<tk::TouchItem> m_OkBtn;

private:
    std::vector<eng::Ref<ClearStarAchieveObj>> m_ClearStarAchieveList;
    DungeonType m_DungeonType = DungeonType::Normal;
    int32_t m_nWorldNum = 0;
    const AchieveTableData* m_ReceiveAchieveTable = nullptr;
    std::vector<JsonValue> GetUnitList;
    size_t GetUnitListIDX = 0;
    bool m_bReleased = false;
};

// Registers the popup and its row, ahead of the popup framework's placeholder for the kind.
void RegisterClearStarAchieveLayouts();
