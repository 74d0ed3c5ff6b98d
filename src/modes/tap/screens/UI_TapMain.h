#pragma once
// The tap skill screen (96, "UI_RH/TapUI/TapMainUI"): the three tap skills with their level, cost
// and effect, each bought a level or ten at a time ("UI_RH/TapUI/TapSkillListItem"), the special
// tap skills with their effect ("UI_RH/TapUI/TapSpSkillListItem"), the unspent points and the
// reset. Every number is TapManager's; a level changes only once the server took it.
#include <cstdint>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class TapTableData;
class TapSpSkillTableData;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// One tap skill's row: level, cost and effect, and the +1 and +10 buttons.
class TapSkillListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/TapUI/TapSkillListItem";
    // The +1 button's place: raised beside the +10 button while that shows.
    static constexpr float kLvUpX = 176.f, kLvUpZ = -10.f, kLvUpRaisedY = 25.f;

    void Awake() override;
    void set_TapSkillData(const TapTableData* row);
    void updateData();
    // A purchase of `levels`: sent when that many points are unspent and no purchase is on its way.
    void TouchLvUpBtn(int32_t levels);
    void reciveLvUp(const JsonValue& reply);

    const TapTableData* m_pTableData = nullptr;
    eng::Ref<tk::Sprite> m_skillIcon, m_TapNameSp;
    eng::Ref<tk::TextMesh> m_tapLvInfoText, m_useGaugeText, m_tapInfoText;
    eng::Ref<tk::TouchItem> m_tapLvUpBtn, m_tapLvUp10Btn;
    int32_t m_nUpNum = 0;
    eng::Vector3 m_lvUpBtnPos{kLvUpX, 0.f, kLvUpZ};
};

// One special tap skill's row: icon, name and effect at the special tap's level.
class TapSpSkillListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/TapUI/TapSpSkillListItem";

    void Awake() override;
    void set_TapSpSkillData(const TapSpSkillTableData* row);
    void updateData();

    const TapSpSkillTableData* m_pTableData = nullptr;
    eng::Ref<tk::Sprite> m_skillIcon;
    eng::Ref<tk::TextMesh> m_TapName, m_tapInfoText;
};

class UI_TapMain : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::TapMainUI;
    static constexpr const char* kLayout = "UI_RH/TapUI/TapMainUI";
    // The tutorial's bit of the first visit, and its touch targets.
    static constexpr int32_t kFirstVisitBit = 0x80000;
    static constexpr int kTutoPoints = 40, kTutoSpLvUp = 41, kTutoSpTitle = 42;
    static constexpr float kTapRowStep = 132.f, kSpRowTop = 100.f, kSpRowStep = 125.f;

    void BringIn() override;
    void refreshValue() override;

    void TouchResetBtn();
    void resetPopResult(bool yes);
    void reciveReset(const JsonValue& reply);
    void reciveSetTabUI(const JsonValue& reply);

    eng::Ref<tk::TextMesh> m_haveTapPointTitle, m_tapPointInfoText, m_spSkTitleText, m_spSkInfoText, m_haveSkPoint;
    eng::Ref<tk::TouchItem> m_resetBtn;
    eng::Ref<eng::Object> m_AtkSkillListTrans, m_spSkillListTrans;
    eng::Ref<tk::ScrollArea> m_tapSpSkillScrollList;
    eng::Vector3 m_mylistPos;
    std::vector<eng::Ref<TapSkillListItem>> m_TapTypeItemList;
    std::vector<eng::Ref<TapSpSkillListItem>> m_SpSkillItemList;

private:
    void Build();
};

// Whether a tap-level request is on its way (the level and reset buttons wait for it).
bool TapRequestPending();
