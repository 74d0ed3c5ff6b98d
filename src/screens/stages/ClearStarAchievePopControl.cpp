/*
 * Shows the star rewards of one world as a row of claimable items and collects them. GameData must
 * hold the dungeon type and world number before the popup opens, because initPopUp reads them to
 * choose its table rows. A tap goes from the row through its callback to AchieveBtnDel, which
 * sends the request and remembers the table row for the reply. receive_GetAchiReward then books
 * the reward, shows gained units one popup after another and refreshes the matching row.
 */
#include "screens/stages/ClearStarAchievePopControl.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/rows/GetItemData.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TransAni.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using tk::Layouts;

// The node names here are the ones initPopUp looks up, so a rename has to be made in both places.
eng::Object* BuildPopup() {
    eng::Object* root = eng::Object::Create("ClearStarAchievePopUp");
    auto* back = Layouts::Node(root, "m_BigBackImg", {0, 0, 1})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("CommonBG_Popup");
    back->SetDimensions(640, 400);
    Layouts::Caption(root, "m_TitleText", {0, 160, -1});
    Layouts::Caption(root, "m_InfoText", {0, 120, -1});
    Layouts::Node(root, "m_GetItemTr", {0, 0, -1});
    Layouts::Button(root, "m_OkBtn", {0, -160, -1}, 160, 60, "ButtonText_0");
    root->AddComponent<ClearStarAchievePopControl>();
    return root;
}

eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("ClearStarAchieveObj");
    Layouts::SpriteNode(root, "m_OutLine", "Item_1", {0, 20, 0.5f}, 130, 200);
    Layouts::Label(root, "m_AchieveStarNumText", {0, 90, -1});
    Layouts::Node(root, "m_GetItemTr", {0, 30, -1});
    eng::Object* btn = Layouts::Button(root, "m_GetBtn", {0, -50, -1}, 120, 56);
    auto* sliced = Layouts::Node(btn, "Back", {0, 0, 0.5f})->AddComponent<tk::SlicedSprite>();
    sliced->setSpriteName("CommonButton_Disable");
    sliced->SetDimensions(120, 56);
    Layouts::SpriteNode(btn, "Text", "ButtonText_25", {0, 0, 0}, 90, 36);
    // The completion mark starts hidden; SetButton shows it once the reward has been taken.
    Layouts::SpriteNode(root, "m_ComImg", "CommonIcon_Complete", {0, 30, -2}, 80, 80)->SetActive(false);
    // Added after the nodes exist, since the component's Awake finds them by name.
    root->AddComponent<ClearStarAchieveObj>();
    return root;
}

AchieveData* ProgressOf(const AchieveTableData* table) {
    if (!table) return nullptr;
    // The achievement index is packed, with the type above bit 13 and the reward's bit number in
    // the lowest five bits. Index 16387 is 2 * 8192 + 3, which gives type 2 and bit 3.
    return UserMain::instance().get_AchieveData(AchieveType(table->achieveIndex() >> 13), table->worldNum());
}

}  // namespace

void RegisterClearStarAchieveLayouts() {
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::ClearStarAchievePopUp), &BuildPopup);
    Layouts::RegisterDefault(ClearStarAchieveObj::kLayout, &BuildRow);
}

// ---------------------------------------------------------------- row

void ClearStarAchieveObj::Awake() {
    eng::Object* root = object();
    m_AchieveStarNumText = eng::Ref<tk::TextMesh>(ui::Find<tk::TextMesh>(root, "m_AchieveStarNumText"));
    m_GetBtn = eng::Ref<tk::TouchItem>(ui::Find<tk::TouchItem>(root, "m_GetBtn"));
    m_GetBtnImg = eng::Ref<tk::SlicedSprite>(ui::Find<tk::SlicedSprite>(root, "m_GetBtn/Back"));
    m_GetBtnTextImg = eng::Ref<tk::Sprite>(ui::Find<tk::Sprite>(root, "m_GetBtn/Text"));
    m_OutLine = eng::Ref<tk::Sprite>(ui::Find<tk::Sprite>(root, "m_OutLine"));
    m_GetItemTr = eng::Ref<eng::Object>(ui::Node(root, "m_GetItemTr"));
    m_ComImg = eng::Ref<eng::Object>(ui::Node(root, "m_ComImg"));
    if (tk::TouchItem* b = m_GetBtn.get()) {
        ui::Bind(b, this, &ClearStarAchieveObj::GetBtnUI);
    }
}

