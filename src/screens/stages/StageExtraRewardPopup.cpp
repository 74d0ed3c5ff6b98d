/*
 * Builds a popup with one reward row and carries a claim from the touch to the server and back.
 * initPopUp reads the stage index from the popup data, looks up the stage's reward record and
 * hands it to the row together with BtnEventDel as callback. A touch on the row runs that
 * callback, which sends the request; Receive_GetStgBns then books the reply into UserMain and has
 * the row redraw itself. The row keeps no claim state of its own beyond its last look: RefreshBtn
 * derives it from UserMain, so UserMain has to be updated first.
 */
#include "screens/stages/StageExtraRewardPopup.h"

#include <any>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "data/rows/GetItemData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/StageExtraRewardObj.h"
#include "screens/stages/StageObj.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using ui::Show;
using tk::Layouts;

// The child names are the same constants initPopUp searches for, so a renamed node would come back
// as an empty reference there. The control component goes on last, when the whole tree is in
// place.
eng::Object* BuildPopup() {
    eng::Object* root = eng::Object::Create("StageExtraRewardPopup");
    auto* back = Layouts::Node(root, "BackImg", {0, 0, 1})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("CommonBG_Popup");
    back->SetDimensions(420, 320);
    Layouts::Label(root, StageExtraRewardPopControl::kTitle, {0, 120, -1});
    Layouts::Node(root, StageExtraRewardPopControl::kCenter, {0, -10, -1});
    Layouts::Button(root, StageExtraRewardPopControl::kBackBtn, {190, 140, -2}, 50, 50, "Common_Close");
    root->AddComponent<StageExtraRewardPopControl>();
    return root;
}

// "Back" and "Text" hang under the button, which gives the paths "GetBtn/Back" and "GetBtn/Text"
// that Bind looks up. The completion mark starts hidden and is switched by SetButton.
eng::Object* BuildListItem() {
    eng::Object* root = eng::Object::Create("StageExtraListItem");
    Layouts::Node(root, StageExtraRewardListItem::kGetItem, {0, 40, 0});
    eng::Object* btn = Layouts::Button(root, StageExtraRewardListItem::kGetBtn, {0, -80, -1}, 170, 70);
    auto* sliced = Layouts::Node(btn, "Back", {0, 0, 0.5f})->AddComponent<tk::SlicedSprite>();
    sliced->setSpriteName("CommonButton_Disable");
    sliced->SetDimensions(170, 70);
    Layouts::SpriteNode(btn, "Text", "ButtonText_25", {0, 0, 0}, 120, 40);
    Layouts::SpriteNode(root, StageExtraRewardListItem::kComImg, "CommonIcon_Complete", {0, 40, -2}, 80, 80)->SetActive(false);
    root->AddComponent<StageExtraRewardListItem>();
    return root;
}

}  // namespace

// StageObj::RegisterLayout brings the chest's layout along, so one call here covers marker, chest,
// popup and row.
void RegisterStageExtraRewardLayouts() {
    StageObj::RegisterLayout();
    // Ahead of the popup framework's placeholder for the kind.
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::StageExtraRewardPopup), &BuildPopup);
    Layouts::RegisterDefault(StageExtraRewardListItem::kLayout, &BuildListItem);
}

// ---- reward row ----

void StageExtraRewardListItem::Awake() { Bind(); }

// Runs from Awake and again from set_ExtraRewardListItem, because the row may be filled before its
// Awake has come. The flag lets the first caller do the work, so the click handler and the
// tutorial target are added once per row.
void StageExtraRewardListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_GetBtn = eng::Ref<tk::TouchItem>(ui::Find<tk::TouchItem>(root, kGetBtn));
    m_GetBtnImg = eng::Ref<tk::SlicedSprite>(ui::Find<tk::SlicedSprite>(root, kGetBtnImg));
    m_GetBtnTextImg = eng::Ref<tk::Sprite>(ui::Find<tk::Sprite>(root, kGetBtnText));
    m_GetItemTr = eng::Ref<eng::Object>(ui::Node(root, kGetItem));
    m_ComImg = eng::Ref<eng::Object>(ui::Node(root, kComImg));
    if (tk::TouchItem* b = m_GetBtn.get()) {
        ui::Bind(b, this, [](StageExtraRewardListItem& me) {
            // A disabled button does nothing; the claim waits for a star and happens once.
            if (me.m_bEnabled && me.m_Del) me.m_Del();
        });
        TutoManager::instance().BtnAdd(kTutoId, b->object());
    }
}

