/*
 * Draws one reusable row of a ranking list, for a player or a guild, and opens the detail screen
 * behind its button. Awake finds the parts and binds the buttons once; set_Data then redraws the
 * row whenever it is given a different RankingData. The key passed along holds the main and sub
 * tab and decides which values and buttons appear. The row data is shared, and for the account's
 * own row the power values are recalculated and written back into it before they are shown. The
 * detail buttons send a request, and their reply handlers store the result in a manager before
 * opening the screen.
 */
#include "modes/ranking/screens/RankingList_Obj.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "data/DungeonType.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildWidgets.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"

void RankingList_Obj::Awake() {
    eng::Object* root = object();
    m_RankingDataObj = ui::Part(root, "m_RankingDataObj");
    m_UserPicTrans = ui::Part(root, "m_RankingDataObj/m_UserPicTrans");
    m_UserNickName = ui::Part<tk::TextMesh>(root, "m_RankingDataObj/m_UserNickName");
    m_UserLevel = ui::Part<tk::TextMesh>(root, "m_RankingDataObj/m_UserLevel");
    m_userGuildName = ui::Part<tk::TextMesh>(root, "m_RankingDataObj/m_userGuildName");
    m_userDetailBtn = ui::Part<tk::TouchItem>(root, "m_RankingDataObj/m_userDetailBtn");
    m_GuildRankingDataObj = ui::Part<GuildInfo>(root, "m_GuildRankingDataObj");
    m_DetailInfoBtn = ui::Part<tk::TouchItem>(root, "m_GuildRankingDataObj/m_DetailInfoBtn");
    m_Ranking = ui::Part<tk::TextMesh>(root, "m_Ranking");
    m_RankingIcon = ui::Part<tk::Sprite>(root, "m_RankingIcon");
    m_UserSubText = ui::Part<tk::TextMesh>(root, "m_UserSubText");
    m_MyRankBorder = ui::Part(root, "m_MyRankBorder");
    m_GuildPower = ui::Part<tk::TextMesh>(root, "m_GuildPower");
    m_GuildRankingPoint = ui::Part<tk::TextMesh>(root, "m_GuildRankingPoint");
    // The handlers read m_pData when tapped, so the buttons need no new binding when the row gets
    // other data.
    ui::Bind(m_userDetailBtn, this, &RankingList_Obj::UserDetailInfo);
    ui::Bind(m_DetailInfoBtn, this, &RankingList_Obj::GuildDetailInfo);
}

void RankingList_Obj::OnDestroy() { Release(); }

