/*
 * Lets the player draw a random special skill for a hero's slot, compare it with the current one,
 * and commit, keep or retry; a second popup lists the special skills of the skill table. A slot
 * row asks for payment, sends the draw, stores the reply on the hero and opens the commit popup
 * when a drawn skill is waiting. That popup sends only the commit itself; keeping and retrying go
 * back to the row as a popup result carrying a draw kind, and the row sends the request. Both
 * sides work on the same UnitData, so a reply must be stored there before anything redraws. The
 * static RetryFlag carries the reduced retry price from the row into the next popup.
 */
#include "screens/heroes/UnitSpSkill.h"

#include <any>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/Unit_SkillObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/TextSize.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/ScreenParts.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

// A component is shown or hidden through the object it sits on, and an empty component ref is
// skipped. Refs to plain objects go to Show directly.
template <class T>
void ShowPart(const eng::Ref<T>& c, bool on) {
    if constexpr (std::is_same_v<T, eng::Object>) {
        Show(c.get(), on);
    } else if (T* p = c.get()) {
        Show(p->object(), on);
    }
}

using ui::SetText;

// The skill row of a special skill id; an id the tables do not know shows as an empty slot.
const SkillTableData* SpSkillRow(int32_t id, const char* where) {
    // Id 0 is the normal empty slot and returns without a log entry. An id with no row also gives
    // null, so callers need just one empty case, but it leaves a warning.
    if (id == 0) return nullptr;
    const SkillTableData* row = TableDataManager::instance().get_SkillTableData(id);
    if (!row) platform::Log::Warning(std::string(where) + ": special skill " + std::to_string(id) + " has no skill row; shown as empty");
    return row;
}

// Counts line breaks plus one, so "a", a break and "b" give 2, and an empty text still counts as
// 1.
size_t Lines(const std::string& text) {
    size_t n = 1;
    for (char c : text) n += c == TextSize::charNewLine;
    return n;
}

}  // namespace

// ================================================================ book row

void UnitSpSkillBookListItem::Awake() { Bind(); }

// Reached from both Awake and setData, so a row can be filled whichever comes first. The flag
// means lookups happen once: the child nodes must exist by then.
void UnitSpSkillBookListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_SkillIcon = Part<tk::Sprite>(object(), "m_SkillIcon");
    m_skillName = Part<TextLabel>(object(), "m_skillName");
    m_skillInfo = Part<TextLabel>(object(), "m_skillInfo");
}

// Can be called again on a filled row: the earlier icon asset is handed back before the new one is
// asked for. Null data is valid and gives the empty-slot text with no icon.
void UnitSpSkillBookListItem::setData(const SkillTableData* data) {
    Bind();
    Release();
    m_Data = data;
    ShowPart(m_SkillIcon, false);
    if (!data) {
        if (TextLabel* n = m_skillName.get()) n->setText(TextData::UnitUIText.get(47));
        if (TextLabel* i = m_skillInfo.get()) i->setText("");
        return;
    }
    // The returned name is kept because Release needs it to give the texture back. The picture
    // itself is set later through skillTextureCompDel.
    m_sIconAssetName = AssetManager::instance().LoadSkillTex(data->idx, ui::Reply(this, &UnitSpSkillBookListItem::skillTextureCompDel));
    if (TextLabel* n = m_skillName.get()) n->setText(data->skillName);
    if (TextLabel* i = m_skillInfo.get()) i->setText(data->skillInfo);
}

void UnitSpSkillBookListItem::skillTextureCompDel(const std::string& name) {
    ShowSkillTexture(m_SkillIcon.get(), name, Unit_SkillObj::skillIconScale);
}

// Clearing the name makes a second call harmless, which matters because setData calls this as well
// as the popups that own the rows.
void UnitSpSkillBookListItem::Release() {
    if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    m_sIconAssetName.clear();
}

// ================================================================ slot row

void UnitSpSkillListItem::Awake() { Bind(); }

