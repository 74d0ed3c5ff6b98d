/*
 * Shows one hero, owned or not yet summoned, with its soul stone counts, skills, model and a list
 * of places to get more pieces. BringIn wires the buttons once and then calls set_UnitInfo, which
 * reads the selection from GameData, fills the window and requests the model and skill textures.
 * Those arrive later in unitLoadComDel and skillLoadComDel, which check m_bRelease and the asset
 * name before using them. backPopUp gives the assets back and sets m_bRelease. Save_UI and Load_UI
 * keep the hero and the list position across a screen change.
 */
#include "screens/heroes/SoStone_NaviWindow.h"

#include <algorithm>
#include <cmath>

#include "app/AssetManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "screens/heroes/UnitBoardMain.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/SkinInfoObj.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitSkillView.h"
#include "screens/heroes/Unit_SkillObj.h"
#include "screens/items/Navigation_Obj.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

constexpr int kCaptionPiece = 40, kCaptionAnyPiece = 43, kCaptionNeedNext = 41, kCaptionNeedSummon = 42;  // UnitUIText
constexpr int kCountFormat = 1;                                                                            // UnitUIText

using ui::SetText;

std::string SlotPath(const char* part, size_t slot) { return std::string(part) + std::to_string(slot); }

}  // namespace

// Returns false for a grade outside 1 to 11 and leaves `out` untouched, so the caller must not use
// the colour then; set_UnitInfo leaves the plate as it is.
bool SoStone_NaviWindow::PlateColour(int grade, eng::Color& out) {
    switch (grade) {
        case 1: out = eng::Color::FromBytes(190, 202, 255); return true;
        case 2: case 3: out = eng::Color::FromBytes(34, 161, 0); return true;
        case 4: case 5: out = eng::Color::FromBytes(17, 196, 255); return true;
        case 6: case 7: case 8: out = eng::Color::FromBytes(166, 71, 255); return true;
        case 9: case 10: case 11: out = eng::Color::FromBytes(255, 222, 0); return true;
        default: return false;
    }
}

// The step of a grade within its plate colour: grades 6, 7 and 8 share one colour and give 0, 1
// and 2. It has to stay in step with the bands in PlateColour.
int SoStone_NaviWindow::PlusNumOf(int grade) {
    switch (grade) {
        case 3: case 5: case 7: case 10: return 1;
        case 8: case 11: return 2;
        default: return 0;
    }
}

// Only the shop button is wired here. The other handlers wait for the first BringIn.
void SoStone_NaviWindow::Awake() {
    Bind();
    if (tk::TouchItem* shop = BtnGoShop.get())
        ui::Bind(shop, this, &SoStone_NaviWindow::OnClick_GoShop);
}

