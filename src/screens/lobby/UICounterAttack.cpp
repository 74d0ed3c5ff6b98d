#include "screens/lobby/UICounterAttack.h"

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "net/NetManager.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

void UICounterAttack::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_TopUI(false);
    ui.hide_BotBtn(false);
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        MenuBtn2 = ui::Part<tk::TouchItem>(root, "MenuBtn2");
        TxtBtnTitle2 = ui::Part<tk::TextMesh>(root, "MenuBtn2/TxtBtnTitle");
        ui::Bind(MenuBtn2, this, [](UICounterAttack& s) { s.OnClickMenu(kTowerEntry); });
        ui::SetText(TxtBtnTitle2, TextData::CounterAttackUIText.get(kTowerEntry));
        MenuBtn3 = ui::Part<tk::TouchItem>(root, "MenuBtn3");
        TxtBtnTitle3 = ui::Part<tk::TextMesh>(root, "MenuBtn3/TxtBtnTitle");
        ui::Bind(MenuBtn3, this, [](UICounterAttack& s) { s.OnClickMenu(kLeagueEntry); });
        ui::SetText(TxtBtnTitle3, TextData::CounterAttackUIText.get(kLeagueEntry));
        if (eng::Object* back = root->Find("BackBtn"))
            if (auto* t = back->GetComponent<tk::TouchItem>()) t->SetClick([] { UIManager::instance().TouchBackUIBtn(); });
    }
    ColosseumOfBloodManager& league = ColosseumOfBloodManager::instance();
    // Back from a league fight: straight into the league again.
    if (league.IsBattling()) {
        league.IsBattling(false);
        OnClickMenu(kLeagueEntry);
    }
    league.CheckResetChallengerList();
}

void UICounterAttack::OnClickMenu(int index) {
    NetManager& net = NetManager::instance();
    eng::Ref<UICounterAttack> self(this);
    if (index == kTowerEntry) {
        if (net.IsPending(NetRequest::ChlTwGetLst)) return;
        ChallengeTowerManager::instance().LoadPartList();
        net.SendChlTwGetLst([self](const JsonValue& reply) {
            ChallengeTowerManager::instance().ChallengeTowerData(reply);
            if (!self.get()) return;
            UIManager& ui = UIManager::instance();
            ui.Dismiss_UI();
            ui.addUIMenu(UI_InfoType::ChallengeTower);
        });
        return;
    }
    if (index != kLeagueEntry) return;
    if (net.IsPending(NetRequest::BloodsEnter)) return;
    ColosseumOfBloodManager::instance().LoadPartList();
    net.SendBloodsEnter([self](const JsonValue& reply) {
        ColosseumOfBloodManager::instance().SetData(reply);
        if (!self.get()) return;
        UIManager& ui = UIManager::instance();
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::ColosseumOfBlood);
    });
}

void UICounterAttack::Save_UI() {
    UIBase::Save_UI();
    m_SaveFormData = UISaveForm(uiInfoType(), 0, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

namespace {

eng::Object* BuildCounterAttack() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("CounterAttack");
    Layouts::Label(root, "Title", {0.f, 280.f, -1.f});
    Layouts::Button(root, "BackBtn", {-450.f, 190.f, -1.f}, 80.f, 60.f, "Common_Back");
    eng::Object* tower = Layouts::Button(root, "MenuBtn2", {-150.f, 0.f, -1.f}, 220.f, 160.f, "CounterAttack_Menu2");
    Layouts::Caption(tower, "TxtBtnTitle", {0.f, -60.f, -1.f});
    eng::Object* league = Layouts::Button(root, "MenuBtn3", {150.f, 0.f, -1.f}, 220.f, 160.f, "CounterAttack_Menu3");
    Layouts::Caption(league, "TxtBtnTitle", {0.f, -60.f, -1.f});
    root->AddComponent<UICounterAttack>();
    return root;
}

}  // namespace

void RegisterCounterAttackLayout() { tk::Layouts::Register(UICounterAttack::kLayout, &BuildCounterAttack); }

namespace {
const bool kLayoutsAdded = AddScreenLayouts("lobby/UICounterAttack", &RegisterCounterAttackLayout);
}  // namespace