// The paths must match the node names in BuildSpSkillListItem. Nodes under m_openObj vanish
// together when the slot is locked, while the button, level text and cover hang on the row itself
// and are switched one by one.
void UnitSpSkillListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_openObj = r->Find("m_openObj");
    m_CommandBtn = Part<tk::TouchItem>(r, "m_CommandBtn");
    m_CommandSprite = Part<tk::Sprite>(r, "m_CommandBtn/Label");
    m_privceText = Part<tk::TextMesh>(r, "m_CommandBtn/m_privceText");
    m_SaleIcon = r->Find("m_SaleIcon");
    m_lockMaskObj = r->Find("m_lockMaskObj");
    m_closeSkillIcon = r->Find("m_openObj/m_closeSkillIcon");
    m_closeText = Part<tk::TextMesh>(r, "m_closeText");
    m_SkillIcon = Part<tk::Sprite>(r, "m_openObj/m_SkillIcon");
    m_skillName = Part<tk::TextMesh>(r, "m_openObj/m_skillName");
    m_skillInfo = Part<TextLabel>(r, "m_openObj/m_skillInfo");
    TxtSkillLevel = Part<tk::TextMesh>(r, "TxtSkillLevel");
}

// Assigns a hero and slot to the row and may be called again to refresh it. The button handler and
// price label are set on the first call alone, which avoids binding the handler twice but means a
// row has to stay with the slot it was first given.
void UnitSpSkillListItem::initData(UnitData* hero, int32_t slot, int32_t openLv) {
    Bind();
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_CommandBtn, this, &UnitSpSkillListItem::TouchCommand);
        SetText(m_privceText, std::to_string(DefineClass::get_SPC_SK_PRICE(slot)));
    }
    // Compared before m_pUnitData is overwritten, since the answer decides both the release of the
    // old icon here and the reopening of the popup below.
    const bool changed = hero != m_pUnitData;
    if (changed) Release();
    m_pUnitData = hero;
    m_nOpenLv = openLv;
    m_nSkIdx = slot;
    // The level text prefers the table's value for the slot and falls back to openLv for a slot
    // outside the table. The lock test uses m_nOpenLv, so the two inputs have to agree for the
    // text to match the lock.
    const int32_t shownLv = slot >= 0 && size_t(slot) < DefineClass::SPSKILL_OPEN_LV.size()
                                ? DefineClass::SPSKILL_OPEN_LV[size_t(slot)]
                                : openLv;
    SetText(TxtSkillLevel, CsFormat(TextData::TranscendenceUIText.get(10), {shownLv}));
    set_UnitSpSkillListItem();
    // A nonzero SvSpSkillIdx entry is a drawn skill the player has not decided on yet, so the
    // choice is offered again. Tying this to a change of hero keeps a plain refresh of the same
    // hero from opening another popup.
    if (changed && hero && slot >= 0 && size_t(slot) < UnitData::kSpSkillSlotNum && hero->SvSpSkillIdx()[size_t(slot)] != 0)
        OpenSkPopup();
    // The mark needs a table entry of exactly 50 for this slot as well as bMyUnitFlg; a slot
    // without an entry shows none.
    const auto sale = DefineClass::SPC_SK_RAND_SALE_PER.find(slot);
    Show(m_SaleIcon.get(), sale != DefineClass::SPC_SK_RAND_SALE_PER.end() && sale->second == 50 && GameData::bMyUnitFlg);
}

// Hands back the icon but keeps m_pUnitData, so a later initData with the same hero does not count
// as a change.
void UnitSpSkillListItem::Release() {
    m_pSkillTableData = nullptr;
    if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    m_sIconAssetName.clear();
}

