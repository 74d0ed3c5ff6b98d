/*
 * Declares components that change one guild's settings and report back through std::function
 * callbacks instead of calling their owner directly. Each pairs its layout path or paths with a
 * private bindParts and an m_bBound flag, and keeps its child parts in eng::Ref members. The two
 * member lists share GuildMemberRowParts for what a row shows, hold their rows in m_UserList and
 * place them by index through get_Position. A row is given its delegate in set_Data, a list window
 * its own in Initialize.
 */
#pragma once
// The guild option window of the officers ("UI_RH/GuildUI/GuildOption"), a child window of the
// guild main screen: the name (changed at once, for GoBell), the introduction, notice, join type and
// minimum level (sent together on close when one differs), the sub-leaders and the hand-over of the
// leadership, each in a child window of its own. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/screens/GuildWidgets.h"
#include "ui/PopUpManager.h"

namespace eng {
// Only pointers and Refs to these types appear below, so forward declarations are enough. A source
// file that calls into one of them has to include its full header.
class Object;
}
namespace tk {
class ScrollArea;
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk
class GuildInfo;
class Unit_IconObj;

enum class GuildChangeTextType : int32_t { Name = 0, Intro = 1, Notice = 2 };

using Delegate_String = std::function<void(const std::string&)>;
using voidDel = std::function<void()>;

// "{0} {1}" of the time since the member's last login and the "ago" text: days, hours, or the
// minutes under one hour (0 included).
std::string GuildRowLastLoginText(const GuildUserData& member);

// One class stands behind two layout paths, and m_ChangeType, not the class, tells which of the
// three texts is at stake. The field starts as Name, so that is what an instance holds until
// something sets it.
class ChangeGuildInfoWindow : public eng::Component {
public:
    static constexpr const char* kInfoLayout = "UI_RH/GuildUI/ChangeGuildInfoWindow";
    static constexpr const char* kNoticeLayout = "UI_RH/GuildUI/ChangeGuildNoticeWindow";
    static constexpr int kNameLimit = 9, kIntroLimit = 13, kNoticeLimit = 140;

    void Awake() override;
    void Start() override;

    void Initialize(eng::Object* noticeLabel, GuildChangeTextType type);
    void Initialize_2(eng::Object* label, GuildChangeTextType type);
    // Replaces any earlier callback, so there is one listener at a time. An empty function is
    // accepted too, and calling an empty std::function throws, so m_Del has to be tested before
    // use.
    void set_StringDel(Delegate_String del) { m_Del = std::move(del); }
    void init();
    void Change();
    void ChangeText();
    void ChangeNameReceive(const JsonValue& data);
    void Close();

    GuildChangeTextType m_ChangeType = GuildChangeTextType::Name;
    eng::Ref<eng::Object> m_OutputText, m_OutputNoticeText;
    Delegate_String m_Del;
    eng::Ref<tk::TextMesh> m_TitleText, m_MainText, m_InputText;
    eng::Ref<eng::Object> m_SubText, m_GoBellIcon;
    eng::Ref<tk::TextInput> m_SearchText;
    eng::Ref<tk::TouchItem> m_OKBtn, m_CancelBtn;

private:
    void bindParts();
    void showInput();
    std::string typed() const;
    bool m_bBound = false;
};

// What the sub-leader choice's and the hand-over's member rows both show of a member: the hero
// icon or the no-hero text, name, power and VIP level, player level and last login.
struct GuildMemberRowParts {
    eng::Ref<Unit_IconObj> m_UnitIcon;
    eng::Ref<eng::Object> m_UnitIconTr, m_UserName, m_BattlePointVip, m_LastLoginTime;
    eng::Ref<tk::TextMesh> m_UserLv, m_NullUnitText;

    // Takes the row's object because this struct is not a component and has no object() of its own
    // to search.
    void bindRowParts(eng::Object* row);
    void fillRow(const GuildUserData& member);
    void releaseRowIcon();
};

// The delegate hands over the row itself, so a single window method of click_Del's shape can serve
// every row and read the member and the check state from the one that fired.
class GuildSubLeaderSetListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildSubLeaderSetListItem";
    using SubLeaderSetDel = std::function<void(GuildSubLeaderSetListItem*)>;

    void Awake() override;
    void Start() override;
    void set_Data(const GuildUserData& member, SubLeaderSetDel del);
    std::string LastLoginTimeText() const { return GuildRowLastLoginText(m_UserData); }
    void Set();
    void check_Active(bool on);
    void Release();

    bool bCheck() const { return m_bCheck; }
    // Refers to the row's own m_UserData, so the reference is good only while the row lives and
    // changes when the row is filled again.
    const GuildUserData& guildUserData() const { return m_UserData; }

    GuildUserData m_UserData;
    SubLeaderSetDel m_Del;
    GuildMemberRowParts m_Row;
    bool m_bCheck = false;
    eng::Ref<eng::Object> m_CheckObj;
    eng::Ref<tk::TouchItem> m_SetBtn;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildSubLeaderSetWindow : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildSubLeaderSetWindow";
    // A size_t, so that it compares with the size() of the id lists without mixing signed and
    // unsigned.
    static constexpr size_t kMaxSubLeaders = 2;

