#pragma once
// The screen of a player without a guild (screen 78, "UI_RH/GuildUI/UI_GuildList"): the search tab
// pages through the guilds the server recommends, looks one guild up by name and offers joining and
// a guild's detail; the founding tab founds a guild for gold. Joining or founding leaves for the
// guild main screen. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk
class GuildInfo;

// One guild row of the list or of a search.
class GuildListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildListItem";
    // Cells of a recommended row and of a search row.
    static constexpr size_t kRecommendCells = 10;
    static constexpr size_t kSearchCells = 9;
    // A press turns into a drag once the touch has moved for longer than this.
    static constexpr float kDragAfter = 0.2f;

    void Awake() override;
    void OnDestroy() override;

    // False (and nothing bound) for a row with fewer cells than its form has.
    bool set_Data(const JsonValue& row, bool searchResult);
    void set_GuildListItem();
    void CmdBtnDown();
    void CmdBtnUp(tk::TouchItem* button);
    void TouchMoveUpdate();
    void JoinBtn();
    void GuildJoinPopResult(PopResult result, const PopupParam& param);
    void GuildJoinReceive(const JsonValue& data);
    void GuildDetailInfo();
    void GuildDetailInfoReceive(const JsonValue& data);

    int32_t guildIDX() const { return m_nGuildIdx; }
    int32_t userCnt() const { return m_nGuildUserCnt; }
    int32_t guildPower() const { return m_nGuildPower; }

    int32_t m_nGuildIdx = 0, m_nGuildRanking = 0, m_nGuildRankingPoint = 0, m_nNowJoinFlag = 0, m_nGuildUserCnt = 0,
            m_nGuildPower = 0, guildLv = 0, guildMinUserLv = 0;
    std::string m_sGuildName, m_sGuildIntro;
    bool m_bInit = false;
    bool m_bMoveScroll = false;

    eng::Ref<GuildInfo> m_GuildInfo;
    eng::Ref<tk::TextMesh> m_GuildUserCnt, m_GuildPower;
    eng::Ref<tk::TouchItem> m_DetailInfoBtn, m_JoinBtn;
    eng::Ref<tk::Sprite> m_JoinBtnText;

private:
    void bindParts();
    bool m_bBound = false;
};

// Member count descending, then total power descending, then guild index ascending.
struct RcmdGuildListCompare_1 {
    int Compare(const GuildListItem& x, const GuildListItem& y) const;
    bool operator()(const GuildListItem* x, const GuildListItem* y) const { return Compare(*x, *y) < 0; }
};
// Member count ascending, then total power descending, then guild index ascending.
struct RcmdGuildListCompare_2 {
    int Compare(const GuildListItem& x, const GuildListItem& y) const;
    bool operator()(const GuildListItem* x, const GuildListItem* y) const { return Compare(*x, *y) < 0; }
};

class UI_GuildList : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildList;
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_GuildList";
    enum class GuildMenuType : int32_t { None = -1, GuildSearch = 0, GuildMake = 1 };
    static constexpr int kTabs = 2;
    static constexpr int kSearchLimit = 9;
    static constexpr int kNameLimit = 9;
    static constexpr int kIntroLimit = 13;
    // The rows kept from the server's pages; paging stops there.
    static constexpr size_t kMaxRows = 1000;

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void Load_UI() override {}

    void set_GuildMenu(GuildMenuType type);
    void GuildMenuBtnUI(tk::TouchItem* button);
    void Refresh();
    void RecommendGuildListReceive(const JsonValue& data);
    void make_GuildListItem(const JsonValue& row, int index);
    void set_GuildList();
    static eng::Vector3 get_Position(int index) { return {0.f, 166.f - 120.f * static_cast<float>(index), 0.f}; }
    void GuildSearch();
    void GuildSearchReceive(const JsonValue& data);
    void init_MakeGuild();
    void GuildMakeBtnUI();
    void CreateGuildReceive(const JsonValue& data);

    const std::vector<eng::Ref<GuildListItem>>& rows() const { return m_aGuildListItem; }

    GuildMenuType m_MenuType = GuildMenuType::None;
    std::vector<eng::Ref<GuildListItem>> m_aGuildListItem;
    std::vector<eng::Ref<GuildListItem>> m_TempList;
    eng::Ref<GuildListItem> m_SearchListItem;
    bool m_bRefreshFlag = false;
    int32_t m_nCallCnt = 0;
    int32_t m_CreateGuildCost = 0;

    std::vector<eng::Ref<tk::TouchItem>> m_MenuTapBtn;
    std::vector<eng::Ref<eng::Object>> m_MenuObj;
    std::vector<eng::Ref<tk::Sprite>> m_MenuBtnBack;
    eng::Ref<tk::TextInput> m_SearchText, m_NameInputText, m_IntroInputText;
    eng::Ref<tk::TextMesh> m_SearchLabel, m_SearchHint, m_NameLabel, m_NameHint, m_IntroLabel, m_IntroHint;
    eng::Ref<tk::TouchItem> m_SearchBtn, m_RefreshBtn, m_GuildMakeBtn;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TextMesh> m_MakeCost;
    eng::Ref<eng::Object> m_GuildMakeInfoText;

private:
    void bindParts();
    void showInputs();
    GuildListItem* makeRow(const JsonValue& row, bool searchResult);
    bool m_bBound = false;
    bool m_bShown = false;
};

void RegisterGuildListLayouts();
