// The hero main screen's growth after the last evolution: transcendence for transcend stones and
// gold, the way to the stone trade, the rebirth button's checks and the rebirth itself, whose
// reply refills the account's hero record in place before the screen plays the rebirth effect.
#include <string>

#include <nlohmann/json.hpp>

#include "battle/flow/EffectManager.h"
#include "ui/ScreenParts.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/HeroReplyBounds.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "screens/items/UI_Inventory.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"

namespace {

constexpr int kMaxTranscend = 5;

// A Yes/No question without a title whose answer reaches the screen only while it is open.
void Ask(UI_UnitMain* screen, const std::string& text, void (UI_UnitMain::*answer)(PopResult)) {
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, std::string(), text,
                                      ui::Reply(screen, [answer](UI_UnitMain& me, PopResult r, const PopupParam&) { (me.*answer)(r); })));
}

}  // namespace

// ---- transcendence ----

void UI_UnitMain::OnClick_Transcend() {
    if (!m_UnitData) return;
    const TranscendTableData* row = TableDataManager::instance().GetTranscendTableData(m_UnitData->TranscendCount() + 1);
    if (!row) return;
    UserMain& user = UserMain::instance();
    if (user.playerPoint(MoneyType::TranscendStone) < row->NeedTranscendStone) {
        PopUpManager::instance().addTimePopDialog(TextData::TranscendenceUIText.get(7));
        return;
    }
    if (!user.checkPlayerPoint(MoneyType::Gold, row->NeedGold)) return;
    const std::string text = CsFormat("{0}\n\n{1}", {TextData::FormatText(TextData::TranscendenceUIText.get(1), row->NeedGold),
                                                      TextData::TranscendenceUIText.get(2)});
    Ask(this, text, &UI_UnitMain::TranscendPopupResult);
}

void UI_UnitMain::TranscendPopupResult(PopResult result) {
    // The stones were counted before the question; the server counts them again.
    if (result != PopResult::Yes || !m_UnitData) return;
    if (NetManager::instance().IsPending(NetRequest::SetMonTrans)) return;
    NetManager::instance().SendSetMonTrans(m_UnitData->unitTableID(), ui::Reply(this, &UI_UnitMain::ReceiveTranscendResult));
}

void UI_UnitMain::ReceiveTranscendResult(const JsonValue& reply) {
    if (!m_UnitData) return;
    // The count bounds the level cap and the transcend rows: one the client has no row for is refused.
    int32_t count = 0;
    if (!heroreply::ReadBounded(reply, JsonKey::TrdCnt, kMaxTranscend, count)) return;
    UnitData& u = *m_UnitData;
    u.TranscendCount(count);
    UserMain& user = UserMain::instance();
    if (reply.contains(JsonKey::Gold)) user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    if (reply.contains(JsonKey::TrdStn))
        user.updateSeverPoint(MoneyType::TranscendStone, JsonDecode::toLong(JsonKey::TrdStn, reply));
    SetEvolutionTranscendView();
    SetTranscendInfo();
    reset_RebirthBtn();
    const UnitTableData* row = u.unitTableData();
    PopUpManager::instance().addTimePopDialog(
        TextData::FormatText(TextData::TranscendenceUIText.get(8), row ? row->name : std::string(), count));
    // Only the stats tab's refresh works the new bonus into the stats; another tab leaves the
    // power as it was, and then the power popup has nothing to show.
    if (m_CurrentTab == UnitStat) {
        if (UI_UnitMainBase* tab = m_aTab[size_t(UnitStat)]) tab->Refresh();
        if (m_bpText) m_bpText->setText(std::to_string(u.power()));
    }
    make_PowerUpPopup(u);
}

void UI_UnitMain::OnClick_TranscendStoneChange() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.Open<UI_Inventory>({UI_Inventory::Link::AnystoneTab});
}

// ---- rebirth ----

bool UI_UnitMain::isRebirthBtnOn() const {
    if (!m_UnitData || m_UnitData->rebirthCnt() >= 1) return false;
    return m_UnitData->evolutionNum() >= DefineClass::MAX_UNIT_EVOLUTION_NUM && m_UnitData->TranscendCount() > 4;
}

bool UI_UnitMain::isClearRebirthStage() const {
    return m_UnitData && m_UnitData->clearRebirthStgIdx() >= DefineClass::MAX_REBIRTHSTAGE;
}

bool UI_UnitMain::isPossibleRebirth() const {
    return m_UnitData && m_UnitData->level() >= DefineClass::MAX_UNITLEVEL + 25;
}