// The table row is kept by pointer and must outlive this object. A null one leaves the row
// unfilled, and the button state is not set either.
void ClearStarAchieveObj::set_ClearStarAchieveObj(const AchieveTableData* table, AchieveBtnClickDel del) {
    m_AchieveTable = table;
    m_Del = std::move(del);
    if (!table) return;
    ui::SetText(m_AchieveStarNumText, std::to_string(table->achieveCnt()));
    if (Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_GetItemTr.get(), {})) {
        icon->object()->transform().setLocalScale(eng::Vector3::one());
        icon->set_IconData(table->moneyType(), table->itemID());
        icon->set_HaveNum(table->itemCount());
        m_ItemIconObj = eng::Ref<Item_IconObj>(icon);
    }
    ui::SetSprite(m_OutLine, "Item_" + std::to_string(table->smallNum() + 1));
    // No animation on opening, so rewards taken earlier simply appear as taken.
    reset_BtnObj(false);
}

// Works out the button from the account's progress. With a target of 30, a count of 29 or no
// progress at all gives not yet. At 30 the reward bit decides: for bit 3 the mask is 8, so an
// rwdIndex containing 8 means taken, otherwise the reward is ready.
void ClearStarAchieveObj::reset_BtnObj(bool animate) {
    const AchieveData* progress = ProgressOf(m_AchieveTable);
    if (!m_AchieveTable || !progress || progress->achieveCnt() < m_AchieveTable->achieveCnt()) {
        set_BtnNotYet();
        return;
    }
    const int32_t bit = 1 << (m_AchieveTable->achieveIndex() & 31);
    if (progress->rwdIndex() & bit) set_BtnRwdCom(animate);
    else set_BtnCom();
}

// The enabled flag, state and pictures are changed together here, so what the button shows cannot
// drift from what a tap does.
void ClearStarAchieveObj::SetButton(bool enabled, const char* back, int label, bool taken, State state) {
    m_bEnabled = enabled;
    m_State = state;
    if (tk::SlicedSprite* s = m_GetBtnImg.get()) s->setSpriteName(back);
    ui::SetSprite(m_GetBtnTextImg, "ButtonText_" + std::to_string(label));
    ui::Show(m_ComImg, taken);
}

void ClearStarAchieveObj::set_BtnNotYet() { SetButton(false, "CommonButton_Disable", 25, false, State::NotYet); }
void ClearStarAchieveObj::set_BtnCom() { SetButton(true, "CommonButton_02_off", 24, false, State::Ready); }

void ClearStarAchieveObj::set_BtnRwdCom(bool animate) {
    // The taken state has the same back and label as the ready one; the completion mark and the
    // disabled tap set it apart. This call must come first, as it makes the mark visible before it
    // is animated.
    SetButton(false, "CommonButton_02_off", 24, true, State::Taken);
    if (!animate) return;
    if (eng::Object* mark = m_ComImg.get()) {
        // Starting from zero scale lets the mark spring up to full size in 0.3 s. Without
        // animation its scale is never touched.
        mark->transform().setLocalScale(eng::Vector3::zero());
        TransAni::Scale(mark)->set(eng::Vector3::one(), 0.3f, &TransType::spring);
    }
    EffectManager::instance().addUIOneShotEffect("mix_00", object(), {0.f, 0.f, -10.f});
}