// Takes the row data and a key of main tab * 32 + sub tab. Key 70, for example, splits into main
// tab 2 and sub tab 6. Sub tab values must therefore stay below 32.
void RankingList_Obj::set_Data(std::shared_ptr<RankingData> row, int32_t key) {
    m_MainTabType = RankingTabType(key / 32);
    m_SubTabType = RankingSmallTabType(key % 32);
    // Compares pointers, not contents: the same object with changed fields is not redrawn, while
    // the tab members above are updated anyway.
    if (row == m_pData) return;
    m_pData = std::move(row);
    // With no data the parts keep their last look, and the null m_pData makes the detail handlers
    // return early.
    if (!m_pData) return;
    const RankingData& d = *m_pData;
    ui::Show(m_RankingDataObj, !d.isGuildRank);
    ui::Show(m_GuildRankingDataObj, d.isGuildRank);
    // This tab prints RkVal as the points, unlike the other guild rankings, which print
    // GuildRankingPoint. It is tested first so that it returns before the general branches.
    if (m_MainTabType == RankingTabType::GuildBossWeekReward) {
        setPlace(d.GuildRanking);
        if (GuildInfo* guild = m_GuildRankingDataObj.get()) {
            guild->set_GuildName(d.GuildName);
            guild->set_RankIcon(d.GuildRanking);
            guild->SetLevel(d.GuildLevel);
        }
        ui::Show(m_GuildPower, false);
        ui::Show(m_GuildRankingPoint, true);
        ui::SetText(m_GuildRankingPoint, std::to_string(d.RkVal));
        ownRowStep(key);
        return;
    }
    if (!d.isGuildRank) {
        // A row that drew a guild before keeps none of its guild values.
        ui::Show(m_GuildPower, false);
        ui::Show(m_GuildRankingPoint, false);
        setPlace(d.UserRk);
        // The portrait is loaded again only when the picture index changes, which spares a reload
        // when the row is reused for the same picture.
        if (d.RepMonIdx != m_nThumbnailIDX) setPortrait();
        ownRowStep(key);
        const bool challenger = ColosseumOfBloodManager::instance().IsChallenger(d.UserID);
        ui::SetLabel(m_UserNickName, challenger ? StringFormat(TextData::ChattingText.get(11), d.NkNm) : d.NkNm);
        ui::SetText(m_UserLevel, StringFormat(TextDataShared::StatInfoText[16], d.UserLv));
        // The label is hidden when there is no guild name, so a reused row does not keep the guild
        // of the player shown before.
        ui::Show(m_userGuildName, !d.GuildName.empty());
        if (!d.GuildName.empty()) ui::SetLabel(m_userGuildName, StringFormat(TextDataShared::StatInfoText[22], d.GuildName));
        return;
    }
    setPlace(d.GuildRanking);
    if (GuildInfo* guild = m_GuildRankingDataObj.get()) {
        guild->set_GuildName(d.GuildName);
        guild->set_RankIcon(d.GuildRanking);
        guild->SetLevel(d.GuildLevel);
    }
    // GuildRankingPoint serves both cases: with a nonzero flag it is shown as formatted points,
    // with 0 as a plain power number. The two labels are switched together, so one is hidden
    // whenever the other is shown.
    if (d.GuildRankingTypeFlag != 0) {
        ui::Show(m_GuildPower, false);
        ui::Show(m_GuildRankingPoint, true);
        // Built from the inside out: the number goes into its points text, that into the
        // StatInfoText[22] form, and the result is coloured. The line below puts the title in
        // front, outside the yellow part.
        const std::string points =
            TextDataShared::UI_Yellow(StringFormat(TextDataShared::StatInfoText[22],
                                                   StringFormat(TextData::GuildUIText.get(6), d.GuildRankingPoint)));
        ui::SetText(m_GuildRankingPoint, StringFormat(TextDataShared::StatInfoText[0], TextData::GuildUIText.get(12), points));
    } else {
        ui::Show(m_GuildPower, true);
        ui::SetText(m_GuildPower, std::to_string(d.GuildRankingPoint));
        ui::Show(m_GuildRankingPoint, false);
    }
    ownRowStep(key);
}

// Places 1 to 3 show a medal picture instead of the number. Place 0 shows a minus sign, and other
// places are printed as they are.
void RankingList_Obj::setPlace(int32_t place) {
    const bool medal = place >= 1 && place <= 3;
    ui::Show(m_Ranking, !medal);
    ui::Show(m_RankingIcon, medal);
    if (medal) {
        ui::SetSprite(m_RankingIcon, StringFormat(TextDataShared::CommonIcon, place + kMedalSpriteBase));
        return;
    }
    ui::SetText(m_Ranking, place == 0 ? std::string(TextDataShared::Minus) : std::to_string(place));
    if (tk::TextMesh* text = m_Ranking.get()) {
        // The scale is set for short numbers too, since a reused row may still be shrunk from a
        // place above kWidePlace.
        const float s = place > kWidePlace ? kWidePlaceScale : 1.f;
        text->object()->transform().setLocalScale({s, s, 1.f});
    }
}

// Makes the icon on first use and keeps it afterwards. On later calls the old picture's assets are
// released before the new ones are set.
void RankingList_Obj::setPortrait() {
    if (!m_pUserIcon.get())
        m_pUserIcon = eng::Ref<User_IconObj>(UIManager::instance().MakeUserIconObj(m_UserPicTrans.get(), eng::Vector3::zero()));
    else
        m_pUserIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_pUserIcon.get()) {
        icon->set_UserIcon(m_pData->RepMonIdx, m_pData->FrmIdx);
        ++m_portraitLoads;
    }
    // Remembered for the comparison in set_Data, which decides whether the next row needs a load.
    m_nThumbnailIDX = m_pData->RepMonIdx;
}

