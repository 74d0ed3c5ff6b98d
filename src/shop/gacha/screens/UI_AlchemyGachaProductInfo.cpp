/*
 * Builds the alchemy draw's information panel and its two kinds of rows as engine layouts, then
 * fills them from the reference tables. The Build functions lay out named nodes and the Bind
 * methods find the same nodes again by path, so a name changed on one side has to change on the
 * other. The panel's SetData is the entry: it binds, writes the captions, makes a row per option
 * group and per grade through Layouts::Instantiate, and lets SetViewGrid leave one tab visible.
 * From then on isEffectInfo is the state both tab buttons share. Presses on a row's icons go to
 * the UIManager, which shows and drops the option tooltip.
 */
#include "shop/gacha/screens/UI_AlchemyGachaProductInfo.h"

#include <string>

#include "data/rows/AlchemyTables.h"
#include "data/rows/EquipmentType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

constexpr int kTitle = 40;             // AlchemyUIText
// The effect tab's two captions are entries 36 and 37, since SetData adds the caption's index to
// this base. Entry 37 is therefore shared with kGradeHeader, and a changed text there shows on
// both tabs.
constexpr int kSubTitleBase = 36;      // AlchemyUIText
constexpr int kGradeHeader = 37;       // AlchemyUIText
constexpr int kPowderName = 79;        // UserPointText
constexpr int kDiamondHeader = 1;      // UserPointText
constexpr int kEffectTab = 19;         // ChallengeTowerUIText
constexpr int kProbabilityTab = 20;    // ChallengeTowerUIText
constexpr int kPercent = 3;            // StatInfoText
// Cell height of the effect list. SetData reads it back from the grid for the scroll length and
// falls back to this constant if the grid was not found.
constexpr float kRowHeight = 110.f;
constexpr float kProbabilityRowHeight = 56.f;
constexpr float kScrollHeight = 340.f;

// Grades count from 1 and the text entries from 0: grade 1 reads entry 0 and grade 6 reads entry
// 5. The grade has to be at least 1.
std::string GradeName(int grade) { return TextData::AlchemyUIText.get(grade - 1); }

std::string Icon(int i) { return "ImgOption" + std::to_string(i); }
// A path as seen from the row's root. Bind appends the icon's name to it, so icon 3 is found at
// OptionListPos/OptionBtn3/ImgOption3.
std::string IconButton(int i) { return "OptionListPos/OptionBtn" + std::to_string(i); }

