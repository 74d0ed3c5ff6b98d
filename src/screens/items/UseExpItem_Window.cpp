/*
 * Lets the player feed exp items to heroes from a list of cards, showing the result before the
 * server confirms it. The window holds the selected item, its icons and the cards; a card turns a
 * press, a hold or the max button into local level and exp steps. After each step the card calls
 * back into the window, which lowers the held count and tells the cards whether any item is left.
 * The end of the press sends one request with the number fed, and the reply either overwrites the
 * preview with the server's figures or rolls it back. A press freezes the cards through the
 * window, so each path out of it has to unfreeze them.
 */
#include "screens/items/UseExpItem_Window.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DefineClass.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using ui::Show;

// Highest item id that Touch_Down accepts whatever SelectType is; a higher id passes only when
// SelectType is EtcIt.
constexpr int32_t kExpItemLast = 15;

using ui::SetText;

// The result is null for a level the table doesn't have, so callers test it before reading it.
const ExpTableData* ExpRow(int32_t level) { return TableDataManager::instance().get_ExpTableData(level); }

bool TutoRunning() {
    const TutoManager* tuto = TutoManager::live();
    return tuto && tuto->IsPlay();
}

}  // namespace

// ================================================================ card

double UseExpItemUnit_CardObj::NowMs() { return eng::Engine::instance().time() * 1000.0; }

// Children are looked up by name or path, so these strings must match the node names in the card
// layout registered at the end of the file.
void UseExpItemUnit_CardObj::Awake() {
    eng::Object* r = object();
    m_UnitCardObj = ui::Find<tk::TouchItem>(r, "m_UnitCardObj");
    m_ExpMaxUpBtn = ui::Find<tk::TouchItem>(r, "m_ExpMaxUpBtn");
    m_UnitIconTr = r->Find("m_UnitIconTr");
    m_UnitName = ui::Find<tk::TextMesh>(r, "m_UnitName");
    m_UnitNameBack = ui::Find<tk::Sprite>(r, "m_UnitNameBack");
    m_UnitType = ui::Find<tk::Sprite>(r, "m_UnitType");
    m_UnitLevel = ui::Find<tk::TextMesh>(r, "m_UnitLevel");
    m_ExpBar = ui::Find<tk::ProgressBar>(r, "m_ExpBar");
    m_ExpMaxText = ui::Find<tk::TextMesh>(r, "m_Mask/m_ExpMaxText");
    m_UseItemCntText = ui::Find<tk::TextMesh>(r, "m_UseItemCntText");
    TranscendCntObj = r->Find("TranscendCntObj");
    TxtTranscendCnt = ui::Find<tk::TextMesh>(r, "TranscendCntObj/TxtTranscendCnt");
    m_Mask = r->Find("m_Mask");
    if (m_UnitCardObj) {
        // Touch_Down freezes the whole list, so a second finger on another card is ignored until
        // the unfreeze.
        m_UnitCardObj->AddPress(ui::Reply(this, [](UseExpItemUnit_CardObj& c) {
            if (!c.m_bFrozen) c.Touch_Down();
        }));
        // The release of the press that froze the cards still ends that press.
        m_UnitCardObj->AddRelease(ui::Reply(this, [](UseExpItemUnit_CardObj& c) {
            // The pressed flag is tested here, not the frozen one: this card is itself frozen by
            // its own press, and testing that would swallow the release.
            if (!c.m_bPressed) return;
            c.m_bPressed = false;
            c.Touch_Release();
        }));
        // Touch_Down returns silently on a card that is full or out of items; the message for that
        // case comes from here, and each pop call checks its own flag first.
        m_UnitCardObj->AddClick(ui::Reply(this, [](UseExpItemUnit_CardObj& c) {
            c.pop_HaveCountLackAlert();
            c.pop_ExpMaxAlert();
            if (c.m_bTutoCard) c.Touch_TutoNextClick();
        }));
    }
    if (m_ExpMaxUpBtn)
        m_ExpMaxUpBtn->AddClick(ui::Reply(this, [](UseExpItemUnit_CardObj& c) {
            if (!c.m_bFrozen) c.increse_UnitExpMaxUp();
        }));
    Show(m_Mask.get(), false);
    if (m_UseItemCntText) Show(m_UseItemCntText->object(), false);
}

// The input update captures this card, so it must be gone before the card is, even when the card
// is destroyed in the middle of a press.
void UseExpItemUnit_CardObj::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

// The card keeps plain pointers to the hero and the window and owns neither; both must outlive it.
// The tutorial state is read once here, so a tutorial that starts later doesn't change a card
// already made.
void UseExpItemUnit_CardObj::set_UnitData(UnitData* data, UseExpItem_Window* window, voidDel update, voidDel freezing,
                                          voidDel unfreezing) {
    m_Data = data;
    m_TableData = data ? data->unitTableData() : nullptr;
    expWindow = window;
    m_UpdateDel = std::move(update);
    m_FreezingDel = std::move(freezing);
    m_UnFreezingDel = std::move(unfreezing);
    m_bTutoCard = TutoRunning();
    set_UnitCard();
}

// Runs again each time the card is redrawn, so an icon that already exists is kept. The icon's own
// collider is switched off, which leaves the card's button to take the touch.
void UseExpItemUnit_CardObj::make_UnitIcon() {
    if (m_UnitIcon || !m_Data) return;
    m_UnitIcon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), DefineClass::gUIZFrontPos);
    if (!m_UnitIcon) return;
    m_UnitIcon->set_UnitData(*m_Data);
    m_UnitIcon->hide_Level(true);
    if (eng::Object* col = m_UnitIcon->object()->Find(Unit_IconObj::kCollider)) col->SetActive(false);
}

