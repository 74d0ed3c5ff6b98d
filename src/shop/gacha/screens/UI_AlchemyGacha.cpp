/*
 * Builds the alchemy stone draw screen and its cards from code, sends a paid draw to the server
 * and plays the answer as face-down cards the player turns. A draw button fixes price, currency
 * and count, the checks for bag space and money follow, and the request goes out. The reply
 * becomes cards that fly to their slots and unlock together once the last has landed. One counter
 * ties screen and cards together: it goes up per landing and down per opened card, and at zero OK
 * appears. Drawing again reuses the button's choice, with a lower price for ten.
 */
#include "shop/gacha/screens/UI_AlchemyGacha.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"
#include "player/records/GameData.h"
#include "screens/items/UI_Inventory.h"
#include "shop/gacha/screens/UI_AlchemyGachaProductInfo.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using tk::Layouts;

// Rows of the text tables named at the line ends; a change in a table's order has to be followed
// here.
constexpr int kPowderTitle = 32, kPowderGrade = 47, kDiaTitle = 33, kDiaGrade = 48, kInfoCaption = 40;  // AlchemyUIText
constexpr int kBagFull = 35;         // AlchemyUIText
constexpr int kAskTen = 28;          // PopUpText
constexpr int kLeft = 4;             // TimeText
constexpr int kBannerFormat = 0;     // StatInfoText "{0} {1}"
// Start of a card's flight: y -600 lies under the lower edge of the background, which is 720 high
// around y -40 and so ends at -400.
constexpr eng::Vector3 kCardStart{-15.f, -600.f, -10.f};
constexpr eng::Vector3 kBadgeAt{75.f, 31.f, -1.f};
constexpr eng::Vector3 kInfoAt{0.f, 2.f, -500.f};

// The enum value is the index into the sprite table; a currency past its end gives an empty name
// instead of a read out of bounds.
std::string CurrencySprite(MoneyType type) {
    const size_t i = size_t(type);
    return i < TextData::UserPointSpriteName.size() ? TextData::UserPointSpriteName[i] : std::string();
}

// ---- layouts ----

void DrawButton(eng::Object* parent, const char* name, eng::Vector3 at, MoneyType currency, const char* count) {
    // count is the name of a sprite with the draw count on it, not a number. TxtPrice stays
    // without text until BringIn has worked out the price.
    eng::Object* b = Layouts::Button(parent, name, at, 200.f, 150.f, "Gacha_AlchemyButton");
    Layouts::SpriteNode(b, "CountText", count, {0.f, 40.f, -1.f}, 120, 40);
    Layouts::SpriteNode(b, "PriceIcon", CurrencySprite(currency), {-50.f, -30.f, -1.f}, 32, 32);
    Layouts::Caption(b, "TxtPrice", {10.f, -30.f, -1.f});
}