// The component goes on the root, which is why the paths in its Bind start there. Both tabs are
// built visible in the same place; SetViewGrid decides later which one stays.
eng::Object* BuildPanel() {
    eng::Object* root = eng::Object::Create("UI_AlchemyGachaProductInfo");
    Layouts::Button(root, "Mask", {0.f, 0.f, 2.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 1.f}, 980, 580);
    Layouts::Caption(root, "TxtTitle", {0.f, 255.f, -1.f});
    Layouts::Button(root, "BtnExit", {440.f, 250.f, -1.f}, 60.f, 50.f, "CommonButton_Close");
    eng::Object* effect = Layouts::Button(root, "BtnEffect", {-120.f, 200.f, -1.f}, 220.f, 50.f);
    Layouts::SpriteNode(effect, "ImgBtnTabEffectBg", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 220, 50);
    Layouts::Caption(effect, "BtnTxtEffect", {0.f, 0.f, -0.5f});
    eng::Object* chance = Layouts::Button(root, "BtnProbability", {120.f, 200.f, -1.f}, 220.f, 50.f);
    Layouts::SpriteNode(chance, "ImgBtnTabProbabilityBg", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 220, 50);
    Layouts::Caption(chance, "BtnTxtProbability", {0.f, 0.f, -0.5f});

    eng::Object* tabEffect = Layouts::Node(root, "TabEffectObj", {0.f, 0.f, -1.f});
    Layouts::Caption(tabEffect, "TxtSubTitles0", {-330.f, 150.f, 0.f});
    Layouts::Caption(tabEffect, "TxtSubTitles1", {130.f, 150.f, 0.f});
    eng::Object* acm = Layouts::Scroll(tabEffect, "AcmScrollObj", "Content", {0.f, -75.f, 0.f}, 940.f, kScrollHeight);
    // The grid starts half the view plus half a row above the content's origin: 170 + 55 = 225.
    // The probability grid further down starts at the half view alone, 170.
    eng::Object* acmGrid = Layouts::Node(acm->Find("Content"), "AcmGrid", {0.f, kScrollHeight * 0.5f + kRowHeight * 0.5f, 0.f});
    auto* grid = acmGrid->AddComponent<CustomGrid>();
    grid->Arrangement = CustomGrid::ArrangementEnum::Vertical;
    grid->CellHeight = kRowHeight;

    eng::Object* tabChance = Layouts::Node(root, "TabProbabilityObj", {0.f, 0.f, -1.f});
    // The headers stand at x -280, 0 and 280, the same values BuildProbabilityRow gives its three
    // texts, so a moved column has to be moved in both.
    for (int i = 0; i < 3; ++i)
        Layouts::Caption(tabChance, "TxtProbabilitySubTitles" + std::to_string(i), {-280.f + 280.f * i, 150.f, 0.f});
    eng::Object* prob = Layouts::Scroll(tabChance, "ProbabilityScrollObj", "Content", {0.f, -75.f, 0.f}, 940.f, kScrollHeight);
    eng::Object* probGrid = Layouts::Node(prob->Find("Content"), "ProbabilityGrid", {0.f, kScrollHeight * 0.5f, 0.f});
    auto* pgrid = probGrid->AddComponent<CustomGrid>();
    pgrid->Arrangement = CustomGrid::ArrangementEnum::Vertical;
    pgrid->CellHeight = kProbabilityRowHeight;
    root->AddComponent<UI_AlchemyGachaProductInfo>();
    return root;
}

eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("AlchemyGachaProductInfoItem");
    Layouts::SpriteNode(root, "Back", "Gacha_InfoRow", {0.f, -52.f, 1.f}, 920, 100);
    eng::Object* icons = Layouts::Node(root, "OptionListPos", {-330.f, -74.f, 0.f});
    for (int i = 0; i < AlchemyGachaProductInfoItem::kIcons; ++i) {
        // Four icons to a line at x -60, -20, 20 and 60. Icon 5 is the second of the second line,
        // x -20 and y -33; twelve icons fill three lines at y 0, -33 and -66. SetData divides by
        // the same 4 when it places the block.
        const float x = -60.f + 40.f * float(i % 4);
        // Lines go down from the block's place: its first line sits there.
        const float y = -AlchemyGachaProductInfoItem::kIconLineGap * float(i / 4);
        eng::Object* b = Layouts::Button(icons, "OptionBtn" + std::to_string(i), {x, y, -1.f}, 34.f, 30.f);
        Layouts::SpriteNode(b, Icon(i), "Alchemy_option_1", {0.f, 0.f, -0.5f}, 30, 30);
    }
    for (int g = 0; g < AlchemyGachaProductInfoItem::kGrades; ++g) {
        // Six columns 96 apart, from x -110 for grade 1 to -110 + 5 * 96 = 370 for grade 6, with
        // the name, the minimum and the maximum below one another.
        const float x = -110.f + 96.f * float(g);
        Layouts::Caption(root, "TxtGrade" + std::to_string(g), {x, -22.f, -1.f});
        Layouts::Caption(root, "TxtMin" + std::to_string(g), {x, -52.f, -1.f});
        Layouts::Caption(root, "TxtMax" + std::to_string(g), {x, -82.f, -1.f});
    }
    root->AddComponent<AlchemyGachaProductInfoItem>();
    return root;
}

eng::Object* BuildProbabilityRow() {
    eng::Object* root = eng::Object::Create("AlchemyGachaProbabilityItem");
    Layouts::SpriteNode(root, "Back", "Gacha_InfoRow", {0.f, 0.f, 1.f}, 920, 50);
    Layouts::Caption(root, "TxtGrade", {-280.f, 0.f, -1.f});
    Layouts::Caption(root, "TxtPowderProbability", {0.f, 0.f, -1.f});
    Layouts::Caption(root, "TxtDiaProbability", {280.f, 0.f, -1.f});
    root->AddComponent<AlchemyGachaProbabilityItem>();
    return root;
}

}  // namespace

