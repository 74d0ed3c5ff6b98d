#pragma once
// The arenas' alchemy viewer ("UI_RH/RankBattleUI/UI_RankAlchemyInfo"): a party of up to five
// heroes, the chosen button lit.
#include <vector>

#include "screens/items/PartyAlchemyPanel.h"

class UI_RankAlchemyInfo : public PartyAlchemyPanel {
public:
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/UI_RankAlchemyInfo";
    static constexpr int kHeroes = 5;
    static constexpr int kPartyButton = kHeroes;

    UI_RankAlchemyInfo() : PartyAlchemyPanel(kHeroes, "", false) {}
    // Makes the viewer under `opener` at its place in front, shown with the party and its stones.
    static UI_RankAlchemyInfo* Open(eng::Object* opener, std::vector<UnitData*> heroes, StoneMap stones) {
        return OpenLayout<UI_RankAlchemyInfo>(kLayout, opener, std::move(heroes), std::move(stones));
    }
};

void RegisterRankAlchemyInfoLayout();
