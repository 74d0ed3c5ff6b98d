/*
 * Builds and runs the tower's portal list and its rule window. Portal rows are rebuilt from the
 * tower manager's data, and a tapped row reports its number through a callback; the screen stores
 * that number in the manager and then opens the entry screen. Server replies go into the manager
 * first, and a screen redraws from there only if it still exists. The layout builders at the end
 * create node trees that the Bind methods search by name, so names on both sides must agree. The
 * builders have to be registered before a screen or row can be instantiated.
 */
#include "modes/tower/screens/ChallengeTowerScreens.h"

#include <string>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/rows/ModeTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "toolkit/Grid.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

ChallengeTowerManager& Tower() { return ChallengeTowerManager::instance(); }

// Portals are numbered from 1, so the valid list indexes are 1, 2 and 3.
constexpr int32_t kPortals = 3;
constexpr int32_t kClearLook = 4;  // the difficulty background of a cleared portal
// Text indexes of the tower's list.
constexpr int32_t kShopText = 15, kModesTabText = 1, kModeNameText = 2, kModeTipText = 7;
constexpr int32_t kRuleTitleText = 24;  // of the counter-attack texts
constexpr int32_t kRankColumnText = 3;  // of the rank battle texts
constexpr float kRuleScrollPad = 22.f, kModeScrollLength = 445.f, kModeRowTop = 144.f, kModeRowGap = 76.f;
// Dark grey, about 0.31 per channel, laid over the button of a tab that is not selected.
const eng::Color kOffTab{79.f / 255.f, 79.f / 255.f, 79.f / 255.f, 1.f};

// Height of a label's laid-out text. PlacedLines reports the line height through its argument, so
// it has to run before the multiplication: 10 lines of 24 give 240. A missing label counts as 0.
float TextHeight(const tk::TextMesh* mesh) {
    if (!mesh) return 0.f;
    float line = 0.f;
    const size_t lines = mesh->PlacedLines(&line).size();
    return float(lines) * line;
}

}  // namespace

// ================================================================ portal row

void ChallengeTowerPortalListItem::Awake() { Bind(); }

// Both Awake and SetData call this, and the flag lets whichever comes first do the work. The
// lookup and the click binding therefore happen once per row.
void ChallengeTowerPortalListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    ImgPortalBg = ui::Part<tk::Sprite>(r, "ImgPortalBg");
    ImgMode = ui::Part<tk::Sprite>(r, "ImgMode");
    ImgComplete = ui::Part(r, "ImgComplete");
    RewardItemIconTr = ui::Part(r, "RewardItemIconTr");
    BtnPortal = ui::Part<tk::TouchItem>(r, "BtnPortal");
    ui::Bind(BtnPortal, this, &ChallengeTowerPortalListItem::OnClickPortal);
}

// Fills the row from the manager's stage data for one portal number. It can be called again on the
// same row, so both the filled and the empty path set the visibility of the mode, reward and
// complete parts.
void ChallengeTowerPortalListItem::SetData(int32_t listIndex, Delegate_Int onClick) {
    Bind();
    m_listIndex = listIndex;
    onClickDel = std::move(onClick);
    object()->setName("Portal_" + std::to_string(listIndex));
    const ChallengeTowerConceptData* stage = Tower().GetConceptData(listIndex);
    // A portal without a stage row still takes its place in the list, but OnClickPortal ignores
    // taps on it.
    m_empty = stage == nullptr;
    ui::Show(ImgMode, !m_empty);
    ui::Show(RewardItemIconTr, !m_empty);
    if (m_empty) {
        platform::Log::Warning("ChallengeTowerPortalListItem: the list has no portal " + std::to_string(listIndex) +
                               " with a stage row; the row stays empty");
        ui::Show(ImgComplete, false);
        ui::SetSprite(ImgPortalBg, StringFormat(DIFFICULTY_STR, int32_t(ChallengeTowerDifficulty::NONE)));
        return;
    }
    // The reward icon is made the first time the row has a stage and is reused by later calls,
    // which only change its item and count.
    if (!rewardIcon) rewardIcon = UIManager::instance().MakeItemIconObj(RewardItemIconTr.get(), eng::Vector3::zero());
    if (Item_IconObj* icon = rewardIcon.get()) {
        icon->set_IconData(ChallengeTowerConceptData::kRewardType, stage->RewardItemIndex());
        icon->set_HaveNum(stage->RewardItemCnt());
    }
    ui::SetSprite(ImgMode, StringFormat(MODE_STR, int32_t(stage->Mode())));
    const bool cleared = Tower().IsComplete(listIndex);
    ui::Show(ImgComplete, cleared);
    // A cleared portal puts 4 into the background name instead of its difficulty number, so its
    // difficulty no longer shows.
    ui::SetSprite(ImgPortalBg, StringFormat(DIFFICULTY_STR, cleared ? kClearLook : int32_t(stage->Difficulty())));
}

