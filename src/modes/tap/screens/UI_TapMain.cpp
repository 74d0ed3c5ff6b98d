/*
 * Shows the tap skills and sends their level-ups and resets to the server. The builders at the end
 * register the layouts; the first BringIn has Build instantiate the rows and hand each its table
 * row, and later showings only run refreshValue, which has the rows read their numbers from
 * TapManager again. A button press sends a request and changes nothing by itself: the reply
 * handler updates TapManager first and redraws afterwards. Level-ups and resets wait for each
 * other through TapRequestPending.
 */
#include "modes/tap/screens/UI_TapMain.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "modes/tap/TapManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

TapManager& Tap() { return TapManager::instance(); }
int32_t PlayerLv() { return UserMain::instance().playerLv(); }
// Both uses set a number against the player level: a tap's level in its row, and the unspent
// points on the screen.
std::string Pair(int32_t a, int32_t b) { return StringFormat(TextData::StatInfoText[11], a, b); }

// A text through its wrapping label when it has one.
void WrappedText(const eng::Ref<tk::TextMesh>& mesh, const std::string& text) {
    tk::TextMesh* m = mesh.get();
    if (!m) return;
    // The layouts below give the info texts a TextLabel with a maxWidth; writing straight to the
    // mesh there would bypass the wrapping.
    if (TextLabel* label = m->object()->GetComponent<TextLabel>())
        label->setText(text);
    else
        m->setText(text);
}

// The order is that of the rows from top to bottom. The special tap has to stay last, because
// Build takes the last row's button as a tutorial target.
constexpr int32_t kTapIndexes[] = {1, 2, 3};
constexpr const char* kTapFirstJoin = "tap_ui_first_join";
constexpr const char* kLvUpEffect = "UI_Tap_Box_00";

}  // namespace

// Level-ups and resets go out through the same Send_LearnTapSkill, so one check holds back both
// kinds while either is unanswered.
bool TapRequestPending() { return NetManager::instance().IsPending(NetRequest::TapRfnmnt); }

// ================================================================ tap row

void TapSkillListItem::Awake() {
    // The parts are found by name, so these strings must match the node names in BuildTapRow.
    eng::Object* root = object();
    m_skillIcon = ui::Part<tk::Sprite>(root, "m_skillIcon");
    m_TapNameSp = ui::Part<tk::Sprite>(root, "m_TapNameSp");
    m_tapLvInfoText = ui::Part<tk::TextMesh>(root, "m_tapLvInfoText");
    m_useGaugeText = ui::Part<tk::TextMesh>(root, "m_useGaugeText");
    m_tapInfoText = ui::Part<tk::TextMesh>(root, "m_tapInfoText");
    m_tapLvUpBtn = ui::Part<tk::TouchItem>(root, "m_tapLvUpBtn");
    m_tapLvUp10Btn = ui::Part<tk::TouchItem>(root, "m_tapLvUp10Btn");
    ui::Bind(m_tapLvUpBtn, this, [](TapSkillListItem& s) { s.TouchLvUpBtn(1); });
    ui::Bind(m_tapLvUp10Btn, this, [](TapSkillListItem& s) { s.TouchLvUpBtn(10); });
}

void TapSkillListItem::set_TapSkillData(const TapTableData* row) {
    m_pTableData = row;
    if (!row) return;
    // The sprite lists are offset from the tap index: tap 1 takes icon entry 0 and name entry 23,
    // the same pictures BuildTapRow starts with.
    ui::SetSprite(m_skillIcon, TextData::getSpriteName(TextData::TapIDX, row->TapIdx - 1));
    ui::SetSprite(m_TapNameSp, TextData::getSpriteName(TextData::ImageText, row->TapIdx + 22));
    updateData();
}

