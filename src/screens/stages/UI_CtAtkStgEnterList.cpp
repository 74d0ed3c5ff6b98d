/*
 * Shows the stages of dungeon type CtAtk as a vertical list with one row open, and starts or
 * sweeps the open stage. The screen builds its rows from the stage table on the first BringIn, and
 * each row hands a tap back through a callback to set_selectStgBtn, which lays out the whole list
 * and refreshes the side panel. Rows move by tween once the screen is initialised, and the chosen
 * row opens when its own move ends. Starting and sweeping check their costs, then leave the choice
 * in GameData for the screen they open.
 */
#include "screens/stages/UI_CtAtkStgEnterList.h"

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/items/UI_Inventory.h"
#include "screens/stages/StageExtraRewardObj.h"
#include "screens/stages/StgEnemyLstPopup.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using tk::Layouts;
using ui::Show;

// Row x and list x cancel out: rows sit at -131 inside a list node at 131, so they end up centred
// at x 0 in the scroll content. Changing one without the other shifts every row sideways.
constexpr float kRowX = -131.f;
constexpr float kListX = 131.f;
constexpr float kDropGap = 85.f;
constexpr float kDropFirstX = -177.f;
const eng::Vector3 kBossThumbPos{-182.3f, -1.f, -1.f};
const eng::Color kGrey{0.6f, 0.6f, 0.6f, 1.f};

// Moves the object's local position to `to` over the list's tween time; a move still running on
// it gives way to the new one.
void MoveTo(eng::Object* o, const eng::Vector3& to, std::function<void()> onEnd = {}) {
    // Position tweens are removed before the new one starts, otherwise two of them would write the
    // same local position. Tweens of other targets on the object stay untouched.
    for (tk::Tween* t : o->GetComponents<tk::Tween>())
        if (t->target() == tk::Tween::Target::Position) eng::Object::Destroy(t);
    tk::Tween::Motion m;
    m.target = tk::Tween::Target::Position;
    // The start is read from where the object stands now, so a row interrupted halfway continues
    // from there without a jump.
    m.from = o->transform().localPosition();
    m.to = to;
    m.duration = UI_CtAtkStgEnterList::kTweenTime;
    m.onEnd = std::move(onEnd);
    tk::Tween::Play(o, std::move(m));
}

// Returns at least one line: an empty text gives one empty line, and "a\n" gives "a" and an empty
// one. The count feeds the height of a row's open part, so a trailing line feed adds to it.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return lines;
        start = nl + 1;
    }
}

// The drop types shown once however often the stage drops them.
bool OncePerType(MoneyType t) {
    // For these types the item index plays no part in telling drops apart; two Gold entries with
    // different indices still count as the same drop.
    return t == MoneyType::GoBell || t == MoneyType::Gold || t == MoneyType::WtBell || t == MoneyType::ClrTk ||
           t == MoneyType::Alchemy;
}

// ---- layouts ----

