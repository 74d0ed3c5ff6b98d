/*
 * Runs the skin shop: a sideways list of skins, filtered by tab, where a skin can be bought, put
 * on or viewed in the model popup. UI_SkinShop makes a fixed pool of UnitSkinListItem rows once
 * and, as the list scrolls, moves rows from one end to the other and refills them, so a row stands
 * for different skins over time. A row requests its model by name and gives the asset back before
 * it takes another skin. Replies to buying and putting on update the player's data first and then
 * have the screen redraw money and buttons.
 */
#include "screens/heroes/UI_SkinShop.h"

#include <cmath>

#include "app/AssetManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkinSale.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/Unit3DModelPop.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/GoBellShop.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

using ui::SetText;

// A label's box grown by a margin; a label without a mesh leaves the box as it is.
void FitBack(const eng::Ref<tk::SlicedSprite>& back, const eng::Ref<tk::TextMesh>& text, int padX, int padY) {
    // The margins are totals for both sides together: a text of 100.4 by 20 with margins 16 and 16
    // gives a box of 116 by 36.
    tk::SlicedSprite* b = back.get();
    tk::TextMesh* t = text.get();
    if (!b || !t) return;
    const eng::Vector2 size = t->localSize();
    b->SetDimensions(int(std::lround(size.x)) + padX, int(std::lround(size.y)) + padY);
}

// The hero's own row: the usual look-up stands in hero 1 for an absent id, which would show
// another hero's model.
const UnitTableData* HeroRow(int32_t id) { return TableDataManager::instance().Dic_UnitTable.find(id); }

const UnitTableData* HeroOf(const UnitSkinTableData* skin) { return skin ? HeroRow(skin->m_nUnitTableID) : nullptr; }

}  // namespace

// ================================================================ row

bool UnitSkinListItem::owned() const {
    return m_SkinTableData && m_SkinTableData->m_nUnitTableID != 0 && UserMain::instance().haveUnit(m_SkinTableData->m_nUnitTableID);
}

// Called once for each pooled row, before its first skin. Parts are looked up by path below the
// row, so these paths have to match the names in the layout, as BuildRow gives them. The refresh
// callback is kept for the replies to a purchase or a change of skin, which can affect other rows
// as well.
void UnitSkinListItem::init(std::function<void()> refresh) {
    m_RefreshDel = std::move(refresh);
    eng::Object* r = object();
    m_SkinNameBack = ui::Optional<tk::SlicedSprite>(r, "m_SkinNameBack");
    m_SkinNameText = ui::Optional<tk::TextMesh>(r, "m_SkinNameBack/m_SkinNameText");
    m_SkinEffectBack = ui::Optional<tk::SlicedSprite>(r, "m_SkinEffectBack");
    m_SkinEffectText = ui::Optional<tk::TextMesh>(r, "m_SkinEffectBack/m_SkinEffectText");
    m_LockBack = ui::Optional<tk::SlicedSprite>(r, "m_LockBack");
    m_LockText = ui::Optional<tk::TextMesh>(r, "m_LockBack/m_LockText");
    m_ActiveBtn = ui::Optional<tk::TouchItem>(r, "m_ActiveBtn");
    m_BuyBtn = ui::Optional<tk::TouchItem>(r, "m_BuyBtn");
    m_UsingBtn = ui::Optional<eng::Object>(r, "m_UsingBtn");
    m_BuyPrice = ui::Optional<tk::TextMesh>(r, "m_BuyBtn/m_BuyPrice");
    m_BuyMoney = ui::Optional<tk::Sprite>(r, "m_BuyBtn/m_BuyMoney");
    SaleObj = ui::Optional<eng::Object>(r, "m_BuyBtn/SaleObj");
    SaleText = ui::Optional<tk::TextMesh>(r, "m_BuyBtn/SaleObj/SaleText");
    m_UnitInfoBtn = ui::Optional<tk::TouchItem>(r, "m_UnitInfoBtn");
    m_UnitObjTr = ui::Optional<eng::Object>(r, "m_UnitObjTr");
    m_DecoLine = ui::Optional<eng::Object>(r, "m_DecoLine");
    ui::Bind(m_BuyBtn, this, &UnitSkinListItem::TouchBuyBtn);
    ui::Bind(m_ActiveBtn, this, &UnitSkinListItem::TouchUseBtn);
    if (tk::TouchItem* b = m_UnitInfoBtn.get()) {
        b->AddPress(ui::Reply(this, &UnitSkinListItem::Touch_Down));
        b->AddRelease(ui::Reply(this, &UnitSkinListItem::Touch_Release));
    }
}