void UI_UnitMain::TouchRebirthBtn() {
    if (!m_UnitData) return;
    PopUpManager& pop = PopUpManager::instance();
    if (m_UnitData->evolutionNum() < DefineClass::MAX_UNIT_EVOLUTION_NUM) {
        pop.addAlertPopDialog(TextData::RebirthText.get(3));
    } else if (m_UnitData->TranscendCount() <= 4) {
        pop.addAlertPopDialog(TextData::TranscendenceUIText.get(0));
    } else if (!isClearRebirthStage()) {
        Ask(this, TextData::RebirthText.get(9), &UI_UnitMain::MoveRebirthPopResult);
    } else if (!isPossibleRebirth()) {
        pop.addAlertPopDialog(TextData::RebirthText.get(10));
    } else {
        RebirthManager::instance().UnitIdx = m_UnitData->unitTableID();
        pop.addPopDialog(PopUpUI::RebirthPop,
                         PopupData(PopupType::Choise, std::string(), std::string(),
                                   ui::Reply(this, [](UI_UnitMain& me, PopResult r, const PopupParam&) { me.RebirthPopResultDel(r); })));
    }
}

void UI_UnitMain::MoveRebirthPopResult(PopResult result) {
    if (result != PopResult::Yes || !m_UnitData) return;
    RebirthManager::instance().UnitIdx = m_UnitData->unitTableID();
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ReinStg_Enter_UI);
}

void UI_UnitMain::RebirthPopResultDel(PopResult result) {
    if (result != PopResult::Yes || !m_UnitData) return;
    if (NetManager::instance().IsPending(NetRequest::ReinMon)) return;
    NetManager::instance().Send_ReinMon(m_UnitData->unitTableID(), ui::Reply(this, &UI_UnitMain::Receive_ReinMon));
}

void UI_UnitMain::Receive_ReinMon(const JsonValue& reply) {
    const JsonValue* list = JsonDecode::toList(JsonKey::MonLst, reply);
    if (!list) {
        platform::Log::Error("hero main: the rebirth reply has no hero list; nothing is applied");
        return;
    }
    UserMain& user = UserMain::instance();
    for (const JsonValue& entry : *list) {
        int32_t id = 0;
        if (!entry.is_object() || !entry.contains(JsonKey::MonIdx) || !JsonDecode::TryToInt(entry[JsonKey::MonIdx], id)) {
            platform::Log::Warning("hero main: a rebirth reply entry without a hero id is skipped");
            continue;
        }
        // The record is refilled where it lies, so every screen holding it shows the reborn hero.
        UnitData* held = user.get_UnitData(id);
        if (!held) {
            platform::Log::Warning("hero main: the rebirth reply names hero " + std::to_string(id) +
                                   ", which the account does not hold; skipped");
            continue;
        }
        held->init_Data(entry);
    }
    StartRoutine(RebirthEffect());
}

eng::Routine UI_UnitMain::RebirthEffect() {
    EffectManager& fx = EffectManager::instance();
    if (m_unitStarGround) fx.addUIOneShotEffect("RebirthEffect_0", m_unitStarGround->object(), {0.f, 156.f, -3000.f});
    co_await eng::WaitSeconds(0.5f);
    PopUpManager::instance().addPopDialog(PopUpUI::RebirthEffectPop, PopupData(PopupType::Notice, std::string()));
    if (m_unitStarGround) m_unitStarGround->SetStar(1);
    // The reborn hero's power is new, not a rise: the popup stays silent for it.
    save_power = 0;
    refreshValue();
    if (!m_UnitData) co_return;
    const UnitData& u = *m_UnitData;
    if (m_pUnitStarEff) eng::Object::Destroy(m_pUnitStarEff->object());
    m_pUnitStarEff = nullptr;
    if (m_uiStarEffTrans)
        if (eng::Object* eff = fx.addUIOneShotEffect(u.rebirthCnt() > 0 ? "UI_RebirthStarTrans" : "UI_StarTrans",
                                                     m_uiStarEffTrans.get(), {0.f, 0.f, 0.f}))
            m_pUnitStarEff = eff->GetComponent<UnitStarEffUI>();
    if (m_pUnitStarEff) m_pUnitStarEff->SetStar(u.evolutionNum());
    if (m_unitStarGround) m_unitStarGround->SetStar(u.evolutionNum());
    if (m_UnitObj) {
        if (u.rebirthCnt() > 0) UtilMain::set_Wing(m_UnitObj.get(), true);
        // Our models animate whether seen or not: there is no culling mode to set.
        if (auto* anim = m_UnitObj->GetComponent<eng::Animation>()) {
            anim->CrossFade(TextData::Unit_AniName[7]);
            anim->PlayQueued(TextData::Unit_AniName[1]);
        }
    }
    playPose = false;
    SetEvolutionTranscendView();
    set_SoStoneBar();
    SetTranscendInfo();
}
