#include "data/rows/HeroTables.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "data/text/CsFormat.h"
#include "data/rows/SkinSale.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "events/events/EventManager.h"
#include "platform/Log.h"

namespace {

// Fraction of a level done, clamped to 0..1: with start 100 and a step of 50, experience 125 gives
// 0.5, 90 gives 0 and 170 gives 1. The zero-step case is answered first because it would otherwise
// divide by zero.
float ExpPer(int32_t current, int32_t start, int32_t lvUpExp) {
    if (lvUpExp == 0) return current >= start ? 1.f : 0.f;
    const float per = static_cast<float>(cs::WrapSub(current, start)) / static_cast<float>(lvUpExp);
    if (per < 0.f) return 0.f;
    if (per > 1.f) return 1.f;
    return per;
}

}  // namespace

// ---- UnitSkinTableData ----

UnitSkinTableData::UnitSkinTableData(RowReader& r) {
    m_nIDX = r.Int(0);
    // The low four bits are the skin number and the rest is the unit id: index 83 is unit 5, skin
    // 3. One unit can therefore have numbers 0 to 15.
    m_nUnitTableID = m_nIDX >> 4;
    m_nNum = m_nIDX & 15;
    m_buyType = static_cast<MoneyType>(r.Int(1));
    m_nPrice = r.Int(2);
    if (r.size() >= 5) {
        optionType = static_cast<SkinOptionType>(r.Int(3));
        const int32_t option = r.Int(4);
        optionValue = optionType == SkinOptionType::Gold_Per ? option / 100 : option;
        m_skinName = r.Str(5);
    } else {
        m_skinName = r.Str(3);
    }
}

// The shift runs on an unsigned value so that a large or negative id cannot overflow a signed
// shift. Unit 5 gets index 80, which is its skin number 0.
UnitSkinTableData::UnitSkinTableData(int32_t unitId, std::string name)
    : m_nIDX(static_cast<int32_t>(static_cast<uint32_t>(unitId) << 4)), m_skinName(std::move(name)) {}

// Passes the event through only when its value lies in 0..100, both ends included; null stays
// null. Callers can then treat null as "no sale" without checking the range again.
const SysOpConEvtData* UsableSkinSale(const SysOpConEvtData* event) {
    if (!event) return nullptr;
    if (event->conVal < 0 || event->conVal > 100) {
        platform::Log::Error("skin sale: the event's value " + std::to_string(event->conVal) + " is no percentage; the full price holds");
        return nullptr;
    }
    return event;
}

int32_t UnitSkinTableData::get_SalePrice(const SysOpConEvtData* event) const {
    // An out-of-range value would make the price negative or raise it: such an event is no sale.
    event = UsableSkinSale(event);
    if (!event) return m_nPrice;
    // The product is formed in float, so a high price cannot overflow an integer here. A price of
    // 990 at 15 percent off gives 85 × 990 / 100 = 841.5, which ends as 841.
    float price = static_cast<float>(cs::WrapSub(100, event->conVal)) * static_cast<float>(m_nPrice);
    price /= 100.f;
    return cs::SaturateToInt32(price);
}

int32_t UnitSkinTableData::get_SalePrice() const {
    return get_SalePrice(EventManager::instance().get_SysOpConEvtData(ConType::SKIN_SALE, m_nIDX));
}

// ---- UnitTableData ----

