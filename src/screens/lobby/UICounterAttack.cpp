/*
 * Drives a menu screen whose entries lead to other game modes and which shows star counts and
 * waiting rewards per world. BringIn binds the parts once, then refreshes stars and reward marks
 * each time, and may go straight on to the league. Opening a world's rewards notes it in
 * selectWorldNum, from which refreshValue later knows what to recheck. Tower and league ask the
 * server first and open their screens from the reply. A second component, on the background, turns
 * horizontal drags into a clamped camera position. The layout at the end supplies the child names
 * that BringIn looks up.
 */
#include "screens/lobby/UICounterAttack.h"

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/rows/MissionTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ObjShake.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// Where the alchemy entry's event badge sits on it.
const eng::Vector3 kDrawBadgePos{0.f, 17.f, -10.f};
const eng::Vector3 kDrawBadgeScale{0.8f, 0.8f, 0.8f};

std::string EntryName(int i) { return "MenuBtn" + std::to_string(i); }
std::string WorldName(const char* part, int world) { return std::string(part) + std::to_string(world); }

}  // namespace

// Takes the screen's world index, which starts at 0, while the stage table counts worlds from 1.
// Each matching stage adds 3 to the most: ten stages, four of them with 3 stars and the rest with
// none, give 12 of 30.
UICounterAttack::WorldStars UICounterAttack::CountStars(int world) {
    WorldStars out;
    UserMain& user = UserMain::instance();
    for (const auto& [index, row] : TableDataManager::instance().Dic_StageTableData) {
        if (row.dungeonType() != DungeonType::CtAtk || row.worldNum() != world + 1) continue;
        out.stars += user.get_StageStarNum(index);
        out.most += 3;
    }
    return out;
}

// Takes the table's world number, starting at 1, unlike CountStars. An account without a record
// for the world has nothing to claim.
bool UICounterAttack::RewardWaiting(int32_t worldNum) {
    const AchieveData* record = UserMain::instance().get_AchieveData(AchieveType::CounterAttack, worldNum);
    if (!record) return false;
    for (const AchieveTableData* row : TableDataManager::instance().get_AchieveTableData(DungeonType::CtAtk, worldNum)) {
        if (!row) continue;
        const bool reached = row->achieveCnt() <= record->achieveCnt();
        // rwdIndex holds one bit per reward, at the row's smallNum: a value of 5 (binary 101)
        // means that rewards 0 and 2 are taken and 1 is not. The mask keeps the shift within 0 to
        // 31, as a 32-bit value requires.
        const bool taken = (uint32_t(record->rwdIndex()) >> (row->smallNum() & 31)) & 1u;
        if (reached && !taken) return true;
    }
    return false;
}