void UnitSkinListItem::set_UnitSkin(const UnitSkinTableData* skin) {
    // Comes first because the old asset is found through m_UnitAssetName, which is overwritten
    // below. With a null skin the row ends up released and holding no skin.
    release_UnitAsset();
    m_SkinTableData = skin;
    if (!skin) return;
    SetText(m_SkinNameText, skin->m_skinName);
    FitBack(m_SkinNameBack, m_SkinNameText, 16, 16);
    // An option without a text of its own (type 0 included) shows no bonus line.
    const int textIndex = int(skin->optionType) - 1;
    const bool bonus = textIndex >= 0 && TextData::SkinText.contains(textIndex);
    Show(m_SkinEffectBack, bonus);
    if (bonus) {
        SetText(m_SkinEffectText, TextData::FormatText(TextData::SkinText.get(textIndex), skin->optionValue));
        FitBack(m_SkinEffectBack, m_SkinEffectText, 16, 16);
    }
    Show(m_LockBack, !owned());
    SetText(m_LockText, TextData::UnitUIText.get(kLockText));
    FitBack(m_LockBack, m_LockText, 32, 44);
    // The model is the hero's asset plus the skin number, as the model popup loads it.
    if (const UnitTableData* hero = HeroOf(skin)) {
        // The skin number is added, not appended: asset id 1200 with skin 3 loads "1203". The name
        // is stored before the request because unitLoadComDel compares against it, and the answer
        // might come at once.
        m_UnitAssetName = std::to_string(hero->assetID + skin->m_nNum);
        AssetManager::instance().LoadUnit(m_UnitAssetName, ui::Reply(this, &UnitSkinListItem::unitLoadComDel));
    }
    updateBtnState();
}

// A row refilled from one skin to another and back can get two answers for the same name; the
// first makes the model, and the second finds m_UnitObj set and is dropped.
void UnitSkinListItem::unitLoadComDel(const std::string& name) {
    // The row was refilled (or released) before this model came: the refill gave its reference
    // back already, and the newer load is under way.
    if (name != m_UnitAssetName || m_UnitObj.get()) return;
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, {0.f, 0.f, 0.f}, DefineClass::Rotate180.eulerAngles(),
                                                              m_UnitObjTr.get() ? &m_UnitObjTr->transform() : nullptr,
                                                              TextData::GUILayer, false);
    if (model) m_UnitObj = model;
}

// The asset name doubles as the mark that a reference is held: it is cleared at the end, so a
// second call does nothing. The model is destroyed before the asset it was made from is given
// back.
void UnitSkinListItem::release_UnitAsset() {
    if (m_UnitAssetName.empty()) return;
    if (eng::Object* o = m_UnitObj.get()) eng::Object::Destroy(o);
    m_UnitObj = eng::Ref<eng::Object>();
    AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

void UnitSkinListItem::Release() {
    // A row can be released while a finger is still down on it; without this, its Touch_Move would
    // stay registered for input updates.
    tk::UIInput::RemoveInputUpdate(this);
    release_UnitAsset();
}

void UnitSkinListItem::set_ActiveDecoLine(bool on) { Show(m_DecoLine, on); }

// Shows one of three buttons: in use when the hero wears this skin, use when the skin is held but
// not worn, and buy otherwise. A hero not owned also gets the buy button, which TouchBuyBtn
// answers with a notice. All three are hidden first because a recycled row still shows the button
// of its last skin.
void UnitSkinListItem::updateBtnState() {
    const UnitSkinTableData* skin = m_SkinTableData;
    if (!skin || skin->m_nUnitTableID == 0) return;
    Show(m_BuyBtn, false);
    Show(m_ActiveBtn, false);
    Show(m_UsingBtn, false);
    if (owned()) {
        UnitData* hero = UserMain::instance().get_UnitData(skin->m_nUnitTableID);
        if (hero && hero->useSkinNo() == skin->m_nNum) {
            Show(m_UsingBtn, true);
            return;
        }
        if (hero && hero->haveSkinNum(skin->m_nNum)) {
            Show(m_ActiveBtn, true);
            return;
        }
    }
    Show(m_BuyBtn, true);
    UIManager::set_UserPointIconType(m_BuyMoney.get(), skin->m_buyType, 0);
    set_SaleObjCheck();
}

// Needs m_SkinTableData set, which updateBtnState has checked. The price worked out here is kept
// in m_nPrice; the check of the player's points and the purchase request both use it, so they
// agree with the price on the button. Without a usable sale the pointer is null and the sale mark
// is hidden.
void UnitSkinListItem::set_SaleObjCheck() {
    const SysOpConEvtData* sale =
        UsableSkinSale(EventManager::instance().get_SysOpConEvtData(ConType::SKIN_SALE, m_SkinTableData->m_nIDX));
    Show(SaleObj, sale != nullptr);
    if (sale) SetText(SaleText, TextData::FormatText("SALE {0}%", sale->conVal));
    m_nPrice = m_SkinTableData->get_SalePrice(sale);
    SetText(m_BuyPrice, std::to_string(m_nPrice));
}

void UnitSkinListItem::TouchBuyBtn() {
    if (!m_SkinTableData) return;
    if (!owned()) {
        PopUpManager::instance().addTimePopDialog(TextData::UnitUIText.get(kNotOwnedText));
        return;
    }
    if (!UserMain::instance().checkPlayerPoint(m_SkinTableData->m_buyType, m_nPrice)) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, std::string(),
                  TextData::FormatText(TextData::PopUpText.get(kBuyQuestion), m_SkinTableData->m_skinName),
                  ui::Reply(this, [](UnitSkinListItem& me, PopResult result, const PopupParam&) {
                      me.buySkinPopUpResultDel(result == PopResult::Yes);
                  })));
}