void UseExpItemUnit_CardObj::SetLevelText() { SetText(m_UnitLevel, "Lv." + std::to_string(m_nCurrentLv)); }

// Copies level and exp from the hero's record, dropping whatever the preview had reached. That
// makes it fit for both first setup and the rollback after a refused request.
void UseExpItemUnit_CardObj::set_UnitCard() {
    if (!m_Data) return;
    m_nCurrentLv = m_Data->level();
    m_nCurrentExp = m_Data->exp();
    make_UnitIcon();
    if (m_TableData) {
        SetText(m_UnitName, m_TableData->name);
        if (m_UnitType) m_UnitType->setSpriteName("JobType_" + std::to_string(int(m_TableData->attackType)));
    }
    SetLevelText();
    const int32_t transcend = m_Data->TranscendCount();
    Show(TranscendCntObj.get(), transcend > 0);
    if (m_UnitLevel) m_UnitLevel->setColor(transcend > 0 ? eng::Color::red() : eng::Color::black());
    if (transcend > 0) SetText(TxtTranscendCnt, "+" + std::to_string(transcend));
    struct Tint {
        int from, to, r, g, b;
    };
    // Name plate colours by inclusive upgradeNum band: 7 falls in 6 to 8 and gets 185, 94, 255. A
    // number outside 1 to 12 matches no band and leaves the colour as it was.
    static constexpr Tint kTints[] = {{1, 1, 191, 192, 215}, {2, 3, 70, 199, 40},  {4, 5, 71, 184, 255},
                                      {6, 8, 185, 94, 255},  {9, 11, 255, 200, 31}, {12, 12, 224, 52, 52}};
    for (const Tint& t : kTints)
        if (m_Data->upgradeNum() >= t.from && m_Data->upgradeNum() <= t.to && m_UnitNameBack)
            m_UnitNameBack->setColor(eng::Color::FromBytes(t.r, t.g, t.b));
    const ExpTableData* row = ExpRow(m_nCurrentLv);
    const float per = row ? row->get_UnitExpPer(m_nCurrentExp) : 0.f;
    CurrentExp = per;
    if (m_ExpBar) {
        m_ExpBar->setValue(per);
        // Below one percent the bar object is hidden instead of being drawn as a sliver; Update
        // uses the same limit.
        m_ExpBar->object()->SetActive(per >= 0.01f);
    }
    // Lets a hero who is already full show the mask at once, before any item is fed.
    set_Event(false);
}

// The account's level cap plus 5 for each transcend: with an account cap of 60 and 2 transcends
// the hero may reach 70.
int32_t UseExpItemUnit_CardObj::GetUnitMaxLevel() const {
    return UserMain::instance().unitMaxLv() + 5 * (m_Data ? m_Data->TranscendCount() : 0);
}

// Only raises flags, never lowers them; the window's init pass and the refusal handler do the
// clearing. Running out of items returns before the cap test, so that call leaves MaxLv and the
// mask untouched.
void UseExpItemUnit_CardObj::set_Event(bool outOfItems) {
    if (outOfItems) {
        bUpdate_Break = true;
        notHave = true;
        return;
    }
    const int32_t cap = GetUnitMaxLevel();
    const ExpTableData* row = ExpRow(m_nCurrentLv);
    // Reaching the cap level is not enough: the exp must also stand at the last point of that
    // level. With unitExp 1000, a hero at the cap is full at 999, which is the value
    // increase_UnitExp clamps to.
    if (m_nCurrentLv >= cap && row && m_nCurrentExp >= row->unitExp - 1) {
        bUpdate_Break = true;
        bContinueUseCntUpdate = false;
        Show(m_Mask.get(), true);
        SetText(m_ExpMaxText, TextData::InventoryText.get(3));
        MaxLv = true;
    }
}

// Feeds one item to the preview. Exp is a running total that is not reduced on a level-up, and
// unitExp is the total at which a level ends. With ends of 100, 250 and 450 for levels 1 to 3, a
// hero at 90 given 200 has 290, passes two levels and stops in level 3.
void UseExpItemUnit_CardObj::increase_UnitExp() {
    ++m_UseItemCnt;
    const EtcItemTableData* item = expWindow ? expWindow->itemRow() : nullptr;
    m_nCurrentExp += item ? item->val : 0;
    // The new bar run starts from where the bar stands now, so feeding again during a run doesn't
    // make it jump.
    PreExp = CurrentExp;
    TargetExp = 0.f;
    RunTime = 0.f;
    const int32_t cap = GetUnitMaxLevel();
    // A level without a row stops the walk: the preview never runs past the table.
    while (const ExpTableData* row = ExpRow(m_nCurrentLv)) {
        if (m_nCurrentExp < row->unitExp) break;
        if (m_nCurrentLv >= cap) {
            m_nCurrentExp = row->unitExp - 1;
            break;
        }
        if (!ExpRow(m_nCurrentLv + 1)) {
            platform::Log::Warning("exp window: no level row " + std::to_string(m_nCurrentLv + 1));
            m_nCurrentExp = row->unitExp - 1;
            break;
        }
        ++m_nCurrentLv;
        SetLevelText();
        // Each level gained adds one full bar to the target, and the fraction inside the final
        // level is added after the loop. Two level-ups ending at 0.2 give a target of 2.2.
        TargetExp += 1.f;
    }
    if (const ExpTableData* row = ExpRow(m_nCurrentLv)) TargetExp += row->get_UnitExpPer(m_nCurrentExp);
    UpdateFlag = true;
    // Update puts an idle card to rest, so raising UpdateFlag without waking it would leave the
    // bar standing still.
    WakeUpdates();
    set_Event(false);
    // Comes last because the window now takes one item from the held count and calls set_Event on
    // the cards. If that was the last item, bUpdate_Break is already up when this returns, and the
    // hold or the max loop ends on it.
    if (m_UpdateDel) m_UpdateDel();
}