// Redraws the row from the hero's current state, after initData and again after a commit. There
// are three outcomes: open, locked with the closing text, and locked but still showing a skill
// earned earlier. For an opening level of 30, a level 20 hero with no skill is locked; with a
// skill and one rebirth, the skill shows without a button.
void UnitSpSkillListItem::set_UnitSpSkillListItem() {
    const UnitData* hero = m_pUnitData;
    // Guards the array access below. Without a hero, or with a slot out of range, the row keeps
    // what it showed before.
    if (!hero || m_nSkIdx < 0 || size_t(m_nSkIdx) >= UnitData::kSpSkillSlotNum) return;
    const int32_t skill = hero->spSkillIdx()[size_t(m_nSkIdx)];
    m_pSkillTableData = SpSkillRow(skill, "special skill row");
    const bool locked = hero->level() < m_nOpenLv;
    // The cover also lies over open slots when bMyUnitFlg is off, so a covered row is not
    // necessarily a locked one.
    Show(m_lockMaskObj.get(), locked || !GameData::bMyUnitFlg);
    Show(m_openObj.get(), !locked);
    ShowPart(m_CommandBtn, true);
    if (locked && skill != 0 && hero->rebirthCnt() > 0) {
        // A reborn hero keeps a skill it earned before, under the cover and without a draw.
        Show(m_openObj.get(), true);
        SetText(m_closeText, "");
        ShowPart(m_CommandBtn, false);
    }
    Show(m_closeSkillIcon.get(), m_pSkillTableData == nullptr);
    // Locked rows outside the exception above stop here with the closing text. A skill on a hero
    // with rebirthCnt 0 counts as locked too, so the icon and name below are not filled in.
    if (locked && (skill == 0 || hero->rebirthCnt() == 0)) {
        SetText(m_closeText, TextData::GlovalText.get(47));
        return;
    }
    if (tk::Sprite* s = m_CommandSprite.get())
        s->setSpriteName(TextData::getSpriteName(TextData::ButtonText, m_pSkillTableData ? 235 : 236));
    ShowPart(m_SkillIcon, false);
    if (const SkillTableData* row = m_pSkillTableData) {
        // An earlier pass may have left the font at 16, so it goes back to 20 before the new text
        // is set and its lines counted.
        if (TextLabel* info = m_skillInfo.get())
            if (tk::TextMesh* mesh = info->textMesh.get()) mesh->setFontSize(20);
        // This method runs again for the same hero after a commit, without Release in between. The
        // old asset must go back before its name is overwritten, or nothing would remember it.
        if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
        m_sIconAssetName = AssetManager::instance().LoadSkillTex(row->idx, ui::Reply(this, &UnitSpSkillListItem::skillTextureCompDel));
        SetText(m_skillName, row->skillName);
        if (TextLabel* info = m_skillInfo.get()) {
            info->setText(row->skillInfo);
            // The count is taken from the label's text after setText, not from the table row. Four
            // lines stay at size 20; five drop to 16, and the text is set again so the label can
            // work with the new size.
            if (Lines(info->text()) > 4) {
                if (tk::TextMesh* mesh = info->textMesh.get()) mesh->setFontSize(16);
                info->setText(row->skillInfo);
            }
        }
    } else {
        SetText(m_skillName, TextData::UnitUIText.get(47));
        if (TextLabel* info = m_skillInfo.get()) info->setText("");
    }
    SetText(m_closeText, "");
}

void UnitSpSkillListItem::skillTextureCompDel(const std::string& name) {
    ShowSkillTexture(m_SkillIcon.get(), name, {1.15f, 1.15f, 1.15f});
}

// The balance is checked against the slot's full price before the question is asked, so a player
// who cannot pay never sees the yes/no popup.
void UnitSpSkillListItem::TouchCommand() {
    const int32_t price = DefineClass::get_SPC_SK_PRICE(m_nSkIdx);
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, price)) return;
    AskYesNo(CsFormat(TextData::PopUpText.get(107), {price}), this, &UnitSpSkillListItem::Result_SkillBuyAsk);
}

// RetryFlag is raised before the request goes out because the popup opened by the reply reads it.
// The first paid draw therefore already leads to a popup offering the reduced retry price.
void UnitSpSkillListItem::Result_SkillBuyAsk(PopResult result, const PopupParam& param) {
    (void)param;
    if (result != PopResult::Yes) return;
    UnitSpSkillComitPopup::RetryFlag = true;
    sendDraw(kDraw);
}