// Awake finds these nodes by their path, so a renamed or moved node needs the same change there.
// The screen starts with the banner and the result half hidden.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_AlchemyGacha");
    Layouts::SpriteNode(root, "Back", "AlchemyGacha_Back", {0.f, -40.f, 5.f}, 1280, 720);
    eng::Object* gacha = Layouts::Node(root, "GachaObj", {0.f, 0.f, -1.f});
    Layouts::Caption(gacha, "TxtAcmPowderDrawTitle", {-250.f, 110.f, -1.f});
    Layouts::Caption(gacha, "TxtAcmPowderDrawGrade", {-250.f, 70.f, -1.f});
    Layouts::Caption(gacha, "TxtDiaDrawTitle", {250.f, 110.f, -1.f});
    Layouts::Caption(gacha, "TxtDiaDrawGrade", {250.f, 70.f, -1.f});
    DrawButton(gacha, "BtnAcmPwd1", {-350.f, -140.f, 0.f}, MoneyType::AlchemyPowder, "ButtonText_256");
    DrawButton(gacha, "BtnAcmPwd10", {-150.f, -140.f, 0.f}, MoneyType::AlchemyPowder, "ButtonText_106");
    DrawButton(gacha, "BtnDia1", {150.f, -140.f, 0.f}, MoneyType::GoBell, "ButtonText_256");
    DrawButton(gacha, "BtnDia10", {350.f, -140.f, 0.f}, MoneyType::GoBell, "ButtonText_106");
    eng::Object* info = Layouts::Button(gacha, "BtnDrawInfo", {0.f, 185.f, 0.f}, 220.f, 50.f, "CommonButton_02_off");
    Layouts::Caption(info, "TxtDrawInfo", {0.f, 0.f, -1.f});
    eng::Object* banner = Layouts::SpriteNode(gacha, "PerUpEvntObj", "Gacha_EventBanner", {0.f, 10.f, -1.f}, 420, 40);
    Layouts::Caption(banner, "PerUpText", {0.f, 0.f, -1.f});
    banner->SetActive(false);

    eng::Object* result = Layouts::Node(root, "ResultObj", {0.f, 0.f, -20.f});
    Layouts::SpriteNode(result, "Dim", "Common_Dim", {0.f, 0.f, 1.f}, 1280, 800)->GetComponent<tk::Sprite>()->setColor({0.f, 0.f, 0.f, 0.55f});
    // Slots in rows of five, by integer division and remainder: slot 0 is at (-400, 135), and slot
    // 7, column 2 of row 1, is at (0, -70).
    eng::Object* slots = Layouts::Node(result, "AcmGachaItemPos", {0.f, 0.f, 0.f});
    for (int i = 0; i < UI_AlchemyGacha::kSlots; ++i)
        Layouts::Node(slots, "Pos" + std::to_string(i), {-400.f + 200.f * float(i % 5), 135.f - 205.f * float(i / 5), -10.f});
    Layouts::Node(result, "ItemsParent", {0.f, 0.f, -1.f});
    // OK and AllOpen share one place, so they must not be shown together; SetResultOkBtnView swaps
    // them.
    Layouts::Button(result, "BtnOk", {-150.f, -265.f, -30.f}, 200.f, 56.f, "ButtonText_0")->SetActive(false);
    Layouts::Button(result, "BtnAllOpen", {-150.f, -265.f, -30.f}, 200.f, 56.f, "ButtonText_AllOpen")->SetActive(false);
    eng::Object* again = Layouts::Button(result, "BtnReGacha", {150.f, -265.f, -30.f}, 260.f, 56.f, "CommonButton_02_off");
    Layouts::SpriteNode(again, "ImgTextReGacha", "ButtonText_256", {-60.f, 0.f, -1.f}, 120, 40);
    Layouts::SpriteNode(again, "IconReGachaAcmPowder", CurrencySprite(MoneyType::AlchemyPowder), {30.f, 0.f, -1.f}, 30, 30);
    Layouts::SpriteNode(again, "IconReGachaDia", CurrencySprite(MoneyType::GoBell), {30.f, 0.f, -1.f}, 30, 30);
    Layouts::Caption(again, "TxtReGachaPrice", {85.f, 0.f, -1.f});
    Layouts::SpriteNode(again, "TenPerSaleObj", "CommonIcon_96", {115.f, 30.f, -2.f}, 40, 40)->SetActive(false);
    again->SetActive(false);
    result->SetActive(false);
    // The component goes on last, when the nodes its Awake looks up exist.
    root->AddComponent<UI_AlchemyGacha>();
    return root;
}

// Everything that turns hangs under OptionRotObj. BtnOpen hangs on the root instead, so the touch
// area keeps its place and size while the card rotates.
eng::Object* BuildCard() {
    eng::Object* root = eng::Object::Create("AlchemyGachaItem");
    eng::Object* rot = Layouts::Node(root, "OptionRotObj");
    Layouts::SpriteNode(rot, "ImgBg", "Gachya_09_1", {0.f, 0.f, 1.f}, 160, 190);
    Layouts::Node(rot, "ItemIconTr", {0.f, 15.f, -1.f});
    Layouts::Caption(rot, "TxtName", {0.f, -68.f, -1.f});
    eng::Object* cover = Layouts::Node(rot, "OpenCoverObj", {0.f, 0.f, -2.f});
    Layouts::SpriteNode(cover, "ImgCover", "Gachya_09", {0.f, 0.f, 0.f}, 160, 190);
    Layouts::SpriteNode(rot, "GoldOpenCoverEffObj", "Gacha_GoldCover", {0.f, 0.f, -3.f}, 166, 196)->SetActive(false);
    Layouts::SpriteNode(rot, "GoldOpenEffObj", "Gacha_GoldOpen", {0.f, 0.f, -3.f}, 166, 196)->SetActive(false);
    Layouts::SpriteNode(rot, "OpenEff0", "Gacha_OpenEffect_0", {0.f, 0.f, -4.f}, 160, 190)->SetActive(false);
    Layouts::SpriteNode(rot, "OpenEff1", "Gacha_OpenEffect_1", {0.f, 0.f, -4.f}, 160, 190)->SetActive(false);
    Layouts::Button(root, "BtnOpen", {0.f, 0.f, -5.f}, 160.f, 190.f);
    root->AddComponent<AlchemyGachaItem>();
    return root;
}

}  // namespace

// ---------------------------------------------------------------- a card

