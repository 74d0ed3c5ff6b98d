#pragma once
// What both arenas' screens share (the five-hero arena's `RankBattle_Main` and windows, the
// fifteen-hero arena's `RankBattle15_Main` and windows): the main screen's command button that
// lists new rivals (state 0), buys away the cool time (1) or buys more entries (2), with its face,
// price and popups; the entry check of a rival's challenge; the windows' rows made from their
// layouts and a list window's rows remade. Each arena hands in what its manager says.
//
// The command button's handlers (`TouchCommand`, `AnswerReset`) are templates over the main screen
// `S`, which gives its `m_cmd`, `get_ResetCntGoBell()`, `set_RivalList()`, `setCoolTime()` and
// `resetPopResult(bool)`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "data/wire/NetRequest.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "net/NetData.h"
#include "net/NetManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"

namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk

namespace rankbattle {

// What the command reads of an arena.
struct Entries {
    eng::DateTime coolTime;    // the next battle's earliest time
    int32_t battlesLeft = 0;   // entries left today
    int32_t resetsLeft = 0;    // paid entry resets left today
};

// The button's faces by state.
inline constexpr int kFaces[3] = {141, 182, 181};

// Whether the cool time runs (an entry left and its time not come), written on `coolText`; `state`
// gets the button's next state (1 only when the VIP level may skip the cool time).
bool ShowCoolTime(const eng::Ref<tk::TextMesh>& coolText, const Entries& entries, int& state);

// The button's face for `state` (its text raised over the price when there is one) and its price:
// the cool time's, or `resetPrice` for more entries.
void ShowFace(const eng::Ref<tk::Sprite>& face, const eng::Ref<eng::Object>& priceObj, const eng::Ref<tk::TextMesh>& priceText,
              int state, int32_t resetPrice, const eng::Vector3& priceOnPos);

// The command button's state on a main screen, and the tick that reads the entries again twice a
// second while a cool time runs.
struct Command {
    int state = 3;  // 3: no face shown yet
    bool coolTimeOn = false;
    float tick = 0.f;

    // The cool time's text, and the face with its price when the state changed (`resetPrice` is
    // asked only for a face that shows it).
    void Refresh(const eng::Ref<tk::TextMesh>& coolText, const Entries& entries, const eng::Ref<tk::Sprite>& face,
                 const eng::Ref<eng::Object>& priceObj, const eng::Ref<tk::TextMesh>& priceText,
                 const std::function<int32_t()>& resetPrice, const eng::Vector3& priceOnPos);
    // Counts `dt` off while a cool time runs: true when the entries are due to be read again.
    bool Tick(float dt);
};

// The ranking's reset time moved past `now` by whole periods of `periodDays` at once (a time long
// past would otherwise count down below zero); the gap bounds the periods added.
eng::DateTime NextReset(eng::DateTime reset, eng::DateTime now, int periodDays);

// The button's touch: state 0 calls `listRivals`; states 1 and 2 ask to pay (`answer` hears the
// choice) or guide to the VIP level that may. `vipResets` is the resets the player's VIP level
// gives a day.
void Touch(int state, const Entries& entries, int32_t vipResets, int32_t resetPrice, const std::function<void()>& listRivals,
           const PopupResultDelegate& answer);

// A paid reset the player agreed to: in state 1 the cool time's (`sendCool`), else more entries for
// `resetPrice` (`sendEntries`); nothing while `coolRequest` or `entriesRequest` is out (a second
// answer sends nothing), nor without the gold bells.
void BuyReset(int state, NetRequest coolRequest, NetRequest entriesRequest, int32_t resetPrice, const std::function<void()>& sendCool,
              const std::function<void()>& sendEntries);

// An arena's paid resets: the requests that buy them, how each is sent, what its manager keeps of
// the reply and how the screen shows the entries bought.
template <class S>
struct Resets {
    NetRequest coolRequest, entriesRequest;
    void (NetSenders::*sendCool)(netReceiveDataDel);
    void (NetSenders::*sendEntries)(netReceiveDataDel);
    void (*keepCool)(const JsonValue& reply);
    void (*keepEntries)(const JsonValue& reply);
    void (S::*showEntries)();
};

// A reset's reply reached a screen still open: its sound, then the manager keeps the reply.
void ResetBought(void (*keep)(const JsonValue& reply), const JsonValue& reply);

// The command button of the main screen `screen` touched (see `Touch`); the pay question's answer
// goes to the screen's `resetPopResult` while it lives.
template <class S>
void TouchCommand(S& screen, const Entries& entries, int32_t vipResets) {
    Touch(screen.m_cmd.state, entries, vipResets, screen.get_ResetCntGoBell(), [&screen] { screen.set_RivalList(); },
          ui::Reply(&screen, [](S& s, PopResult r, const PopupParam&) { s.resetPopResult(r == PopResult::Yes); }));
}

// The player's answer to the pay question: the reset bought (see `BuyReset`) on a yes; its reply,
// while the screen lives, is kept and the command button (and after more entries, the entry count)
// shown anew.
template <class S>
void AnswerReset(S& screen, bool yes, const Resets<S>& resets) {
    if (!yes) return;
    NetManager& net = NetManager::instance();
    BuyReset(
        screen.m_cmd.state, resets.coolRequest, resets.entriesRequest, screen.get_ResetCntGoBell(),
        [&] {
            (net.*resets.sendCool)(ui::Reply(&screen, [keep = resets.keepCool](S& s, const JsonValue& reply) {
                ResetBought(keep, reply);
                s.setCoolTime();
            }));
        },
        [&] {
            (net.*resets.sendEntries)(
                ui::Reply(&screen, [keep = resets.keepEntries, show = resets.showEntries](S& s, const JsonValue& reply) {
                    ResetBought(keep, reply);
                    s.setCoolTime();
                    (s.*show)();
                }));
        });
}

// A rival's challenge may go on: false, with its notice, when no entry is left today or the cool
// time still runs.
bool MayChallenge(const Entries& entries);

// The row of kind `T` made from its layout under `parent` at `pos`; none when the layout is missing.
template <class T>
T* MakeRow(eng::Object* parent, const eng::Vector3& pos) {
    eng::Object* o = tk::Layouts::Instantiate(T::kLayout);
    if (!o) return nullptr;
    if (parent) o->SetParent(parent, false);
    o->transform().setLocalPosition(pos);
    return o->GetComponent<T>();
}

// A list window's rows remade: the old ones destroyed, `make(index, entry)` for each entry, the
// scroll sized to `rowHeight` an entry and back at its top.
template <class Row, class Entries, class Make>
void RemakeRows(std::vector<eng::Ref<Row>>& rows, const Entries& entries, const eng::Ref<tk::ScrollArea>& scroll, float rowHeight,
                Make&& make) {
    ui::DestroyRows(rows);
    int index = 0;
    for (const auto& entry : entries) make(index++, entry);
    if (tk::ScrollArea* area = scroll.get()) {
        area->contentHeight = rowHeight * float(index);
        area->SetScroll(0.f);
    }
}

// A window over the main screen closed: the screen under it shown again.
void CloseWindow();

}  // namespace rankbattle