// Shared by first draw, retry and keep, which differ just in the kind sent. While an earlier
// request of this type is pending the call is dropped, not queued.
void UnitSpSkillListItem::sendDraw(int32_t kind) {
    if (NetManager::instance().IsPending(NetRequest::MonRdSpcIdx)) return;
    if (!m_pUnitData) return;
    NetManager::instance().Send_RdSpcIdx(m_pUnitData->unitTableID(), m_nSkIdx, kind, ui::Reply(this, &UnitSpSkillListItem::Recv_RdSpcIdx));
}

// The balance is taken over before the hero check, so it is updated even when the row has no hero.
// A reply without a readable GoBell leaves it unchanged.
void UnitSpSkillListItem::Recv_RdSpcIdx(const JsonValue& data) {
    int64_t goBell = 0;
    if (data.is_object())
        if (auto it = data.find("GoBell"); it != data.end() && JsonDecode::TryToLong(*it, goBell))
            UserMain::instance().updateSeverPoint(MoneyType::GoBell, goBell);
    if (!m_pUnitData) return;
    m_pUnitData->SetSvSpcLst(data);
    // After the reply is stored, a nonzero entry means a drawn skill awaits a decision. When the
    // slot's entry is 0, as it can be once a draw is settled, no popup opens.
    if (m_pUnitData->SvSpSkillIdx()[size_t(m_nSkIdx)] != 0) OpenSkPopup();
}

// The popup reads these back with any_cast to UnitData* and int, which needs the exact types. A
// const hero pointer or a wider integer would be ignored there without an error.
void UnitSpSkillListItem::OpenSkPopup() {
    PopupData data("", ui::Reply(this, &UnitSpSkillListItem::Result_SkillComit));
    data.set_Object(m_pUnitData);
    data.set_Object2(m_nSkIdx);
    PopUpManager::instance().addPopDialog(PopUpUI::UnitSpSkillComitPopup, std::move(data));
}

// OK means retry, No means keep the current skill, and Yes means the popup has already committed.
// The first two still need a request from this row. A No without a kind is sent as kKeep, so the
// server hears of the refusal either way.
void UnitSpSkillListItem::Result_SkillComit(PopResult result, const PopupParam& param) {
    const int* kind = param.get<int>();
    switch (result) {
        case PopResult::OK:
            if (!kind) return;  // an answer without a draw kind asks for nothing
            UnitSpSkillComitPopup::RetryFlag = true;
            sendDraw(*kind);
            break;
        case PopResult::No:
            sendDraw(kind ? *kind : kKeep);
            break;
        case PopResult::Yes:
            // The hero is reset before the redraw, because the row takes its skill, level and
            // rebirth count from it.
            if (m_pUnitData) m_pUnitData->reset_UnitData();
            set_UnitSpSkillListItem();
            break;
        default: break;
    }
}

// ================================================================ commit popup

void UnitSpSkillComitPopup::Bind() {
    // These paths must match the nodes made in BuildComitPopup. The retry, commit and cancel
    // buttons sit under RandResultParent, so SetChangeUI hides or shows them along with the
    // results.
    eng::Object* r = object();
    RandAniParent = r->Find("RandAniParent");
    RandResultParent = r->Find("RandResultParent");
    StopBtn = Part<tk::TouchItem>(r, "StopBtn");
    RetryBtn = Part<tk::TouchItem>(r, "RandResultParent/RetryBtn");
    ComitBtn = Part<tk::TouchItem>(r, "RandResultParent/ComitBtn");
    CancleBtn = Part<tk::TouchItem>(r, "RandResultParent/CancleBtn");
    ChangeAskText = Part<tk::TextMesh>(r, "RandResultParent/ChangeAskText");
    MainTitleText = Part<tk::TextMesh>(r, "MainTitleText");
    resultEffect = r->Find("RandResultParent/resultEffect");
    for (size_t i = 0; i < 2; ++i) {
        TitleLst[i] = Part<tk::TextMesh>(r, "RandResultParent/Title" + std::to_string(i));
        ResultSkilParent[i] = r->Find("RandResultParent/ResultSkil" + std::to_string(i));
    }
    SaleObject = r->Find("RandResultParent/RetryBtn/SaleObject");
    PriceText = Part<tk::TextMesh>(r, "RandResultParent/RetryBtn/PriceText");
    UnitIconParent = r->Find("RandResultParent/UnitIconParent");
}

void UnitSpSkillComitPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    if (m_pPopupData) {
        // The pointer form of any_cast gives null on a missing or different type, and the member
        // then keeps the value it had.
        if (auto* hero = std::any_cast<UnitData*>(&m_pPopupData->popupObj())) m_nUnitData = *hero;
        if (auto* slot = std::any_cast<int>(&m_pPopupData->popupObj2())) m_nSpcSkIdx = *slot;
    }
    // A bad slot becomes 0, which keeps the later array accesses within bounds.
    if (m_nSpcSkIdx < 0 || size_t(m_nSpcSkIdx) >= UnitData::kSpSkillSlotNum) m_nSpcSkIdx = 0;
    if (!m_bInit) Bind();
    SetText(ChangeAskText, TextData::PopUpText.get(109));
    if (!m_bInit) {
        m_bInit = true;
        // The flag is moved into this popup and cleared at once, so it applies to a single
        // opening. Left set, it would give the reduced price to the next popup whatever opened it.
        SaleFlag = RetryFlag;
        RetryFlag = false;
        SetText(MainTitleText, TextData::PopUpText.get(113));
        const int32_t full = DefineClass::get_SPC_SK_PRICE(m_nSpcSkIdx);
        // The reduced price is cut to a whole number, not rounded: if the rate were 0.5, a full
        // price of 75 would give 37. Price is kept because Touch_RetryRandSkill checks the balance
        // against this same figure.
        Price = SaleFlag ? int32_t(std::trunc(double(full) * kRetryRate)) : full;
        SetText(PriceText, std::to_string(Price));
        Show(SaleObject.get(), SaleFlag);
        ui::Bind(RetryBtn, this, &UnitSpSkillComitPopup::Touch_RetryRandSkill);
        ui::Bind(ComitBtn, this, &UnitSpSkillComitPopup::Touch_YesSkill);
        ui::Bind(CancleBtn, this, &UnitSpSkillComitPopup::Touch_NoSkill);
        SetText(TitleLst[0], TextData::PopUpText.get(111));
        SetText(TitleLst[1], TextData::PopUpText.get(112));
        InitResultUI();
        SetChangeUI(true);
        // Without SaleFlag the popup did not come from a draw just paid for, as when a row reopens
        // an undecided one on a change of hero. The hero's icon then tells the player whose skill
        // this is.
        if (!SaleFlag && m_nUnitData && UnitIconParent.get()) {
            m_unitIcon = UIManager::instance().MakeUnitIconObj(UnitIconParent.get(), {0.f, 0.f, 0.f});
            if (Unit_IconObj* icon = m_unitIcon.get()) icon->set_UnitData(*m_nUnitData);
        }
    }
    BringIn();
}

void UnitSpSkillComitPopup::InitResultUI() {
    if (!m_nUnitData) return;
    const size_t slot = size_t(m_nSpcSkIdx);
    // Index 0 is the skill in use and index 1 the drawn one, matching the order of TitleLst and
    // ResultSkilParent.
    const int32_t ids[2] = {m_nUnitData->spSkillIdx()[slot], m_nUnitData->SvSpSkillIdx()[slot]};
    for (size_t i = 0; i < 2; ++i) {
        eng::Object* parent = ResultSkilParent[i].get();
        if (!parent) continue;
        eng::Object* row = tk::Layouts::Instantiate(UnitSpSkillBookListItem::kLayout);
        if (!row) continue;
        row->transform().SetParent(&parent->transform(), false);
        row->transform().setLocalPosition({0.f, 0.f, 0.f});
        row->transform().setLocalScale(eng::Vector3::one());
        SkillIcon[i] = row->GetComponent<UnitSpSkillBookListItem>();
        if (UnitSpSkillBookListItem* item = SkillIcon[i].get()) item->setData(SpSkillRow(ids[i], "commit popup"));
    }
    // With no current skill there is nothing to keep, so the cancel button goes and the commit
    // button takes its place in the middle: x moves from 220 to 0, while y and z stay.
    if (ids[0] == 0) {
        ShowPart(CancleBtn, false);
        if (tk::TouchItem* c = ComitBtn.get()) {
            const eng::Vector3 p = c->transform().localPosition();
            c->transform().setLocalPosition({0.f, p.y, p.z});
        }
    }
}

