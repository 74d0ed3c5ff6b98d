/*
 * Builds the layouts of the lost-battle screen and its rows and cards, then drives the screen from
 * bring-in to leaving the battle. Bringing it in binds the buttons, lists recommended upgrades as
 * rows and, for an ordinary stage loss, reports the stage end to the server. A row hands its guide
 * type back to the screen, which leaves the battle before opening the matching menu. The server's
 * reply may add a question that leads to the gacha screen, while a refusal leaves the battle at
 * once. The exits share one helper that releases the battle before ending the game state.
 */
#include "screens/items/UI_Inventory.h"
#include "screens/stages/Result_Fail.h"

#include "screens/stages/RewardedAdsBtn.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/ResultWidgets.h"
#include "ui/ScreenParts.h"
#include "social/requests/RequestData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

using ui::SetText;
using ui::Show;

namespace {

// Added to a guide type's number to index StageUIText: type 2 reads text 52.
constexpr int kRowTextBase = 50;
// Titles start four entries before the texts, so card types 0 to 3 keep the two ranges apart; a
// type 4 would take text 37, the body of type 0, as its title.
constexpr int kCardTitleBase = 33;
constexpr int kCardTextBase = 37;
// Indexes PopUpText, a different table from the one the bases above index, so it does not collide
// with row type 3, whose StageUIText number is also 53.
constexpr int kGachaQuestion = 53;

eng::Object* BuildFail() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("Result_Fail");
    // Covers 1280 by 800 at z 5, while the panel sits at z 1 and the controls at z -1. BringIn
    // binds it to the same handler as the close button.
    Layouts::Button(root, Result_Fail::kOut, {0.f, 0.f, 5.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "Result_FailBack", {0.f, 0.f, 1.f}, 700, 600);
    eng::Object* scroll = Layouts::Node(root, "ScrollArea", {0.f, 20.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 600.f;
    area->height = 350.f;
    area->setContent(Layouts::Node(scroll, "ListTr"));
    Layouts::Button(root, Result_Fail::kRecommended, {-120.f, -250.f, -1.f}, 200.f, 70.f, "ButtonText_Recommended");
    Layouts::Button(root, Result_Fail::kClose, {120.f, -250.f, -1.f}, 200.f, 70.f, "ButtonText_Close");
    RewardedAdsBtn::Build(root, {330.f, -250.f, -1.f});
    Layouts::Button(root, Result_Fail::kDamageInfo, {300.f, 250.f, -1.f}, 80.f, 80.f, "Result_DamageInfo");
    // Added after the children, because Bind looks them up by name only once; a child created
    // later would stay unbound.
    root->AddComponent<Result_Fail>();
    return root;
}

eng::Object* BuildRow() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("ResultNavigationObj");
    Layouts::SpriteNode(root, "Back", "Result_GuideRow", {0.f, 0.f, 1.f}, 560, 64);
    Layouts::Label(root, "GuideText", {-80.f, 0.f, -1.f});
    Layouts::Button(root, ResultNavigationObj::kLinkBtn, {220.f, 0.f, -1.f}, 110.f, 50.f, "ButtonText_Go");
    root->AddComponent<ResultNavigationObj>();
    return root;
}

eng::Object* BuildCard() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("ResultGuideObj");
    Layouts::Caption(root, "TitleText", {0.f, 120.f, -1.f});
    Layouts::SpriteNode(root, "GuideImg", "Guide_0", {0.f, 20.f, -1.f}, 200, 140);
    Layouts::Label(root, "GuideText", {0.f, -80.f, -1.f});
    Layouts::Button(root, "LinkBtn", {0.f, -130.f, -1.f}, 140.f, 50.f, "ButtonText_Go");
    root->AddComponent<ResultGuideObj>();
    return root;
}

// Shared by the close path and the refused report. The battle is released before the main state
// changes.
void ReleaseAndEnd() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

}  // namespace

// Rows are instantiated by these paths, so registration has to come before the first bring-in that
// lists any.
void RegisterResultFailLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::BattleLose), &BuildFail);
    tk::Layouts::RegisterDefault(ResultNavigationObj::LayoutPath, &BuildRow);
    tk::Layouts::RegisterDefault(ResultGuideObj::LayoutPath, &BuildCard);
}