void UnitSkinListItem::buySkinPopUpResultDel(bool yes) {
    // While a purchase waits for its reply, another answer is dropped, so a second yes does not
    // send a second request.
    if (NetManager::instance().IsPending(NetRequest::BuySkn)) return;
    if (!yes || !m_SkinTableData) return;
    // The reply may come after the row has gone or been refilled with another skin. The hero id is
    // therefore taken now, and if the row is gone the purchase is still entered in the player's
    // data, just without a redraw.
    eng::Ref<UnitSkinListItem> self(this);
    const int32_t heroId = m_SkinTableData->m_nUnitTableID;
    NetManager::instance().send_BuySkin(m_SkinTableData->m_nIDX, m_nPrice, [self, heroId](const JsonValue& data) {
        if (auto* me = self.get()) me->reciveBuySkinResult(data, heroId);
        else ApplyBuySkinReply(data, UserMain::instance().get_UnitData(heroId));
    });
}

void UnitSkinListItem::reciveBuySkinResult(const JsonValue& data, int32_t heroId) {
    // The data goes in before the refresh, since updateBtnState reads the hero's skins: in the
    // other order the buy button would stay up.
    ApplyBuySkinReply(data, UserMain::instance().get_UnitData(heroId));
    if (m_RefreshDel) m_RefreshDel();
}

void UnitSkinListItem::TouchUseBtn() {
    if (!m_SkinTableData) return;
    // The reply names no skin: the one asked for is the row's at the time of the press.
    const int32_t heroId = m_SkinTableData->m_nUnitTableID;
    const int32_t num = m_SkinTableData->m_nNum;
    eng::Ref<UnitSkinListItem> self(this);
    NetManager::instance().send_ChangeSkin(m_SkinTableData->m_nIDX, [self, heroId, num](const JsonValue&) {
        // The hero is looked up again by id, so no pointer is held across the request, and a hero
        // missing by then is skipped. The worn skin has to be set before the refresh, which then
        // turns this skin's button to in use and that of the skin worn before to use.
        if (UnitData* hero = UserMain::instance().get_UnitData(heroId)) hero->useSkinNo(num);
        if (auto* me = self.get())
            if (me->m_RefreshDel) me->m_RefreshDel();
    });
}

namespace {
eng::Vector2 PointerNow() {
    const eng::Input& in = eng::Input::instance();
    return in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition();
}
}  // namespace

// Tells a tap from a drag of the list. The press starts a watch on the pointer, and a sideways
// move of kTapMoveLimit or more clears bTouch until the next press, so moving back to the start
// does not make it a tap again. Vertical movement does not count.
void UnitSkinListItem::Touch_Down() {
    bTouch = true;
    touchStartPos = PointerNow();
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &UnitSkinListItem::Touch_Move));
}