void UICounterAttack::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    SoundManager::instance().PlayBgm(SoundIndex::BGM_Battle);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_TopUI(false);
    ui.hide_BotBtn(false);
    if (LobbyBotUIControl* bot = ui.BotUiCont()) bot->update_ListButton();
    // Look-ups, click bindings, fixed texts and the event badge are set up on the first call only;
    // whatever can change between showings belongs after this block.
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        for (int i = 0; i < kEntryCount; ++i) {
            MenuBtns[size_t(i)] = ui::Part<tk::TouchItem>(root, EntryName(i));
            TxtBtnTitle[size_t(i)] = ui::Part<tk::TextMesh>(root, EntryName(i) + "/TxtBtnTitle");
            ui::Bind(MenuBtns[size_t(i)], this, [i](UICounterAttack& s) { s.OnClickMenu(i); });
            ui::SetText(TxtBtnTitle[size_t(i)], TextData::CounterAttackUIText.get(i));
        }
        for (int w = 0; w < CNT_ATK_WORLD_MAX; ++w) {
            BtnAcheveList[size_t(w)] = ui::Part<tk::TouchItem>(root, WorldName("BtnAcheve", w));
            TxtGetStartCountList[size_t(w)] = ui::Part<tk::TextMesh>(root, WorldName("BtnAcheve", w) + "/TxtGetStarCount");
            GetStarComEffList[size_t(w)] = ui::Part<eng::Object>(root, WorldName("BtnAcheve", w) + "/GetStarComEff");
            BtnWorldInfos[size_t(w)] = ui::Part<tk::TouchItem>(root, WorldName("BtnWorldInfo", w));
            ui::Bind(BtnAcheveList[size_t(w)], this, [w](UICounterAttack& s) { s.OnClickStarAchieve(w); });
            ui::Bind(BtnWorldInfos[size_t(w)], this, [w](UICounterAttack& s) { s.OnClickWorldInfo(w); });
            ui::Show(GetStarComEffList[size_t(w)], false);
        }
        if (eng::Object* back = root->Find("BackBtn"))
            if (auto* t = back->GetComponent<tk::TouchItem>()) t->SetClick([] { UIManager::instance().TouchBackUIBtn(); });
        if (tk::TouchItem* draw = MenuBtns[kAlchemyEntry].get())
            EventManager::instance().set_SysOpEventDicImgIcon({Con_Nomal_Idx::ACM_DRAWITEM_SALE, Con_Nomal_Idx::ACM_DRAWITEM_PER},
                                                              dic_evtIconObj, draw->object(), kDrawBadgePos,
                                                              tk::TextAnchor::MiddleCenter, kDrawBadgeScale);
    }
    set_StarInfo();
    ColosseumOfBloodManager& league = ColosseumOfBloodManager::instance();
    // Back from a league fight: straight into the league again.
    if (league.IsBattling()) {
        // Cleared before the entry is opened, or every later showing of this screen would jump
        // into the league again.
        league.IsBattling(false);
        OnClickMenu(kLeagueEntry);
    }
    league.CheckResetChallengerList();
}

void UICounterAttack::set_StarInfo() {
    for (int w = 0; w < CNT_ATK_WORLD_MAX; ++w) {
        const WorldStars count = CountStars(w);
        ui::SetText(TxtGetStartCountList[size_t(w)], StringFormat(TextData::StatInfoText[11], count.stars, count.most));
        set_AchieveAni(w, RewardWaiting(w + 1));
    }
}

void UICounterAttack::set_AchieveAni(int world, bool on) {
    bool& state = m_bAchieveAni[size_t(world)];
    // Acts on a change only. Without this, each refresh with a reward waiting would add one more
    // ObjShake to the button.
    if (state == on) return;
    state = on;
    if (tk::TouchItem* button = BtnAcheveList[size_t(world)].get()) {
        eng::Object* o = button->object();
        // Set upright first, since a shake that is removed halfway could leave the button tilted.
        o->transform().setLocalRotation(eng::Quaternion::identity());
        if (on) {
            o->AddComponent<ObjShake>()->set_Shake(15.f, 3, 1.f, 0.5f);
        } else if (ObjShake* shake = o->GetComponent<ObjShake>()) {
            eng::Object::Destroy(shake);
        }
    }
    ui::Show(GetStarComEffList[size_t(world)], on);
}

void UICounterAttack::refreshValue() {
    UIBase::refreshValue();
    // Only the world whose rewards were opened can have changed.
    if (selectWorldNum < 0 || selectWorldNum >= CNT_ATK_WORLD_MAX) return;
    // Redoes the reward mark alone; the star counts wait for the next BringIn. The index is raised
    // by one because RewardWaiting takes the table's number.
    set_AchieveAni(selectWorldNum, RewardWaiting(selectWorldNum + 1));
}

void UICounterAttack::OnClickStarAchieve(int world) {
    GameData::AchieveDungeonType = int32_t(DungeonType::CtAtk);
    // The popup data carries no world, so the choice is left in GameData, and it has to be there
    // before the popup is opened. selectWorldNum keeps the index from 0 for refreshValue.
    GameData::AchieveWorldNum = world + 1;
    selectWorldNum = world;
    PopUpManager::instance().addPopDialog(PopUpUI::ClearStarAchievePopUp, PopupData(PopupType::Notice, std::string(), std::string()));
}

