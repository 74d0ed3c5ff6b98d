/*
 * Draws hero portraits, team badges, skill icons and boss icons from unit data or table rows, and
 * turns presses on them into callbacks. A fill on the hero icon binds the child parts on first
 * use, stores the ids, sets frame, masks and labels, then asks for a sprite collection; the
 * portrait itself is set in the load callback. Setters for level, selection, lock and badges
 * adjust what the last fill drew, so they come after it. A tap runs from press through drift
 * watching to release, and publishes the unit in GameData before the owner's callback runs. Loaded
 * assets are given back by Release, which the hero icon's OnDestroy does not call.
 */
#include "ui/widgets/Unit_IconObj.h"

#include <string>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/ParticleSize.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/MoveYSin.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"
#include "ui/SkillViewArgs.h"
#include "ui/widgets/WidgetServices.h"

namespace {

using ui::Show;

// Clears the reference as well as destroying the object, so a later "is there an effect" test sees
// none. Calling it with no effect does nothing.
void DestroyEffect(eng::Ref<eng::Object>& fx) {
    if (eng::Object* o = fx.get()) eng::Object::Destroy(o);
    fx = nullptr;
}

std::string CommonIconName(int32_t n) { return TextData::getSpriteName(TextData::CommonIcon, n); }

// Portrait ids are asset ids without their last digit: assetID 1215 gives 121. An unknown hero
// gives 0.
int32_t PortraitIdOf(int32_t heroTableId) {
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(heroTableId);
    return row ? row->assetID / 10 : 0;
}

// With no live Main this reports false, so the full set of effects is shown.
bool LowMode() {
    const Main* main = Main::live();
    return main && main->isLowModeOption();
}

void SetPartySelectUnit(const UnitData* unit) { GameData::PartySelectUnit = unit; }

}  // namespace

// ================================================================ GuildTeamTypeIcon

void GuildTeamTypeIcon::Awake() { Bind(); }

// Runs its lookups once. The setters call it too, so they work even when they run before Awake. A
// part that is not found stays null, which is why each use checks it.
void GuildTeamTypeIcon::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_Obj = ui::Optional<eng::Object>(object(), kObj);
    m_CheckIcon = ui::Optional<tk::Sprite>(object(), kCheck);
    m_BackImg = ui::Optional<tk::SlicedSprite>(object(), kBack);
    m_TypeTextImg = ui::Optional<tk::Sprite>(object(), kText);
}

// When nothing is picked the badge is hidden and its sprites are left as they were; they are
// rewritten on the next pick.
void GuildTeamTypeIcon::set_CheckGuildBattleSelect(bool picked, bool first) {
    Bind();
    Show(m_Obj, picked);
    if (!picked) return;
    if (tk::Sprite* c = m_CheckIcon.get()) c->setSpriteName(CommonIconName(first ? 28 : 26));
    if (tk::SlicedSprite* b = m_BackImg.get())
        b->setSpriteName(first ? TextData::getSpriteName(TextData::CommonButton, 18) : std::string(TextData::CommonButton_nOn));
    if (tk::Sprite* t = m_TypeTextImg.get()) t->setSpriteName(TextData::getSpriteName(TextData::ButtonText, first ? 145 : 146));
}

void GuildTeamTypeIcon::set_CheckBattle15Select(bool picked, int32_t round) {
    Bind();
    Show(m_Obj, picked);
    if (!picked) return;
    // -1 means the round has no sprites of its own: the check and back images then keep what they
    // had, while the text image is still set. Round 2 uses check 140 and back 25, and its text
    // image is numbered 3 because rounds count from 0.
    int32_t check = -1, back = -1;
    switch (round) {
        case 0: check = 28, back = 18; break;
        case 1: check = 26, back = 17; break;
        case 2: check = 140, back = 25; break;
        default: break;
    }
    if (check >= 0) {
        if (tk::Sprite* c = m_CheckIcon.get()) c->setSpriteName(CommonIconName(check));
        if (tk::SlicedSprite* b = m_BackImg.get()) b->setSpriteName(TextData::getSpriteName(TextData::CommonButton, back));
    }
    if (tk::Sprite* t = m_TypeTextImg.get()) t->setSpriteName(StringFormat(imgTextName, round + 1));
}

// ================================================================ Unit_IconObj

void Unit_IconObj::Awake() { Bind(); }

