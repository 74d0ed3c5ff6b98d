/*
 * Runs the select draw, where the player picks a tribe and a job and pays for a hero drawn from
 * that choice. BringIn builds one button per choice and preselects the first of each row;
 * Get_TouchItemLst then keeps a single pick per row in SelectSpec and SelectJob. The buy button
 * goes through the checks, a confirming popup and the request, and the reply ends in
 * Recv_SelDrawITem. That method writes the server's totals into UserMain, closes this screen and
 * hands the result to the gacha screen if that is the current one.
 */
#include "shop/gacha/screens/PreamiumDrawItemUI.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "shop/gacha/screens/UI_Gacha.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

constexpr int kTitle = 11, kInfo = 12, kTribeCaption = 13, kJobCaption = 14, kAsk = 15, kCooldown = 16;  // GachaUIText
constexpr int kHoursMinutes = 2;  // TimeText

// What sets one choice button apart: two sprite names, and the value that is sent with the draw
// and picks the name shown in the question.
struct ButtonLook {
    const char* icon;
    std::string text;
    int32_t value;
};

// The values start at 1, so a tribe's position in this array is one less than its value.
const std::array<ButtonLook, 4> kTribes = {{{"Tribe_1", "ButtonText_248", 1},
                                            {"Tribe_2", "ButtonText_249", 2},
                                            {"Tribe_3", "ButtonText_250", 3},
                                            {"Tribe_4", "ButtonText_251", 4}}};
// The number in the icon name is not the value: the third job shows JobType_6 but sends 2.
const std::array<ButtonLook, 3> kJobs = {{{"JobType_0", "ButtonText_JobType0_on", 0},
                                          {"JobType_2", "ButtonText_JobType1_on", 1},
                                          {"JobType_6", "ButtonText_JobType2_on", 2}}};

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_PrmDrawItem");
    // Awake does not look the mask up and no handler is bound to it here, so leaving goes through
    // the close button.
    Layouts::Button(root, "Mask", {0.f, 0.f, 3.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, -35.f, 2.f}, 900, 520);
    Layouts::Caption(root, "Title_Text", {0.f, 195.f, -1.f});
    Layouts::Button(root, "PopupClose_Btn", {405.f, 190.f, -1.f}, 60.f, 50.f, "CommonButton_Close");
    Layouts::Caption(root, "Info_Text", {0.f, 145.f, -1.f});
    Layouts::Caption(root, "species_Text", {0.f, 95.f, -1.f});
    Layouts::Node(root, "species_Parent", {-64.f, 40.f, -1.f});
    Layouts::Caption(root, "job_Text", {0.f, -25.f, -1.f});
    Layouts::Node(root, "job_Parent", {24.f, -80.f, -1.f});
    eng::Object* book = Layouts::Button(root, "UnitLst_Btn", {-140.f, -200.f, -1.f}, 200.f, 60.f, "CommonButton_02_off");
    Layouts::SpriteNode(book, "Text", "ButtonText_UnitBook", {0.f, 0.f, -0.5f}, 140, 40);
    eng::Object* buy = Layouts::Button(root, "BuyDrawItem_Btn", {140.f, -200.f, -1.f}, 220.f, 60.f, "CommonButton_02_on");
    Layouts::SpriteNode(buy, "PriceIcon", "Common_Dia", {-40.f, 0.f, -0.5f}, 30, 30);
    // A child of the buy button, which is why Awake asks for it as BuyDrawItem_Btn/Price_Text.
    Layouts::Caption(buy, "Price_Text", {20.f, 0.f, -0.5f});
    root->AddComponent<PreamiumDrawItemUI>();
    return root;
}

eng::Object* BuildJobBtn() {
    eng::Object* root = eng::Object::Create("PrmDrawItemJobBtn");
    Layouts::Button(root, "SelectBtn", {0.f, 0.f, -1.f}, 160.f, 80.f);
    Layouts::SpriteNode(root, "BackImg", "CommonButton_nOn", {0.f, 0.f, 0.f}, 160, 80);
    // This icon and the text below are just starting sprites; BringIn replaces both with those of
    // the actual choice.
    Layouts::SpriteNode(root, "Icon_Img", "Tribe_1", {-45.f, 0.f, -0.5f}, 50, 50);
    Layouts::SpriteNode(root, "TextImg", "ButtonText_248", {25.f, 0.f, -0.5f}, 90, 36);
    root->AddComponent<PrmDrawItemJobBtn>();
    return root;
}

}  // namespace

