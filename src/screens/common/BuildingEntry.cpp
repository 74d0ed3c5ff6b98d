/*
 * Decides whether a building may be entered and, for some buildings, fetches its data before the
 * screen opens. Enter takes the caller's touch lock, records the request in asked and sends it;
 * the reply fills the building's manager before the screen's callback runs. EntryEnded is the
 * other half: the screen calls it repeatedly until the request is no longer pending, then frees
 * its own lock. The gate checks and the button placement stand apart from that flow.
 */
#include "screens/common/BuildingEntry.h"

#include <utility>

#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/map/MapInfo.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "social/town/TownManager.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

namespace buildingentry {

namespace {

using M = DungeonMapType;

// Indexes the table unchecked for all but the market, so callers test the range first.
int32_t Level(std::span<const Gate> gates, M type) {
    return type == M::Market ? TableDataManager::instance().getDungeonShopOpenLv() : gates[size_t(type)].level;
}

void LockTopBar(bool lock) {
    if (TopUIControl* top = UIManager::instance().TopUiCont()) top->TouchLock(lock);
}

}  // namespace

int32_t EnterLv(std::span<const Gate> gates, int32_t type) {
    if (type < 0 || size_t(type) >= gates.size()) return 0;
    const int32_t level = Level(gates, M(type));
    // With a gate at level 20, a level 15 player gets 20 and a level 20 player gets 0.
    return UserMain::instance().playerLv() < level ? level : 0;
}

bool MayEnter(std::span<const Gate> gates, DungeonMapType type) {
    if (int32_t(type) < 0 || size_t(type) >= gates.size()) return false;
    return PopUpManager::instance().checkMenuEnter(Level(gates, type), gates[size_t(type)].keepOut);
}

// Enter locks on the strength of this answer and then calls SendEntry, so both switches must name
// the same types. A type listed only here would take the lock and send nothing.
std::optional<NetRequest> EntryRequest(DungeonMapType type) {
    switch (type) {
        case M::RankBattle: return NetRequest::Enter;
        case M::Alchemy: return NetRequest::AlbaEnter;
        case M::Warden: return NetRequest::FreCmyEnter;
        case M::ServerWorldBoss: return NetRequest::WorldBossEnter;
        default: return std::nullopt;
    }
}

void SendEntry(DungeonMapType type, std::function<void()> entered, std::function<void()> refused) {
    NetManager& net = NetManager::instance();
    // Captured by value, since the answer may arrive after this function has returned; an empty
    // callback is allowed.
    auto refuse = [refused](const JsonValue&) {
        if (refused) refused();
    };
    switch (type) {
        case M::RankBattle:
            net.Send_PvpEnter(
                [entered](const JsonValue& reply) {
                    // The manager is filled before entered runs, so the screen opens on the new
                    // data. The other cases keep the same order.
                    RankBattleManager::instance().setRankUserBattleData(reply);
                    if (entered) entered();
                },
                refuse);
            return;
        case M::Alchemy:
            net.Send_TownEnter(
                [entered](const JsonValue& reply) {
                    TownManager::instance().Receive_Town(reply);
                    if (entered) entered();
                },
                refuse);
            return;
        case M::Warden:
            net.Send_FreCmyEnter(
                false,
                [entered](const JsonValue& reply) {
                    FreeCompanyManager_2::instance().Receive_FreeCompanyEnter(reply);
                    if (entered) entered();
                },
                refuse);
            return;
        case M::ServerWorldBoss:
            // A successful reply does not unlock the bar here; EntryEnded does that once the
            // request is no longer pending.
            LockTopBar(true);
            net.Send_WorldBossEnter(
                [entered](const JsonValue& reply) {
                    ServerWorldBossManager::instance().SetServerWorldBossData(reply);
                    if (entered) entered();
                },
                [refuse](const JsonValue& reply) {
                    refuse(reply);
                    LockTopBar(false);
                });
            return;
        default: return;
    }
}

void Enter(DungeonMapType type, std::optional<NetRequest>& asked, const std::function<void(bool)>& lock, std::function<void()> open) {
    const std::optional<NetRequest> request = EntryRequest(type);
    if (!request) {
        if (open) open();
        return;
    }
    // The lock and asked are set before sending, so a callback finds them in place however early
    // it runs. The refusal callback holds its own copy of lock, because the reference may not
    // outlive this call.
    lock(true);
    asked = request;
    SendEntry(type, std::move(open), [lock] { lock(false); });
}

bool EntryEnded(std::optional<NetRequest>& asked) {
    // False both when nothing was asked and while the answer is awaited. Clearing asked below
    // makes true come once per request.
    if (!asked || NetManager::instance().IsPending(*asked)) return false;
    // Read before the reset, which discards the request type.
    const bool worldBoss = *asked == NetRequest::WorldBossEnter;
    asked.reset();
    if (worldBoss) LockTopBar(false);
    return true;
}

void PlaceButtons(const std::vector<eng::Ref<Dungeon_UIBtn>>& buttons, DungeonMapPosData* pos, int count, int tutoBase) {
    if (!pos) return;
    TutoManager& tuto = TutoManager::instance();
    CameraManager* cam = CameraManager::instance();
    // The shortest of count, the anchors and the buttons ends the loop; the effect list may be
    // shorter still, and then null is passed.
    for (int i = 0; i < count && size_t(i) < pos->DungeonObjPos.size() && size_t(i) < buttons.size(); ++i) {
        eng::Object* anchor = pos->DungeonObjPos[size_t(i)].get();
        eng::Object* effect = size_t(i) < pos->DungeonEffectObjs.size() ? pos->DungeonEffectObjs[size_t(i)].get() : nullptr;
        if (Dungeon_UIBtn* button = buttons[size_t(i)].get()) button->setBtn(anchor ? &anchor->transform() : nullptr, effect, i);
        if (tuto.IsPlay() && anchor) {
            // Target ids follow the building index: a base of 100 gives building 2 the id 102.
            TutoBtnClass& target = tuto.BtnAdd(tutoBase + i, anchor).SetPosChangeFlag(false);
            target.SetViewCamera(cam ? cam->mainCamera.get() : nullptr);
            target.ChangeArrowPos = {47.f, 48.f, 0.f};
        }
    }
}

}  // namespace buildingentry