void Unit_IconObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_UnitIcon = ui::Optional<tk::Sprite>(root, kUnitIcon);
    m_Border = ui::Optional<tk::SlicedSprite>(root, kBorder);
    m_Level = ui::Optional<tk::TextMesh>(root, kLevel);
    m_Mask = ui::Optional<eng::Object>(root, kMask);
    m_Mask2 = ui::Optional<eng::Object>(root, kMask2);
    m_UnitName = ui::Optional<TextLabel>(root, kUnitName);
    m_UnitIconObj = ui::Optional<tk::TouchItem>(root, kCollider);
    m_GuildTeamTypeIcon = ui::Optional<GuildTeamTypeIcon>(root, kGuildTeamType);
    m_KillIcon = ui::Optional<tk::Sprite>(root, kKill);
    m_RebirthComIcon = ui::Optional<eng::Object>(root, kRebirthCom);
    m_upDownArrow = ui::Optional<tk::Sprite>(root, kUpDown);
    m_atkTypeIcon = ui::Optional<tk::Sprite>(root, kAtkType);
    m_TribeIcon = ui::Optional<tk::Sprite>(root, kTribe);
    TranscendCntObj = ui::Optional<eng::Object>(root, kTranscend);
    TxtTranscendCnt = ui::Optional<tk::TextMesh>(root, kTranscendText);
}

// Falls back to the icon's own object when the prefab has no collider part, so the result is
// usable either way.
eng::Object* Unit_IconObj::touchObject() const {
    tk::TouchItem* area = m_UnitIconObj.get();
    return area ? area->object() : object();
}

// The flag keeps the handlers from being added twice, which would run each press and release
// twice.
void Unit_IconObj::Start() {
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    if (tk::TouchItem* c = m_UnitIconObj.get()) {
        c->AddPress(ui::Reply(this, &Unit_IconObj::Touch_Down));
        c->AddRelease(ui::Reply(this, &Unit_IconObj::Touch_Release));
    }
}

// Listener id 0 means none is registered. The move listener lives in the global Input, so one left
// over from an unfinished press has to be removed here.
void Unit_IconObj::OnDestroy() {
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
}

void Unit_IconObj::SetFrame(int32_t grade) {
    if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::getSpriteName(TextData::Hero_thumbnail, grade));
}

// Hides only m_Mask. m_Mask2 is a separate overlay that fills, locks and team picks set for
// themselves.
void Unit_IconObj::Deselect() {
    Show(m_Mask, false);
    m_bIsSelect = false;
}

// Shows the transcend count as "+3" and turns the level red, or hides the count and turns the
// level white when there is no unit, the caller wants it hidden or the count is below 1. Hiding
// first means the early return needs no clean-up of its own.
void Unit_IconObj::RefreshTranscend(bool visible) {
    Show(TranscendCntObj, false);
    tk::TextMesh* level = m_Level.get();
    if (!m_Data || !visible || m_Data->TranscendCount() < 1) {
        if (level) level->setColor(eng::Color::white());
        return;
    }
    Show(TranscendCntObj, true);
    if (tk::TextMesh* t = TxtTranscendCnt.get()) t->setText("+" + std::to_string(m_Data->TranscendCount()));
    if (level) level->setColor(eng::Color::red());
}

// Keeps a pointer to the caller's unit, not a copy, so the unit must outlive its use here,
// including later taps and effect refreshes. m_Data is set before the helpers below because
// RefreshTranscend and set_Effect read it.
void Unit_IconObj::set_UnitData(const UnitData& data) {
    Bind();
    m_Data = &data;
    m_TableID = data.unitTableID();
    m_AssetID = data.assetID() / 10;
    Deselect();
    if (data.upgradeNum() != 0) {
        SetFrame(data.upgradeNum());
        if (tk::TextMesh* l = m_Level.get()) {
            Show(l->object(), true);
            l->setText(std::to_string(data.level()));
        }
        Show(m_Mask2, false);
        RefreshTranscend(true);
    } else {
        // An upgrade number of 0 gets frame 13, no level and the m_Mask2 overlay; any other number
        // is itself the frame index.
        SetFrame(13);
        Show(m_Level, false);
        Show(m_Mask2, true);
        RefreshTranscend(false);
    }
    set_Effect();
    LoadPortrait();
}

// Each callback overload replaces only its own callback. If both kinds have been set, a tap runs
// both.
void Unit_IconObj::set_UnitData(const UnitData& data, UnitIcon_ClickDel del) {
    m_UnitDel = std::move(del);
    set_UnitData(data);
}