// ---------------------------------------------------------------- a choice

void PrmDrawItemJobBtn::Awake() {
    eng::Object* root = object();
    SelectBtn = ui::Part<tk::TouchItem>(root, "SelectBtn");
    BackImg = ui::Part<tk::Sprite>(root, "BackImg");
    Icon_Img = ui::Part<tk::Sprite>(root, "Icon_Img");
    TextImg = ui::Part<tk::Sprite>(root, "TextImg");
}

void PrmDrawItemJobBtn::SelectUI(bool selected) {
    m_selected = selected;
    // The selection shows in the background sprite alone; icon and text stay the same.
    if (BackImg) BackImg->setSpriteName(selected ? "CommonButton_18" : "CommonButton_nOn");
}

// ---------------------------------------------------------------- the screen

void PreamiumDrawItemUI::Awake() {
    eng::Object* root = object();
    Title_Text = ui::Part<tk::TextMesh>(root, "Title_Text");
    Info_Text = ui::Part<tk::TextMesh>(root, "Info_Text");
    Price_Text = ui::Part<tk::TextMesh>(root, "BuyDrawItem_Btn/Price_Text");
    species_Text = ui::Part<tk::TextMesh>(root, "species_Text");
    job_Text = ui::Part<tk::TextMesh>(root, "job_Text");
    PopupClose_Btn = ui::Part<tk::TouchItem>(root, "PopupClose_Btn");
    BuyDrawItem_Btn = ui::Part<tk::TouchItem>(root, "BuyDrawItem_Btn");
    UnitLst_Btn = ui::Part<tk::TouchItem>(root, "UnitLst_Btn");
    species_Parent = ui::Part(root, "species_Parent");
    job_Parent = ui::Part(root, "job_Parent");
}

void PreamiumDrawItemUI::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    // The top bar and the bottom buttons are set on each BringIn, ahead of the guard, while the
    // texts and choice buttons below are made once.
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(PopupClose_Btn, this, &PreamiumDrawItemUI::Touch_UiClose);
    ui::Bind(UnitLst_Btn, this, &PreamiumDrawItemUI::Touch_UnitBookList);
    ui::Bind(BuyDrawItem_Btn, this, &PreamiumDrawItemUI::Touch_SelDrawItem);
    ui::SetText(Price_Text, std::to_string(DefineClass::PRM_DRAWITEM_PRICE));
    ui::SetText(Title_Text, TextData::GachaUIText.get(kTitle));
    ui::SetText(Info_Text, TextData::GachaUIText.get(kInfo));
    ui::SetText(species_Text, TextData::GachaUIText.get(kTribeCaption));
    ui::SetText(job_Text, TextData::GachaUIText.get(kJobCaption));
    // Makes one choice button and returns null when the layout or its component is missing. The
    // slot in the list then stays empty, and Get_TouchItemLst ignores it.
    auto make = [this](eng::Object* parent, const ButtonLook& look, int row, int i) -> PrmDrawItemJobBtn* {
        eng::Object* o = Layouts::Instantiate(PrmDrawItemJobBtn::kLayout);
        if (!o) return nullptr;
        // Named by row and value, so a script or a test can tell them apart.
        o->setName((row == 0 ? "Tribe" : "Job") + std::to_string(look.value));
        o->SetParent(parent, false);
        // Placed by position in the row, kButtonGap apart from kButtonStart on.
        o->transform().setLocalPosition({float(i) * kButtonGap + kButtonStart, 0.f, -4.f});
        auto* b = o->GetComponent<PrmDrawItemJobBtn>();
        if (!b) return nullptr;
        b->value = look.value;
        if (b->Icon_Img) b->Icon_Img->setSpriteName(look.icon);
        if (b->TextImg) b->TextImg->setSpriteName(look.text);
        b->SelectUI(false);
        // The handler carries the position, not the value: the button for Tribe_1 reports index 0
        // and holds value 1. Both numbers are captured by copy, since they are gone when the touch
        // comes.
        ui::Bind(b->SelectBtn, this, [row, i](PreamiumDrawItemUI& s) { s.Get_TouchItemLst(row, i); });
        return b;
    };
    for (int i = 0; i < int(kTribes.size()); ++i) SpeciesLst[size_t(i)] = make(species_Parent.get(), kTribes[size_t(i)], 0, i);
    for (int i = 0; i < int(kJobs.size()); ++i) JobLst[size_t(i)] = make(job_Parent.get(), kJobs[size_t(i)], 1, i);
    // Preselects the first tribe (value 1) and the first job (value 0). Both lists must be filled
    // by now, as an empty slot would select nothing.
    Get_TouchItemLst(0, 0);
    Get_TouchItemLst(1, 0);
}