// A row: 560 wide and 110 high about its origin; the open part hangs below it, its bottom
// decoration (with the drops and the enemy button) at BottomYPos.
eng::Object* BuildRow() {
    // The node names here are the paths that Item_CtAtkStg::Bind looks up, so a renamed or moved
    // node has to change in both places.
    eng::Object* root = eng::Object::Create("CtAtkStgListItem");
    Layouts::SpriteNode(root, "ImgBtnStg", Item_CtAtkStg::OffImgName, {0.f, 0.f, 1.f}, 560, 110);
    Layouts::Button(root, "BtnStg", {0.f, 0.f, 0.f}, 560.f, 110.f);
    Layouts::SpriteNode(root, "BossOutLine", "Storymode_3", {-182.3f, 0.f, -0.5f}, 100, 100);
    FittingLabel(root, "TxtStgName", {-20.f, 25.f, -1.f}, 300);
    // The stars stand 40 apart at x -80, -40 and 0 and start hidden; set_Data shows as many as the
    // player has earned.
    for (int i = 0; i < 3; ++i)
        Layouts::SpriteNode(root, "Star" + std::to_string(i), "Common_Star", {-80.f + 40.f * float(i), -25.f, -1.f}, 34, 34)
            ->SetActive(false);
    Layouts::SpriteNode(root, "WtBellIcon", "CommonIcon_8", {150.f, 25.f, -1.f}, 30, 30);
    Layouts::Label(root, "TxtEnterPoint", {195.f, 25.f, -1.f});
    // The chest is a layout of its own and may fail to instantiate; the row is then built without
    // it, and the code that uses StgExtRwd tests for null.
    eng::Object* chest = Layouts::Instantiate(StageExtraRewardObj::kLayout);
    if (chest) {
        chest->SetParent(root, false);
        chest->setName("StgExtRwd");
        chest->transform().setLocalPosition({220.f, -25.f, -1.f});
    }
    // Everything under this node belongs to the open part, so showing or hiding it opens or closes
    // the row in one step.
    eng::Object* info = Layouts::Node(root, "InfoParentObj", {0.f, 0.f, 0.f});
    WrappingLabel(info, "TxtTltInfoText", {-260.f, -68.f, -1.f}, 520);
    Layouts::SpriteNode(info, "LeftImg", "CommonBG_Side", {-280.f, -120.f, 0.5f}, 8, 200);
    Layouts::SpriteNode(info, "RightImg", "CommonBG_Side", {280.f, -120.f, 0.5f}, 8, 200);
    // -342 is the position for a description of up to three lines, the same value set_Data
    // computes as 3 * -24 - 270. Longer texts push the node further down.
    eng::Object* bottom = Layouts::Node(info, "BottomDecoTrans", {0.f, -342.f, 0.f});
    Layouts::SpriteNode(bottom, "BottomDeco", "CommonBG_Line", {0.f, 0.f, 0.f}, 560, 8);
    Layouts::Label(bottom, "TxtRewardText", {-200.f, 178.f, -1.f});
    // The drops from x -177 on, 85 apart, about the scroll's centre.
    Layouts::Scroll(bottom, "RewardScroll", "TrRewardObjLst", {0.f, 120.f, -1.f}, 440.f, 80.f);
    eng::Object* enemy = Layouts::Button(bottom, "BtnEnemyLstPop", {200.f, 192.f, -1.f}, 120.f, 50.f, "CommonButton_nOn");
    Layouts::Caption(enemy, "m_EnemyInfoText", {0.f, 0.f, -1.f});
    root->AddComponent<Item_CtAtkStg>();
    return root;
}

// The list left of centre, the tickets, sweeps and start on the right, below the top bar (the
// band above y 240). The back covers the menu it was opened over and takes the taps beside the
// list, so none reaches the menu behind.
eng::Object* BuildList() {
    eng::Object* root = eng::Object::Create("UI_CtAtkStgEnterInfo");
    Layouts::Button(root, "Back", {0.f, 0.f, 5.f}, 1280.f, 800.f, "CtAtkStage_Back");
    Layouts::Button(root, "ExtBtn", {-460.f, 200.f, -10.f}, 70.f, 56.f, "Common_Back");
    // The scroll moves its content; the rows' node inside it moves to keep the open row in view.
    eng::Object* scroll = Layouts::Scroll(root, "StgScroll", "Content", {-90.f, -40.f, -5.f}, 600.f, 560.f);
    // Content belongs to the scroll, which moves it with the finger, while set_selectStgBtn moves
    // TrStgList inside it. Keeping two nodes lets both offsets add up without overwriting each
    // other.
    Layouts::Node(ui::Node(scroll, "Content"), "TrStgList");
    eng::Object* side = Layouts::Node(root, "SidePanel", {380.f, 0.f, -10.f});
    Layouts::SpriteNode(side, "SideBack", "CommonBG_52", {0.f, 20.f, 1.f}, 230, 440);
    Layouts::Caption(side, "TxtClrTkTlt", {0.f, 200.f, -1.f});
    Layouts::SpriteNode(side, "ClrTkIcon", "CommonIcon_Tickets", {-40.f, 160.f, -1.f}, 36, 36);
    Layouts::Label(side, "TxtClrTkHavePoint", {-12.f, 160.f, -1.f});
    eng::Object* one = Layouts::Button(side, "BtnClTk1", {0.f, 80.f, -1.f}, 190.f, 64.f, "CommonButton_nOn");
    Layouts::SpriteNode(one, "ClrTkImg", "CommonIcon_Tickets", {0.f, 0.f, -1.f}, 36, 36);
    eng::Object* many = Layouts::Button(side, "BtnClTk10", {0.f, 0.f, -1.f}, 190.f, 64.f, "CommonButton_nOn");
    Layouts::SpriteNode(many, "ClrTkImg", "CommonIcon_Tickets", {-70.f, 0.f, -1.f}, 36, 36);
    Layouts::Caption(many, "TxtClrTkCount", {15.f, 0.f, -1.f});
    Layouts::Button(side, "BattleStartBtn", {0.f, -140.f, -1.f}, 200.f, 84.f, "ButtonText_5");
    root->AddComponent<UI_CtAtkStgEnterList>();
    return root;
}

}  // namespace