void Unit_IconObj::set_UnitData(const UnitData& data, PartyIcon_ClickDel del) {
    m_PartyDel = std::move(del);
    set_UnitData(data);
}

void Unit_IconObj::set_UnitData(const UnitTableData& row) { set_UnitData(row, 13); }

// A table row has no level or transcend count, so both are hidden. The m_Mask2 overlay is shown
// whatever the grade; a caller that wants a clear portrait hides it afterwards.
void Unit_IconObj::set_UnitData(const UnitTableData& row, int32_t grade) {
    Bind();
    m_TableID = row.tableID;
    m_AssetID = row.assetID / 10;
    Deselect();
    SetFrame(grade);
    DestroyEffect(m_StarEffect);
    Show(m_Level, false);
    Show(m_Mask2, true);
    Show(TranscendCntObj, false);
    LoadPortrait();
}

// Unlike the other fills, this one leaves the selection state and both masks alone. For an unknown
// hero id the portrait id becomes 0 and the name label is shown with the text it already had.
void Unit_IconObj::set_UnitData(int32_t heroTableId, int32_t grade) {
    Bind();
    m_TableID = heroTableId;
    m_AssetID = PortraitIdOf(heroTableId);
    m_GradeCompare = grade;
    SetFrame(grade);
    if (TextLabel* name = m_UnitName.get()) {
        Show(name->object(), true);
        if (const UnitTableData* row = TableDataManager::instance().get_UnitTable(heroTableId)) name->setText(row->name);
    }
    Show(m_Level, false);
    Show(TranscendCntObj, false);
    DestroyEffect(m_StarEffect);
    LoadPortrait();
}

// Takes an id that still has its last digit: 570 selects portrait 57. The frame is not changed, so
// it shows whatever was set before.
void Unit_IconObj::set_UnitData(int32_t index) {
    Bind();
    m_AssetID = index / 10;
    Deselect();
    Show(m_Level, false);
    Show(m_Mask2, true);
    Show(TranscendCntObj, false);
    LoadPortrait();
}

// The full fill has to run first because it turns on the level, count, glow and line effects that
// are then removed. The star effect is kept.
void Unit_IconObj::set_GetPopUpUnit(const UnitData& data) {
    set_UnitData(data);
    Show(m_Level, false);
    Show(TranscendCntObj, false);
    DestroyEffect(m_GlowEffect);
    DestroyEffect(m_EvolEffect);
}

// The overlay is set after the fill because the fill hides it for an upgraded unit.
void Unit_IconObj::set_GuildBattleUnitData(const UnitData& data, bool dead) {
    set_UnitData(data);
    if (dead) {
        Show(m_Mask2, true);
        Show(m_KillIcon, true);
    }
}

void Unit_IconObj::set_Level(int32_t level) {
    m_nLevel = level;
    tk::TextMesh* l = m_Level.get();
    if (l) l->setText(std::to_string(level));
    // The transcend count follows the label's visibility, so changing the number on a hidden level
    // does not bring the count back.
    RefreshTranscend(l && l->object()->activeSelf());
}

void Unit_IconObj::hide_Level(bool hide) {
    Show(m_Level, !hide);
    RefreshTranscend(!hide);
}

void Unit_IconObj::set_CheckSelect(bool on) {
    Show(m_Mask, on);
    m_bIsSelect = on;
}

// A team pick darkens through m_Mask2 and adds a badge, where set_CheckSelect uses m_Mask. Both
// write the same m_bIsSelect flag.
void Unit_IconObj::set_CheckGuildBattleSelect(bool picked, bool firstTeam) {
    Show(m_Mask2, picked);
    m_bIsSelect = picked;
    if (GuildTeamTypeIcon* badge = m_GuildTeamTypeIcon.get()) badge->set_CheckGuildBattleSelect(picked, firstTeam);
}

void Unit_IconObj::set_CheckBattle15Select(bool picked, int32_t round) {
    Show(m_Mask2, picked);
    m_bIsSelect = picked;
    if (GuildTeamTypeIcon* badge = m_GuildTeamTypeIcon.get()) badge->set_CheckBattle15Select(picked, round);
}

void Unit_IconObj::SetServerWorldBossUse(bool used) { Show(m_Mask2, used); }