// Completion is asked again at the tap instead of being remembered from SetData, so a portal
// cleared in the meantime is refused even if the row still looks open.
void ChallengeTowerPortalListItem::OnClickPortal() {
    if (m_empty || Tower().IsComplete(m_listIndex) || !onClickDel) return;
    onClickDel(m_listIndex);
}

// ================================================================ tower screen

void UIChallengeTower::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    PortalListGrid = ui::Part<tk::Grid>(r, "PortalListGrid");
    TxtBtnPortalResetCnt = ui::Part<tk::TextMesh>(r, "BtnPortalReset/TxtBtnPortalResetCnt");
    TxtBtnShop = ui::Part<tk::TextMesh>(r, "BtnShop/TxtBtnShop");
    BtnPortalReset = ui::Part<tk::TouchItem>(r, "BtnPortalReset");
    BtnRule = ui::Part<tk::TouchItem>(r, "BtnRule");
    BtnShop = ui::Part<tk::TouchItem>(r, "BtnShop");
}

// Texts and buttons are set up on the first opening only, while the portal rows are rebuilt on
// every opening so that they show the manager's current stages and completion.
void UIChallengeTower::BringIn() {
    UIBase::BringIn();
    Bind();
    // Drops the choice left from an earlier visit. Portal numbers start at 1, so -1 matches none
    // of them.
    Tower().SelectListIndex(-1);
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::ChallengeTower);
    ui.hide_BotBtn(true);
    if (!m_bInit) {
        m_bInit = true;
        ui::SetText(TxtBtnShop, TextData::ChallengeTowerUIText.get(kShopText));
        // The shown count is fixed and equals the one point that OnClickPortalReset checks for;
        // the two must change together.
        ui::SetText(TxtBtnPortalResetCnt, "1");
        ui::Bind(BtnPortalReset, this, &UIChallengeTower::OnClickPortalReset);
        ui::Bind(BtnRule, this, &UIChallengeTower::OnClickRule);
        ui::Bind(BtnShop, this, &UIChallengeTower::OnClickShop);
    }
    MakePortalList();
}

// Replaces all rows with new ones. It runs on opening and after a portal reset, and without a grid
// the list simply stays empty.
void UIChallengeTower::MakePortalList() {
    // The old rows are destroyed at once rather than later, so they are no longer under the grid
    // when the new rows are added and Reposition runs.
    for (auto it = m_portalList.rbegin(); it != m_portalList.rend(); ++it)
        if (ChallengeTowerPortalListItem* row = it->get()) eng::Object::DestroyImmediate(row->object());
    m_portalList.clear();
    tk::Grid* grid = PortalListGrid.get();
    if (!grid) return;
    for (int32_t i = 1; i <= kPortals; ++i) {
        eng::Object* o = tk::Layouts::Instantiate(ChallengeTowerPortalListItem::kLayout);
        if (!o) continue;
        o->transform().SetParent(&grid->transform(), false);
        o->transform().setLocalPosition(eng::Vector3::zero());
        ChallengeTowerPortalListItem* row = o->GetComponent<ChallengeTowerPortalListItem>();
        if (!row) continue;
        // The number comes from the loop and not from the position in m_portalList, so a row that
        // could not be created does not shift the numbers of the rows after it.
        row->SetData(i, ui::Reply(this, &UIChallengeTower::OnClickPortal));
        m_portalList.emplace_back(row);
    }
    // Rows are all added at the origin; the grid spreads them out here, once the last one is in.
    grid->Reposition();
}

