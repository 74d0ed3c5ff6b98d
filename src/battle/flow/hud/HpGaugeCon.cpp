/*
 * Drives the gauge over a battle unit and builds its default layouts. HpGaugeCon turns HP and
 * shield amounts into shares of a stored maximum, so set_HpGauge has to run before set_GaugeValue
 * means anything. BuffIconUICon hands two callbacks to the unit's BuffController, and from then on
 * icons come and go through make_BuffIcon and remove_BuffIcon. The builders at the end name the
 * nodes that the Awake methods look up, so a renamed node must change in both places.
 */
#include "battle/flow/hud/HpGaugeCon.h"
#include "ui/ScreenParts.h"

#include <string>

#include "battle/flow/hud/HudLookup.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UtilMain.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

// A bar's share; an empty whole (no HP, no shield) shows an empty bar.
float Share(float part, float whole) { return whole > 0.f ? part / whole : 0.f; }

}  // namespace

// ---- tribe icon ----

void TribeIcon::Awake() {
    // A reference assigned beforehand wins; the lookup only fills an empty one.
    if (!m_TribeIcon) m_TribeIcon = object()->GetComponent<tk::Sprite>();
}

// The enum's number fills the {0} of the name pattern, so a tribe with value 3 asks for the sprite
// "Tribe_3".
void TribeIcon::set_TribeIcon(TribeType tribe) {
    if (tk::Sprite* s = m_TribeIcon.get()) s->setSpriteName(TextData::FormatText(m_sTribeIconName, static_cast<int>(tribe)));
}

// ---- one buff icon ----

void InGameBuffIcon::Awake() {
    if (!m_BuffImgSp) m_BuffImgSp = object()->GetComponent<tk::Sprite>();
}

// The index is only remembered here; the row itself places the icon.
void InGameBuffIcon::set_BuffIcon(BuffSkillType kind, int32_t index) {
    m_BuffSkillType = kind;
    m_nIconIndex = index;
    if (tk::Sprite* s = m_BuffImgSp.get()) s->setSpriteName(kSpritePrefix + std::to_string(static_cast<int>(kind)));
}

// ---- the icon row ----

void BuffIconUICon::Awake() {
    if (!m_tStartTr) m_tStartTr = object()->Find("StartTr");
    // The start mark is read once. Moving it afterwards does not move the row, since get_IconPos
    // works from this copy.
    if (eng::Object* start = m_tStartTr.get()) m_vStartPos = start->transform().localPosition();
}

// Binds the row to the unit's buff component. A null unit, or one without that component, clears
// m_BuffCon and registers nothing.
void BuffIconUICon::set_BuffIconUICon(ComponentController* unit) {
    m_unit = unit;
    BuffController* buff = unit ? unit->get_Component<BuffController>(ComponentType::BuffControllerComponent) : nullptr;
    m_BuffCon = buff;
    if (!buff) return;
    // Earlier controllers are only compared by address here, not dereferenced. Binding again to a
    // known one returns before its callbacks are registered a second time.
    for (BuffController* b : m_listening)
        if (b == buff) return;
    m_listening.push_back(buff);
    buff->set_BuffIconDel(
        ui::Reply(this, &BuffIconUICon::make_BuffIcon),
        ui::Reply(this, &BuffIconUICon::remove_BuffIcon));
}

// Null both for a kind that has no entry and for an entry whose reference is empty.
InGameBuffIcon* BuffIconUICon::icon(BuffSkillType kind) const {
    const eng::Ref<InGameBuffIcon>* r = m_BuffIconDic.find(kind);
    return r ? r->get() : nullptr;
}

std::vector<BuffSkillType> BuffIconUICon::kinds() const {
    std::vector<BuffSkillType> out;
    for (const auto& [kind, icon] : m_BuffIconDic) out.push_back(kind);
    return out;
}