// The animation and the result are never shown together: one flag drives both in opposite
// directions.
void UnitSpSkillComitPopup::SetChangeUI(bool result) {
    Show(RandAniParent.get(), !result);
    Show(RandResultParent.get(), result);
    Show(resultEffect.get(), result);
}

// A second tap is ignored while the commit is pending. The popup gives its result when the reply
// arrives, not here.
void UnitSpSkillComitPopup::Touch_YesSkill() {
    if (NetManager::instance().IsPending(NetRequest::MonCmtSpcIdx)) return;
    if (!m_nUnitData) return;
    NetManager::instance().Send_CmtSpcIdx(m_nUnitData->unitTableID(), m_nSpcSkIdx, ui::Reply(this, &UnitSpSkillComitPopup::Recv_CmtSpcIdx));
}

// The hero is updated before Yes is sent, because the row rereads it while handling that result.
// The lines after the result use no member of the popup, so they do not depend on it staying open.
// The stats are refreshed just when the hero screen is on top.
void UnitSpSkillComitPopup::Recv_CmtSpcIdx(const JsonValue& data) {
    if (m_nUnitData) m_nUnitData->SetSvSpcLst(data);
    sendPopResult(PopResult::Yes, PopupParam());
    UIManager& ui = UIManager::instance();
    if (UIBase* top = ui.NowUiBase(); top && top->uiInfoType() == UI_InfoType::Unit_Main)
        if (auto* main = dynamic_cast<UI_UnitMain*>(top)) main->RefreshUnitStat();
}

void UnitSpSkillComitPopup::Touch_NoSkill() {
    // PopupParam takes the address of this local, so the receiver has to read the kind during
    // sendPopResult and not keep the pointer.
    const std::any kind = int(UnitSpSkillListItem::kKeep);
    sendPopResult(PopResult::No, PopupParam(&kind));
}

// Checks the balance against the price shown on the button. If it falls short no result is sent,
// so the drawn skill can still be committed or kept.
void UnitSpSkillComitPopup::Touch_RetryRandSkill() {
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, Price)) return;
    const std::any kind = int(UnitSpSkillListItem::kRetry);
    sendPopResult(PopResult::OK, PopupParam(&kind));
}

// The child rows and the hero icon give up their own assets before the base class releases the
// popup.
void UnitSpSkillComitPopup::Release() {
    for (auto& item : SkillIcon)
        if (UnitSpSkillBookListItem* i = item.get()) i->Release();
    if (Unit_IconObj* icon = m_unitIcon.get()) icon->Release();
    PopupControl::Release();
}

// ================================================================ book popup

void UnitSpSkillBookPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_scrollList = Part<tk::ScrollArea>(r, "m_scrollList");
    m_ListTr = r->Find("m_scrollList/m_ListTr");
    m_OutBtn = Part<tk::TouchItem>(r, "m_OutBtn");
    m_title = Part<tk::TextMesh>(r, "m_title");
    ui::Bind(m_OutBtn, this, [](UnitSpSkillBookPopup& p) { p.TouchOkButton(); });
    SetText(m_title, TextData::UnitUIText.get(45));
    setList();
    BringIn();
}

// Rows are built just when the list is empty, while height and scroll position are set on each
// call. Ten rows give a content height of ten times ListHei.
void UnitSpSkillBookPopup::setList() {
    if (m_SkillList.empty()) makePartyList();
    if (tk::ScrollArea* s = m_scrollList.get()) {
        s->contentHeight = float(ListHei) * float(m_SkillList.size());
        s->SetScroll(0.f);
    }
}

