#pragma once
// The texts of another player's card (the arenas' card 130, the league's challenger details 116):
// level, nickname, guild, rank and party power with their titles, and the team caption, all under
// the card's "Info" node.
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class TextMesh;
}

struct PlayerCardTexts {
    // Bound from the card's root, the four titles set.
    void Bind(eng::Object* root);
    // The labels made under the card's "Info" node, the left column at x and the power's pair at
    // powerX.
    static void Build(eng::Object* info, float x, float powerX);

    eng::Ref<tk::TextMesh> m_userLv, m_userName, m_guildName, m_userRank, m_userMonFP, m_TeamTitleText, m_guildTitle,
        m_userRankTitle, m_userMonFPTitle;
};
