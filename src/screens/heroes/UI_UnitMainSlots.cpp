// The hero main screen's six equipment slots and six promotion-material slots: their icons,
// arrows, captions and effects, the touches that open the equipment and material windows, and the
// all-equip run that fills every fillable material slot, one request after the other.
#include <algorithm>

#include <nlohmann/json.hpp>
#include <climits>

#include "app/AssetManager.h"

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/Equipment_InfoWindow.h"
#include "screens/items/MatCombineGold.h"
#include "screens/items/Material_IconObj.h"
#include "screens/items/Material_InfoWindow.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/MovePosition.h"
#include "ui/MoveScale.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"

namespace {

using hudlookup::Show;

std::string Icon(int n) { return CsFormat(TextData::CommonIcon, {n}); }


// The equipment type a slot opens by: its piece's type, else the slot's own number.
int SlotType(const UnitData& u, int slot) {
    const auto& e = u.equipmentArr()[size_t(slot)];
    return e && e->table() ? int(e->table()->equipmentType) : slot;
}

// The lock is tested by equipment type and current grade, not by slot number alone, so a piece
// whose type differs from its slot's number follows its type.
bool SlotUnlocked(const UnitData& u, int slot) { return u.check_UnLockEquipment(SlotType(u, slot), u.upgradeNum()); }

// Null both for an empty slot and for a material without a table row, so callers have one case to
// test.
const UpgradeUnitMatTableData* MatRow(const UnitData& u, int slot) {
    const auto& m = u.upgradeUnitMat()[size_t(slot)];
    return m ? m->table() : nullptr;
}

// An empty slot reports None, which sends it to the default branch of the drawing code, the same
// as a material that is neither set nor available.
UpgradeMatState MatState(const UnitData& u, int slot) {
    const auto& m = u.upgradeUnitMat()[size_t(slot)];
    return m ? m->state() : UpgradeMatState::None;
}

// A new icon of a slot under its parent, in the list at the slot's place. A slot keeps one icon: a
// second drawing replaces the first. None in a form without slots.
template <class Icon>
Icon* PlaceIcon(std::vector<eng::Ref<Icon>>& list, int slot, eng::Object* parent, const eng::Vector3& at) {
    // The list gets all six places at once, so slot 5 can be drawn first and list indexes always
    // equal slot numbers. Places not drawn yet hold null.
    if (list.size() < size_t(UI_UnitMain::kSlotNum)) list.resize(size_t(UI_UnitMain::kSlotNum));
    if (Icon* old = list[size_t(slot)].get()) {
        // Release comes before Destroy, while the icon still exists. The place is then cleared, so
        // if no new icon can be made below, the list does not keep the old one.
        old->Release();
        eng::Object::Destroy(old->object());
        list[size_t(slot)] = nullptr;
    }
    if (!parent) return nullptr;
    eng::Object* o = tk::Layouts::Instantiate(Icon::kLayout);
    if (!o) return nullptr;
    o->transform().SetParent(&parent->transform(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    o->transform().setLocalPosition(at);
    Icon* icon = o->GetComponent<Icon>();
    list[size_t(slot)] = icon;
    return icon;
}

}  // namespace

// Takes the Ref by reference so the field is emptied together with the object. An empty or already
// dead Ref is simply set to null, so callers need not test first.
void UI_UnitMain::dropEffect(eng::Ref<eng::Object>& effect) {
    if (eng::Object* o = effect.get()) eng::Object::Destroy(o);
    effect = nullptr;
}

// Compares the current stats with the copy taken before the last promotion, evolution or all-equip
// run. Before the first of these there is no copy, and the list is empty.
std::vector<std::string> UI_UnitMain::risenStatLines() const {
    if (!m_UnitData || !m_PreUnitStatData) return {};
    return m_UnitData->get_UnitStatData().get_StatList(*m_PreUnitStatData);
}

// Finds the parts of the six equipment and six material slots by path, such as Slots/Equip0/Arrow
// or Slots/Mat5/Plus. Drawing code tests for missing parts, so a form may lack some of them.
void UI_UnitMain::bindSlots() {
    eng::Object* r = object();
    for (int i = 0; i < kSlotNum; ++i) {
        const std::string e = "Slots/Equip" + std::to_string(i);
        m_aEquipment[size_t(i)] = r->Find(e);
        m_aEquipTrBack[size_t(i)] = r->Find(e + "/TrBack");
        m_aEquipNullBack[size_t(i)] = hudlookup::Part<tk::Sprite>(r, e + "/NullBack");
        m_aSp_Arrow[size_t(i)] = hudlookup::Part<tk::Sprite>(r, e + "/Arrow");
        const std::string m = "Slots/Mat" + std::to_string(i);
        m_aMaterial[size_t(i)] = r->Find(m);
        m_aMatBack[size_t(i)] = r->Find(m + "/MatBack");
        m_aSp_MatPlus[size_t(i)] = hudlookup::Part<tk::Sprite>(r, m + "/Plus");
        // Despite its name this holds the caption of the material slot, not of the equipment slot.
        m_aTxt_Equip[size_t(i)] = hudlookup::Part<tk::TextMesh>(r, m + "/Caption");
        // Touches are taken by the slot object, and the icons drawn into it have their own
        // colliders switched off. The lambda keeps its own copy of i, so each slot reports its own
        // number.
        if (auto* t = m_aEquipment[size_t(i)] ? m_aEquipment[size_t(i)]->GetComponent<tk::TouchItem>() : nullptr)
            t->AddClick([this, i] { pop_EquipmentWindow(i); });
        if (auto* t = m_aMaterial[size_t(i)] ? m_aMaterial[size_t(i)]->GetComponent<tk::TouchItem>() : nullptr)
            t->AddClick([this, i] { pop_MaterialWindow(i); });
    }
}

// ---- equipment row ----

void UI_UnitMain::set_EquipmentIcon() {
    if (!m_UnitData) return;
    for (int i = 0; i < kSlotNum; ++i) {
        // The first drawing creates icons for unlocked slots only. A locked slot gets a lock
        // picture named after its number, such as Equip_lock_3, and no arrow.
        if (SlotUnlocked(*m_UnitData, i)) {
            make_EquipmentIcon(i);
            set_EquipArrow(i);
        } else {
            if (tk::Sprite* a = m_aSp_Arrow[size_t(i)].get()) Show(a->object(), false);
            if (tk::Sprite* back = m_aEquipNullBack[size_t(i)].get()) {
                back->setSpriteName("Equip_lock_" + std::to_string(i));
                Show(back->object(), true);
            }
        }
    }
}

void UI_UnitMain::make_EquipmentIcon(int slot) {
    if (!m_UnitData || slot < 0 || slot >= kSlotNum) return;
    Equipment_IconObj* icon = PlaceIcon(m_EquipList, slot, m_aEquipTrBack[size_t(slot)].get(), {0.2f, 1.f, -10.f});
    if (!icon) return;
    // The icon receives the address of the hero's own piece, or null for an empty slot.
    const auto& equip = m_UnitData->equipmentArr()[size_t(slot)];
    icon->set_EquipData(equip ? &*equip : nullptr, slot, 1.f, {}, false, true);
    if (icon->m_Collider) icon->m_Collider->setEnabled(false);
    // The empty background is hidden only once an icon exists, so a slot whose icon could not be
    // made still shows something.
    if (tk::Sprite* back = m_aEquipNullBack[size_t(slot)].get()) Show(back->object(), false);
}

// Updates the row in place after the hero changed. Existing icons are reused, and an icon is made
// only for an unlocked slot that has none, such as one a promotion has just opened.
void UI_UnitMain::refresh_EquipmentIcon() {
    if (!m_UnitData) return;
    UnitData& u = *m_UnitData;
    for (int i = 0; i < kSlotNum; ++i) {
        Equipment_IconObj* icon = size_t(i) < m_EquipList.size() ? m_EquipList[size_t(i)].get() : nullptr;
        if (SlotUnlocked(u, i)) {
            if (icon) {
                icon->object()->SetActive(true);
                const auto& equip = u.equipmentArr()[size_t(i)];
                if (equip) icon->refresh_EquipData(&*equip);
                icon->set_ReinforceIcon(true);
            } else {
                make_EquipmentIcon(i);
            }
            set_EquipArrow(i);
        } else {
            // A locked slot keeps its icon hidden rather than destroyed, so it can be shown again
            // by the branch above. Its two effects are dropped, since they would otherwise stay on
            // the slot.
            if (icon) icon->object()->SetActive(false);
            if (tk::Sprite* a = m_aSp_Arrow[size_t(i)].get()) Show(a->object(), false);
            if (tk::Sprite* back = m_aEquipNullBack[size_t(i)].get()) Show(back->object(), true);
            dropEffect(m_aEquipIconEffect[size_t(i)]);
            dropEffect(m_aEquipGlowEffect[size_t(i)]);
        }
    }
    // The hero's data is reset first, and the power label, the stat tab and the power popup are
    // updated after it, so that they draw from the same state.
    u.reset_UnitData();
    if (m_bpText) m_bpText->setText(std::to_string(u.power()));
    if (m_CurrentTab == UnitStat)
        if (UI_UnitMainBase* tab = m_aTab[0]) tab->Refresh();
    make_PowerUpPopup(u);
}

void UI_UnitMain::set_EquipArrow(int slot) {
    if (!m_UnitData || slot < 0 || slot >= kSlotNum) return;
    tk::Sprite* arrow = m_aSp_Arrow[size_t(slot)].get();
    const auto& equip = m_UnitData->equipmentArr()[size_t(slot)];
    const TableDataManager& tables = TableDataManager::instance();
    const EquipmentTableData* next = nullptr;
    // A nextTableID of 0 means the piece has no further step. next then stays null, as it does for
    // an empty slot, and the arrow ends up hidden.
    if (equip && equip->table() && equip->table()->nextTableID != 0)
        next = tables.get_EquipmentTableData(equip->table()->nextTableID);
    // The effects go before the test for a missing arrow and before new ones are added, so
    // repeated calls do not pile effects up on the slot.
    dropEffect(m_aEquipIconEffect[size_t(slot)]);
    dropEffect(m_aEquipGlowEffect[size_t(slot)]);
    if (!arrow) return;
    eng::Object* ao = arrow->object();
    const int level = m_UnitData->level();
    const bool makeNow = next && next->check_MakeNoCombine();
    Show(ao, makeNow);
    arrow->setSpriteName(Icon(makeNow ? 22 : 134));
    if (makeNow) {
        addEquipArrowMoveScale(slot, false);
        // Makeable but too high a level: a hero at level 18 with a next piece needing 20 gets icon
        // 23 and the moving arrow, but no effects. At level 20 the icon is 22 and both effects are
        // added.
        const bool belowLevel = level < next->needLevel;
        arrow->setSpriteName(Icon(belowLevel ? 23 : 22));
        ao->transform().setLocalPosition({-25.f, -30.f, -15.f});
        // The movement is added only if the arrow has none, so a redraw does not stack a second
        // one.
        if (!ao->GetComponent<MovePosition>())
            ao->AddComponent<MovePosition>()->set_Pos({-25.f, -30.f, -15.f}, {-25.f, -10.f, -15.f}, 1.f);
        if (belowLevel) return;
        EffectManager& fx = EffectManager::instance();
        m_aEquipIconEffect[size_t(slot)] = fx.addUIOneShotEffect("UI_Line_3", m_aEquipTrBack[size_t(slot)].get(), {0.f, 0.f, -15.f});
        m_aEquipGlowEffect[size_t(slot)] = fx.addUIOneShotEffect("UI_glow_01", m_aEquipTrBack[size_t(slot)].get(), {0.f, 0.f, -15.f});
        return;
    }
    // The piece cannot be made now, so a movement left from an earlier state is removed. It would
    // otherwise keep pulling the arrow away from the place set below.
    if (MovePosition* move = ao->GetComponent<MovePosition>()) {
        move->setEnabled(false);
        eng::Object::Destroy(move);
    }
    bool farm = false;
    if (next && level >= next->needLevel) {
        // Decides whether the arrow should point to farming. Only the first stage of each
        // material's drop list is tested, and one stage the player cannot enter hides the arrow
        // even if the others are open. Materials with id 0, no row or no drop stage are passed
        // over; if that leaves none, farm stays false.
        for (const EquipmentUpgradeMat& m : next->aUpgradeMat) {
            if (m.matID == 0) continue;
            const EquipmentMatTableData* row = tables.get_EquipmentMatTableData(m.matID);
            if (!row || row->dropStageList.empty()) continue;
            if (!UserMain::instance().check_EnterStage(row->dropStageList.front())) {
                addEquipArrowMoveScale(slot, false);
                Show(ao, false);
                return;
            }
            farm = true;
        }
    }
    // The farming arrow uses icon 134, set above, and pulses in a fixed place, unlike the moving
    // arrow of a piece that can be made now.
    Show(ao, farm);
    if (farm) ao->transform().setLocalPosition({-25.f, 25.f, -15.f});
    addEquipArrowMoveScale(slot, farm);
}

void UI_UnitMain::addEquipArrowMoveScale(int slot, bool bAdd) {
    if (slot < 0 || slot >= kSlotNum || !m_aSp_Arrow[size_t(slot)]) return;
    eng::Object* ao = m_aSp_Arrow[size_t(slot)]->object();
    // The scale is put back first, because removing a pulse halfway could leave the arrow anywhere
    // between 1 and 1.1. A pulse that is already running is kept when bAdd is true.
    ao->transform().setLocalScale(eng::Vector3::one());
    MoveScale* pulse = ao->GetComponent<MoveScale>();
    if (bAdd) {
        if (!pulse) ao->AddComponent<MoveScale>()->set_Scale(1.f, 1.1f, 0.5f);
    } else if (pulse) {
        pulse->setEnabled(false);
        eng::Object::Destroy(pulse);
    }
}

// ---- material row ----

void UI_UnitMain::make_MatIcon(int slot, bool isEquip) {
    // An empty slot still gets an icon, drawn with a null row. isEquip is true only for a material
    // that is already set.
    if (!m_UnitData || slot < 0 || slot >= kSlotNum) return;
    Material_IconObj* icon = PlaceIcon(m_MatList, slot, m_aMatBack[size_t(slot)].get(), {0.f, 0.f, 0.f});
    if (!icon) return;
    icon->set_MaterialData(MatRow(*m_UnitData, slot), slot, 1.f, isEquip);
    if (icon->m_Collider) icon->m_Collider->setEnabled(false);
}

void UI_UnitMain::set_MaterialIcon() {
    if (!m_UnitData) return;
    // Starts true and is cleared by any slot that is not SET, so five set slots and one available
    // material give false. Upgrade relies on the result.
    m_bUnitUpgradeOn = true;
    EffectManager& fx = EffectManager::instance();
    for (int i = 0; i < kSlotNum; ++i) {
        tk::Sprite* plus = m_aSp_MatPlus[size_t(i)].get();
        tk::TextMesh* caption = m_aTxt_Equip[size_t(i)].get();
        switch (MatState(*m_UnitData, i)) {
            case UpgradeMatState::SET:
                if (plus) Show(plus->object(), false);
                if (caption) Show(caption->object(), false);
                make_MatIcon(i, true);
                // The old glow is dropped before the new one is stored; overwriting the Ref alone
                // would leave the old object on screen with nothing pointing to it.
                dropEffect(m_aMatGlowEffect[size_t(i)]);
                m_aMatGlowEffect[size_t(i)] = fx.addUIOneShotEffect("UI_glow_03", m_aMatBack[size_t(i)].get(), {0.f, 0.f, -10.f});
                break;
            case UpgradeMatState::HAVE:
                make_MatIcon(i, false);
                if (plus) Show(plus->object(), true);
                if (caption) Show(caption->object(), true);
                // This call picks the caption and the plus icon, while showing them is done here.
                // An available material still counts as an unfilled slot.
                set_UpgradeMatState_HAVE(i);
                m_bUnitUpgradeOn = false;
                break;
            default:
                make_MatIcon(i, false);
                if (plus) Show(plus->object(), false);
                if (caption) Show(caption->object(), true);
                ui::SetLabel(caption, TextData::GlovalText.get(47));
                m_bUnitUpgradeOn = false;
                break;
        }
    }
    // Full slots are not enough: at the top grade the button stays hidden. Upgrade repeats both
    // tests for itself.
    Show(m_Btn_Upgrade.get(), m_bUnitUpgradeOn && m_UnitData->upgradeNum() < DefineClass::MAX_UNIT_UPGRADE_NUM);
}

// Marks a slot whose material is available. Owning the material takes precedence over being able
// to craft it, so the craft caption appears only with a count of 0.
void UI_UnitMain::set_UpgradeMatState_HAVE(int slot) {
    if (!m_UnitData || slot < 0 || slot >= kSlotNum) return;
    const UpgradeUnitMatTableData* row = MatRow(*m_UnitData, slot);
    if (!row) return;
    const UserMain& user = UserMain::instance();
    const int32_t owned = user.get_UpgradeUnitMatCount(row->tableID);
    const bool craftable = user.check_MakeUpgradeUnitMat(row->tableID);
    tk::TextMesh* caption = m_aTxt_Equip[size_t(slot)].get();
    tk::Sprite* plus = m_aSp_MatPlus[size_t(slot)].get();
    // A slot with nothing owned and nothing to craft from keeps the caption it had.
    if (m_UnitData->level() < row->limitLevel) {
        if (owned >= 1) ui::SetLabel(caption, TextData::UI_Yellow(TextData::UnitUIText.get(11)));
        else if (craftable) ui::SetLabel(caption, TextData::UI_Green(TextData::UnitUIText.get(14)));
        if (plus) plus->setSpriteName(Icon(17));
        return;
    }
    if (owned >= 1) ui::SetLabel(caption, TextData::UI_Green(TextData::UnitUIText.get(10)));
    else if (craftable) ui::SetLabel(caption, TextData::UI_Green(TextData::UnitUIText.get(14)));
    // set_MaterialIcon does not drop this effect before calling, so the old one is removed here to
    // keep a second drawing from doubling it.
    dropEffect(m_aMatIconEffect[size_t(slot)]);
    m_aMatIconEffect[size_t(slot)] =
        EffectManager::instance().addUIOneShotEffect("UI_Line_2", m_aMatBack[size_t(slot)].get(), {0.f, 0.f, -10.f});
    if (plus) plus->setSpriteName(Icon(10));
}

// Updates the six slots in place. bRunEquipEff is handed to each icon, and bOptionTextEff gives
// each existing icon a routine that shows the risen stats.
void UI_UnitMain::refresh_MaterialIcon(bool bRunEquipEff, bool bOptionTextEff) {
    if (!m_UnitData) return;
    UnitData& u = *m_UnitData;
    m_bUnitUpgradeOn = true;
    EffectManager& fx = EffectManager::instance();
    for (int i = 0; i < kSlotNum; ++i) {
        // Both effects are dropped whatever the state, then only the one that fits is added again.
        // A slot that went from HAVE to SET thus loses its line and gains the glow.
        dropEffect(m_aMatIconEffect[size_t(i)]);
        dropEffect(m_aMatGlowEffect[size_t(i)]);
        const UpgradeMatState s = MatState(u, i);
        if (tk::Sprite* plus = m_aSp_MatPlus[size_t(i)].get()) Show(plus->object(), s == UpgradeMatState::HAVE);
        tk::TextMesh* caption = m_aTxt_Equip[size_t(i)].get();
        if (caption) Show(caption->object(), s != UpgradeMatState::SET);
        if (s == UpgradeMatState::SET) {
            m_aMatGlowEffect[size_t(i)] = fx.addUIOneShotEffect("UI_glow_03", m_aMatBack[size_t(i)].get(), {0.f, 0.f, -10.f});
        } else if (s == UpgradeMatState::HAVE) {
            set_UpgradeMatState_HAVE(i);
            m_bUnitUpgradeOn = false;
        } else {
            m_bUnitUpgradeOn = false;
            ui::SetLabel(caption, TextData::GlovalText.get(47));
        }
        Material_IconObj* icon = size_t(i) < m_MatList.size() ? m_MatList[size_t(i)].get() : nullptr;
        // A missing icon is created with its final state at once, so it needs no refresh, and it
        // gets neither the equip effect nor the stat routine.
        if (!icon) {
            make_MatIcon(i, s == UpgradeMatState::SET);
            continue;
        }
        MatIcon_Routine routine;
        // Left empty unless asked for. The all-equip run passes false and shows the stat lines
        // once at its end instead of after each slot.
        if (bOptionTextEff) routine = [this] { OptionTextScrollDel(risenStatLines()); };
        icon->refresh_MaterialData(MatRow(u, i), s == UpgradeMatState::SET, bRunEquipEff, std::move(routine));
    }
    Show(m_Btn_Upgrade.get(), m_bUnitUpgradeOn && u.upgradeNum() < DefineClass::MAX_UNIT_UPGRADE_NUM);
    // Same order as in refresh_EquipmentIcon: the hero's data is reset before power is read from
    // it for the label, the tab and the popup.
    u.reset_UnitData();
    if (m_bpText) m_bpText->setText(std::to_string(u.power()));
    if (m_CurrentTab == UnitStat)
        if (UI_UnitMainBase* tab = m_aTab[0]) tab->Refresh();
    make_PowerUpPopup(u);
}

// ---- touches ----

void UI_UnitMain::pop_EquipmentWindow(int slot) {
    if (!m_UnitData || slot < 0 || slot >= kSlotNum) return;
    // An unlocked slot without a piece does nothing when touched. A locked one answers with a
    // short message naming the grade that opens it and the kind of equipment.
    if (SlotUnlocked(*m_UnitData, slot)) {
        auto& equip = m_UnitData->equipmentArr()[size_t(slot)];
        if (equip) makeEquipInfoWindow(&*equip);
        return;
    }
    const size_t type = size_t(SlotType(*m_UnitData, slot));
    const std::string grade = TextData::UnitUpgradeName.get(DefineClass::UnLock_EquipUPGRADE[type]);
    const std::string kind = TextData::EquipTypeText.get(int(type));
    PopUpManager::instance().addTimePopDialog(
        CsFormat(TextData::UnitUIText.get(24), {TextData::UI_Red2(grade), TextData::UI_Red2(kind)}));
}

// Hands over a pointer to the hero's own piece, not a copy, so it is valid only as long as the
// hero keeps that piece.
void UI_UnitMain::makeEquipInfoWindow(EquipmentData* equip) {
    UIManager::instance().Open<Equipment_InfoWindow>({equip});
}

void UI_UnitMain::pop_MaterialWindow(int slot) {
    if (!m_UnitData || slot < 0 || slot >= kSlotNum) return;
    const auto& mat = m_UnitData->upgradeUnitMat()[size_t(slot)];
    // An empty slot opens the window too. The null becomes an empty optional below, and the slot
    // number tells the window which place was touched.
    makeMatInfoWindow(mat ? &*mat : nullptr, slot);
}

void UI_UnitMain::makeMatInfoWindow(const UpgradeUnitMatData* mat, int slot) {
    // The material is copied into the optional, so the window's argument does not follow later
    // changes to the hero's slot.
    UIManager::instance().Open<Material_InfoWindow>({mat ? std::optional(*mat) : std::nullopt, slot});
}

// ---- all-equip plan ----

bool UI_UnitMain::check_AllEquip() {
    // Rebuilds the whole plan: the stock left, the slots to fill and the total price. AllEquip and
    // sendAllEquip use these fields as they stand, so this must run before the question is asked.
    allUseMatDic.clear();
    allEquipSlotList.clear();
    m_userAllPirce = 0;
    const UnitData* u = GameData::SelectedUnit;
    if (!u) return false;
    const UserMain& user = UserMain::instance();
    const TableDataManager& tables = TableDataManager::instance();
    for (int i = 0; i < kSlotNum; ++i) {
        const auto& slot = u->upgradeUnitMat()[size_t(i)];
        // Only slots marked HAVE can join the plan, and only if the hero's level meets the
        // material's limit.
        if (!slot || slot->state() != UpgradeMatState::HAVE) continue;
        const UpgradeUnitMatTableData* row = slot->table();
        if (!row || row->limitLevel > u->level()) continue;
        const int32_t key = slot->tableID();
        auto it = allUseMatDic.find(key);
        // The owned count is loaded once per material and then used up inside the plan. With one
        // piece owned and two slots asking for it, the first slot takes it and the second must be
        // crafted.
        if (it == allUseMatDic.end()) it = allUseMatDic.emplace(key, user.get_UpgradeUnitMatCount(key)).first;
        if (it->second > 0) {
            --it->second;
            allEquipSlotList.push_back(i);
            continue;
        }
        const UpgradeUnitMatTableData* keyRow = tables.get_UpgradeUnitMatTableData(key);
        // check_MatDepth also reserves the ingredients when it succeeds, so later slots see what
        // is left. Only crafted slots add to the price; filling from stock adds nothing.
        if (keyRow && keyRow->bMake && check_MatDepth(*row)) {
            allEquipSlotList.push_back(i);
            m_userAllPirce += calc_MatCombineDepth(*row, row->get_UpgradeCost());
        }
    }
    return !allEquipSlotList.empty();
}

// Tells whether a material can be crafted from the stock the plan has left, and takes the
// ingredients out of that stock if so. On false no count has been reduced.
bool UI_UnitMain::check_MatDepth(const UpgradeUnitMatTableData& row) {
    const UserMain& user = UserMain::instance();
    std::vector<std::pair<int32_t, int32_t>> need;
    // The path starts with the material itself, so a recipe that leads back to it is noticed.
    std::vector<int32_t> path{row.tableID};
    for (size_t j = 0; j < row.aMatID.size(); ++j) {
        if (row.aMatID[j] == 0) continue;
        // The step refuses a recipe that reaches itself, with its own log line.
        if (!user._check_makeUpgradeUnitMat(need, row.aMatID[j], row.aMatNum[j], path)) return false;
    }
    // Every ingredient is compared before any is subtracted. Needing 3 of one with 5 left and 2 of
    // another with 1 left returns false, and the first still has 5 for the next slot.
    for (const auto& [id, count] : need) {
        auto it = allUseMatDic.find(id);
        if (it == allUseMatDic.end()) it = allUseMatDic.emplace(id, user.get_UpgradeUnitMatCount(id)).first;
        if (it->second < count) return false;
    }
    // The loop above has put each id into the map, so the lookup here finds an existing count and
    // does not create one at 0.
    for (const auto& [id, count] : need) allUseMatDic[id] -= count;
    return true;
}

int32_t UI_UnitMain::calc_MatCombineDepth(const UpgradeUnitMatTableData& row, int32_t gold) {
    return MatCombineGold(row, gold);
}

// ---- all-equip run ----

void UI_UnitMain::AllEquip() {
    // The question shows the total price from the last check_AllEquip, so the plan must be current
    // when the button is touched.
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", CsFormat(TextData::PopUpText.get(21), {m_userAllPirce}),
                                      [this](PopResult r, const PopupParam&) { AllEquipPopResult(r); }));
}

