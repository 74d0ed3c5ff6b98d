/*
 * Answers the battle's raid questions from the one RaidManager, and writes the fight's damage and
 * start back into it. Nothing is cached here, so each answer reflects the room as last announced.
 * Ownership of a unit is decided by comparing its net key with MyUnitIndex, the player's slot.
 */
#include "modes/raid/RaidBattleAnswers.h"

#include "battle/units/ComponentController.h"
#include "data/CsMath.h"
#include "modes/raid/RaidManager.h"
#include "player/records/RaidUserData.h"

namespace {
RaidManager& Raid() { return RaidManager::instance(); }
}  // namespace

BattleModes::HitHp RaidBattleAnswers::raidHitHp(const ComponentController& target) const {
    // Each player's client keeps its own hero, the room master the computer's heroes; the boss is
    // the server's.
    if (target.get_TeamType() == TeamType::Monster) return HitHp::KeepAlive;
    const RaidManager& raid = Raid();
    // The master applies hits to computer heroes as well as to its own hero. With MyUnitIndex 2
    // and master 0, only the unit with key 2 gets Apply here.
    if ((target.get_RaidAIType() == RaidAIType::HeroAI && raid.MyUnitIndex == raid.RoomMasterIdx) ||
        raid.MyUnitIndex == target.netUnitKey())
        return HitHp::Apply;
    return HitHp::KeepAlive;
}

void RaidBattleAnswers::raidCreditDamage(ComponentController& attacker, int32_t dealt) {
    // The own hero's damage is the player's, a computer hero's its own.
    RaidManager& raid = Raid();
    // The own hero is tested first, so a hit is credited once. Damage from other players' heroes
    // is not counted on this client. Both sums wrap at the int32 limit.
    if (attacker.netUnitKey() == raid.MyUnitIndex)
        raid.myDamage = cs::WrapAdd(raid.myDamage, dealt);
    else if (attacker.get_RaidAIType() == RaidAIType::HeroAI)
        attacker.set_netDamage(cs::WrapAdd(attacker.netDamage(), dealt));
}

int32_t RaidBattleAnswers::raidOwnUnitIndex() const { return Raid().MyUnitIndex; }
bool RaidBattleAnswers::raidRoomMaster() const { return Raid().RoomMasterIdx == uint8_t(Raid().MyUnitIndex); }
int32_t RaidBattleAnswers::raidBossMaxHp() const { return Raid().BossMaxHp; }
int32_t RaidBattleAnswers::raidBossTableID() const { return Raid().BossTableID; }
eng::Random* RaidBattleAnswers::raidRandom() const { return Raid().raidRandom(); }
int32_t RaidBattleAnswers::raidResult() const { return Raid().result; }
std::string RaidBattleAnswers::raidNickName(int32_t slot) const {
    const auto& room = Raid().RoomUser;
    // The sign is tested before the cast, since a negative slot would turn into a huge index. A
    // slot out of range or empty gives an empty name.
    if (slot < 0 || size_t(slot) >= room.size() || !room[size_t(slot)]) return {};
    return room[size_t(slot)]->NickName();
}

void RaidBattleAnswers::raidGameStarted() { Raid().roomState = RoomState::GAME_PLAY; }
void RaidBattleAnswers::raidFightInit() { Raid().init_RealRaid(); }