void ClearStarAchieveObj::GetBtnUI() {
    // Only a reached and untaken achievement is sent.
    if (m_bEnabled && m_Del) m_Del(m_AchieveTable);
}

void ClearStarAchieveObj::Release() {
    if (Item_IconObj* icon = m_ItemIconObj.get()) icon->Release();
}

// ---------------------------------------------------------------- popup

eng::Vector3 ClearStarAchievePopControl::get_ItemPos(int index, int total) {
    // Centres the row on the parent: three items stand at -kItemWid, 0 and +kItemWid, two at half
    // a width either side, and a single one at 0.
    return {kItemWid * float(index) - kItemWid * float(total - 1) * 0.5f, 0.f, 0.f};
}

void ClearStarAchievePopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_TitleText = eng::Ref<tk::TextMesh>(ui::Find<tk::TextMesh>(root, "m_TitleText"));
    m_InfoText = eng::Ref<tk::TextMesh>(ui::Find<tk::TextMesh>(root, "m_InfoText"));
    m_GetItemTr = eng::Ref<eng::Object>(ui::Node(root, "m_GetItemTr"));
    m_OkBtn = eng::Ref<tk::TouchItem>(ui::Find<tk::TouchItem>(root, "m_OkBtn"));
    ui::Bind(m_OkBtn, static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
    ui::SetText(m_TitleText, TextData::StageUIText.get(41));
    ui::SetText(m_InfoText, TextData::StageUIText.get(42));
    m_DungeonType = DungeonType(GameData::AchieveDungeonType);
    m_nWorldNum = GameData::AchieveWorldNum;
    const std::vector<const AchieveTableData*> rows = TableDataManager::instance().get_AchieveTableData(m_DungeonType, m_nWorldNum);
    // Registered here as well, so the rows can be made even if RegisterClearStarAchieveLayouts was
    // not called before.
    Layouts::RegisterDefault(ClearStarAchieveObj::kLayout, &BuildRow);
    for (size_t i = 0; i < rows.size(); ++i) {
        eng::Object* o = Layouts::Instantiate(ClearStarAchieveObj::kLayout);
        // Without the layout no later row could be made either, so the loop ends and the popup
        // opens with the rows it has.
        if (!o) break;
        o->setName("Achieve" + std::to_string(i));  // one name per row, so a row can be picked by path
        o->SetParent(m_GetItemTr.get() ? m_GetItemTr.get() : root, false);
        o->transform().setLocalPosition(get_ItemPos(int(i), int(rows.size())));
        auto* row = o->GetComponent<ClearStarAchieveObj>();
        row->set_ClearStarAchieveObj(rows[i], ui::Reply(this, &ClearStarAchievePopControl::AchieveBtnDel));
        m_ClearStarAchieveList.push_back(row);
    }
    // Only the first row's button is made known to the tutorial, and only if there are rows at
    // all.
    if (const ClearStarAchieveObj* first = m_ClearStarAchieveList.empty() ? nullptr : m_ClearStarAchieveList.front().get())
        if (first->m_GetBtn) TutoManager::instance().BtnAdd(kTutoTake, first->m_GetBtn->object());
    BringIn();
}

void ClearStarAchievePopControl::AchieveBtnDel(const AchieveTableData* table) {
    // Tested before m_ReceiveAchieveTable is written. A tap on another row during a request would
    // otherwise replace the achievement that the coming reply is booked to.
    if (NetManager::instance().IsPending(NetRequest::GetAchiReward)) return;
    if (!table) return;
    m_ReceiveAchieveTable = table;
    NetManager::instance().Send_GetAchiReward(table->achieveIndex(), ui::Reply(this, &ClearStarAchievePopControl::receive_GetAchiReward));
}