void TapSkillListItem::updateData() {
    const TapTableData* row = m_pTableData;
    if (!row) return;
    const TapManager& tap = Tap();
    ui::SetText(m_tapLvInfoText, Pair(tap.getSkillLv(row->TapIdx), PlayerLv()));
    ui::SetText(m_useGaugeText,
                StringFormat(TextData::StatInfoText[8], TextData::GlovalText.get(52), tap.getUISkillGauge(row->TapIdx)));
    // getUISkillVal already includes the multiple, so the text shows what one tap does at the cost
    // printed above it.
    WrappedText(m_tapInfoText, row->get_SkillText(tap.getUISkillVal(row->TapIdx)));
    const bool ten = tap.haveTapPoint() >= 10;
    ui::Show(m_tapLvUp10Btn, ten);
    // With 9 points the +10 button is hidden and +1 sits at height 0. From 10 points on, +1 moves
    // up to 25 while +10 stays at −25; the buttons are 44 high, so 50 between centres keeps them
    // from overlapping.
    m_lvUpBtnPos = {kLvUpX, ten ? kLvUpRaisedY : 0.f, kLvUpZ};
    if (eng::Object* btn = ui::ObjectOf(m_tapLvUpBtn)) btn->transform().setLocalPosition(m_lvUpBtnPos);
}

void TapSkillListItem::TouchLvUpBtn(int32_t levels) {
    const TapTableData* row = m_pTableData;
    // The request names absolute levels: a second purchase before the first is answered would
    // name the same levels and the server would take one.
    if (!row || Tap().haveTapPoint() < levels || TapRequestPending()) return;
    // Kept for reciveLvUp, which does not read the reply's body and needs to know how many levels
    // were bought.
    m_nUpNum = levels;
    NetManager::instance().Send_LearnTapSkill(Tap().getLvUpTapInfo(row->TapIdx, levels),
                                              ui::Reply(this, &TapSkillListItem::reciveLvUp));
}

void TapSkillListItem::reciveLvUp(const JsonValue&) {
    const TapTableData* row = m_pTableData;
    if (!row) return;
    SoundManager::instance().playFxSound(SoundIndex::Skill_levup);
    // The level goes in before the refresh, so that whatever is redrawn reads the new points, cost
    // and value.
    Tap().setServerTapSkill(row->TapIdx, m_nUpNum);
    m_nUpNum = 0;
    UIManager::instance().refreshMenuControl();
    EffectManager::instance().addUIOneShotEffect(kLvUpEffect, object(), DefineClass::gUIZFrontPos);
}

// ================================================================ special row

void TapSpSkillListItem::Awake() {
    eng::Object* root = object();
    m_skillIcon = ui::Part<tk::Sprite>(root, "m_skillIcon");
    m_TapName = ui::Part<tk::TextMesh>(root, "m_TapName");
    m_tapInfoText = ui::Part<tk::TextMesh>(root, "m_tapInfoText");
}

void TapSpSkillListItem::set_TapSpSkillData(const TapSpSkillTableData* row) {
    m_pTableData = row;
    if (!row) return;
    // Special tap skill 1 takes entry 0 of its sprite list.
    ui::SetSprite(m_skillIcon, TextData::getSpriteName(TextData::TapSkill, row->TapIdx - 1));
    ui::SetText(m_TapName, row->TapSkNm());
    updateData();
}

void TapSpSkillListItem::updateData() {
    // The strength depends on the level of tap 3, so buying levels of that tap changes the text of
    // these rows, not only its own.
    if (const TapSpSkillTableData* row = m_pTableData) WrappedText(m_tapInfoText, row->get_SkillText(Tap().getSpSkillVal(row->TapIdx)));
}

// ================================================================ screen (96)

void UI_TapMain::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    // Build runs once per screen object. refreshValue follows every time, as the points text is
    // set only there and levels may have changed since the last showing.
    if (!m_bInit) {
        m_bInit = true;
        Build();
    }
    refreshValue();
}