// Looks up the window's parts by their path in the layout. Awake, BringIn and Load_UI all call it,
// so whichever runs first does the work and m_bBound turns the later calls into no-ops.
void SoStone_NaviWindow::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_TouchArea = ui::Optional<tk::TouchItem>(r, "m_TouchArea");
    BtnBoard = ui::Optional<tk::TouchItem>(r, "BtnBoard");
    BtnClose = ui::Optional<tk::TouchItem>(r, "BtnClose");
    BtnGoShop = ui::Optional<tk::TouchItem>(r, "BtnGoShop");
    m_BtnLeft = ui::Optional<tk::TouchItem>(r, "m_SkinBtnObj/m_BtnLeft");
    m_BtnRight = ui::Optional<tk::TouchItem>(r, "m_SkinBtnObj/m_BtnRight");
    m_SkinBtnObj = ui::Optional<eng::Object>(r, "m_SkinBtnObj");
    m_UnitTr = ui::Optional<eng::Object>(r, "m_UnitTr");
    m_StarObj = ui::Optional<InfoUIStarObj>(r, "m_StarObj");
    // The star row uses its own node as the transform that carries the stars.
    if (InfoUIStarObj* stars = m_StarObj.get()) stars->m_StarTr = &stars->transform();
    m_PieceCaption = ui::Optional<tk::TextMesh>(r, "Piece/Caption");
    m_AnyPieceCaption = ui::Optional<tk::TextMesh>(r, "AnyPiece/Caption");
    m_NeedCaption = ui::Optional<tk::TextMesh>(r, "NeedPiece/Caption");
    m_PieceNum = ui::Optional<tk::TextMesh>(r, "Piece/Num");
    m_AnyPieceNum = ui::Optional<tk::TextMesh>(r, "AnyPiece/Num");
    m_NeedNum = ui::Optional<tk::TextMesh>(r, "NeedPiece/Num");
    m_NamePlate = ui::Optional<tk::Sprite>(r, "NamePlate");
    // The name's node is read twice: as the text mesh, for font size and position, and as the
    // label, for line wrapping and width.
    m_NameText = ui::Optional<tk::TextMesh>(r, "NamePlate/m_NameLabel");
    m_NameLabel = ui::Optional<TextLabel>(r, "NamePlate/m_NameLabel");
    m_PlusSprite = ui::Optional<tk::Sprite>(r, "NamePlate/m_PlusSprite");
    m_AtkTypeSprite = ui::Optional<tk::Sprite>(r, "NamePlate/m_AtkTypeSprite");
    m_NaviScroll = ui::Optional<tk::ScrollArea>(r, "NaviScroll");
    m_NaviTr = ui::Optional<eng::Object>(r, "NaviScroll/m_NaviTr");
    m_PageTr = ui::Optional<eng::Object>(r, "m_SkinBtnObj/m_PageTr");
    m_PageObj = ui::Optional<eng::Object>(r, "m_SkinBtnObj/m_PageTr/m_PageObj");
    m_SkinInfoObj = ui::Optional<SkinInfoObj>(r, "m_SkinInfoObj");
    // Slot 0 is found at "Skills/Skill0", with its picture at "Skills/Skill0/Tex" and its info
    // button at "Skills/Skill0/Info".
    for (size_t i = 0; i < kSlots; ++i) {
        m_SkillIcon[i] = ui::Optional<tk::TouchItem>(r, SlotPath("Skills/Skill", i).c_str());
        m_SkillTex[i] = ui::Optional<tk::Sprite>(r, (SlotPath("Skills/Skill", i) + "/Tex").c_str());
        m_SkillInfoIcon[i] = ui::Optional<tk::TouchItem>(r, (SlotPath("Skills/Skill", i) + "/Info").c_str());
    }
    m_ToolTip = ui::Optional<eng::Object>(r, "ToolTip");
    m_ToolTipBack = ui::Optional<tk::SlicedSprite>(r, "ToolTip/Back");
    m_ToolTipArrow = ui::Optional<eng::Object>(r, "ToolTip/Arrow");
    m_ToolTipTitle = ui::Optional<tk::TextMesh>(r, "ToolTip/Title");
    m_ToolTipBody = ui::Optional<TextLabel>(r, "ToolTip/Body");
}

void SoStone_NaviWindow::BringIn() {
    UIBase::BringIn();
    Bind();
    // In front of the screen below, which stays shown behind the window.
    object()->transform().setLocalPosition({0.f, 3.f, -1200.f});
    // Has to be cleared before set_UnitInfo requests assets, since both load callbacks drop their
    // answer while it is set.
    m_bRelease = false;
    UIManager::instance().BringIn_PreUI();
    // The handlers are added once per window; bringing it in again must not register them a second
    // time.
    if (!m_bInit) {
        m_bInit = true;
        if (tk::TouchItem* area = m_TouchArea.get()) {
            area->AddPress(ui::Reply(this, &SoStone_NaviWindow::touch_UnitDown));
            area->AddRelease(ui::Reply(this, &SoStone_NaviWindow::touch_UnitRelease));
        }
        ui::Bind(BtnBoard, this, &SoStone_NaviWindow::Touch_UnitBoard);
        for (const auto* arrow : {&m_BtnLeft, &m_BtnRight}) {
            // The handler keeps its own reference to the button, because TouchArrow tells left
            // from right by comparing it with m_BtnRight.
            eng::Ref<tk::TouchItem> button = *arrow;
            ui::Bind(button, this, [button](SoStone_NaviWindow& me) { me.TouchArrow(button.get()); });
        }
        for (size_t i = 0; i < kSlots; ++i) {
            if (tk::TouchItem* icon = m_SkillIcon[i].get()) {
                icon->AddPress(ui::Reply(this, [i](SoStone_NaviWindow& me) { me.touch_SkillDown(i); }));
                icon->AddRelease(ui::Reply(this, &SoStone_NaviWindow::touch_SkillRelease));
            }
            ui::Bind(m_SkillInfoIcon[i], this, [i](SoStone_NaviWindow& me) { me.Touch_SkillInfo(i); });
        }
        ui::Bind(BtnClose, this, &SoStone_NaviWindow::OutEvent);
    }
    SetText(m_PieceCaption, TextData::UnitUIText.get(kCaptionPiece));
    SetText(m_AnyPieceCaption, TextData::UnitUIText.get(kCaptionAnyPiece));
    // An owned hero needs pieces for its next evolution, an unsummoned one for being summoned, so
    // the caption follows the same choice as the count in set_UnitInfo.
    SetText(m_NeedCaption, TextData::UnitUIText.get(GameData::SelectedUnit ? kCaptionNeedNext : kCaptionNeedSummon));
    set_UnitInfo();
}