void UnitSpSkillBookPopup::makePartyList() {
    eng::Object* parent = m_ListTr.get();
    if (!parent) return;
    for (const auto& [id, row] : TableDataManager::instance().Dic_SkillTable) {
        // Special skills are told apart by id alone: 50000 is skipped and 50001 is listed.
        if (id < 50001) continue;
        eng::Object* o = tk::Layouts::Instantiate(UnitSpSkillBookListItem::kLayout);
        if (!o) return;
        o->setName("Skill" + std::to_string(id));
        o->transform().SetParent(&parent->transform(), false);
        // The list size is read before this row is added, so the first row lands on START_Y and
        // the third on START_Y minus twice ListHei.
        listPos_y = START_Y - float(m_SkillList.size()) * float(ListHei);
        o->transform().setLocalPosition({listPos_x, listPos_y, listPos_z});
        o->transform().setLocalScale(eng::Vector3::one());
        auto* item = o->GetComponent<UnitSpSkillBookListItem>();
        // The loop variable refers to the table's own entry, so the row gets a pointer into the
        // table and not to a copy. The table entry has to outlive the row.
        if (item) item->setData(&row);
        // Added even when the component is missing, so the object still takes up its place in the
        // spacing and the content height.
        m_SkillList.emplace_back(item);
    }
}

void UnitSpSkillBookPopup::Release() {
    for (auto& item : m_SkillList)
        if (UnitSpSkillBookListItem* i = item.get()) i->Release();
    m_SkillList.clear();
    PopupControl::Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Gives a label a TextLabel with a width limit. Such nodes are looked up as TextLabel, plain
// labels as TextMesh: m_skillName is the first in the book row and the second in the slot row, so
// a builder and its Bind must change together.
eng::Object* WrapLabel(eng::Object* parent, const char* name, eng::Vector3 pos, int width) {
    eng::Object* o = Layouts::Label(parent, name, pos);
    o->AddComponent<TextLabel>()->maxWidth = width;
    return o;
}

eng::Object* BuildBookListItem() {
    eng::Object* root = eng::Object::Create("UnitSpSkillBookListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 520, 140);
    Layouts::SpriteNode(root, "m_SkillIcon", "", {-200.f, 0.f, -1.f}, 64, 64)->SetActive(false);
    WrapLabel(root, "m_skillName", {-20.f, 40.f, -1.f}, 300);
    WrapLabel(root, "m_skillInfo", {-20.f, -10.f, -1.f}, 300);
    // Added after the children, because Bind looks them up once and would otherwise keep empty
    // refs.
    root->AddComponent<UnitSpSkillBookListItem>();
    return root;
}

eng::Object* BuildComitPopup() {
    eng::Object* root = eng::Object::Create("UnitSpSkillComitPopup");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 900, 560);
    Layouts::Caption(root, "MainTitleText", {0.f, 240.f, -1.f});
    Layouts::Node(root, "RandAniParent", {0.f, 0.f, -1.f})->SetActive(false);
    Layouts::Button(root, "StopBtn", {0.f, -220.f, -1.f}, 160.f, 60.f, "ButtonText_Stop")->SetActive(false);
    eng::Object* result = Layouts::Node(root, "RandResultParent", {0.f, 0.f, -1.f});
    Layouts::Node(result, "resultEffect", {0.f, 0.f, -5.f});
    Layouts::Node(result, "UnitIconParent", {-380.f, 180.f, -1.f});
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -220.f : 220.f;
        Layouts::Caption(result, "Title" + std::to_string(i), {x, 170.f, -1.f});
        Layouts::Node(result, "ResultSkil" + std::to_string(i), {x, 60.f, -1.f});
    }
    Layouts::Caption(result, "ChangeAskText", {0.f, -90.f, -1.f});
    eng::Object* retry = Layouts::Button(result, "RetryBtn", {-220.f, -200.f, -1.f}, 180.f, 60.f, "ButtonText_Retry");
    Layouts::Label(retry, "PriceText", {0.f, -45.f, -1.f});
    Layouts::SpriteNode(retry, "SaleObject", "Common_Sale", {70.f, 30.f, -2.f}, 50, 30)->SetActive(false);
    // Placed between retry at -220 and commit at 220. InitResultUI relies on this middle spot when
    // it hides this button and moves commit to x 0.
    Layouts::Button(result, "CancleBtn", {0.f, -200.f, -1.f}, 180.f, 60.f, "ButtonText_Keep");
    Layouts::Button(result, "ComitBtn", {220.f, -200.f, -1.f}, 180.f, 60.f, "ButtonText_Commit");
    root->AddComponent<UnitSpSkillComitPopup>();
    return root;
}