// Without a table the row gets no icon, and RefreshBtn puts the button into the NotYet look. The
// callback is stored either way, but the disabled button keeps it from running.
void StageExtraRewardListItem::set_ExtraRewardListItem(const StageExtraRewardTable* table, std::function<void()> del) {
    Bind();
    m_ExtraRewardTable = table;
    m_Del = std::move(del);
    if (table) {
        if (Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_GetItemTr.get(), {})) {
            icon->object()->transform().setLocalScale(eng::Vector3::one());
            icon->set_IconData(table->moneyType(), table->itemIndex());
            icon->set_HaveNum(table->itemCount());
            m_ItemIconObj = eng::Ref<Item_IconObj>(icon);
        }
    }
    RefreshBtn();
}

// The star count is tested before the claim flag. With 0 stars the row shows NotYet whatever the
// flag says; with 2 stars it shows RwdCom if the reward was taken and Com if it can still be
// claimed.
void StageExtraRewardListItem::RefreshBtn() {
    if (!m_ExtraRewardTable) {
        set_BtnNotYet();
        return;
    }
    UserMain& user = UserMain::instance();
    const int32_t stage = m_ExtraRewardTable->stageIndex();
    if (user.get_StageStarNum(stage) == 0) set_BtnNotYet();
    else if (user.get_StageExtraReward(stage)) set_BtnRwdCom();
    else set_BtnCom();
}

// m_bEnabled is what stops a claim, as the click handler tests it; the touch item itself stays
// active and the sprites are just the look. The label number picks the text image, so 24 becomes
// "ButtonText_24". State, look and completion mark change together here, which keeps state() in
// step with what is drawn.
void StageExtraRewardListItem::SetButton(bool enabled, const char* back, int label, bool claimed, BtnState state) {
    m_bEnabled = enabled;
    m_State = state;
    if (tk::SlicedSprite* s = m_GetBtnImg.get()) s->setSpriteName(back);
    ui::SetSprite(m_GetBtnTextImg, "ButtonText_" + std::to_string(label));
    Show(m_ComImg, claimed);
}

void StageExtraRewardListItem::set_BtnNotYet() { SetButton(false, "CommonButton_Disable", 25, false, BtnState::NotYet); }
void StageExtraRewardListItem::set_BtnRwdCom() { SetButton(false, "CommonButton_02_off", 24, true, BtnState::RwdCom); }
void StageExtraRewardListItem::set_BtnCom() { SetButton(true, "CommonButton_02_off", 24, false, BtnState::Com); }

// Hands back the icon made in set_ExtraRewardListItem; a row filled without a table has none and
// nothing happens.
void StageExtraRewardListItem::Release() {
    if (Item_IconObj* icon = m_ItemIconObj.get()) icon->Release();
}

// ---- popup ----