void UnitSkinListItem::Touch_Move() {
    if (bTouch && std::fabs(PointerNow().x - touchStartPos.x) >= kTapMoveLimit) bTouch = false;
}

void UnitSkinListItem::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    // The release itself may carry the last of the move.
    Touch_Move();
    if (bTouch) open_UnitInfo();
    bTouch = false;
}

void UnitSkinListItem::open_UnitInfo() {
    const UnitSkinTableData* skin = m_SkinTableData;
    if (!skin || skin->m_nUnitTableID == 0) return;
    // Both selections are written in either case, so at most one of them is set and no hero chosen
    // earlier remains. The skin number goes to the popup separately, as the row may show a skin
    // the hero does not wear.
    if (owned()) {
        GameData::SelectedUnit = UserMain::instance().get_UnitData(skin->m_nUnitTableID);
        GameData::SelectedUnsummonedUnit = 0;
    } else {
        GameData::SelectedUnit = nullptr;
        GameData::SelectedUnsummonedUnit = skin->m_nUnitTableID;
    }
    PopUpManager::instance().Open<Unit3DModelPopControl>({skin->m_nNum}, PopupData(std::string()));
}

// ================================================================ screen

void UI_SkinShop::Awake() { Bind(); }

void UI_SkinShop::Bind() {
    // Awake and the first BringIn both come here. The guard makes it a single look-up, so the
    // parts have to exist by the first call.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BackBtn = ui::Optional<tk::TouchItem>(r, "m_BackBtn");
    m_BuyGoldBtn = ui::Optional<tk::TouchItem>(r, "m_BuyGoldBtn");
    m_BuyDiaBtn = ui::Optional<tk::TouchItem>(r, "m_BuyDiaBtn");
    for (size_t i = 0; i < m_MoneyText.size(); ++i) m_MoneyText[i] = ui::Optional<tk::TextMesh>(r, ("m_Money" + std::to_string(i)).c_str());
    for (size_t i = 0; i < m_TypeBtn.size(); ++i) {
        const std::string name = "m_TypeBtn" + std::to_string(i);
        m_TypeBtn[i] = ui::Optional<tk::TouchItem>(r, name.c_str());
        m_TypeBtnImg[i] = ui::Optional<tk::SlicedSprite>(r, (name + "/Back").c_str());
    }
    m_Scroll = ui::Optional<tk::ScrollArea>(r, "m_Scroll");
    m_ListTr = ui::Optional<eng::Object>(r, "m_Scroll/m_ListTr");
}

void UI_SkinShop::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    ui.hide_TopUI(true);
    // Done on the first showing only. Bind has to run before init, which hangs the rows under
    // m_ListTr. Later showings skip this block but still need the subscription again, because
    // Dismiss takes it off.
    if (!m_bInit) {
        m_bInit = true;
        Bind();
        ui::Bind(m_BackBtn, this, &UI_SkinShop::BackBtnUI);
        ui::Bind(m_BuyGoldBtn, this, &UI_SkinShop::Touch_Gold);
        ui::Bind(m_BuyDiaBtn, this, &UI_SkinShop::Touch_GoBell);
        for (size_t i = 0; i < m_TypeBtn.size(); ++i) ui::Bind(m_TypeBtn[i], this, [i](UI_SkinShop& me) { me.click_TypeBtn(int(i)); });
        Subscribe(true);
        init();
    }
    Subscribe(true);
    UpdateUserPointAll();
}

void UI_SkinShop::Dismiss() {
    Subscribe(false);
    UIBase::Dismiss();
}

void UI_SkinShop::Subscribe(bool on) {
    tk::ScrollArea* scroll = m_Scroll.get();
    if (!scroll) return;
    if (!on) {
        scroll->setOnScroll(nullptr);
        return;
    }
    scroll->setOnScroll(ui::Reply(this, &UI_SkinShop::OnScroll));
}