void AlchemyGachaItem::Awake() {
    // BtnOpen and BoxCollObj come from the same node: hiding BoxCollObj takes the button away with
    // it, which is how a card is locked.
    eng::Object* root = object();
    OptionRotObj = ui::Part(root, "OptionRotObj");
    OpenCoverObj = ui::Part(root, "OptionRotObj/OpenCoverObj");
    ImgCover = ui::Part<tk::Sprite>(root, "OptionRotObj/OpenCoverObj/ImgCover");
    ImgBg = ui::Part<tk::Sprite>(root, "OptionRotObj/ImgBg");
    TxtName = ui::Part<tk::TextMesh>(root, "OptionRotObj/TxtName");
    GoldOpenCoverEffObj = ui::Part(root, "OptionRotObj/GoldOpenCoverEffObj");
    GoldOpenEffObj = ui::Part(root, "OptionRotObj/GoldOpenEffObj");
    OpenEffList = {ui::Part(root, "OptionRotObj/OpenEff0"), ui::Part(root, "OptionRotObj/OpenEff1")};
    BtnOpen = ui::Part<tk::TouchItem>(root, "BtnOpen");
    BoxCollObj = ui::Part(root, "BtnOpen");
}

// Hides just the opening effects. The gold glow on the cover is left alone because SetData decides
// it from the grade, and a hide here could undo that.
void AlchemyGachaItem::Start() {
    ui::Bind(BtnOpen, this, &AlchemyGachaItem::OnClick_Open);
    for (const auto& e : OpenEffList) ui::Show(e, false);
    ui::Show(GoldOpenEffObj, false);
}

// Dresses the card face down for one stone and locks it; the screen unlocks it after the flight.
// del is kept and called when the card has finished turning. Needs the parts from Awake.
void AlchemyGachaItem::SetData(const std::shared_ptr<AlchemyData>& s, std::function<void()> del) {
    openDel = std::move(del);
    stone = s;
    // No stone counts as grade 1. The clamp below keeps the grade in 1 to 6, which SetOpenEff
    // relies on when it uses grade - 1 as a text row.
    int32_t grade = s ? int32_t(s->Grade()) : 1;
    if (grade < 1 || grade > 6) {
        platform::Log::Warning("AlchemyGacha: a stone of grade " + std::to_string(grade) + " takes the look of the nearest grade");
        grade = std::clamp(grade, 1, 6);
    }
    alchemyGrade = grade;
    eng::Object* anchor = ui::Find(object(), "OptionRotObj/ItemIconTr");
    // The icon is made once and reused if the card gets another stone.
    if (!ItemIconObj && anchor) ItemIconObj = UIManager::instance().MakeItemIconObj(anchor, {0.f, 0.f, 0.f});
    if (Item_IconObj* icon = ItemIconObj.get()) {
        icon->set_IconData(MoneyType::Alchemy, s ? s->Index() : 0, nullptr, -1, false);
        icon->hide_HaveNum(true);
        icon->IsAlchemyPopupInfoView(true);
        // Hidden until OpenBack, so that the stone isn't given away before the turn.
        ui::Show(icon->object(), false);
    }
    ui::Show(OpenCoverObj, true);
    // Two thresholds: grades 5 and 6 get the gold effects, while the second card look and opening
    // effect begin at 4. A grade 4 card so has the high look without gold.
    ui::Show(GoldOpenCoverEffObj, alchemyGrade > 4);
    const bool high = alchemyGrade >= 4;
    if (ImgBg) ImgBg->setSpriteName(high ? "Gachya_10_1" : "Gachya_09_1");
    if (ImgCover) ImgCover->setSpriteName(high ? "Gachya_10" : "Gachya_09");
    openEffIdx = high ? 1 : 0;
    SetClickEnabe(false);
}

void AlchemyGachaItem::SetClickEnabe(bool on) { ui::Show(BoxCollObj, on); }

// The cover alone isn't enough: it stays active during the first half of the turn, and without
// m_turning a second press would start the turn again and count the card twice.
bool AlchemyGachaItem::faceDown() const { return OpenCoverObj && OpenCoverObj->activeSelf() && !m_turning; }

// True from the moment AnimationEnd unlocks the card until OpenEnd locks it.
bool AlchemyGachaItem::touchable() const { return BoxCollObj && BoxCollObj->activeSelf(); }

// A single press plays the sound here; OnClick_AllOpen leaves it out because the screen plays it
// once for the whole set.
void AlchemyGachaItem::OnClick_Open() {
    if (!faceDown()) return;
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    Turn();
}

void AlchemyGachaItem::OnClick_AllOpen() {
    if (!faceDown()) return;
    Turn();
}