eng::Object* BuildBookPopup() {
    eng::Object* root = eng::Object::Create("UnitSpSkillBookPopup");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 620);
    Layouts::Caption(root, "m_title", {0.f, 270.f, -1.f});
    Layouts::Button(root, "m_OutBtn", {280.f, 270.f, -1.f}, 60.f, 60.f, "Common_Close");
    eng::Object* view = Layouts::Node(root, "m_scrollList", {0.f, 0.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 560.f;
    area->height = 480.f;
    // The scrolled node has to be the one the popup finds as m_ListTr, since makePartyList hangs
    // its rows there.
    area->setContent(Layouts::Node(view, "m_ListTr", {0.f, 0.f, 0.f}));
    root->AddComponent<UnitSpSkillBookPopup>();
    return root;
}

}  // namespace

// Builds a slot row straight under the given parent. Depth sets the layering: content at -1,
// button at -2, sale mark and level text at -3, then the cover at -4 and the closing text at -5,
// so that text stays readable on a locked row.
eng::Object* BuildSpSkillListItem(eng::Object* parent, const std::string& name, float y) {
    eng::Object* row = Layouts::Node(parent, name, {0.f, y, 0.f});
    Layouts::SpriteNode(row, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 480, 84);
    eng::Object* open = Layouts::Node(row, "m_openObj", {0.f, 0.f, -1.f});
    // The icon above its level line, both inside the row's 84 height.
    Layouts::SpriteNode(open, "m_SkillIcon", "", {-195.f, 13.f, -1.f}, 52, 52)->SetActive(false);
    // Shares the place and size of m_SkillIcon, as it stands in for it when the slot has no skill.
    // At y 13 with height 52 it spans -13 to 39, within the row's upper edge of 42.
    Layouts::SpriteNode(open, "m_closeSkillIcon", "Common_EmptySkill", {-195.f, 13.f, -1.f}, 52, 52);
    Layouts::Label(open, "m_skillName", {-60.f, 20.f, -1.f});
    WrapLabel(open, "m_skillInfo", {-60.f, -15.f, -1.f}, 200);
    eng::Object* cmd = Layouts::Button(row, "m_CommandBtn", {160.f, 10.f, -2.f}, 110.f, 44.f, "ButtonText_236");
    Layouts::Label(cmd, "m_privceText", {0.f, -33.f, -1.f});
    Layouts::SpriteNode(row, "m_SaleIcon", "Common_Sale", {210.f, 30.f, -3.f}, 44, 26)->SetActive(false);
    Layouts::Label(row, "TxtSkillLevel", {-195.f, -18.f, -3.f});
    Layouts::SpriteNode(row, "m_lockMaskObj", "Common_Mask", {0.f, 0.f, -4.f}, 480, 84)->SetActive(false);
    Layouts::Label(row, "m_closeText", {40.f, 0.f, -5.f});
    row->AddComponent<UnitSpSkillListItem>();
    return row;
}

// Must run before a book row is instantiated or either popup is opened. The slot row is not
// registered, because BuildSpSkillListItem is called directly with its parent.
void RegisterSpSkillLayouts() {
    Layouts::RegisterDefault(UnitSpSkillBookListItem::kLayout, &BuildBookListItem);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UnitSpSkillComitPopup), &BuildComitPopup);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UnitSpSkillBookPopup), &BuildBookPopup);
}
