#pragma once
// Special skills: the five slot rows of the skills tab (a paid random draw proposes a skill for a
// slot), the commit popup (commit the proposal, keep the current skill, or draw again at 90 %) and
// the book of every special skill. A draw and a commit are server requests (MonRdSpcIdx 519,
// MonCmtSpcIdx 520); the proposal lives on the server and in UnitData::SvSpSkillIdx until a
// commit or keep reply comes back without it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class SkillTableData;
class TextLabel;
class TextReSize;
class Unit_IconObj;
class UnitData;

// One skill shown with its icon, name and description (the book's rows, the commit popup's two).
class UnitSpSkillBookListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/UnitSpSkillBookListItem";

    void Awake() override;
    void setData(const SkillTableData* data);
    void Release();

    const SkillTableData* m_Data = nullptr;
    eng::Ref<tk::Sprite> m_SkillIcon;
    std::string m_sIconAssetName;
    eng::Ref<TextLabel> m_skillName;  // may be absent in a layout
    eng::Ref<TextLabel> m_skillInfo;

private:
    void Bind();
    void skillTextureCompDel(const std::string& name);
    bool m_bBound = false;
};

// One special skill slot of the skills tab; sends the draw request.
class UnitSpSkillListItem : public eng::Component {
public:
    // Draw kinds of MonRdSpcIdx.
    static constexpr int32_t kKeep = 0;
    static constexpr int32_t kDraw = 1;
    static constexpr int32_t kRetry = 2;

    void Awake() override;
    void initData(UnitData* hero, int32_t slot, int32_t openLv);
    void Release();
    void set_UnitSpSkillListItem();
    void TouchCommand();
    void Result_SkillBuyAsk(PopResult result, const PopupParam& param);
    void Recv_RdSpcIdx(const JsonValue& data);
    void Result_SkillComit(PopResult result, const PopupParam& param);
    void OpenSkPopup();
    void sendDraw(int32_t kind);

    UnitData* m_pUnitData = nullptr;
    int32_t m_nOpenLv = 0;
    int32_t m_nSkIdx = 0;
    const SkillTableData* m_pSkillTableData = nullptr;
    eng::Ref<eng::Object> m_openObj;
    eng::Ref<tk::TouchItem> m_CommandBtn;
    eng::Ref<tk::Sprite> m_CommandSprite;
    eng::Ref<tk::TextMesh> m_privceText;
    eng::Ref<eng::Object> m_SaleIcon;
    eng::Ref<eng::Object> m_lockMaskObj;
    eng::Ref<eng::Object> m_closeSkillIcon;
    eng::Ref<tk::TextMesh> m_closeText;
    eng::Ref<tk::Sprite> m_SkillIcon;
    std::string m_sIconAssetName;
    eng::Ref<tk::TextMesh> m_skillName;
    eng::Ref<TextLabel> m_skillInfo;
    eng::Ref<tk::TextMesh> TxtSkillLevel;
    bool m_bInit = false;

private:
    void Bind();
    void skillTextureCompDel(const std::string& name);
    bool m_bBound = false;
};

// The commit popup (PopUpUI UnitSpSkillComitPopup 52). It answers the row's callback: Yes after a
// commit, No with 0 for keep, OK with 2 for a retry. The device back key does nothing here: keep
// would throw away a paid proposal, and the plain OK answer carries no draw kind.
class UnitSpSkillComitPopup : public PopupControl {
public:
    static constexpr double kRetryRate = 0.9;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void TouchBackButton() override {}

    void InitResultUI();
    void SetChangeUI(bool result);
    void Touch_YesSkill();
    void Touch_NoSkill();
    void Touch_RetryRandSkill();
    void Recv_CmtSpcIdx(const JsonValue& data);

    int32_t Price = 0;
    bool SaleFlag = false;
    eng::Ref<eng::Object> RandAniParent, RandResultParent;
    int32_t m_nSpcSkIdx = 0;
    UnitData* m_nUnitData = nullptr;
    eng::Ref<tk::TouchItem> StopBtn, RetryBtn, ComitBtn, CancleBtn;
    eng::Ref<tk::TextMesh> ChangeAskText, MainTitleText;
    eng::Ref<eng::Object> resultEffect;
    std::array<eng::Ref<tk::TextMesh>, 2> TitleLst;
    eng::Ref<eng::Object> SaleObject;
    eng::Ref<tk::TextMesh> PriceText;
    eng::Ref<eng::Object> UnitIconParent;
    eng::Ref<Unit_IconObj> m_unitIcon;
    std::array<eng::Ref<eng::Object>, 2> ResultSkilParent;
    std::array<eng::Ref<UnitSpSkillBookListItem>, 2> SkillIcon;

    // Set by a draw from a row or a retry; read and cleared by the next popup's first
    // initialisation, which then shows the reduced retry price.
    static inline bool RetryFlag = false;

private:
    void Bind();
};

// The book of every special skill (PopUpUI UnitSpSkillBookPopup 51).
class UnitSpSkillBookPopup : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void setList();
    void makePartyList();

    eng::Ref<tk::ScrollArea> m_scrollList;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TouchItem> m_OutBtn;
    eng::Ref<tk::TextMesh> m_title;
    std::vector<eng::Ref<UnitSpSkillBookListItem>> m_SkillList;
    float START_Y = 160.f;
    int32_t ListHei = 155;
    float listPos_x = 0.f, listPos_y = 0.f, listPos_z = 0.f;
};

// The rows' and popups' layouts; the popups replace their minimal stand-ins.
void RegisterSpSkillLayouts();
// The layout of one special skill slot row, for the skills tab's panel.
eng::Object* BuildSpSkillListItem(eng::Object* parent, const std::string& name, float y);