// Turns in two halves, 0 to 90 degrees and back to 0, chained through the tween callbacks:
// OpenBack changes the faces in the middle, OpenEnd finishes.
void AlchemyGachaItem::Turn() {
    m_turning = true;
    tk::Tween::Play(OptionRotObj.get(), {tk::Tween::Target::Rotation, {0.f, 0.f, 0.f}, {0.f, 90.f, 0.f}, kTurnSeconds, 0.f,
                                         tk::ValueCurve::Linear, {}, ui::Reply(this, &AlchemyGachaItem::OpenBack)});
    SetOpenEff();
}

void AlchemyGachaItem::SetOpenEff() {
    // Grades 1 to 6 read rows 0 to 5 of the table.
    ui::SetText(TxtName, TextData::AlchemyUIText.get(alchemyGrade - 1));
    ui::Show(GoldOpenCoverEffObj, false);
    if (openEffIdx < 0 || openEffIdx > 1) return;
    eng::Object* effect = OpenEffList[size_t(openEffIdx)].get();
    if (!effect) return;
    effect->SetActive(true);
    // The tween below goes from scale 1 to scale 1, so it changes nothing to see and serves as a
    // timer. Its callback holds this Ref rather than the bare pointer, to be able to tell that the
    // effect is gone.
    eng::Ref<eng::Object> shown(effect);
    // The effect goes after its second; the card may be gone by then.
    tk::Tween::Play(effect, {tk::Tween::Target::Scale, {1.f, 1.f, 1.f}, {1.f, 1.f, 1.f}, kEffectSeconds, 0.f,
                             tk::ValueCurve::Linear, {}, [shown] {
                                 if (shown) shown->SetActive(false);
                             }});
}

// At 90 degrees the card stands edge-on, so cover and icon can change places without a visible
// jump.
void AlchemyGachaItem::OpenBack() {
    if (ItemIconObj) ui::Show(ItemIconObj->object(), true);
    ui::Show(OpenCoverObj, false);
    tk::Tween::Play(OptionRotObj.get(), {tk::Tween::Target::Rotation, {0.f, 90.f, 0.f}, {0.f, 0.f, 0.f}, kTurnSeconds, 0.f,
                                         tk::ValueCurve::Linear, {}, ui::Reply(this, &AlchemyGachaItem::OpenEnd)});
}

// The cover is already hidden here, so clearing m_turning doesn't make the card count as face down
// again. The callback comes last, when the card's own state is settled.
void AlchemyGachaItem::OpenEnd() {
    m_turning = false;
    SetClickEnabe(false);
    ui::Show(GoldOpenEffObj, alchemyGrade > 4);
    if (openDel) openDel();
}

// ---------------------------------------------------------------- the screen

std::function<void(std::string_view line)> UI_AlchemyGacha::onTrace;

// Does nothing while no listener is set in onTrace.
void UI_AlchemyGacha::Trace(std::string_view line) {
    if (onTrace) onTrace(line);
}

// Ten percent off, rounded up to a whole unit: 105 gives 94.5 and so 95.
int32_t UI_AlchemyGacha::ReDrawPrice(int32_t price) { return int32_t(std::ceil(float(price) * 0.9f)); }

void UI_AlchemyGacha::Awake() {
    eng::Object* root = object();
    GachaObj = ui::Part(root, "GachaObj");
    ResultObj = ui::Part(root, "ResultObj");
    for (size_t i = 0; i < kButtons.size(); ++i) {
        Btns[i] = ui::Part<tk::TouchItem>(root, kButtons[i]);
        TxtPriceList[i] = ui::Part<tk::TextMesh>(root, std::string(kButtons[i]) + "/TxtPrice");
    }
    TxtAcmPowderDrawTitle = ui::Part<tk::TextMesh>(root, "GachaObj/TxtAcmPowderDrawTitle");
    TxtAcmPowderDrawGrade = ui::Part<tk::TextMesh>(root, "GachaObj/TxtAcmPowderDrawGrade");
    TxtDiaDrawTitle = ui::Part<tk::TextMesh>(root, "GachaObj/TxtDiaDrawTitle");
    TxtDiaDrawGrade = ui::Part<tk::TextMesh>(root, "GachaObj/TxtDiaDrawGrade");
    BtnDrawInfo = ui::Part<tk::TouchItem>(root, "GachaObj/BtnDrawInfo");
    TxtDrawInfo = ui::Part<tk::TextMesh>(root, "GachaObj/BtnDrawInfo/TxtDrawInfo");
    PerUpEvntObj = ui::Part(root, "GachaObj/PerUpEvntObj");
    PerUpText = ui::Part<tk::TextMesh>(root, "GachaObj/PerUpEvntObj/PerUpText");
    ItemsParent = ui::Part(root, "ResultObj/ItemsParent");
    // Cleared first so that a repeated Awake can't double the list. A slot that isn't found still
    // gets its entry, which keeps list index and slot number the same.
    AcmGachaItemPos.clear();
    for (int i = 0; i < kSlots; ++i) AcmGachaItemPos.push_back(ui::Part(root, "ResultObj/AcmGachaItemPos/Pos" + std::to_string(i)));
    BtnOk = ui::Part<tk::TouchItem>(root, "ResultObj/BtnOk");
    BtnAllOpen = ui::Part<tk::TouchItem>(root, "ResultObj/BtnAllOpen");
    BtnReGacha = ui::Part<tk::TouchItem>(root, "ResultObj/BtnReGacha");
    ImgTextReGacha = ui::Part<tk::Sprite>(root, "ResultObj/BtnReGacha/ImgTextReGacha");
    IconReGachaAcmPowder = ui::Part(root, "ResultObj/BtnReGacha/IconReGachaAcmPowder");
    IconReGachaDia = ui::Part(root, "ResultObj/BtnReGacha/IconReGachaDia");
    TxtReGachaPrice = ui::Part<tk::TextMesh>(root, "ResultObj/BtnReGacha/TxtReGachaPrice");
    TenPerSaleObj = ui::Part(root, "ResultObj/BtnReGacha/TenPerSaleObj");
}

