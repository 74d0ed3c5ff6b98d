#include "battle/flow/hud/HudParts.h"

#include <algorithm>

#include "battle/units/ComponentType.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

// ---- hero bar ----

void HeroInfoObjUI::set_HeroIcon(const std::vector<ComponentController*>& units, bool input) {
    m_SkillBtnUnits = units;
    m_bInput = input;
    calls.emplace_back(input ? "set_HeroIcon(input)" : "set_HeroIcon(no input)");
}

void HeroInfoObjUI::addIngameUnit(ComponentController* unit, bool input) {
    if (unit) m_SkillBtnUnits.push_back(unit);
    m_bInput = m_bInput || input;
    calls.emplace_back("addIngameUnit");
}

void HeroInfoObjUI::removeIcon() {
    m_SkillBtnUnits.clear();
    m_SelectUnit = nullptr;
    calls.emplace_back("removeIcon");
}

bool HeroInfoObjUI::hasButton(const ComponentController* unit) const {
    return unit && std::find(m_SkillBtnUnits.begin(), m_SkillBtnUnits.end(), unit) != m_SkillBtnUnits.end();
}

void HeroInfoObjUI::update_Hp(float hp, ComponentController* unit) { hpShown.push_back({unit, hp}); }

void HeroInfoObjUI::set_SkillCondiFailActive(bool on, ComponentController* unit) {
    if (hasButton(unit)) skillBlocked.push_back({unit, on});
}

void HeroInfoObjUI::set_KillCount(ComponentController* unit, int32_t count) {
    if (hasButton(unit)) killCounts.push_back({unit, count});
}

void HeroInfoObjUI::set_UnitDie(ComponentController* unit) {
    if (hasButton(unit)) dead.push_back(unit);
}

void HeroInfoObjUI::skillCoolTimeEvent(ComponentController*) { calls.emplace_back("skillCoolTimeEvent"); }

eng::Vector3 HeroInfoObjUI::get_UnitIconPos(ComponentController*) const { return object()->transform().position(); }

void HeroInfoObjUI::set_DamageRank(int32_t, int32_t, float) { calls.emplace_back("set_DamageRank"); }

// ---- player panels ----

void PvPPlayerInfo::set_PlayerInfo(std::string src, std::string name, TeamType side) {
    source = std::move(src);
    nick = std::move(name);
    team = static_cast<int32_t>(side);
}

void PvPPlayerInfo::update_Hp(ComponentController* unit) { hpUpdates.push_back(unit); }

void PvPPlayerInfo::set_RankBattle15RoundResult(int32_t round, bool won) { roundResults.push_back({round, won}); }

// ---- guild buff icon ----

void InGameGuildBuffIcon::set_BuffIcon(StageEventType t, float v) {
    type = t;
    value = v;
    if (eng::Object* icon = object()->Find("Icon"))
        if (auto* s = icon->GetComponent<tk::Sprite>())
            s->setSpriteName(TextData::getSpriteName(TextData::GuildBuffIcon, static_cast<int>(t)));
    if (eng::Object* label = object()->Find("Value"))
        if (auto* m = label->GetComponent<tk::TextMesh>())
            m->setText(TextData::FormatText(TextData::StatInfoText[3], static_cast<int>(v)));
}

// ---- entering monster ----

void InGameBackupUnitIconObj::set_UnitIcon(int32_t tableID, int32_t upgrade) {
    m_nTableID = tableID;
    m_nUpgrade = upgrade;
}