// Fills the whole window from the current selection. An owned hero in GameData::SelectedUnit comes
// before the id in SelectedUnsummonedUnit; with neither, the method returns with the navigation
// list emptied. It can run repeatedly, as it first removes the rows of the last run and the load
// methods release what they held.
void SoStone_NaviWindow::set_UnitInfo() {
    ui::DestroyRows(m_aList);
    UserMain& user = UserMain::instance();
    const TableDataManager& tables = TableDataManager::instance();
    m_nAnyUnitPieceNum = int32_t(user.playerPoint(MoneyType::AnySoStn));
    const UnitData* unit = GameData::SelectedUnit;
    if (!unit && GameData::SelectedUnsummonedUnit == 0) return;

    if (unit) {
        m_UnitTableData = unit->unitTableData();
        m_nUnitPieceNum = unit->piece();
        // Stays 0 when the hero is at its highest evolution or the table has no row for the next
        // one.
        m_nNeedPieceNum = 0;
        if (unit->evolutionNum() < DefineClass::MAX_UNIT_EVOLUTION_NUM)
            if (const UnitEvolutionTableData* next = tables.get_UnitEvolutionTableData(unit->evolutionNum() + 1))
                m_nNeedPieceNum = next->needPieceNum;
        // Evolution 0 is shown as 3 in the star row; higher evolutions are passed on as they are.
        m_nEvolNum = unit->evolutionNum() == 0 ? 3 : unit->evolutionNum();
        m_nLevel = unit->level();
        m_nGrade = unit->upgradeNum();
        m_nSelectSkinNum = unit->useSkinNo();
        // An owned hero is shown in the skin it wears. The empty list hides the skin buttons below
        // and makes TouchArrow do nothing.
        m_skinList.clear();
    } else {
        const int32_t id = GameData::SelectedUnsummonedUnit;
        m_UnitTableData = tables.get_UnitTable(id);
        m_nUnitPieceNum = user.get_UnitPiece(id);
        // Summoning costs the pieces of evolution row 1; a missing row reads as 0.
        const UnitEvolutionTableData* first = tables.get_UnitEvolutionTableData(1);
        m_nNeedPieceNum = first ? first->needPieceNum : 0;
        m_nEvolNum = 1;
        m_nSelectSkinNum = 0;
        m_nLevel = 0;
        m_nGrade = 0;
        m_skinList.clear();
        // The list keeps pointers into the table row's own skin list and copies nothing.
        if (m_UnitTableData)
            for (const UnitSkinTableData& s : m_UnitTableData->getSkinList()) m_skinList.push_back(&s);
        const size_t n = m_skinList.size();
        Show(m_PageObj, n > 1);
        // Dots of an earlier hero go; the layout's dot becomes the first one again.
        for (size_t i = 1; i < m_pageSpriteList.size(); ++i)
            if (tk::Sprite* dot = m_pageSpriteList[i].get()) eng::Object::Destroy(dot->object());
        m_pageSpriteList.clear();
        m_pageSpriteList = BuildSkinPageDots(m_PageObj.get(), m_PageTr.get(), n);
        // Needs both the new dots and the skin number reset to 0 above, as it derives the arrows
        // and the lit dot from them.
        updatePageSprite();
    }
    if (!m_UnitTableData) return;

    if (InfoUIStarObj* stars = m_StarObj.get()) {
        Show(stars->object(), unit != nullptr);
        if (unit) stars->set_Start(m_nEvolNum, unit->rebirthCnt());
    }
    // Browsing skins is offered for an unsummoned hero only.
    Show(m_SkinBtnObj, !unit && !m_skinList.empty());
    load_UnitAsset(m_nSelectSkinNum);
    load_SkillAsset();

    SetText(m_PieceNum, TextData::FormatText(TextData::UnitUIText.get(kCountFormat), m_nUnitPieceNum));
    SetText(m_AnyPieceNum, TextData::FormatText(TextData::UnitUIText.get(kCountFormat), m_nAnyUnitPieceNum));
    SetText(m_NeedNum, TextData::FormatText(TextData::UnitUIText.get(kCountFormat), m_nNeedPieceNum));

    // Built from the inside out: first the level text, then that text and the hero's name together
    // in one line.
    SetNameLabel(TextData::FormatText(TextData::StatInfoText[0], TextData::FormatText(TextData::StatInfoText[16], m_nLevel),
                                      m_UnitTableData->name));
    const int plus = PlusNumOf(m_nGrade);
    Show(m_PlusSprite, plus != 0);
    if (plus != 0) {
        if (tk::Sprite* s = m_PlusSprite.get()) {
            s->setSpriteName(TextData::getSpriteName(TextData::PlusNum, plus));
            // The plus sign goes 17 past the right half of the name: a name 120 wide puts it at 60
            // + 17 = 77. The width is only right after SetNameLabel has settled the font size, so
            // this must come after it.
            const float half = m_NameLabel.get() ? m_NameLabel->GetWidthSize() * 0.5f : 0.f;
            s->transform().setLocalPosition({half + 17.f, -3.f, 1.f});
        }
        if (tk::TextMesh* name = m_NameText.get()) name->transform().setLocalPosition({5.f, 1.f, -2.f});
    }
    if (tk::Sprite* job = m_AtkTypeSprite.get())
        job->setSpriteName(TextData::getSpriteName(TextData::JobTypeIcon, int32_t(m_UnitTableData->attackType)));
    eng::Color plate;
    if (tk::Sprite* p = m_NamePlate.get(); p && PlateColour(m_nGrade, plate)) p->setColor(plate);

    // Where to get: shops first, then stages, else the one draw row.
    int row = 0;
    for (ShopType shop : m_UnitTableData->sellShopList()) make_Navigation(shop, row++);
    for (const StageData& stage : m_UnitTableData->dropStageList()) make_Navigation(stage, row++);
    if (row == 0) make_Navigation(MoneyType::SoStn, row++);
    // The scroll height follows the rows just made: three rows give three steps of
    // kNaviContentStep plus a margin of 10.
    if (tk::ScrollArea* s = m_NaviScroll.get()) s->contentHeight = kNaviContentStep * float(row) + 10.f;

    for (size_t i = 0; i < kSlots; ++i) {
        const SkillTableData* skill = tables.get_SkillTableData(m_UnitTableData->aSkill[i]);
        // The info button needs a skill id in the slot, a table row for it and that row's
        // isSkillView flag.
        Show(m_SkillInfoIcon[i], m_UnitTableData->aSkill[i] != 0 && skill && skill->isSkillView);
    }
}

