#pragma once
// The hero information window (screen 29): one hero, owned or not yet summoned, with its model
// (turned by a drag, a tap opens the model popup), name, grade, stars, soul stones, skills with
// their tooltip and preview link, the skins of a hero not summoned yet, and the where-to-get rows
// of its soul stones. It reads the hero from GameData's selections each time it comes to the top.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/rows/HeroTables.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class InfoUIStarObj;
class Navigation_Obj;
class SkinInfoObj;
class TextLabel;
class UnitSkinTableData;

class SoStone_NaviWindow : public UIBase {
public:
    static constexpr float rotateSpeed = 30.f;
    static constexpr float kTapTurnLimit = 5.f;  // degrees in one update
    static constexpr int m_nNormalFontSize = 25;
    static constexpr int m_nSmallFontSize = 20;
    static constexpr const char* skinOn = "skin_3";
    static constexpr const char* skinOff = "skin_4";
    static constexpr float kNaviRowStep = 60.f;
    static constexpr float kNaviContentStep = 80.f;
    static constexpr size_t kSlots = UnitTableData::kSkillSlots;

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;
    void OutEvent();

    void set_UnitInfo();
    void make_Navigation(ShopType shopType, int row);
    void make_Navigation(const StageData& stage, int row);
    void make_Navigation(MoneyType data, int row);
    static eng::Vector3 get_NaviPos(int idx) { return {0.f, -kNaviRowStep * float(idx), -10.f}; }
    void updatePageSprite();
    void load_UnitAsset(int skin);
    void release_UnitAsset();
    void load_SkillAsset();
    void release_SkillAsset();
    void unitLoadComDel(const std::string& name);
    void skillLoadComDel(const std::string& name);

    // ---- handlers ----
    void Touch_SkillInfo(size_t slot);
    void touch_SkillDown(size_t slot);
    void touch_SkillRelease();
    void Touch_UnitBoard();
    void TouchArrow(tk::TouchItem* button);
    void OnClick_GoShop();
    void touch_UnitDown();
    void touch_UnitRelease();
    void touch_UnitUpdate();

    // The plus number a promotion grade shows beside the name (0: none).
    static int PlusNumOf(int grade);
    // Name plate colours by promotion grade (the hero info popup's too); grade 0 and grades above
    // 11 keep the plate's colour (false).
    static bool PlateColour(int grade, eng::Color& out);

    // ---- state ----
    const UnitTableData* m_UnitTableData = nullptr;
    int32_t m_nUnitPieceNum = 0;
    int32_t m_nAnyUnitPieceNum = 0;
    int32_t m_nNeedPieceNum = 0;
    int32_t m_nEvolNum = 0;
    int32_t m_nSelectSkinNum = 0;
    int32_t m_nLevel = 0;
    int32_t m_nGrade = 0;
    std::vector<const UnitSkinTableData*> m_skinList;
    std::vector<eng::Ref<tk::Sprite>> m_pageSpriteList;
    std::vector<eng::Ref<Navigation_Obj>> m_aList;
    std::string m_UnitAssetName;
    std::vector<std::string> m_SkillAssetName;
    std::vector<std::string> m_SkillAssetRequests;  // asked for, given back on close
    eng::Ref<eng::Object> m_UnitObj;
    bool m_bRelease = false;
    bool m_bPopup = false;
    eng::Vector2 touchMovePos;

    // ---- layout parts ----
    eng::Ref<tk::TouchItem> m_TouchArea, BtnBoard, BtnClose, BtnGoShop, m_BtnLeft, m_BtnRight;
    eng::Ref<eng::Object> m_UnitTr;
    eng::Ref<InfoUIStarObj> m_StarObj;
    eng::Ref<tk::TextMesh> m_PieceCaption, m_AnyPieceCaption, m_NeedCaption;
    eng::Ref<tk::TextMesh> m_PieceNum, m_AnyPieceNum, m_NeedNum;
    eng::Ref<tk::TextMesh> m_NameText;
    eng::Ref<TextLabel> m_NameLabel;
    eng::Ref<tk::Sprite> m_PlusSprite, m_NamePlate, m_AtkTypeSprite;
    eng::Ref<eng::Object> m_NaviTr, m_NaviTemplate;
    eng::Ref<tk::ScrollArea> m_NaviScroll;
    eng::Ref<eng::Object> m_PageTr, m_PageObj, m_SkinBtnObj;
    eng::Ref<SkinInfoObj> m_SkinInfoObj;
    std::array<eng::Ref<tk::TouchItem>, kSlots> m_SkillIcon{}, m_SkillInfoIcon{};
    std::array<eng::Ref<tk::Sprite>, kSlots> m_SkillTex{};
    eng::Ref<eng::Object> m_ToolTip, m_ToolTipArrow;
    eng::Ref<tk::SlicedSprite> m_ToolTipBack;
    eng::Ref<tk::TextMesh> m_ToolTipTitle;
    eng::Ref<TextLabel> m_ToolTipBody;

private:
    void Bind();
    void SetNameLabel(const std::string& text);
    bool m_bBound = false;
};

void RegisterNaviWindowLayout();