void UI_SkinShop::init() {
    m_SkinTableList.clear();
    // The list keeps pointers into the table, so the table has to stay loaded and in place for as
    // long as the screen uses them.
    for (const UnitSkinTableData& s : TableDataManager::instance().get_SkinTableData()) m_SkinTableList.push_back(&s);
    // The pool has a fixed size, whatever the number of skins. It has to be filled before
    // set_Type, which deals the skins out to the rows it finds.
    for (int k = 0; k < m_nMaxListNum; ++k) {
        eng::Object* o = tk::Layouts::Instantiate(UnitSkinListItem::kLayout);
        auto* item = o ? o->GetComponent<UnitSkinListItem>() : nullptr;
        if (!item) {
            platform::Log::Error("skin shop: the row layout has no row");
            break;
        }
        o->setName(std::to_string(k));
        o->SetParent(m_ListTr.get(), false);
        item->init(ui::Reply(this, &UI_SkinShop::Refresh));
        m_UnitSkinObjList.emplace_back(item);
    }
    set_Type(SkinSortType::Have);
}

void UI_SkinShop::Refresh() { UpdateUserPointAll(); }

void UI_SkinShop::refreshValue() {
    UIBase::refreshValue();
    UpdateUserPointAll();
}

void UI_SkinShop::backPopUp() {
    Release();
    Subscribe(false);
    UIBase::backPopUp();
}

void UI_SkinShop::Release() {
    // Release has to come before the clear, after which the rows' models and assets could no
    // longer be reached from here.
    for (auto& row : m_UnitSkinObjList)
        if (UnitSkinListItem* item = row.get()) item->Release();
    m_UnitSkinObjList.clear();
}

void UI_SkinShop::click_TypeBtn(int type) {
    if (type < 0 || type >= int(SkinSortType::Max)) return;
    set_Type(SkinSortType(type));
}

// Choosing the tab already open does nothing, so the list and its scroll position stay. Otherwise
// the skins are filtered in table order and dealt out from the start of the pool: with 3 skins,
// rows 0 to 2 are filled, and the rest are released, hidden and given index -1, which matches no
// list position.
void UI_SkinShop::set_Type(SkinSortType type) {
    if (type == m_SortType) return;
    m_SortType = type;
    m_SortSkinTableList.clear();
    for (const UnitSkinTableData* skin : m_SkinTableList) {
        if (skin->m_nUnitTableID == 0) continue;
        // A skin of a hero the unit table lacks has nothing to show.
        const UnitTableData* hero = HeroRow(skin->m_nUnitTableID);
        if (!hero) continue;
        bool keep = true;
        if (type == SkinSortType::Have) keep = UserMain::instance().haveUnit(skin->m_nUnitTableID);
        else if (type != SkinSortType::Max) keep = int(hero->jobType) == int(type);
        if (keep) m_SortSkinTableList.push_back(skin);
    }
    const int count = int(m_SortSkinTableList.size());
    for (int k = 0; k < int(m_UnitSkinObjList.size()); ++k) {
        UnitSkinListItem* item = m_UnitSkinObjList[size_t(k)].get();
        if (!item) continue;
        if (k < count) {
            item->object()->SetActive(true);
            update_SkinListItem(k, k, m_SortSkinTableList[size_t(k)], count);
            item->transform().setLocalPosition({m_StartX + ListItemWidth * float(k), m_ListItemPos_y, m_ListItemPos_z});
        } else {
            item->Release();
            item->ListIndex = -1;
            item->object()->SetActive(false);
        }
    }
    if (tk::ScrollArea* scroll = m_Scroll.get()) {
        // contentHeight is the length along the scroll direction, here sideways: 10 skins at a
        // width of 230 make 2300.
        scroll->contentHeight = ListItemWidth * float(count);
        scroll->SetScroll(0.f);
    }
    for (size_t i = 0; i < m_TypeBtnImg.size(); ++i)
        if (tk::SlicedSprite* s = m_TypeBtnImg[i].get()) s->setSpriteName(int(i) == int(type) ? "CommonButton_nOn" : "CommonButton_nOff");
}

void UI_SkinShop::update_SkinListItem(int row, int listIndex, const UnitSkinTableData* skin, int count) {
    UnitSkinListItem* item = m_UnitSkinObjList[size_t(row)].get();
    if (!item) return;
    item->ListIndex = listIndex;
    item->set_UnitSkin(skin);
    // The line divides a row from the next one, so the last list position has none: of 8 skins,
    // index 7 goes without.
    item->set_ActiveDecoLine(count != listIndex + 1);
}

void UI_SkinShop::OnScroll() {
    if (m_bUpDateScroll) UpdateListGraphics();
}