// Tries the normal font size first. If the name wraps to more than one line, the smaller size is
// set and the text handed over again, so that the label lays it out anew at that size. The normal
// size is restored at the start of each call, or a short name after a long one would stay small.
void SoStone_NaviWindow::SetNameLabel(const std::string& text) {
    tk::TextMesh* mesh = m_NameText.get();
    TextLabel* label = m_NameLabel.get();
    if (!mesh || !label) return;
    mesh->setFontSize(m_nNormalFontSize);
    label->setText(text);
    if (label->lineNum() > 1) {
        mesh->setFontSize(m_nSmallFontSize);
        label->setText(text);
    }
}

namespace {

// Creates one navigation row, places it by its index and records it in m_aList, from which the
// next set_UnitInfo destroys it. Without the scroll content the row hangs on the window itself.
// Returns null when the layout or its component is missing, which the make_Navigation overloads
// check.
Navigation_Obj* MakeRow(SoStone_NaviWindow& w, int row) {
    eng::Object* o = tk::Layouts::Instantiate(Navigation_Obj::kLayout);
    if (!o) return nullptr;
    o->setName("Navi" + std::to_string(row));
    o->SetParent(w.m_NaviTr.get() ? w.m_NaviTr.get() : w.object(), false);
    o->transform().setLocalPosition(SoStone_NaviWindow::get_NaviPos(row));
    o->transform().setLocalScale(eng::Vector3::one());
    auto* nav = o->GetComponent<Navigation_Obj>();
    if (nav) {
        nav->set_Back(row);
        w.m_aList.emplace_back(nav);
    }
    return nav;
}

}  // namespace