void UseExpItemUnit_CardObj::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    if (UpdateFlag) {
        // With RunSpeed 2 a run lasts half a second, however many levels it covers.
        RunTime += dt * RunSpeed;
        const float t = std::clamp(RunTime, 0.f, 1.f);
        CurrentExp = PreExp + (TargetExp - PreExp) * t;
        // A full bar wraps to empty and one level comes off the target, while the run's clock goes
        // on. From 0.5 to 1.2, t = 0.8 gives 1.06, so the bar drops to 0 and the run becomes 0 to
        // 0.2; at t = 0.9 it shows 0.18.
        if (CurrentExp >= 1.f) {
            CurrentExp = 0.f;
            PreExp = 0.f;
            TargetExp -= 1.f;
        }
        if (m_ExpBar) {
            m_ExpBar->setValue(CurrentExp);
            m_ExpBar->object()->SetActive(CurrentExp >= 0.01f);
        }
        if (RunTime >= 1.f) UpdateFlag = false;
    }
    if (HideTextFlag && m_UseItemCntText) {
        // The count loses half its alpha range per second, so a fully opaque text is gone after
        // two seconds.
        m_aniColor.a -= 0.5f * dt;
        m_UseItemCntText->setColor(m_aniColor);
        if (m_aniColor.a <= 0.f) HideTextFlag = false;
    }
    // A card with no bar to fill and no count to fade is not stepped until one starts: the window
    // holds a card for every hero.
    if (!UpdateFlag && !HideTextFlag) RestUpdates();
}

// Shows m_UseItemCnt, the total fed to this hero since the item was selected, and not
// nContinueUseCnt, which counts the current press alone and is what gets sent. Resetting the
// colour also undoes an earlier fade.
void UseExpItemUnit_CardObj::set_UseItemCount() {
    if (!m_UseItemCntText) return;
    Show(m_UseItemCntText->object(), true);
    m_UseItemCntText->setText("x" + std::to_string(m_UseItemCnt));
    m_aniColor = eng::Color::yellow();
    m_UseItemCntText->setColor(m_aniColor);
}

void UseExpItemUnit_CardObj::Touch_Down() {
    if (notHave || MaxLv) return;
    const int32_t id = expWindow ? expWindow->SelectTableID : -1;
    // Refused only when both tests hold: the id is above the last exp item and the window wasn't
    // opened for etc items.
    if (id > kExpItemLast && expWindow->SelectType != MoneyType::EtcIt) {
        PopUpManager::instance().addTimePopDialog("Item Type Error");
        return;
    }
    if (UserMain::instance().get_EtcItemCount(id) > 0) {
        bTouch = true;
        nContinueUseCnt = 0;
        // Freezes this card along with the others, so from here the press is tracked by m_bPressed
        // and bTouch.
        if (m_FreezingDel) m_FreezingDel();
        m_Time = m_DelayTime = NowMs();
        m_Delay = kFirstDelayMs;
        bUpdate_Break = false;
        touchStartPos = eng::Input::instance().mousePosition();
        m_bPressed = true;
        // Registered under this card as the key; Touch_Release and OnDestroy remove it by the same
        // key.
        tk::UIInput::AddInputUpdate(this, [this] { Touch_Update(); });
        return;
    }
    platform::Log::Info("expWindow.SelectTableID : " + std::to_string(id));
    PopUpManager::instance().addTimePopDialog(TextData::InventoryText.get(5));
}

void UseExpItemUnit_CardObj::Touch_Update() {
    // Raised when the hero is full or the items have run out. The press is settled here while the
    // finger is still down; the real release that follows finds bTouch false and a zero count, so
    // it sends nothing more.
    if (bUpdate_Break) {
        Touch_Release();
        return;
    }
    // A vertical drag of 20 pixels or more is taken as scrolling the list. It stops further
    // feeding for this press and cancels the tap, but items the hold has already fed are still
    // sent on release.
    if (bTouch && std::fabs(eng::Input::instance().mousePosition().y - touchStartPos.y) >= kScrollPixels) bTouch = false;
    const double now = NowMs();
    const int64_t seconds = int64_t((now - m_Time) / 1000.0);
    // Nothing repeats during the first second, which keeps a tap apart from a hold. It also keeps
    // the division below from dividing by zero.
    if (seconds < 1 || !bTouch) return;
    // The shortened delay is stored and divided again on the next call, so it falls fast. During
    // the first full second it stays 200; once seconds is 2, one call makes it 100 and the next
    // 50, where the floor holds it.
    m_Delay = std::max<int32_t>(kLeastDelayMs, int32_t(m_Delay / seconds));
    if (now - m_DelayTime > m_Delay) {
        m_DelayTime = now;
        increase_UnitExp();
        set_UseItemCount();
        ++nContinueUseCnt;
    }
}