// Runs at each showing, but texts, prices, bindings and the first view are set up once, under
// m_bInit. Coming back therefore doesn't switch between the draw and result halves; the rate-up
// banner is looked up afresh.
void UI_AlchemyGacha::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::AcmPwd);
    ui.hide_BotBtn(true);
    if (TopUIControl* top = ui.TopUiCont()) top->userInfoUpdate(TopUIControl::UpdateUserInfo::Money);
    EventManager& events = EventManager::instance();
    if (!m_bInit) {
        m_bInit = true;
        ui::SetText(TxtAcmPowderDrawTitle, TextData::AlchemyUIText.get(kPowderTitle));
        ui::SetText(TxtAcmPowderDrawGrade, TextData::AlchemyUIText.get(kPowderGrade));
        ui::SetText(TxtDiaDrawTitle, TextData::AlchemyUIText.get(kDiaTitle));
        ui::SetText(TxtDiaDrawGrade, TextData::AlchemyUIText.get(kDiaGrade));
        ui::SetText(TxtDrawInfo, TextData::AlchemyUIText.get(kInfoCaption));
        // The sale live now sets the diamond prices for as long as this screen object lives.
        const SysOpConEvtData* sale = events.get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::ACM_DRAWITEM_SALE);
        for (size_t i = 0; i < PriceLst.size(); ++i) {
            const int32_t base = DefineClass::ACM_PWD_DRAW_PRICE[i];
            // The sale's conVal is a percentage off and applies to diamond prices alone. The
            // product is taken in 64 bits and the division drops the fraction: 30 off a price of
            // 55 is 70 * 55 / 100 = 38.
            PriceLst[i] = (sale && kCurrency[i] == MoneyType::GoBell) ? int32_t(int64_t(100 - sale->conVal) * base / 100) : base;
            ui::SetText(TxtPriceList[i], std::to_string(PriceLst[i]));
        }
        for (size_t i = 0; i < Btns.size(); ++i)
            if (tk::TouchItem* b = Btns[i].get()) {
                // i is captured by value, as the handler runs long after the loop has ended.
                ui::Bind(b, this, [i](UI_AlchemyGacha& s) { s.OnClick_Btn(int(i)); });
            }
        ui::Bind(BtnOk, this, &UI_AlchemyGacha::OnClick_Ok);
        ui::Bind(BtnAllOpen, this, &UI_AlchemyGacha::OnClick_AllOpen);
        ui::Bind(BtnReGacha, this, &UI_AlchemyGacha::OnClick_ReGacha);
        ui::Bind(BtnDrawInfo, this, &UI_AlchemyGacha::OnClick_DrawInfo);
        SetGachaView(true);
        // The sale badge goes on the two diamond buttons, since powder prices don't change with
        // the sale.
        Badge(0, int(BtnType::BtnDia1));
        Badge(1, int(BtnType::BtnDia10));
    }
    UpEvntOn = events.get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::ACM_DRAWITEM_PER) != nullptr;
    // Zero makes the next Update write the banner text at once instead of after a full interval.
    UpdateTimer = 0.f;
    ui::Show(PerUpEvntObj, UpEvntOn);
}

