#pragma once
// The guild's defence order (screen 90, "UI_RH/GuildUI/GuildBattleFirstTeamSetUI"): every member's
// card with its order number; the leader and the sub-leaders number members by taps, fill the order
// by battle power or clear it, and send it (request 1026). Numbers are never compacted: a removed
// number leaves its gap until a tap fills it. Main thread only.
#include <cstdint>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class TouchItem;
}
class GuildUnitIconObj;

class GuildBattleFirstTeamSetUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildDefenseFirstTeamSet;
    static constexpr int kMaxOrder = 15;
    static constexpr int kFirstTeam = 5;
    static constexpr int kColumns = 5;

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void backPopUp() override;
    void Load_UI() override {}

    bool bLeader() const { return m_bLeader; }
    void reset_FirstTeamIcon();
    void GuildUnitIconClickDel(GuildUnitIconObj* icon);
    void AutoSetBtnUI();
    void ResetBtnUI();
    void SetBtnUI();
    void receive_FirstTeam(const JsonValue& data);
    void OutBtnUI();

    const std::vector<eng::Ref<GuildUnitIconObj>>& icons() const { return m_GuildUnitIconList; }

    bool m_bLeader = false;
    std::vector<eng::Ref<GuildUnitIconObj>> m_GuildUnitIconList;
    int32_t m_nSetTeamCount = 0;
    int32_t m_nMaxTeamUnitCount = 0;
    std::vector<int32_t> m_SendOrderNumList;
    float m_fIconWidGap = 145.f;
    float m_fIconHeiGap = 200.f;
    eng::Ref<eng::Object> m_GuildUnitIconStartTr;
    eng::Ref<tk::TouchItem> m_OutBtn, m_SetBtn, m_AutoSetBtn, m_ResetBtn;

private:
    void bindParts();
    void releaseIcons();
    static bool HasHero(const GuildUnitIconObj* icon);
    bool m_bBound = false;
    bool m_bBuilt = false;
};

void RegisterGuildBattleFirstTeamSetLayouts();
