// The new-menu notice and the player's level-up summary.
#include <any>
#include <string>

#include "app/SoundManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "net/URLData.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"
#include "ui/popups/SharedPopups.h"

using ui::Find;

namespace {

constexpr int kReviewLevel = 15;

using ui::SetText;

// Returns 0 for a level without a row; found tells that apart from a row whose value really is 0.
// Every call overwrites found.
int32_t MaxActionPoint(int32_t level, bool& found) {
    const ExpTableData* row = TableDataManager::instance().get_ExpTableData(level);
    found = row != nullptr;
    return row ? row->maxActionPoint : 0;
}

}  // namespace

// ---- the new-menu notice ----

int NewMenuOpenPopup::NameIndex(int menu) {
    // The name sprites are numbered in another order than the menus: menu 3 uses name 1 and menu 1
    // uses name 6. Numbers without a case, such as 0, 5 and 6, fall back to 0.
    switch (menu) {
        case 1: return 6;
        case 2: return 7;
        case 3: return 1;
        case 4: return 3;
        case 7: return 4;
        case 8: return 2;
        case 9: return 5;
        case 10: return 8;
        default: return 0;
    }
}

void NewMenuOpenPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_BackPopSliced = Find<tk::SlicedSprite>(root, "Back");
    m_NewMenuIcon = Find<tk::Sprite>(root, "Back/NewMenuIcon");
    m_NewMenuTextSp = Find<tk::Sprite>(root, "Back/NewMenuText");
    m_InfoText = Find<TextLabel>(root, "Back/InfoText");
    m_fRunTime = 0.f;

    int32_t menu = 0;
    // The pointer form of any_cast gives null instead of throwing. The stored type must be exactly
    // int32_t; anything else leaves menu at 0.
    if (m_pPopupData)
        if (const int32_t* m = std::any_cast<int32_t>(&m_pPopupData->popupObj())) menu = *m;
    if (tk::Sprite* icon = m_NewMenuIcon.get()) icon->setSpriteName(TextData::getSpriteName(TextData::OpenIcon, menu - 1));
    if (tk::Sprite* name = m_NewMenuTextSp.get())
        name->setSpriteName(TextData::FormatText(TextData::DungeonMain, NameIndex(menu)));
    // Menu 10 has its name in a different table. The others sit 32 entries further on, so menu 3
    // reads entry 35.
    const std::string menuName = menu == 10 ? TextData::UIInfoText.get(98) : TextData::GlovalText.get(menu + 32);
    if (TextLabel* info = m_InfoText.get()) info->setText(TextData::FormatText(TextData::PopUpText.get(48), menuName));
    if (tk::SlicedSprite* panel = m_BackPopSliced.get()) panel->transform().setLocalScale({1.f, 0.f, 1.f});
    BringIn();
}

// The panel unfolds vertically; the popup itself keeps its scale.
void NewMenuOpenPopup::BringIn() {
    // Only the start state is set here, height 0 and the clock at 0; Update() does the unfolding.
    // Calling this again would fold the panel and start over.
    if (eng::Object* o = object(); o && !o->activeSelf()) o->SetActive(true);
    if (tk::SlicedSprite* panel = m_BackPopSliced.get()) panel->transform().setLocalScale({1.f, 0.f, 1.f});
    m_fUnfoldTime = 0.f;
}

void NewMenuOpenPopup::Update() {
    PopupControl::Update();
    // Two clocks run side by side: the unfolding adds unscaled time, while the closing below adds
    // deltaTime.
    if (m_fUnfoldTime < kUnfoldTime) {
        m_fUnfoldTime += eng::Engine::instance().unscaledDeltaTime();
        // The time was advanced just above, so the last step can pass a ratio over 1: 0.9 plus a
        // step of 0.2 gives 1.1. After that the scale is left alone.
        if (tk::SlicedSprite* panel = m_BackPopSliced.get())
            panel->transform().setLocalScale({1.f, SpringScale(m_fUnfoldTime / kUnfoldTime), 1.f});
    }
    // Without a record neither a click nor the elapsed time closes the popup from here.
    if (!m_pPopupData) return;
    m_fRunTime += eng::Engine::instance().deltaTime();
    // A press anywhere closes the notice, but only after m_fClickTime, so a tap left over from the
    // previous screen does not dismiss it unread. The return keeps the time limit below from
    // answering a second time in the same frame.
    if (m_fRunTime > m_fClickTime && eng::Input::instance().GetMouseButtonDown(0)) {
        TouchOkButton();
        return;
    }
    if (m_fRunTime > m_fCloseTime) TouchOkButton();
}

// ---- the level-up summary ----

void TeamLevelUpPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // Closing through an answer (not with the whole popup stack) is what the follow-ups wait for.
    if (!m_pPopupData) m_pPopupData.emplace(std::string());
    eng::Ref<TeamLevelUpPopControl> self(this);
    // The opener's callback is captured before setDel() replaces it, then called from the new one.
    // The flag is set first, so a Release() set off by the opener already sees the popup as
    // answered.
    m_pPopupData->setDel([self, opener = m_pPopupData->del()](PopResult r, const PopupParam& p) {
        if (TeamLevelUpPopControl* me = self.get()) me->m_bAnswered = true;
        if (opener) opener(r, p);
    });
    eng::Object* root = object();
    auto mesh = [root](const char* name) { return eng::Ref<tk::TextMesh>(Find<tk::TextMesh>(root, name)); };
    m_TeamLevelText = mesh("TeamLevelText");
    m_PreTeamLevelText = mesh("PreTeamLevelText");
    m_NowTeamLevelText = mesh("NowTeamLevelText");
    m_ActionPointText = mesh("ActionPointText");
    m_PreActionPointText = mesh("PreActionPointText");
    m_NowActionPointText = mesh("NowActionPointText");
    m_MaxActionPointText = mesh("MaxActionPointText");
    m_PreMaxActionPointText = mesh("PreMaxActionPointText");
    m_NowMaxActionPointText = mesh("NowMaxActionPointText");
    m_MaxTapGaugeText = mesh("MaxTapGaugeText");
    m_PreMaxTapGaugeText = mesh("PreMaxTapGaugeText");
    m_NowMaxTapGaugeText = mesh("NowMaxTapGaugeText");
    m_OkBtn = Find<tk::TouchItem>(root, "m_OkBtn");
    // The cast makes the object and the member function name the same class; TouchOkButton is
    // virtual, so an override would still be the one called.
    ui::Bind(m_OkBtn.get(), static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);

    SetText(m_TeamLevelText, TextData::GlovalText.get(1));
    SetText(m_ActionPointText, TextData::GlovalText.get(2));
    SetText(m_MaxActionPointText, TextData::GlovalText.get(3));
    SetText(m_MaxTapGaugeText, TextData::PopUpText.get(11));

    const UserMain& user = UserMain::instance();
    // Release() reads this value again to choose the follow-ups, so it must stay unchanged while
    // the summary is open.
    const int32_t pre = GameData::PreTeamLevel;
    const int32_t now = user.playerLv();
    SetText(m_PreTeamLevelText, std::to_string(pre));
    SetText(m_NowTeamLevelText, std::to_string(now));
    SetText(m_PreActionPointText, std::to_string(GameData::PreTeamWtBell));
    SetText(m_NowActionPointText, std::to_string(user.playerPoint(MoneyType::WtBell)));
    // A level the experience table lacks keeps the layout's text.
    bool found = false;
    const int32_t preMax = MaxActionPoint(pre, found);
    // Checked before the next lookup, which reuses the same flag.
    if (found) SetText(m_PreMaxActionPointText, std::to_string(preMax));
    const int32_t nowMax = MaxActionPoint(now, found);
    if (found) SetText(m_NowMaxActionPointText, std::to_string(nowMax));
    // The gauge limit is worked out, not looked up: 100 plus 2 per level, so going from 15 to 16
    // shows 130 and 132.
    SetText(m_PreMaxTapGaugeText, std::to_string(2 * pre + 100));
    SetText(m_NowMaxTapGaugeText, std::to_string(2 * now + 100));
    UIManager::instance().stop_AutoRetry();
}

// A popup stack torn down as a whole (a restart) drops the summary without its follow-ups: a question
// opened then would be left outside the stack that is being emptied, with no way to close it.
void TeamLevelUpPopControl::Release() {
    PopupControl::Release();
    // The follow-ups run once at most: m_bClosed stops a second Release(), and m_bAnswered lets
    // only an answered summary through.
    if (m_bClosed || !m_bAnswered) return;
    m_bClosed = true;
    const int32_t pre = GameData::PreTeamLevel;
    const int32_t now = UserMain::instance().playerLv();
    // True only when this rise crosses the limit: 15 to 16 or 14 to 17 asks, 16 to 17 does not.
    if (pre <= kReviewLevel && now > kReviewLevel) {
        // The question outlives this popup, so its handler is a static function that uses no
        // member.
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::PopUpText.get(25), &reviewPopResult));
    }
    // Needs a first clear and a selected stage; stage index 12 gives the key "12_RS". This can
    // follow the question above in the same close.
    if (GameData::bFirstClear && GameData::SelectStage)
        Tutorial::instance().TutoStoryStartCheck(
            TextData::FormatText("{0}_RS", GameData::SelectStage->stageIndex()));
}

void TeamLevelUpPopControl::reviewPopResult(PopResult result, const PopupParam&) {
    if (result == PopResult::Yes) eng::Application::OpenURL(URLData::MarketURL);
}