// key picks the place where the badge is kept, slot the button it sits on. The badge kept so far
// is handed over with the call and the result replaces it.
void UI_AlchemyGacha::Badge(int key, int slot) {
    tk::TouchItem* button = Btns[size_t(slot)].get();
    if (!button) return;
    eng::Object* kept = dic_evtIconObj[size_t(key)].get();
    dic_evtIconObj[size_t(key)] = EventManager::instance().set_SysOpEventIcon(
        int32_t(Con_Nomal_Idx::ACM_DRAWITEM_SALE), kept, button->object(), kBadgeAt, {1.f, 1.f, 1.f});
}

// Refreshes the banner's remaining time every kBannerSeconds, not per frame. When the event is
// found to be over, the banner goes and UpEvntOn ends the polling until the next BringIn.
void UI_AlchemyGacha::Update() {
    if (!UpEvntOn) return;
    UpdateTimer -= eng::Engine::instance().deltaTime();
    if (UpdateTimer > 0.f) return;
    UpdateTimer = kBannerSeconds;
    const SysOpConEvtData* up = EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::ACM_DRAWITEM_PER);
    if (!up) {
        ui::Show(PerUpEvntObj, false);
        UpEvntOn = false;
        return;
    }
    const TimeManager* clock = TimeManager::instance();
    const std::string left = clock ? clock->TimeLeftString(up->Event_ETime) : std::string();
    ui::SetText(PerUpText, StringFormat(TextDataShared::StatInfoText[kBannerFormat], left, TextData::TimeText.get(kLeft)));
}

void UI_AlchemyGacha::OnClick_Btn(int index) {
    if (index < 0 || index >= int(kCurrency.size())) return;
    // One draw at a time: a second press while one is out does nothing.
    if (NetManager::instance().IsPending(NetRequest::AlchemysDrawItem)) return;
    // These four values describe the draw until another button is pressed; the checks, the request
    // and the draw-again button read them. buyPrice must be set anew here because ReGacha may have
    // left the reduced price in it.
    btnType = index;
    buyPrice = PriceLst[size_t(index)];
    useMoneyType = kCurrency[size_t(index)];
    drawCnt = kCount[size_t(index)];
    SetReGachaBtn();
    CheckUsePoint();
}

// Sets up the draw-again button for the choice just made, before the result half is shown.
void UI_AlchemyGacha::SetReGachaBtn() {
    if (btnType < 0) return;
    ui::Show(TenPerSaleObj, drawCnt != 1);
    ui::Show(IconReGachaAcmPowder, useMoneyType == MoneyType::AlchemyPowder);
    ui::Show(IconReGachaDia, useMoneyType == MoneyType::GoBell);
    const int32_t price = PriceLst[size_t(btnType)];
    // Must follow the same rule as ReGacha, or the button would show a price other than the one
    // sent.
    ui::SetText(TxtReGachaPrice, std::to_string(drawCnt == 10 ? ReDrawPrice(price) : price));
    if (ImgTextReGacha) ImgTextReGacha->setSpriteName(drawCnt == 1 ? "ButtonText_256" : "ButtonText_106");
}

// Gate before each request, for first and repeated draws alike: bag space, then money, then a
// question for the ten-stone diamond draw. The other draws go out without asking. buyPrice has to
// be final before the call, as the check, the question and the request use it.
void UI_AlchemyGacha::CheckUsePoint() {
    UserMain& user = UserMain::instance();
    // A bag at its size stops the draw: with room for 100, 100 stones bring the question whether
    // to go to the inventory, 99 pass.
    if (int64_t(user.GetBagAlchemyDic().size()) >= user.playerPoint(MoneyType::AlchemyBagSize)) {
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop,
            PopupData(PopupType::Choise, "", TextData::AlchemyUIText.get(kBagFull),
                      ui::Reply(this, [](UI_AlchemyGacha& s, PopResult r, const PopupParam&) { s.ResultGoInven(r == PopResult::Yes); })));
        return;
    }
    if (!user.checkPlayerPoint(useMoneyType, buyPrice)) return;
    if (btnType == int(BtnType::BtnDia10)) {
        PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                              PopupData(PopupType::Choise, "", CsFormat(TextData::PopUpText.get(kAskTen), {buyPrice}),
                                                        ui::Reply(this, [](UI_AlchemyGacha& s, PopResult r, const PopupParam&) {
                                                            s.ResultPopupGacha(r == PopResult::Yes);
                                                        })));
        return;
    }
    Send();
}

void UI_AlchemyGacha::ResultGoInven(bool yes) {
    if (!yes) return;
    UIManager& ui = UIManager::instance();
    // This screen is dismissed before the inventory opens on its alchemy tab.
    ui.Dismiss_UI();
    ui.Open<UI_Inventory>({UI_Inventory::Link::AlchemyTab});
}

void UI_AlchemyGacha::ResultPopupGacha(bool yes) {
    if (yes) Send();
}