void Unit_IconObj::set_Lock(bool locked) {
    Show(m_Mask2, locked);
    // With both callbacks dropped, a tap still reaches PartyAddRemove but finds nothing to run.
    m_UnitDel = nullptr;
    m_PartyDel = nullptr;
    m_bIsSelect = locked;
}

// A tribe of None hides the badge even when show is true.
void Unit_IconObj::set_TribeIcon(bool show, TribeType tribe) {
    tk::Sprite* badge = m_TribeIcon.get();
    if (!badge) return;
    if (tribe == TribeType::None) {
        Show(badge->object(), false);
        return;
    }
    Show(badge->object(), show);
    if (show) badge->setSpriteName(TextData::getSpriteName(TextData::TribeIcon, static_cast<int32_t>(tribe)));
}

void Unit_IconObj::setAtkType(bool show, TimeDungeonType type) {
    tk::Sprite* badge = m_atkTypeIcon.get();
    if (!badge) return;
    // The badge appears only for the Arena and Wizard dungeon types, and only when a unit is
    // known, since the hero type is read from it.
    const bool shown = show && m_Data && (type == TimeDungeonType::Arena || type == TimeDungeonType::Wizard);
    Show(badge->object(), shown);
    if (!shown) return;
    const UnitTableData* row = m_Data->unitTableData();
    if (!row) row = TableDataManager::instance().get_UnitTable(m_Data->unitTableID());
    // A hero whose table row cannot be found gets the same sprite, 121, as an ADHero.
    badge->setSpriteName(CommonIconName(row && row->heroType != HeroType::ADHero ? 122 : 121));
}

void Unit_IconObj::setUpDownArrow(bool show, bool up) {
    tk::Sprite* arrow = m_upDownArrow.get();
    if (!arrow) return;
    Show(arrow->object(), show);
    if (!show) return;
    MoveYSin* bob = arrow->object()->GetComponent<MoveYSin>();
    // The bobbing component is added once and reused on later calls, so repeated calls do not
    // stack movements.
    if (!bob) bob = arrow->object()->AddComponent<MoveYSin>();
    if (up) {
        arrow->setSpriteName(CommonIconName(22));
        // The down branch leaves the arrow rotated, so the up branch must reset the rotation
        // explicitly.
        arrow->transform().setLocalRotation(eng::Quaternion::identity());
        bob->Frequency = -5.f;
    } else {
        arrow->setSpriteName(CommonIconName(21));
        arrow->transform().setLocalRotation(DefineClass::RotateReverse);
        bob->Frequency = 5.f;
    }
}

// Writes the same border sprite as the grade frame, so it must follow the fill; a later fill that
// sets a frame replaces it.
void Unit_IconObj::set_MonthOutLine() {
    if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::getSpriteName(TextData::Item_Piece, 5));
}

// Effects build up with the evolution number: 1 and 2 give the star, 3 adds the glow, 4 and above
// add the line. Low mode keeps only the star. For example, evolution 4 with one rebirth gives
// UI_RebirthStarCard_4, UI_glow_00 and UI_Ch_Line_4.
void Unit_IconObj::set_Effect() {
    if (!m_Data || m_Data->evolutionNum() < 1) return;
    const int32_t evol = m_Data->evolutionNum();
    EffectManager& fx = EffectManager::instance();
    const std::string star = (m_Data->rebirthCnt() > 0 ? "UI_RebirthStarCard_" : "UI_StarCard_") + std::to_string(evol);
    DestroyEffect(m_StarEffect);
    m_StarEffect = fx.addUIOneShotEffect(star, object(), {0.f, -40.f, -6.f});

    const bool low = LowMode();
    // Particle sizes are set from the effect's world scale, so this runs after the effect has been
    // created on the icon.
    auto sizeParticles = [](eng::Object* effect) {
        if (!effect) return;
        if (ParticleSize* size = effect->GetComponent<ParticleSize>()) size->SetSize(effect->transform().lossyScale().x);
    };
    if (evol < 3 || low) {
        DestroyEffect(m_GlowEffect);
    } else if (!m_GlowEffect.get()) {
        m_GlowEffect = fx.addUIOneShotEffect("UI_glow_00", object(), {0.f, 0.f, -4.f});
        sizeParticles(m_GlowEffect.get());
    }
    if (evol >= 4 && !low) {
        DestroyEffect(m_EvolEffect);
        m_EvolEffect = fx.addUIOneShotEffect("UI_Ch_Line_" + std::to_string(evol), object(), {0.f, 0.f, -5.f});
        sizeParticles(m_EvolEffect.get());
    } else {
        DestroyEffect(m_EvolEffect);
    }
}