// addUIMenu receives only the screen type, so the chosen portal travels through the manager and
// has to be stored before the entry screen opens.
void UIChallengeTower::OnClickPortal(int32_t listIndex) {
    Tower().SelectListIndex(listIndex);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ChallengeTowerEnter);
}

void UIChallengeTower::OnClickPortalReset() {
    NetManager& net = NetManager::instance();
    // Further taps are dropped while a reset is still waiting for its reply, so one reset is not
    // sent twice.
    if (net.IsPending(NetRequest::ChlTwReset)) return;
    if (!UserMain::instance().checkPlayerPoint(MoneyType::ChallegePortalReset, 1)) return;
    // The reply can arrive after the screen has gone, so the callback holds a Ref and checks it
    // before redrawing.
    eng::Ref<UIChallengeTower> self(this);
    net.SendChlTwReset([self](const JsonValue& reply) {
        // The new portals are stored even if the screen has closed. This must come before
        // MakePortalList, since the rows read their data from the manager.
        Tower().ChallengeTowerResetData(reply);
        if (UIChallengeTower* me = self.get()) me->MakePortalList();
    });
}

void UIChallengeTower::OnClickRule() { UIManager::instance().addUIMenu(UI_InfoType::ChallengeTowerRule); }

// The shop window opens from the reply, after the list of purchases is stored, and not directly on
// the tap.
void UIChallengeTower::OnClickShop() {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::ChlTwShopBuyLst)) return;
    net.SendChlTwShopBuyLst([](const JsonValue& reply) {
        Tower().SetShopBuyList(reply);
        UIManager::instance().addUIMenu(UI_InfoType::ChallengeTowerShop);
    });
}

// Asks for a new list once the reset time is reached. With a reset at 1000, a frame at 999 returns
// and a frame at 1000 sends the request.
void UIChallengeTower::LateUpdate() {
    if (!m_checkResetList || TimeManager::GameNow() < Tower().NextListResetTime()) return;
    // Cleared before sending, because this runs every frame and would otherwise send another
    // request on each frame until the reply came.
    m_checkResetList = false;
    eng::Ref<UIChallengeTower> self(this);
    NetManager::instance().SendChlTwGetLst([self](const JsonValue& reply) {
        Tower().ChallengeTowerData(reply);
        UIChallengeTower* me = self.get();
        if (!me) return;
        // A new time already past (or none) would ask again every frame: the check stays off.
        if (Tower().NextListResetTime() > TimeManager::GameNow()) me->m_checkResetList = true;
        else platform::Log::Warning("UIChallengeTower: the new list's reset time has passed already; the list is not asked again");
    });
}

// ================================================================ rule window

void ChallengeTowerModeListItem::SetData(int32_t row) {
    // The row number counts from 0 and selects the sprite, both texts and the striping.
    eng::Object* r = object();
    IconMode = ui::Part<tk::Sprite>(r, "IconMode");
    TxtMode = ui::Part<tk::TextMesh>(r, "TxtMode");
    TxtContent = ui::Part<tk::TextMesh>(r, "TxtContent");
    ImgBackLite = ui::Part(r, "ImgBackLite");
    // Sprites count from 1, while names start at text 2 and tips at text 7. Row 0 uses sprite 1
    // with texts 2 and 7; row 4 uses sprite 5 with texts 6 and 11.
    ui::SetSprite(IconMode, StringFormat(mondeIconStr, row + 1));
    ui::SetText(TxtMode, TextData::ChallengeTowerUIText.get(kModeNameText + row));
    ui::SetText(TxtContent, TextData::ChallengeTowerUIText.get(kModeTipText + row));
    // Rows 0, 2 and 4 get the lighter back, which stripes the list.
    ui::Show(ImgBackLite, row % 2 == 0);
}