void Item_CtAtkStg::RegisterLayout() {
    // BuildRow instantiates the chest's layout, so that layout is registered along with the row's.
    StageExtraRewardObj::RegisterLayout();
    Layouts::RegisterDefault(kLayout, &BuildRow);
}

void RegisterCtAtkStgLayouts() {
    Item_CtAtkStg::RegisterLayout();
    StgEnemyLstPopup::RegisterLayout();
    Layouts::Register(UI_CtAtkStgEnterList::kLayout, &BuildList);
}

namespace {
// Exists for its initialiser, which hands the register function to AddScreenLayouts during static
// initialisation.
const bool kLayoutsAdded = AddScreenLayouts("stages/UI_CtAtkStgEnterList", &RegisterCtAtkStgLayouts);
}  // namespace

// ---- a row ----

void Item_CtAtkStg::Awake() { Bind(); }

// Finds the parts by path, once. Both Awake and set_Data call it, so a row can be filled whether
// or not Awake has already run.
void Item_CtAtkStg::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    TxtStgName = ui::Part<TextReSize>(root, "TxtStgName");
    TxtEnterPoint = ui::Part<tk::TextMesh>(root, "TxtEnterPoint");
    TxtRewardText = ui::Part<tk::TextMesh>(root, "InfoParentObj/BottomDecoTrans/TxtRewardText");
    m_EnemyInfoText = ui::Part<tk::TextMesh>(root, "InfoParentObj/BottomDecoTrans/BtnEnemyLstPop/m_EnemyInfoText");
    TxtTltInfoText = ui::Part<TextLabel>(root, "InfoParentObj/TxtTltInfoText");
    StgExtRwd = ui::Part<StageExtraRewardObj>(root, "StgExtRwd");
    InfoParentObj = ui::Part<eng::Object>(root, "InfoParentObj");
    BtnStg = ui::Part<tk::TouchItem>(root, "BtnStg");
    BtnEnemyLstPop = ui::Part<tk::TouchItem>(root, "InfoParentObj/BottomDecoTrans/BtnEnemyLstPop");
    ImgBtnStg = ui::Part<tk::Sprite>(root, "ImgBtnStg");
    BossOutLine = ui::Part<tk::Sprite>(root, "BossOutLine");
    for (size_t i = 0; i < StarLst.size(); ++i) StarLst[i] = ui::Part<eng::Object>(root, "Star" + std::to_string(i));
    TrRewardObjLst = ui::Part<eng::Object>(root, "InfoParentObj/BottomDecoTrans/RewardScroll/TrRewardObjLst");
    m_ScrollArea = ui::Part<tk::ScrollArea>(root, "InfoParentObj/BottomDecoTrans/RewardScroll");
    BottomDecoTrans = ui::Part<eng::Object>(root, "InfoParentObj/BottomDecoTrans");
    LeftRightImg[0] = ui::Part<eng::Object>(root, "InfoParentObj/LeftImg");
    LeftRightImg[1] = ui::Part<eng::Object>(root, "InfoParentObj/RightImg");
}

// A row destroyed while a finger is down would otherwise leave its Touch_Move registered with the
// input.
void Item_CtAtkStg::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