// The argument is not read; effects are rebuilt from the unit kept by the last fill.
void Unit_IconObj::Refresh(const UnitData&) { set_Effect(); }

void Unit_IconObj::hide_Effect() {
    DestroyEffect(m_StarEffect);
    DestroyEffect(m_EvolEffect);
    DestroyEffect(m_GlowEffect);
}

// Portrait ids up to 121 come from the Unit_1 collection and higher ones from Unit_2: assetID 1219
// becomes 121 and uses the first, 1220 becomes 122 and uses the second. The returned name is what
// Release works from and the next load overwrites it, so an owner calls Release before filling
// again. Without an icon sprite nothing is loaded.
void Unit_IconObj::LoadPortrait() {
    if (!m_UnitIcon.get()) return;
    m_sAssetTexName = AssetManager::instance().LoadSpriteCollection(
        m_AssetID <= 121 ? MoneyType::Unit_1 : MoneyType::Unit_2, ui::Reply(this, [](Unit_IconObj& me, const std::string& name) {
            // The id is read when the load completes, not when it was requested, so the sprite set
            // is the one for the latest fill.
            if (tk::Sprite* icon = me.m_UnitIcon.get())
                AssetManager::instance().setAssetSprite(name, icon, std::to_string(me.m_AssetID));
        }));
}

// Clearing the name makes a second call do nothing, so one load is not given back twice.
void Unit_IconObj::Release() {
    if (m_sAssetTexName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_sAssetTexName);
    m_sAssetTexName.clear();
}

void Unit_IconObj::Touch_Down() {
    bTouch = true;
    touchStartPos = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    // Removes a listener left by a press that never got its release; overwriting the id would
    // leave that listener registered for good.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = eng::Input::instance().AddListener(ui::Reply(this, &Unit_IconObj::Touch_Move));
}

void Unit_IconObj::Touch_Move() {
    if (!bTouch) return;
    const float dy = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition()).y - touchStartPos.y;
    // Only vertical movement counts, in either direction. Once the limit is reached the press
    // stops being a tap for good, even if the pointer comes back.
    if (dy >= kScrollDrift || dy <= -kScrollDrift) bTouch = false;
}

void Unit_IconObj::Touch_Release() {
    // The listener is removed before the tap test so that a press that became a scroll drops it
    // too.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
    if (!bTouch) return;
    bTouch = false;
    PartyAddRemove();
}

// The unit is published before each callback. The party callback takes no arguments, so
// PartySelectUnit is how it can learn which unit was tapped; setting it again covers a first
// callback that changed it.
void Unit_IconObj::PartyAddRemove() {
    if (m_UnitDel) {
        SetPartySelectUnit(m_Data);
        m_UnitDel(this);
    }
    if (m_PartyDel) {
        SetPartySelectUnit(m_Data);
        m_PartyDel();
    }
}

// ================================================================ Unit_SkillIconObj

void Unit_SkillIconObj::Awake() { Bind(); }

void Unit_SkillIconObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_SkillIcon = ui::Optional<tk::Sprite>(object(), kSkillIcon);
    m_Btn_SkillTitle = ui::Optional<tk::TouchItem>(object(), kBtnTitle);
    m_Btn_SkillInfo = ui::Optional<tk::TouchItem>(object(), kBtnInfo);
}

void Unit_SkillIconObj::Start() {
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    if (tk::TouchItem* t = m_Btn_SkillTitle.get()) {
        t->AddPress(ui::Reply(this, &Unit_SkillIconObj::SkillIconDown));
        t->AddRelease(ui::Reply(this, &Unit_SkillIconObj::SkillIconRelease));
    }
    if (tk::TouchItem* t = m_Btn_SkillInfo.get()) {
        t->AddPress(ui::Reply(this, &Unit_SkillIconObj::SkillInfo));
    }
}

