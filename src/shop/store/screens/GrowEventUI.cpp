/*
 * Runs the growth package screen: it builds one row for each level reward mission, sells the
 * package through StorePurchase and claims rewards through NetManager. The shared state is the
 * LevelEventData record held by EventManager, looked up again by category and written in place: a
 * purchase sets GwFlg, a claim sets RwdIDX. Rows derive their state from those two fields and the
 * player's level, so update_List has to follow a change. BringIn runs init before it makes the
 * purchase hook, because the hook copies the category init finds. The layouts at the end must name
 * their nodes as the part lookups expect.
 */
#include "shop/store/screens/GrowEventUI.h"

#include <string>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// Searches the manager anew on each call, so callers need not hold a record pointer while a
// request is out. A negative category, such as a row's initial -1, gives null without a search.
LevelEventData* GrowEvent(int32_t category) {
    if (category < 0) return nullptr;
    return EventManager::instance().m_LevelEventList.find(category);
}

std::string ButtonLabel(int n) { return TextData::getSpriteName(TextData::ButtonText, n); }

// A type past the end of the name table gives an empty sprite name. A negative value turns into a
// huge size_t in the cast and fails the same bounds test.
std::string PointSprite(MoneyType type) {
    const auto at = size_t(type);
    return at < TextDataShared::UserPointSpriteName.size() ? TextDataShared::UserPointSpriteName[at] : std::string();
}

}  // namespace

// ================================================================ the top

void GrowEventTopObj::set_Data(MoneyType /*type*/, int64_t diamonds, int32_t vipPoints) {
    // Each part is looked up when first needed and then kept, so set_Data needs no earlier set-up
    // call and can be repeated.
    eng::Object* r = object();
    if (!m_InfoText) m_InfoText = ui::Part<tk::TextMesh>(r, "m_InfoText");
    if (!m_GetDiaNum) m_GetDiaNum = ui::Part<tk::TextMesh>(r, "m_GetDiaNum");
    if (!m_GetVipPointNum) m_GetVipPointNum = ui::Part<tk::TextMesh>(r, "m_GetVipPointNum");
    ui::SetLabel(m_InfoText, TextData::EventUIText.get(13));
    ui::SetText(m_GetDiaNum, UtilMain::NumAddComma(diamonds));
    ui::SetText(m_GetVipPointNum, UtilMain::NumAddComma(vipPoints));
}

// ================================================================ a level reward

void GrowEventListItem::BindParts() {
    // Start and set_Data both come here, in whichever order they run; a bound button marks the
    // lookups as done.
    if (m_CmdBtn) return;
    eng::Object* r = object();
    m_CmdBtn = ui::Part<tk::TouchItem>(r, "m_CmdBtn");
    m_BtnImg = ui::Part<tk::Sprite>(r, "m_CmdBtn/m_BtnImg");
    m_BtnText = ui::Part<tk::Sprite>(r, "m_CmdBtn/m_BtnText");
    m_CondiText = ui::Part<tk::TextMesh>(r, "m_CondiText");
    m_MoneyTypeSp = ui::Part<tk::Sprite>(r, "m_MoneyTypeSp");
    m_GetDiaNum = ui::Part<tk::TextMesh>(r, "m_GetDiaNum");
    m_CheckImg = ui::Part<tk::Sprite>(r, "m_CheckImg");
}

void GrowEventListItem::Start() {
    BindParts();
    ui::Bind(m_CmdBtn, this, &GrowEventListItem::GetGrowEventReward);
}

LevelEventData* GrowEventListItem::eventData() const { return GrowEvent(m_EventCategory); }

// Fills the row and takes its first state. init calls this right after creating the row, so the
// parts are bound here too and not left to Start. The mission is kept by address, so the table
// entry must outlive the row.
void GrowEventListItem::set_Data(int32_t eventCategory, const MissionTableData* mission, std::function<void()> del) {
    BindParts();
    ui::Bind(m_CmdBtn, this, &GrowEventListItem::GetGrowEventReward);
    m_EventCategory = eventCategory;
    m_MissionData = mission;
    m_Del = std::move(del);
    // Without a mission the row stores its category and callback, but its labels and state stay as
    // they were.
    if (!mission) return;
    ui::SetLabel(m_CondiText, StringFormat(TextData::EventUIText.get(14), mission->GlCount()));
    ui::SetSprite(m_MoneyTypeSp, PointSprite(mission->moneyType()));
    ui::SetText(m_GetDiaNum, UtilMain::NumAddComma(mission->rewardNum()));
    set_State();
}