// ---------------------------------------------------------------- option group row

void AlchemyGachaProductInfoItem::Bind() {
    // The parts are looked up once. SetData calls this first, so a row can be filled right after
    // Instantiate without waiting for an engine callback.
    if (m_bound) return;
    m_bound = true;
    eng::Object* root = object();
    for (int g = 0; g < kGrades; ++g) {
        TxtGradeList[size_t(g)] = ui::Part<tk::TextMesh>(root, "TxtGrade" + std::to_string(g));
        TxtMinList[size_t(g)] = ui::Part<tk::TextMesh>(root, "TxtMin" + std::to_string(g));
        TxtMaxList[size_t(g)] = ui::Part<tk::TextMesh>(root, "TxtMax" + std::to_string(g));
    }
    OptionListPos = ui::Part(root, "OptionListPos");
    for (int i = 0; i < kIcons; ++i) {
        OptionBtns[size_t(i)] = ui::Part<tk::TouchItem>(root, IconButton(i));
        ImgOptionList[size_t(i)] = ui::Part<tk::Sprite>(root, IconButton(i) + "/" + Icon(i));
    }
}

void AlchemyGachaProductInfoItem::SetData(bool, const std::vector<AlchemyOption>& group) {
    Bind();
    // Kept for OnClick_Down, which turns a button's index back into its option. SetData is meant
    // for a freshly made row, as MakeItem uses it, because the press handlers are added below.
    optionGroupInfo = group;
    forMax = kGrades;
    startGrade = 1;
    // An empty group leaves here: front() has no element to give, and size() - 1 further down
    // would wrap around in unsigned arithmetic.
    if (group.empty()) return;
    const TableDataManager& tables = TableDataManager::instance();
    const AlchemyOption first = group.front();
    for (int i = 0; i < forMax; ++i) {
        const int grade = startGrade + i;
        ui::SetText(TxtGradeList[size_t(i)], GradeName(grade));
        // The group's first option stands for the whole group. A grade without a value row is
        // logged and shows "-" in both cells, so the other columns keep their places.
        const AlchemyOptionValueTableData* row = tables.GetAlchemyOptionValueTableData(first, EquipmentGrade(grade));
        if (!row)
            platform::Log::Warning("AlchemyGachaProductInfo: option " + std::to_string(int(first)) + " has no value row at grade " +
                                   std::to_string(grade));
        ui::SetText(TxtMinList[size_t(i)], row ? std::to_string(row->OptionMinValue) : "-");
        ui::SetText(TxtMaxList[size_t(i)], row ? std::to_string(row->OptionMaxValue) : "-");
    }
    // Hide the twelve buttons first, then show as many as the group has options: five options
    // leave buttons 0 to 4. Options past the twelfth get no icon, which the warning reports.
    for (const eng::Ref<tk::TouchItem>& b : OptionBtns) ui::Show(b.get() ? b->object() : nullptr, false);
    if (group.size() > size_t(kIcons))
        platform::Log::Warning("AlchemyGachaProductInfo: a group of " + std::to_string(group.size()) + " options shows its first " +
                               std::to_string(kIcons));
    for (size_t j = 0; j < group.size() && j < size_t(kIcons); ++j) {
        if (OptionBtns[j]) ui::Show(OptionBtns[j]->object(), true);
        // The sprite is chosen by the option's number: option 7 shows Alchemy_option_7.
        if (tk::Sprite* icon = ImgOptionList[j].get()) icon->setSpriteName(StringFormat("Alchemy_option_{0}", int(group[j])));
    }
    for (size_t j = 0; j < size_t(kIcons); ++j) {
        tk::TouchItem* b = OptionBtns[j].get();
        if (!b) continue;
        // The index is captured by value because the handler runs long after the loop variable is
        // gone. Hidden buttons get handlers as well; OnClick_Down checks the index against the
        // group.
        b->AddPress(ui::Reply(this, [j](AlchemyGachaProductInfoItem& s) { s.OnClick_Down(int(j)); }));
        b->AddRelease(ui::Reply(this, [](AlchemyGachaProductInfoItem& s) { s.OnClick_Release(); }));
    }
    const size_t line = std::min<size_t>((group.size() - 1) / 4, acmOptionListPos.size() - 1);
    if (OptionListPos) OptionListPos->transform().setLocalPosition({-330.f, acmOptionListPos[line], 0.f});
}