void Item_CtAtkStg::set_Data(const StageTableData* stage, Del_voidselect select) {
    Bind();
    StgData = stage;
    delSelect = std::move(select);
    if (!m_binit) {
        if (tk::TouchItem* b = BtnStg.get()) {
            b->AddPress(ui::Reply(this, &Item_CtAtkStg::Touch_Down));
            b->AddRelease(ui::Reply(this, &Item_CtAtkStg::Touch_Release));
        }
        ui::Bind(BtnEnemyLstPop, this, &Item_CtAtkStg::Touch_CtAtkEnemyMonLst);
    }
    if (!stage) return;
    TableDataManager& tables = TableDataManager::instance();
    // The boss icon is made only while none is held. Release clears the reference, so a later
    // set_Data can build it again.
    if (!BossThumIcon.get()) {
        if (Item_IconObj* icon = UIManager::instance().MakeItemIconObj(object(), kBossThumbPos)) {
            icon->transform().setLocalScale({0.9f, 0.9f, 0.9f});
            icon->set_IconData(MoneyType::Mon, stage->bossMonIndex(), nullptr, -1, false);
            icon->set_BossIcon(false);
            BossThumIcon = icon;
            if (const UnitTableData* boss = tables.get_UnitTable(stage->bossMonIndex())) {
                // A boss of group CTBoss gets its own frame sprite, the boss mark and a slightly
                // smaller icon, 0.85 in place of 0.9. When the unit table has no entry, the plain
                // frame from the layout stays.
                const bool ct = boss->monGroupType == MonGroupType::CTBoss;
                ui::SetSprite(BossOutLine, ct ? "Storymode_4" : "Storymode_3");
                icon->set_BossIcon(ct);
                if (ct) icon->transform().setLocalScale({0.85f, 0.85f, 0.85f});
            }
        }
    }
    ui::SetText(TxtRewardText, TextData::NewStageUIText.get(10));
    ui::SetText(m_EnemyInfoText, TextData::StageUIText.get(46));
    // Continuation lines are indented: the shown text's lines joined again by a line feed and
    // four spaces, straight into the label's mesh.
    std::vector<std::string> lines;
    if (TextLabel* info = TxtTltInfoText.get()) {
        info->setText(stage->stageInfo());
        // The lines are taken from what the label holds after setText, not from the table's text,
        // so the count matches what is displayed.
        lines = SplitLines(info->text());
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n    " : "") + lines[i];
        if (tk::TextMesh* mesh = info->textMesh.get()) mesh->setText(joined);
    }
    m_nInfoLines = int(lines.size());
    // At least three lines are reserved, and each further one lowers the bottom by 24: two lines
    // give -342, five lines give 5 * -24 - 270 = -390. The screen reads BottomYPos to decide how
    // much room the rows below must leave, so it has to be set before the list is laid out.
    BottomYPos = float(std::max(m_nInfoLines, 3)) * -24.f - 270.f;
    if (eng::Object* bottom = BottomDecoTrans.get()) bottom->transform().setLocalPosition({0.f, BottomYPos, 0.f});
    for (const eng::Ref<eng::Object>& side : LeftRightImg)
        if (eng::Object* o = side.get()) {
            // Only y changes; x and z stay as the layout set them. The side borders are centred
            // between y -120 and the bottom: (-342 + 120) / 2 - 120 = -231 for a short text, -255
            // for five lines.
            const eng::Vector3 p = o->transform().localPosition();
            o->transform().setLocalPosition({p.x, (BottomYPos + 120.f) * 0.5f - 120.f, p.z});
        }
    ui::SetText(TxtEnterPoint, std::to_string(stage->needPoint()));
    if (StageExtraRewardObj* chest = StgExtRwd.get()) {
        chest->set_IconPos(stage->stageIndex());
        // The chest's active state is read after set_IconPos has received the stage, and the
        // name's maximum width is settled before the name itself is set.
        if (!chest->object()->activeSelf())
            if (TextReSize* name = TxtStgName.get()) name->m_nMaxWidth = 250;
    }
    if (TextReSize* name = TxtStgName.get()) name->setText(stage->stageName());
    const int32_t stars = UserMain::instance().get_StageStarNum(stage->stageIndex());
    // With two stars earned, Star0 and Star1 show and Star2 is hidden, since the index is compared
    // with the count.
    for (size_t i = 0; i < StarLst.size(); ++i) Show(StarLst[i], int32_t(i) < stars);
    if (RewardObjLst.empty()) {
        if (const std::vector<CtAtkDropData>* drops = tables.Dic_ctAtkDropTableData.find(stage->stageIndex())) {
            std::set<MoneyType> seen;
            for (const CtAtkDropData& drop : *drops) {
                // insert reports false for a type already seen, which skips the repeat. Drops
                // Gold, an item, Gold give two icons. Other types never enter the set, so each of
                // their entries gets an icon.
                if (OncePerType(drop.ItTp) && !seen.insert(drop.ItTp).second) continue;
                make_RewardIconObj(drop);
            }
            // The scroll's extent follows the icons actually made, 85 for each: six drops need
            // 510, more than the 440 the area shows.
            if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = kDropGap * float(RewardObjLst.size());
        }
    }
    // A filled row starts closed and with its unselected background; the screen opens the chosen
    // one afterwards through set_selectStgBtn.
    set_select(false);
    m_binit = true;
}