// The order matters: setMyRank may replace RkVal, and setSubInfo prints it. Swapped, the own row
// would show the value it arrived with.
void RankingList_Obj::ownRowStep(int32_t key) {
    const bool own = m_pData->isMyRank;
    ui::Show(m_MyRankBorder, own);
    if (own) setMyRank(key);
    setSubInfo(key);
}

// Only the two power rankings are recalculated; for other keys RkVal stays as received. The write
// goes into the shared RankingData, so other holders of that object see the new value as well.
void RankingList_Obj::setMyRank(int32_t key) {
    const int32_t allPower = RankBattleManager::getRankKey(RankingTabType::Power, RankingSmallTabType::AllPower);
    const int32_t partyPower = RankBattleManager::getRankKey(RankingTabType::Power, RankingSmallTabType::PartyPower);
    if (key == allPower) m_pData->RkVal = CalcPower();
    else if (key == partyPower) m_pData->RkVal = CalcPartyPower();
}

void RankingList_Obj::setSubInfo(int32_t key) {
    // Keys below 96 are main tabs 0 to 2, as 96 / 32 is 3. The world boss tab is tested separately
    // because its value need not lie in that range.
    const bool sub = key < 96 || RankingTabType(key / 32) == RankingTabType::WorldBossRank;
    ui::Show(m_UserSubText, sub);
    if (sub) ui::SetText(m_UserSubText, std::to_string(m_pData->RkVal));
    // The player detail button belongs to main tab 0 only and is hidden on the own row. Key 40,
    // for instance, shows the value but no button.
    ui::Show(m_userDetailBtn, key < 32 && !m_pData->isMyRank);
}

// Sums the heroes with an evolution number of at least 1. The sum is unsigned because signed
// overflow is undefined in C++. A total of 2500000000 comes back as -1794967296.
int32_t RankingList_Obj::CalcPower() {
    uint32_t sum = 0;  // wraps at 32 bits as every power sum of the client does
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.evolutionNum() >= 1) sum += uint32_t(hero.power());
    return int32_t(sum);
}

// Adds up the Normal party. Ids without a hero are skipped, and there is no evolution check here,
// unlike in CalcPower.
int32_t RankingList_Obj::CalcPartyPower() {
    const UserMain& account = UserMain::instance();
    uint32_t sum = 0;
    for (const int32_t id : account.get_PartyInfo(DungeonType::Normal))
        if (const UnitData* hero = account.get_UnitData(id)) sum += uint32_t(hero->power());
    return int32_t(sum);
}

void RankingList_Obj::UserDetailInfo() {
    NetManager& net = NetManager::instance();
    // A tap while such a request is still pending is ignored, so repeated taps do not send it
    // again.
    if (!m_pData || net.IsPending(NetRequest::GetMonParties)) return;
    net.GetPartyInfo(m_pData->UserID, 0, ui::Reply(this, &RankingList_Obj::recivePartyData));
}

// Checks m_pData again, since the row may have been emptied while the request was out. The user
// data is stored first and the units are added to it, so both are in place when the screen opens.
void RankingList_Obj::recivePartyData(const JsonValue& reply) {
    if (!m_pData) return;
    RankBattleManager& arena = RankBattleManager::instance();
    arena.UIRankUIUserData(RankUserData(*m_pData));
    arena.UIRankUIUserData().setUnitData(reply);
    UIManager::instance().addUIMenu(UI_InfoType::RankBattleEnemyInfo);
}

// Works like UserDetailInfo, but with its own request kind, so a pending player request does not
// block it.
void RankingList_Obj::GuildDetailInfo() {
    NetManager& net = NetManager::instance();
    if (!m_pData || net.IsPending(NetRequest::BldAlcDetail)) return;
    net.SendGuildDetailInfo(m_pData->GuildIDX, ui::Reply(this, &RankingList_Obj::GuildDetailInfoReceive));
}

