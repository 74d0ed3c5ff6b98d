/*
 * Shows the outcome of a three-tower fight from the result ThreeBattleManager holds. The first
 * BringIn binds the buttons, builds the party row, picks the win, draw or loss image, applies the
 * result data to the account and plays a sound; later showings only renew the event badge.
 * Receive_PvpEnd does the applying and fills the reward list that set_DropItem then draws. OK ends
 * the battle state and leads back to the screens, and backPopUp releases the icons before the base
 * class closes the screen.
 */
#include "modes/realtime/screens/Result_RealPvp.h"

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/realtime/RealResultReply.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

const eng::Vector3 kEventBadgePos{0.f, -107.f, -20.f};

}  // namespace

void Result_RealPvp::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GetTeamExpText = ui::Part<tk::TextMesh>(r, "m_GetTeamExpText");
    m_GetItemTr = ui::Part(r, "m_GetItemTr");
    m_UnitListTr = ui::Part(r, "m_UnitListTr");
    m_BtnOk = ui::Part<tk::TouchItem>(r, "m_BtnOk");
    m_BtnDamageInfo = ui::Part<tk::TouchItem>(r, "m_BtnDamageInfo");
    m_pWinObj = ui::Part(r, "m_pWinObj");
    m_pFailObj = ui::Part(r, "m_pFailObj");
    m_failSprite = ui::Part<tk::Sprite>(r, "m_pFailObj/m_failSprite");
}

void Result_RealPvp::BringIn() {
    UIBase::BringIn();
    Bind();
    // Set before the work below, so no later showing repeats the party icons, the account changes
    // or the sound.
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_BtnDamageInfo, this, &Result_RealPvp::TouchDamageInfo);
        ui::Show(m_BtnDamageInfo, GameData::bDamageInfo);
        set_PartyUnitList();
        ThreeBattleManager& lanes = ThreeBattleManager::instance();
        const BattleResult result = lanes.pvpResult;
        ui::Show(m_pWinObj, result == BattleResult::Win);
        // A draw shares the fail object with a loss and differs by its sprite alone. A value that
        // is neither win nor draw shows the loss image.
        ui::Show(m_pFailObj, result != BattleResult::Win);
        ui::SetSprite(m_failSprite, result == BattleResult::Draw ? "DrawTextImg" : "LoseTextImg");
        ui::Bind(m_BtnOk, this, &Result_RealPvp::OkBtnUI);
        // Applied once: a later showing (a popup over it, a restored stack) grants nothing again.
        if (lanes.pvpResultDic) {
            // A copy, so both calls below work on the same data even if the manager's result
            // changes meanwhile.
            const JsonValue d = *lanes.pvpResultDic;
            Receive_PvpEnd(d);
            NetManager::instance().reciveUpdateMiEvt(d);
        }
        // A draw sounds like a win although it is shown in the fail object. A result outside these
        // three plays nothing.
        if (result == BattleResult::Win || result == BattleResult::Draw) SoundManager::instance().playFxSound(SoundIndex::Gacha_hero);
        else if (result == BattleResult::Lose) SoundManager::instance().playFxSound(SoundIndex::in_fail);
    }
    // Hands in the badge it already has. The Ref is replaced only when a badge comes back, so a
    // null answer leaves the old one in place.
    if (eng::Object* badge = EventManager::instance().set_SysOpEventIcon(int32_t(Con_Nomal_Idx::NETWORK_DGN_REWARD),
                                                                         evtIconObj.get(), object(), kEventBadgePos,
                                                                         eng::Vector3::one(), eng::Vector3::zero()))
        evtIconObj = badge;
}

void Result_RealPvp::set_PartyUnitList() {
    const std::vector<int32_t> party = GameData::battlePartyList.value_or(std::vector<int32_t>{});
    const float g = m_fListGap;
    const float n = float(party.size());
    UserMain& user = UserMain::instance();
    for (size_t i = 0; i < party.size(); ++i) {
        const UnitData* hero = user.get_UnitData(party[i]);
        if (!hero) continue;
        // Centres the row on its anchor. With a gap of 150 and three heroes the first stands at 75
        // - 225 = -150, the next at 0 and 150. The place depends on the index in the party, so a
        // hero that is not found leaves its place empty.
        const eng::Vector3 at{g * 0.5f - g * n * 0.5f + g * float(i), 0.f, 0.f};
        Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitListTr.get(), at);
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(party[i]));
        icon->set_UnitData(*hero);
        m_pPartyUnitIcon.emplace_back(icon);
    }
}