void BuffIconUICon::make_BuffIcon(BuffSkillType kind) {
    // The cut-off of buffs has no picture of its own.
    if (kind == BuffSkillType::DeBuff_BuffCutoff) return;
    // One icon stands for all buffs of a kind, so a further buff of a shown kind changes nothing.
    if (m_BuffIconDic.contains(kind)) return;
    eng::Object* obj = tk::Layouts::Instantiate(kIconPath);
    if (!obj) {
        platform::Log::Warning(std::string("BuffIconUICon: no icon layout ") + kIconPath);
        return;
    }
    // The count before adding is the new icon's place: with two icons shown, the third gets index
    // 2. This holds because remove_BuffIcon renumbers the rest without gaps.
    const int32_t n = static_cast<int32_t>(m_BuffIconDic.size());
    eng::Transform& t = obj->transform();
    t.SetParent(&object()->transform(), false);
    // The icon starts at zero size so that the spring animation at the end can grow it to full
    // scale.
    t.setLocalScale(eng::Vector3::zero());
    t.setLocalRotation(eng::Quaternion::identity());
    t.setLocalPosition(get_IconPos(n));
    obj->setLayer(object()->layer());
    // The icon's children must follow the row's layer as well, because rows sit both on unit
    // gauges and on the skill buttons.
    UtilMain::ChangeLayersRecursively(&t, object()->layer());
    // A layout may already carry the component; one is added only where it is missing.
    InGameBuffIcon* icon = obj->GetComponent<InGameBuffIcon>();
    if (!icon) icon = obj->AddComponent<InGameBuffIcon>();
    icon->set_BuffIcon(kind, n);
    m_BuffIconDic.add(kind, eng::Ref<InGameBuffIcon>(icon));
    TransAni::Scale(obj)->set(eng::Vector3::one(), kGrowTime, TransType::spring);
}

void BuffIconUICon::remove_BuffIcon(BuffSkillType kind) {
    const eng::Ref<InGameBuffIcon>* gone = m_BuffIconDic.find(kind);
    if (!gone) return;
    if (InGameBuffIcon* icon = gone->get()) {
        // The running animation is dropped before its object is destroyed, so that no animation is
        // left working on a dead object.
        TransAni::DeleteTrans(icon->object());
        eng::Object::Destroy(icon->object());
    }
    // The map keeps its order but cannot drop one key: it is rebuilt without the kind.
    OrderedMap<BuffSkillType, eng::Ref<InGameBuffIcon>, KindHash> rest;
    for (const auto& [k, icon] : m_BuffIconDic)
        if (k != kind) rest.add(k, icon);
    m_BuffIconDic = std::move(rest);
    // Closes the gap: when place 1 of 0..3 goes, the icons at 2 and 3 become 1 and 2 and slide
    // there. The counter also advances over an empty reference, which keeps index and map order in
    // step.
    int32_t k = 0;
    for (const auto& [kindLeft, ref] : m_BuffIconDic) {
        if (InGameBuffIcon* icon = ref.get()) {
            icon->set_iconIndex(k);
            TransAni::position(icon->object())->set(get_IconPos(k), kSlideTime, TransType::linear);
        }
        ++k;
    }
}

eng::Vector3 BuffIconUICon::get_IconPos(int32_t index) const {
    const int32_t lines = m_nLineFeedCount;
    // Zero is tested first because the remainder and the division below would otherwise divide by
    // zero. With -1 the column is always 0 and the line is -index, so the icons run against the
    // sign of m_fHeiGap.
    const int32_t column = lines == 0 ? index : index % lines;
    const int32_t line = lines == 0 ? 0 : index / lines;
    return {m_vStartPos.x + m_fWidGap * float(column), m_vStartPos.y + m_fHeiGap * float(line), 0.f};
}

// ---- the gauge ----