void PreamiumDrawItemUI::Get_TouchItemLst(int row, int index) {
    if (row == 0) {
        // An index outside the list or an empty slot gives null, and the earlier pick then stays.
        PrmDrawItemJobBtn* pick = index >= 0 && size_t(index) < SpeciesLst.size() ? SpeciesLst[size_t(index)].get() : nullptr;
        if (!pick) return;
        // The old pick is cleared before the new one is lit. In the other order, touching the
        // button already selected would leave it looking unselected.
        if (PrmDrawItemJobBtn* was = SelectSpec.get()) was->SelectUI(false);
        SelectSpec = pick;
        pick->SelectUI(true);
        return;
    }
    // Any row other than 0 is taken as the job row and follows the same steps.
    PrmDrawItemJobBtn* pick = index >= 0 && size_t(index) < JobLst.size() ? JobLst[size_t(index)].get() : nullptr;
    if (!pick) return;
    if (PrmDrawItemJobBtn* was = SelectJob.get()) was->SelectUI(false);
    SelectJob = pick;
    pick->SelectUI(true);
}

void PreamiumDrawItemUI::Touch_SelDrawItem() {
    // One select draw at a time: a press while one is out does nothing.
    if (NetManager::instance().IsPending(NetRequest::SelDrawItem)) return;
    UserMain& user = UserMain::instance();
    const eng::DateTime now = TimeManager::GameNow();
    // The wait blocks the draw only while the time lies ahead and the PrmSelCnt balance is below
    // 1; one remaining count lets the draw through early.
    if (now < user.PrmDrawItemTm() && user.playerPoint(MoneyType::PrmSelCnt) < 1) {
        const eng::TimeSpan left = user.PrmDrawItemTm() - now;
        // Part minutes are cut off: 125.7 minutes left become 125 and read as 2 hours and 5
        // minutes, and less than a minute reads as 0 and 0.
        const int64_t minutes = int64_t(left.totalMinutes());
        const std::string time = StringFormat(TextData::TimeText.get(kHoursMinutes), minutes / 60, minutes % 60);
        PopUpManager::instance().addAlertPopDialog(StringFormat(TextData::GachaUIText.get(kCooldown), time));
        return;
    }
    // Stops here when the balance check fails. Nothing is deducted on this side; the new total
    // comes with the reply.
    if (!user.checkPlayerPoint(MoneyType::GoBell, DefineClass::PRM_DRAWITEM_PRICE)) return;
    const PrmDrawItemJobBtn* species = SelectSpec.get();
    const PrmDrawItemJobBtn* kind = SelectJob.get();
    if (!species || !kind) return;
    const std::string tribe = TextData::TribeTypeText.get(species->value);
    const std::string job = TextData::JobTypeText.get(kind->value);
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(
            PopupType::Choise, "", StringFormat(TextData::GachaUIText.get(kAsk), DefineClass::PRM_DRAWITEM_PRICE, tribe, job),
            ui::Reply(this, [](PreamiumDrawItemUI& s, PopResult r, const PopupParam&) { s.Result_AskBuyPopup(r == PopResult::Yes); })));
}

void PreamiumDrawItemUI::Result_AskBuyPopup(bool yes) {
    // The picks are read again when the answer comes, not remembered from the question, and either
    // may be missing by then.
    const PrmDrawItemJobBtn* species = SelectSpec.get();
    const PrmDrawItemJobBtn* kind = SelectJob.get();
    if (!yes || !species || !kind) return;
    // Checked a second time because the question stood open in between and another request may
    // have gone out.
    if (NetManager::instance().IsPending(NetRequest::SelDrawItem)) return;
    NetManager::instance().SendSelDrawItem(species->value, kind->value, ui::Reply(this, &PreamiumDrawItemUI::Recv_SelDrawITem));
}