void ClearStarAchievePopControl::receive_GetAchiReward(const JsonValue& reply) {
    const AchieveTableData* table = m_ReceiveAchieveTable;
    if (!table) return;
    UserMain& user = UserMain::instance();
    // The popup's item and amount come from the table row, while the account is updated from the
    // reply further down.
    UIManager::instance().make_GetItemPopup(GetItemData(table->moneyType(), table->itemID(), table->itemCount(), -1));
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    // Marks the reward as taken in the local progress without disturbing the other bits: rwdIndex
    // 5 with bit 3 becomes 13. It has to happen before the rows are refreshed, because
    // reset_BtnObj reads this bit.
    if (AchieveData* progress = ProgressOf(table)) progress->rwdIndex(progress->rwdIndex() | (1 << (table->achieveIndex() & 31)));
    user.Receive_CommonGetItem(reply, nullptr);
    if (const JsonValue* heroes = JsonDecode::toList("MonLst", reply))
        for (JsonValue entry : *heroes) {
            int32_t id = 0, evolution = 0;
            // An entry needs at least two readable integers, id and evolution. One that fails is
            // logged and skipped, and the rest are still granted.
            if (!entry.is_array() || entry.size() < 2 || !JsonDecode::TryToInt(entry[0], id) ||
                !JsonDecode::TryToInt(entry[1], evolution)) {
                platform::Log::Warning("GetAchiReward: skipped an unreadable MonLst entry: " + JsonDump(entry));
                continue;
            }
            user.set_NewUnit(id, evolution);
            // The loop works on a copy of each entry, so this change reaches the popup's data but
            // not the reply.
            if (entry.size() > 2) entry[2] = 0;
            GetUnitList.push_back(std::move(entry));
        }
    // A reward without soul stones carries no "SoStnLog" at all.
    if (const JsonValue* stones = JsonDecode::has(reply, "SoStnLog") ? JsonDecode::toList("SoStnLog", reply) : nullptr)
        for (const JsonValue& entry : *stones) GetUnitList.push_back(entry);
    // Heroes were added before soul stones and are shown in that order. Entries stay in the list
    // after being shown; GetUnitListIDX marks where the next popup continues, so a later reward
    // simply carries on behind them.
    GetUnitPopup();
    // The row of the achievement that was taken: the reply's small numbers need not run 1…n in
    // table order, so the row is found by its achievement rather than by position.
    for (const eng::Ref<ClearStarAchieveObj>& ref : m_ClearStarAchieveList)
        if (ClearStarAchieveObj* row = ref.get(); row && row->achieveTable() == table) row->Refresh(true);
}

// Shows one entry and returns; closing that popup calls GetUnitPopEndDel, which comes back here
// for the next. With three entries the index runs through 0, 1 and 2, and the call at 3 ends the
// chain.
void ClearStarAchievePopControl::GetUnitPopup() {
    if (GetUnitListIDX >= GetUnitList.size()) return;
    PopupData data(PopupType::None, std::string(), std::string());
    data.set_Object(GetUnitList[GetUnitListIDX]);
    data.setDel(ui::Reply(this, &ClearStarAchievePopControl::GetUnitPopEndDel));
    // Moved on before the popup is added, so the end callback finds the next entry and not this
    // one again.
    ++GetUnitListIDX;
    PopUpManager::instance().addPopDialog(PopUpUI::GetUnitPopUp, data);
}

void ClearStarAchievePopControl::GetUnitPopEndDel(PopResult, const PopupParam&) { GetUnitPopup(); }

void ClearStarAchievePopControl::Release() {
    // Makes a second call do nothing, so the base release and the rows' icon releases run once.
    if (m_bReleased) return;
    m_bReleased = true;
    PopupControl::Release();
    // The world map's star button and markers follow what was taken.
    if (UIBase* top = UIManager::instance().NowUiBase()) top->refreshValue();
    for (const eng::Ref<ClearStarAchieveObj>& ref : m_ClearStarAchieveList)
        if (ClearStarAchieveObj* row = ref.get()) row->Release();
}