void UseExpItemUnit_CardObj::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    // A press that ended before the hold fed anything counts as a tap and feeds exactly one item.
    // A drag has cleared bTouch by now and feeds none.
    if (!MaxLv && !notHave && nContinueUseCnt == 0 && bTouch) {
        increase_UnitExp();
        set_UseItemCount();
        nContinueUseCnt = 1;
    }
    bTouch = false;
    HideTextFlag = true;
    WakeUpdates();
    UseExpItem();
}

// Plays a tap without a pointer press: bTouch is raised by hand so that the release path sees a
// tap and feeds one item.
void UseExpItemUnit_CardObj::Touch_TutoNextClick() {
    if (!TutoRunning()) return;
    bTouch = true;
    Touch_Release();
}

void UseExpItemUnit_CardObj::UseExpItem() {
    const int32_t fed = nContinueUseCnt;
    // The count is taken and zeroed before anything is sent, so a second call for the same press
    // can't send it twice.
    nContinueUseCnt = 0;
    // With nothing to send no reply will come, so the freeze has to be lifted here.
    if (fed <= 0 || !m_Data || !expWindow) {
        if (m_UnFreezingDel) m_UnFreezingDel();
        return;
    }
    // One request covers the whole press. The refusal handler gets the count by capture because
    // the member has already been reset; both handlers end by unfreezing the cards.
    NetManager::instance().Send_UseEtcIt(
        0, expWindow->SelectTableID, fed, m_Data->unitTableID(), 0,
        ui::Reply(this, &UseExpItemUnit_CardObj::recieve_UseExpItem),
        ui::Reply(this, [fed](UseExpItemUnit_CardObj& c, const JsonValue&) { c.refused_UseExpItem(fed); }));
}

void UseExpItemUnit_CardObj::recieve_UseExpItem(const JsonValue& reply) {
    if (m_Data) {
        // The server's level and exp replace the previewed ones in the hero's record, and the
        // card's own numbers follow it, so the next feed starts from confirmed values.
        m_Data->setUpdateExp(JsonDecode::toInt(JsonKey::TarGrd, reply), JsonDecode::toInt(JsonKey::TarExp, reply));
        m_nCurrentLv = m_Data->level();
        m_nCurrentExp = m_Data->exp();
    }
    // The held count was lowered locally one by one during the press; the server's figure now
    // takes its place.
    UserMain::instance().updateSeverPoint(MoneyType::EtcIt, JsonDecode::toInt(JsonKey::EtcItIdx, reply),
                                          JsonDecode::toLong(JsonKey::EtcItCnt, reply));
    if (m_UnFreezingDel) m_UnFreezingDel();
}

// Undoes the press in order: items back, flags down, card redrawn from the record, then the
// window's icons and the other cards brought up to date.
void UseExpItemUnit_CardObj::refused_UseExpItem(int32_t fed) {
    const int32_t id = expWindow ? expWindow->SelectTableID : -1;
    platform::Log::Warning("exp window: feeding " + std::to_string(fed) + " of item " + std::to_string(id) +
                           " was refused; the count and the hero go back");
    UserMain::instance().add_EtcItem(id, fed);
    // Selecting an item resets this count to 0, possibly while the request was under way, so the
    // subtraction stops at 0.
    m_UseItemCnt = std::max(0, m_UseItemCnt - fed);
    // Cleared before the redraw because set_UnitCard ends in set_Event, which puts flag and mask
    // back if the hero's record really is at the cap.
    MaxLv = false;
    Show(m_Mask.get(), false);
    // Stops the bar run; otherwise Update would go on writing the refused preview over the
    // restored bar.
    UpdateFlag = false;
    set_UnitCard();
    set_UseItemCount();
    if (expWindow) {
        // Every card learns that the item is held again.
        for (const eng::Ref<UseExpItemUnit_CardObj>& ref : expWindow->cards())
            if (UseExpItemUnit_CardObj* card = ref.get(); card && UserMain::instance().get_EtcItemCount(id) > 0) {
                // set_Event can't lower these flags, so they are dropped here. The
                // set_UnitLstEvent call after the loop raises them again for cards that are still
                // full.
                card->notHave = false;
                card->bUpdate_Break = false;
            }
        expWindow->set_itemLst();
        expWindow->set_UnitLstEvent(false);
    }
    if (m_UnFreezingDel) m_UnFreezingDel();
}

// Feeds items in one go until the hero reaches the cap level or the items run out. It doesn't go
// on to fill the exp of the cap level itself; that is left to taps and holds.
void UseExpItemUnit_CardObj::increse_UnitExpMaxUp() {
    if (notHave) {
        pop_HaveCountLackAlert();
        if (MaxLv) pop_ExpMaxAlert();
        return;
    }
    if (MaxLv) {
        pop_ExpMaxAlert();
        return;
    }
    const int32_t cap = GetUnitMaxLevel();
    // At the cap level but not yet full, so MaxLv is still down and the button only answers with a
    // message.
    if (m_nCurrentLv >= cap) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(9));
        return;
    }
    nContinueUseCnt = 0;
    bContinueUseCntUpdate = true;
    if (!bUpdate_Break)
        while (m_nCurrentLv < cap) {
            // Counted before the feed, so the item that ends the loop is part of the number sent.
            if (bContinueUseCntUpdate) ++nContinueUseCnt;
            // This also ends the loop when the next level has no row: exp is then pinned at
            // unitExp - 1, and the following pass brings no gain.
            const int32_t before = m_nCurrentExp;
            increase_UnitExp();
            if (bUpdate_Break) break;
            // An item that gives nothing would never reach the cap.
            if (m_nCurrentExp <= before) break;
        }
    set_UseItemCount();
    HideTextFlag = true;
    WakeUpdates();
    UseExpItem();
}