// Finds the parts by the paths that BuildRuleWindow creates; a node renamed or moved there needs
// the same change here.
void ChallengeTowerRule::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    TxtTitle = ui::Part<tk::TextMesh>(r, "TxtTitle");
    m_closeBtn = ui::Part<tk::TouchItem>(r, "m_closeBtn");
    MonthRewardScroll = ui::Part<tk::ScrollArea>(r, "RuleTab0/MonthRewardScroll");
    TxtBasicRule = ui::Part<tk::TextMesh>(r, "RuleTab0/MonthRewardScroll/Content/TxtBasicRule");
    TxtMonthColumTitle = ui::Part<tk::TextMesh>(r, "RuleTab0/TxtMonthColumTitle");
    WeekRewardScroll = ui::Part<tk::ScrollArea>(r, "RuleTab1/WeekRewardScroll");
    WeekRewardTr = ui::Part(r, "RuleTab1/WeekRewardScroll/WeekRewardTr");
    TxtWeekColumTitle = ui::Part<tk::TextMesh>(r, "RuleTab1/TxtWeekColumTitle");
    // Each tab number has a page, RuleTab0 for example, and a button, BtnRuleTab0, whose Back and
    // Text children are recoloured by SetTab.
    for (int32_t i = 0; i < kTabs; ++i) {
        const std::string n = std::to_string(i);
        m_aRuleTab[size_t(i)] = ui::Part(r, "RuleTab" + n);
        m_aBtn_RuleTab[size_t(i)] = ui::Part<tk::TouchItem>(r, "BtnRuleTab" + n);
        m_aSp_RuleTab[size_t(i)] = ui::Part<tk::Sprite>(r, "BtnRuleTab" + n + "/Back");
        m_aSp_RuleTabText[size_t(i)] = ui::Part<tk::TextMesh>(r, "BtnRuleTab" + n + "/Text");
    }
}

// The whole content is made on the first opening. Later openings of the same window return early
// and keep its rows and the tab last chosen.
void ChallengeTowerRule::BringIn() {
    UIBase::BringIn();
    Bind();
    if (m_bInit) return;
    m_bInit = true;
    ui::SetText(TxtTitle, TextData::CounterAttackUIText.get(kRuleTitleText));
    ui::SetText(m_aSp_RuleTabText[0], TextData::CounterAttackUIText.get(kRuleTitleText));
    ui::SetText(m_aSp_RuleTabText[1], TextData::ChallengeTowerUIText.get(kModesTabText));
    ui::SetText(TxtMonthColumTitle, TextData::RankBattleUIText.get(kRankColumnText));
    ui::Bind(m_closeBtn, this, &ChallengeTowerRule::OnClickClose);
    // The number is captured by value, so each button keeps its own tab after the loop has moved
    // on.
    for (int32_t i = 0; i < kTabs; ++i) ui::Bind(m_aBtn_RuleTab[size_t(i)], this, [i](ChallengeTowerRule& s) { s.OnClickTab(i); });
    // Every page is on while it is being filled; SetTab at the end hides all but the current one.
    for (const auto& page : m_aRuleTab) ui::Show(page, true);

    // Tab 0: the rule text of the player's language.
    const std::optional<std::string> rule = ResourceManager::LoadLocalText(Main::instance().supportLanguage(), "ChallengeTowerRule");
    if (!rule) platform::Log::Warning("ChallengeTowerRule: no local text \"ChallengeTowerRule\"");
    // A missing rule text leaves the page blank and the window still usable.
    ui::SetText(TxtBasicRule, rule.value_or(std::string()));
    // Measured after the text is set, since the height depends on the placed lines. Twenty lines
    // of 24 give 480, plus 22 of padding makes 502.
    if (tk::ScrollArea* area = MonthRewardScroll.get()) area->contentHeight = TextHeight(TxtBasicRule.get()) + kRuleScrollPad;

    // Tab 1: the five modes.
    for (int32_t i = 0; i < kModeRows; ++i) {
        eng::Object* o = tk::Layouts::Instantiate(ChallengeTowerModeListItem::kLayout);
        if (!o || !WeekRewardTr) continue;
        o->transform().SetParent(&WeekRewardTr.get()->transform(), false);
        // Rows go down from 144 in steps of 76: row 0 sits at 144, row 1 at 68 and row 4 at -160.
        o->transform().setLocalPosition({0.f, kModeRowTop - kModeRowGap * float(i), 0.f});
        ChallengeTowerModeListItem* row = o->GetComponent<ChallengeTowerModeListItem>();
        if (!row) continue;
        row->SetData(i);
        m_modeRows.emplace_back(row);
    }
    // Unlike the rule text, this length is not measured, so it has to be adjusted by hand when the
    // number of mode rows or their spacing changes.
    if (tk::ScrollArea* area = WeekRewardScroll.get()) area->contentHeight = kModeScrollLength;
    m_CurrentTab = 0;
    // Called directly because OnClickTab does nothing when the asked tab is already the current
    // one.
    SetTab();
}