// Recomputes the state from the event record and the player's level. It has to run again after a
// purchase or a claim, since the stored state is what a touch acts on.
void GrowEventListItem::set_State() {
    const LevelEventData* event = eventData();
    UserGwFlg = event ? event->GwFlg : 0;
    if (!m_MissionData) return;
    const bool reached = UserMain::instance().playerLv() >= m_MissionData->GlCount();
    // With RwdIDX 102 and the level reached, mission 103 is Claimable and 102 or lower is Claimed.
    // A missing event leaves UserGwFlg at 0, so this first test also keeps the next one from
    // reading a null record.
    if (UserGwFlg == 0 || !reached) m_CurrentState = Locked;
    else if (m_MissionData->idx() > event->RwdIDX) m_CurrentState = Claimable;
    else m_CurrentState = Claimed;
    // Claimed and Locked share the disabled button image; the label tells them apart: 108 for
    // claimable, 125 for claimed, 25 for locked.
    ui::SetSprite(m_BtnImg, m_CurrentState == Claimable ? TextData::CommonButton_02_off : TextData::CommonButton_Disable);
    ui::SetSprite(m_BtnText, ButtonLabel(m_CurrentState == Claimable ? 108 : m_CurrentState == Claimed ? 125 : 25));
    ui::Show(m_CheckImg, m_CurrentState == Claimed);
}

// Answers a touch according to the state the last set_State stored. A claimed or locked row sends
// no request, and a claimable one still has to pass the order check.
void GrowEventListItem::GetGrowEventReward() {
    const LevelEventData* event = eventData();
    if (!m_MissionData || !event) return;
    PopUpManager& pop = PopUpManager::instance();
    switch (m_CurrentState) {
        case Claimed: pop.addTimePopDialog(TextData::PopUpText.get(35)); return;
        case Locked:
            // The level message appears only once the package is bought. Before that a touch on a
            // locked row does nothing.
            if (event->GwFlg != 0 && UserMain::instance().playerLv() < m_MissionData->GlCount())
                pop.addTimePopDialog(TextData::UnitUIText.get(19));
            return;
        default: break;
    }
    // An earlier level's reward is still to be claimed.
    if (m_MissionData->idx() > event->RwdIDX + 1 && m_MissionData->subCategory() > 1) {
        // With RwdIDX 102, mission 104 is refused here because 104 > 103, while 103 goes through.
        // A mission of subcategory 1 skips the order check: it starts the series, and RwdIDX may
        // then lie far below its index.
        pop.addTimePopDialog(TextData::PopUpText.get(36));
        return;
    }
    // One claim at a time: a second touch while the first is out sends nothing.
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::GetMissionReward)) return;
    // The reply handler gets its own copies of both numbers, so applying the reward does not
    // depend on the row being alive.
    const int32_t category = m_EventCategory, mission = m_MissionData->idx();
    eng::Ref<GrowEventListItem> self(this);
    // The reward is applied first and the row's callback comes second: update_List then reads the
    // new RwdIDX. The callback also runs when the reply was refused, and the states then come out
    // unchanged.
    net.GetMissionReward(
        mission,
        [self, category, mission](const JsonValue& reply) {
            MissionRewardReceive(category, mission, reply);
            if (GrowEventListItem* s = self.get())
                if (s->m_Del) s->m_Del();
        },
        nullptr);
}

// Type and total are required, and the null tests come before the pointers are read. The item id
// and the stamina total are optional and do not make the reply fail.
std::optional<GrowEventListItem::Reward> GrowEventListItem::ReadReward(const JsonValue& reply) {
    Reward r;
    int32_t type = 0;
    const JsonValue* t = JsonDecode::member(reply, "ItTp");
    const JsonValue* n = JsonDecode::member(reply, "ItNum");
    if (!t || !n || !JsonDecode::TryToInt(*t, type) || !JsonDecode::TryToLong(*n, r.total)) {
        platform::Log::Warning("GetMissionReward: the reply names no item (\"ItTp\", \"ItNum\"); nothing applied");
        return std::nullopt;
    }
    r.type = MoneyType(type);
    // An id that cannot be read counts as 0, the same as one that was not sent.
    if (const JsonValue* id = JsonDecode::member(reply, "ItIdx"); id && !JsonDecode::TryToInt(*id, r.id)) r.id = 0;
    int64_t stamina = 0;
    // The optional is filled only after a successful conversion, so an unreadable value leaves the
    // stamina untouched and does not set it to 0.
    if (const JsonValue* w = JsonDecode::member(reply, "WtBell"); w && JsonDecode::TryToLong(*w, stamina)) r.stamina = stamina;
    return r;
}