UnitTableData::UnitTableData(RowReader& r) {
    tableID = r.Int(0);
    tribeType = static_cast<TribeType>(r.Int(1));
    // The grow type packs three kinds: 43 is 2 × 16 + 1 × 8 + 3, so job 2, hero type 1 and attack
    // type 3.
    growType = r.Int(2);
    jobType = GrowTypeJob(growType);
    heroType = GrowTypeHero(growType);
    attackType = GrowTypeAttack(growType);
    CON = r.Int(3);
    STR = r.Int(4);
    DEX = r.Int(5);
    INT = r.Int(6);
    attackRange = r.Int(7);
    DefAtkSpd = r.Int(8);
    DefMoveSpd = r.Int(9);
    // The column counts tenths of a second, so 15 becomes 1.5.
    DefAtkCool = static_cast<float>(r.Int(10)) * 0.1f;
    normalAttackID = r.Int(11);
    for (size_t slot = 0; slot < kSkillSlots; ++slot) {
        aSkill[slot] = r.Int(12 + slot);
        // Gaps do not lower the number: skills in slots 0 and 2 with slot 1 empty give 3, so a
        // loop up to it must still skip zero entries.
        if (aSkill[slot] != 0) maxSkillNum = static_cast<int32_t>(slot) + 1;
    }
    for (size_t slot = 0; slot < kEquipmentSlots; ++slot) aEquipmentID[slot] = r.Int(19 + slot);
    r.Require(25);  // a column the client has no use for
    assetID = cs::WrapMul(r.Int(26), 10);
    for (size_t i = 0; i < aPartyCombie.size(); ++i) aPartyCombie[i] = r.Int(27 + i);
    const int32_t aiCode = r.Int(30);
    name = r.Str(31);

    // Ids 0 to 127 fall in group 0, the heroes; 128 starts group 1.
    monGroupType = static_cast<MonGroupType>(tableID >> 7);
    const int32_t group = static_cast<int32_t>(monGroupType);
    aiType = static_cast<AIType>(aiCode >> 4);
    // Heroes never ignore crowd control or tribes, whatever the low nibble says.
    const int32_t nibble = aiCode & 15;
    // The low nibble holds one of two things: 1 to 7 is a crowd control type, 8 to 15 a tribe
    // offset by 8. A code of 43 is AI type 2 with nibble 11, hence tribe 3; the crowd control type
    // then keeps its default.
    if (group >= 1 && nibble != 0) {
        if (nibble <= 7)
            aiCCType = static_cast<AICCType>(nibble);
        else
            aiDmgType = static_cast<TribeType>(nibble - 8);
    }
    // Needs the id and name read above. Calling extra() allocates the block, so it stays behind
    // the hero test to keep monster rows small.
    if (group == 0) extra().skinList.emplace_back(tableID, name);
}

// A result of 0 can mean the first slot or no match, so callers that must tell them apart have to
// compare aSkill[0] themselves.
int32_t UnitTableData::getSkSlotIdx(int32_t skillId) const {
    for (size_t slot = 0; slot < kSkillSlots; ++slot)
        if (aSkill[slot] == skillId) return static_cast<int32_t>(slot);
    return 0;
}

// Reading never allocates. A reference taken while the block is absent points at the shared empty
// one and will not show data added to the unit later.
const UnitTableData::ExtraData& UnitTableData::extraData() const {
    static const ExtraData kNone;
    return m_extra ? *m_extra : kNone;
}

void UnitTableData::addSoundData(const JsonValue& entry) {
    UnitSoundData& s = sounds();
    if (monGroupType != MonGroupType::Monster) {
        s.normalAtkSnd = JsonDecode::toString("Natk", entry);
        s.m_SkillSnd[0] = JsonDecode::toString("MainSk", entry);
        s.m_SkillSnd[1] = JsonDecode::toString("Sk1", entry);
        s.m_SkillSnd[2] = JsonDecode::toString("Sk2", entry);
        s.m_SkillSnd[3] = JsonDecode::toString("Sk3", entry);
    }
    s.dieSnd = JsonDecode::toString("Die", entry);
    s.hitSnd = JsonDecode::toString("Hit", entry);
    // Assigned only when the key is present, so an entry without it keeps a boss entry sound that
    // was set earlier.
    if (entry.is_object() && entry.contains("Enter")) s.bossEnterSnd = JsonDecode::toString("Enter", entry);
}

