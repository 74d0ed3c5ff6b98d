/*
 * Builds and runs the hero detail screen in two forms: the account's own hero, with slots and
 * growth buttons, and a viewer that shows a hero without them. BuildUnitMain lays out the object
 * tree, Awake finds its parts by path, and BringIn picks up GameData::SelectedUnit and draws it.
 * The shown hero is kept in m_UnitData, while the model is loaded from SelectedUnit, so both must
 * be changed together before a redraw. Taps, tab panels and the arrows end in refreshValue, which
 * redraws texts, icons and badges. GameData::bMyUnitFlg tells the two forms apart at run time.
 */
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitBoard.h"
#include "screens/heroes/UnitBoardMain.h"
#include "screens/heroes/SoStone_NaviWindow.h"
#include "screens/heroes/UI_SkinShop.h"
#include "screens/heroes/UI_UnitSkillView.h"
#include "screens/heroes/Unit3DModelPop.h"
#include "screens/heroes/UI_UnitBookList.h"
#include "screens/heroes/UnitCombieBook.h"
#include "screens/heroes/UnitPopup.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "battle/flow/hud/HudLookup.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/PowerUpTimePop.h"
#include "screens/heroes/RebirthPopups.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UI_UnitList.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "screens/heroes/UI_UnitPolishing.h"
#include "screens/heroes/UI_UnitSkill.h"
#include "screens/items/AlchemyRows.h"
#include "screens/items/UI_UnitBagAlchemyInfo.h"
#include "screens/heroes/Unit_CardObj.h"
#include "screens/heroes/UI_UnitStatData.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/Material_IconObj.h"
#include "screens/items/UseExpItem_Window.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/TextReSize.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

// Promotion grades 3..11 carry a plus mark of this number (0: none).
constexpr int kPlusNum[9] = {1, 0, 1, 0, 1, 2, 0, 1, 2};

// The range test guards the table index as well as the meaning: grade 8 reads entry 5 and gives 2,
// while grades 1, 2 and 12 have no entry and give 0, which hides the mark.
int PlusNumber(int grade) { return (grade >= 3 && grade <= 11) ? kPlusNum[grade - 3] : 0; }

// Each colour covers a band of grades, and the plus number counts up inside a band: 6, 7 and 8
// share one colour with plus 0, 1 and 2. Outside 1 to 12 the function returns false and leaves out
// untouched, so the caller must test the result before using the colour.
bool PlateColour(int grade, eng::Color* out) {
    auto rgb = [](int r, int g, int b) { return eng::Color(r / 255.f, g / 255.f, b / 255.f, 1.f); };
    if (grade == 1) *out = rgb(190, 202, 255);
    else if (grade >= 2 && grade <= 3) *out = rgb(34, 161, 0);
    else if (grade >= 4 && grade <= 5) *out = rgb(17, 196, 255);
    else if (grade >= 6 && grade <= 8) *out = rgb(166, 71, 255);
    else if (grade >= 9 && grade <= 11) *out = rgb(255, 222, 0);
    else if (grade == 12) *out = rgb(224, 52, 52);
    else return false;
    return true;
}

// A missing object or one without a TouchItem is passed over in silence. That lets bindOnce run
// the same list of bindings on both trees, although Btn_Out, for one, exists only in the viewer.
void OnClick(eng::Object* o, std::function<void()> fn) {
    if (auto* t = o ? o->GetComponent<tk::TouchItem>() : nullptr) t->AddClick(std::move(fn));
}

void SetTabLook(tk::Sprite* back, tk::Sprite* caption, bool on) {
    if (back) back->setSpriteName(on ? "CommonButton_nOn" : "CommonButton_nOff");
    if (caption) caption->setColor(on ? eng::Color::white() : eng::Color::gray());
}

// Six equipment slots in two columns beside the model, six material slots in a row below it.
void BuildSlots(eng::Object* root) {
    using tk::Layouts;
    // Slot 4, for example, lands in the right column at x -110, y 100. The material slots are 75
    // apart, so the sixth stands at x -87.5, and a caption held to 70 still leaves a gap of 5 to
    // its neighbour.
    eng::Object* slots = Layouts::Node(root, "Slots", {0.f, 0.f, -5.f});
    for (int i = 0; i < 6; ++i) {
        const float x = i < 3 ? -460.f : -110.f;
        const float y = 170.f - 70.f * float(i % 3);
        eng::Object* e = Layouts::Button(slots, "Equip" + std::to_string(i), {x, y, 0.f}, 64.f, 64.f);
        Layouts::SpriteNode(e, "NullBack", "Equip_null_" + std::to_string(i), {0.f, 0.f, 1.f}, 64, 64)->SetActive(false);
        Layouts::Node(e, "TrBack")->transform().setLocalScale({0.7f, 0.7f, 1.f});
        Layouts::SpriteNode(e, "Arrow", "CommonIcon_22", {-25.f, -30.f, -15.f}, 24, 24)->SetActive(false);
        eng::Object* m = Layouts::Button(slots, "Mat" + std::to_string(i), {-462.5f + 75.f * float(i), -80.f, 0.f}, 60.f, 60.f);
        Layouts::Node(m, "MatBack")->transform().setLocalScale({0.75f, 0.75f, 1.f});
        Layouts::SpriteNode(m, "Plus", "CommonIcon_10", {20.f, 20.f, -12.f}, 20, 20)->SetActive(false);
        // A caption as long as "Craftable" shrinks to its slot's width, so neighbours never touch.
        eng::Object* caption = Layouts::Caption(m, "Caption", {0.f, -36.f, -12.f});
        caption->GetComponent<tk::TextMesh>()->setFontSize(14);
        auto* fit = caption->AddComponent<TextReSize>();
        fit->m_nMaxWidth = 70;
        fit->m_nFontSize = 14;
    }
    // The growth buttons lie at the edge of the model's touch area: they stand in front of it.
    for (const char* name : {"m_Btn_Upgrade", "m_Btn_AllEquip", "EvolutionObj"})
        if (eng::Object* o = root->Find(name)) {
            // The touch area sums to a depth of -3 (its parent at -1, itself at -2), so -6 brings
            // these in front of it. Only z changes; x and y stay as BuildUnitMain set them, which
            // is why this runs after those nodes exist.
            eng::Vector3 p = o->transform().localPosition();
            p.z = -6.f;
            o->transform().setLocalPosition(p);
        }
}