// Static, so that it can run after the row is gone. The reply is read in full before anything
// changes, so a refused one leaves sound, record and account alone.
void GrowEventListItem::MissionRewardReceive(int32_t eventCategory, int32_t missionIndex, const JsonValue& reply) {
    const std::optional<Reward> reward = ReadReward(reply);
    if (!reward) return;
    // 1
    SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
    // This moves the claim mark that set_State and the order check compare against. If the record
    // is gone the step is skipped, but the reward below is still credited.
    if (LevelEventData* event = GrowEvent(eventCategory)) event->RwdIDX = missionIndex;
    // 2
    UserMain& user = UserMain::instance();
    // The reply carries the new total, not the gain, so the old count must be read before the
    // update overwrites it. Holding 500 with a reply total of 800 makes the popup show 300.
    const int64_t held = user.get_ItemCount(reward->type, reward->id);
    const bool material = user.updateSeverPoint(reward->type, reward->id, reward->total);
    UIManager& ui = UIManager::instance();
    ui.make_GetItemPopup(GetItemData(reward->type, reward->id, reward->total - held, -1));
    // 3
    if (reward->stamina) {
        // The stamina held before the reward is saved first; after the next line the old value
        // could no longer be read.
        GameData::PreTeamWtBell = int32_t(user.playerPoint(MoneyType::WtBell));
        user.updateSeverPoint(MoneyType::WtBell, *reward->stamina);
    }
    // 4
    ui.updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    if (material) user.check_ActiveActionAllUnit();
}

// ================================================================ the screen

LevelEventData* GrowEventUI::eventData() const { return m_EventCategory ? GrowEvent(*m_EventCategory) : nullptr; }

// The base part runs on each call, the set-up below only on the first. Repeating the set-up would
// add a second set of rows.
void GrowEventUI::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* r = object();
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "m_BuyBtn");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_TodayNotShowBtn = ui::Part<tk::TouchItem>(r, "m_TodayNotShowBtn");
    m_TodayNotShowText = ui::Part<tk::TextMesh>(r, "m_TodayNotShowBtn/m_TodayNotShowText");
    m_GrowItemInfo = ui::Part<tk::TextMesh>(r, "m_GrowItemInfo");
    m_BuyInfo = ui::Part<tk::TextMesh>(r, "m_BuyInfo");
    m_CheckIcon = ui::Part(r, "m_CheckIcon");
    m_DecoImg = ui::Part<tk::Sprite>(r, "m_DecoImg");
    m_TopObj = ui::Part<GrowEventTopObj>(r, "m_TopObj");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/Content/m_Tr");
    if (tk::TouchItem* back = m_BackBtn.get()) back->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(m_BuyBtn, this, &GrowEventUI::TouchBuyBtn);
    ui::Bind(m_TodayNotShowBtn, this, &GrowEventUI::TouchTodayNotShowBtn);
    ui::SetLabel(m_TodayNotShowText, TextData::GlovalText.get(32));

    // Must come before the hook below, which copies m_EventCategory. Captured earlier, the
    // category would still be empty and a purchase would never set GwFlg.
    init();
    // The purchase counts on the account's record whether or not the screen still shows.
    StorePurchase::Hooks hooks;
    eng::Ref<GrowEventUI> self(this);
    // GwFlg is set before the rows are refreshed, so they leave Locked in the same pass. The
    // account's record changes even if the screen is gone; only the refresh needs the screen.
    hooks.closing = [self, category = m_EventCategory] {
        if (category)
            if (LevelEventData* event = GrowEvent(*category)) event->GwFlg = 1;
        if (GrowEventUI* s = self.get()) {
            s->update_List();
            s->set_BuyBtnState();
        }
        SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
    };
    m_Purchase = StorePurchase::Make(0, std::move(hooks));
}