void AlchemyGachaProductInfoItem::OnClick_Down(int index) {
    // The index is compared with the group's size, not with the number of buttons, so it must also
    // be below kIcons. The handlers from SetData pass 0 to 11.
    if (index < 0 || size_t(index) >= optionGroupInfo.size() || !OptionBtns[size_t(index)]) return;
    UIManager::instance().MakeAlchemyOptionInfo(optionGroupInfo[size_t(index)], OptionBtns[size_t(index)]->object());
}

void AlchemyGachaProductInfoItem::OnClick_Release() { UIManager::instance().ReleaseAlchemyOptionInfo(); }

// ---------------------------------------------------------------- grade row

void AlchemyGachaProbabilityItem::SetData(const AlchemyProbabilityData& data) {
    eng::Object* root = object();
    TxtGrade = ui::Part<tk::TextMesh>(root, "TxtGrade");
    TxtPowderProbability = ui::Part<tk::TextMesh>(root, "TxtPowderProbability");
    TxtDiaProbability = ui::Part<tk::TextMesh>(root, "TxtDiaProbability");
    ui::SetText(TxtGrade, GradeName(data.Grade));
    // Both chances go into the percent text as the table gives them; nothing is scaled here.
    ui::SetText(TxtPowderProbability, StringFormat(TextDataShared::StatInfoText[kPercent], data.PowderProbability));
    ui::SetText(TxtDiaProbability, StringFormat(TextDataShared::StatInfoText[kPercent], data.DiaProbability));
}

// ---------------------------------------------------------------- panel

void UI_AlchemyGachaProductInfo::Bind() {
    eng::Object* root = object();
    TabEffectObj = ui::Part(root, "TabEffectObj");
    TabProbabilityObj = ui::Part(root, "TabProbabilityObj");
    TxtTitle = ui::Part<tk::TextMesh>(root, "TxtTitle");
    // Bind has no guard of its own, so the two lists are emptied before they are filled. A second
    // call would otherwise append the captions again and break the size check in SetData.
    TxtSubTitles.clear();
    for (int i = 0; i < kSubTitles; ++i)
        TxtSubTitles.push_back(ui::Part<tk::TextMesh>(root, "TabEffectObj/TxtSubTitles" + std::to_string(i)));
    TxtProbabilitySubTitles.clear();
    for (int i = 0; i < 3; ++i)
        TxtProbabilitySubTitles.push_back(ui::Part<tk::TextMesh>(root, "TabProbabilityObj/TxtProbabilitySubTitles" + std::to_string(i)));
    BtnExit = ui::Part<tk::TouchItem>(root, "BtnExit");
    BtnEffect = ui::Part<tk::TouchItem>(root, "BtnEffect");
    BtnProbability = ui::Part<tk::TouchItem>(root, "BtnProbability");
    ImgBtnTabEffectBg = ui::Part<tk::Sprite>(root, "BtnEffect/ImgBtnTabEffectBg");
    ImgBtnTabProbabilityBg = ui::Part<tk::Sprite>(root, "BtnProbability/ImgBtnTabProbabilityBg");
    BtnTxtEffect = ui::Part<tk::TextMesh>(root, "BtnEffect/BtnTxtEffect");
    BtnTxtProbability = ui::Part<tk::TextMesh>(root, "BtnProbability/BtnTxtProbability");
    AcmScrollObj = ui::Part<tk::ScrollArea>(root, "TabEffectObj/AcmScrollObj");
    ProbabilityScrollObj = ui::Part<tk::ScrollArea>(root, "TabProbabilityObj/ProbabilityScrollObj");
    AcmGrid = ui::Part<CustomGrid>(root, "TabEffectObj/AcmScrollObj/Content/AcmGrid");
    ProbabilityGrid = ui::Part<CustomGrid>(root, "TabProbabilityObj/ProbabilityScrollObj/Content/ProbabilityGrid");
}