void UI_UnitMain::AllEquipPopResult(PopResult result) {
    if (result != PopResult::Yes || !m_UnitData) return;
    // A pending material request means a run or a single equip is still waiting for its reply.
    // Starting again would reset the index under it.
    if (NetManager::instance().IsPending(NetRequest::PmtMtrWr)) return;
    if (!UserMain::instance().checkPlayerPoint(MoneyType::Gold, m_userAllPirce)) return;
    m_nNetSendIndex = 0;
    // Kept once before the first request, so the lines shown at the end cover the gains of the
    // whole run and not just those of the last slot.
    m_PreUnitStatData = m_UnitData->get_UnitStatData();
    sendAllEquip();
}

// Sends one slot per call, and the reply handler calls it again. With the plan {0, 3, 4}, three
// calls send slot numbers 1, 4 and 5, and the fourth finds the list used up and closes the run.
void UI_UnitMain::sendAllEquip() {
    if (!m_UnitData) return;
    if (m_nNetSendIndex < int32_t(allEquipSlotList.size())) {
        const int32_t slot = allEquipSlotList[size_t(m_nNetSendIndex)];
        // Moved on before sending, so the call made from the reply handler picks the next slot and
        // not the same one. The request counts slots from 1, hence slot + 1.
        ++m_nNetSendIndex;
        NetManager::instance().Send_EquipMaterial(m_UnitData->unitTableID(), slot + 1, ui::Reply(this, &UI_UnitMain::ReciveAllEquipMaterial));
        return;
    }
    OptionTextScrollDel(risenStatLines());
    if (LobbyBotUIControl* bot = UIManager::instance().BotUiCont()) bot->check_UnitAlarm();
    // Plans again from the new state, which both refreshes the fields and hides the button once
    // nothing more can be filled.
    Show(m_Btn_AllEquip.get(), check_AllEquip());
    refreshValue();
}

