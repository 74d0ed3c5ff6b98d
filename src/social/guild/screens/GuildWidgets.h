#pragma once
// The widgets the guild screens share: the guild card `GuildInfo`, the tab bar `GuildTopMenu` and
// the member card `GuildUnitIconObj`. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"
#include "social/guild/GuildRecords.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Unit_IconObj;

// Sets the text of a label, whichever label kind the layout put there (shrinking, wrapping or a
// plain text mesh); nothing when absent.

// While a window made inside a screen (or inside another window) is open, the parts it lies over are
// hidden, the background kept: the player reads the window alone. They show again once the window
// is gone.
class GuildWindowCover {
public:
    void Cover(eng::Object* owner, eng::Object* window);
    // Called every frame by the owner: shows the hidden parts once the window has gone.
    void Update();
    bool covering() const { return !m_Hidden.empty(); }

private:
    eng::Ref<eng::Object> m_Window;
    std::vector<eng::Ref<eng::Object>> m_Hidden;
};

enum class GuildTabType : int32_t { GuildMain = 0, GuildBattle, GuildBossRaid, GuildEncourage, GuildRanking, GuildShop, Max };

// One guild's card. Every part is optional: each layout carries its own subset.
class GuildInfo : public eng::Component {
public:
    static constexpr const char* kContributionLayout = "UI_RH/GuildUI/UI_GuildContributionRatio";
    static constexpr const char* kBuffCheckLayout = "UI_RH/GuildUI/UI_GuildBuffCheck";

    void Awake() override;

    void set_Data(std::shared_ptr<GuildData> guild);
    void set_GuildName(std::string_view name);
    void set_GuildIntro(std::string_view intro);
    void set_GuildNotice(std::string_view unused);
    void set_RankingBaseText();
    void set_RankingText(int32_t rank);
    void set_RankingPointBaseText();
    void set_RankingPointText(int32_t points);
    void set_TotalPower(int32_t power);
    void set_RankIcon(int32_t rank);
    void SetLevel(int32_t level);
    void SetExp(int32_t level, int32_t exp);
    void OpenContributionRatioUI();
    void OnClick_OpenExpGetMethod();

    std::shared_ptr<GuildData> m_GuildData;
    eng::Ref<eng::Object> m_GuildName, m_GuildIntro, m_GuildNotice;
    eng::Ref<tk::TextMesh> m_RankingBaseText, m_RankingText, m_RankingPointBaseText, m_RankingPointText,
        m_TotalPowerText, TxtTotalPower, TxtLevelTitle, TxtExp;
    eng::Ref<eng::Object> TxtLevel;
    eng::Ref<tk::Sprite> m_RankIcon, m_RankIconNum;
    eng::Ref<tk::ProgressBar> ExpProgressBar;
    eng::Ref<eng::Object> ExpBarObj;
    eng::Ref<tk::TouchItem> ContributionRatioBtn, ViewExpGetMethodBtn;

private:
    void bindParts();
    bool m_bBound = false;
};

// The tab bar across the guild screens.
class GuildTopMenu : public eng::Component {
public:
    static constexpr int kTabs = 6;
    static constexpr int kTutoRaidTab = 63;

    void Awake() override;
    void Start() override;
    void init(GuildTabType type);
    void BringIn();
    void BtnEvent(tk::TouchItem* button);
    void ChangeUI();

    std::array<eng::Ref<tk::TouchItem>, kTabs> m_aBtn;
    std::array<eng::Ref<eng::Object>, kTabs> m_aBtnObj;
    eng::Ref<eng::Object> m_BossRaidAlarm, m_GuildBattleAlarm;
    GuildTabType m_NowType = GuildTabType::GuildMain;

private:
    void bindParts();
    bool m_bBound = false;
};

// One member card: a member with its dispatched hero, or an empty place.
class GuildUnitIconObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildUnitIconObj";
    static constexpr int kTutoOwnNoHero = 64;
    using GuildUnitIconObjDel = std::function<void(GuildUnitIconObj*)>;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_UnitData(std::shared_ptr<GuildUserData> member, int32_t rank);
    void set_EnemyUnitData(std::shared_ptr<GuildUserData> member);
    void set_UnitData(std::string_view name, std::shared_ptr<UnitData> hero);
    void set_FirstTeam(bool shown, bool firstTeam, int32_t orderNum);
    void set_BtnDel(GuildUnitIconObjDel del) { m_Del = std::move(del); }
    void set_ActiveOnline(bool online);
    void set_SmallNick();
    void set_Option(bool hideNormalTitle, bool hideTypeIcon, bool hideMyNoneText, bool hideMemberNoneText);
    void Release();
    void Open_UserInfo();

    const std::shared_ptr<GuildUserData>& userData() const { return m_UserData; }
    int32_t orderNum() const { return m_nOrderNum; }
    bool bFirstTeam() const { return m_bFirstTeam; }

    std::shared_ptr<GuildUserData> m_UserData;
    std::shared_ptr<UnitData> m_LogHero;  // the battle log's hero, kept while the card shows it
    int32_t m_nGuildMemberRanking = 0;
    bool m_bFirstTeam = false;
    int32_t m_nOrderNum = 0;
    GuildUnitIconObjDel m_Del;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    eng::Ref<eng::Object> m_Effect;
    eng::Ref<eng::Object> m_NickBackTr, m_OnlineIcon, m_NormalIconTitle, m_UnitIconTr, m_NoneTextObj, m_FirstIcon,
        m_SupportIcon;
    eng::Ref<tk::Sprite> m_LeaderIcon, m_RankIconTitle, m_UnitTypeIcon;
    eng::Ref<eng::Object> m_UserName;
    eng::Ref<tk::TextMesh> m_NoneText, m_MemberNoneText, m_Power, m_OrderNumText;
    eng::Ref<tk::TouchItem> m_Collider;

private:
    void bindParts();
    void hide_NormalIconTitle(bool hide);
    void hide_RankIconTitle(bool hide, int32_t rank);
    void hide_UnitTypeIcon(bool hide);
    void hide_MyUnitNoneText(bool hide);
    void hide_MemberUnitNoneText(bool hide);
    void makeHeroIcon(const UnitData& hero);
    bool m_bBound = false;
};

void RegisterGuildWidgetLayouts();