void UICounterAttack::OnClickWorldInfo(int world) {
    // A world without a table row still opens the popup, with an empty title; the story text is
    // found by index and does not depend on the row.
    const WorldTableData* row = TableDataManager::instance().get_WorldTableData(DungeonType::CtAtk, world + 1);
    PopUpManager::instance().addPopDialog(
        PopUpUI::WorldStoryPopUp, PopupData(PopupType::Notice, row ? row->worldName() : std::string(),
                                            TextData::get_worldStory(CNT_ATK_WORLD_STORY_START_NUM + world)));
}

void UICounterAttack::OnClickMenu(int index) {
    NetManager& net = NetManager::instance();
    UIManager& screens = UIManager::instance();
    // The server replies below may arrive after this screen is gone. They hold this reference
    // instead of a bare pointer and check it before touching the screens.
    eng::Ref<UICounterAttack> self(this);
    if (index == kStageEntry) {
        GameData::init_SelectStage();
        screens.addUIMenu(UI_InfoType::UI_CtAtkStgLst);
        return;
    }
    if (index == kAlchemyEntry) {
        // This entry clears the open screens first, whereas the stage and rebirth entries add
        // their screen without dismissing any.
        screens.Dismiss_AllUI();
        screens.addUIMenu(UI_InfoType::AlchemyGacha);
        return;
    }
    if (index == kRebirthEntry) {
        screens.addUIMenu(UI_InfoType::ReinStg_Enter_UI);
        return;
    }
    if (index == kTowerEntry) {
        // Further taps are dropped while the request is under way, so that one wait does not end
        // in several replies, each opening the screen.
        if (net.IsPending(NetRequest::ChlTwGetLst)) return;
        ChallengeTowerManager::instance().LoadPartList();
        net.SendChlTwGetLst([self](const JsonValue& reply) {
            // The data is taken in even if the player has left; only the change of screen is
            // skipped then.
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
    // Same pattern as the tower: part list first, then the request, and the screen only once the
    // reply has been stored.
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

// ---- the background camera ----

void CounterAttackBgCamera::Awake() {
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    // The view's width in layout units: the layout height fills the screen's height.
    const float visible = screen.y > 0.f ? float(DefineClass::SCREEN_HEI) / screen.y * screen.x : float(DefineClass::SCREEN_WID);
    // The right-hand limit of the camera. The view's width comes off the picture's, so a wider
    // screen has less left to scroll.
    MaxXPos = m_fImgWid - 512.f - visible;
    m_vPos = {StartXPos, -m_fImgHei / 2.f, -10.f};
    Apply();
}

// Applies at once, because Apply does nothing without a view and Awake may have run before one was
// given.
void CounterAttackBgCamera::set_View(eng::Object* view) {
    m_View = view;
    Apply();
}

void CounterAttackBgCamera::Apply() {
    eng::Object* view = m_View.get();
    if (!view) return;
    // The camera at x shows the background from x - 512; the picture starts at StartXPos - 512.
    const float centre = StartXPos - 512.f + m_fImgWid / 2.f;
    const eng::Vector3 at = view->transform().localPosition();
    // The picture moves against the camera: 100 units to the right for the camera are 100 to the
    // left for the view. At StartXPos the view's centre is m_fImgWid / 2 - 512, which puts the
    // picture's left edge at -512. Height and depth stay as the layout set them.
    view->transform().setLocalPosition({centre - m_vPos.x, at.y, at.z});
}

void CounterAttackBgCamera::Update() {
    const eng::Input& in = eng::Input::instance();
    const float x = in.mousePosition().x;
    if (in.GetMouseButtonDown(0)) {
        UIBase* top = UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr;
        // A drag can start only with this screen on top and no popup open. These conditions are
        // not asked again while it lasts; it ends when the button is released.
        if (top && top->uiInfoType() == UI_InfoType::CounterAttack && PopUpManager::instance().get_PopNum() == 0) {
            isTouch = true;
            touchStartPos = x;
        }
    } else if (in.GetMouseButtonUp(0)) {
        isTouch = false;
    }
    if (!isTouch || x == touchStartPos) return;
    touchMovePos = x;
    // Start minus current, so the picture goes with the finger: from 300 to 320 the difference is
    // -20, and with a positive moveScale the camera moves left and the picture right.
    deltaPos = (touchStartPos - touchMovePos) * moveScale;
    // std::clamp requires StartXPos not to exceed MaxXPos, so the picture has to be wide enough
    // for the view measured in Awake.
    m_vPos.x = std::clamp(m_vPos.x + deltaPos, StartXPos, MaxXPos);
    // The next frame measures from here, so each frame adds just its own step. Movement beyond a
    // limit is not saved up: turning back moves the picture at once.
    touchStartPos = touchMovePos;
    Apply();
}

namespace {

// The GUI camera shows x -512 to 512 and y -320 to 320; the top bar takes the strip above 240 and
// the bottom bar the left of the strip below -250.
eng::Object* BuildCounterAttack() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("CounterAttack");
    eng::Object* bg = Layouts::Node(root, "BgView", {0.f, 0.f, 5.f});
    Layouts::SpriteNode(bg, "BgImg", "CounterAttack_Bg", {0.f, 0.f, 0.f}, int(CounterAttackBgCamera::m_fImgWid),
                        int(CounterAttackBgCamera::m_fImgHei));
    Layouts::Label(root, "Title", {0.f, 280.f, -1.f});
    Layouts::Button(root, "BackBtn", {-450.f, 190.f, -1.f}, 80.f, 60.f, "Common_Back");
    for (int i = 0; i < UICounterAttack::kEntryCount; ++i) {
        // Entries are 180 wide at a spacing of 200, which leaves gaps of 20: entry 0 is centred at
        // -400, entry 2 at 0. The name and its child must match what EntryName gives BringIn.
        eng::Object* entry = Layouts::Button(root, "MenuBtn" + std::to_string(i), {-400.f + 200.f * float(i), 0.f, -1.f}, 180.f,
                                             160.f, "CounterAttack_Menu" + std::to_string(i));
        Layouts::Caption(entry, "TxtBtnTitle", {0.f, -60.f, -1.f});
    }
    // The trailing 0 is the world index that WorldName appends in BringIn; another world needs its
    // own pair of buttons with the next number.
    eng::Object* star = Layouts::Button(root, "BtnAcheve0", {420.f, 190.f, -1.f}, 70.f, 70.f, "Storymode_10");
    // The count under the button, centred, inside the glow that marks a waiting reward.
    Layouts::Caption(star, "TxtGetStarCount", {0.f, -45.f, -1.f});
    // Starts hidden, since set_AchieveAni touches it only when the state changes.
    Layouts::SpriteNode(star, "GetStarComEff", "Storymode_11", {0.f, -12.f, 1.f}, 100, 110)->SetActive(false);
    Layouts::Button(root, "BtnWorldInfo0", {320.f, 190.f, -1.f}, 60.f, 60.f, "Storymode_9");
    root->AddComponent<UICounterAttack>();
    // The component sits on the very node it moves, so the background image, as its child, moves
    // along while the buttons under the root stay put.
    bg->AddComponent<CounterAttackBgCamera>()->set_View(bg);
    return root;
}

}  // namespace

void RegisterCounterAttackLayout() { tk::Layouts::Register(UICounterAttack::kLayout, &BuildCounterAttack); }

namespace {
// The constant exists for its initialiser, which hands the registration function to the screen
// layouts during static initialisation.
const bool kLayoutsAdded = AddScreenLayouts("lobby/UICounterAttack", &RegisterCounterAttackLayout);
}  // namespace