void HpGaugeCon::Awake() {
    eng::Object* root = object();
    if (!m_TribeIcon) m_TribeIcon = Part<TribeIcon>(root, "TribeIcon");
    if (!m_HpProgressBar) m_HpProgressBar = Part<tk::ProgressBar>(root, "HpBar");
    if (!m_ShieldProgressBar) m_ShieldProgressBar = Part<tk::ProgressBar>(root, "ShieldBar");
    // The fill is a child of the HP bar; set_HpGauge changes its sprite by team and its size for
    // AttackType::Max.
    if (!m_GaugeClippedSp) m_GaugeClippedSp = Part<tk::Sprite>(root, "HpBar/Fill");
    if (!m_BuffIconUICon) m_BuffIconUICon = root->GetComponentInChildren<BuffIconUICon>(true);
    if (!m_pStgBossIconObj) m_pStgBossIconObj = root->Find("BossMark");
}

// Prepares the gauge for a unit: tribe icon, fill picture, no shield, full HP. A tribe of None
// hides the icon and leaves its sprite name as it was.
void HpGaugeCon::set_HpGauge(int32_t team, AttackType attackType, TribeType tribeType, int32_t maxHp) {
    if (TribeIcon* tribe = m_TribeIcon.get()) {
        if (tribeType != TribeType::None) tribe->set_TribeIcon(tribeType);
        Show(tribe->object(), tribeType != TribeType::None);
    }
    tk::Sprite* fill = m_GaugeClippedSp.get();
    if (fill && attackType == AttackType::Max) {
        // The small gauge narrows the fill to 77 percent and halves its height, with a slight
        // shift to the right.
        fill->object()->transform().setLocalScale({0.77f, 0.5f, 1.f});
        fill->object()->transform().setLocalPosition({0.02f, 0.f, 0.f});
    }
    if (fill) fill->setSpriteName(m_sHpGaugeName + std::to_string(team));
    endShieldHpBar();
    // The maximum must be stored before set_GaugeValue, which divides by it. A maxHp of 0 gives an
    // empty bar rather than a division by zero.
    m_nMaxHp = float(maxHp);
    m_nCurrentHp = float(maxHp);
    set_GaugeValue(maxHp);
}

// With a maximum of 1000, a value of 250 sets the bar to 0.25 and -30 sets it to 0. There is no
// upper limit here, so a value above the maximum passes on a share above 1.
void HpGaugeCon::set_GaugeValue(int32_t now) {
    m_nCurrentHp = now < 0 ? 0.f : float(now);
    if (tk::ProgressBar* bar = m_HpProgressBar.get()) {
        bar->setValue(Share(m_nCurrentHp, m_nMaxHp));
        Show(bar->object(), true);
    }
}

void HpGaugeCon::set_BuffIconUICon(ComponentController* unit) {
    if (BuffIconUICon* row = m_BuffIconUICon.get()) row->set_BuffIconUICon(unit);
    const UnitTableData* table = unit ? unit->get_UnitTable() : nullptr;
    // Without a unit or its table row, boss is false and the mark is hidden.
    const bool boss = table && (table->monGroupType == MonGroupType::StgBoss || table->monGroupType == MonGroupType::WorldBoss);
    Show(m_pStgBossIconObj.get(), boss);
}

void HpGaugeCon::setShildHpBar(bool on, int32_t maxShield) {
    if (on) startShildHp(maxShield);
    else endShieldHpBar();
}

// The amount becomes both maximum and current value, so each new shield starts with a full bar.
void HpGaugeCon::startShildHp(int32_t amount) {
    m_nMaxShieldHp = float(amount);
    m_nNowShieldHp = float(amount);
    m_bShieldHp = true;
    if (tk::ProgressBar* bar = m_ShieldProgressBar.get()) {
        Show(bar->object(), true);
        bar->setValue(Share(m_nNowShieldHp, m_nMaxShieldHp));
    }
}

