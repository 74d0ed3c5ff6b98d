/*
 * Works out which of three jobs a main screen's command button has, draws it and carries it out.
 * `Command::Refresh` turns the arena's `Entries` into a state and redraws the face when that state
 * changes; `Touch` acts on the state, either at once or by asking to pay, and `BuyReset` follows
 * the player's yes. The state is kept in the screen's `Command`, while the entries are handed in
 * anew on each call, so the screen has to refresh after its entries change.
 */
#include "modes/arena/RankBattleShared.h"

#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/MoneyType.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace rankbattle {

// Writes the text and picks the next state in one pass. A cool time counts only while a battle is
// left: with `battlesLeft` 0 and `resetsLeft` 2 the result is false and the state is 2, even if
// `coolTime` is still ahead.
bool ShowCoolTime(const eng::Ref<tk::TextMesh>& coolText, const Entries& entries, int& state) {
    const eng::DateTime now = TimeManager::GameNow();
    const bool on = entries.coolTime > now && entries.battlesLeft > 0;
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
    if (on) {
        ui::SetText(coolText, TextData::UI_Orange(StringFormat(TextDataShared::StatInfoText[0], TextData::UnitUIText.get(34),
                                                               TimeManager::getCountDownText(entries.coolTime - now))));
        // With no table row for the VIP level, or one that does not open the skip, the button
        // stays in state 0 while the countdown runs.
        state = vip && vip->openRkSkipTm() ? 1 : 0;
    } else {
        ui::SetText(coolText, TextData::UI_Orange(TextData::RankBattleUIText.get(4)));
        state = entries.battlesLeft < 1 && entries.resetsLeft >= 1 ? 2 : 0;
    }
    return on;
}

// `state` indexes `kFaces`, so it must be 0, 1 or 2; the starting value 3 of `Command` must not
// get here. State 1, for example, gives the sprite `ButtonText_182`.
void ShowFace(const eng::Ref<tk::Sprite>& face, const eng::Ref<eng::Object>& priceObj, const eng::Ref<tk::TextMesh>& priceText,
              int state, int32_t resetPrice, const eng::Vector3& priceOnPos) {
    if (tk::Sprite* s = face.get()) {
        s->transform().setLocalPosition(state == 0 ? DefineClass::gUIZFrontPos : priceOnPos);
        s->setSpriteName(StringFormat("ButtonText_{0}", kFaces[state]));
    }
    const int32_t price = state == 1 ? DefineClass::RankCoolTimeGoBell : state == 2 ? resetPrice : 0;
    // State 0 has price 0, which hides the price object; so does a `resetPrice` of 0 in state 2.
    ui::Show(priceObj, price > 0);
    ui::SetText(priceText, std::to_string(price));
}

void Command::Refresh(const eng::Ref<tk::TextMesh>& coolText, const Entries& entries, const eng::Ref<tk::Sprite>& face,
                      const eng::Ref<eng::Object>& priceObj, const eng::Ref<tk::TextMesh>& priceText,
                      const std::function<int32_t()>& resetPrice, const eng::Vector3& priceOnPos) {
    int next = 0;
    coolTimeOn = ShowCoolTime(coolText, entries, next);
    // The countdown text above is rewritten on each call, but the face only on a change. The
    // starting state 3 equals none of the results of `ShowCoolTime`, so the first call always
    // draws.
    if (next == state) return;
    state = next;
    ShowFace(face, priceObj, priceText, state, state == 2 ? resetPrice() : 0, priceOnPos);
}

bool Command::Tick(float dt) {
    if (!coolTimeOn) return false;
    tick -= dt;
    if (tick > 0.f) return false;
    // The timer is set to half a second, not increased by it, so one long frame causes a single
    // read and not a burst to catch up. As `tick` starts at 0, the first call with a positive `dt`
    // during a cool time is due at once.
    tick = 0.5f;
    return true;
}