// Button 0 selects tab 0, and any other number selects tab 1.
void ChallengeTowerRule::OnClickTab(int32_t button) {
    const int32_t tab = button == 0 ? 0 : 1;
    if (tab == m_CurrentTab) return;
    m_CurrentTab = tab;
    SetTab();
}

// Brings pages, button looks and title in line with m_CurrentTab, which the caller sets first.
void ChallengeTowerRule::SetTab() {
    for (int32_t i = 0; i < kTabs; ++i) {
        const bool on = i == m_CurrentTab;
        ui::Show(m_aRuleTab[size_t(i)], on);
        if (tk::Sprite* back = m_aSp_RuleTab[size_t(i)].get()) {
            // Despite its name, CommonButton_02_off is the look of the selected tab, shown
            // untinted with black text. The others use CommonButton_Disable in grey with white
            // text.
            back->setSpriteName(on ? "CommonButton_02_off" : "CommonButton_Disable");
            back->setColor(on ? eng::Color::white() : kOffTab);
        }
        if (tk::TextMesh* label = m_aSp_RuleTabText[size_t(i)].get()) label->setColor(on ? eng::Color::black() : eng::Color::white());
    }
    ui::SetText(TxtTitle, m_CurrentTab == 0 ? TextData::CounterAttackUIText.get(kRuleTitleText)
                                            : TextData::ChallengeTowerUIText.get(kModesTabText));
}

void ChallengeTowerRule::OnClickClose() { UIManager::instance().release_UI(); }

void ChallengeTowerRule::backPopUp() { UIBase::backPopUp(); }

// The device's back button closes the window in the same way as the close button.
void ChallengeTowerRule::DeviceBackBtn() { OnClickClose(); }

// ================================================================ layouts

namespace {

using tk::Layouts;

// Creates one portal row. The component is added after the children, so they already exist
// whenever its Awake looks them up.
eng::Object* BuildPortalRow() {
    eng::Object* root = eng::Object::Create("ChallengeTowerPortalListItem");
    Layouts::SpriteNode(root, "ImgPortalBg", "Challenge_diff_1", {0.f, 0.f, 1.f}, 300, 420);
    Layouts::SpriteNode(root, "ImgMode", "Challenge_1", {0.f, 90.f, -1.f}, 120, 120);
    Layouts::Node(root, "RewardItemIconTr", {0.f, -110.f, -1.f});
    eng::Object* done = Layouts::SpriteNode(root, "ImgComplete", "Common_Clear", {0.f, 0.f, -3.f}, 200, 120);
    // Hidden until SetData finds the portal cleared.
    done->SetActive(false);
    // The touch area has the same 300 by 420 size as the background, so the whole card can be
    // tapped.
    Layouts::Button(root, "BtnPortal", {0.f, 0.f, -0.5f}, 300.f, 420.f);
    root->AddComponent<ChallengeTowerPortalListItem>();
    return root;
}

eng::Object* BuildTowerScreen() {
    eng::Object* root = eng::Object::Create("ChallengeTower");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -30.f, 5.f}, 1100, 560);
    eng::Object* grid = Layouts::Node(root, "PortalListGrid", {-340.f, 0.f, -1.f});
    auto* g = grid->AddComponent<tk::Grid>();
    // Cells of 340 by 440 leave 40 between neighbouring cards in width and 20 in height.
    g->cellWidth = 340.f;
    g->cellHeight = 440.f;
    eng::Object* reset = Layouts::Button(root, "BtnPortalReset", {-360.f, -280.f, -1.f}, 220.f, 56.f, "ButtonText_Reset");
    Layouts::Label(reset, "TxtBtnPortalResetCnt", {80.f, 0.f, -1.f});
    Layouts::Button(root, "BtnRule", {0.f, -280.f, -1.f}, 160.f, 56.f, "Common_Info");
    eng::Object* shop = Layouts::Button(root, "BtnShop", {360.f, -280.f, -1.f}, 220.f, 56.f);
    Layouts::Caption(shop, "TxtBtnShop", {0.f, 0.f, -1.f});
    root->AddComponent<UIChallengeTower>();
    return root;
}