// ---- rows and cards ----

void ResultNavigationObj::set_Data(NavitaionGuideType type, GuideNavigationLinkDel del) {
    // The widgets are looked up here and not in an Awake, so a row has no text and no working
    // button until this is called.
    m_GuideText = ui::Find<tk::TextMesh>(object(), "GuideText");
    m_LinkBtn = ui::Find<tk::TouchItem>(object(), kLinkBtn);
    m_Type = type;
    m_LinkDel = std::move(del);
    ui::Bind(m_LinkBtn, this, &ResultNavigationObj::LinkBtn);
    SetText(m_GuideText, TextData::StageUIText.get(int(type) + kRowTextBase));
}

void ResultNavigationObj::LinkBtn() {
    if (m_LinkDel) m_LinkDel(m_Type);
}

void ResultGuideObj::set_Data(GuideObjType type, GuideLinkDel del) {
    m_TitleText = ui::Find<tk::TextMesh>(object(), "TitleText");
    m_GuideImg = ui::Find<tk::Sprite>(object(), "GuideImg");
    m_GuideText = ui::Find<tk::TextMesh>(object(), "GuideText");
    m_LinkBtn = ui::Find<tk::TouchItem>(object(), "LinkBtn");
    ui::Bind(m_LinkBtn, this, &ResultGuideObj::LinkBtn);
    m_Type = type;
    SetText(m_TitleText, TextData::StageUIText.get(int(type) + kCardTitleBase));
    SetText(m_GuideText, TextData::StageUIText.get(int(type) + kCardTextBase));
    ui::SetSprite(m_GuideImg, "Guide_" + std::to_string(int(type)));
    // This card has nothing to link to: its button is hidden and, in the layout built above, the
    // picture moves from y 20 to y 30 and from z -1 to z -10. GameGuideLinkDel has no case for the
    // type either.
    if (type == GuideObjType::TouchControl) {
        Show(m_LinkBtn, false);
        if (tk::Sprite* img = m_GuideImg.get()) img->transform().setLocalPosition({0.f, 30.f, -10.f});
    }
    m_Del = std::move(del);
}

void ResultGuideObj::LinkBtn() {
    if (m_Del) m_Del(m_Type);
}

// ---- the screen ----

void Result_Fail::Awake() { Bind(); }

// Reached from both Awake and BringIn, so it works whichever comes first; the flag makes the
// second call a no-op.
void Result_Fail::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_ScrollArea = ui::Find<tk::ScrollArea>(root, "ScrollArea");
    m_ListTr = ui::Node(root, "ScrollArea/ListTr");
    m_RecommendedLinkBtn = ui::Find<tk::TouchItem>(root, kRecommended);
    m_CloseBtn = ui::Find<tk::TouchItem>(root, kClose);
    m_OutBtn = ui::Find<tk::TouchItem>(root, kOut);
    m_BtnDamageInfo = ui::Find<tk::TouchItem>(root, kDamageInfo);
}

// One class serves three loss screens, told apart by the screen's info type. Only the stage loss
// depends on the selected stage, and with none selected it counts as Normal.
DungeonType Result_Fail::GuideDungeonType() const {
    switch (uiInfoType()) {
        case UI_InfoType::ElbaLose: return DungeonType::Elba;
        case UI_InfoType::PvPLose: return DungeonType::Rank;
        case UI_InfoType::BattleLose: return GameData::SelectStage ? GameData::SelectStage->dungeonType() : DungeonType::Normal;
        default: return DungeonType::Normal;
    }
}

void Result_Fail::ClearRows() {
    ui::DestroyRows(m_NaviList);
}

