/*
 * Builds WaveMonData values from a stage record, a boss record or a challenge tower row. The two
 * JSON forms share ReadMakeUp for the monster's strength, and the stage form adds delay, drops and
 * special skills. Counts that could drive long loops pass through Bounded, whose log line names
 * the monster and round, so tableID and round have to be filled in before the first bounded value.
 */
#include "battle/flow/WaveMonData.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/ModeTables.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"

namespace {
// A list of numbers as ints in list order; anything else in it reads as 0.
std::vector<int32_t> IntList(const JsonValue* list) {
    std::vector<int32_t> out;
    if (!list || !list->is_array()) return out;
    out.reserve(list->size());
    for (const JsonValue& v : *list) {
        int32_t n = 0;
        // The entry is pushed whether or not it converts, so the levels after it keep their index.
        JsonDecode::TryToInt(v, n);
        out.push_back(n);
    }
    return out;
}

// The skill levels are written into the vector the record already holds. Copies of a WaveMonData
// share that vector through the pointer, so a later write through one copy shows in the others.
void ReadMakeUp(WaveMonData& w, const JsonValue& r) {
    w.tableID = JsonDecode::toInt(JsonKey::MonIdx, r);
    w.level = JsonDecode::toInt(JsonKey::MonLv, r);
    w.evolution = JsonDecode::toInt(JsonKey::EvIdx, r);
    w.upgrade = JsonDecode::toInt(JsonKey::PmtRare, r);
    *w.skillLevelArr = IntList(JsonDecode::member(r, JsonKey::SkLv));
    w.equipmentGradeValue = JsonDecode::toInt(JsonKey::EquiGrds, r);
    w.equipmentUpgradeValue = JsonDecode::toLong(JsonKey::EquiRefs, r);
}

// A server number that sets a loop or a number of objects, held at its ceiling with a line
// naming the record, the member and the value.
int32_t Bounded(const WaveMonData& w, const char* key, int32_t value, int32_t ceiling, const char* record = "WvLst") {
    // The upper side alone is held: 1000001 against a ceiling of 1000000 gives 1000000, while zero
    // and negative values come back unchanged.
    if (value <= ceiling) return value;
    platform::Log::Warning(std::string(record) + ": monster " + std::to_string(w.tableID) + " of round " + std::to_string(w.round) +
                           ": \"" + key + "\" " + std::to_string(value) + " is taken as " + std::to_string(ceiling));
    return ceiling;
}

void AddEtcDrop(WaveMonData& w, const char* idKey, const char* countKey, const JsonValue& r) {
    const int32_t id = JsonDecode::toInt(idKey, r);
    // An id of 0 or less means that this drop slot is empty.
    if (id <= 0) return;
    const int32_t count = Bounded(w, countKey, JsonDecode::toInt(countKey, r), WaveMonData::kMaxDropCount);
    // One map entry per item: a second drop of the same item adds to the first, held at the
    // ceiling as one drop is.
    if (int32_t* held = w.dropEtcDic.find(id))
        *held = Bounded(w, countKey, cs::ClampToInt32(int64_t(*held) + count), WaveMonData::kMaxDropCount);
    else
        w.dropEtcDic.set(id, count);
}
}  // namespace

int32_t WaveMonData::PolishingStepCeiling() {
    // Both end stars count, hence the 1: stars 6 to 10 would give 10 - 6 + 1 = 5 steps. A negative
    // result becomes 0, and a large one stops at the second ceiling.
    const int64_t steps = int64_t(DefineClass::MAX_UNIT_EVOLUTION_NUM) - int64_t(DefineClass::SUnitPolishingStar) + 1;
    return steps < 0 ? 0 : int32_t(std::min<int64_t>(steps, DefineClass::MAX_UNIT_EVOLUTION_NUM_CEILING));
}

WaveMonData WaveMonData::FromStageRecord(const JsonValue& r) {
    WaveMonData w;
    w.round = JsonDecode::toInt(JsonKey::Rnd, r);
    w.position = JsonDecode::toInt(JsonKey::MonLoc, r);
    ReadMakeUp(w, r);
    // The record counts in tenths of a second, so 15 becomes 1.5. When the member is absent the
    // delay stays 0.
    if (JsonDecode::has(r, JsonKey::DlyTm)) w.delayTime = float(JsonDecode::toInt(JsonKey::DlyTm, r)) * 0.1f;
    // The index in CheckDropList becomes the DropItemType, so the list must keep the order of the
    // enum. The first member above 0 wins and the rest are not read; if there is none, the type
    // stays Not.
    for (size_t i = 0; i < DefineClass::CheckDropList.size(); ++i) {
        const int32_t value = JsonDecode::toInt(DefineClass::CheckDropList[i], r);
        if (value > 0) {
            w.dropItemType = DropItemType(int32_t(i));
            // Gold and tickets are counts; the other members are item ids and keep their value.
            const bool count = w.dropItemType == DropItemType::Gold || w.dropItemType == DropItemType::ClrTicket;
            w.dropItemValue =
                count ? Bounded(w, DefineClass::CheckDropList[i], value, WaveMonData::kMaxDropCount) : value;
            break;
        }
    }
    AddEtcDrop(w, JsonKey::EtcIt1Idx, JsonKey::EtcIt1Cnt, r);
    AddEtcDrop(w, JsonKey::EtcIt2Idx, JsonKey::EtcIt2Cnt, r);
    if (JsonDecode::has(r, JsonKey::PolsCnt))
        w.polsCnt = Bounded(w, JsonKey::PolsCnt, JsonDecode::toInt(JsonKey::PolsCnt, r), WaveMonData::PolishingStepCeiling());
    if (const JsonValue* sp = JsonDecode::member(r, JsonKey::SpcLst)) {
        // Zeros are dropped here, and with them entries that did not read as numbers, so positions
        // in spSkillList need not match the record's.
        for (int32_t id : IntList(sp))
            if (id != 0) w.spSkillList.push_back(id);
    }
    return w;
}

WaveMonData WaveMonData::FromBossRecord(int32_t round, const JsonValue& r) {
    WaveMonData w;
    w.round = round;
    w.position = 4;
    ReadMakeUp(w, r);
    return w;
}

WaveMonData WaveMonData::FromChallengeTowerRow(const ChallengeTowerWaveData& row) {
    WaveMonData w;
    w.round = 1;
    w.position = row.Position();
    w.tableID = row.MonIndex();
    w.level = row.MonLevel();
    w.evolution = row.MonEvolution();
    w.upgrade = row.MonUpgrade();
    // The record name is passed so that a held value is logged as a tower row rather than as
    // "WvLst".
    w.polsCnt = Bounded(w, "polishing", row.MonPolishing(), WaveMonData::PolishingStepCeiling(),
                        "challenge tower wave row");
    // The levels are copied into this record's own vector, leaving the table row untouched.
    w.skillLevelArr->assign(row.SkillList().begin(), row.SkillList().end());
    // The row counts the delay in tenths of a second, as the stage record does.
    w.delayTime = float(row.MonDelayTime()) * 0.1f;
    return w;
}