    void Awake() override;
    void Initialize(voidDel done);
    void make_ListItem(const GuildUserData& member, int index);
    // Rows run downward from START_Y in steps of TERM: with 180 and 115, index 0 sits at y 180,
    // index 1 at 65 and index 2 at -50. A skipped index leaves a hole in the list.
    eng::Vector3 get_Position(int index) const { return {0.f, START_Y - TERM * static_cast<float>(index), 0.f}; }
    void click_Del(GuildSubLeaderSetListItem* row);
    void SetBtn();
    void Receive_ChgSubHeadUser(const JsonValue& data);
    void Release();

    std::vector<eng::Ref<GuildSubLeaderSetListItem>> m_UserList;
    std::vector<int64_t> m_SubLeaderIDList, m_StartSubLeaderIDList;
    // Members, not constants: get_Position reads them at each call, so a change affects only
    // positions asked for afterwards.
    float START_Y = 180.f, TERM = 115.f;
    voidDel m_Del;
    bool bInit = false;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TouchItem> m_OutBtn;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildLeaderLeaveListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildLeaderLeaveListItem";

    void Awake() override;
    void Start() override;
    // This delegate carries no argument, unlike SubLeaderSetDel, so whoever receives the call is
    // not told which row made it.
    void set_Data(const GuildUserData& member, voidDel del);
    std::string LastLoginTimeText() const { return GuildRowLastLoginText(m_UserData); }
    void Leave();
    void LeavePopResult(PopResult result, const PopupParam& param);
    void LeaveReceive(const JsonValue& data);
    void Release();

    const GuildUserData& guildUserData() const { return m_UserData; }

    GuildUserData m_UserData;
    voidDel m_Del;
    GuildMemberRowParts m_Row;
    eng::Ref<tk::TouchItem> m_LeaveBtn;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildLeaderLeaveWindow : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildLeaderLeaveWindow";

    void Awake() override;
    void Start() override;
    void Initialize(voidDel done);
    void make_ListItem(const GuildUserData& member, int index);
    // The same formula as the sub-leader list, but on this window's own START_Y and TERM: index 3
    // gives 180 - 345 = -165. Changing the spacing in one class leaves the other as it was.
    eng::Vector3 get_Position(int index) const { return {0.f, START_Y - TERM * static_cast<float>(index), 0.f}; }
    void LeaveDel();
    void OutBtn();

    std::vector<eng::Ref<GuildLeaderLeaveListItem>> m_UserList;
    float START_Y = 180.f, TERM = 115.f;
    voidDel m_Del;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TouchItem> m_OutBtn;

private:
    void bindParts();
    bool m_bBound = false;
};

class GuildOption : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildOption";
    static constexpr int kMinLevel = 20;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Initialize();
    // The button comes in as a parameter, which lets one handler serve several buttons and tell
    // them apart by pointer.
    void ChangeJoinTypeBtn(tk::TouchItem* button);
    void ChangeMinLvBtn(tk::TouchItem* button);
    void ChangeJoinType();
    void ChangeMinLv();
    void ChangeName();
    void ChangeNameResult(PopResult result, const PopupParam& param);
    void ChangeText(tk::TouchItem* button);
    void reset_Noti(const std::string& notice);
    void reset_NoticeScroll();
    void OutBtn();
    void OptionSettingReceive(const JsonValue& data);
    void SubLeaderSetUI();
    void Leave();
    void CloseWindow();

    // Shared ownership: the record stays alive as long as this window holds it. The pointer is
    // null until it is assigned.
    std::shared_ptr<GuildData> m_GuildData;
    int32_t m_JoinTypeCursor = 0;
    // Two entries, so an index into it has to stay 0 or 1.
    std::string JoinTypeText[2];
    int32_t m_MinLvCursor = 0;
    std::string m_sNotiText;

    eng::Ref<GuildInfo> m_RankingIcon;
    eng::Ref<eng::Object> m_GuildNameText, m_GuildIntroText, m_GuildNoticeText;
    eng::Ref<tk::TouchItem> m_ChangeNameBtn, m_ChangeIntroBtn, m_ChangeNoticeBtn;
    eng::Ref<tk::TextMesh> m_JoinTypeText, m_MinLvText;
    eng::Ref<tk::TouchItem> m_JoinType_LB, m_JoinType_RB, m_MinLv_LB, m_MinLv_RB;
    eng::Ref<tk::TouchItem> m_LeaveBtn, m_SubLeaderSetBtn, m_OutBtn;
    eng::Ref<eng::Object> m_SubMasterOffObj;
    eng::Ref<tk::ScrollArea> m_Scroll;
    GuildWindowCover m_Cover;

private:
    void bindParts();
    // T cannot be deduced from the layout path, so each call has to name it. The body must be
    // visible wherever the template is instantiated.
    template <class T>
    T* makeChild(const char* layout);
    bool m_bBound = false;
};

void RegisterGuildOptionLayouts();
