// The hero main screen's growth actions: promotion once every material slot is filled, evolution
// with the hero's own soul stones topped up by any-hero stones, the any-stone switch and the exp
// item shortcut. Every action checks locally, asks, sends one request and applies the reply.
#include <algorithm>

#include <nlohmann/json.hpp>
#include <cmath>

#include "screens/items/UI_Inventory.h"
#include "ui/ScreenParts.h"
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/HeroReplyBounds.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/Material_IconObj.h"
#include "screens/items/UseExpItem_Window.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/ResultWidgets.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

using hudlookup::Show;

// Upgrade tests this flag to send a tutorial promotion without asking, and ReceiveUpgradeUnit sets
// it once a reply has been accepted.
constexpr int kMonPmtFree = int(TutoBitFlag::TUTO_MONPMT_FREE);

// The factor t is not clamped here, so FlyCopy limits it to 1 before calling; a larger t would
// carry the point past b.
eng::Vector3 Lerp(const eng::Vector3& a, const eng::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Without the test for zero the curve would start at 2^-10, about 0.001, instead of 0. It stays
// low for long and rises late: t = 0.5 gives about 0.03 and t = 1 gives exactly 1.
float EaseInExpo(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

// A settling spring: overshoots a little and comes to rest at 1.
float Spring(float t) {
    // The clamp also keeps 1 - t from going negative, because std::pow with a negative base and
    // the exponent 2.2 yields NaN. Spring(0) is 0, Spring(0.5) is already about 1.05 and Spring(1)
    // is 1.
    t = std::clamp(t, 0.f, 1.f);
    return (std::sin(t * 3.14159265f * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
}

// The recipe row of the hero's current grade; none (logged) when the table lacks it.
const UpgradeUnitMatRecipeTableData* PromotionRecipe(const UnitData& u) {
    const UnitTableData* row = u.unitTableData();
    // A missing hero row and a missing recipe row both end as a null recipe, so the one warning
    // below covers both and the caller has a single case to test.
    const UpgradeUnitMatRecipeTableData* recipe =
        row ? TableDataManager::instance().get_UpgradeUnitMatRecipeTableData(row->growType, u.upgradeNum()) : nullptr;
    if (!recipe)
        platform::Log::Warning("hero main: no promotion recipe for hero " + std::to_string(u.unitTableID()) + " at grade " +
                               std::to_string(u.upgradeNum()) + "; nothing is sent");
    return recipe;
}

const UnitEvolutionTableData* NextEvolution(const UnitData& u) {
    // Evolution rows are keyed by the step being reached, not the one held: a hero at evolution 2
    // reads row 3 for its stone and gold costs.
    const UnitEvolutionTableData* row = TableDataManager::instance().get_UnitEvolutionTableData(u.evolutionNum() + 1);
    if (!row)
        platform::Log::Warning("hero main: no evolution row after " + std::to_string(u.evolutionNum()) + " for hero " +
                               std::to_string(u.unitTableID()) + "; nothing is sent");
    return row;
}

// The answer is called with whatever result the dialog gives, not just with Yes, so each handler
// must test the result itself. The popup's extra parameter is dropped here.
void Choice(const std::string& title, const std::string& text, std::function<void(PopResult)> answer) {
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, title, text, [answer = std::move(answer)](PopResult r, const PopupParam&) { answer(r); }));
}

using heroreply::ReadBounded;

eng::Routine FlyCopy(eng::Object* copy, float delay) {
    // The raw pointer can outlive the object while the routine is suspended. The Ref shows whether
    // the copy still exists and is tested after each co_await, before the pointer is used again.
    eng::Ref<eng::Object> ref(copy);
    co_await eng::WaitSeconds(delay);
    if (!ref) co_return;
    const eng::Vector3 from = copy->transform().localPosition();
    const eng::Vector3 scale0 = copy->transform().localScale();
    float t = 0.f;
    while (t < 0.5f) {
        co_await eng::NextFrame();
        if (!ref) co_return;
        t += eng::Engine::instance().deltaTime();
        // A frame seldom lands on exactly 0.5 seconds. Limiting k to 1 makes the last step end on
        // the target: t = 0.52 would otherwise give 1.04.
        const float k = std::min(t / 0.5f, 1.f);
        // Position follows the exponential curve while scale changes evenly, so halfway through
        // the flight the copy has covered about 3% of the distance but half of its shrinking. It
        // seems to hang and then shoot off.
        copy->transform().setLocalPosition(Lerp(from, {0.f, 0.f, -500.f}, EaseInExpo(k)));
        copy->transform().setLocalScale(Lerp(scale0, {0.3f, 0.3f, 1.f}, k));
    }
    eng::Object::Destroy(copy);
}

// Plays for one second on an icon and then calls onEnd. If the icon is destroyed on the way the
// routine just stops, and onEnd is not called.
eng::Routine SlotOpen(eng::Object* icon, std::function<void()> onEnd) {
    eng::Ref<eng::Object> ref(icon);
    float t = 0.f;
    while (t < 1.f) {
        co_await eng::NextFrame();
        if (!ref) co_return;
        t += eng::Engine::instance().deltaTime();
        const float k = std::min(t, 1.f);
        eng::Transform& tr = icon->transform();
        tr.setLocalEulerAngles({0.f, 720.f * Spring(k), 0.f});
        // The second is split into two halves, each with its own spring from 0 to 1. The first
        // grows the icon to 1.3, lifts it by 20 and flattens its depth to 0; the second undoes all
        // three. Both branches give the same pose at k = 0.5 (scale 1.3, depth 0, height 20), so
        // the change of branch does not show.
        const float half = k < 0.5f ? Spring(k / 0.5f) : Spring((k - 0.5f) / 0.5f);
        const float s = k < 0.5f ? 1.f + 0.3f * half : 1.3f - 0.3f * half;
        tr.setLocalScale({s, s, k < 0.5f ? 1.f - half : half});
        const float y = k < 0.5f ? 20.f * half : 20.f - 20.f * half;
        tr.setLocalPosition({0.f, y, -10.f});
    }
    if (!ref) co_return;
    // The last step ends at the rest pose only up to rounding and after two full turns, so the
    // exact rest values are written before onEnd runs.
    icon->transform().setLocalRotation(eng::Quaternion::identity());
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->transform().setLocalPosition({0.f, 0.f, -10.f});
    if (onEnd) onEnd();
}

}  // namespace

// ---- promotion ----

void UI_UnitMain::Upgrade() {
    // The tests run from the lasting obstacle to the passing one: top grade, unfilled slots,
    // missing recipe, too little gold. A hero at the top grade is therefore told so even when its
    // slots are empty.
    if (!m_UnitData) return;
    UnitData& u = *m_UnitData;
    PopUpManager& pop = PopUpManager::instance();
    if (u.upgradeNum() >= DefineClass::MAX_UNIT_UPGRADE_NUM) {
        pop.addTimePopDialog(CsFormat(TextData::UnitUIText.get(23), {TextData::UnitUIText.get(7), TextData::UnitUIText.get(4)}));
        return;
    }
    // set_MaterialIcon and refresh_MaterialIcon compute this flag, and it is true only when all
    // six slots are in the SET state. It is as fresh as the last drawing of the material row.
    if (!m_bUnitUpgradeOn) {
        pop.addTimePopDialog(CsFormat(TextData::UnitUIText.get(20), {TextData::UnitUIText.get(6)}));
        return;
    }
    const UpgradeUnitMatRecipeTableData* recipe = PromotionRecipe(u);
    if (!recipe) return;
    TutoManager& tuto = TutoManager::instance();
    // The gold test is skipped while the tutorial plays. With the free promotion flag the tutorial
    // also skips the question and goes through the same handler as a Yes.
    if (!tuto.IsPlay() && !UserMain::instance().checkPlayerPoint(MoneyType::Gold, recipe->goldNum)) return;
    if (tuto.IsPlay() && tuto.Get_TutoFlagCheck(kMonPmtFree)) {
        UpgradeUnitPopResult(PopResult::Yes);
        return;
    }
    const std::string& what = TextData::UnitUIText.get(7);
    Choice(TextData::UnitUIText.get(4) + " " + what, CsFormat(TextData::UnitUIText.get(25), {what, recipe->goldNum}),
           [this](PopResult r) { UpgradeUnitPopResult(r); });
}

void UI_UnitMain::UpgradeUnitPopResult(PopResult result) {
    if (result != PopResult::Yes || !m_UnitData) return;
    // A second Yes while the first request is still unanswered must not send another promotion.
    if (NetManager::instance().IsPending(NetRequest::MonPmt)) return;
    NetManager::instance().SendUpgradeUnit(m_UnitData->unitTableID(), ui::Reply(this, &UI_UnitMain::ReceiveUpgradeUnit));
}

void UI_UnitMain::ReceiveUpgradeUnit(const JsonValue& reply) {
    if (!m_UnitData) return;
    int32_t grade = 0;
    // The grade is read and checked against the maximum before anything changes, so a rejected
    // reply leaves the hero, the gold and the tutorial flag as they were.
    if (!ReadBounded(reply, JsonKey::PmtPare, DefineClass::MAX_UNIT_UPGRADE_NUM, grade)) return;
    UnitData& u = *m_UnitData;
    TutoManager::instance().Set_TutoFlag(kMonPmtFree);
    if (reply.contains(JsonKey::Gold)) UserMain::instance().updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    // The old stats must be kept before setUpgradeUnit changes the hero; risenStatLines compares
    // against them to list what rose.
    m_PreUnitStatData = u.get_UnitStatData();
    u.setUpgradeUnit(grade);
    // The new recipe's slots start empty; what the account holds or can craft decides their state.
    u.check_ActiveAction();
    // This has to come before the material row is redrawn: the icons still hold the materials just
    // used, and the flying copies are made from them.
    UnitUpgradeEffect(0);
    playPose = true;
    set_UnitData(false);
    refresh_EquipmentIcon();
    // Runs after refresh_EquipmentIcon, which has by then made the icon of a newly unlocked slot
    // and set its arrow. The opening animation needs that icon and remembers that arrow.
    UpgradeEquipEffect(grade);
    if (UI_UnitMainBase* tab = m_aTab[size_t(m_CurrentTab)]) tab->Refresh();
    SoundManager::instance().PlaySound(SoundIndex::Hero_upgrade);
    GameData::SelectedUnit = m_UnitData;
}

// Sends a copy of each material icon towards the middle, then redraws the real row. The argument
// is not used. Slots without an icon or a background are skipped.
void UI_UnitMain::UnitUpgradeEffect(int32_t) {
    for (size_t i = 0; i < m_MatList.size() && i < size_t(kSlotNum); ++i) {
        Material_IconObj* icon = m_MatList[i].get();
        eng::Object* back = m_aMatBack[i].get();
        if (!icon || !back || !m_UnitMainBack) continue;
        eng::Object* copy = tk::Layouts::Instantiate(Material_IconObj::kLayout);
        if (!copy) continue;
        copy->setName("MatFly" + std::to_string(i));
        eng::Vector3 at = back->transform().position();
        at.z -= 10.f;
        // The copy is placed over its slot in world coordinates before it is parented to the main
        // background. FlyCopy later reads its local position under that parent as the start of the
        // flight.
        copy->transform().setPosition(at);
        copy->transform().SetParent(&m_UnitMainBack->transform(), true);
        if (auto* c = copy->GetComponent<Material_IconObj>()) {
            c->set_MaterialData(icon->MatData(), int32_t(i), 1.f, true);
            if (c->m_Collider) c->m_Collider->setEnabled(false);
        }
        // The copies leave one after another: slot 0 after 0.2 seconds, slot 5 after 1.2 seconds,
        // landing half a second later at about 1.7.
        StartRoutine(FlyCopy(copy, 0.2f * float(i + 1)));
    }
    StartRoutine(EvolUnitEffect(0.5f));
    refresh_MaterialIcon(true, true);
    OptionTextScrollDel(risenStatLines());
}

// Shared by promotion and evolution, which both wait half a second. The background is read after
// the wait, not when the routine starts.
eng::Routine UI_UnitMain::EvolUnitEffect(float delay) {
    co_await eng::WaitSeconds(delay);
    EffectManager::instance().addUIOneShotEffect("promotion_00", m_UnitMainBack.get(), {0.f, 95.f, -274.f});
}

void UI_UnitMain::UpgradeEquipEffect(int32_t grade) {
    OpenEquipSlot = -1;
    // Looks for the slot that opens at exactly this grade. Slots opened by earlier grades do not
    // match, so they are not animated again; with no match OpenEquipSlot stays -1 and nothing
    // plays.
    for (int i = 0; i < kSlotNum; ++i)
        if (grade == DefineClass::UnLock_EquipUPGRADE[size_t(i)]) OpenEquipSlot = i;
    if (OpenEquipSlot < 0) return;
    const size_t s = size_t(OpenEquipSlot);
    tk::Sprite* arrow = m_aSp_Arrow[s].get();
    // The arrow is hidden while the icon spins. Its visibility is noted first so that the end of
    // the animation can restore it instead of showing an arrow that was off.
    EquipSlotArrow = arrow && arrow->object()->activeSelf();
    if (arrow) Show(arrow->object(), false);
    EffectManager::instance().addUIOneShotEffect("promotion_01", m_aEquipTrBack[s].get(), {0.f, 0.f, -250.f});
    Equipment_IconObj* icon = s < m_EquipList.size() ? m_EquipList[s].get() : nullptr;
    if (!icon) return;
    StartRoutine(SlotOpen(icon->object(), [this] {
        if (OpenEquipSlot >= 0)
            if (tk::Sprite* a = m_aSp_Arrow[size_t(OpenEquipSlot)].get()) Show(a->object(), EquipSlotArrow);
    }));
}

// ---- evolution ----

void UI_UnitMain::Evolution() {
    // Both values are cleared on each touch, so an earlier choice cannot leak into this one. The
    // tutorial path sends directly and relies on m_bAnySoulStn being false here.
    m_nNeedGold = 0;
    m_bAnySoulStn = false;
    if (!m_UnitData) return;
    const UnitData& u = *m_UnitData;
    if (u.evolutionNum() >= DefineClass::MAX_UNIT_EVOLUTION_NUM) {
        pop_EvolutionAlert();
        return;
    }
    const UnitEvolutionTableData* next = NextEvolution(u);
    if (!next) return;
    const int64_t need = next->needPieceNum;
    // Any-hero stones count only while the switch is on. With 50 needed, 35 own and 20 any-hero
    // stones, the total of 55 passes with the switch on; with it off, 35 is too few and the alert
    // shows.
    const int64_t any = GameData::bUseAnySoulStone ? UserMain::instance().playerPoint(MoneyType::AnySoStn) : 0;
    if (int64_t(u.piece()) + any < need) {
        pop_EvolutionAlert();
        return;
    }
    if (TutoManager::instance().IsPlay()) {
        EvolutionUnitPopResult(PopResult::Yes);
        return;
    }
    m_nNeedGold = next->needGold;
    if (!UserMain::instance().checkPlayerPoint(MoneyType::Gold, m_nNeedGold)) return;
    // Enough own stones lead straight to the cost question. Otherwise the player first agrees to
    // spend any-hero stones for the shortfall, 50 - 35 = 15 in that example, and then gets the
    // cost question.
    if (u.piece() >= need) {
        set_EvolutionPopup(false);
        return;
    }
    Choice("", TextData::FormatText(TextData::UnitUIText.get(44), need - u.piece()),
           [this](PopResult r) { EvolutionAnySoStnPopResult(r); });
}

void UI_UnitMain::pop_EvolutionAlert() {
    if (!m_UnitData) return;
    if (m_UnitData->evolutionNum() < DefineClass::MAX_UNIT_EVOLUTION_NUM)
        PopUpManager::instance().addTimePopDialog(TextData::UnitUIText.get(21));
    else
        PopUpManager::instance().addTimePopDialog(
            CsFormat(TextData::UnitUIText.get(23), {TextData::UnitUIText.get(8), TextData::UnitUIText.get(4)}));
}

void UI_UnitMain::EvolutionAnySoStnPopResult(PopResult result) {
    if (result == PopResult::Yes) set_EvolutionPopup(true);
}

// Stores the choice for the request sent later by EvolutionUnitPopResult. The price shown is the
// one Evolution put in m_nNeedGold.
void UI_UnitMain::set_EvolutionPopup(bool useAny) {
    m_bAnySoulStn = useAny;
    const std::string& what = TextData::UnitUIText.get(8);
    Choice(TextData::UnitUIText.get(4) + " " + what, CsFormat(TextData::UnitUIText.get(25), {what, m_nNeedGold}),
           [this](PopResult r) { EvolutionUnitPopResult(r); });
}

void UI_UnitMain::EvolutionUnitPopResult(PopResult result) {
    if (result != PopResult::Yes || !m_UnitData) return;
    if (NetManager::instance().IsPending(NetRequest::MonEv)) return;
    if (!TutoManager::instance().IsPlay()) {
        // The row and the gold are looked up again, because the account can change while the
        // question is open. The tutorial skips this as it skips the earlier gold test.
        const UnitEvolutionTableData* next = NextEvolution(*m_UnitData);
        if (!next || !UserMain::instance().checkPlayerPoint(MoneyType::Gold, next->needGold)) return;
    }
    NetManager::instance().SendEvolutionUnit(m_UnitData->unitTableID(), m_bAnySoulStn, ui::Reply(this, &UI_UnitMain::ReciveEvolutionUnit));
}

void UI_UnitMain::ReciveEvolutionUnit(const JsonValue& reply) {
    if (!m_UnitData) return;
    int32_t evolution = 0;
    if (!ReadBounded(reply, JsonKey::EvIdx, DefineClass::MAX_UNIT_EVOLUTION_NUM, evolution)) return;
    UnitData& u = *m_UnitData;
    UserMain& user = UserMain::instance();
    if (reply.contains(JsonKey::Gold)) user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    // As in promotion, the old stats are kept before the hero changes, or the list of risen stats
    // would have nothing to compare with.
    m_PreUnitStatData = u.get_UnitStatData();
    u.setEvolutionUnit(evolution, JsonDecode::toInt(JsonKey::SoStn, reply));
    if (reply.contains(JsonKey::AnySoStn)) user.updateSeverPoint(MoneyType::AnySoStn, JsonDecode::toLong(JsonKey::AnySoStn, reply));
    playPose = true;
    SetEvolutionTranscendView();
    set_UnitData(false);
    set_SoStoneBar();
    SetTranscendInfo();
    refresh_EquipmentIcon();
    // The stat tab needs no case here, because refresh_EquipmentIcon has already redrawn it if it
    // is the current one.
    if (m_CurrentTab == UnitPolishing)
        if (UI_UnitMainBase* tab = m_aTab[size_t(UnitPolishing)]) tab->Refresh();
    StartRoutine(EvolUnitEffect(0.5f));
    OptionTextScrollDel(risenStatLines());
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    // The report and the notice go out only after the reply has been accepted and applied, so a
    // failed evolution is not announced.
    ThirdPartyManager::instance().sendUnitEvolution(u.unitTableID(), evolution);
    NetSockets::instance().Send_ChtNtcSht(ChtNtcKind::MON_EV, u.unitTableID());
    refresh_PuslishingOnIcon();
}

// ---- any-hero soul stone switch ----

void UI_UnitMain::TouchAnySoulStoneBtnUI() {
    // The switch is a check button: each touch turns the shared setting over.
    const bool on = !GameData::bUseAnySoulStone;
    GameData::bUseAnySoulStone = on;
    set_UseAniSoulStone(on);
}

// Updates the check mark and the stone bar only. The setting itself is changed by the caller, and
// Evolution reads it from GameData.
void UI_UnitMain::set_UseAniSoulStone(bool on) {
    if (eng::Object* check = m_AnySoStoneBtn ? m_AnySoStoneBtn->Find("Label") : nullptr)
        if (auto* s = check->GetComponent<tk::Sprite>()) s->setSpriteName(on ? "Common_Check" : "Common_CheckOff");
    set_SoStoneBar();
}

// ---- exp shortcut ----

void UI_UnitMain::GoInvenUI() {
    const UserMain& user = UserMain::instance();
    for (const auto& [id, row] : TableDataManager::instance().Dic_EtcItemTableData) {
        // Takes the first item of type 0 that the account holds, in table order, and opens one
        // window for it. The return after that keeps further matches from opening more windows.
        if (int32_t(row.type) != 0 || user.get_EtcItemCount(row.idx) <= 0) continue;
        eng::Object* o = tk::Layouts::Instantiate(UseExpItem_Window::kLayout);
        if (!o) return;
        o->transform().setPosition({-2000.f, 0.f, -1100.f});
        o->transform().SetParent(&transform(), true);
        if (auto* w = o->GetComponent<UseExpItem_Window>())
            w->set_Data(MoneyType::EtcIt, row.idx, [this](int32_t item) { event_ExpPopClose(item); });
        return;
    }
    UIManager& ui = UIManager::instance();
    // Reached only when no such item is held: the current UI is dismissed and the inventory opens
    // with the level-up guide link instead.
    ui.Dismiss_UI();
    ui.Open<UI_Inventory>({UI_Inventory::Link::UnitLvUpGuide});
}

// The item passed by the window is ignored; closing it just redraws the hero's values.
void UI_UnitMain::event_ExpPopClose(int32_t) { refreshValue(); }