void UseExpItemUnit_CardObj::pop_HaveCountLackAlert() {
    if (notHave) PopUpManager::instance().addTimePopDialog(TextData::InventoryText.get(5));
}

void UseExpItemUnit_CardObj::pop_ExpMaxAlert() {
    if (MaxLv) PopUpManager::instance().addTimePopDialog(TextData::InventoryText.get(3));
}

// The flag is read by the press and max button handlers only; the card's click handler and a
// release already due still run.
void UseExpItemUnit_CardObj::Freeze() { m_bFrozen = true; }
void UseExpItemUnit_CardObj::UnFreeze() { m_bFrozen = false; }

void UseExpItemUnit_CardObj::Release() {
    if (m_UnitIcon) m_UnitIcon->Release();
}

// ================================================================ window

void UseExpItem_Window::Awake() {
    eng::Object* r = object();
    m_ItemIconTr = r->Find("m_ItemIconTr");
    CusorIcon = r->Find("CusorIcon");
    m_Scroll = ui::Find<tk::ScrollArea>(r, "Scroll");
    // Cards are parented to the scroll area's content node, so they move with the list.
    m_UnitListTr = m_Scroll ? eng::Ref<eng::Object>(m_Scroll->content()) : eng::Ref<eng::Object>();
    m_Btn_Out = ui::Find<tk::TouchItem>(r, "m_Btn_Out");
    UpInfo_Text = ui::Find<tk::TextMesh>(r, "UpInfo_Text");
    for (size_t i = 0; i < 4; ++i) {
        // Builds Type0 to Type3, the node names used in the window layout; the index is also the
        // filter value the button selects.
        const std::string b = "Type" + std::to_string(i);
        m_aBtn_Type[i] = ui::Find<tk::TouchItem>(r, b);
        m_aSp_Type[i] = ui::Find<tk::Sprite>(r, b + "/Back");
        m_aSp_TypeText[i] = ui::Find<tk::TextMesh>(r, b + "/Caption");
    }
    for (size_t i = 0; i < 3; ++i) {
        const std::string b = "Sort" + std::to_string(i);
        m_aBtn_Sort[i] = ui::Find<tk::TouchItem>(r, b);
        m_aSp_Sort[i] = ui::Find<tk::Sprite>(r, b + "/Back");
        m_aSp_SortText[i] = ui::Find<tk::TextMesh>(r, b + "/Caption");
        m_aSp_SortArrow[i] = ui::Find<tk::Sprite>(r, b + "/Arrow");
    }
    if (m_Btn_Out) m_Btn_Out->AddClick([this] { OutEvent(); });
}

void UseExpItem_Window::set_Data(MoneyType type, int32_t itemId, ExpItemRefreshDel del) {
    SelectType = type;
    // Its openers make it aside and attach it; it comes over them, in front.
    const eng::Vector3 p = object()->transform().localPosition();
    object()->transform().setLocalPosition({0.f, 0.f, p.z});
    // The item has to be selected before the icons and cards are built, as both the cursor and the
    // cards' callbacks read SelectTableID. The button refreshes come last because they sort the
    // finished list.
    set_Data(itemId);
    m_EtcItemRefreshDel = std::move(del);
    set_itemLst();
    SetText(UpInfo_Text, TextData::InventoryText.get(4));
    set_UnitList();
    // Guards against adding the click handlers a second time when the window is given data again;
    // two on one sort button would flip the direction twice.
    if (!m_bEventsBound) {
        m_bEventsBound = true;
        for (size_t i = 0; i < m_aBtn_Type.size(); ++i)
            if (m_aBtn_Type[i]) m_aBtn_Type[i]->AddClick([this, i] { set_UnitType(int(i)); });
        for (size_t i = 0; i < m_aBtn_Sort.size(); ++i)
            if (m_aBtn_Sort[i]) m_aBtn_Sort[i]->AddClick([this, i] { set_UnitGrade(int(i)); });
    }
    set_UnitTypeBtn();
    set_UnitGradeBtn();
}

// Selects an item and starts the cards afresh, with use counts at 0 and flags cleared. If the item
// has no table row, m_Data is null and a feed adds 0 exp.
void UseExpItem_Window::set_Data(int32_t itemId) {
    m_TableID = SelectTableID = itemId;
    m_Data = TableDataManager::instance().get_EtcItemTableData(itemId);
    if (!m_Data) platform::Log::Warning("exp window: no etc item row " + std::to_string(itemId));
    set_UnitLstEvent(true);
}