void Item_CtAtkStg::make_RewardIconObj(const CtAtkDropData& drop) {
    // The slot comes from the number of icons already held, so the third one stands at 2 * 85 -
    // 177 = -7. If an icon can't be made the list doesn't grow, and the next drop takes the same
    // slot without a gap.
    const eng::Vector3 at{kDropGap * float(RewardObjLst.size()) + kDropFirstX, 0.f, 0.f};
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(TrRewardObjLst.get(), at);
    if (!icon) return;
    icon->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    icon->set_IconData(drop.ItTp, drop.ItTp == MoneyType::Alchemy ? 0 : drop.ItIdx, nullptr, -1, false);
    icon->hide_HaveNum(true);
    RewardObjLst.emplace_back(icon);
}

// Closing hides the open part at once, but selecting changes only the background. The screen shows
// the open part itself, directly on the first layout or after the row's move, so it doesn't unfold
// over rows still sliding away.
void Item_CtAtkStg::set_select(bool selected) {
    if (!selected) Show(InfoParentObj, false);
    ui::SetSprite(ImgBtnStg, selected ? OnImgName : OffImgName);
}

void Item_CtAtkStg::Touch_Down() {
    bTouch = true;
    const eng::Vector2 p = eng::Input::instance().mousePosition();
    touchStartPos = {p.x, p.y, 0.f};
    // While the finger is down Touch_Move runs as an input update; Touch_Release and OnDestroy
    // take it off again.
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &Item_CtAtkStg::Touch_Move));
}

void Item_CtAtkStg::Touch_Move() {
    // Once cleared, bTouch stays cleared until the next press, so a finger that travels 20 or more
    // and comes back still counts as a scroll.
    if (!bTouch) return;
    // A finger that travels is scrolling the list, not choosing a row.
    if (std::abs(eng::Input::instance().mousePosition().y - touchStartPos.y) >= kTapSlop) bTouch = false;
}

void Item_CtAtkStg::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    // One more check of the distance at the moment of release catches movement since the last
    // input update. The flag is then copied and reset before the callback runs, as the callback
    // re-lays the list this row belongs to.
    Touch_Move();
    const bool tap = bTouch;
    bTouch = false;
    if (tap && StgData && delSelect) delSelect(StgData->stageIndex());
}

void Item_CtAtkStg::Touch_CtAtkEnemyMonLst() {
    if (!StgData) return;
    PopupData data(PopupType::Notice, std::string());
    // The popup gets just the stage index.
    data.set_Object(StgData->stageIndex());
    PopUpManager::instance().addPopDialog(PopUpUI::StgEnemyLstPopup, std::move(data));
}

// Gives back the icons through their own Release and then drops the references. The stage data and
// the bound parts stay, so the row itself remains usable.
void Item_CtAtkStg::Release() {
    for (eng::Ref<Item_IconObj>& icon : RewardObjLst)
        if (Item_IconObj* i = icon.get()) i->Release();
    RewardObjLst.clear();
    if (Item_IconObj* boss = BossThumIcon.get()) boss->Release();
    BossThumIcon = nullptr;
}

// ---- the screen ----