void UI_AlchemyGachaProductInfo::SetData() {
    // Meant to run once per panel: the rows made below are added to the grids and earlier ones are
    // not removed.
    Bind();
    // Both tabs are on while they are filled. SetViewGrid at the end hides the probability tab, as
    // isEffectInfo is set to true here.
    ui::Show(TabEffectObj, true);
    ui::Show(TabProbabilityObj, true);
    isEffectInfo = true;
    ui::SetText(TxtTitle, TextData::AlchemyUIText.get(kTitle));
    for (size_t i = 0; i < TxtSubTitles.size(); ++i)
        ui::SetText(TxtSubTitles[i], TextData::AlchemyUIText.get(kSubTitleBase + int(i)));
    // Guards the three fixed indexes below; Bind fills the list with exactly three entries.
    if (TxtProbabilitySubTitles.size() == 3) {
        ui::SetText(TxtProbabilitySubTitles[0], TextData::AlchemyUIText.get(kGradeHeader));
        ui::SetText(TxtProbabilitySubTitles[1], TextData::UserPointText.get(kPowderName));
        ui::SetText(TxtProbabilitySubTitles[2], TextData::UserPointText.get(kDiamondHeader));
    }
    ui::SetText(BtnTxtEffect, TextData::ChallengeTowerUIText.get(kEffectTab));
    ui::SetText(BtnTxtProbability, TextData::ChallengeTowerUIText.get(kProbabilityTab));
    ui::Bind(BtnEffect, this, &UI_AlchemyGachaProductInfo::OnClick_Effect);
    ui::Bind(BtnProbability, this, &UI_AlchemyGachaProductInfo::OnClick_Probability);
    ui::Bind(BtnExit, this, &UI_AlchemyGachaProductInfo::OnClick_Exit);

    const TableDataManager& tables = TableDataManager::instance();
    const auto& groups = tables.GetAcmMinMaxGroup();
    for (const std::vector<AlchemyOption>& group : groups) MakeItem(true, group);
    if (tk::ScrollArea* area = AcmScrollObj.get()) {
        // One cell per group plus a margin of 9: eight groups give 8 * 110 + 9 = 889. The length
        // follows the table's groups, not the rows that were really made.
        area->contentHeight = (AcmGrid ? AcmGrid->CellHeight : kRowHeight) * float(groups.size()) + 9.f;
        area->SetScroll(0.f);
    }
    // MakeItem leaves its rows at y 0, so without this call, made after the last row has its
    // parent, they would lie on top of one another.
    if (AcmGrid) AcmGrid->Reposition();

    const auto& chances = tables.GetAlchemyProbabilityData();
    // Entries are looked up by grade, starting at 1, and the loop ends at the table's size. With
    // grades 1, 2 and 4 the size is 3: grade 3 is missing, the list stops after two rows and grade
    // 4 is not shown.
    for (int32_t k = 1; size_t(k - 1) < chances.size(); ++k) {
        const AlchemyProbabilityData* entry = chances.find(k);
        if (!entry) {
            platform::Log::Warning("AlchemyGachaProductInfo: the probability table has no grade " + std::to_string(k) +
                                   "; the list ends there");
            break;
        }
        MakeProbabilityItem(*entry);
    }
    if (ProbabilityGrid) ProbabilityGrid->Reposition();
    SetViewGrid();
}

void UI_AlchemyGachaProductInfo::MakeItem(bool flag, const std::vector<AlchemyOption>& group) {
    if (!AcmGrid) return;
    eng::Object* row = Layouts::Instantiate(AlchemyGachaProductInfoItem::kLayout);
    if (!row) return;
    // The parent comes before the position, since the position is relative to it. The y given here
    // is provisional until the grid's Reposition.
    row->SetParent(AcmGrid->object(), false);
    row->transform().setLocalPosition({0.f, 0.f, -1.f});
    if (auto* item = row->GetComponent<AlchemyGachaProductInfoItem>()) item->SetData(flag, group);
}