void UI_TapMain::Build() {
    eng::Object* root = object();
    m_haveTapPointTitle = ui::Part<tk::TextMesh>(root, "m_haveTapPointTitle");
    m_tapPointInfoText = ui::Part<tk::TextMesh>(root, "m_tapPointInfoText");
    m_spSkTitleText = ui::Part<tk::TextMesh>(root, "m_spSkTitleText");
    m_spSkInfoText = ui::Part<tk::TextMesh>(root, "m_spSkInfoText");
    m_haveSkPoint = ui::Part<tk::TextMesh>(root, "m_haveSkPoint");
    m_resetBtn = ui::Part<tk::TouchItem>(root, "m_resetBtn");
    m_AtkSkillListTrans = ui::Part(root, "m_AtkSkillListTrans");
    m_tapSpSkillScrollList = ui::Part<tk::ScrollArea>(root, "m_tapSpSkillScrollList");
    // Looked up by path because the list node is a child of the scroll area, not of the root.
    m_spSkillListTrans = ui::Part(root, "m_tapSpSkillScrollList/m_spSkillListTrans");

    ui::SetText(m_haveTapPointTitle, TextData::GlovalText.get(53));
    WrappedText(m_tapPointInfoText, TextData::GlovalText.get(50));
    ui::SetText(m_spSkTitleText, TextData::GlovalText.get(45));
    const std::string spInfo = TextData::GlovalText.get(51);
    WrappedText(m_spSkInfoText, spInfo);
    // Counts the line breaks written in the text, not those added by wrapping: three breaks make
    // four lines and bring font size 17, two breaks keep the layout's size.
    if (std::count(spInfo.begin(), spInfo.end(), TextData::NewLine[0]) + 1 > 3)
        if (tk::TextMesh* m = m_spSkInfoText.get()) m->setFontSize(17);
    ui::Bind(m_resetBtn, this, &UI_TapMain::TouchResetBtn);

    // Without the list node the rows hang on the root, so they still appear, though not at the
    // intended place.
    eng::Object* tapParent = m_AtkSkillListTrans.get() ? m_AtkSkillListTrans.get() : root;
    const TableDataManager& tables = TableDataManager::instance();
    for (size_t k = 0; k < std::size(kTapIndexes); ++k) {
        eng::Object* row = tk::Layouts::Instantiate(TapSkillListItem::kLayout);
        if (!row) continue;
        row->SetParent(tapParent, false);
        // The rows land at 132, 0 and −132, centred on the parent. The place comes from the loop
        // index, so a row that could not be made leaves its gap.
        m_mylistPos = {0.f, kTapRowStep - kTapRowStep * float(k), 0.f};
        row->transform().setLocalPosition(m_mylistPos);
        TapSkillListItem* item = row->GetComponent<TapSkillListItem>();
        item->set_TapSkillData(tables.get_TapSkillTableData(kTapIndexes[k]));
        m_TapTypeItemList.emplace_back(item);
    }
    eng::Object* spParent = m_spSkillListTrans.get() ? m_spSkillListTrans.get() : root;
    int k = 0;
    // Each row keeps a pointer to the table's own entry, hence the loop by reference; a copy would
    // be gone after its pass.
    for (const auto& [index, special] : tables.Dic_TapLimitSkTableData) {
        eng::Object* row = tk::Layouts::Instantiate(TapSpSkillListItem::kLayout);
        if (!row) continue;
        row->SetParent(spParent, false);
        // Heights run 100, −25, −150 and so on. Unlike the rows above, k counts only the rows that
        // were made, so a failed one leaves no gap and adds nothing to the scroll height.
        m_mylistPos = {0.f, kSpRowTop - kSpRowStep * float(k), 0.f};
        row->transform().setLocalPosition(m_mylistPos);
        TapSpSkillListItem* item = row->GetComponent<TapSpSkillListItem>();
        item->set_TapSpSkillData(&special);
        m_SpSkillItemList.emplace_back(item);
        ++k;
    }
    // Four rows give 4 × 125 + 30 = 530 of content in a view 340 high.
    if (tk::ScrollArea* area = m_tapSpSkillScrollList.get()) area->contentHeight = float(k) * kSpRowStep + 30.f;

    Tutorial& tuto = Tutorial::instance();
    // The story does not start here but in reciveSetTabUI, once the server has answered.
    if (tuto.Get_TutoFlagCheck(kFirstVisitBit))
        NetManager::instance().Send_SetTabUI(kFirstVisitBit, ui::Reply(this, &UI_TapMain::reciveSetTabUI));
    tuto.BtnAdd(kTutoPoints, ui::ObjectOf(m_haveSkPoint));
    tuto.BtnAdd(kTutoSpTitle, ui::ObjectOf(m_spSkTitleText));
    // Only with all three rows made is the last one surely the special tap; otherwise the tutorial
    // could point at another skill's button.
    if (m_TapTypeItemList.size() == std::size(kTapIndexes))
        if (TapSkillListItem* special = m_TapTypeItemList.back().get()) tuto.BtnAdd(kTutoSpLvUp, ui::ObjectOf(special->m_tapLvUpBtn));
}