void Result_Fail::BringIn() {
    UIBase::BringIn();
    Bind();
    // The rewarded-ad button is set up once; a layout may leave it out.
    if (!m_bAdSet)
        if (RewardedAdsBtn* ads = ui::Find<RewardedAdsBtn>(object(), RewardedAdsBtn::kObjectName)) ads->init(nullptr, nullptr);
    // Set even when no ad button was found, so a layout without one is not searched again.
    m_bAdSet = true;
    SoundManager::instance().PlaySound(SoundIndex::in_fail);
    const DungeonType guideType = GuideDungeonType();
    ui::Bind(m_CloseBtn, this, &Result_Fail::OkBtnUI);
    ui::Bind(m_OutBtn, this, &Result_Fail::OkBtnUI);

    // Rows are made on each bring-in; the earlier ones go first so that none is listed twice.
    ClearRows();
    UserMain& user = UserMain::instance();
    if (user.checkGuideNavigationList(guideType)) {
        Show(m_RecommendedLinkBtn, true);
        ui::Bind(m_RecommendedLinkBtn, this, &Result_Fail::recommendedLinkBtn);
        const std::vector<bool> checks = user.getGuideNavigationCheckList(DungeonType::Normal, 0);
        // The position in the list is the guide type's number: flags true, false, true make rows
        // for types 0 and 2, placed one TERM apart with no gap for type 1.
        for (size_t i = 0; i < checks.size(); ++i)
            if (checks[i]) make_NavigationListItem(NavitaionGuideType(int32_t(i)));
    } else {
        Show(m_RecommendedLinkBtn, false);
        // With the recommended button hidden, the close button is centred by setting x to 0; its
        // height and depth stay.
        if (tk::TouchItem* close = m_CloseBtn.get()) {
            eng::Vector3 p = close->transform().localPosition();
            close->transform().setLocalPosition({0.f, p.y, p.z});
        }
    }
    // Taken after the rows are made, since it depends on their count: three rows give 3 * TERM +
    // 5, none gives 5.
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = TERM * float(m_NaviList.size()) + 5.f;

    // Only the stage loss reports from here; the Elba and PvP screens send nothing.
    if (uiInfoType() == UI_InfoType::BattleLose) {
        auto onReply = ui::Reply(this, &Result_Fail::receive_StageEnd);
        auto onRefused = ui::Reply(this, &Result_Fail::receive_ResultDel);
        NetManager& net = NetManager::instance();
        if (GameData::isRequestStage()) {
            // Dereferenced without a check, so isRequestStage must hold only while a request is
            // selected.
            const RequestData& req = *GameData::SelRequestData;
            net.Send_ReqStageEnd(req.stgIdx(), 0, req.requestUserID(), req.requestIdx(), onReply, onRefused);
        } else {
            net.Send_StageEnd(GameData::SelectStage ? GameData::SelectStage->stageIndex() : 0, GameData::StageStarNum, onReply,
                              onRefused);
        }
    }
    // A loss ends auto retry.
    if (GameData::bAutoRetry) UIManager::instance().stop_AutoRetry();
    ui::Bind(m_BtnDamageInfo, this, &Result_Fail::TouchDamageInfo);
    Show(m_BtnDamageInfo, GameData::bDamageInfo);
    // During the tutorial the screen closes itself without a press. This stands last, so the stage
    // end has been sent by then, and the tutorial advances only after the battle is left.
    if (TutoManager::instance().IsPlay()) {
        OkBtnUI();
        TutoManager::instance().TutoNext();
    }
}

bool Result_Fail::Check_BackKeyEvent() {
    OkBtnUI();
    return false;
}

