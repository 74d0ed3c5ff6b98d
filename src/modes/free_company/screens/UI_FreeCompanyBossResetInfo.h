#pragma once
// The boss reroll (screen 94): the current boss and the reroll candidate side by side. A few
// rerolls of a boss are free, then each costs GoBell up to the VIP level's allowance; a committed
// candidate replaces the current boss. The candidate and the counts are the server's: every reply
// replaces the manager's whole boss list. The screen closes as soon as the battle state is left.
#include <cstdint>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class FreeCompanyBossInfoWindow;
class FreeCompanyData;
enum class PopResult : int32_t;

class UI_FreeCompanyBossResetInfo : public UIBase {
public:
    // A pending candidate of this grade or better is only thrown away after a question.
    static constexpr int32_t kWarnGrade = 3;

    void Awake() override;
    void BringIn() override;
    void Update() override;
    void DeviceBackBtn() override;
    void CloseBtnUI();

    void ResetBtnUI();
    void WarningResetPopResult(PopResult result);
    void set_ResetWaitBoss();
    void Receive_FreCmyBossReset(const JsonValue& reply);
    void ChangeBtnUI();
    void Receive_FreCmyBossResetCommit(const JsonValue& reply);
    void set_NowBoss();
    void set_WaitBoss(bool animate);
    void set_BotBtn();
    void Release();

    // The current boss has been rerolled and its candidate (entry 0) is not yet taken.
    static bool CandidatePending();
    // Free rerolls of a boss as the texts tell them: a running free-reroll event's, else the
    // game's own.
    static int32_t ShownFreeCount();
    // Paid rerolls the VIP level allows beyond the free ones.
    static int32_t PaidAllowance();

    eng::Ref<eng::Object> m_FirstObj, m_ResetObj;
    eng::Ref<tk::TextMesh> m_FirstResetInfoText, m_FirstDiaResetInfoText, m_DiaResetInfoText;
    eng::Ref<tk::TouchItem> m_FirstResetBtn, m_ResetBtn, m_ChangeBtn, m_CloseBtn;
    eng::Ref<FreeCompanyBossInfoWindow> m_NowBossInfoWindow, m_BossInfoWindow;
    eng::Ref<eng::Object> evtIconObj;

private:
    void Bind();
    // Applies a 1209 reply's GoBell total and boss list; false (a log line, nothing applied) when
    // either is missing or the list is refused.
    static bool ApplyReply(const JsonValue& reply);
    static bool RequestOut();
    bool m_bBound = false;
    bool m_bClosed = false;
    eng::Ref<eng::Object> m_GrdBadge, m_FirstFreeBadge, m_ResetFreeBadge;
};

void RegisterFreeCompanyBossResetLayouts();