// Keeps the pool over the visible part of the list. The first visible index is the scroll offset
// in whole row widths: 500 at a width of 230 gives 2. An offset before the start, or past the last
// index from which the pool still fits, moves nothing; a list shorter than the pool therefore
// never moves its rows.
void UI_SkinShop::UpdateListGraphics() {
    tk::ScrollArea* scroll = m_Scroll.get();
    if (!scroll) return;
    m_nScrollOffset = scroll->scrollPos();
    const int v = int(std::floor(m_nScrollOffset / ListItemWidth));
    m_nNowVisibleIndex = v;
    const int count = int(m_SortSkinTableList.size());
    if (v < 0 || v > count - m_nMaxListNum) return;
    const int f = m_nFirstVisibleItemIndex;
    if (v == f) return;
    // Going forward, the front row moves to just behind the pool: from index 0 to 2 with a pool of
    // 6, row 0 goes to 6 and 1 to 7. The steps have to rise, because a jump longer than the pool
    // moves a row more than once: on the way to 10, the row put at 6 goes on to 12. Going back,
    // they have to fall for the same reason.
    if (v > f)
        for (int k = f; k < v; ++k) listItemMove(k, k + m_nMaxListNum);
    else
        for (int k = f - 1; k >= v; --k) listItemMove(k + m_nMaxListNum, k);
    m_nFirstVisibleItemIndex = v;
}

// Finds the row by the list position it shows, since pool order and list order part ways after the
// first move. Only x changes in its place; the refill releases the old model and requests the new
// one.
void UI_SkinShop::listItemMove(int nowIndex, int nextIndex) {
    const int count = int(m_SortSkinTableList.size());
    if (nextIndex < 0 || nextIndex >= count) return;
    for (size_t row = 0; row < m_UnitSkinObjList.size(); ++row) {
        UnitSkinListItem* item = m_UnitSkinObjList[row].get();
        if (!item || item->ListIndex != nowIndex) continue;
        eng::Vector3 p = item->transform().localPosition();
        p.x = m_StartX + ListItemWidth * float(nextIndex);
        item->transform().setLocalPosition(p);
        update_SkinListItem(int(row), nextIndex, m_SortSkinTableList[size_t(nextIndex)], count);
        ++recycledRows;
        return;
    }
}

void UI_SkinShop::UpdateUserPointAll() {
    const UserMain& u = UserMain::instance();
    for (size_t i = 0; i < m_MoneyTypeArr.size(); ++i) SetText(m_MoneyText[i], std::to_string(u.playerPoint(m_MoneyTypeArr[i])));
    // Redraws the buttons without loading the models again. Hidden rows are left out, as they
    // still point at the skin they showed last.
    for (auto& row : m_UnitSkinObjList)
        if (UnitSkinListItem* item = row.get(); item && item->object()->activeSelf()) item->updateBtnState();
}

void UI_SkinShop::BackBtnUI() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void UI_SkinShop::Touch_GoBell() { OpenGoBellShop(); }

void UI_SkinShop::Touch_Gold() { PopUpManager::instance().addPopDialog(PopUpUI::ChargeGoldPopUp, std::nullopt); }

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* CentredLabel(eng::Object* parent, const std::string& name, eng::Vector3 pos, std::string text = {}) {
    eng::Object* o = Layouts::Label(parent, name, pos, std::move(text));
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setAnchor(tk::TextAnchor::MiddleCenter);
    return o;
}

eng::Object* Boxed(eng::Object* parent, const char* back, const char* label, eng::Vector3 pos, const char* sprite) {
    eng::Object* b = Layouts::Node(parent, back, pos);
    b->AddComponent<tk::SlicedSprite>()->setSpriteName(sprite);
    CentredLabel(b, label, {0.f, 0.f, -1.f});
    return b;
}