void UI_AlchemyGachaProductInfo::MakeProbabilityItem(const AlchemyProbabilityData& data) {
    if (!ProbabilityGrid) return;
    eng::Object* row = Layouts::Instantiate(AlchemyGachaProbabilityItem::kLayout);
    if (!row) return;
    row->SetParent(ProbabilityGrid->object(), false);
    row->transform().setLocalPosition({0.f, 0.f, -1.f});
    if (auto* item = row->GetComponent<AlchemyGachaProbabilityItem>()) item->SetData(data);
}

void UI_AlchemyGachaProductInfo::SetViewGrid() {
    // Tabs and button sprites are both derived from the one flag, so they cannot disagree. Whoever
    // changes isEffectInfo has to call this afterwards.
    ui::Show(TabEffectObj, isEffectInfo);
    ui::Show(TabProbabilityObj, !isEffectInfo);
    if (ImgBtnTabEffectBg) ImgBtnTabEffectBg->setSpriteName(isEffectInfo ? "CommonButton_nOn" : "CommonButton_nOff");
    if (ImgBtnTabProbabilityBg) ImgBtnTabProbabilityBg->setSpriteName(isEffectInfo ? "CommonButton_nOff" : "CommonButton_nOn");
}

void UI_AlchemyGachaProductInfo::OnClick_Effect() {
    if (isEffectInfo) return;
    isEffectInfo = true;
    SetViewGrid();
}

void UI_AlchemyGachaProductInfo::OnClick_Probability() {
    if (!isEffectInfo) return;
    isEffectInfo = false;
    SetViewGrid();
}

void UI_AlchemyGachaProductInfo::OnClick_Exit() {
    // The UIManager holds the tooltip, and the release handler that would drop it sits on a row of
    // this panel. It is dropped first, so closing with an icon still pressed leaves no tooltip
    // behind.
    UIManager::instance().ReleaseAlchemyOptionInfo();
    eng::Object::Destroy(object());
}

std::vector<AlchemyGachaProductInfoItem*> UI_AlchemyGachaProductInfo::rows() const {
    // A destroyed row can still be among the grid's children until the engine removes it, hence
    // the test for pending destruction. The result holds plain pointers: use them at once and
    // don't keep them.
    std::vector<AlchemyGachaProductInfoItem*> out;
    if (AcmGrid)
        for (eng::Object* c : AcmGrid->object()->children())
            if (auto* r = c->GetComponent<AlchemyGachaProductInfoItem>(); r && !c->pendingDestroy()) out.push_back(r);
    return out;
}

std::vector<AlchemyGachaProbabilityItem*> UI_AlchemyGachaProductInfo::probabilityRows() const {
    std::vector<AlchemyGachaProbabilityItem*> out;
    if (ProbabilityGrid)
        for (eng::Object* c : ProbabilityGrid->object()->children())
            if (auto* r = c->GetComponent<AlchemyGachaProbabilityItem>(); r && !c->pendingDestroy()) out.push_back(r);
    return out;
}

void RegisterAlchemyGachaProductInfoLayouts() {
    // These paths are what Instantiate is called with, for the rows in MakeItem and
    // MakeProbabilityItem, so they have to be registered before a panel is filled.
    Layouts::Register(UI_AlchemyGachaProductInfo::kLayout, &BuildPanel);
    Layouts::Register(AlchemyGachaProductInfoItem::kLayout, &BuildRow);
    Layouts::Register(AlchemyGachaProbabilityItem::kLayout, &BuildProbabilityRow);
}

namespace {
// The constant exists for its initializer, which hands the registration function to
// AddScreenLayouts during static initialization.
const bool kLayoutsAdded = AddScreenLayouts("shop/UI_AlchemyGachaProductInfo", &RegisterAlchemyGachaProductInfoLayouts);
}  // namespace
