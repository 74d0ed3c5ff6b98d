#pragma once
// One row of a ranking board ("UI_RH/RankingUI/RankingList_Obj"): a player (place, portrait,
// nickname, level, guild, the board's value) or a guild (place, guild card, points or power). The
// ranking screens reuse a few of these while their list scrolls; a row holds its entry, so an entry
// a refresh of the board dropped stays readable until the row is given another one.
#include <cstdint>
#include <memory>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "modes/arena/RankingData.h"

class GuildInfo;
class User_IconObj;
namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class RankingList_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/RankingUI/RankingList_Obj";
    // Places shown as a medal: 1 to 3, sprites "CommonIcon_43" to "_45".
    static constexpr int32_t kMedalSpriteBase = 42;
    // Places past this are drawn smaller.
    static constexpr int32_t kWidePlace = 9999;
    static constexpr float kWidePlaceScale = 0.7f;

    void Awake() override;
    void OnDestroy() override;

    // Draws the entry for the board of `key`; nothing when it is the entry already drawn.
    void set_Data(std::shared_ptr<RankingData> row, int32_t key);
    void setMyRank(int32_t key);
    void setSubInfo(int32_t key);
    // The battle power of every owned hero, and of the saved normal party's heroes.
    static int32_t CalcPower();
    static int32_t CalcPartyPower();

    void UserDetailInfo();
    void recivePartyData(const JsonValue& reply);
    void GuildDetailInfo();
    void GuildDetailInfoReceive(const JsonValue& reply);
    // Gives back the portrait's asset; the icon widget stays for the next entry.
    void Release();

    const std::shared_ptr<RankingData>& data() const { return m_pData; }
    int32_t thumbnailId() const { return m_nThumbnailIDX; }
    // How often a portrait was loaded into the icon (a row given an entry of the same portrait
    // loads none).
    int32_t portraitLoads() const { return m_portraitLoads; }

    std::shared_ptr<RankingData> m_pData;
    RankingTabType m_MainTabType = RankingTabType::RankBattle;
    RankingSmallTabType m_SubTabType = RankingSmallTabType::RealTimeRanking;
    int32_t ListIndex = -1;
    int32_t m_nThumbnailIDX = -1;
    eng::Ref<User_IconObj> m_pUserIcon;

    eng::Ref<eng::Object> m_RankingDataObj, m_UserPicTrans, m_MyRankBorder;
    eng::Ref<GuildInfo> m_GuildRankingDataObj;
    eng::Ref<tk::TextMesh> m_Ranking, m_UserNickName, m_UserLevel, m_userGuildName, m_UserSubText, m_GuildPower,
        m_GuildRankingPoint;
    eng::Ref<tk::Sprite> m_RankingIcon;
    eng::Ref<tk::TouchItem> m_userDetailBtn, m_DetailInfoBtn;

private:
    void setPlace(int32_t place);
    void setPortrait();
    void ownRowStep(int32_t key);
    int32_t m_portraitLoads = 0;
};

void RegisterRankingRowLayout();