void StageExtraRewardPopControl::initPopUp(std::optional<PopupData> popupData) {
    // The argument is moved into the base class, so from here on the data has to be read through
    // m_pPopupData.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_TitleText = eng::Ref<tk::TextMesh>(ui::Find<tk::TextMesh>(root, kTitle));
    m_CenterTr = eng::Ref<eng::Object>(ui::Node(root, kCenter));
    m_BackBtn = eng::Ref<tk::TouchItem>(ui::Find<tk::TouchItem>(root, kBackBtn));
    // Closing goes through the base class's TouchOkButton, hence the cast that makes the handle
    // and the member pointer agree on PopupControl.
    ui::Bind(m_BackBtn, static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
    ui::SetText(m_TitleText, TextData::StageUIText.get(22));

    m_nStageIndex = 0;
    if (m_pPopupData) {
        // The pointer form of any_cast gives null instead of throwing when the payload is not
        // exactly an int32_t. The index then stays 0 and the lookup below is made with 0.
        if (const int32_t* stage = std::any_cast<int32_t>(&m_pPopupData->popupObj())) m_nStageIndex = *stage;
    }
    m_ExtraRewardTable = TableDataManager::instance().get_StageExtraReward(m_nStageIndex);
    // A stage without a record is logged but still opens the popup; its row then shows the
    // disabled button, and BtnEventDel would send nothing.
    if (!m_ExtraRewardTable) platform::Log::Warning("StageExtraRewardPopup: no extra reward on stage " + std::to_string(m_nStageIndex));

    // Makes sure the row's layout is known before it is instantiated, even if the registration at
    // the top has not run.
    Layouts::RegisterDefault(StageExtraRewardListItem::kLayout, &BuildListItem);
    if (eng::Object* row = Layouts::Instantiate(StageExtraRewardListItem::kLayout)) {
        row->SetParent(m_CenterTr.get() ? m_CenterTr.get() : root, false);
        row->transform().setLocalPosition({});
        row->transform().setLocalScale(eng::Vector3::one());
        if (auto* item = row->GetComponent<StageExtraRewardListItem>()) {
            m_ExtraRewardListItem = eng::Ref<StageExtraRewardListItem>(item);
            // ui::Reply wraps the member function as the row's callback, so the row needs no
            // knowledge of the popup class.
            item->set_ExtraRewardListItem(m_ExtraRewardTable, ui::Reply(this, &StageExtraRewardPopControl::BtnEventDel));
        }
    }
    // Called last, when title and row already have their content.
    BringIn();
}

// While a claim is still under way another touch is dropped, so quick repeated touches do not send
// a second request. The stage index comes from the row's record, not from m_nStageIndex, so a
// popup without a record has nothing to claim.
void StageExtraRewardPopControl::BtnEventDel() {
    if (NetManager::instance().IsPending(NetRequest::GetStgBns)) return;
    StageExtraRewardListItem* item = m_ExtraRewardListItem.get();
    if (!item || !item->extraRewardTable()) return;
    NetManager::instance().Send_GetStgBns(item->extraRewardTable()->stageIndex(),
                                          ui::Reply(this, &StageExtraRewardPopControl::Receive_GetStgBns));
}

// The row and its record are fetched afresh because the reply arrives later than the request. If
// either is gone, the method returns before anything is booked or shown.
void StageExtraRewardPopControl::Receive_GetStgBns(const JsonValue& reply) {
    StageExtraRewardListItem* item = m_ExtraRewardListItem.get();
    const StageExtraRewardTable* table = item ? item->extraRewardTable() : nullptr;
    if (!table) return;
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    UserMain& user = UserMain::instance();
    // Has to come before RefreshBtn at the end, which asks UserMain for this flag to choose the
    // claimed look.
    user.set_StageExtraReward(table->stageIndex());
    // The reply's lists carry totals; a malformed element is skipped with a log line there.
    std::vector<GetItemData> granted;
    user.Receive_CommonGetItem(reply, &granted);
    // For Alchemy the popup shows the matching entries of the reply, since those are the items
    // really granted. Other kinds show the one reward described by the record. Moving the entries
    // out of granted is fine because the list is not read again.
    if (table->moneyType() == MoneyType::Alchemy) {
        std::vector<GetItemData> stones;
        for (GetItemData& g : granted)
            if (g.itemIconType() == MoneyType::Alchemy) stones.push_back(std::move(g));
        UIManager::instance().make_GetItemPopup(stones);
    } else {
        UIManager::instance().make_GetItemPopup(GetItemData(table->moneyType(), table->itemIndex(), table->itemCount(), -1));
    }
    item->RefreshBtn();
}

// The flag makes a second call return at once, so the base release, the refresh of the screen
// below and the row's release happen once.
void StageExtraRewardPopControl::Release() {
    if (m_bReleased) return;
    m_bReleased = true;
    PopupControl::Release();
    // The chests on the screen below follow the claim.
    if (UIBase* top = UIManager::instance().NowUiBase()) top->refreshValue();
    if (StageExtraRewardListItem* item = m_ExtraRewardListItem.get()) item->Release();
}

namespace {
// The constant exists for its initializer, which hands the registration function over during
// static initialization, with no explicit call from elsewhere in this code.
const bool kLayoutsAdded = AddScreenLayouts("stages/StageExtraRewardPopup", &RegisterStageExtraRewardLayouts);
}  // namespace