void UI_AlchemyGacha::Send() {
    // Checked again although the buttons did so, because the question popup lies between the press
    // and this call.
    if (NetManager::instance().IsPending(NetRequest::AlchemysDrawItem)) return;
    // Comes back in AnimationEnd, so a new draw can't be started from here while cards are still
    // flying in.
    ui::Show(BtnReGacha, false);
    Trace("alchemy: draw " + std::to_string(drawCnt) + " kind " + std::to_string(int(useMoneyType)) + " price " +
          std::to_string(buyPrice) + " rand " + std::to_string(reGacha));
    NetManager::instance().SendAlchemysDrawItem(useMoneyType, buyPrice, drawCnt, reGacha,
                                                ui::Reply(this, &UI_AlchemyGacha::ReceiveGacha));
}

// Destroys the cards of the previous draw. Entries whose card is already gone are passed over, and
// the list is emptied so that the next card takes slot 0.
void UI_AlchemyGacha::ClearCards() {
    for (auto it = gachaItemList.rbegin(); it != gachaItemList.rend(); ++it)
        if (AlchemyGachaItem* card = it->get()) eng::Object::Destroy(card->object());
    gachaItemList.clear();
}

// Takes over the new balances and stones and lays out the cards. A missing balance is logged and
// leaves the old figure; the stones are still shown.
void UI_AlchemyGacha::ReceiveGacha(const JsonValue& reply) {
    ui::Show(BtnOk, false);
    ui::Show(BtnAllOpen, false);
    UserMain& user = UserMain::instance();
    int64_t total = 0;
    // The reply carries new totals, not differences, so the value replaces the balance and the
    // price isn't subtracted here.
    if (const JsonValue* v = JsonDecode::member(reply, "GoBell"); v && JsonDecode::TryToLong(*v, total))
        user.updateSeverPoint(MoneyType::GoBell, total);
    else
        platform::Log::Error("AlchemysDrawItem: the reply has no diamond total");
    if (const JsonValue* v = JsonDecode::member(reply, "AcmPwd"); v && JsonDecode::TryToLong(*v, total))
        user.updateSeverPoint(MoneyType::AlchemyPowder, total);
    else
        platform::Log::Error("AlchemysDrawItem: the reply has no alchemy powder total");
    if (TopUIControl* top = UIManager::instance().TopUiCont()) top->userInfoUpdate(TopUIControl::UpdateUserInfo::Money);
    // Both counters must be at zero before the first card is made, since landings are compared
    // with maxItemCnt.
    maxItemCnt = 0;
    openItemCnt = 0;
    ClearCards();
    const JsonValue* rows = JsonDecode::toList("Alchemys", reply);
    const size_t count = rows ? rows->size() : 0;
    // No more cards than were drawn and no more than there are slots: 12 rows for a draw of 10
    // give 10 cards.
    const size_t limit = std::min<size_t>(size_t(drawCnt), AcmGachaItemPos.size());
    if (count > limit)
        platform::Log::Warning("AlchemysDrawItem: " + std::to_string(count) + " stones for a draw of " + std::to_string(drawCnt) +
                               "; the rows past " + std::to_string(limit) + " are left");
    for (size_t i = 0; i < count && i < limit; ++i) {
        const JsonValue& row = (*rows)[i];
        if (!row.is_array() || row.size() < 4) {
            platform::Log::Warning("AlchemysDrawItem: stone row " + std::to_string(i) + " is no stone; it is left");
            continue;
        }
        ++maxItemCnt;
        // A stone already in the bag (by its index) stays as it is; the card shows the one drawn.
        std::shared_ptr<AlchemyData> stone = user.AddBagAlchemy(row);
        // The slot number is the count of cards so far, not the row number, so a skipped row
        // leaves no gap: if row 1 is bad, row 2 takes slot 1.
        MakeGachaItem(stone, int(gachaItemList.size()));
    }
    SetGachaView(false);
    // A reply without stones brings no card: OK is there at once, so the view can be left.
    if (maxItemCnt == 0) SetResultOkBtnView(true);
    if (drawCnt == 10) SoundManager::instance().PlaySound(SoundIndex::Gacha_start);
}

