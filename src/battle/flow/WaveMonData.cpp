#include "battle/flow/WaveMonData.h"

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/rows/ModeTables.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"

namespace {
// A list of numbers as ints in list order; anything else in it reads as 0.
std::vector<int32_t> IntList(const JsonValue* list) {
    std::vector<int32_t> out;
    if (!list || !list->is_array()) return out;
    out.reserve(list->size());
    for (const JsonValue& v : *list) {
        int32_t n = 0;
        JsonDecode::TryToInt(v, n);
        out.push_back(n);
    }
    return out;
}

void ReadMakeUp(WaveMonData& w, const JsonValue& r) {
    w.tableID = JsonDecode::toInt(JsonKey::MonIdx, r);
    w.level = JsonDecode::toInt(JsonKey::MonLv, r);
    w.evolution = JsonDecode::toInt(JsonKey::EvIdx, r);
    w.upgrade = JsonDecode::toInt(JsonKey::PmtRare, r);
    *w.skillLevelArr = IntList(JsonDecode::member(r, JsonKey::SkLv));
    w.equipmentGradeValue = JsonDecode::toInt(JsonKey::EquiGrds, r);
    w.equipmentUpgradeValue = JsonDecode::toLong(JsonKey::EquiRefs, r);
}

void AddEtcDrop(WaveMonData& w, const char* idKey, const char* countKey, const JsonValue& r) {
    const int32_t id = JsonDecode::toInt(idKey, r);
    if (id <= 0) return;
    const int32_t count = JsonDecode::toInt(countKey, r);
    // One map entry per item: a second drop of the same item adds to the first.
    if (int32_t* held = w.dropEtcDic.find(id)) *held += count;
    else w.dropEtcDic.set(id, count);
}
}  // namespace

WaveMonData WaveMonData::FromStageRecord(const JsonValue& r) {
    WaveMonData w;
    w.round = JsonDecode::toInt(JsonKey::Rnd, r);
    w.position = JsonDecode::toInt(JsonKey::MonLoc, r);
    ReadMakeUp(w, r);
    if (JsonDecode::has(r, JsonKey::DlyTm)) w.delayTime = float(JsonDecode::toInt(JsonKey::DlyTm, r)) * 0.1f;
    for (size_t i = 0; i < DefineClass::CheckDropList.size(); ++i) {
        const int32_t value = JsonDecode::toInt(DefineClass::CheckDropList[i], r);
        if (value > 0) {
            w.dropItemType = DropItemType(int32_t(i));
            w.dropItemValue = value;
            break;
        }
    }
    AddEtcDrop(w, JsonKey::EtcIt1Idx, JsonKey::EtcIt1Cnt, r);
    AddEtcDrop(w, JsonKey::EtcIt2Idx, JsonKey::EtcIt2Cnt, r);
    if (JsonDecode::has(r, JsonKey::PolsCnt)) w.polsCnt = JsonDecode::toInt(JsonKey::PolsCnt, r);
    if (const JsonValue* sp = JsonDecode::member(r, JsonKey::SpcLst)) {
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
    w.polsCnt = row.MonPolishing();
    w.skillLevelArr->assign(row.SkillList().begin(), row.SkillList().end());
    w.delayTime = float(row.MonDelayTime()) * 0.1f;
    return w;
}