// Only moves the fill; the bar becomes visible through startShildHp.
void HpGaugeCon::set_ShieldGaugeValue(int32_t now) {
    m_nNowShieldHp = now < 0 ? 0.f : float(now);
    if (tk::ProgressBar* bar = m_ShieldProgressBar.get()) bar->setValue(Share(m_nNowShieldHp, m_nMaxShieldHp));
}

void HpGaugeCon::endShieldHpBar() {
    m_bShieldHp = false;
    if (tk::ProgressBar* bar = m_ShieldProgressBar.get()) Show(bar->object(), false);
}

// ---- layouts ----

namespace {

// Builds a bar whose sprite child is called "Fill", the name HpGaugeCon::Awake relies on in
// "HpBar/Fill". The same width goes to the bar and to its fill so that a value of 1 covers the
// whole length.
eng::Object* Bar(eng::Object* parent, const char* name, const char* fillSprite, eng::Vector3 pos, int width) {
    eng::Object* o = tk::Layouts::Node(parent, name, pos);
    auto* bar = o->AddComponent<tk::ProgressBar>();
    bar->fullWidth = width;
    eng::Object* fill = tk::Layouts::SpriteNode(o, "Fill", fillSprite, {}, width, 8);
    bar->setForeground(fill->GetComponent<tk::Sprite>());
    bar->setValue(1.f);
    return o;
}

eng::Object* BuildUnitHpGauge() {
    eng::Object* root = eng::Object::Create("UnitHpGauge");
    tk::Layouts::SpriteNode(root, "Back", "HpGauge_Back", {0.f, 0.f, 0.1f}, 80, 10);
    Bar(root, "HpBar", "HpGauge_0", {0.f, 0.f, 0.f}, 80);
    // Starts hidden, as a unit has no shield until startShildHp shows the bar.
    Bar(root, "ShieldBar", "ShieldGauge", {0.f, -6.f, -0.1f}, 80)->SetActive(false);
    eng::Object* tribe = tk::Layouts::SpriteNode(root, "TribeIcon", "Tribe_1", {-50.f, 0.f, -0.1f}, 16, 16);
    tribe->AddComponent<TribeIcon>();
    tribe->SetActive(false);
    tk::Layouts::SpriteNode(root, "BossMark", "BossMark", {50.f, 0.f, -0.1f}, 16, 16)->SetActive(false);
    eng::Object* row = tk::Layouts::Node(root, "BuffIconRow", {0.f, 14.f, -0.1f});
    tk::Layouts::Node(row, "StartTr", {-36.f, 0.f, 0.f});
    auto* icons = row->AddComponent<BuffIconUICon>();
    // Five icons 18 apart from x = -36 end at x = 36, which centres a full line over the 80 wide
    // gauge; the next line sits 18 higher.
    icons->m_fWidGap = 18.f;
    icons->m_fHeiGap = 18.f;
    icons->m_nLineFeedCount = 5;
    // Added last, once the named parts its Awake searches for are in place.
    root->AddComponent<HpGaugeCon>();
    return root;
}

// The sprite gets no picture here; set_BuffIcon names it after the icon is instantiated.
eng::Object* BuildInGameBuffIcon() {
    eng::Object* root = eng::Object::Create("InGameBuffIcon");
    auto* s = root->AddComponent<tk::Sprite>();
    s->SetDimensions(16, 16);
    root->AddComponent<InGameBuffIcon>();
    return root;
}

eng::Object* BuildUnitTargetInfo() { return eng::Object::Create("UnitTargetInfo"); }

}  // namespace

// The second path is the one make_BuffIcon instantiates, so without a layout under it the row logs
// a warning and shows no icon.
void RegisterUnitGaugeLayouts() {
    tk::Layouts::RegisterDefault("UI_RH/InGameUI/UnitHpGauge", &BuildUnitHpGauge);
    tk::Layouts::RegisterDefault(BuffIconUICon::kIconPath, &BuildInGameBuffIcon);
    tk::Layouts::RegisterDefault("UI_RH/InGameUI/UnitTargetInfo", &BuildUnitTargetInfo);
}