void UI_CtAtkStgEnterList::Awake() { Bind(); }

void UI_CtAtkStgEnterList::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    BtnClTk1 = ui::Part<tk::TouchItem>(root, "SidePanel/BtnClTk1");
    BtnClTk10 = ui::Part<tk::TouchItem>(root, "SidePanel/BtnClTk10");
    BattleStartBtn = ui::Part<tk::TouchItem>(root, "SidePanel/BattleStartBtn");
    ExtBtn = ui::Part<tk::TouchItem>(root, "ExtBtn");
    TxtClrTkTlt = ui::Part<tk::TextMesh>(root, "SidePanel/TxtClrTkTlt");
    TxtClrTkHavePoint = ui::Part<tk::TextMesh>(root, "SidePanel/TxtClrTkHavePoint");
    TxtClrTkCount = ui::Part<tk::TextMesh>(root, "SidePanel/BtnClTk10/TxtClrTkCount");
    TrStgList = ui::Part<eng::Object>(root, "StgScroll/Content/TrStgList");
    ClrTkImgLst[0] = ui::Part<tk::Sprite>(root, "SidePanel/BtnClTk1/ClrTkImg");
    ClrTkImgLst[1] = ui::Part<tk::Sprite>(root, "SidePanel/BtnClTk10/ClrTkImg");
    m_ScrollArea = ui::Part<tk::ScrollArea>(root, "StgScroll");
    ui::Bind(BtnClTk1, this, &UI_CtAtkStgEnterList::Touch_ClrTk1);
    ui::Bind(BtnClTk10, this, &UI_CtAtkStgEnterList::Touch_ClrTk10);
    ui::Bind(BattleStartBtn, this, &UI_CtAtkStgEnterList::Touch_gameStart);
    ui::Bind(ExtBtn, this, &UI_CtAtkStgEnterList::Touch_OutEvent);
}

void UI_CtAtkStgEnterList::BringIn() {
    UIBase::BringIn();
    UIManager::instance().hide_BotBtn(true);
    // m_bInit turns true only after make_StgItem, because the selection made in there tests it to
    // place rows directly and open the chosen one without a tween. Later calls reselect the same
    // stage, which brings stars, sweep state and start button up to date.
    if (!m_bInit) {
        set_TextData();
        make_StgItem();
        m_bInit = true;
    } else if (Item_CtAtkStg* selected = selectStgBtn.get(); selected && selected->StgData) {
        set_selectStgBtn(selected->StgData->stageIndex());
    }
}

void UI_CtAtkStgEnterList::refreshValue() {
    UIBase::refreshValue();
    for (eng::Ref<Item_CtAtkStg>& row : StgBtnLst)
        if (Item_CtAtkStg* r = row.get())
            if (StageExtraRewardObj* chest = r->StgExtRwd.get()) chest->refresh_State();
    // Selecting the already selected stage again is harmless to the layout: the rows tween to the
    // places they have, while the side panel is recomputed from the current stars.
    if (Item_CtAtkStg* selected = selectStgBtn.get(); selected && selected->StgData)
        set_selectStgBtn(selected->StgData->stageIndex());
    set_TextData();
}

void UI_CtAtkStgEnterList::backPopUp() {
    UIBase::backPopUp();
    for (eng::Ref<Item_CtAtkStg>& row : StgBtnLst)
        if (Item_CtAtkStg* r = row.get()) r->Release();
}

void UI_CtAtkStgEnterList::Update() {
    // Runs each frame while auto retry is on and this screen is the current one. With a stage
    // selected, Touch_gameStart either goes on to the party screen or stops the auto retry, which
    // ends the repetition.
    if (GameData::bAutoRetry && m_bInit && UIManager::instance().NowUiBase() == this) Touch_gameStart();
}

void UI_CtAtkStgEnterList::set_TextData() {
    ui::SetText(TxtClrTkTlt, TextData::UserPointText.get(int(MoneyType::ClrTk)));
    ui::SetText(TxtClrTkHavePoint, std::to_string(UserMain::instance().playerPoint(MoneyType::ClrTk)));
}