void RankingList_Obj::GuildDetailInfoReceive(const JsonValue& reply) {
    const JsonValue* list = JsonDecode::memberList(reply, JsonKey::MatchBldAlcLst);
    // The first entry is read below, so the list must exist, hold something and start with an
    // object. Otherwise a warning is logged and the player stays on the ranking.
    if (!list || list->empty() || !(*list)[0].is_object()) {
        platform::Log::Warning("ranking: the guild detail reply lists no guild; nothing is opened");
        return;
    }
    // Set before the screen is added, so the guild is already there when the screen opens. Further
    // entries of the list are not used.
    GuildManager::instance().enemyGuildData = std::make_shared<GuildData>((*list)[0], false);
    UIManager::instance().addUIMenu(UI_InfoType::GuildBattleEnemyInfo);
}

// Frees the picture but keeps the icon object for reuse. The index goes back to -1, so the next
// player row with a real picture index loads its portrait again.
void RankingList_Obj::Release() {
    if (User_IconObj* icon = m_pUserIcon.get()) icon->Release_Asset();
    m_nThumbnailIDX = -1;
}

// ---------------------------------------------------------------- layout

namespace {

using tk::Layouts;

// Node names and nesting must match the paths in Awake: a part listed there as
// "m_RankingDataObj/m_UserLevel" has to be a child of that node, not of the root.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("RankingList_Obj");
    Layouts::SpriteNode(root, "Back", "Ranking_ListBack", {0.f, 0.f, 1.f}, 700, 130);
    // The border is 706 by 136 against a back of 700 by 130, so 3 units stand out on each side.
    eng::Object* border = Layouts::SpriteNode(root, "m_MyRankBorder", "Ranking_MyBorder", {0.f, 0.f, 0.5f}, 706, 136);
    (void)border;
    Layouts::Caption(root, "m_Ranking", {-300.f, 0.f, -1.f});
    // Shares its position with the m_Ranking number; setPlace shows one and hides the other.
    Layouts::SpriteNode(root, "m_RankingIcon", "CommonIcon_43", {-300.f, 0.f, -1.f}, 60, 60);
    eng::Object* user = Layouts::Node(root, "m_RankingDataObj");
    Layouts::Node(user, "m_UserPicTrans", {-200.f, 0.f, -1.f});
    Layouts::Label(user, "m_UserNickName", {-130.f, 35.f, -1.f});
    Layouts::Label(user, "m_UserLevel", {-130.f, 0.f, -1.f});
    Layouts::Label(user, "m_userGuildName", {-130.f, -35.f, -1.f});
    Layouts::Button(user, "m_userDetailBtn", {270.f, 0.f, -1.f}, 110.f, 60.f, "ButtonText_Info");
    eng::Object* guild = Layouts::Node(root, "m_GuildRankingDataObj");
    Layouts::SpriteNode(guild, "m_RankIcon", "RankBattle_46", {-200.f, 0.f, -1.f}, 70, 70);
    Layouts::SpriteNode(guild, "m_RankIconNum", "RankBattle_20", {-200.f, 0.f, -2.f}, 30, 30);
    Layouts::Label(guild, "m_GuildName", {-130.f, 25.f, -1.f});
    Layouts::Label(guild, "TxtLevelTitle", {-130.f, -20.f, -1.f});
    Layouts::Label(guild, "TxtLevel", {30.f, -20.f, -1.f});
    Layouts::Button(guild, "m_DetailInfoBtn", {270.f, 0.f, -1.f}, 110.f, 60.f, "ButtonText_Info");
    guild->AddComponent<GuildInfo>();
    Layouts::Label(root, "m_UserSubText", {90.f, 0.f, -1.f});
    Layouts::Label(root, "m_GuildPower", {110.f, 20.f, -1.f});
    Layouts::Label(root, "m_GuildRankingPoint", {60.f, 20.f, -1.f});
    // Added after the child nodes, so they all exist by the time Awake looks for them.
    root->AddComponent<RankingList_Obj>();
    return root;
}

}  // namespace

void RegisterRankingRowLayout() { Layouts::Register(RankingList_Obj::kLayout, &BuildRow); }