// Keeps a pointer to the row until Release, so the row must stay alive that long.
void Unit_SkillIconObj::SetSkill(const UnitTableData& row, int32_t slot, SkillIconObj_ClickDel del) {
    Bind();
    m_nSkillSlotIndex = slot;
    m_UnitTableData = &row;
    // A slot outside the row's skill list becomes skill id 0 instead of an out-of-range read.
    const int32_t skillId = slot >= 0 && static_cast<std::size_t>(slot) < row.aSkill.size() ? row.aSkill[std::size_t(slot)] : 0;
    m_Data = TableDataManager::instance().get_SkillTableData(skillId);
    // The icon stays hidden until TextureLoaded shows it, so the previous skill's picture is not
    // seen under the new one. With no skill record nothing is loaded and the info button is
    // hidden.
    Show(m_SkillIcon, false);
    m_sIconAssetName = m_Data ? AssetManager::instance().LoadSkillTex(m_Data->idx, ui::Reply(this, &Unit_SkillIconObj::TextureLoaded))
                              : std::string();
    m_IconDel = std::move(del);
    Show(m_Btn_SkillInfo, m_Data && m_Data->isSkillView);
}

// Works from the name it is given, because m_sIconAssetName is assigned only after LoadSkillTex
// returns. If the texture is missing, the icon simply stays hidden.
void Unit_SkillIconObj::TextureLoaded(const std::string& name) {
    tk::Sprite* icon = m_SkillIcon.get();
    if (!icon) return;
    eng::TexturePtr tex = AssetManager::instance().getAssetTexture(name);
    if (!tex) return;
    Show(icon->object(), true);
    // A sprite made from the loaded texture, centred, at the texture's size.
    icon->setAtlasName(std::string());
    icon->setSpriteName(tex->name);
    icon->SetDimensions(tex->width, tex->height);
    // Drawn at 1.3 times the texture's size: a 100 by 100 texture covers 130 by 130 local units.
    icon->transform().setLocalScale({1.3f, 1.3f, 1.f});
}

void Unit_SkillIconObj::SkillIconDown() {
    if (m_IconDel) m_IconDel(true, this);
}

// The release passes a null icon, so the callback must check its first argument before using the
// second.
void Unit_SkillIconObj::SkillIconRelease() {
    if (m_IconDel) m_IconDel(false, nullptr);
}

void Unit_SkillIconObj::SkillInfo() {
    if (!m_UnitTableData) return;
    const int32_t slot = m_nSkillSlotIndex;
    // Repeats the slot check because SetSkill stores the slot as given, even when it is out of
    // range.
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_UnitTableData->aSkill.size()) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.addUIMenu(UI_InfoType::Skill_InfoWindow, SkillViewArgs{m_UnitTableData->aSkill[std::size_t(slot)]});
}

// Also drops the row and the callback, so presses after this do nothing until the next SetSkill.
void Unit_SkillIconObj::Release() {
    if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    m_Data = nullptr;
    m_UnitTableData = nullptr;
    m_sIconAssetName.clear();
    m_IconDel = nullptr;
}

// ================================================================ FreeCompanyMonIcon

void FreeCompanyMonIcon::Awake() { Bind(); }

void FreeCompanyMonIcon::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_GradeBackImg = ui::Optional<tk::Sprite>(object(), kGradeBack);
    m_UnitIconTr = ui::Optional<eng::Object>(object(), kUnitIconTr);
    m_BossMark = ui::Optional<eng::Object>(object(), kBossMark);
}

void FreeCompanyMonIcon::set_UnitData(int32_t bossIndex, int32_t grade) {
    Bind();
    // The inner icon is created on the first fill and reused afterwards, placed under the anchor
    // part or, without one, under this object.
    if (!m_UnitIcon.get()) {
        eng::Object* anchor = m_UnitIconTr.get() ? m_UnitIconTr.get() : object();
        m_UnitIcon = WidgetServices::MakeUnitIconObj(anchor, eng::Vector3::zero());
    }
    if (tk::Sprite* back = m_GradeBackImg.get()) back->setSpriteName("Grade_" + std::to_string(grade));
    if (Unit_IconObj* icon = m_UnitIcon.get()) {
        // The inner fill divides by 10, so the index is scaled up first: boss 57 is passed as 570
        // and selects portrait 57.
        icon->set_UnitData(bossIndex * 10);
        // Must follow the fill, which turns this overlay on.
        Show(icon->m_Mask2, false);
    }
}

void FreeCompanyMonIcon::set_ActiveBossMark(bool on) { Show(m_BossMark, on); }

// The loaded collection belongs to the inner icon, so the call is passed on; before the first fill
// there is no inner icon and nothing happens.
void FreeCompanyMonIcon::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}