// Finds the growth event, then its store product, then its missions. The category has to be stored
// before set_BuyBtnState, which looks the record up through it.
void GrowEventUI::init() {
    // 1
    const LevelEventData* found = EventManager::instance().Get_FindGrowData();
    if (found) m_EventCategory = found->MainCategory();
    // 2
    set_BuyBtnState();
    ui::SetLabel(m_BuyInfo, TextData::EventUIText.get(11));
    // 3
    if (!found) {
        // Without a growth event the screen stays open with an empty info text and a message, and
        // neither rows nor a product are set.
        ui::SetText(m_GrowItemInfo, std::string());
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(31));
        return;
    }
    // 4
    TableDataManager& tables = TableDataManager::instance();
    // The row is copied, so the product offered stays the same for the life of the screen. Without
    // it the rows are still built, but TouchBuyBtn refuses.
    if (const CashStoreData* row = tables.get_CashStoreData(MoneyType::GrowPay, found->ItIdx)) m_pCashStoreData = *row;
    else
        platform::Log::Warning("GrowEventUI: growth event " + std::to_string(found->MainCategory()) + " has no cash store row (19, " +
                               std::to_string(found->ItIdx) + "); nothing to buy");
    if (GrowEventTopObj* top = m_TopObj.get())
        top->set_Data(MoneyType::GoBell, m_pCashStoreData ? m_pCashStoreData->itemCount() : 0,
                      m_pCashStoreData ? m_pCashStoreData->vipPoint() : 0);
    // 5
    int64_t total = m_pCashStoreData ? m_pCashStoreData->itemCount() : 0;
    const int32_t category = found->MainCategory();
    if (const auto* missions = tables.get_MissionTableDic(MissionType::DailyEvent))
        for (const auto& [index, mission] : *missions) {
            // The table holds the missions of other daily events as well; only those of this
            // event's main category get a row.
            if (mission.mainCategory() != category) continue;
            eng::Object* o = tk::Layouts::Instantiate(GrowEventListItem::kLayout);
            auto* row = o ? o->GetComponent<GrowEventListItem>() : nullptr;
            if (!row) {
                // A layout that yields no row component is destroyed at once. Since positions
                // count finished rows, it leaves no gap in the list.
                if (o) eng::Object::Destroy(o);
                continue;
            }
            const auto k = float(m_GrowEventList.size());
            o->SetParent(m_Tr.get() ? m_Tr.get() : object(), false);
            o->setName("Row" + std::to_string(m_GrowEventList.size()));
            // Rows run downwards: the first three sit at y 6, -94 and -194.
            o->transform().setLocalPosition({0.f, START_Y - GAP_Y * k, 0.f});
            o->transform().setLocalScale(eng::Vector3::one());
            row->set_Data(category, &mission, ui::Reply(this, &GrowEventUI::update_List));
            m_GrowEventList.push_back(row);
            // The total starts at the product's own item count and grows with each row made: 1000
            // from the purchase and three rewards of 300 give 1900 in the info text.
            total += mission.rewardNum();
        }
    // 6
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = GAP_Y * float(m_GrowEventList.size() + 1) + 15.f;
    // 7
    std::string price;
    if (m_pCashStoreData) {
        // The store's own price text is preferred. If the store has none, the table's cashNum is
        // formatted in its place.
        price = PlatformManager::instance().getCashPriceString(m_pCashStoreData->productID());
        if (price.empty()) price = StringFormat(TextData::ShopUIText.get(7), UtilMain::NumAddComma(m_pCashStoreData->cashNum()));
    }
    ui::SetLabel(m_GrowItemInfo, StringFormat(TextData::EventUIText.get(12), UtilMain::NumAddComma(total), price));
}

// Without an event record the button and the check mark keep their present look.
void GrowEventUI::set_BuyBtnState() {
    const LevelEventData* event = eventData();
    if (!event) return;
    const bool bought = event->GwFlg != 0;
    if (tk::TouchItem* buy = m_BuyBtn.get()) buy->setEnabled(!bought);
    ui::Show(m_CheckIcon, bought);
}

// Goes over all the rows, as a single claim or purchase can change several of them. A row already
// destroyed is skipped.
void GrowEventUI::update_List() {
    for (const eng::Ref<GrowEventListItem>& ref : m_GrowEventList)
        if (GrowEventListItem* row = ref.get()) row->set_State();
}

// Passes on a ready Yes with an empty PopupParam, so this screen opens no confirmation dialog of
// its own.
void GrowEventUI::TouchBuyBtn() {
    if (!m_pCashStoreData) {
        platform::Log::Error("GrowEventUI: m_pCashStoreData is NULL");
        return;
    }
    StorePurchase::TouchBuy(m_Purchase.get(), [this] { paymentPopUpResultDel(PopResult::Yes, PopupParam()); });
}

// The purchase is made in BringIn without a product, so the product has to be set here before the
// answer is passed on.
void GrowEventUI::paymentPopUpResultDel(PopResult answer, const PopupParam& param) {
    if (!m_Purchase || !m_pCashStoreData) return;
    m_Purchase->setProduct(*m_pCashStoreData);
    m_Purchase->paymentPopUpResultDel(answer, param);
}

bool GrowEventUI::Check_BackKeyEvent() { return !(m_Purchase && m_Purchase->busy()); }