void UseExpItem_Window::set_itemLst() {
    const UserMain& user = UserMain::instance();
    UIManager& ui = UIManager::instance();
    int c = 0;
    for (const auto& [id, row] : TableDataManager::instance().Dic_EtcItemTableData) {
        // Only rows of type 0 get an icon in this window.
        if (int(row.type) != 0) continue;
        const int32_t held = user.get_EtcItemCount(id);
        auto it = ItemLst.find(id);
        // An icon is made the first time an item is found in stock; one never held gets none.
        // Icons made in the same call stand 97 apart, at x = -15, 82 and 179 for the first three.
        if (held > 0 && it == ItemLst.end()) {
            if (Item_IconObj* icon = ui.MakeItemIconObj(m_ItemIconTr.get(), {float(c) * 97.f - 15.f, 0.f, -15.f})) {
                icon->object()->transform().setLocalScale(eng::Vector3::one());
                icon->set_IconData(MoneyType::EtcIt, id,
                                   ui::Reply(this, &UseExpItem_Window::Touch_ItemIcon),
                                   -1, false);
                it = ItemLst.emplace(id, icon).first;
                ++c;
            }
        }
        if (it == ItemLst.end()) continue;
        Item_IconObj* icon = it->second.get();
        if (!icon) continue;
        if (held < 1) {
            // A spent item keeps its icon, reading 0.
            icon->set_HaveNum(0);
            if (icon->m_Have) icon->m_Have->setText("0");
            icon->hide_HaveNum(false);
        } else {
            icon->set_HaveNum(held);
        }
        if (id == SelectTableID && CusorIcon) {
            // World positions are used because the cursor and the icons have different parents.
            // Taking 5 off z puts the cursor in front of the icon.
            eng::Vector3 p = icon->object()->transform().position();
            p.z -= 5.f;
            CusorIcon->transform().setPosition(p);
        }
    }
}

// Returns null when the layout or its component can't be had, and the caller then leaves the hero
// out. The callbacks hold the window by plain pointer; the cards sit below it in the object tree.
UseExpItemUnit_CardObj* UseExpItem_Window::make_UnitCard(UnitData* unit) {
    eng::Object* o = tk::Layouts::Instantiate(UseExpItemUnit_CardObj::kLayout);
    if (!o) return nullptr;
    o->setName("Card" + std::to_string(unit->unitTableID()));
    o->SetParent(m_UnitListTr.get(), false);
    auto* card = o->GetComponent<UseExpItemUnit_CardObj>();
    if (!card) return nullptr;
    card->set_UnitData(unit, this, [this] { HaveCountUpdateDel(); }, [this] { FreezingDel(); },
                       [this] { UnFreezingDel(); });
    return card;
}

void UseExpItem_Window::set_UnitList() {
    // Each card keeps the address of the hero's entry in this dictionary and later writes the
    // server's level and exp through it, so entries must stay in place while the window is open.
    // Heroes with upgradeNum 0 get no card.
    for (auto& [id, unit] : UserMain::instance().get_UnitDataDic())
        if (unit.upgradeNum() != 0)
            if (UseExpItemUnit_CardObj* card = make_UnitCard(&unit)) m_UnitList.push_back(card);
}

std::vector<UseExpItemUnit_CardObj*> UseExpItem_Window::shownCards() const {
    std::vector<UseExpItemUnit_CardObj*> out;
    for (const eng::Ref<UseExpItemUnit_CardObj>& ref : m_UnitList)
        if (UseExpItemUnit_CardObj* c = ref.get(); c && c->object()->activeSelf()) out.push_back(c);
    return out;
}

// Column 1, row 2 gives x = -150 + 300 = 150 and y = 75 - 350 = -275. The z of listPos is left at
// its initial -1.
eng::Vector3 UseExpItem_Window::get_Position(int column, int row) {
    listPos.x = START_X + float(column) * TERM_X;
    listPos.y = START_Y - float(row) * TERM_Y;
    return listPos;
}

// Orders the cards, lays out those that pass the job filter and sets the scroll position. The sort
// is stable, so heroes that compare equal keep their earlier order.
void UseExpItem_Window::sort_UnitType() {
    const int type = std::clamp(GameData::UnitListSortType, 0, 2);
    const UseEtcIt_UnitListCompare cmp(SortType(type), !GameData::UnitListSortFlag[size_t(type)]);
    std::stable_sort(m_UnitList.begin(), m_UnitList.end(),
                     [&cmp](const eng::Ref<UseExpItemUnit_CardObj>& a, const eng::Ref<UseExpItemUnit_CardObj>& b) {
                         return cmp(a.get()->m_Data, b.get()->m_Data);
                     });
    // A card off the filter is set aside and hidden; only a card whose state changes is switched,
    // so a re-sort over hundreds of cards leaves their subtrees alone.
    int k = 0;
    for (const eng::Ref<UseExpItemUnit_CardObj>& ref : m_UnitList) {
        UseExpItemUnit_CardObj* c = ref.get();
        if (!c) continue;
        // Job type 3 means no filter. A card without a table row has no job to compare and shows
        // only then.
        const bool match = GameData::UnitListJobType == 3 ||
                           (c->m_TableData && int(c->m_TableData->jobType) == GameData::UnitListJobType);
        Show(c->object(), match);
        if (!match) {
            c->object()->transform().setLocalPosition({-500.f, 0.f, 0.f});
            continue;
        }
        // k advances for matching cards only, so the grid has no holes: the sixth match, k = 5,
        // lands in column 1, row 2.
        c->object()->transform().setLocalPosition(get_Position(k % 2, k / 2));
        ++k;
    }
    // Rounds up for a half-filled last row: 5 cards make 3 rows and a height of 525. An empty list
    // keeps the height of one row.
    const int rows = (k + 1) / 2;
    if (m_Scroll) m_Scroll->contentHeight = rows > 0 ? float(rows) * TERM_Y : TERM_Y;
    if (!TutoRunning()) {
        if (m_Scroll) m_Scroll->SetScroll(0.f);
        return;
    }
    const std::vector<UseExpItemUnit_CardObj*> shown = shownCards();
    if (shown.empty()) return;  // no card: no tutorial target
    // The tutorial points at the first shown hero whose level is below the player's, or at the
    // last card if there is none.
    size_t pick = shown.size() - 1;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->m_Data && shown[i]->m_Data->level() < UserMain::instance().playerLv()) {
            pick = i;
            break;
        }
    const int half = int(shown.size()) / 2;
    // Scrolls by the share of rows above the target: with 9 cards and pick 5, row 2 over half 4
    // gives 0.5 of the scroll range. A single card makes half 0 and stays at the top.
    const float value = half > 0 ? float(int(pick) / 2) / float(half) : 0.f;
    if (m_Scroll) m_Scroll->SetScroll(value * m_Scroll->maxScroll());
    if (TutoManager* tuto = TutoManager::live())
        if (shown[pick]->m_UnitCardObj) tuto->BtnAdd(kTutoTarget, shown[pick]->m_UnitCardObj->object());
}