void SoStone_NaviWindow::make_Navigation(ShopType shopType, int row) {
    if (Navigation_Obj* nav = MakeRow(*this, row)) nav->set_ShopData(shopType);
}

void SoStone_NaviWindow::make_Navigation(const StageData& stage, int row) {
    if (Navigation_Obj* nav = MakeRow(*this, row)) nav->set_StageData(stage);
}

void SoStone_NaviWindow::make_Navigation(MoneyType data, int row) {
    if (Navigation_Obj* nav = MakeRow(*this, row)) nav->set_CustomizeData(data, 0);
}

// Hides the arrow that would lead past either end and lights the dot of the chosen skin. With
// three dots, skin 0 shows only the right arrow, skin 1 both and skin 2 only the left.
void SoStone_NaviWindow::updatePageSprite() {
    const size_t dots = m_pageSpriteList.size();
    Show(m_BtnLeft, m_nSelectSkinNum > 0);
    Show(m_BtnRight, dots >= 2 && m_nSelectSkinNum < int(dots) - 1);
    if (dots < 2) return;
    for (size_t i = 0; i < dots; ++i)
        if (tk::Sprite* s = m_pageSpriteList[i].get()) s->setSpriteName(int(i) == m_nSelectSkinNum ? skinOn : skinOff);
}

void SoStone_NaviWindow::TouchArrow(tk::TouchItem* button) {
    const int n = int(m_skinList.size());
    if (n == 0) return;
    // A button other than the right arrow, null included, steps back by one.
    m_nSelectSkinNum += button && button == m_BtnRight.get() ? 1 : -1;
    // Steps past an end wrap around: with three skins, 2 + 1 becomes 0 and 0 - 1 becomes 2. The
    // number therefore stays a valid index into the skin list.
    if (m_nSelectSkinNum >= n) m_nSelectSkinNum = 0;
    if (m_nSelectSkinNum < 0) m_nSelectSkinNum = n - 1;
    updatePageSprite();
    load_UnitAsset(m_nSelectSkinNum);
}

// Replaces the shown model by that of `skin`. The bonus line is set at once, without waiting for
// the model, and keeps its text when the skin number is outside the list.
void SoStone_NaviWindow::load_UnitAsset(int skin) {
    release_UnitAsset();
    if (!m_UnitTableData) return;
    // Skins follow the hero's base asset id: 1230 with skin 2 loads "1232". The name is stored
    // before the request because unitLoadComDel compares against it.
    m_UnitAssetName = std::to_string(m_UnitTableData->assetID + skin);
    AssetManager::instance().LoadUnit(m_UnitAssetName, ui::Reply(this, &SoStone_NaviWindow::unitLoadComDel));
    const auto& skins = m_UnitTableData->getSkinList();
    if (SkinInfoObj* info = m_SkinInfoObj.get(); info && skin >= 0 && size_t(skin) < skins.size())
        info->set_InfoText(skins[size_t(skin)].optionValue, skins[size_t(skin)].optionType);
}

// Can be called with nothing loaded. An asset still on its way is released as well, since the name
// is known from the moment of the request; clearing it makes the late answer fail the comparison.
void SoStone_NaviWindow::release_UnitAsset() {
    if (eng::Object* o = m_UnitObj.get()) eng::Object::Destroy(o);
    m_UnitObj = eng::Ref<eng::Object>();
    if (!m_UnitAssetName.empty()) AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

void SoStone_NaviWindow::unitLoadComDel(const std::string& name) {
    // Refuses an answer after the window has closed, one for a skin the player has already moved
    // on from, and a second one while a model stands.
    if (m_bRelease || name != m_UnitAssetName || m_UnitObj.get()) return;
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, {0.f, 0.f, 0.f}, {0.f, 180.f, 0.f},
                                                              m_UnitTr.get() ? &m_UnitTr->transform() : nullptr, "GUI", false);
    m_UnitObj = model;
    // Wings belong to an owned hero that has been reborn; an unsummoned one has no rebirth count
    // to ask for.
    if (model && GameData::SelectedUnit && GameData::SelectedUnit->rebirthCnt() > 0) UtilMain::set_Wing(model, true);
}