// The view is 1024 x 640: five rows of 230 show from x -405, the fifth half inside the right edge.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("UnitSkinListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 220, 460);
    Layouts::Node(root, "m_UnitObjTr", {0.f, -140.f, -60.f});
    Layouts::Button(root, "m_UnitInfoBtn", {0.f, -10.f, -2.f}, 200.f, 280.f);
    Boxed(root, "m_SkinNameBack", "m_SkinNameText", {0.f, 200.f, -3.f}, "Common_NameBack");
    Boxed(root, "m_SkinEffectBack", "m_SkinEffectText", {0.f, 155.f, -3.f}, "Common_InfoBack");
    Boxed(root, "m_LockBack", "m_LockText", {0.f, 20.f, -4.f}, "Common_LockBack");
    eng::Object* buy = Layouts::Button(root, "m_BuyBtn", {0.f, -200.f, -3.f}, 180.f, 50.f, "CommonButton_02_off");
    Layouts::SpriteNode(buy, "m_BuyMoney", "", {-55.f, 0.f, -1.f}, 32, 32);
    CentredLabel(buy, "m_BuyPrice", {15.f, 0.f, -1.f});
    eng::Object* sale = Layouts::SpriteNode(buy, "SaleObj", "Common_Sale", {55.f, 36.f, -2.f}, 100, 30);
    CentredLabel(sale, "SaleText", {0.f, 0.f, -1.f});
    Layouts::Button(root, "m_ActiveBtn", {0.f, -200.f, -3.f}, 180.f, 50.f, "ButtonText_Use");
    Layouts::SpriteNode(root, "m_UsingBtn", "Common_SkinUsed", {0.f, -200.f, -3.f}, 180, 50);
    Layouts::SpriteNode(root, "m_DecoLine", "Common_DecoLine", {115.f, 0.f, -1.f}, 4, 420);
    root->AddComponent<UnitSkinListItem>();
    return root;
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_SkinShop");
    Layouts::SpriteNode(root, "Back", "Common_ScreenBack", {0.f, 0.f, 1.f}, 1024, 640);
    Layouts::Button(root, "m_BackBtn", {-470.f, 285.f, -1.f}, 70.f, 50.f, "Common_Back");
    for (size_t i = 0; i < UI_SkinShop::m_MoneyTypeArr.size(); ++i) {
        // Money 0 stands at -300 and money 1 at -170. The two plus buttons after the loop repeat
        // these values, so they have to change together with this line.
        const float x = -300.f + 130.f * float(i);
        eng::Object* icon = Layouts::SpriteNode(root, "m_MoneyIcon" + std::to_string(i), "", {x - 45.f, 285.f, -1.f}, 28, 28);
        UIManager::set_UserPointIconType(icon->GetComponent<tk::Sprite>(), UI_SkinShop::m_MoneyTypeArr[i], 0);
        CentredLabel(root, "m_Money" + std::to_string(i), {x + 5.f, 285.f, -1.f});
    }
    Layouts::Button(root, "m_BuyDiaBtn", {-300.f + 55.f, 285.f, -2.f}, 26.f, 26.f, "Common_Plus");
    Layouts::Button(root, "m_BuyGoldBtn", {-170.f + 65.f, 285.f, -2.f}, 26.f, 26.f, "Common_Plus");
    // A button's index is the value click_TypeBtn turns into a SkinSortType, so the captions have
    // to stand in the order of that enum.
    static const char* const kTypeCaptions[] = {"ButtonText_Tanker", "ButtonText_Dealer", "ButtonText_Supporter", "ButtonText_Have"};
    for (size_t i = 0; i < 4; ++i) {
        eng::Object* b = Layouts::Button(root, "m_TypeBtn" + std::to_string(i), {-405.f + 150.f * float(i), 225.f, -1.f}, 140.f, 44.f,
                                         kTypeCaptions[i]);
        // Bind looks for this part as "m_TypeBtn0/Back" and so on; set_Type swaps its sprite to
        // mark the open tab.
        eng::Object* back = Layouts::Node(b, "Back", {0.f, 0.f, 0.5f});
        auto* sprite = back->AddComponent<tk::SlicedSprite>();
        sprite->setSpriteName("CommonButton_nOff");
        sprite->SetDimensions(140, 44);
    }
    eng::Object* scroll = Layouts::Node(root, "m_Scroll", {0.f, -45.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->horizontal = true;
    area->width = 1024.f;
    area->height = 480.f;
    area->setContent(Layouts::Node(scroll, "m_ListTr", {0.f, 0.f, 0.f}));
    // Added after the parts, because Bind looks for them once and does not come back for later
    // ones.
    root->AddComponent<UI_SkinShop>();
    return root;
}

}  // namespace

void RegisterSkinShopLayouts() {
    Layouts::RegisterDefault(UnitSkinListItem::kLayout, &BuildRow);
    Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::UI_SkinShop), &BuildScreen);
}
