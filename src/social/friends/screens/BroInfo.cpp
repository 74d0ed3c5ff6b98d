/*
 * Fills the friend card and the friend detail window from a BroData. Each card setter binds the
 * parts first, so set_Data or a single setter can be called in whatever order. The detail window
 * takes its player from BroManager's UIBroData when it is first brought in, so that field and the
 * player's unitList have to be filled before the window opens. From there set_UserData writes the
 * labels, hands the party to UserMain, and makes one icon per hero while adding up their power.
 * Both classes own the icons they make and let their assets go in Release.
 */
#include "social/friends/screens/BroInfo.h"

#include <algorithm>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "data/rows/UnitEnums.h"
#include "player/heroes/UnitData.h"
#include "social/friends/BroData.h"
#include "social/friends/BroManager.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {


}  // namespace

// ---------------------------------------------------------------- card

void BroInfo::Bind() {
    // The flag goes up before the lookups, so a part absent at the first call is not searched for
    // again.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_UserIconTr = ui::Optional(root, "m_UserIconTr");
    m_BroName = ui::Optional<tk::TextMesh>(root, "m_BroName");
    m_BroLastLogin = ui::Optional<tk::TextMesh>(root, "m_BroLastLogin");
    m_GrowReward = ui::Optional<tk::TextMesh>(root, "m_GrowReward");
    m_BroUserLv = ui::Optional<tk::TextMesh>(root, "m_BroUserLv");
    m_BroVIPLv = ui::Optional<tk::TextMesh>(root, "m_BroVIPLv");
}

void BroInfo::set_Data(const BroData& data) {
    Bind();
    // Only the address is kept, so the BroData must outlive the card's use of it; the invitation
    // row does this by holding a shared_ptr to the same player.
    m_Data = &data;
    set_UserIcon(data.RepMonIdx, data.BorderIdx);
    set_UserName(data.UserName);
    set_UserLv(data.UserLv);
    set_VIPLv(data.UserVIPLv);
    set_LastLoginTime(data.LastLoginTimeText());
    set_GrowReward(data.GrowReward());
}

void BroInfo::set_UserIcon(int32_t iconId, int32_t frameId) {
    Bind();
    eng::Object* anchor = m_UserIconTr.get();
    if (!anchor) return;
    // A card filled again drops the icon it made before rather than stacking a second one.
    if (User_IconObj* old = m_UserIcon.get()) {
        old->Release_Asset();
        eng::Object::Destroy(old->object());
    }
    User_IconObj* icon = UIManager::instance().MakeUserIconObj(anchor, eng::Vector3::zero());
    // Stored before the null test, so a failed creation leaves the reference empty instead of
    // still naming the icon destroyed above.
    m_UserIcon = eng::Ref<User_IconObj>(icon);
    if (!icon) return;
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_UserIcon(iconId, frameId);
}

void BroInfo::set_UserName(const std::string& name) {
    Bind();
    ui::SetLabel(m_BroName, name);
}

void BroInfo::set_UserLv(int32_t level) {
    Bind();
    ui::SetText(m_BroUserLv, std::to_string(level));
}

void BroInfo::set_VIPLv(int32_t vipLevel) {
    Bind();
    ui::SetText(m_BroVIPLv, StringFormat(TextData::BroUIText.get(0), vipLevel));
}

void BroInfo::set_LastLoginTime(const std::string& text) {
    Bind();
    // The template takes two values: a fixed caption from GuildUIText first, the time text second.
    ui::SetLabel(m_BroLastLogin, StringFormat(TextDataShared::StatInfoText[8], TextData::GuildUIText.get(35), text));
}

void BroInfo::set_GrowReward(bool possible) {
    Bind();
    const std::string mark = possible ? TextDataShared::UI_Green(TextData::GlovalText.get(46))
                                      : TextDataShared::UI_Red(TextData::GlovalText.get(47));
    ui::SetLabel(m_GrowReward, StringFormat(TextData::BroUIText.get(1), mark));
}