void UI_CtAtkStgEnterList::make_StgItem() {
    if (!StgBtnLst.empty()) return;
    TableDataManager& tables = TableDataManager::instance();
    // The first selection is the stage last chosen in GameData if it is of this dungeon type, else
    // the one stored for the user. If that gives 0, the first matching row of the table is taken.
    int32_t selection = 0;
    if (GameData::SelectStage && GameData::SelectStage->dungeonType() == DungeonType::CtAtk)
        selection = GameData::SelectStage->stageIndex();
    else
        selection = UserMain::instance().ctAtkStageIndex();
    for (const auto& [index, row] : tables.Dic_StageTableData) {
        if (row.dungeonType() != DungeonType::CtAtk) continue;
        if (selection == 0) selection = index;
        eng::Object* o = Layouts::Instantiate(ReStgItemPath);
        auto* item = o ? o->GetComponent<Item_CtAtkStg>() : nullptr;
        if (!item) {
            platform::Log::Error("UI_CtAtkStgEnterList: the row layout " + std::string(ReStgItemPath) + " has no row");
            if (o) eng::Object::Destroy(o);
            continue;
        }
        o->SetParent(TrStgList.get(), false);
        o->setName("Stage_" + std::to_string(index));  // one name a stage, for the scripts that tap a row
        // The row keeps this pointer to the table entry, so the entry must stay in place for as
        // long as the row lives.
        item->set_Data(&row, ui::Reply(this, &UI_CtAtkStgEnterList::set_selectStgBtn));
        StgBtnLst.emplace_back(item);
    }
    set_selectStgBtn(selection);
}

// Lays out all rows from the top and makes the given stage the open one. With three rows, the
// second selected and a short description, the rows stand at 149, 29 and -353: after the open row
// y drops by 120 and by another 342 - 80 = 262. An index matching no row leaves the list closed
// and the side panel unchanged.
void UI_CtAtkStgEnterList::set_selectStgBtn(int32_t stageIndex) {
    if (Item_CtAtkStg* old = selectStgBtn.get(); old && old->StgData && old->StgData->stageIndex() != stageIndex) {
        old->set_select(false);
        selectStgBtn = nullptr;
    }
    float y = kFirstRowY;
    for (size_t i = 0; i < StgBtnLst.size(); ++i) {
        Item_CtAtkStg* row = StgBtnLst[i].get();
        if (!row) continue;
        const eng::Vector3 target{kRowX, y, -1.f};
        if (m_bInit) {
            // The callback holds a reference and not a bare pointer, so a row destroyed during its
            // move arrives in check_OpenEvent as null.
            eng::Ref<Item_CtAtkStg> moved(row);
            MoveTo(row->object(), target, ui::Reply(this, [moved](UI_CtAtkStgEnterList& s) { s.check_OpenEvent(moved.get()); }));
        } else {
            row->transform().setLocalPosition(target);
        }
        y -= STG_ITEM_YSIZE;
        if (row->StgData && row->StgData->stageIndex() == stageIndex) {
            selectStgBtn = row;
            // Raising the list by 120 for each row above the chosen one brings that row to y 149,
            // wherever it stands: the second row at 29 is lifted by 120.
            const eng::Vector3 list{kListX, float(i) * STG_ITEM_YSIZE, 0.f};
            if (eng::Object* node = TrStgList.get()) {
                if (m_bInit) MoveTo(node, list);
                else node->transform().setLocalPosition(list);
            }
            if (!m_bInit) Show(row->InfoParentObj, true);
            y += row->BottomYPos + 80.f;
        }
    }
    // The distance from the first row down to the next free place; in the example with three rows
    // this is 149 + 473 = 622, or 3 * 120 + 262.
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = kFirstRowY - y;
    Item_CtAtkStg* selected = selectStgBtn.get();
    if (!selected || !selected->StgData) return;
    const StageTableData& stage = *selected->StgData;
    selected->set_select(true);
    m_EnterSweepCount = stage.get_clrtkCnt();
    ui::SetText(TxtClrTkCount, StringFormat(TextData::StageUIText.get(60), m_EnterSweepCount));
    UserMain& user = UserMain::instance();
    // Sweeping needs three stars. Below that the ticket images turn grey and the count disappears,
    // but the buttons still take taps, so set_ClrTk tests the stars again.
    const bool full = user.get_StageStarNum(stage.stageIndex()) >= 3;
    for (const eng::Ref<tk::Sprite>& img : ClrTkImgLst)
        if (tk::Sprite* s = img.get()) s->setColor(full ? eng::Color::white() : kGrey);
    Show(TxtClrTkCount, full);
    // The first stage is open from the start; any other needs one star on the stage whose index is
    // one lower. This relies on consecutive indices within the dungeon type.
    const bool open = stage.stageNum() == 1 || user.get_StageStarNum(stage.stageIndex() - 1) >= 1;
    Show(BattleStartBtn, open);
}