// The added 1 puts the result after `now`. With a period of 7 days and a reset 10 days past, 10 /
// 7 gives 1, so 2 periods are added and the result is 4 days ahead; at exactly 14 days past, 3
// periods are added. A reset equal to `now` is returned unchanged. `periodDays` must be above
// zero, as it divides.
eng::DateTime NextReset(eng::DateTime reset, eng::DateTime now, int periodDays) {
    if (!(reset < now)) return reset;
    const int periods = int((now - reset).totalDays() / periodDays) + 1;
    return reset.AddDays(double(periods) * periodDays);
}

void Touch(int state, const Entries& entries, int32_t vipResets, int32_t resetPrice, const std::function<void()>& listRivals,
           const PopupResultDelegate& answer) {
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType::RsRkCnt);
    const int32_t vipLv = UserMain::instance().VIPLv();
    // Without the shop row the required level is 0.
    const int32_t openVip = shop ? shop->openVIPLv() : 0;
    PopUpManager& pop = PopUpManager::instance();
    auto ask = [&pop, &answer](std::string text) {
        pop.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", std::move(text), answer));
    };
    // A guide popup is given no `answer`, so only the pay questions from `ask` can lead to a
    // purchase.
    auto vipGuide = [&pop](std::string text) { pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(std::move(text))); };
    switch (state) {
        case 0:
            if (listRivals) listRivals();
            return;
        case 1:
            if (vipLv >= openVip)
                ask(StringFormat(TextData::PopUpText.get(89), TextData::GlovalText.get(22), DefineClass::RankCoolTimeGoBell));
            else
                vipGuide(StringFormat(TextData::PopUpText.get(7), openVip));
            return;
        case 2:
            // The VIP level is tested before the resets left, so a player below the level is told
            // which level opens the purchase, and only one who has reached it hears that the day's
            // resets are used up.
            if (vipLv < openVip) {
                vipGuide(StringFormat(TextData::PopUpText.get(7), openVip));
            } else if (entries.resetsLeft < 1) {
                vipGuide(StringFormat(TextData::PopUpText.get(8),
                                      StringFormat(TextDataShared::StatInfoText[0], TextData::GlovalText.get(22),
                                                   TextData::GlovalText.get(24)),
                                      vipResets));
            } else {
                ask(StringFormat(TextData::PopUpText.get(90), TextData::GlovalText.get(22), resetPrice, entries.resetsLeft));
            }
            return;
        // State 3, before the first `Refresh`, ends here and the touch does nothing.
        default: return;
    }
}

void BuyReset(int state, NetRequest coolRequest, NetRequest entriesRequest, int32_t resetPrice, const std::function<void()>& sendCool,
              const std::function<void()>& sendEntries) {
    NetManager& net = NetManager::instance();
    UserMain& account = UserMain::instance();
    if (net.IsPending(coolRequest) || net.IsPending(entriesRequest)) return;
    if (state == 1) {
        if (account.checkPlayerPoint(MoneyType::GoBell, DefineClass::RankCoolTimeGoBell) && sendCool) sendCool();
    } else if (account.checkPlayerPoint(MoneyType::GoBell, resetPrice) && sendEntries) {
        sendEntries();
    }
}

void ResetBought(void (*keep)(const JsonValue& reply), const JsonValue& reply) {
    SoundManager::instance().playFxSound(SoundIndex::skillGaugeEffectSound);
    if (keep) keep(reply);
}

// The entries are tested first, so a player with none left gets that notice even while a cool time
// runs. The time test is strict, as in `ShowCoolTime`: a battle may start at the very moment
// `coolTime` is reached.
bool MayChallenge(const Entries& entries) {
    if (entries.battlesLeft < 1) {
        PopUpManager::instance().addTimePopDialog(TextData::RankBattleUIText.get(13));
        return false;
    }
    const eng::DateTime now = TimeManager::GameNow();
    if (entries.coolTime > now) {
        PopUpManager::instance().addTimePopDialog(TextData::RankBattleUIText.get(14) +
                                                  TimeManager::getCountDownText(entries.coolTime - now));
        return false;
    }
    return true;
}

void CloseWindow() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

}  // namespace rankbattle