// Frees the icon's asset but leaves its object under the anchor and in m_UserIcon; within the
// card, only a later set_UserIcon destroys it.
void BroInfo::Release() {
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// ---------------------------------------------------------------- detail screen

void BroDetailInfo::BringIn() {
    UIBase::BringIn();
    // Everything below runs once per screen, the choice of player included: a repeated BringIn
    // does not read UIBroData again.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_UnitIconTrans = ui::Part(root, "m_Window/m_UnitIconTrans");
    m_FirstTeamTr = ui::Part(root, "m_Window/m_FirstTeamTr");
    m_userName = ui::Part<tk::TextMesh>(root, "m_Window/m_userName");
    m_userLv = ui::Part<tk::TextMesh>(root, "m_Window/m_userLv");
    m_guildTitle = ui::Part<tk::TextMesh>(root, "m_Window/m_guildTitle");
    m_guildName = ui::Part<tk::TextMesh>(root, "m_Window/m_guildName");
    m_userMonFPTitle = ui::Part<tk::TextMesh>(root, "m_Window/m_userMonFPTitle");
    m_userMonFP = ui::Part<tk::TextMesh>(root, "m_Window/m_userMonFP");
    m_TeamTitleText = ui::Part<tk::TextMesh>(root, "m_Window/m_TeamTitleText");
    m_CloseBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_CloseBtn");
    m_CloseMask = ui::Part<tk::TouchItem>(root, "m_CloseMask");
    ui::Bind(m_CloseBtn, this, &BroDetailInfo::CloseBtnUI);
    ui::Bind(m_CloseMask, this, &BroDetailInfo::CloseBtnUI);
    ui::SetText(m_TeamTitleText, TextData::TitleText.get(53));
    ui::SetText(m_guildTitle, TextData::ChattingText.get(5));
    ui::SetText(m_userMonFPTitle, TextData::RankBattleUIText.get(7));
    m_pUserData = BroManager::instance().UIBroData;
    if (m_pUserData) set_UserData(*m_pUserData);
}

// The player is not const because reset_UnitData changes the heroes in its unitList.
void BroDetailInfo::set_UserData(BroData& player) {
    ui::SetText(m_userLv, std::to_string(player.UserLv));
    ui::SetLabel(m_userName, player.UserName);
    // A player without a guild gets the same text entry that the card shows in red when no growth
    // reward is possible.
    ui::SetLabel(m_guildName, player.GuildNm.empty() ? TextData::GlovalText.get(47) : player.GuildNm);
    set_LoadImg();
    if (User_IconObj* icon = m_pUserInfoIcon.get()) icon->set_UserIcon(player.RepMonIdx, player.BorderIdx);

    // At most five heroes are shown and counted; an empty list gives n = 0, no icons and a power
    // of "0".
    const int n = std::min<int>(int(player.unitList.size()), kMaxHeroes);
    if (n >= 1) {
        std::vector<const UnitData*> party;
        // These pointers lead into player.unitList and hold only as long as that vector is not
        // resized.
        for (int i = 0; i < n; ++i) party.push_back(&player.unitList[size_t(i)]);
        UserMain::instance().setPartyCombieData(party);
    }
    int64_t total = 0;
    for (int i = 0; i < n; ++i) {
        UnitData& hero = player.unitList[size_t(i)];
        // HeroX centres the row: for n = 3 the icons stand at 115, 0 and -115, for n = 2 at 57.5
        // and -57.5.
        make_UnitIcon(hero, HeroX(n, i));
        hero.reset_UnitData(true, false, false, TribeType::None, nullptr, nullptr, false);
        // Read after reset_UnitData, so the sum uses the figures that call leaves in the hero.
        total += hero.power();
    }
    ui::SetText(m_userMonFP, std::to_string(total));
}

void BroDetailInfo::set_LoadImg() {
    // One player icon serves the whole life of the window; Release empties the reference, which
    // lets a later call make a new one.
    if (m_pUserInfoIcon) return;
    if (eng::Object* anchor = m_UnitIconTrans.get())
        m_pUserInfoIcon = eng::Ref<User_IconObj>(UIManager::instance().MakeUserIconObj(anchor, eng::Vector3::zero()));
}

void BroDetailInfo::make_UnitIcon(const UnitData& hero, float x) {
    eng::Object* parent = m_FirstTeamTr.get();
    if (!parent) return;
    // Only x changes from hero to hero; y stays 0 and z stays -10, in front of the anchor.
    listPos.x = x;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(parent, listPos);
    if (!icon) return;
    icon->set_UnitData(hero);
    if (tk::TouchItem* t = icon->m_UnitIconObj.get()) t->setEnabled(false);
    // The level badge stands past the portrait's edge; the detail shows the party without it.
    if (tk::TextMesh* level = icon->m_Level.get()) ui::Show(level->object(), false);
    m_UnitIconList.emplace_back(icon);
}

void BroDetailInfo::Release() {
    if (User_IconObj* icon = m_pUserInfoIcon.get()) {
        icon->Release_Asset();
        eng::Object::Destroy(icon->object());
    }
    m_pUserInfoIcon = eng::Ref<User_IconObj>();
    for (const eng::Ref<Unit_IconObj>& icon : m_UnitIconList)
        if (Unit_IconObj* i = icon.get()) i->Release();
    m_UnitIconList.clear();
}

void BroDetailInfo::CloseBtnUI() {
    Release();
    UIManager& ui = UIManager::instance();
    // Past this call only the manager is used and no member is touched, so it makes no difference
    // here whether the screen still exists.
    ui.release_UI();
    ui.BringIn_UI();
}