// Makes one card, hooks its finished turn to OnClick_Open and sends it to slot i.
void UI_AlchemyGacha::MakeGachaItem(const std::shared_ptr<AlchemyData>& stone, int i) {
    eng::Object* card = Layouts::Instantiate(AlchemyGachaItem::kLayout);
    if (!card) return;
    card->SetParent(ItemsParent.get(), false);
    card->transform().setLocalPosition(kCardStart);
    card->SetActive(true);
    auto* item = card->GetComponent<AlchemyGachaItem>();
    if (!item) return;
    item->SetData(stone, ui::Reply(this, &UI_AlchemyGacha::OnClick_Open));
    gachaItemList.emplace_back(item);
    const eng::Object* slot = size_t(i) < AcmGachaItemPos.size() ? AcmGachaItemPos[size_t(i)].get() : nullptr;
    // A slot's local position is used under ItemsParent. That fits because both parents sit at the
    // same x and y in ResultObj; moving one of them would shift the cards off their slots.
    const eng::Vector3 to = slot ? slot->transform().localPosition() : kCardStart;
    // The start delay grows with i, so the cards leave one after another.
    tk::Tween::Play(card, {tk::Tween::Target::Position, kCardStart, to, kFlySeconds, kFlyGap * float(i), tk::ValueCurve::EaseInOutExpo,
                           {}, ui::Reply(this, &UI_AlchemyGacha::AnimationEnd)});
}

// Called per landed card. Nothing unlocks before the last one, otherwise an early opening would
// lower openItemCnt while landings still raise it, and the two would never meet.
void UI_AlchemyGacha::AnimationEnd() {
    ++openItemCnt;
    if (openItemCnt != maxItemCnt) return;
    for (const auto& card : gachaItemList)
        if (card) card->SetClickEnabe(true);
    ui::Show(BtnAllOpen, true);
    ui::Show(BtnReGacha, true);
}

// Called by a card at the end of its turn, not at the press. After ten landings the counter stands
// at 10, and the tenth opened card brings it to 0 and OK in place of AllOpen.
void UI_AlchemyGacha::OnClick_Open() {
    --openItemCnt;
    if (openItemCnt <= 0) SetResultOkBtnView(true);
}

void UI_AlchemyGacha::OnClick_AllOpen() {
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    // Cards already open or turning ignore the call through faceDown, so a mix of opened and
    // closed cards is fine.
    for (const auto& card : gachaItemList)
        if (card) card->OnClick_AllOpen();
}

void UI_AlchemyGacha::OnClick_ReGacha() {
    if (NetManager::instance().IsPending(NetRequest::AlchemysDrawItem)) return;
    ReGacha();
}

// Repeats the last choice. The reduced price is worked out from PriceLst, not from buyPrice, so it
// doesn't shrink further each time: 1000 gives 900 on every repeat, not 810. A single draw keeps
// its full price and reGacha as it was.
void UI_AlchemyGacha::ReGacha() {
    if (btnType < 0) return;
    if (drawCnt == 10) {
        reGacha = 2;
        buyPrice = ReDrawPrice(PriceLst[size_t(btnType)]);
    }
    CheckUsePoint();
}

void UI_AlchemyGacha::OnClick_Ok() {
    // Back to a first draw: without this, the next draw from the main buttons would be sent as a
    // repeat at full price. The old cards stay in the hidden half until the next reply clears
    // them.
    reGacha = 1;
    SetGachaView(true);
}

// Each press makes a new panel as a child of this screen, placed well in front of it by kInfoAt.
void UI_AlchemyGacha::OnClick_DrawInfo() {
    eng::Object* panel = Layouts::Instantiate(UI_AlchemyGachaProductInfo::kLayout);
    if (!panel) return;
    panel->SetParent(object(), false);
    panel->transform().setLocalPosition(kInfoAt);
    if (auto* info = panel->GetComponent<UI_AlchemyGachaProductInfo>()) info->SetData();
}

void UI_AlchemyGacha::SetGachaView(bool gacha) {
    ui::Show(GachaObj, gacha);
    ui::Show(ResultObj, !gacha);
}

void UI_AlchemyGacha::SetResultOkBtnView(bool ok) {
    ui::Show(BtnOk, ok);
    ui::Show(BtnAllOpen, !ok);
}

// Leaves an entry for this screen type in the save queue; the chosen button, the price and the
// cards don't go into it.
void UI_AlchemyGacha::Save_UI() {
    m_SaveFormData = UISaveForm(UI_InfoType::AlchemyGacha, 0, 6, {}, {}, {0.f, 0.f, 0.f}, {});
    GameData::UISaveQueue.set(UI_InfoType::AlchemyGacha, m_SaveFormData);
}

// Ties the layout paths to their builders; MakeGachaItem gets its cards through the second one.
void RegisterAlchemyGachaLayouts() {
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::AlchemyGacha), &BuildScreen);
    Layouts::Register(AlchemyGachaItem::kLayout, &BuildCard);
}

namespace {
// The constant exists for its initializer, which hands over the registration function during
// static initialization.
const bool kLayoutsAdded = AddScreenLayouts("shop/UI_AlchemyGacha", &RegisterAlchemyGachaLayouts);
}  // namespace