// Requests the skill pictures of the hero, each picture hidden until its texture arrives.
void SoStone_NaviWindow::load_SkillAsset() {
    release_SkillAsset();
    if (!m_UnitTableData) return;
    const TableDataManager& tables = TableDataManager::instance();
    // Bounded by the hero's skill count and by the slots of the window. The count is raised to at
    // least 0 before the cast, as a negative number would turn into a huge unsigned one.
    for (size_t i = 0; i < size_t(std::max(0, m_UnitTableData->maxSkillNum)) && i < kSlots; ++i) {
        Show(m_SkillTex[i], false);
        const int32_t id = m_UnitTableData->aSkill[i];
        const SkillTableData* skill = id != 0 ? tables.get_SkillTableData(id) : nullptr;
        // Empty slots, unknown skills and skills of type Sub_Add request nothing, so their picture
        // stays hidden.
        if (!skill || skill->mainType == SkillMainType::Sub_Add) continue;
        // The name returned by the request is kept, so release_SkillAsset can release it whether
        // or not the texture has arrived.
        m_SkillAssetRequests.push_back(AssetManager::instance().LoadSkillTex(id, ui::Reply(this, &SoStone_NaviWindow::skillLoadComDel)));
    }
}

// The answer carries only the texture's name, so the slot is found by building each skill's path
// again and comparing. The first match takes the texture.
void SoStone_NaviWindow::skillLoadComDel(const std::string& name) {
    if (m_bRelease || !m_UnitTableData) return;
    for (size_t i = 0; i < kSlots; ++i) {
        const int32_t id = m_UnitTableData->aSkill[i];
        if (id == 0 || TextData::TextureAssetPath(MoneyType::SkTex, id) != name) continue;
        ShowSkillTexture(m_SkillTex[i].get(), name, Unit_SkillObj::skillIconScale);
        m_SkillAssetName.push_back(name);
        return;
    }
}

// Goes by the requests, not by the textures that arrived: each request is matched by one release,
// including those still loading. Requests with an empty name are skipped.
void SoStone_NaviWindow::release_SkillAsset() {
    for (const std::string& name : m_SkillAssetRequests)
        if (!name.empty()) AssetManager::instance().ReleaseAsset(name);
    m_SkillAssetRequests.clear();
    m_SkillAssetName.clear();
}

void SoStone_NaviWindow::touch_SkillDown(size_t slot) {
    if (!m_UnitTableData || slot >= kSlots) return;
    const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(m_UnitTableData->aSkill[slot]);
    if (!skill) return;
    Show(m_ToolTip, true);
    SetText(m_ToolTipTitle, skill->skillName);
    TextLabel* body = m_ToolTipBody.get();
    // The body text is set before PlaceSkillToolTip, which receives the label and so works with
    // the new text.
    if (body) body->setText(skill->get_InfoText(1, int32_t(slot), 1));
    PlaceSkillToolTip(m_ToolTipBack.get(), m_ToolTipArrow.get(), m_ToolTipTitle.get(), body, slot);
}

void SoStone_NaviWindow::touch_SkillRelease() { Show(m_ToolTip, false); }

// The other screens are dismissed before the skill view opens on this slot's skill id.
void SoStone_NaviWindow::Touch_SkillInfo(size_t slot) {
    if (!m_UnitTableData || slot >= kSlots) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.Open<UI_UnitSkillView>({m_UnitTableData->aSkill[slot]});
}

void SoStone_NaviWindow::Touch_UnitBoard() {
    UnitBoardMain& board = UnitBoardMain::instance();
    // The board gets its hero before the list is requested. The reply goes to the board's single
    // instance and not to this window, so it does not depend on the window still being open.
    board.nTableID = GameData::SelectedUnit ? GameData::SelectedUnit->unitTableID() : GameData::SelectedUnsummonedUnit;
    NetManager::instance().Send_UnitBoardList(board.nTableID,
                                              [](const JsonValue& data) { UnitBoardMain::instance().reciveBoardData(data); });
}

void SoStone_NaviWindow::OnClick_GoShop() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.addUIMenu(UI_InfoType::CashShopUI);
}

// Begins a press that may become a tap or a drag. It counts as a tap until touch_UnitUpdate sees a
// turn that is too large.
void SoStone_NaviWindow::touch_UnitDown() {
    touchMovePos = eng::Input::instance().mousePosition();
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &SoStone_NaviWindow::touch_UnitUpdate));
    m_bPopup = true;
}