// The names given here are a contract with Awake, which looks the same paths up again; renaming or
// moving a node on one side alone leaves that field null. Parts that belong to one form of the
// screen depend on viewer, the rest are shared.
eng::Object* BuildUnitMain(const std::string& rootName, bool viewer) {
    // The view is 1024 x 640 around the centre; the top bar holds the band above y 240.
    using tk::Layouts;
    eng::Object* root = eng::Object::Create(rootName);
    // The hero screen's back is the top bar's; the viewer, shown without the bar, has its own.
    if (viewer) {
        Layouts::Label(root, "Text_InfoViewTitle", {0.f, 280.f, -1.f});
        Layouts::Button(root, "Btn_Out", {-450.f, 260.f, -1.f}, 80.f, 60.f, "Common_Back");
    }
    eng::Object* main = Layouts::Node(root, "m_pUnitMainObj", {-270.f, -10.f, -1.f});
    Layouts::Node(main, "m_UnitTr", {0.f, -150.f, -50.f});
    Layouts::Button(main, "m_TouchArea", {0.f, -10.f, -2.f}, 280.f, 340.f);
    Layouts::Button(main, "m_TouchUnitInfo", {115.f, 130.f, -3.f}, 50.f, 50.f, "Common_Skin");
    Layouts::Button(main, "m_TouchBoard", {115.f, 70.f, -3.f}, 50.f, 50.f, "Common_Board");
    Layouts::Button(main, "m_TouchRelationBtn", {115.f, 10.f, -3.f}, 50.f, 50.f, "Common_Relation");
    Layouts::Node(main, "m_uiStarEffTrans", {0.f, 150.f, -3.f});
    eng::Object* ground = Layouts::Node(main, "m_unitStarGround", {0.f, -160.f, -1.f});
    auto* groundEff = ground->AddComponent<UnitStarGroundEffect>();
    // The ground sprites go into Star in rising order, one for each evolution step, so the index
    // in the list is the star number less one.
    for (int i = 0; i < DefineClass::MAX_UNIT_EVOLUTION_NUM; ++i)
        groundEff->Star.push_back(Layouts::SpriteNode(ground, "Ground" + std::to_string(i + 1),
                                                      "StarGround_" + std::to_string(i + 1), {}, 200, 40));
    Layouts::Node(main, "m_UnitMainBack", {0.f, 0.f, -4.f});
    Layouts::Button(root, "m_PreUnitButton", {-470.f, -10.f, -1.f}, 56.f, 80.f, "Common_ArrowL");
    Layouts::Button(root, "m_NextUnitButton", {-80.f, -10.f, -1.f}, 56.f, 80.f, "Common_ArrowR");
    eng::Object* head = Layouts::Node(root, "Header", {-270.f, 205.f, -1.f});
    Layouts::SpriteNode(head, "m_UnitNameBack", "UnitNameBack", {0.f, 0.f, 1.f}, 300, 44);
    Layouts::Label(head, "m_UnitName", {0.f, 4.f, -2.f})->AddComponent<TextLabel>();
    Layouts::SpriteNode(head, "m_UnitPlusNum", "PlusNum_1", {0.f, -3.f, 1.f}, 30, 30)->SetActive(false);
    Layouts::SpriteNode(head, "m_UnitType", "JobType_0", {-170.f, 0.f, -1.f}, 40, 40);
    Layouts::Label(head, "m_unitLv", {-100.f, -38.f, -1.f});
    Layouts::Label(head, "m_bpText", {80.f, -38.f, -1.f});
    eng::Object* soul = Layouts::Node(root, "SoStone", {-330.f, -285.f, -1.f});
    eng::Object* bar = Layouts::Node(soul, "m_SoStoneBar");
    auto* pb = bar->AddComponent<tk::ProgressBar>();
    // The full width matches the 180 wide Fill sprite made on the next line; the two have to
    // change together. The transcend bar below pairs 150 with 150 in the same way.
    pb->fullWidth = 180;
    pb->setForeground(Layouts::SpriteNode(bar, "Fill", "Common_Bar", {0.f, 0.f, -1.f}, 180, 20)->GetComponent<tk::Sprite>());
    Layouts::Label(soul, "m_HaveSoStone", {0.f, 0.f, -2.f});
    Layouts::Button(soul, "m_Btn_Navigation", {125.f, 0.f, -1.f}, 40.f, 40.f, "Common_Plus");
    Layouts::Node(soul, "m_EvolutionEnableEffect")->SetActive(false);
    eng::Object* any = Layouts::Node(soul, "m_AnySoStoneObj", {-140.f, 0.f, 0.f});
    Layouts::Button(any, "m_AnySoStoneBtn", {}, 40.f, 40.f, "Common_Check");
    eng::Object* evo = Layouts::Node(root, "EvolutionObj", {-300.f, -235.f, -1.f});
    Layouts::Button(evo, "m_Btn_Evolution", {}, 110.f, 44.f, "ButtonText_Evolution");
    // This group takes the same place as EvolutionObj, and its two buttons lie on top of each
    // other as well. SetEvolutionTranscendView picks at most one of the groups and
    // SetTranscendInfo one of the two buttons, so overlapping pieces are not shown at once.
    eng::Object* tr = Layouts::Node(root, "TranscendObj", {-300.f, -235.f, -1.f});
    Layouts::Button(tr, "BtnTranscend", {}, 110.f, 44.f, "ButtonText_Transcend");
    Layouts::Button(tr, "BtnTranscendStoneChange", {}, 110.f, 44.f, "ButtonText_StoneChange");
    eng::Object* tbar = Layouts::Node(tr, "TranscendBar", {210.f, -50.f, 0.f});
    auto* tpb = tbar->AddComponent<tk::ProgressBar>();
    tpb->fullWidth = 150;
    tpb->setForeground(Layouts::SpriteNode(tbar, "Fill", "Common_Bar", {0.f, 0.f, -1.f}, 150, 20)->GetComponent<tk::Sprite>());
    Layouts::Label(tr, "TxtHaveTranscend", {210.f, -50.f, -2.f});
    Layouts::Node(tr, "BtnTranscendEff");
    eng::Object* cnt = Layouts::Node(head, "TranscendCntObj", {-40.f, -38.f, -1.f});
    Layouts::Label(cnt, "TxtTranscendCnt");
    eng::Object* reb = Layouts::Button(root, "m_RebirthBtn", {-180.f, -235.f, -1.f}, 100.f, 44.f);
    Layouts::SpriteNode(reb, "m_RebirthBtnImg", "CommonButton_Reincarnation_Off", {0.f, 0.f, -1.f}, 100, 44);
    Layouts::Button(root, "m_Btn_Upgrade", {-420.f, -235.f, -1.f}, 110.f, 44.f, "ButtonText_Upgrade");
    Layouts::Button(root, "m_Btn_AllEquip", {-460.f, -180.f, -1.f}, 90.f, 40.f, "ButtonText_AllEquip")->SetActive(false);
    Layouts::Button(root, "m_goInvenBtn", {-460.f, -130.f, -1.f}, 50.f, 40.f, "Common_ExpItem");
    // The tabs stand at x 45, 160, 275 and 390. The two "new" badges below are placed by hand 45
    // to the right of their tab's centre, 205 for tab 1 and 320 for tab 2, so they must be moved
    // along when this spacing changes.
    for (int i = 0; i < 4; ++i) {
        eng::Object* b = Layouts::Button(root, "Tab" + std::to_string(i), {45.f + 115.f * float(i), 200.f, -1.f}, 110.f, 44.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 110, 44);
        Layouts::SpriteNode(b, "Caption", "TabText_" + std::to_string(i), {0.f, 0.f, -1.f}, 90, 26);
    }
    Layouts::SpriteNode(root, "m_SkillNewIcon", "Common_New", {205.f, 218.f, -2.f}, 20, 20)->SetActive(false);
    Layouts::SpriteNode(root, "m_PolishingNewIcon", "Common_New", {320.f, 218.f, -2.f}, 20, 20)->SetActive(false);
    // The panels are laid out at their own size and shrunk to 0.9 together here. Each is renamed
    // to the "TabNPanel" form that Awake puts together from the tab index.
    eng::Object* panels = Layouts::Node(root, "Tabs", {255.f, -10.f, -1.f});
    panels->transform().setLocalScale({0.9f, 0.9f, 1.f});
    eng::Object* stat = tk::Layouts::Instantiate(UI_UnitStatData::kLayout);
    if (stat) {
        stat->setName("Tab0Panel");
        stat->transform().SetParent(&panels->transform(), false);
    }
    if (eng::Object* skills = tk::Layouts::Instantiate(UI_UnitSkill::kLayout)) {
        skills->setName("Tab1Panel");
        skills->transform().SetParent(&panels->transform(), false);
    }
    // This panel is not a tab of its own and so gets a different name: set_Tab shows it together
    // with the stats panel of tab 0.
    if (eng::Object* combie = tk::Layouts::Instantiate(UI_UnitCombieData::kLayout)) {
        combie->setName("CombiePanel");
        combie->transform().SetParent(&panels->transform(), false);
        combie->transform().setLocalPosition({-180.f, -200.f, -1.f});
    }
    if (eng::Object* polishing = tk::Layouts::Instantiate(UI_UnitPolishing::kLayout)) {
        polishing->setName("Tab2Panel");
        polishing->transform().SetParent(&panels->transform(), false);
    }
    if (eng::Object* alchemy = tk::Layouts::Instantiate(UI_UnitBagAlchemyInfo::kLayout)) {
        alchemy->setName("Tab3Panel");
        alchemy->transform().SetParent(&panels->transform(), false);
    }
    for (int i = 0; i < 2; ++i) {
        eng::Object* b = Layouts::Button(root, "AlchemyTab" + std::to_string(i), {-10.f, 150.f - 70.f * float(i), -1.f}, 50.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 50, 50);
        Layouts::SpriteNode(b, "Caption", "AlchemyTabText_" + std::to_string(i), {0.f, 0.f, -1.f}, 40, 26);
        Layouts::Node(root, "StatAlchemyInfo" + std::to_string(i), {0.f, 0.f, -1.f});
    }
    // The node was made by the last turn of the loop above, so the lookup has to come after it.
    // The option rows are built before the component that works on them is added.
    eng::Object* summary = root->Find("StatAlchemyInfo1");
    BuildAlchemyOptionInfo(summary);
    summary->AddComponent<UI_UnitAlchemyOptionInfo>();
    if (!viewer) BuildSlots(root);
    // The screen's component goes on last, when the children that Awake looks up by path are all
    // in place.
    root->AddComponent<UI_UnitMain>();
    return root;
}

}  // namespace