// The reward list must be filled before set_DropItem, which draws from the member and gets no data
// passed. Without a value from LevelAndExp the experience text keeps what it had.
void Result_RealPvp::Receive_PvpEnd(const JsonValue& d) {
    UserMain& user = UserMain::instance();
    user.updatePvpResult(d);
    if (const std::optional<int32_t> gain = realresult::LevelAndExp(d))
        ui::SetText(m_GetTeamExpText, StringFormat(TextDataShared::StatInfoText[4], *gain));
    m_GetItemDataList = realresult::Rewards(d, "Result_RealPvp");
    realresult::StoreTotals(d, "Result_RealPvp");
    set_DropItem();
}

void Result_RealPvp::set_DropItem() {
    realresult::ShowRewards(m_GetItemTr.get(), m_fItemListGap, m_GetItemDataList, m_GetItemList);
}

void Result_RealPvp::OkBtnUI() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
    UIManager& ui = UIManager::instance();
    // Asked after both state changes: the lobby is added only if no screen is current by then, so
    // one that is already there is not covered.
    if (!ui.NowUiBase()) ui.addUIMenu(UI_InfoType::Lobby_Menu);
}

bool Result_RealPvp::Check_BackKeyEvent() {
    OkBtnUI();
    return false;
}

void Result_RealPvp::TouchDamageInfo() { PopUpManager::instance().addPopDialog(PopUpUI::DamageRankingVSPopUp, std::nullopt); }

// Covers both icon lists this screen fills: the rewards and the party.
void Result_RealPvp::Release() {
    ui::DestroyRows(m_GetItemList);
    ui::ReleaseRows(m_pPartyUnitIcon);
}

void Result_RealPvp::backPopUp() {
    Release();
    UIBase::backPopUp();
}

// ================================================================ layout

namespace {

using tk::Layouts;

// The names must match the paths in Bind, including m_failSprite below m_pFailObj. The win and
// fail nodes share one position because BringIn shows exactly one of them.
eng::Object* BuildResult() {
    eng::Object* root = eng::Object::Create("RealPvPResult");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, 5.f}, 900, 600);
    eng::Object* win = Layouts::Node(root, "m_pWinObj", {0.f, 220.f, -1.f});
    Layouts::SpriteNode(win, "WinTextImg", "WinTextImg", {0.f, 0.f, 0.f}, 320, 90);
    eng::Object* fail = Layouts::Node(root, "m_pFailObj", {0.f, 220.f, -1.f});
    Layouts::SpriteNode(fail, "m_failSprite", "LoseTextImg", {0.f, 0.f, 0.f}, 320, 90);
    Layouts::Node(root, "m_UnitListTr", {0.f, 60.f, -1.f});
    Layouts::Caption(root, "m_GetTeamExpText", {0.f, -60.f, -1.f});
    Layouts::Node(root, "m_GetItemTr", {-190.f, -140.f, -1.f});
    Layouts::Button(root, "m_BtnDamageInfo", {-200.f, -260.f, -1.f}, 200.f, 56.f, "ButtonText_Info");
    Layouts::Button(root, "m_BtnOk", {200.f, -260.f, -1.f}, 200.f, 56.f, "ButtonText_Ok");
    root->AddComponent<Result_RealPvp>();
    return root;
}

}  // namespace

void RegisterRealPvpResultLayout() { Layouts::Register(Result_RealPvp::kLayout, &BuildResult); }

namespace {
// Exists for its initializer, which adds the layout during static initialization.
const bool kLayoutsAdded = AddScreenLayouts("realtime/Result_RealPvp", &RegisterRealPvpResultLayout);
}  // namespace