void SoStone_NaviWindow::touch_UnitUpdate() {
    const eng::Vector2 now = eng::Input::instance().mousePosition();
    // The turn follows the movement since the last frame, reversed: from x 100 to 110 in a frame
    // of 0.02 seconds it is -10 x 0.02 = -0.2 times rotateSpeed.
    const float step = (touchMovePos.x - now.x) * eng::Engine::instance().deltaTime() * rotateSpeed;
    if (eng::Object* tr = m_UnitTr.get()) {
        eng::Transform& t = tr->transform();
        t.setLocalRotation(t.localRotation() * eng::Quaternion::AngleAxis(step, eng::Vector3::up()));
    }
    // The limit applies to the turn of a single frame, not to the sum. Once it is exceeded the
    // press stays a drag until it ends, even if the pointer comes to rest.
    if (std::fabs(step) > kTapTurnLimit) m_bPopup = false;
    // Moved on each frame, so that the next step measures only the new movement.
    touchMovePos = now;
}

// Ends the drag and, if the press stayed a tap, opens the model popup. The flag is cleared
// afterwards, so a release without a press of its own opens nothing.
void SoStone_NaviWindow::touch_UnitRelease() {
    tk::UIInput::RemoveInputUpdate(this);
    if (m_bPopup) PopUpManager::instance().addPopDialog(PopUpUI::Unit3DModelPop, PopupData(std::string()));
    m_bPopup = false;
}

void SoStone_NaviWindow::OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// Gives back what the window holds when it closes. The input update is removed here too, because
// the window may close while the model is still pressed. m_bRelease then blocks late load answers
// until the next BringIn.
void SoStone_NaviWindow::backPopUp() {
    UIBase::backPopUp();
    tk::UIInput::RemoveInputUpdate(this);
    release_UnitAsset();
    release_SkillAsset();
    if (InfoUIStarObj* stars = m_StarObj.get()) stars->Release();
    m_bRelease = true;
}