// Fields stay null where the tree has no such node, as with the title and Btn_Out outside the
// viewer, so later code tests a field before it calls through it. The equipment and material slots
// are looked up separately by bindSlots.
void UI_UnitMain::Awake() {
    eng::Object* r = object();
    m_pUnitMainObj = r->Find("m_pUnitMainObj");
    m_UnitTr = r->Find("m_pUnitMainObj/m_UnitTr");
    m_TouchArea = r->Find("m_pUnitMainObj/m_TouchArea");
    m_TouchUnitInfo = r->Find("m_pUnitMainObj/m_TouchUnitInfo");
    m_TouchBoard = r->Find("m_pUnitMainObj/m_TouchBoard");
    m_TouchRelationBtn = r->Find("m_pUnitMainObj/m_TouchRelationBtn");
    m_uiStarEffTrans = r->Find("m_pUnitMainObj/m_uiStarEffTrans");
    m_unitStarGround = Part<UnitStarGroundEffect>(r, "m_pUnitMainObj/m_unitStarGround");
    m_UnitMainBack = r->Find("m_pUnitMainObj/m_UnitMainBack");
    m_PreUnitButton = r->Find("m_PreUnitButton");
    m_NextUnitButton = r->Find("m_NextUnitButton");
    m_UnitNameBack = Part<tk::Sprite>(r, "Header/m_UnitNameBack");
    m_UnitName = Part<TextLabel>(r, "Header/m_UnitName");
    m_UnitPlusNum = Part<tk::Sprite>(r, "Header/m_UnitPlusNum");
    m_UnitType = Part<tk::Sprite>(r, "Header/m_UnitType");
    m_unitLv = Part<tk::TextMesh>(r, "Header/m_unitLv");
    m_bpText = Part<tk::TextMesh>(r, "Header/m_bpText");
    TranscendCntObj = r->Find("Header/TranscendCntObj");
    TxtTranscendCnt = Part<tk::TextMesh>(r, "Header/TranscendCntObj/TxtTranscendCnt");
    m_SoStoneBar = Part<tk::ProgressBar>(r, "SoStone/m_SoStoneBar");
    m_HaveSoStone = Part<tk::TextMesh>(r, "SoStone/m_HaveSoStone");
    m_Btn_Navigation = r->Find("SoStone/m_Btn_Navigation");
    m_EvolutionEnableEffect = r->Find("SoStone/m_EvolutionEnableEffect");
    m_AnySoStoneObj = r->Find("SoStone/m_AnySoStoneObj");
    m_AnySoStoneBtn = r->Find("SoStone/m_AnySoStoneObj/m_AnySoStoneBtn");
    EvolutionObj = r->Find("EvolutionObj");
    m_Btn_Evolution = r->Find("EvolutionObj/m_Btn_Evolution");
    TranscendObj = r->Find("TranscendObj");
    BtnTranscend = r->Find("TranscendObj/BtnTranscend");
    BtnTranscendStoneChange = r->Find("TranscendObj/BtnTranscendStoneChange");
    TranscendBar = Part<tk::ProgressBar>(r, "TranscendObj/TranscendBar");
    TxtHaveTranscend = Part<tk::TextMesh>(r, "TranscendObj/TxtHaveTranscend");
    BtnTranscendEff = r->Find("TranscendObj/BtnTranscendEff");
    m_RebirthBtn = r->Find("m_RebirthBtn");
    m_RebirthBtnImg = Part<tk::Sprite>(r, "m_RebirthBtn/m_RebirthBtnImg");
    m_Btn_Upgrade = r->Find("m_Btn_Upgrade");
    m_Btn_AllEquip = r->Find("m_Btn_AllEquip");
    m_goInvenBtn = r->Find("m_goInvenBtn");
    m_SkillNewIcon = r->Find("m_SkillNewIcon");
    m_PolishingNewIcon = r->Find("m_PolishingNewIcon");
    Text_InfoViewTitle = Part<tk::TextMesh>(r, "Text_InfoViewTitle");
    Btn_Out = r->Find("Btn_Out");
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = "Tab" + std::to_string(i);
        m_aBtn_Tab[i] = r->Find(n);
        m_aSp_Tab[i] = Part<tk::Sprite>(r, n + "/Back");
        m_aSp_TabText[i] = Part<tk::Sprite>(r, n + "/Caption");
        m_aTabObj[i] = r->Find("Tabs/" + n + "Panel");
        // The four panels are driven through their shared base class, so the screen can
        // initialise, refresh and release a tab without knowing its type. The entry stays null if
        // the panel is absent or lacks such a component.
        m_aTab[i] = m_aTabObj[i] ? m_aTabObj[i]->GetComponent<UI_UnitMainBase>() : nullptr;
    }
    for (size_t i = 0; i < 2; ++i) {
        const std::string n = "AlchemyTab" + std::to_string(i);
        AlchemyTabBtns[i] = r->Find(n);
        AlchemyTabBtnBg[i] = Part<tk::Sprite>(r, n + "/Back");
        AlchemyTabText[i] = Part<tk::Sprite>(r, n + "/Caption");
        StatAlchemyInfo[i] = r->Find("StatAlchemyInfo" + std::to_string(i));
    }
    uiUnitAlchemyOptionInfo = Part<UI_UnitAlchemyOptionInfo>(r, "StatAlchemyInfo1");
    m_CombieData = Part<UI_UnitCombieData>(r, "Tabs/CombiePanel");
    bindSlots();
}

