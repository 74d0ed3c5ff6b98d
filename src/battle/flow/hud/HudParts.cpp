#include "battle/flow/hud/HudParts.h"

#include <algorithm>

#include "battle/units/ComponentType.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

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