void UseExpItem_Window::set_UnitType(int index) {
    // An index outside 0 to 2 becomes 3, the unfiltered list. Choosing the filter already in use
    // returns below without another sort.
    const int type = index >= 0 && index <= 2 ? index : 3;
    if (type == GameData::UnitListJobType) return;
    GameData::UnitListJobType = type;
    set_UnitTypeBtn();
}

void UseExpItem_Window::set_UnitTypeBtn() {
    for (size_t i = 0; i < m_aBtn_Type.size(); ++i) {
        const bool on = int(i) == GameData::UnitListJobType;
        if (m_aSp_Type[i]) m_aSp_Type[i]->setSpriteName(on ? "CommonButton_nOn" : "CommonButton_nOff");
        if (m_aSp_TypeText[i]) m_aSp_TypeText[i]->setColor(on ? eng::Color::white() : eng::Color::gray());
    }
    sort_UnitType();
}

void UseExpItem_Window::set_UnitGrade(int index) {
    const int type = index == 1 ? 1 : index == 2 ? 2 : 0;
    // Pressing the active sort button flips its direction; moving to another one keeps the
    // direction last stored for that button.
    if (type == GameData::UnitListSortType)
        GameData::UnitListSortFlag[size_t(type)] = !GameData::UnitListSortFlag[size_t(type)];
    GameData::UnitListSortType = type;
    set_UnitGradeBtn();
}

void UseExpItem_Window::set_UnitGradeBtn() {
    for (size_t i = 0; i < m_aBtn_Sort.size(); ++i) {
        const bool on = int(i) == GameData::UnitListSortType;
        const eng::Color c = on ? eng::Color::white() : eng::Color::gray();
        if (m_aSp_Sort[i]) m_aSp_Sort[i]->setSpriteName(on ? "CommonButton_nOn" : "CommonButton_nOff");
        if (m_aSp_SortText[i]) m_aSp_SortText[i]->setColor(c);
        // Each arrow shows its own button's stored direction, including the buttons that aren't
        // active.
        if (m_aSp_SortArrow[i]) {
            m_aSp_SortArrow[i]->setColor(c);
            m_aSp_SortArrow[i]->object()->transform().setLocalEulerAngles(
                {0.f, 0.f, GameData::UnitListSortFlag[i] ? 0.f : 180.f});
        }
    }
    sort_UnitType();
}

// Passes the held state to the cards. With init set it first clears what set_Event can only raise,
// and the set_Event call after it puts back what still applies.
void UseExpItem_Window::set_UnitLstEvent(bool init) {
    const int32_t held = UserMain::instance().get_EtcItemCount(SelectTableID);
    for (const eng::Ref<UseExpItemUnit_CardObj>& ref : m_UnitList) {
        UseExpItemUnit_CardObj* c = ref.get();
        if (!c) continue;
        if (init) {
            c->notHave = c->MaxLv = c->bUpdate_Break = false;
            c->m_UseItemCnt = 0;
            Show(c->m_Mask.get(), false);
        }
        c->set_Event(held < 1);
    }
}

void UseExpItem_Window::Touch_ItemIcon(Item_IconObj* icon) {
    if (!icon) return;
    // Reports the item being left, so it must run before set_Data overwrites SelectTableID.
    if (m_EtcItemRefreshDel) m_EtcItemRefreshDel(SelectTableID);
    set_Data(icon->tableID());
    set_itemLst();
}

// Called by a card once per item fed. When the count reaches 0, the cards get notHave and
// bUpdate_Break, which is what stops a running hold.
void UseExpItem_Window::HaveCountUpdateDel() {
    // Only a held item is counted down: the local count never goes below 0.
    if (UserMain::instance().get_EtcItemCount(SelectTableID) > 0) UserMain::instance().add_EtcItem(SelectTableID, -1);
    set_itemLst();
    set_UnitLstEvent(false);
}

void UseExpItem_Window::FreezingDel() {
    for (const eng::Ref<UseExpItemUnit_CardObj>& ref : m_UnitList)
        if (UseExpItemUnit_CardObj* c = ref.get()) c->Freeze();
}

void UseExpItem_Window::UnFreezingDel() {
    for (const eng::Ref<UseExpItemUnit_CardObj>& ref : m_UnitList)
        if (UseExpItemUnit_CardObj* c = ref.get()) c->UnFreeze();
}

// Releases the hero and item icons; the card and window objects themselves go when OutEvent
// destroys the window.
void UseExpItem_Window::Release_Asset() {
    for (const eng::Ref<UseExpItemUnit_CardObj>& ref : m_UnitList)
        if (UseExpItemUnit_CardObj* c = ref.get()) c->Release();
    for (auto& [id, ref] : ItemLst)
        if (Item_IconObj* icon = ref.get()) icon->Release();
}