// Called from the first BringIn and then barred by m_bInit, because the screen can be brought in
// many times and the handlers should be added once. The lambdas capture this, except the one on
// Btn_Out, which needs only the UI manager.
void UI_UnitMain::bindOnce() {
    if (Text_InfoViewTitle) Text_InfoViewTitle->setText(TextData::RebirthText.get(4));
    OnClick(Btn_Out.get(), [] {
        UIManager::instance().release_UI();
        UIManager::instance().BringIn_UI();
    });
    OnClick(m_RebirthBtn.get(), [this] { TouchRebirthBtn(); });
    OnClick(m_AnySoStoneBtn.get(), [this] { TouchAnySoulStoneBtnUI(); });
    OnClick(m_PreUnitButton.get(), [this] { setNextUnit(true); });
    OnClick(m_NextUnitButton.get(), [this] { setNextUnit(false); });
    for (int i = 0; i < 4; ++i) OnClick(m_aBtn_Tab[size_t(i)].get(), [this, i] { Select_Tab(i); });
    OnClick(m_Btn_Navigation.get(), [this] { Navigation(); });
    for (int i = 0; i < 2; ++i) OnClick(AlchemyTabBtns[size_t(i)].get(), [this, i] { OnClick_AlchemyTab(i); });
    // The model area listens to press and release instead of a click, since the same gesture may
    // be a drag that turns the model or a tap that opens the large view. touch_Up decides between
    // them.
    if (auto* t = m_TouchArea ? m_TouchArea->GetComponent<tk::TouchItem>() : nullptr) {
        t->AddPress([this] { touch_Down(); });
        t->AddRelease([this] { touch_Up(); });
    }
    OnClick(m_Btn_Upgrade.get(), [this] { Upgrade(); });
    OnClick(m_Btn_Evolution.get(), [this] { Evolution(); });
    OnClick(m_TouchUnitInfo.get(), [this] { Touch_UnitBigPop(); });
    OnClick(m_TouchBoard.get(), [this] { Touch_UnitBoard(); });
    OnClick(m_TouchRelationBtn.get(), [this] { Touch_RelationBtn(); });
    OnClick(m_Btn_AllEquip.get(), [this] { AllEquip(); });
    OnClick(m_goInvenBtn.get(), [this] { GoInvenUI(); });
    OnClick(BtnTranscend.get(), [this] { OnClick_Transcend(); });
    OnClick(BtnTranscendStoneChange.get(), [this] { OnClick_TranscendStoneChange(); });
    TutoManager& tuto = TutoManager::instance();
    if (m_Btn_Upgrade) tuto.BtnAdd(13, m_Btn_Upgrade.get());
    // Tabs 1, 2 and 3 are registered with the tutorial under ids 25, 26 and 27; tab 0 is left out.
    for (int i = 1; i <= 3; ++i)
        if (m_aBtn_Tab[size_t(i)]) tuto.BtnAdd(24 + i, m_aBtn_Tab[size_t(i)].get());
    if (m_Btn_Evolution) tuto.BtnAdd(55, m_Btn_Evolution.get());
}

// Runs on first opening and again each time the screen returns to the front. With a new hero it
// does the full opening on the stats tab; with the same hero it keeps the tab and renews only what
// may have changed meanwhile, such as stones, level and badges.
void UI_UnitMain::BringIn() {
    UIBase::BringIn();
    // This has to be settled first: the top bar below, set_Tab, refreshValue and the power popup
    // all read the flag to tell the account's own hero from a viewed one.
    GameData::bMyUnitFlg = uiInfoType() != UI_InfoType::UnitViewrUI;
    if (!m_bInit) {
        m_bInit = true;
        bindOnce();
    }
    UIManager& ui = UIManager::instance();
    if (GameData::bMyUnitFlg) ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    else ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    if (m_UnitData != GameData::SelectedUnit) {
        if (!GameData::SelectedUnit) return;
        m_CurrentTab = UnitStat;
        m_UnitData = GameData::SelectedUnit;
        set_UnitData(true);
        set_EquipmentIcon();
        set_MaterialIcon();
        set_Tab();
        alchemyCurrentTab = UnitBasicInfo;
        SetAlchemyTab();
        // The summary is switched on just while it takes its data and then off again. Which of the
        // two alchemy blocks is finally visible is decided by SetAlchemyTab at the end of
        // refreshValue.
        if (uiUnitAlchemyOptionInfo) {
            eng::Object* o = uiUnitAlchemyOptionInfo->object();
            o->SetActive(true);
            uiUnitAlchemyOptionInfo->SetData();
            o->SetActive(false);
        }
    }
    if (!m_UnitData) return;
    SetEvolutionTranscendView();
    set_SoStoneBar();
    SetTranscendInfo();
    refreshValue();
}

// Puts the mark 17 beyond half the width of the name, so a name 120 wide gives x 77. The width
// depends on text and font size, so this must be called again after either changes, as
// refreshValue does.
void UI_UnitMain::placePlusMark() {
    if (!m_UnitPlusNum || !m_UnitName) return;
    const float w = m_UnitName->GetWidthSize();
    m_UnitPlusNum->object()->transform().setLocalPosition({w * 0.5f + 17.f, -3.f, 1.f});
}

// Draws what depends on the hero and its growth: plate, job, stars, power and model. With
// bUnitChange the model is loaded anew; without it the standing model stays and at most plays its
// victory pose. The name and level text are left to refreshValue.
void UI_UnitMain::set_UnitData(bool bUnitChange) {
    if (!m_UnitData) return;
    const UnitData& u = *m_UnitData;
    const UnitTableData* row = u.unitTableData();
    const int g = u.upgradeNum();
    const int n = PlusNumber(g);
    if (m_UnitPlusNum) {
        Show(m_UnitPlusNum->object(), n != 0);
        if (n != 0) {
            m_UnitPlusNum->setSpriteName(CsFormat("PlusNum_{0}", {n}));
            if (m_UnitName) m_UnitName->object()->transform().setLocalPosition({5.f, 1.f, -2.f});
            placePlusMark();
        }
    }
    if (m_UnitType && row) m_UnitType->setSpriteName(CsFormat("JobType_{0}", {int(row->attackType)}));
    eng::Color plate;
    if (m_UnitNameBack && PlateColour(g, &plate)) m_UnitNameBack->setColor(plate);
    if (bUnitChange) {
        releaseModel();
        loadModel();
    } else if (m_UnitObj) {
        // Idle is queued, so it follows the victory pose instead of cutting it off. playPose is a
        // one-time request: it is cleared here, or in unitLoadComDel when the model had to be
        // loaded first.
        if (auto* anim = m_UnitObj->GetComponent<eng::Animation>()) {
            if (playPose) anim->CrossFade("Victory");
            anim->PlayQueued("Idle");
        }
        playPose = false;
    }
    // The star effect is made once and then kept, with SetStar adjusting the count. Its kind
    // depends on whether the hero was ever reborn, so setNextUnit drops it when that changes and
    // this block builds the other kind.
    if (!m_pUnitStarEff && m_uiStarEffTrans) {
        if (eng::Object* eff = EffectManager::instance().addUIOneShotEffect(
                u.rebirthCnt() > 0 ? "UI_RebirthStarTrans" : "UI_StarTrans", m_uiStarEffTrans.get(), {0.f, 0.f, 0.f}))
            m_pUnitStarEff = eff->GetComponent<UnitStarEffUI>();
    }
    if (m_pUnitStarEff) m_pUnitStarEff->SetStar(u.evolutionNum());
    if (m_unitStarGround) m_unitStarGround->SetStar(u.evolutionNum());
    if (m_bpText) m_bpText->setText(std::to_string(u.power()));
    Show(m_TouchUnitInfo.get(), row && row->getSkinList().size() > 1);
    Show(m_Btn_AllEquip.get(), check_AllEquip());
}