void Result_Fail::make_NavigationListItem(NavitaionGuideType type) {
    eng::Object* o = tk::Layouts::Instantiate(ResultNavigationObj::LayoutPath);
    if (!o) return;
    o->transform().SetParent(m_ListTr.get() ? &m_ListTr->transform() : &object()->transform(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    // The row is placed before it joins the list, so the size is its own index: the first lands at
    // START_Y, the third at START_Y - 2 * TERM.
    o->transform().setLocalPosition({0.f, START_Y - TERM * float(m_NaviList.size()), 0.f});
    auto* row = o->GetComponent<ResultNavigationObj>();
    if (!row) return;
    row->set_Data(type, ui::Reply(this, &Result_Fail::NavigationLink));
    m_NaviList.emplace_back(row);
}

// ---- buttons and links ----

void Result_Fail::OkBtnUI() {
    ReleaseAndEnd();
    // Losing a CtAtk stage also brings its stage list back up.
    if (GameData::SelectStage && GameData::SelectStage->dungeonType() == DungeonType::CtAtk)
        UIManager::instance().addUIMenu(UI_InfoType::UI_CtAtkStgLst);
}

void Result_Fail::NavigationLink(NavitaionGuideType type) {
    // The battle is left first. Dismiss_UI follows, so it runs after any stage list OkBtnUI has
    // added, and the linked menu is opened last to stay up.
    OkBtnUI();
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    switch (type) {
        case NavitaionGuideType::UnitEvolution:
        case NavitaionGuideType::UnitUpgrade:
        case NavitaionGuideType::EquipUpgrade:
        case NavitaionGuideType::UnitSkillLvUp: ui.addUIMenu(UI_InfoType::UnitUI); break;
        case NavitaionGuideType::UnitLvUp: ui.addUIMenu(UI_InfoType::Inventory_Main); break;
        case NavitaionGuideType::GetMissionReward: ui.addUIMenu(UI_InfoType::MissionList_Mission); break;
        case NavitaionGuideType::HaveTapSkPoint: ui.addUIMenu(UI_InfoType::TapMainUI); break;
    }
}

void Result_Fail::recommendedLinkBtn() {
    // Follows the first row, which is the flagged type with the lowest number: with types 1 and 2
    // listed it acts as type 1. Without rows it does nothing.
    if (m_NaviList.empty()) return;
    if (ResultNavigationObj* first = m_NaviList.front().get()) NavigationLink(first->type());
}

void Result_Fail::GameGuideLinkDel(GuideObjType type) {
    switch (type) {
        case GuideObjType::UnitUpgrade:
        case GuideObjType::SkillLvUp: UnitMainLink(); break;
        case GuideObjType::UnitLvUp: InventoryLink(); break;
        default: break;
    }
}

void Result_Fail::UnitMainLink() {
    OkBtnUI();
    UIManager& ui = UIManager::instance();
    // Unlike NavigationLink, the card links clear all menus and call hide_TopUI before opening
    // their target.
    ui.Dismiss_AllUI();
    ui.hide_TopUI(true);
    ui.addUIMenu(UI_InfoType::UnitUI);
}

void Result_Fail::InventoryLink() {
    OkBtnUI();
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.hide_TopUI(true);
    ui.Open<UI_Inventory>({UI_Inventory::Link::UnitLvUpGuide});
}

void Result_Fail::TouchDamageInfo() { PopUpManager::instance().addPopDialog(PopUpUI::DamageRankingPopUp, std::nullopt); }

// ---- the reply ----

void Result_Fail::receive_StageEnd(const JsonValue& data) {
    // A reply without this time changes nothing, and neither does one whose time cannot be parsed.
    if (!data.is_object() || !data.contains(JsonKey::MonEv4GageTm)) return;
    UserMain& user = UserMain::instance();
    eng::DateTime next;
    if (!TimeManager::TryParseExact(JsonDecode::toString(JsonKey::MonEv4GageTm, data), next)) {
        platform::Log::Warning("StgEnd: MonEv4GageTm is no server time; the gacha gauge window stays as it was");
        return;
    }
    // The old time is kept before being overwritten, as the test below needs both.
    m_PreMonEv4Time = user.MonEv4GageTm();
    user.MonEv4GageTm(next);
    const eng::DateTime now = TimeManager::GameNow();
    // Asks only when the old time has passed and the new one is still ahead. With now at 10:05,
    // old 10:00 and new 10:30 ask; old 10:20 does not, and a time equal to now does not count.
    if (!(m_PreMonEv4Time < now && now < next)) return;
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::PopUpText.get(kGachaQuestion),
                                                                        ui::Reply(this, &Result_Fail::MonEv4GageTmPopResult)));
}

void Result_Fail::MonEv4GageTmPopResult(PopResult result, const PopupParam&) {
    // Any other answer leaves the result screen as it is.
    if (result != PopResult::Yes) return;
    OkBtnUI();
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::GachaUI);
}

// A refused report leaves the battle without waiting for a press, and without the CtAtk stage list
// that OkBtnUI may add.
void Result_Fail::receive_ResultDel(const JsonValue&) { ReleaseAndEnd(); }