void UI_CtAtkStgEnterList::check_OpenEvent(Item_CtAtkStg* moved) {
    // Each row reports the end of its move, and only the one selected at that moment opens. A row
    // deselected in the meantime stays closed.
    if (moved && moved == selectStgBtn.get()) Show(moved->InfoParentObj, true);
}

bool UI_CtAtkStgEnterList::BagRoom() {
    UserMain& user = UserMain::instance();
    // Strictly less: a bag of size 50 holding 50 entries is full. The cast keeps the comparison
    // signed.
    if (int64_t(user.GetBagAlchemyDic().size()) < user.playerPoint(MoneyType::AlchemyBagSize)) return true;
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, std::string(), TextData::AlchemyUIText.get(35),
                                                                        ui::Reply(this, &UI_CtAtkStgEnterList::ResultGoInven)));
    return false;
}

void UI_CtAtkStgEnterList::Touch_gameStart() {
    Item_CtAtkStg* selected = selectStgBtn.get();
    const StageTableData* stage = selected ? selected->StgData : nullptr;
    if (!stage) return;
    // The points are tested first, so the question about a full bag comes up only for a stage the
    // player could pay for.
    if (UserMain::instance().checkPlayerPoint(MoneyType::WtBell, stage->needPoint()) && BagRoom()) {
        // The chosen stage has to be in GameData before the party screen opens, and the earlier
        // request data is cleared along with it. No points are deducted in this method.
        GameData::SelRequestData = nullptr;
        GameData::SelectStage = stage->stageData();
        UIManager& ui = UIManager::instance();
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::NormalStageSetPartyEnter);
        return;
    }
    if (GameData::bAutoRetry) UIManager::instance().stop_AutoRetry();
}

void UI_CtAtkStgEnterList::Touch_ClrTk1() { set_ClrTk(1); }

// A stage with a sweep count of 0 still sweeps once, so set_ClrTk never receives zero tickets.
void UI_CtAtkStgEnterList::Touch_ClrTk10() { set_ClrTk(m_EnterSweepCount == 0 ? 1 : m_EnterSweepCount); }

void UI_CtAtkStgEnterList::set_ClrTk(int32_t tickets) {
    Item_CtAtkStg* selected = selectStgBtn.get();
    const StageTableData* stage = selected ? selected->StgData : nullptr;
    if (!stage) return;
    UserMain& user = UserMain::instance();
    if (user.get_StageStarNum(stage->stageIndex()) < 3) return;
    if (!user.checkPlayerPoint(MoneyType::ClrTk, tickets)) return;
    // A sweep costs the stage's points once per ticket: 10 tickets at 5 points need 50. The tests
    // run in order and the first that fails ends the attempt, leaving GameData untouched.
    if (!user.checkPlayerPoint(MoneyType::WtBell, tickets * stage->needPoint())) return;
    if (!BagRoom()) return;
    GameData::SelRequestData = nullptr;
    GameData::SelectStage = stage->stageData();
    GameData::UseTicketNum = tickets;
    // The result screen opens on top, without the Dismiss_UI that a normal start makes.
    UIManager::instance().addUIMenu(UI_InfoType::ResultSweep);
}

void UI_CtAtkStgEnterList::ResultGoInven(PopResult answer, const PopupParam&) {
    // Any answer other than Yes leaves the list as it is.
    if (answer != PopResult::Yes) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.Open<UI_Inventory>({UI_Inventory::Link::AlchemyTab});
}

void UI_CtAtkStgEnterList::Touch_OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}