void UI_TapMain::reciveSetTabUI(const JsonValue& reply) {
    // The reply's flags are stored before the story check, so the check runs on the updated
    // account.
    JsonDecode::CheckDecode(UserMain::instance().m_TtlFlg, "TtlFlg", reply);
    Tutorial::instance().TutoStoryStartCheck(kTapFirstJoin);
}

void UI_TapMain::refreshValue() {
    ui::SetText(m_haveSkPoint, Pair(Tap().haveTapPoint(), PlayerLv()));
    for (const auto& row : m_TapTypeItemList)
        if (TapSkillListItem* r = row.get()) r->updateData();
    for (const auto& row : m_SpSkillItemList)
        if (TapSpSkillListItem* r = row.get()) r->updateData();
}

void UI_TapMain::TouchResetBtn() {
    // Nothing spent, nothing to take back.
    if (Tap().haveTapPoint() >= PlayerLv() || TapRequestPending()) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::PopUpText.get(10),
                  ui::Reply(this, [](UI_TapMain& s, PopResult r, const PopupParam&) { s.resetPopResult(r == PopResult::Yes); })));
}

void UI_TapMain::resetPopResult(bool yes) {
    // Asked again because the dialog stands between the press and the answer, and a request may
    // have gone out meanwhile.
    if (!yes || TapRequestPending()) return;
    NetManager::instance().Send_LearnTapSkill(Tap().getResetTapInfo(), ui::Reply(this, &UI_TapMain::reciveReset));
}