// Destroys the model, then hands back its asset by the remembered name. Clearing the name also
// turns away a load still under way, because unitLoadComDel compares the name it receives with
// this one. It can be called with no model present.
void UI_UnitMain::releaseModel() {
    if (m_UnitObj) eng::Object::Destroy(m_UnitObj.get());
    m_UnitObj = nullptr;
    if (!m_UnitAssetName.empty()) AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

// Reads SelectedUnit, not m_UnitData, so a switch has to set SelectedUnit before it gets here. The
// name is stored before the request, since the callback checks against it. Call releaseModel
// first, or the old asset's name is overwritten and never handed back.
void UI_UnitMain::loadModel() {
    if (!GameData::SelectedUnit) return;
    m_UnitAssetName = std::to_string(GameData::SelectedUnit->assetID());
    AssetManager::instance().LoadUnit(m_UnitAssetName, [this](const std::string& name) { unitLoadComDel(name); });
}

// The second half of the test covers switching from hero A to B and back to A while loads are
// pending: the first answer for A builds the model, and the second finds m_UnitObj set and is
// dropped, so no two models stand in the same place.
void UI_UnitMain::unitLoadComDel(const std::string& name) {
    // A switch may have asked for another model before this one came back.
    if (name != m_UnitAssetName || m_UnitObj) return;
    m_UnitObj = UnitManager::instance().make_GUIUnit(name, {0.f, 0.f, 0.f}, {0.f, 180.f, 0.f},
                                                     m_UnitTr ? &m_UnitTr->transform() : nullptr, "GUI", false);
    if (m_UnitObj) {
        if (auto* anim = m_UnitObj->GetComponent<eng::Animation>()) {
            if (playPose) anim->CrossFade("Victory");
            anim->PlayQueued("Idle");
        }
        if (m_UnitData && m_UnitData->rebirthCnt() > 0) UtilMain::set_Wing(m_UnitObj.get(), true);
    }
    playPose = false;
}

// Applies m_CurrentTab to the whole screen: look, panels, model and the panel's start. It uses the
// value as an array index unchecked, so whoever sets m_CurrentTab must keep it within 0 to 3, as
// Select_Tab does.
void UI_UnitMain::set_Tab() {
    Show(m_PreUnitButton.get(), true);
    Show(m_NextUnitButton.get(), true);
    Show(m_UnitTr.get(), true);
    for (size_t i = 0; i < 4; ++i) {
        const bool on = int(i) == m_CurrentTab;
        SetTabLook(m_aSp_Tab[i].get(), m_aSp_TabText[i].get(), on);
        Show(m_aTabObj[i].get(), on);
    }
    UI_UnitMainBase* current = m_aTab[size_t(m_CurrentTab)];
    // On the account's own skill tab the model group is handed to the panel, which gets to manage
    // it; the other cases show the group and the slots here.
    if (m_CurrentTab == UnitSkill && GameData::bMyUnitFlg) {
        if (current) current->set_UnitMainObj(m_pUnitMainObj.get());
    } else {
        if (m_CurrentTab == UnitAlchemy) Show(m_UnitTr.get(), false);
        Show(m_pUnitMainObj.get(), true);
        Show(object()->Find("Slots"), true);
    }
    // The viewer ties the alchemy blocks to the main tab: stats brings up block 0, alchemy block
    // 1, and there the model hidden just above is shown again. For the account's own hero, showing
    // a tab other than alchemy releases the alchemy panel.
    if (!GameData::bMyUnitFlg) {
        if (m_CurrentTab == UnitStat) {
            Show(m_aTabObj[0].get(), true);
            OnClick_AlchemyTab(0);
        } else if (m_CurrentTab == UnitAlchemy) {
            OnClick_AlchemyTab(1);
            Show(m_UnitTr.get(), true);
        }
    } else if (m_CurrentTab != UnitAlchemy && m_aTab[3]) {
        m_aTab[3]->Release();
    }
    // Both blocks are on while the panels initialise; SetAlchemyTab at the end leaves just the
    // chosen one visible.
    for (const eng::Ref<eng::Object>& o : StatAlchemyInfo) Show(o.get(), true);
    // The panel receives refreshValue as its callback, so a change made inside a tab can renew the
    // header, slots and badges outside it.
    if (current) current->Initialize([this] { refreshValue(); });
    if (m_CombieData) {
        Show(m_CombieData->object(), m_CurrentTab == UnitStat);
        if (m_CurrentTab == UnitStat) m_CombieData->Initialize([this] { refreshValue(); });
    }
    SetAlchemyTab();
}

// Pressing the tab already open does nothing, which spares the panel a second Initialize and keeps
// its state.
void UI_UnitMain::Select_Tab(int index) {
    if (index < 0 || index > 3 || index == m_CurrentTab) return;
    m_CurrentTab = index;
    set_Tab();
}

void UI_UnitMain::SetAlchemyTab() {
    for (size_t i = 0; i < 2; ++i) {
        const bool on = int(i) == alchemyCurrentTab;
        SetTabLook(AlchemyTabBtnBg[i].get(), AlchemyTabText[i].get(), on);
        Show(StatAlchemyInfo[i].get(), on);
    }
}

void UI_UnitMain::OnClick_AlchemyTab(int index) {
    if (index < 0 || index > 1 || index == alchemyCurrentTab) return;
    alchemyCurrentTab = index;
    SetAlchemyTab();
}

// Redraws everything that can change while the same hero stays on screen. It serves as the
// callback of the tab panels as well as the last step of BringIn and setNextUnit, so it must cope
// with being called repeatedly and with no model loaded.
void UI_UnitMain::refreshValue() {
    UIBase::refreshValue();
    if (!m_UnitData) return;
    UnitData& u = *m_UnitData;
    make_PowerUpPopup(u);
    for (const eng::Ref<eng::Object>& o : StatAlchemyInfo) Show(o.get(), true);
    m_PreUnitStatData = u.get_UnitStatData();
    u.check_ActiveAction();
    refresh_EquipmentIcon();
    // m_bTapRefresh is set by setNextUnit right before its call here and reverses the first
    // argument for that one pass. It is cleared below, so later refreshes are ordinary ones again.
    refresh_MaterialIcon(!m_bTapRefresh, true);
    if (UI_UnitMainBase* tab = m_aTab[size_t(m_CurrentTab)]) tab->Refresh();
    if (m_CombieData && m_CurrentTab == UnitStat) m_CombieData->Refresh();
    m_bTapRefresh = false;
    // The asset id follows the hero's current look, so a changed id means the model on screen is
    // out of date and is exchanged. While a load is pending m_UnitObj is null and nothing is
    // restarted.
    if (m_UnitObj && GameData::SelectedUnit && m_UnitAssetName != std::to_string(GameData::SelectedUnit->assetID())) {
        releaseModel();
        loadModel();
    }
    if (m_unitLv) {
        m_unitLv->setColor(u.TranscendCount() < 1 ? eng::Color::white() : eng::Color::red());
        m_unitLv->setText(CsFormat(TextData::StatInfoText[16], {u.level()}));
    }
    const UnitTableData* row = u.unitTableData();
    if (m_UnitName && row) {
        const auto& skins = row->getSkinList();
        // A negative skin number is read as 0, since a cast to size_t would turn it into a huge
        // index. A number past the end of the list gives an empty name.
        const size_t skin = size_t(std::max(0, u.useSkinNo()));
        const std::string name = skin < skins.size() ? skins[skin].m_skinName : std::string();
        tk::TextMesh* mesh = m_UnitName->object()->GetComponent<tk::TextMesh>();
        // The size goes back to normal first, because the hero shown before may have had a
        // two-line name in the small font. If the new name contains a line break, the size is
        // reduced and the text set once more, before placePlusMark measures it.
        if (mesh) mesh->setFontSize(m_nNormalFontSize);
        m_UnitName->setText(name);
        if (mesh && name.find('\n') != std::string::npos) {
            mesh->setFontSize(m_nSmallFontSize);
            m_UnitName->setText(name);
        }
    }
    placePlusMark();
    if (m_bpText) m_bpText->setText(std::to_string(u.power()));
    const UnitTableData* selRow = GameData::SelectedUnit ? GameData::SelectedUnit->unitTableData() : nullptr;
    Show(m_TouchUnitInfo.get(), selRow && selRow->getSkinList().size() > 1);
    Show(m_Btn_AllEquip.get(), check_AllEquip());
    refresh_SkillOnIcon();
    refresh_PuslishingOnIcon();
    SetAlchemyTab();
    reset_RebirthBtn();
}

// Moves to the neighbour in the hero list while keeping the open tab. Without an owned hero in the
// list nothing is touched, because the search comes before the model is released.
void UI_UnitMain::setNextUnit(bool previous) {
    if (!m_UnitData) return;
    const int direction = previous ? -1 : 1;
    UnitData* next = getNextUnitData(direction);
    if (!next) {
        platform::Log::Info("hero main: the hero list holds no owned hero; the hero shown stays");
        return;
    }
    releaseModel();
    // Read before m_UnitData moves on, as the old hero's count is needed for the comparison. Going
    // from 0 to 2 rebirths drops the star effect so that set_UnitData builds the other kind; going
    // from 1 to 2 keeps it.
    const int oldRebirth = m_UnitData->rebirthCnt();
    GameData::SelectedUnit = next;
    if ((next->rebirthCnt() > 0) != (oldRebirth > 0) && m_pUnitStarEff) {
        eng::Object::Destroy(m_pUnitStarEff->object());
        m_pUnitStarEff = nullptr;
    }
    m_UnitData = next;
    for (const eng::Ref<eng::Object>& o : StatAlchemyInfo) Show(o.get(), true);
    SetEvolutionTranscendView();
    set_UnitData(true);
    set_SoStoneBar();
    SetTranscendInfo();
    UI_UnitMainBase* tab = m_aTab[size_t(m_CurrentTab)];
    // The alchemy panel is started anew for the other hero; the remaining tabs get by with a
    // refresh.
    if (m_CurrentTab == UnitAlchemy && tab) tab->Initialize([this] { refreshValue(); });
    if (tab) tab->Refresh();
    m_bTapRefresh = true;
    refreshValue();
    if (uiUnitAlchemyOptionInfo) uiUnitAlchemyOptionInfo->RefreshData();
    // With the popup already open this call does not make another: Touch_RelationBtn then just
    // refreshes it for the new hero.
    if (unitPartyCombiePopup) Touch_RelationBtn();
    SetAlchemyTab();
}

// Walks the cards in the order the list screen sorted them, wraps at both ends and skips heroes
// not owned. In a list of five, going forward from index 4 continues at 0. The last step comes
// back to the start, so a single owned hero is its own neighbour. A hero not in the list is
// treated as standing at index 0.
UnitData* UI_UnitMain::getNextUnitData(int direction) const {
    const auto& list = GameData::m_aUnitList;
    const int count = int(list.size());
    int i = 0;
    for (int k = 0; k < count; ++k)
        if (const Unit_CardObj* card = list[size_t(k)].get(); card && card->m_Data == m_UnitData) {
            i = k;
            break;
        }
    // At most one full turn: a list without an owned hero has no answer.
    for (int step = 0; step < count; ++step) {
        i += direction;
        if (i < 0) i = count - 1;
        if (i >= count) i = 0;
        const Unit_CardObj* card = list[size_t(i)].get();
        if (card && card->m_bIsHave && card->m_Data) return card->m_Data;
    }
    return nullptr;
}

// Every press starts out as a tap; touch_Update, which runs until the release, withdraws that once
// the pointer has clearly moved.
void UI_UnitMain::touch_Down() {
    UIManager::instance().touchMoveTime = 0.f;
    tk::UIInput::AddInputUpdate(this, [this] { touch_Update(); });
    m_bPopUp = true;
}

// d turns the model and m decides whether the gesture is still a tap. With a mouse the two are
// equal, so any sideways movement makes it a drag. With a finger the model turns at once, but the
// tap is given up only after more than 0.2 seconds of movement: at 0.06 seconds a frame the third
// moving frame stands at 0.18, the fourth at 0.24. A pause starts the count again.
void UI_UnitMain::touch_Update() {
    const eng::Input& in = eng::Input::instance();
    float d = 0.f, m = 0.f;
    UIManager& ui = UIManager::instance();
    if (in.touchCount() == 0) {
        d = -in.pointerDelta().x;
        m = d;
    } else {
        const eng::Touch& t = in.GetTouch(0);
        d = -t.deltaPosition.x;
        if (t.phase == eng::TouchPhase::Moved) {
            ui.touchMoveTime += eng::Engine::instance().deltaTime();
            m = ui.touchMoveTime > 0.2f ? d : 0.f;
        } else {
            ui.touchMoveTime = 0.f;
            m = 0.f;
        }
    }
    if (d != 0.f && m_UnitTr) {
        eng::Transform& t = m_UnitTr->transform();
        t.setLocalRotation(t.localRotation() * eng::Quaternion::AngleAxis(d * 10.f, eng::Vector3::up()));
    }
    // Never set back to true here, so a drag that ends with a still finger does not open the large
    // view.
    if (m != 0.f) m_bPopUp = false;
}

void UI_UnitMain::touch_Up() {
    tk::UIInput::RemoveInputUpdate(this);
    if (m_bPopUp) Touch_UnitBigPop();
}

// Reached by a tap on the model and by the button beside it; a viewed hero has no large view.
void UI_UnitMain::Touch_UnitBigPop() {
    if (!GameData::bMyUnitFlg) return;
    PopUpManager::instance().addPopDialog(PopUpUI::Unit3DModelPop, PopupData(std::string()));
}

// The table id is stored on the board before the request goes out. The reply handler captures
// nothing from this screen, so it can arrive after the screen has closed.
void UI_UnitMain::Touch_UnitBoard() {
    if (!GameData::SelectedUnit) return;
    UnitBoardMain& board = UnitBoardMain::instance();
    board.nTableID = GameData::SelectedUnit->unitTableID();
    NetManager::instance().Send_UnitBoardList(board.nTableID,
                                              [](const JsonValue& data) { UnitBoardMain::instance().reciveBoardData(data); });
}

// Opens the popup, or refreshes it if it is already open; setNextUnit relies on the second use.
// The reference is cleared by DestroyPartyCombie, after which the next call builds a new one.
void UI_UnitMain::Touch_RelationBtn() {
    if (unitPartyCombiePopup) {
        unitPartyCombiePopup->Refresh();
        return;
    }
    eng::Object* pop = tk::Layouts::Instantiate(UnitPartyCombiePopup::kLayout);
    unitPartyCombiePopup = pop ? pop->GetComponent<UnitPartyCombiePopup>() : nullptr;
    if (!unitPartyCombiePopup) {
        platform::Log::Error("hero main: the relation popup layout has no popup");
        return;
    }
    pop->SetParent(object(), false);
    // Over the tab panels, inside the right half of the view.
    pop->transform().setLocalPosition({230.f, -20.f, -300.f});
    pop->transform().setLocalScale({0.8f, 0.8f, 1.f});
    unitPartyCombiePopup->SetData();
}

void UI_UnitMain::DestroyPartyCombie() {
    if (unitPartyCombiePopup) eng::Object::Destroy(unitPartyCombiePopup->object());
    unitPartyCombiePopup = nullptr;
}

void UI_UnitMain::Navigation() { UIManager::instance().addUIMenu(UI_InfoType::SoStone_NaviWindow); }

// Shows the hero's own pieces plus, if the player ticked the option, the stones that fit any hero,
// against the need of the next evolution. With 30 own, 20 general and a need of 100 the bar stands
// at 0.5, or at 0.3 with the option off.
void UI_UnitMain::set_SoStoneBar() {
    if (!m_UnitData) return;
    const UnitData& u = *m_UnitData;
    const bool atMax = u.evolutionNum() >= DefineClass::MAX_UNIT_EVOLUTION_NUM;
    float need = 0.f;
    if (!atMax) {
        if (const UnitEvolutionTableData* row = TableDataManager::instance().get_UnitEvolutionTableData(u.evolutionNum() + 1))
            need = float(row->needPieceNum);
        else
            platform::Log::Info("hero main: no evolution row after " + std::to_string(u.evolutionNum()) + "; the need reads 0");
    }
    const UserMain& user = UserMain::instance();
    const int64_t anyHeld = user.playerPoint(MoneyType::AnySoStn);
    const float any = GameData::bUseAnySoulStone ? float(anyHeld) : 0.f;
    const float own = float(u.piece());
    if (m_SoStoneBar) {
        if (tk::Sprite* fill = m_SoStoneBar->foreground()) Show(fill->object(), any + own != 0.f);
        // At the top evolution the need is 0, so the bar is set full instead of dividing by it.
        // With no pieces at all the fill is hidden above and the value is left alone.
        if (any + own != 0.f) m_SoStoneBar->setValue(need == 0.f ? 1.f : (any + own) / need);
    }
    Show(m_EvolutionEnableEffect.get(), (need <= own && !atMax) || need <= any + own);
    if (m_HaveSoStone) {
        if (!atMax)
            m_HaveSoStone->setText(CsFormat(TextData::StatInfoText[9], {int64_t(own + any), int64_t(need)}));
        else
            m_HaveSoStone->setText(CsFormat(TextData::StatInfoText[11], {int64_t(own + any), std::string("MAX")}));
    }
    Show(m_AnySoStoneObj.get(), anyHeld >= 1);
}

// Below evolution 7 the hero evolves, from 7 on it transcends, and the two groups exclude each
// other. After five transcendences the second group goes too, so a finished hero shows neither.
void UI_UnitMain::SetEvolutionTranscendView() {
    if (!m_UnitData) return;
    const int evo = m_UnitData->evolutionNum();
    Show(EvolutionObj.get(), evo < 7);
    Show(TranscendObj.get(), evo > 6);
    if (m_UnitData->TranscendCount() > 4) Show(TranscendObj.get(), false);
}

void UI_UnitMain::SetTranscendInfo() {
    if (!m_UnitData) return;
    const int64_t have = UserMain::instance().playerPoint(MoneyType::TranscendStone);
    const TranscendTableData* row = TableDataManager::instance().GetTranscendTableData(m_UnitData->TranscendCount() + 1);
    const int64_t need = row ? row->NeedTranscendStone : 0;
    if (TxtHaveTranscend) TxtHaveTranscend->setText(CsFormat(TextData::StatInfoText[11], {have, need}));
    // The bar divides only when stones are lacking, that is when the need is above the amount
    // held: 30 of 120 gives 0.25. With enough stones it reads 1 and the transcend button replaces
    // the one for exchanging stones.
    const bool shortOf = have < need;
    if (TranscendBar) TranscendBar->setValue(shortOf ? float(double(have) / double(need)) : 1.f);
    Show(BtnTranscendEff.get(), !shortOf);
    Show(BtnTranscend.get(), !shortOf);
    Show(BtnTranscendStoneChange.get(), shortOf);
    Show(TranscendCntObj.get(), false);
    if (m_UnitData->TranscendCount() >= 1) {
        Show(TranscendCntObj.get(), true);
        if (TxtTranscendCnt) TxtTranscendCnt->setText("+" + std::to_string(m_UnitData->TranscendCount()));
        if (m_unitLv) m_unitLv->setColor(eng::Color::red());
    }
}

void UI_UnitMain::reset_RebirthBtn() {
    const bool on = isRebirthBtnOn();
    Show(m_RebirthBtn.get(), on);
    if (on && m_RebirthBtnImg) m_RebirthBtnImg->setSpriteName(isClearRebirthStage() ? RebirthBtnOnText : RebirthBtnOffText);
}

// Lights the badge if at least one skill could be raised now. It starts hidden, so each early
// return leaves it off, and the loop stops at the first skill that qualifies.
void UI_UnitMain::refresh_SkillOnIcon() {
    Show(m_SkillNewIcon.get(), false);
    if (!m_UnitData || !m_UnitData->unitTableData()) return;
    UserMain& user = UserMain::instance();
    if (user.get_SkPoint() < 1 || user.playerLv() < 5) return;
    const UnitData* own = user.get_UnitData(m_UnitData->unitTableID());
    if (!own) return;  // a hero the account lacks has no level to compare with
    const UnitTableData& row = *m_UnitData->unitTableData();
    const auto& levels = m_UnitData->skillLevelArr();
    for (int k = 0; k < 7; ++k) {
        const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(row.aSkill[size_t(k)]);
        if (!skill || k >= m_UnitData->haveSkillNum) continue;
        const int lv = levels && size_t(k) < levels->size() ? (*levels)[size_t(k)] : 0;
        // The hero level a skill asks for rises with the skill: at skill level 3 with a table
        // maximum of 10, 3 + 100 - 10 gives 93, so the hero must be at level 94 or above. The
        // second test stops at the cap for that skill slot.
        if (own->level() > lv + 100 - skill->maxSkillLv && lv < DefineClass::MaxSkillLevel[size_t(k)]) {
            Show(m_SkillNewIcon.get(), GameData::bMyUnitFlg);
            return;
        }
    }
}

// Lights the badge if the account has a ticket and some star the hero has reached is still
// entirely unpolished. The values of a star are added up, and a sum of 0 counts as untouched; a
// star with just one value set no longer lights it.
void UI_UnitMain::refresh_PuslishingOnIcon() {
    Show(m_PolishingNewIcon.get(), false);
    if (!m_UnitData || !m_UnitData->unitTableData()) return;
    if (UserMain::instance().get_PolishingTk(1) <= 0) return;
    for (int s = DefineClass::SUnitPolishingStar; s <= m_UnitData->evolutionNum(); ++s) {
        int sum = 0;
        for (int i = 0; i < DefineClass::UnitPolishingStatNum; ++i) sum += m_UnitData->getUnitPolishingData(s, i);
        if (sum == 0) {
            Show(m_PolishingNewIcon.get(), GameData::bMyUnitFlg);
            return;
        }
    }
}

// Clears the texts of the previous call first, so two sets of lines do not run over each other. An
// entry may already be null by then, hence the test before destroying. An empty list only clears.
void UI_UnitMain::OptionTextScrollDel(std::vector<std::string> lines) {
    for (const eng::Ref<AutoScrollText>& t : m_ScrollTextList)
        if (AutoScrollText* text = t.get()) eng::Object::Destroy(text->object());
    m_ScrollTextList.clear();
    if (!lines.empty()) StartRoutine(scrollTexts(std::move(lines)));
}

// The lines are taken by value on purpose: the routine sleeps between them, and its own copy
// outlives the caller's. Three lines appear at 0, 0.35 and 0.7 seconds, and each is recorded so
// that OptionTextScrollDel can remove it.
eng::Routine UI_UnitMain::scrollTexts(std::vector<std::string> lines) {
    const eng::Color green(0.5411765f, 1.f, 0.f, 1.f);
    for (const std::string& line : lines) {
        if (AutoScrollText* t = EffectManager::instance().AutoScrollText(
                m_UnitMainBack.get(), {0.f, -200.f, -300.f}, line, 25, green, green, int(eng::TextAnchor::MiddleCenter), true,
                0.5f, eng::Color::black(), 0.f, 100.f, 1.f, true))
            m_ScrollTextList.push_back(t);
        co_await eng::WaitSeconds(0.35f);
    }
}

// Refreshes the stats panel even when another tab is open, and reports a change of power without
// the cost of a full refreshValue.
void UI_UnitMain::RefreshUnitStat() {
    if (m_aTab[0]) m_aTab[0]->Refresh();
    if (m_UnitData) make_PowerUpPopup(*m_UnitData);
}

void UI_UnitMain::RefreshEquipAlchemyInfo() {
    for (const eng::Ref<Equipment_IconObj>& ref : m_EquipList)
        if (Equipment_IconObj* icon = ref.get()) icon->RefreshAlchemyInfo();
}

// The summary and the stats panel are both switched on for the refresh and then put back as they
// were. The earlier states are read before anything is switched, otherwise a hidden panel would
// stay visible.
void UI_UnitMain::RefreshAlchemyOptionInfo() {
    if (!uiUnitAlchemyOptionInfo) return;
    eng::Object* info = uiUnitAlchemyOptionInfo->object();
    const bool infoWas = info->activeSelf();
    eng::Object* statTab = m_aTabObj[0].get();
    const bool statWas = statTab && statTab->activeSelf();
    info->SetActive(true);
    Show(statTab, true);
    uiUnitAlchemyOptionInfo->RefreshData();
    info->SetActive(infoWas);
    Show(m_aTabObj[0].get(), statWas);
}

// The open tab decides about the back key first; without a panel the answer is true.
bool UI_UnitMain::Check_BackKeyEvent() {
    UI_UnitMainBase* tab = m_aTab[size_t(m_CurrentTab)];
    return tab ? tab->Check_BackKeyEvent() : true;
}

void UI_UnitMain::backPopUp() {
    // The viewer had put a foreign record into SelectedUnit. On the way out the flag and the
    // account's own record of the same hero are restored, so the screen underneath does not go on
    // working with the viewed one.
    if (uiInfoType() == UI_InfoType::UnitViewrUI) {
        GameData::bMyUnitFlg = true;
        GameData::SelectedUnit = m_UnitData ? UserMain::instance().get_UnitData(m_UnitData->unitTableID()) : nullptr;
    }
    UIBase::backPopUp();
    // The screen can close while a finger is still down, in which case touch_Up never removes the
    // update handler. After that the model, slots and panels give up what they hold.
    tk::UIInput::RemoveInputUpdate(this);
    releaseModel();
    ReleaseEquipList();
    ReleaseMatList();
    for (UI_UnitMainBase* tab : m_aTab)
        if (tab) tab->Release();
    if (m_CombieData) m_CombieData->Release();
}

// Stores the hero by its table id, not by pointer, so Load_UI can find the record again later. The
// skill list's scroll position is saved along with it; if the list is missing a zero position is
// stored.
void UI_UnitMain::Save_UI() {
    eng::Object* skillTab = m_aTabObj[1].get();
    eng::Object* scroll = skillTab ? skillTab->Find("m_ScrollTr") : nullptr;
    const eng::Vector3 pos = scroll ? scroll->transform().localPosition() : eng::Vector3{};
    std::vector<int32_t> ids;
    if (GameData::SelectedUnit) ids.push_back(GameData::SelectedUnit->unitTableID());
    m_SaveFormData = UISaveForm(uiInfoType(), m_CurrentTab, 6, {}, ids, pos, {});
    // A second save before the restore replaces the first.
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

// An empty id list means no hero was selected at saving. When the screen already had a hero,
// m_UnitData is set to the record just looked up, so BringIn finds both equal and skips the full
// opening that would return to the stats tab.
void UI_UnitMain::Load_UI() {
    const auto& ids = m_SaveFormData.IndexList;
    GameData::SelectedUnit = ids.empty() ? nullptr : UserMain::instance().get_UnitData(ids[0]);
    eng::Object* skillTab = m_aTabObj[1].get();
    eng::Object* scroll = skillTab ? skillTab->Find("m_ScrollTr") : nullptr;
    // A screen rebuilt after a battle has drawn no hero yet: it takes the full opening (stats tab,
    // header, model). One that lived through keeps its tab.
    if (m_UnitData) m_UnitData = GameData::SelectedUnit;
    BringIn();
    // Done after BringIn, since its refresh of the open tab could otherwise undo the restored
    // position.
    if (scroll) scroll->transform().setLocalPosition(m_SaveFormData.ScrollPos);
}

// Compares the hero's power with the value remembered from the previous call. The same hero going
// from 1200 to 1350 brings the popup up with both numbers; a different hero, or a first call with
// nothing remembered, is just recorded. Viewed heroes leave before that and so do not disturb the
// memory.
void UI_UnitMain::make_PowerUpPopup(const UnitData& unit) {
    if (!GameData::bMyUnitFlg) return;
    const int32_t id = unit.unitTableID();
    const int32_t power = unit.power();
    if (id == save_monIdx && save_monIdx != 0 && power != save_power && save_power != 0) {
        // The popup is built at the first change and reused afterwards.
        if (!powerUpTimePop) {
            if (eng::Object* pop = tk::Layouts::Instantiate(PowerUpTimePop::kLayout)) {
                pop->transform().SetParent(&transform(), false);
                // Over the hero's model, clear of the stat rows it would otherwise hide.
                pop->transform().setLocalPosition({-330.f, 60.f, -1100.f});
                powerUpTimePop = pop->GetComponent<PowerUpTimePop>();
            }
        }
        if (powerUpTimePop) powerUpTimePop->set_PowerUpUI(id, float(save_power), float(power));
    }
    // Stored on each pass, popup or not, so a second call with unchanged power finds no difference
    // and stays quiet.
    save_monIdx = id;
    save_power = power;
}

// Registers the layouts of the hero screens in one go. For this screen one builder serves two
// names, and the lambdas delay the building until a layout is asked for.
void RegisterHeroLayouts() {
    RegisterPowerUpTimePopLayout();
    RegisterStarEffects();
    RegisterUnitStatDataLayout();
    RegisterUnitSkillLayouts();
    RegisterUnitPolishingLayouts();
    RegisterUnitListLayout();
    RegisterEquipmentIconLayout();
    RegisterMaterialIconLayout();
    RegisterUseExpItemWindowLayout();
    RegisterHeroSlotEffects();
    RegisterCombieBookLayouts();
    RegisterUnit3DModelPopLayout();
    RegisterNaviWindowLayout();
    RegisterSkinShopLayouts();
    RegisterUnitBookLayout();
    RegisterUnitPopupLayout();
    RegisterSkillViewLayout();
    RegisterAlchemyTabLayout();
    RegisterUnitBoardScreenLayout();
    RegisterRebirthPopLayouts();
    tk::Layouts::RegisterDefault(UI_UnitMain::kLayout, [] { return BuildUnitMain("UI_UnitMain", false); });
    tk::Layouts::RegisterDefault(UI_UnitMain::kViewerLayout, [] { return BuildUnitMain("UnitViewrUI", true); });
}

namespace {
// The constant exists for its initialiser, which passes the function above to AddScreenLayouts
// during static initialisation; no other code here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("heroes/UI_UnitMain", &RegisterHeroLayouts);
}  // namespace