// Ignored while a purchase is busy, because it closes the screen just as the back key would.
// Today's value is stored under the name UserMain supplies.
void GrowEventUI::TouchTodayNotShowBtn() {
    if (m_Purchase && m_Purchase->busy()) return;
    GameData::OpenGrowPackage = true;
    platform::Settings::instance().SetInt(UserMain::instance().get_GrowPackageSaveName(), TimeManager::get_TodayValue());
    UIManager::instance().TouchBackUIBtn();
}

void GrowEventUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void GrowEventUI::Release() { ui::SetSprite(m_DecoImg, std::string()); }

// ================================================================ layouts

namespace {

using storelayout::CentredLabel;

// The names and nesting below are a contract with BindParts, set_Data and BringIn: a renamed node
// would not be found by its path.
void RegisterGrowLayouts() {
    using tk::Layouts;
    Layouts::Register(GrowEventListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("GrowEventListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 540, 92);
        CentredLabel(root, "m_CondiText", {-180.f, 0.f, -1.f}, 150);
        Layouts::SpriteNode(root, "m_MoneyTypeSp", "", {-60.f, 0.f, -1.f}, 50, 50);
        CentredLabel(root, "m_GetDiaNum", {40.f, 0.f, -1.f}, 130);
        eng::Object* btn = Layouts::Button(root, "m_CmdBtn", {190.f, 0.f, -2.f}, 130.f, 56.f);
        // The button starts with the locked look, image and label 25, matching the row's initial
        // Locked state until set_State runs.
        Layouts::SpriteNode(btn, "m_BtnImg", TextData::CommonButton_Disable, {0.f, 0.f, 0.5f}, 130, 56);
        Layouts::SpriteNode(btn, "m_BtnText", ButtonLabel(25), {0.f, 0.f, -0.5f}, 110, 36);
        Layouts::SpriteNode(root, "m_CheckImg", "Common_Check", {240.f, 20.f, -3.f}, 50, 50);
        root->AddComponent<GrowEventListItem>();
        return root;
    });
    Layouts::Register(UIManager::LayoutPath(GrowEventUI::kInfoType), [] {
        eng::Object* root = eng::Object::Create("GrowPackageUI");
        root->transform().setLocalPosition({0.f, 0.f, packagelayout::kFrontZ});
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, -2.f}, 1040, 600);
        Layouts::Button(root, "m_BackBtn", {-450.f, 190.f, -3.f}, 80.f, 60.f, "Common_Back");
        Layouts::SpriteNode(root, "m_DecoImg", "GrowPackage_Deco", {-300.f, 40.f, -2.5f}, 360, 360);
        eng::Object* top = Layouts::Node(root, "m_TopObj", {-300.f, 150.f, -3.f});
        CentredLabel(top, "m_InfoText", {0.f, 30.f, 0.f}, 300);
        CentredLabel(top, "m_GetDiaNum", {-70.f, -10.f, 0.f}, 140);
        CentredLabel(top, "m_GetVipPointNum", {70.f, -10.f, 0.f}, 140);
        top->AddComponent<GrowEventTopObj>();
        CentredLabel(root, "m_GrowItemInfo", {-300.f, -40.f, -3.f}, 340);
        CentredLabel(root, "m_BuyInfo", {-300.f, -90.f, -3.f}, 340);
        Layouts::Button(root, "m_BuyBtn", {-300.f, -170.f, -3.f}, 240.f, 64.f, "CommonButton_18");
        Layouts::SpriteNode(root, "m_CheckIcon", "Common_Check", {-190.f, -170.f, -4.f}, 60, 60);
        // The rows' parent sits at the top of the scrolled content, whose origin is the area's centre.
        eng::Object* area = Layouts::Scroll(root, "m_ScrollArea", "Content", {220.f, 0.f, -3.f}, 560.f, 440.f);
        // With START_Y 6 the first row's centre lies at 174. A row is 92 high, so its top edge is
        // at 174 + 46 = 220, exactly the upper edge of the 440 high area.
        Layouts::Node(area->Find("Content"), "m_Tr", {0.f, 168.f, 0.f});
        eng::Object* notToday = Layouts::Button(root, "m_TodayNotShowBtn", {330.f, -245.f, -3.f}, 260.f, 46.f, "CommonButton_02_off");
        CentredLabel(notToday, "m_TodayNotShowText", {0.f, 0.f, -0.5f}, 240);
        root->AddComponent<GrowEventUI>();
        return root;
    });
}

// Initialising this constant during static initialisation hands the function to AddScreenLayouts;
// its value is not read here.
const bool kLayoutsAdded = AddScreenLayouts("shop/GrowEventUI", &RegisterGrowLayouts);

}  // namespace