void UI_UnitMain::ReciveAllEquipMaterial(const JsonValue& reply) {
    if (!m_UnitData) return;
    int32_t slot = 0;
    // The order matters: operator[] on a const JSON value must not be used with a missing key, so
    // the object and key tests have to come first.
    const bool hasSlot = reply.is_object() && reply.contains(JsonKey::PmtMtrSlotIdx) &&
                         JsonDecode::TryToInt(reply[JsonKey::PmtMtrSlotIdx], slot);
    // The slot number indexes the six slots: anything else ends the run before it is applied.
    if (!hasSlot || slot < 1 || slot > kSlotNum) {
        platform::Log::Error("hero main: the material reply names slot " +
                             (hasSlot ? std::to_string(slot) : std::string("none")) + "; the run stops");
        // With the index at the end of the list no further slot of this run can be sent. Slots
        // already filled stay filled.
        m_nNetSendIndex = int32_t(allEquipSlotList.size());
        return;
    }
    // The account totals are applied before the redraw, because the captions of the remaining
    // slots read the owned counts.
    ApplyEquipMaterialTotals(reply);
    // The reply counts slots from 1, so 1 to 6 become indexes 0 to 5. The state must be SET before
    // the row is redrawn, or the slot would still show as available.
    if (auto& mat = m_UnitData->upgradeUnitMat()[size_t(slot - 1)]) mat->state(UpgradeMatState::SET);
    SoundManager::instance().PlaySound(SoundIndex::equip);
    // Plays the equip effect but not the stat lines, which sendAllEquip shows when the run ends.
    refresh_MaterialIcon(true, false);
    sendAllEquip();
}