void UseExpItem_Window::OutEvent() {
    // The close button and the back key both lead here; a second call would report, destroy and
    // bring the UI back twice.
    if (m_bClosed) return;
    m_bClosed = true;
    if (m_EtcItemRefreshDel) m_EtcItemRefreshDel(SelectTableID);
    Release_Asset();
    eng::Object::Destroy(object());
    UIManager::instance().BringIn_UI();
}

// ================================================================ layouts

void RegisterUseExpItemWindowLayout() {
    using tk::Layouts;
    tk::Layouts::RegisterDefault(UseExpItemUnit_CardObj::kLayout, [] {
        eng::Object* root = eng::Object::Create("UseExpItemUnit_CardObj");
        Layouts::SpriteNode(root, "Back", "Common_Frame", {0.f, 0.f, 1.f}, 290, 165);
        Layouts::Button(root, "m_UnitCardObj", {0.f, 0.f, -1.f}, 290.f, 165.f);
        Layouts::Node(root, "m_UnitIconTr", {-90.f, 10.f, -2.f});
        Layouts::SpriteNode(root, "m_UnitNameBack", "Common_NameBack", {50.f, 50.f, -2.f}, 170, 30);
        Layouts::Caption(root, "m_UnitName", {50.f, 50.f, -3.f});
        Layouts::SpriteNode(root, "m_UnitType", "JobType_0", {-30.f, 50.f, -3.f}, 28, 28);
        Layouts::Label(root, "m_UnitLevel", {50.f, 15.f, -3.f});
        eng::Object* t = Layouts::Node(root, "TranscendCntObj", {120.f, 15.f, -3.f});
        Layouts::Label(t, "TxtTranscendCnt");
        t->SetActive(false);
        eng::Object* bar = Layouts::Node(root, "m_ExpBar", {20.f, -25.f, -3.f});
        auto* progress = bar->AddComponent<tk::ProgressBar>();
        // The bar fills by way of this child sprite, so the sprite must exist before it is handed
        // over.
        progress->setForeground(Layouts::SpriteNode(bar, "Fill", "Common_ExpBar", {}, 200, 14)->GetComponent<tk::Sprite>());
        Layouts::Label(root, "m_UseItemCntText", {90.f, -55.f, -4.f});
        eng::Object* max = Layouts::Button(root, "m_ExpMaxUpBtn", {-90.f, -55.f, -4.f}, 80.f, 40.f, "Common_Max");
        (void)max;
        // At z -5 the mask lies in front of the card's other parts, and it stays hidden until
        // set_Event finds the hero full.
        eng::Object* mask = Layouts::SpriteNode(root, "m_Mask", "Common_Dim", {0.f, 0.f, -5.f}, 290, 165);
        Layouts::Label(mask, "m_ExpMaxText", {0.f, 0.f, -1.f});
        mask->SetActive(false);
        // Added once the children are there, since Awake looks them up by name.
        root->AddComponent<UseExpItemUnit_CardObj>();
        return root;
    });
    tk::Layouts::RegisterDefault(UseExpItem_Window::kLayout, [] {
        eng::Object* root = eng::Object::Create("UseExpItem_Window");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 760, 640);
        Layouts::Label(root, "UpInfo_Text", {0.f, 290.f, -1.f});
        Layouts::Button(root, "m_Btn_Out", {340.f, 285.f, -1.f}, 60.f, 50.f, "Common_Close");
        Layouts::Node(root, "m_ItemIconTr", {-250.f, 215.f, -1.f});
        // Starts over the first icon's place: the icon row is at x -250 and the first icon at -15
        // within it, which makes -265.
        Layouts::SpriteNode(root, "CusorIcon", "Common_Focus", {-265.f, 215.f, -20.f}, 90, 90);
        // The four filter buttons stand at x = -300, -210, -120 and -30; the last one, index 3, is
        // the unfiltered choice.
        for (int i = 0; i < 4; ++i) {
            eng::Object* b = Layouts::Button(root, "Type" + std::to_string(i), {-300.f + 90.f * float(i), 150.f, -1.f}, 80.f, 40.f);
            Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {}, 80, 40);
            Layouts::Caption(b, "Caption", {0.f, 0.f, -1.f}, i == 3 ? "All" : "Job " + std::to_string(i));
        }
        // The sort buttons continue the row at x = 80, 170 and 260, and their index is the sort
        // type stored in GameData.
        for (int i = 0; i < 3; ++i) {
            eng::Object* b = Layouts::Button(root, "Sort" + std::to_string(i), {80.f + 90.f * float(i), 150.f, -1.f}, 80.f, 40.f);
            Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {}, 80, 40);
            static constexpr const char* kNames[] = {"Level", "Grade", "Star"};
            Layouts::Caption(b, "Caption", {-8.f, 0.f, -1.f}, kNames[i]);
            Layouts::SpriteNode(b, "Arrow", "Common_Arrow", {30.f, 0.f, -1.f}, 14, 14);
        }
        eng::Object* scroll = Layouts::Node(root, "Scroll", {0.f, -80.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        // Wide enough for two columns: cards 290 wide centred on -150 and 150 reach from -295 to
        // 295, or 590 in all.
        area->width = 620.f;
        area->height = 400.f;
        area->setContent(Layouts::Node(scroll, "Content"));
        root->AddComponent<UseExpItem_Window>();
        return root;
    });
}