// Here Sk1 goes to slot 0, whereas addSoundData puts MainSk there and Sk1 in slot 1. The slot
// meaning thus depends on which of the two filled the unit.
void UnitTableData::addBossSoundData(const JsonValue& entry) {
    UnitSoundData& s = sounds();
    s.normalAtkSnd = JsonDecode::toString("Natk", entry);
    s.dieSnd = JsonDecode::toString("Die", entry);
    static constexpr const char* kSkillKeys[kSkillSounds] = {"Sk1", "Sk2", "Sk3", "Sk4", "Sk5", "Sk6"};
    for (size_t slot = 0; slot < kSkillSounds; ++slot) s.m_SkillSnd[slot] = JsonDecode::toString(kSkillKeys[slot], entry);
    s.bossEnterSnd = JsonDecode::toString("Enter", entry);
}

void UnitTableData::addVoiceData(int32_t voiceIndex, const std::string& voiceName) {
    // Tested before sounds(), which would otherwise create the block for a unit that gets nothing.
    if (voiceName.empty() || monGroupType == MonGroupType::Monster) return;
    sounds().dic_mainSkillAddSnd.set(voiceIndex, voiceName);
}

std::optional<std::string> UnitTableData::mainSkillAddSnd(int32_t voiceIndex) const {
    if (const std::string* voice = extraData().sounds.dic_mainSkillAddSnd.find(voiceIndex)) return *voice;
    return std::nullopt;
}

std::optional<std::string> UnitTableData::SkillSnd(int32_t slot) const {
    // The check must precede the cast, since a negative slot would turn into a huge index.
    if (slot < 0 || slot >= static_cast<int32_t>(kSkillSounds)) return std::nullopt;
    return extraData().sounds.m_SkillSnd[static_cast<size_t>(slot)];
}

// ---- GrowTableData ----

GrowTableData::GrowTableData(RowReader& r) {
    growID = r.Int(0);
    CON = r.Int(1);
    STR = r.Int(2);
    DEX = r.Int(3);
    INT = r.Int(4);
}

// ---- UpgradeGrowTableData ----

UpgradeGrowTableData::UpgradeGrowTableData(RowReader& r) {
    upgradeGrowID = r.Int(0);
    // Example: 692 is 2 × 256 + 1 × 128 + 3 × 16 + 4, giving job 2, hero type 1, attack type 3 and
    // upgrade number 4.
    jobType = static_cast<JobType>(upgradeGrowID >> 8);
    heroType = static_cast<HeroType>((upgradeGrowID >> 7) & 1);
    attackType = static_cast<AttackType>((upgradeGrowID & 127) >> 4);
    upgradeNum = upgradeGrowID & 15;
    CON = r.Int(1);
    STR = r.Int(2);
    DEX = r.Int(3);
    INT = r.Int(4);
}

// Call once per row, in ascending upgrade order and with fresh zero totals for each group; a
// second call would add the earlier steps twice. Steps of 5, 7 and 4 become 5, 12 and 16.
void UpgradeGrowTableData::add_PreData(std::array<int32_t, 4>& totals) {
    CON = cs::WrapAdd(CON, totals[0]);
    STR = cs::WrapAdd(STR, totals[1]);
    DEX = cs::WrapAdd(DEX, totals[2]);
    INT = cs::WrapAdd(INT, totals[3]);
    totals = {CON, STR, DEX, INT};
}

// ---- ExpTableData ----

ExpTableData::ExpTableData(RowReader& r) {
    level = r.Int(0);
    maxActionPoint = r.Int(1);
    unitExp = r.Int(2);
    teamExp = r.Int(3);
    // Until a previous total is set, the level starts at 0 and its whole end total is the step,
    // which is what a first level needs.
    unitLvUpExp = unitExp;
    teamLvUpExp = teamExp;
}

void ExpTableData::set_BeforeTeamExp(int32_t previous) {
    teamStartExp = previous;
    teamLvUpExp = cs::WrapSub(teamExp, previous);
}

void ExpTableData::set_BeforeUnitExp(int32_t previous) {
    unitStartExp = previous;
    unitLvUpExp = cs::WrapSub(unitExp, previous);
}

