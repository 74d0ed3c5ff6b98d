/*
 * Makes and finds the labels that player cards share. Build creates the nodes while a layout is
 * put together, and Bind later looks them up by the same names from the finished card, so a name
 * changed in one must change in the other. Bind fills just the fixed titles; the values stay blank
 * until the owning card writes them.
 */
#include "modes/arena/screens/PlayerCardTexts.h"

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

// The paths start with "Info/", so this takes the card's root, while Build takes the "Info" node
// itself.
void PlayerCardTexts::Bind(eng::Object* root) {
    m_userLv = ui::Part<tk::TextMesh>(root, "Info/m_userLv");
    m_userName = ui::Part<tk::TextMesh>(root, "Info/m_userName");
    m_guildName = ui::Part<tk::TextMesh>(root, "Info/m_guildName");
    m_userRank = ui::Part<tk::TextMesh>(root, "Info/m_userRank");
    m_userMonFP = ui::Part<tk::TextMesh>(root, "Info/m_userMonFP");
    m_TeamTitleText = ui::Part<tk::TextMesh>(root, "Info/m_TeamTitleText");
    m_guildTitle = ui::Part<tk::TextMesh>(root, "Info/m_guildTitle");
    m_userRankTitle = ui::Part<tk::TextMesh>(root, "Info/m_userRankTitle");
    m_userMonFPTitle = ui::Part<tk::TextMesh>(root, "Info/m_userMonFPTitle");
    ui::SetText(m_TeamTitleText, TextData::TitleText.get(53));
    ui::SetText(m_guildTitle, TextData::ChattingText.get(5));
    ui::SetText(m_userRankTitle, TextData::RankBattleUIText.get(3));
    ui::SetText(m_userMonFPTitle, TextData::RankBattleUIText.get(7));
}

// With x = -170 and powerX = 70 the guild title lands at -170 and its name at -60, the power title
// at 70 and its value at 170.
void PlayerCardTexts::Build(eng::Object* info, float x, float powerX) {
    using tk::Layouts;
    Layouts::Label(info, "m_userLv", {x, 160.f, -1.f});
    Layouts::Label(info, "m_userName", {x + 50.f, 160.f, -1.f});
    Layouts::Label(info, "m_guildTitle", {x, 120.f, -1.f});
    Layouts::Label(info, "m_guildName", {x + 110.f, 120.f, -1.f});
    Layouts::Label(info, "m_userRankTitle", {x, 80.f, -1.f});
    Layouts::Label(info, "m_userRank", {x + 110.f, 80.f, -1.f});
    Layouts::Label(info, "m_userMonFPTitle", {powerX, 80.f, -1.f});
    Layouts::Label(info, "m_userMonFP", {powerX + 100.f, 80.f, -1.f});
    Layouts::Caption(info, "m_TeamTitleText", {0.f, 10.f, -1.f});
}
