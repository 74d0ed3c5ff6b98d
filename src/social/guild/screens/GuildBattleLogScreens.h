/*
 * Three list screens, each paired with a component for its rows; the battle log's row also carries
 * a badge component for its kill count. GuildBattleLogRows turns a reply into pairs of a kind and
 * a row pointer, a row's Initialize takes such a kind and JSON row, and GuildBattleHistoryCompare
 * orders filled rows by time. Those pointers own nothing, so the reply has to stay alive while
 * they are in use. The screens keep their rows in vectors of Ref and expose them read-only through
 * rows().
 */
#pragma once
// The read-only screens around guild battles: the battle log (screen 89, request 1023, newest first,
// filtered by attacks, defences or all) with its rows and kill badges; the guild rank reward table
// (91, reference table 41); the members' reward shares (92). Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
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
class GuildUnitIconObj;
class Unit_IconObj;
// Declared only: a std::shared_ptr may hold an incomplete type, because its deleter is fixed where
// the pointer is made. Code that reads a member's fields needs the full definition.
struct GuildUserData;

// The three values match the three slots of the button arrays in GuildBattleHistory; a fourth kind
// would need those arrays to grow as well.
enum class GuildBattleHistoryType : int32_t { Offence = 0, Defence = 1, All = 2 };

// The kill badge of a log row.
class GuildBattleCountObj : public eng::Component {
public:
    static constexpr eng::Color AttackColor{0.f, 0.7f, 0.f, 1.f};
    static constexpr eng::Color DefenceColor{0.78f, 0.f, 0.f, 1.f};
    static constexpr std::array<eng::Vector3, 4> TextPos{
        eng::Vector3{-5.f, -14.f, 0.f}, eng::Vector3{-4.f, -23.f, 0.f}, eng::Vector3{-4.f, -15.f, 0.f}, eng::Vector3{-4.f, -25.f, 0.f}};

    void Awake() override;
    void set_Count(bool attack, int32_t count, bool allKill);

    eng::Ref<tk::TextMesh> m_CountText;
    eng::Ref<tk::Sprite> m_IconSp;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildBattleHistoryListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildBattleHistoryListItem";
    // A row from GuildBattleLogRows has this many cells. Reading a thirteenth in Initialize would
    // step outside what that check covers.
    static constexpr size_t kCells = 12;
    static constexpr eng::Vector3 TitlePos{0.f, -20.f, 0.f};

    void Awake() override;
    // Of the four components here, the two that hold a unit icon declare OnDestroy and Release;
    // the badge and the rank reward row have neither.
    void OnDestroy() override;
    // One row of the reply (checked by the caller).
    void Initialize(GuildBattleHistoryType type, const JsonValue& row);
    // Days, hours or minutes since the battle.
    static std::string TimeText(eng::TimeSpan span);
    void Release();

    GuildBattleHistoryType type() const { return m_Type; }
    eng::DateTime historyTime() const { return m_HistoryTime; }

    GuildBattleHistoryType m_Type = GuildBattleHistoryType::Offence;
    int32_t m_nKillCnt = 0;
    int32_t m_nAddPoint = 0;
    std::string m_sEnemyGuildName;
    // The earliest possible time, so a row not yet initialised sorts behind the dated ones under
    // GuildBattleHistoryCompare.
    eng::DateTime m_HistoryTime = eng::DateTime::MinValue;
    eng::Ref<GuildUnitIconObj> m_UnitIcon;
    eng::Ref<eng::Object> m_UnitIconTr, m_HistoryText;
    eng::Ref<tk::TextMesh> m_HistoryTimeText;
    eng::Ref<GuildBattleCountObj> m_GuildBattleCountObj;
    eng::Ref<tk::Sprite> m_TypeIconSp;

private:
    void bindParts();
    bool m_bBound = false;
};

// Newer first; equal times compare equal.
struct GuildBattleHistoryCompare {
    // The strict > gives the strict weak ordering that std::sort requires; with >= two rows of
    // equal time would each come before the other. A row of 12:00 against one of 11:00 gives true,
    // the reverse false. Both pointers are read without a test, so callers must keep null out.
    bool operator()(const GuildBattleHistoryListItem* x, const GuildBattleHistoryListItem* y) const {
        return x->historyTime() > y->historyTime();
    }
};