// ---- release at close ----

void UI_UnitMain::ReleaseEquipList() {
    // Icons that were never made or are already gone read as null and are skipped. The others are
    // released before their objects are destroyed, as in PlaceIcon.
    for (auto it = m_EquipList.rbegin(); it != m_EquipList.rend(); ++it) {
        Equipment_IconObj* icon = it->get();
        if (!icon) continue;
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_EquipList.clear();
}

void UI_UnitMain::ReleaseMatList() {
    for (auto it = m_MatList.rbegin(); it != m_MatList.rend(); ++it) {
        Material_IconObj* icon = it->get();
        if (!icon) continue;
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_MatList.clear();
    // Gives back one asset per entry in the list. The list is then cleared, so a second call
    // releases nothing twice.
    for (auto it = m_MatNullBackTex.rbegin(); it != m_MatNullBackTex.rend(); ++it)
        AssetManager::instance().ReleaseAsset(TextData::TextureAssetPath(MoneyType::PmtMtr, *it));
    m_MatNullBackTex.clear();
    // Drops the effects of the equipment slots as well as those of the material slots;
    // ReleaseEquipList leaves them alone, so closing the screen needs both calls.
    for (int i = 0; i < kSlotNum; ++i) {
        dropEffect(m_aMatIconEffect[size_t(i)]);
        dropEffect(m_aMatGlowEffect[size_t(i)]);
        dropEffect(m_aEquipIconEffect[size_t(i)]);
        dropEffect(m_aEquipGlowEffect[size_t(i)]);
    }
}

void RegisterHeroSlotEffects() {
    // The slot marks run until the screen drops them; the bursts end by themselves.
    struct Fx {
        const char* name;
        // Seconds until an instance destroys itself; 0 means it stays until dropEffect removes it.
        float life;
    };
    for (const Fx& fx : {Fx{"UI_Line_2", 0.f}, Fx{"UI_Line_3", 0.f}, Fx{"UI_glow_01", 0.f}, Fx{"UI_glow_03", 0.f},
                         Fx{"mix_01", 1.f}, Fx{"mix_02", 1.f}, Fx{"promotion_00", 1.5f}, Fx{"promotion_01", 1.f}}) {
        const std::string path = TextData::UIEffectPath(fx.name);
        // A path that already has a prefab keeps it, so calling this function again changes
        // nothing.
        if (eng::Resources::HasPrefab(path)) continue;
        // The name is copied into a string and the life is captured by value, because the factory
        // runs long after the loop and its fx entry are gone.
        eng::Resources::RegisterPrefab(path, [name = std::string(fx.name), life = fx.life](eng::Object* parent) {
            // The instance is a plain named object. With a life of 1.5, as for promotion_00, its
            // destruction is scheduled as soon as it is created.
            eng::Object* o = eng::Object::Create(name, parent);
            if (life > 0.f) eng::Object::Destroy(o, life);
            return o;
        });
    }
}