void PreamiumDrawItemUI::Recv_SelDrawITem(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    int64_t hero = 0, stones = 0, diamonds = 0;
    const JsonValue* heroV = JsonDecode::member(reply, "MonIdx");
    const JsonValue* stonesV = JsonDecode::member(reply, "SoStn");
    // Both the hero and its stone total have to be readable; with just one of them the reply
    // counts as having no hero.
    const bool haveHero = heroV && JsonDecode::TryToLong(*heroV, hero) && stonesV && JsonDecode::TryToLong(*stonesV, stones);
    const UnitData* record = haveHero ? user.get_UnitData(int32_t(hero)) : nullptr;
    // Read before the new total is stored below, because the card shows the difference: 30 before
    // and a total of 80 give 50. A hero without a record starts from 0.
    const int64_t before = record ? record->piece() : 0;
    // The reply carries the balance after the draw, so it replaces the stored amount instead of
    // being subtracted from it.
    if (const JsonValue* v = JsonDecode::member(reply, "GoBell"); v && JsonDecode::TryToLong(*v, diamonds))
        user.updateSeverPoint(MoneyType::GoBell, diamonds);
    else
        platform::Log::Error("SelDrawItem: the reply has no diamond total");
    // A hero the tables do not know gets no stones and no card, but the balance, the next draw
    // time and the count are still taken over.
    const bool known = haveHero && TableDataManager::instance().Dic_UnitTable.find(int32_t(hero)) != nullptr;
    if (known) user.updateSeverPoint(MoneyType::SoStn, int32_t(hero), stones);
    else platform::Log::Error("SelDrawItem: hero " + std::to_string(hero) + " is no hero of the tables; no card is shown");
    // Stays at MinValue when the reply has no usable time. That is never later than now, so
    // Touch_SelDrawItem sees no wait.
    eng::DateTime next = eng::DateTime::MinValue;
    if (const JsonValue* v = JsonDecode::member(reply, "SelTime"); v && v->is_string() && TimeManager::TimeNullCheck(v->get<std::string>()))
        next = TimeManager::ParseExact(v->get<std::string>());
    user.PrmDrawItemTm(next);
    int64_t left = 0;
    // Without a readable count the stored one is kept.
    if (const JsonValue* v = JsonDecode::member(reply, "SelCnt"); v && JsonDecode::TryToLong(*v, left)) user.PrmDrawItemCnt(int32_t(left));
    // Refreshed after the totals are stored, so the top bar shows the new balance.
    if (TopUIControl* top = UIManager::instance().TopUiCont()) top->userInfoUpdate(TopUIControl::UpdateUserInfo::Money);
    // Closed before NowUiBase is asked below, since this screen would otherwise still be the
    // current one and the cast to UI_Gacha would fail.
    Touch_UiClose();
    if (!known) return;
    // If some other screen is current, the card is skipped; the account values are already stored.
    if (auto* gacha = dynamic_cast<UI_Gacha*>(UIManager::instance().NowUiBase()))
        gacha->set_PrmDrwaItemResult(int32_t(hero), int32_t(stones - before));
}

void PreamiumDrawItemUI::Touch_UiClose() {
    UIManager& ui = UIManager::instance();
    // Released first, so that BringIn_UI acts on the screen left after this one.
    ui.release_UI();
    ui.BringIn_UI();
}

void PreamiumDrawItemUI::Touch_UnitBookList() {
    UIManager& ui = UIManager::instance();
    // The open screens are dismissed before the book is added, so this does not lead back through
    // Touch_UiClose.
    ui.Dismiss_AllUI();
    ui.addUIMenu(UI_InfoType::UnitBookLst);
}

void RegisterPrmDrawItemLayouts() {
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::PrmDrawItemUI), &BuildScreen);
    // The choice button is registered under its own kLayout, the key BringIn instantiates for both
    // rows.
    Layouts::Register(PrmDrawItemJobBtn::kLayout, &BuildJobBtn);
}

namespace {
// Initialised at program start for its effect, which is to add the registration function above to
// the screen layouts.
const bool kLayoutsAdded = AddScreenLayouts("shop/PreamiumDrawItemUI", &RegisterPrmDrawItemLayouts);
}  // namespace