// Keeps the hero's table id as the first index and the position of the list's content; Load_UI
// reads both back from these places. Before a hero's row is known, the id of the unsummoned
// selection is saved instead.
void SoStone_NaviWindow::Save_UI() {
    eng::Object* list = m_NaviTr.get();
    const eng::Vector3 pos = list ? list->transform().localPosition() : eng::Vector3{};
    const int32_t id = m_UnitTableData ? m_UnitTableData->tableID : GameData::SelectedUnsummonedUnit;
    m_SaveFormData = UISaveForm(uiInfoType(), -1, 6, {}, {id}, pos, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void SoStone_NaviWindow::Load_UI() {
    Bind();
    if (m_SaveFormData.IndexList.empty()) return;
    const int32_t id = m_SaveFormData.IndexList[0];
    UserMain& user = UserMain::instance();
    // Ownership is checked again rather than saved, so a hero summoned in the meantime comes back
    // as an owned one.
    if (user.haveUnit(id)) {
        GameData::SelectedUnit = user.get_UnitData(id);
    } else {
        // Must be null for an unsummoned hero, because set_UnitInfo prefers SelectedUnit over the
        // id.
        GameData::SelectedUnit = nullptr;
        GameData::SelectedUnsummonedUnit = id;
    }
    set_UnitInfo();
    // The scroll position is put back after the rows have been rebuilt for the restored hero.
    if (eng::Object* list = m_NaviTr.get()) list->transform().setLocalPosition(m_SaveFormData.ScrollPos);
}

// ================================================================ layout

namespace {

using tk::Layouts;

// One line of the piece counts. The two children's names complete paths such as "Piece/Caption"
// and "Piece/Num" in Bind.
eng::Object* Counter(eng::Object* root, const char* name, float y) {
    eng::Object* o = Layouts::Node(root, name, {260.f, y, -1.f});
    Layouts::Label(o, "Caption", {-110.f, 0.f, 0.f});
    Layouts::Label(o, "Num", {110.f, 0.f, 0.f});
    return o;
}

// Builds the window's node tree. Names and nesting must match the paths in Bind, and the window
// component is added last, when all the nodes it looks up exist.
eng::Object* BuildWindow() {
    eng::Object* root = eng::Object::Create("SoStone_NaviWindow");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, 0.f}, 1000, 580);
    Layouts::Button(root, "BtnClose", {460.f, 240.f, -1.f}, 70.f, 60.f, "Common_Close");
    Layouts::Button(root, "BtnBoard", {-440.f, -250.f, -1.f}, 100.f, 50.f, "ButtonText_Board");
    Layouts::Button(root, "BtnGoShop", {-320.f, -250.f, -1.f}, 100.f, 50.f, "ButtonText_Shop");
    Layouts::Node(root, "m_UnitTr", {-300.f, -160.f, -60.f});
    Layouts::Button(root, "m_TouchArea", {-300.f, -20.f, -2.f}, 280.f, 340.f);
    Layouts::Node(root, "m_StarObj", {-300.f, 190.f, -3.f})->AddComponent<InfoUIStarObj>();
    eng::Object* plate = Layouts::SpriteNode(root, "NamePlate", "Hero_nametag_bg", {-300.f, 235.f, -1.f}, 300, 44);
    // Centred on the plate: the grade's plus sign goes just past the name's right half.
    eng::Object* name = Layouts::Caption(plate, "m_NameLabel", {0.f, 0.f, -1.f});
    name->AddComponent<TextLabel>()->maxWidth = 240;
    Layouts::SpriteNode(plate, "m_PlusSprite", "", {0.f, -3.f, 1.f}, 24, 24)->SetActive(false);
    Layouts::SpriteNode(plate, "m_AtkTypeSprite", "", {-135.f, 0.f, -1.f}, 32, 32);
    Counter(root, "Piece", 220.f);
    Counter(root, "AnyPiece", 185.f);
    Counter(root, "NeedPiece", 150.f);
    eng::Object* skills = Layouts::Node(root, "Skills", {-50.f, 90.f, -1.f});
    for (size_t i = 0; i < SoStone_NaviWindow::kSlots; ++i) {
        // Buttons 72 wide at steps of 78 leave a gap of 6; slot 2 stands at x = 156.
        eng::Object* s = Layouts::Button(skills, SlotPath("Skill", i), {78.f * float(i), 0.f, 0.f}, 72.f, 72.f, "Common_SkillBack");
        Layouts::SpriteNode(s, "Tex", "", {0.f, 0.f, -1.f}, 64, 64)->SetActive(false);
        Layouts::Button(s, "Info", {28.f, -28.f, -2.f}, 30.f, 30.f, "Common_Info")->SetActive(false);
    }
    eng::Object* tip = Layouts::Node(root, "ToolTip", {100.f, -20.f, -20.f});
    eng::Object* tipBack = Layouts::Node(tip, "Back", {0.f, 0.f, 0.f});
    tipBack->AddComponent<tk::SlicedSprite>()->setSpriteName("Common_ToolTip");
    Layouts::SpriteNode(tip, "Arrow", "Common_ToolTipArrow", {0.f, -9.f, 0.f}, 20, 12);
    Layouts::Label(tip, "Title", {-255.f, 45.f, -1.f});
    Layouts::Label(tip, "Body", {-255.f, 15.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 520;
    tip->SetActive(false);
    eng::Object* scroll = Layouts::Node(root, "NaviScroll", {200.f, -120.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 520.f;
    area->height = 240.f;
    // Rows are made as children of this node, so moving it scrolls them all, and its position is
    // what Save_UI keeps.
    area->setContent(Layouts::Node(scroll, "m_NaviTr", {0.f, 90.f, 0.f}));
    eng::Object* skins = Layouts::Node(root, "m_SkinBtnObj", {-300.f, -200.f, -3.f});
    Layouts::Button(skins, "m_BtnLeft", {-150.f, 150.f, 0.f}, 60.f, 80.f, "Common_ArrowL");
    Layouts::Button(skins, "m_BtnRight", {150.f, 150.f, 0.f}, 60.f, 80.f, "Common_ArrowR");
    eng::Object* pages = Layouts::Node(skins, "m_PageTr", {0.f, 0.f, 0.f});
    // The one dot of the layout. BuildSkinPageDots moves it to the first place and adds the others
    // next to it.
    Layouts::SpriteNode(pages, "m_PageObj", SoStone_NaviWindow::skinOff, {0.f, 0.f, 0.f}, 16, 16);
    // Hidden until set_UnitInfo finds an unsummoned hero with skins.
    skins->SetActive(false);
    BuildSkinInfoObj(root, "m_SkinInfoObj", -300.f, -235.f);
    root->AddComponent<SoStone_NaviWindow>();
    return root;
}

}  // namespace

void RegisterNaviWindowLayout() {
    // The rows of the list are created from the navigation layout, so it is registered along with
    // the window's own.
    RegisterNavigationLayout();
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::SoStone_NaviWindow), &BuildWindow);
}
