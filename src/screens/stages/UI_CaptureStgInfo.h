#pragma once
// The capture stage screen (150): for the capture stage picked on the world map, the guild that
// holds the world, the world's guild buff, the black-coin income, the time to the weekly ranking
// reset, this week's and last week's guild ranking with the player's own guild, and the entries
// left today. Its command button enters the stage or sells an entry reset. Every bring-in asks
// OcptRkLst (614) again. The member popup (56) lists the captures of each member of the
// player's guild on the world (GetOcptGudMem, 616).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/StageData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
struct GuildUserData;
class Unit_IconObj;

// One ranking row of the reply, read by position; a row too short to read is skipped.
struct CaptureGuildRankData {
    int32_t m_nRank = 0;
    int32_t m_nGuildIndex = 0;
    int32_t m_nClearCount = 0;
    std::string m_sGuildName;
    static std::optional<CaptureGuildRankData> FromRow(const JsonValue& row);
};

class CaptureGuildRnkListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/CaptureGuildRnkListItem";
    void Awake() override;
    void set_Data(int32_t guildIndex, int32_t rankNum, int32_t clearCnt, const std::string& name, int32_t index);
    void set_BackColor(eng::Color color);

    eng::Ref<tk::TextMesh> m_RankText, m_GuildNameText, m_EnterCountText;
    eng::Ref<tk::Sprite> m_BackImg;
    int32_t m_nGuildIndex = 0;
};

class UI_CaptureStgInfo : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/StageUI/UI_CaptureStgInfo";
    static constexpr int RankListItemHei = 40;
    static constexpr int START_Y = 66;
    static constexpr float m_fCheckTime = 1.f;
    enum class RankType : int32_t { Current = 0, PreWeek = 1 };

    void Awake() override;
    void Update() override;
    void BringIn() override;

    void backBtnUI();
    void TouchCmdBtn();
    void TouchCaptureInfoBtn();
    void TouchCaptureUserInfoBtn();
    void TouchWeekRankBtn();
    void TouchPreWeekRankBtn();
    void StageStartUI() { StageStart(); }
    void StageStart();

    void Receive_OcptRkLst(const JsonValue& reply);
    void Result_Del(const JsonValue& reply);
    void receiveCntResetDel(const JsonValue& reply);
    void resetPopResult(PopResult result, const PopupParam& param);

    int32_t get_ResetPrice() const;
    eng::Vector3 get_ListItemPos(int32_t index) const;
    void set_Data();
    void set_LeftTime();
    void make_RankListItem();
    void set_Rank();
    void set_EnterCount();
    void Release();

    // The list's length for the tab shown.
    float contentLength() const;

    eng::Ref<tk::TextMesh> m_TitleText, m_LeftTime, m_CaptureGuildTitle, m_CaptureGuildName, m_IncomeBlkTitle,
        m_CaptureBuffTitle, m_RankTitle, m_GuildNameTitle, m_CountTitle, m_LeftCountTitle, m_IncomBlkNumText,
        m_ResetPriceText, m_LeftCountText, m_CaptureBuffInfoText;
    eng::Ref<eng::Object> m_CaptureGuildObj, m_Content, m_ResetPriceObj;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TouchItem> m_OutBtn, m_CaptureInfoBtn, m_CaptureUserInfoBtn, m_CmdBtn, m_WeekRankBtn, m_PreWeekRankBtn;
    eng::Ref<tk::Sprite> m_WeekRankBtnSp, m_PreWeekRankBtnSp, m_CmdImgText, m_ResetMoneyType;

    std::optional<StageData> m_StageData;
    int32_t m_nIncomeBlkNum = 0;
    float m_fWaitRunTime = 0.f;
    eng::TimeSpan m_CheckSpanTime;
    std::string m_sTimeText;
    int32_t m_nMyGuildRank = 0;
    int32_t m_nMyGuildClearCnt = 0;
    RankType m_RankType = RankType::Current;
    int32_t m_CaptureGuildIndex = 0;
    std::vector<CaptureGuildRankData> m_CurrentWeekRank, m_PreWeekRank;
    std::vector<eng::Ref<CaptureGuildRnkListItem>> m_CurrentWeekRankListItem, m_PreWeekRankListItem;
    eng::Ref<CaptureGuildRnkListItem> m_MyGuildRankItem;
    eng::Vector3 m_vListItemPos{};
    eng::Vector3 m_ResetImgTextPos{-26.f, 0.f, -1.f};

private:
    void ReadRows(const JsonValue& reply, const char* key, std::vector<CaptureGuildRankData>& into);
    CaptureGuildRnkListItem* MakeRow(eng::Vector3 at);
    void DestroyRows();
    bool m_bInit = false;
};

class CaptureUserRankListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/CaptureUserRankListItem";
    void Awake() override;
    void set_ListItem(int32_t index, const GuildUserData& member, int32_t rank, int32_t perNum, int32_t enterCnt);
    void Release();

    eng::Ref<tk::TextMesh> m_ContributePerText, m_EnterCount, m_RankNumText, m_NickName;
    eng::Ref<tk::Sprite> m_RankIcon;
    eng::Ref<eng::Object> m_UnitIconTr, m_BackDeco;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    const GuildUserData* m_GuildUserData = nullptr;
};

// Larger capture count first.
struct CaptureUserDataCompare {
    static int Compare(const GuildUserData& x, const GuildUserData& y);
    bool operator()(const GuildUserData& x, const GuildUserData& y) const { return Compare(x, y) < 0; }
};

class CaptureUserInfoPopup : public PopupControl {
public:
    static constexpr int START_Y = 150;
    static constexpr int LIST_HEI = 100;
    static constexpr int TITLE_HEI = 40;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void _init();
    void Receive_GetOcptGudMem(const JsonValue& reply);
    // Share of a count in the sum, in percent rounded up; 0 for a sum of 0.
    static int32_t SharePercent(int32_t count, int32_t sum);

    eng::Ref<tk::ScrollArea> m_ScrollList;
    eng::Ref<eng::Object> m_Content;
    eng::Ref<tk::TouchItem> m_OutBtn;
    eng::Ref<tk::TextMesh> m_TitleText[3];
    std::vector<eng::Ref<CaptureUserRankListItem>> m_CaptureUserRankList;
    std::vector<GuildUserData> m_SortedMembers;  // the rows' members, kept while they show them
    eng::Vector3 m_vListItemPos{};

private:
    bool m_bReleased = false;
};

void RegisterCaptureStgInfoLayouts();