eng::Object* BuildModeRow() {
    eng::Object* root = eng::Object::Create("ChallengeTowerModeListItem");
    // The back is 72 high against a row step of 76, which leaves a gap of 4 between rows.
    eng::Object* lite = Layouts::SpriteNode(root, "ImgBackLite", "Common_RowBack", {0.f, 0.f, 1.f}, 640, 72);
    lite->SetActive(false);
    Layouts::SpriteNode(root, "IconMode", "Challenge_1", {-280.f, 0.f, -1.f}, 60, 60);
    Layouts::Label(root, "TxtMode", {-230.f, 15.f, -1.f});
    Layouts::Label(root, "TxtContent", {-230.f, -15.f, -1.f});
    root->AddComponent<ChallengeTowerModeListItem>();
    return root;
}

eng::Object* BuildRuleWindow() {
    eng::Object* root = eng::Object::Create("ChallengeTowerRule");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, 5.f}, 760, 540);
    Layouts::Caption(root, "TxtTitle", {0.f, 205.f, -1.f});
    Layouts::Button(root, "m_closeBtn", {340.f, 205.f, -2.f}, 60.f, 60.f, "Common_Close");
    for (int32_t i = 0; i < ChallengeTowerRule::kTabs; ++i) {
        // Buttons are 180 wide and 200 apart, starting at -250, so the second is at -50 with 20
        // between them.
        eng::Object* b = Layouts::Button(root, "BtnRuleTab" + std::to_string(i), {-250.f + 200.f * float(i), 150.f, -1.f}, 180.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_02_off", {0.f, 0.f, 0.f}, 180, 50);
        Layouts::Caption(b, "Text", {0.f, 0.f, -1.f});
    }
    eng::Object* tab0 = Layouts::Node(root, "RuleTab0", {0.f, -60.f, -1.f});
    Layouts::Label(tab0, "TxtMonthColumTitle", {-330.f, 170.f, -1.f});
    eng::Object* scroll0 = Layouts::Scroll(tab0, "MonthRewardScroll", "Content", {0.f, -30.f, 0.f}, 680.f, 380.f);
    // The label goes inside the scroll's content node, which gives the path
    // RuleTab0/MonthRewardScroll/Content/TxtBasicRule that Bind looks for.
    Layouts::Label(ui::Node(scroll0, "Content"), "TxtBasicRule", {-330.f, 180.f, 0.f});
    eng::Object* tab1 = Layouts::Node(root, "RuleTab1", {0.f, -60.f, -1.f});
    Layouts::Label(tab1, "TxtWeekColumTitle", {-330.f, 170.f, -1.f});
    // Here the content node itself is named WeekRewardTr, and BringIn hangs the mode rows directly
    // under it.
    Layouts::Scroll(tab1, "WeekRewardScroll", "WeekRewardTr", {0.f, -30.f, 0.f}, 680.f, 380.f);
    root->AddComponent<ChallengeTowerRule>();
    return root;
}

}  // namespace

// Ties each layout key to its builder. The row keys are the ones MakePortalList and the rule
// window pass to Instantiate.
void RegisterChallengeTowerScreenLayouts() {
    Layouts::Register(UIChallengeTower::kLayout, &BuildTowerScreen);
    Layouts::Register(ChallengeTowerPortalListItem::kLayout, &BuildPortalRow);
    Layouts::Register(ChallengeTowerRule::kLayout, &BuildRuleWindow);
    Layouts::Register(ChallengeTowerModeListItem::kLayout, &BuildModeRow);
}

namespace {
// The value is not read; initialising it at program start is what hands the registration function
// to AddScreenLayouts.
const bool kLayoutsAdded = AddScreenLayouts("tower/ChallengeTowerScreens", &RegisterChallengeTowerScreenLayouts);
}  // namespace