float ExpTableData::get_TeamExpPer(int32_t currentExp) const { return ExpPer(currentExp, teamStartExp, teamLvUpExp); }
float ExpTableData::get_UnitExpPer(int32_t currentExp) const { return ExpPer(currentExp, unitStartExp, unitLvUpExp); }
// Not clamped, unlike the fraction: experience below the level's start gives a negative number.
int32_t ExpTableData::get_TeamCurrentExp(int32_t currentExp) const { return cs::WrapSub(currentExp, teamStartExp); }
int32_t ExpTableData::get_UnitCurrentExp(int32_t currentExp) const { return cs::WrapSub(currentExp, unitStartExp); }

// ---- UnitEvolutionTableData ----

UnitEvolutionTableData::UnitEvolutionTableData(RowReader& r) {
    evolutionNum = r.Int(0);
    needPieceNum = r.Int(1);
    unlockEquipment = static_cast<EquipmentType>(r.Int(2));
    needGold = r.Int(3);
    // Short rows are accepted; a missing column leaves the default from the class.
    if (r.has(4)) opStat = r.Int(4);
    if (r.has(5)) rebirthStat = r.Int(5);
}

// ---- TranscendTableData ----

TranscendTableData::TranscendTableData(RowReader& r) {
    TranscendCount = r.Int(0);
    NeedTranscendStone = r.Int(1);
    NeedGold = r.Int(2);
    AddMaxLevel = r.Int(3);
    AddStatPer = static_cast<float>(r.Int(4));
}

// ---- UnitPolishingTableData ----

UnitPolishingTableData::UnitPolishingTableData(RowReader& r) {
    growIDX = r.Int(0);
    starNum = r.Int(1);
    const int32_t mask = r.Int(2);
    size_t column = 3;
    for (int32_t bit = 0; bit < 15 && r.ok(); ++bit) {
        // A cleared bit consumes no column. Mask 5 (bits 0 and 2) yields stats 1 and 3 with their
        // maxima from columns 3 and 4, and both lists grow together so their indexes match.
        if ((mask & (1 << bit)) == 0) continue;
        statTypeList.push_back(static_cast<StatType>(bit + 1));
        optionMaxList.push_back(r.Int(column++));
    }
}

// ---- PartyCombieTableData ----

PartyCombieTableData::PartyCombieTableData(RowReader& r) {
    idx = r.Int(0);
    const int32_t mainSkillBonus = r.Int(1);
    statType = static_cast<StatType>(r.Int(2));
    value = static_cast<float>(r.Int(3));
    for (size_t i = 0; i < aCombieUnit.size(); ++i) aCombieUnit[i] = r.Int(4 + i);
    CombieName = r.Str(7);
    CombieInfo = r.Str(8);
    // A positive main-skill bonus replaces the stat and value read above, so this has to come
    // after them.
    if (mainSkillBonus > 0) {
        statType = StatType::MainSkLvUP;
        value = static_cast<float>(mainSkillBonus);
    }
}

bool PartyCombieTableData::isPartyUnit(int32_t unitId) const {
    for (int32_t member : aCombieUnit)
        if (member == unitId) return true;
    return false;
}

std::string PartyCombieTableData::getInfo() const {
    // A stat the text tables do not name shows an empty name before the value.
    const std::string& statName = TextData::StatTypeText.get(static_cast<int>(statType));
    // These two stats are plain amounts; the choice picks the value's text pattern, and the result
    // is then set into the line beside the stat name.
    const bool flat = statType == StatType::MainSkLvUP || statType == StatType::RegenHp;
    const std::string valueText = StringFormat(TextData::StatInfoText[flat ? 4 : 3], value);
    return StringFormat(TextData::StatInfoText[0], statName, valueText);
}

// ---- BattlePointData ----

BattlePointData::BattlePointData(RowReader& r) {
    statType = static_cast<StatType>(r.Int(0));
    // Both weights arrive in hundredths: 150 becomes 1.5.
    multipleValue = static_cast<float>(r.Int(3)) / 100.f;
    perValue = static_cast<float>(r.Int(4)) / 100.f;
}