class GuildBattleHistory : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBattleHistory;
    static constexpr float START_Y = 190.f;
    static constexpr float TERM = 120.f;
    // More rows a kind than a day of battles gives are not kept.
    static constexpr size_t kMaxRows = 200;

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void backPopUp() override;
    void Load_UI() override {}

    void Receive_GuildBattleHistory(const JsonValue& data);
    void ShowHistory();
    void TouchHistoryBtn(int index);

    // Hands out the member itself, not a copy, so iterators into it become invalid when rows are
    // added or cleared.
    const std::vector<eng::Ref<GuildBattleHistoryListItem>>& rows() const { return m_HistoryList; }

    GuildBattleHistoryType m_CurrentType = GuildBattleHistoryType::All;
    std::vector<eng::Ref<GuildBattleHistoryListItem>> m_HistoryList;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TouchItem> m_OutBtn;
    std::array<eng::Ref<tk::TouchItem>, 3> m_HistoryBtn;
    std::array<eng::Ref<tk::Sprite>, 3> m_HistoryBtnSprite;

private:
    void bindParts();
    void clearRows();
    bool m_bBound = false;
};

class GuildBattleRewardListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildBattleRewardListItem";
    void Awake() override;
    void set_Data(int k, int32_t rank, int32_t gold, int32_t blackCoin);

    eng::Ref<tk::Sprite> m_RankIcon;
    eng::Ref<tk::TextMesh> m_RankText, m_GoldNumText, m_BlackCoinNumText;
    eng::Ref<eng::Object> m_BackDecoObj;

private:
    void bindParts();
    bool m_bBound = false;
};

class UI_GuildBattleRankReward : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBattleRankReward;
    // Whole numbers here, while the other two lists use floats: arithmetic on these two alone
    // stays integral, and a division would drop the remainder.
    static constexpr int START_Y = 148;
    static constexpr int GAP_Y = 108;

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void Load_UI() override {}

    const std::vector<eng::Ref<GuildBattleRewardListItem>>& rows() const { return m_Rows; }

    eng::Ref<eng::Object> m_Tr;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TouchItem> m_OutBtn;
    std::array<eng::Ref<tk::TextMesh>, 3> m_TitleText;

private:
    void bindParts();
    std::vector<eng::Ref<GuildBattleRewardListItem>> m_Rows;
    bool m_bBound = false;
    bool m_bBuilt = false;
};

class GuildBattleUserRewardListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildBattleUserRewardListItem";
    void Awake() override;
    void OnDestroy() override;
    void set_ListItem(bool battleTime, int k, std::shared_ptr<GuildUserData> member);
    void Release();
    const std::shared_ptr<GuildUserData>& guildUserData() const { return m_GuildUserData; }

    eng::Ref<tk::TextMesh> m_MakeNumText, m_LootNumText, m_ContributePerText, m_ExpectNumText, m_RankNumText, m_NickName;
    eng::Ref<tk::Sprite> m_RankIcon;
    eng::Ref<eng::Object> m_UnitIconTr, m_BackDeco;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    // Shared ownership: the member's data lives at least as long as this row keeps the pointer,
    // even if the screen's m_GuildUserList lets go of it.
    std::shared_ptr<GuildUserData> m_GuildUserData;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildBattleUserRewardUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBattleUserReward;
    static constexpr float START_Y = 150.f;
    static constexpr float GAP_Y = 100.f;
    // Sizes m_TitleText below, so a loop bounded by this constant stays inside the array.
    static constexpr int kTitles = 5;

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void backPopUp() override;
    void Load_UI() override {}

    const std::vector<eng::Ref<GuildBattleUserRewardListItem>>& rows() const { return m_UserRewardList; }

    std::array<float, 3> m_ListItemPos{0.f, 0.f, 0.f};
    std::vector<eng::Ref<GuildBattleUserRewardListItem>> m_UserRewardList;
    std::vector<std::shared_ptr<GuildUserData>> m_GuildUserList;
    eng::Ref<tk::TouchItem> m_BackBtn, m_InfoBtn;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_Tr;
    std::array<eng::Ref<tk::TextMesh>, kTitles> m_TitleText;

private:
    void bindParts();
    bool m_bBound = false;
    bool m_bBuilt = false;
};

// The rows of a 1023 reply, attacks first, with their twelve cells and at most 200 a kind; empty
// rows are left out, short ones logged.
std::vector<std::pair<GuildBattleHistoryType, const JsonValue*>> GuildBattleLogRows(const JsonValue& data);

void RegisterGuildBattleLogLayouts();