void UI_TapMain::reciveReset(const JsonValue&) {
    // The reply's body is not read: loading no record puts the levels at 0, which makes the
    // unspent points equal to the player level.
    Tap().set_TapData();
    refreshValue();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildTapRow() {
    eng::Object* root = eng::Object::Create("TapSkillListItem");
    Layouts::SpriteNode(root, "Back", "CommonBG_41", {0.f, 0.f, 1.f}, 480, 124);
    Layouts::SpriteNode(root, "m_skillIcon", "Tap_0", {-190.f, 0.f, -1.f}, 80, 80);
    // This picture and the icon above are placeholders until set_TapSkillData picks those of the
    // row's tap.
    Layouts::SpriteNode(root, "m_TapNameSp", "ImageText_23", {-80.f, 38.f, -1.f}, 120, 30);
    Layouts::Label(root, "m_tapLvInfoText", {0.f, 50.f, -1.f});
    Layouts::Label(root, "m_useGaugeText", {-140.f, 12.f, -1.f});
    eng::Object* info = Layouts::Label(root, "m_tapInfoText", {-140.f, -16.f, -1.f});
    info->AddComponent<TextLabel>()->maxWidth = 240;
    Layouts::Button(root, "m_tapLvUpBtn", {TapSkillListItem::kLvUpX, 0.f, TapSkillListItem::kLvUpZ}, 100.f, 44.f,
                    "ButtonText_TapUp1");
    Layouts::Button(root, "m_tapLvUp10Btn", {TapSkillListItem::kLvUpX, -25.f, -10.f}, 100.f, 44.f, "ButtonText_TapUp10");
    // Added after its parts, so that Awake finds them whenever it runs; Build relies on finding
    // this component on the root.
    root->AddComponent<TapSkillListItem>();
    return root;
}

eng::Object* BuildSpRow() {
    eng::Object* root = eng::Object::Create("TapSpSkillListItem");
    // At 115 high and a step of 125, neighbouring rows stay 10 apart.
    Layouts::SpriteNode(root, "Back", "CommonBG_41", {0.f, 0.f, 1.f}, 290, 115);
    Layouts::SpriteNode(root, "m_skillIcon", "TapSkill0", {-105.f, 0.f, -1.f}, 64, 64);
    Layouts::Label(root, "m_TapName", {-65.f, 40.f, -1.f});
    eng::Object* info = Layouts::Label(root, "m_tapInfoText", {-65.f, 10.f, -1.f});
    info->AddComponent<TextLabel>()->maxWidth = 200;
    root->AddComponent<TapSpSkillListItem>();
    return root;
}

// The view holds 1024 × 640 of these units once the interface is scaled to the screen.
eng::Object* BuildMain() {
    eng::Object* root = eng::Object::Create("TapMainUI");
    // The points on the left, the three tap skills in the middle, the special tap skills on the right.
    Layouts::SpriteNode(root, "PointBack", "CommonBG_41", {-410.f, -20.f, 1.f}, 190, 500);
    Layouts::Caption(root, "m_haveTapPointTitle", {-410.f, 200.f, -1.f});
    Layouts::Caption(root, "m_haveSkPoint", {-410.f, 165.f, -1.f});
    eng::Object* info = Layouts::Label(root, "m_tapPointInfoText", {-495.f, 130.f, -1.f});
    info->AddComponent<TextLabel>()->maxWidth = 170;
    Layouts::Button(root, "m_resetBtn", {-410.f, -220.f, -1.f}, 160.f, 60.f, "ButtonText_Reset");
    // Measured from their centres, the columns span −505 to −315, −305 to 175 and 195 to 505, so
    // they fit the 1024 width with gaps of 10 and 20. Widening one means moving its neighbours.
    Layouts::Node(root, "m_AtkSkillListTrans", {-65.f, -30.f, -1.f});
    Layouts::SpriteNode(root, "SpBack", "CommonBG_41", {350.f, -20.f, 1.f}, 310, 500);
    Layouts::Caption(root, "m_spSkTitleText", {350.f, 200.f, -1.f});
    eng::Object* spInfo = Layouts::Label(root, "m_spSkInfoText", {200.f, 180.f, -1.f});
    spInfo->AddComponent<TextLabel>()->maxWidth = 295;
    eng::Object* view = Layouts::Node(root, "m_tapSpSkillScrollList", {350.f, -90.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 300.f;
    area->height = 340.f;
    // Must stay a child of the scroll area under this name, since Build looks it up by that path.
    Layouts::Node(view, "m_spSkillListTrans", {0.f, 10.f, 0.f});
    root->AddComponent<UI_TapMain>();
    return root;
}

// The keys are the same kLayout constants that Build passes to Instantiate; a row whose key is not
// registered here would be missing from the screen.
void RegisterTapScreenLayouts() {
    Layouts::Register(UI_TapMain::kLayout, &BuildMain);
    Layouts::Register(TapSkillListItem::kLayout, &BuildTapRow);
    Layouts::Register(TapSpSkillListItem::kLayout, &BuildSpRow);
}

// The value itself is not used: initializing this constant at program start is what hands the
// registration function over.
const bool kLayoutsAdded = AddScreenLayouts("tap/UI_TapMain", &RegisterTapScreenLayouts);

}  // namespace
