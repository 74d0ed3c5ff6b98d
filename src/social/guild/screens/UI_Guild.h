#pragma once
// The guild main screen of a member (screen 79, "UI_RH/GuildUI/UI_Guild"): the guild card, the
// battle power and rank, the fifteen member places with their online marks, the officer windows
// with the join-request badge, and the black-coin information. Every showing reloads the guild
// (1004) and restarts the online poll over the socket. Main thread only.
#include <functional>
#include <string_view>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/screens/GuildWidgets.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class TextMesh;
class TouchItem;
}  // namespace tk
class GuildInfo;
class GuildTopMenu;
class GuildUnitIconObj;

class UI_Guild : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildMain;
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_Guild";

    void Awake() override;
    void Start() override;
    void Update() override;
    void BringIn() override;
    void Save_UI() override;
    void Load_UI() override {}

    void load_GuildMain();
    void GuildMainReceive(const JsonValue& data);
    void GuildLoadResultReceive(const JsonValue& data);
    void set_GuildMain();
    void set_GuildUnitList();
    eng::Vector3 get_Position(int slot) const;
    void UpdateGuildConUserLst();
    void OpenGuildOption();
    void OpenGuildRecruit();
    void GuildBlkInfoBtnUI();

    const std::vector<eng::Ref<GuildUnitIconObj>>& memberIcons() const { return m_MemberUnitList; }
    float memberCheckTime() const { return m_fMemCheckTime; }

    // What the screen shows, for the client's trace. Names and texts come from other players and are
    // passed as they are: the trace makes every line safe for a terminal.
    static inline std::function<void(std::string_view line)> onTrace;

    std::shared_ptr<GuildData> m_GuildData;
    std::vector<eng::Ref<GuildUnitIconObj>> m_MemberUnitList;
    float START_X = -300.f, TERM_X = 145.f, START_Y = 140.f, TERM_Y = 172.f;
    float m_fEndMemCheckTime = 10.f;
    float m_fMemCheckTime = 0.f;

    eng::Ref<GuildTopMenu> m_GuildTopMenu;
    eng::Ref<GuildInfo> m_GuildInfo;
    eng::Ref<tk::TouchItem> m_GuildOptionBtn, m_GuildRecruitBtn, m_GuildBlkMakeInfoBtn;
    eng::Ref<eng::Object> m_GuildRecruitAlarm;
    eng::Ref<eng::Object> m_GuildBlkMakeInfoTitle, m_GuildBattlePointTitle, m_GuildRankingTitle, m_GuildNoticeTitleText;
    eng::Ref<tk::TextMesh> m_GuildBattlePointText, m_GuildRankingText;
    eng::Ref<tk::ScrollArea> m_NoticeScroll;
    eng::Ref<eng::Object> m_UnitList;
    GuildWindowCover m_Cover;

private:
    void bindParts();
    void trace(const std::string& line) const;
    bool m_bBound = false;
    bool m_bMenuInit = false;
};

void RegisterGuildMainLayouts();
// The layout parts every guild tab shares: the tab bar "m_GuildTopMenu" and the guild card
// "m_GuildInfo" (placed at `at` under `parent`).
eng::Object* BuildGuildTopMenuPart(eng::Object* root);
eng::Object* BuildGuildInfoPart(eng::Object* parent, eng::Vector3 at);
