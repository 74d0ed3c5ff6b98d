/*
 * Runs a double-or-nothing guessing game as a state machine: set_UIState enters a state, and
 * Update times it and moves on. set_ResultGamble stores the stake and the callback and enters
 * Init, which builds the cards and goes straight on to InitAni. A pick then leads through
 * OpenCardAni to SuccessAni or FailAni, and a win turns the card over for the next round.
 * m_nGambleNum, the count of guesses, carries the outcome: the multiplier is 1 << m_nGambleNum,
 * and 0 means that nothing was won. Closing goes through End, where end_Del destroys the panel and
 * hands over the result.
 */
#include "screens/stages/Result_Gamble.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"

namespace {

using ui::Show;

constexpr int32_t kEliteRdChoEvent = 15;  // the normal event constant of the gamble's badge
// Cap for the labels on the reward cards. Three wins give 1 << 3 = 8, which is also where Update
// collects by itself.
constexpr int32_t kTopMultiple = 8;

// Every colour but Blue yields "R", None included, so only a real pick may be passed in.
const char* ColorToken(CardColor c) { return c == CardColor::Blue ? "B" : "R"; }

CardColor Other(CardColor c) { return c == CardColor::Blue ? CardColor::Red : CardColor::Blue; }

// Maps 0 to 0 and 1 to 1 with a slow start and end. At 0.5 the cosine is 0, so -(0 - 1) / 2 gives
// 0.5.
float EaseInOutSine(float x) { return -(std::cos(std::numbers::pi_v<float> * x) - 1.f) / 2.f; }

}  // namespace

// ---------------------------------------------------------------- lifetime

void Result_Gamble::Awake() {
    // The names must match the nodes built in RegisterResultGambleLayouts; a renamed node has to
    // change in both places.
    eng::Object* root = object();
    m_BackEffect = ui::Optional<eng::Object>(root, "BackEffect");
    m_GambleInfoText = ui::Optional<tk::TextMesh>(root, "GambleInfoText");
    m_BlueColorBtn = ui::Optional<tk::TouchItem>(root, "BlueColorBtn");
    m_RedColorBtn = ui::Optional<tk::TouchItem>(root, "RedColorBtn");
    m_ComBtn = ui::Optional<tk::TouchItem>(root, "ComBtn");
    m_RandomColorTr = ui::Optional<eng::Object>(root, "RandomColorTr");
    m_HistoryCardTr = ui::Optional<eng::Object>(root, "HistoryCardTr");
    m_RewardCardTr[0] = ui::Optional<eng::Object>(root, "RewardCardTr0");
    m_RewardCardTr[1] = ui::Optional<eng::Object>(root, "RewardCardTr1");
}

void Result_Gamble::Start() {
    // A second call must not bind the buttons again.
    if (m_bStarted) return;
    m_bStarted = true;
    auto wire = [this](const eng::Ref<tk::TouchItem>& btn, void (Result_Gamble::*fn)()) { ui::Bind(btn, this, fn); };
    wire(m_BlueColorBtn, &Result_Gamble::BlueColorBtnUI);
    wire(m_RedColorBtn, &Result_Gamble::RedColorBtnUI);
    wire(m_ComBtn, &Result_Gamble::ComBtnUI);
    if (tk::TextMesh* info = m_GambleInfoText.get()) info->setText(TextData::StageUIText.get(23));
}

void Result_Gamble::set_ResultGamble(const GetItemData& item, GetItemDataDel del) {
    // Both values are stored before Init is entered, because set_Init runs inside this call and
    // already reads m_BonusItemData for the reward cards.
    m_GetItemDataDel = std::move(del);
    m_BonusItemData = item;
    set_UIState(UIState::Init);
}

void Result_Gamble::set_UIState(UIState state) {
    // State and clock are set before the entry step, since set_Init and an automatic
    // set_WaitChoice enter the next state from inside this switch. Written afterwards, they would
    // overwrite the newer state.
    m_UIState = state;
    m_fRunTime = 0.f;
    switch (state) {
        case UIState::Init: set_Init(); break;
        case UIState::InitAni: set_InitAni(); break;
        case UIState::WaitChoice: set_WaitChoice(); break;
        case UIState::SuccessAni: SoundManager::instance().PlaySound(SoundIndex::successSound); break;
        case UIState::FailAni: SoundManager::instance().PlaySound(SoundIndex::failSound); break;
        case UIState::End: set_End(); break;
        default: break;
    }
}

void Result_Gamble::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    // Motions step before the state is judged. A turn and its state both start at 0 and add the
    // same dt, so in the frame that reaches kTurnTime the card already stands at its final angle.
    StepMotions(dt);
    m_fRunTime += dt;
    switch (m_UIState) {
        case UIState::InitAni:
            if (m_fRunTime >= kTurnTime) set_UIState(UIState::WaitChoice);
            break;
        case UIState::OpenCardAni:
            // The card has turned face up: the guess is judged.
            if (m_fRunTime >= kTurnTime) {
                // The colour on the card decides, not the guess count. Without a card the round
                // counts as lost.
                ColorCard* card = m_GambleCard.get();
                if (card && card->cardColor() == m_PickedColor) set_Success();
                else set_Fail();
            }
            break;
        case UIState::SuccessAni:
            if (m_fRunTime >= kResultTime) {
                if (eng::Object* fx = m_ResultObj.get()) eng::Object::Destroy(fx);
                m_ResultObj = nullptr;
                if (ColorCard* card = m_GambleCard.get()) add_ColorHistory(card->cardColor());
                // A third win cannot be staked again: it is collected at x8 without waiting for
                // the button. After the first or second win the card turns face down for another
                // guess.
                if (m_nGambleNum > 2) send_GambleCom();
                else set_UIState(UIState::InitAni);
            }
            break;
        case UIState::FailAni:
            if (m_fRunTime >= kResultTime) {
                if (eng::Object* fx = m_ResultObj.get()) eng::Object::Destroy(fx);
                m_ResultObj = nullptr;
                // Zero marks the loss for end_Del, which then passes no items.
                m_nGambleNum = 0;
                set_UIState(UIState::End);
            }
            break;
        case UIState::End:
            // m_fCloseTime is -1 while no closing runs, and set_End starts it at 0. It returns to
            // -1 before end_Del, so this branch cannot call the callback twice.
            if (m_fCloseTime >= 0.f) {
                m_fCloseTime += dt;
                const float k = std::min(m_fCloseTime / kCloseTime, 1.f);
                // The scale falls from 1 to 0. Halfway through kCloseTime, at 0.15 s, k is 0.5 and
                // the panel stands at half size.
                const float s = 1.f - EaseInOutSine(k);
                transform().setLocalScale({s, s, s});
                if (k >= 1.f) {
                    m_fCloseTime = -1.f;
                    end_Del();
                }
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- motions

void Result_Gamble::Animate(eng::Object* target, eng::Vector3 from, eng::Vector3 to, float duration, bool rotate) {
    if (!target) return;
    // A new motion of the same kind replaces the running one.
    std::erase_if(m_Motions, [&](const Motion& m) { return m.target.get() == target && m.rotate == rotate; });
    Motion m;
    m.target = target;
    m.from = from;
    m.to = to;
    m.duration = duration;
    m.rotate = rotate;
    // The start pose is applied at once, so the target does not wait at its old pose for the next
    // StepMotions.
    if (rotate) target->transform().setLocalEulerAngles(from);
    else target->transform().setLocalPosition(from);
    m_Motions.push_back(m);
}

void Result_Gamble::StepMotions(float dt) {
    for (Motion& m : m_Motions) {
        eng::Object* o = m.target.get();
        if (!o) continue;
        m.time += dt;
        // The clamp makes the last step land exactly on the end pose, however long the frame was.
        // A duration of 0 or less jumps there in one step.
        const float k = m.duration > 0.f ? std::min(m.time / m.duration, 1.f) : 1.f;
        const eng::Vector3 v = m.from + (m.to - m.from) * k;
        if (m.rotate) o->transform().setLocalEulerAngles(v);
        else o->transform().setLocalPosition(v);
    }
    // Finished motions are dropped only after their last pose was written. Those whose target is
    // gone leave with them.
    std::erase_if(m_Motions, [](const Motion& m) { return !m.target.get() || m.time >= m.duration; });
}

// ---------------------------------------------------------------- steps

ColorCard* Result_Gamble::MakeCard(eng::Object* parent, const eng::Vector3& pos, CardColor color) {
    eng::Object* o = tk::Layouts::Instantiate(ColorCard::LayoutPath);
    if (!o) return nullptr;
    o->transform().SetParent(parent ? &parent->transform() : &transform(), false);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalScale(eng::Vector3::one());
    // Null when the layout carries no ColorCard, so callers have to test the result.
    ColorCard* card = o->GetComponent<ColorCard>();
    if (card) card->set_CardColor(color);
    return card;
}

void Result_Gamble::set_Init() {
    m_GambleData = GameData::GambleData;
    std::vector<CardColor> history = m_GambleData ? m_GambleData->colorHistoryList() : std::vector<CardColor>{};
    // Only the last MAX_HISTORY entries stay: of 9 colours the first 3 are erased and the other 6
    // keep their order.
    if (history.size() > static_cast<size_t>(MAX_HISTORY))
        history.erase(history.begin(), history.end() - MAX_HISTORY);
    const int n = static_cast<int>(history.size());
    for (int i = 0; i < n; ++i) {
        ColorCard* card = MakeCard(m_HistoryCardTr.get(), {0.f, 0.f, -float(i)}, history[size_t(i)]);
        if (!card) continue;
        m_ColorCardList.emplace_back(card);
        // The cards fan out from one stack. With n = 3 they slide to x 56, 28 and 0, so the latest
        // entry ends at x 0 and z -10.
        Animate(card->object(), {0.f, 0.f, -float(i)}, {float(n - 1 - i) * kHistoryStep, 0.f, HISTORY_ZGAP * float(i)}, 0.7f,
                false);
    }
    m_GambleCard = MakeCard(m_RandomColorTr.get(), eng::Vector3::zero(), CardColor::None);
    EventManager::instance().set_SysOpEventIcon(kEliteRdChoEvent, nullptr, object(), {123.f, 205.f, -30.f},
                                                eng::Vector3::one());
    for (int j = 0; j < 2; ++j) {
        eng::Object* o = tk::Layouts::Instantiate(RandomChoiceListItem::LayoutPath);
        if (!o) continue;
        eng::Object* parent = m_RewardCardTr[j].get();
        o->transform().SetParent(parent ? &parent->transform() : &transform(), false);
        o->transform().setLocalPosition(eng::Vector3::zero());
        o->transform().setLocalScale(eng::Vector3::one());
        RandomChoiceListItem* item = o->GetComponent<RandomChoiceListItem>();
        if (!item) continue;
        item->set_IconData(RandomChoiceState::None, m_BonusItemData.itemIconType(), m_BonusItemData.itemID(),
                           m_BonusItemData.itemCount(), nullptr);
        // Before the first guess the two cards read 1 and 2: what is held and what a win would
        // give.
        item->set_MultipleNum(j + 1);
        m_RewardCard[j] = item;
    }
    set_ActiveBtn(false);
    // Has to come last, because entering InitAni already turns m_GambleCard, which is made above.
    set_UIState(UIState::InitAni);
}

void Result_Gamble::set_InitAni() {
    // Starting from the present angle lets one step serve both the first round and the round after
    // a win, where the card still lies face up at 0.
    if (ColorCard* card = m_GambleCard.get())
        Animate(card->object(), card->transform().localEulerAngles(), {0.f, 180.f, 0.f}, kTurnTime, true);
}

void Result_Gamble::set_WaitChoice() {
    // Automatic play guesses once at random. If that wins, the next WaitChoice finds m_nGambleNum
    // at 1 and collects.
    if (GameData::bAutoRetry) {
        // Drawn from the presentation stream: the next battle's shared stream stays as it was.
        if (m_nGambleNum == 0) {
            const int32_t r = eng::Random::presentation().Range(1, 100);
            set_SelectEvent(r > 49 ? CardColor::Blue : CardColor::Red);
        } else {
            send_GambleCom();
        }
        return;
    }
    // Collecting needs at least one win, so the button stays hidden during the first choice.
    set_ActiveBtn(m_nGambleNum > 0);
}

void Result_Gamble::BlueColorBtnUI() {
    // A tap counts only in WaitChoice, so a second tap while the card turns cannot become another
    // guess.
    if (check_BtnEvent()) set_SelectEvent(CardColor::Blue);
}

void Result_Gamble::RedColorBtnUI() {
    if (check_BtnEvent()) set_SelectEvent(CardColor::Red);
}

void Result_Gamble::ComBtnUI() {
    if (check_BtnEvent()) send_GambleCom();
}

void Result_Gamble::set_ActiveBtn(bool on) { Show(m_ComBtn, on); }

void Result_Gamble::set_SelectEvent(CardColor pick) {
    // The state changes first: this closes check_BtnEvent and restarts the clock that the turn
    // below runs alongside.
    set_UIState(UIState::OpenCardAni);
    const int32_t n = ++m_nGambleNum;
    const int32_t maxNum = m_GambleData ? m_GambleData->maxGambleNum() : 0;
    // With maxNum 4, guess 1 reaches 2 and guess 2 reaches 4, and both show the pick. Guess 3
    // reaches 8, so the other colour appears. Without gamble data maxNum is 0 and the first guess
    // already loses.
    const CardColor shown = (1 << n) <= maxNum ? pick : Other(pick);
    set_GambleCard(pick, shown);
}

void Result_Gamble::set_GambleCard(CardColor pick, CardColor shown) {
    m_PickedColor = pick;
    ColorCard* card = m_GambleCard.get();
    // The face is coloured before the turn begins, because Update later compares this colour with
    // m_PickedColor.
    if (card) card->set_CardColor(shown);
    // Blue, Red, Blue becomes B_R_B. The pick is added before it is judged, so a losing guess is
    // in the string too.
    if (!m_sColorHistory.empty()) m_sColorHistory += "_";
    m_sColorHistory += ColorToken(pick);
    if (card) Animate(card->object(), card->transform().localEulerAngles(), eng::Vector3::zero(), kTurnTime, true);
}

void Result_Gamble::ShowResultEffect(const char* path) {
    eng::Object* fx = tk::Layouts::Instantiate(path);
    if (!fx) return;
    eng::Object* parent = m_RandomColorTr.get();
    fx->transform().SetParent(parent ? &parent->transform() : &transform(), false);
    fx->transform().setLocalPosition({0.f, 0.f, -20.f});
    // Kept so that Update can destroy the effect after kResultTime.
    m_ResultObj = fx;
}

void Result_Gamble::set_Success() {
    set_UIState(UIState::SuccessAni);
    eng::Object* at = m_GambleCard.get() ? m_GambleCard->object() : object();
    EffectManager::instance().addUIOneShotEffect("crapshoot_00", at, eng::Vector3::zero());
    ShowResultEffect(WinEffectPath);
    for (int j = 0; j < 2; ++j) {
        RandomChoiceListItem* item = m_RewardCard[j].get();
        if (!item) continue;
        // The first card shows what is held, the second what another win would give: 2 and 4 after
        // one win, 4 and 8 after two, and 8 and 8 after three because of the cap.
        item->set_MultipleNum(std::min(1 << (m_nGambleNum + j), kTopMultiple));
        EffectManager::instance().addUIOneShotEffect("mix_01", item->object(), {0.f, 0.f, -10.f});
        EffectManager::instance().addUIOneShotEffect("mix_02", item->object(), {0.f, 0.f, -10.f});
    }
}

void Result_Gamble::set_Fail() {
    set_UIState(UIState::FailAni);
    eng::Object* at = m_GambleCard.get() ? m_GambleCard->object() : object();
    EffectManager::instance().addUIOneShotEffect("crapshoot_01", at, eng::Vector3::zero());
    ShowResultEffect(LoseEffectPath);
    // The loss is only reported: nothing waits on its answer.
    NetManager::instance().Send_RdCho(StageIndex(), 0, m_sColorHistory, nullptr, nullptr);
}

void Result_Gamble::send_GambleCom() {
    if (NetManager::instance().IsPending(NetRequest::RdCho)) return;
    set_UIState(UIState::SendGamble);
    // Sends the multiplier, not the guess count: two wins send 1 << 2 = 4. A loss sends 0 from
    // set_Fail.
    NetManager::instance().Send_RdCho(StageIndex(), 1 << m_nGambleNum, m_sColorHistory, ui::Reply(this, &Result_Gamble::Receive_RdCho),
                                      ui::Reply(this, [](Result_Gamble& me, const JsonValue& data) {
                                          platform::Log::Warning("Result_Gamble: the collect was refused (ResultCode " +
                                                                 std::to_string(JsonDecode::toInt("ResultCode", data)) +
                                                                 "); the gamble ends lost");
                                          me.GambleFailed();
                                      }));
}

void Result_Gamble::Receive_RdCho(const JsonValue& data) {
    // An answer that arrives in any other state is dropped, so a repeated one cannot book the
    // items again.
    if (m_UIState != UIState::SendGamble) return;
    std::vector<GetItemData> won;
    UserMain::instance().Receive_CommonGetItem(data, &won);
    if (m_GambleData) m_GambleData->resultItemData(std::move(won));
    set_UIState(UIState::End);
}

void Result_Gamble::GambleFailed() {
    if (m_UIState != UIState::SendGamble) return;
    m_nGambleNum = 0;
    set_UIState(UIState::End);
}

void Result_Gamble::add_ColorHistory(CardColor color) {
    ColorCard* card = nullptr;
    if (m_ColorCardList.size() < static_cast<size_t>(MAX_HISTORY)) {
        card = MakeCard(m_HistoryCardTr.get(), eng::Vector3::zero(), color);
    } else {
        // A full row reuses its oldest card instead of making a seventh.
        card = m_ColorCardList.front().get();
        m_ColorCardList.erase(m_ColorCardList.begin());
        if (card) card->set_CardColor(color);
    }
    if (!card) return;
    // The new card starts at x 0 and z -5 * 5 = -25, the last place of a full row. LayOutHistory
    // then shifts the older cards kHistoryStep to the right.
    card->transform().setLocalPosition({0.f, 0.f, HISTORY_ZGAP * float(MAX_HISTORY - 1)});
    m_ColorCardList.emplace_back(card);
    LayOutHistory(0.5f);
}

void Result_Gamble::LayOutHistory(float duration) {
    // Dead references go first, since the loop dereferences each entry and the count sets the
    // spacing.
    std::erase_if(m_ColorCardList, [](const eng::Ref<ColorCard>& c) { return !c.get(); });
    const int n = static_cast<int>(m_ColorCardList.size());
    for (int i = 0; i < n; ++i) {
        eng::Object* o = m_ColorCardList[size_t(i)]->object();
        Animate(o, o->transform().localPosition(), {float(n - 1 - i) * kHistoryStep, 0.f, HISTORY_ZGAP * float(i)}, duration,
                false);
    }
}

void Result_Gamble::set_End() {
    set_ActiveBtn(false);
    Show(m_BackEffect, false);
    m_fCloseTime = 0.f;
}

void Result_Gamble::end_Del() {
    for (auto& card : m_RewardCard)
        if (RandomChoiceListItem* item = card.get()) item->Release();
    // The callback and the items move into locals before Destroy, and the callback runs last, so
    // nothing after Destroy touches a member.
    GetItemDataDel del = std::move(m_GetItemDataDel);
    std::optional<std::vector<GetItemData>> won;
    // A loss or a refused collect has m_nGambleNum at 0 and leaves won empty, which differs from a
    // list with no entries.
    if (m_nGambleNum > 0 && m_GambleData && m_GambleData->resultItemData()) won = m_GambleData->resultItemData();
    eng::Object::Destroy(object());
    if (del) del(std::move(won));
}

int32_t Result_Gamble::StageIndex() const { return GameData::SelectStage ? GameData::SelectStage->stageIndex() : 0; }

// ---------------------------------------------------------------- layouts

void RegisterResultGambleLayouts() {
    using tk::Layouts;
    RegisterRandomChoiceLayouts();
    Layouts::RegisterDefault(Result_Gamble::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("Result_Gamble");
        Layouts::SpriteNode(root, "BackEffect", "Result_gamble_back", {0, 0, 5}, 900, 560);
        Layouts::Label(root, "GambleInfoText", {0, 240, -1});
        Layouts::Node(root, "HistoryCardTr", {-200, 170, -1});
        Layouts::Node(root, "RandomColorTr", {0, 40, -2});
        Layouts::Node(root, "RewardCardTr0", {-300, 40, -2});
        Layouts::Node(root, "RewardCardTr1", {300, 40, -2});
        Layouts::Button(root, "RedColorBtn", {-150, -160, -3}, 160, 70, "Result_btn_red");
        Layouts::Button(root, "BlueColorBtn", {150, -160, -3}, 160, 70, "Result_btn_blue");
        Layouts::Button(root, "ComBtn", {0, -240, -3}, 160, 60, "Common_btn_ok");
        // Added once the child nodes exist, so that Awake can find them by name.
        root->AddComponent<Result_Gamble>();
        return root;
    });
    Layouts::RegisterDefault(Result_Gamble::WinEffectPath, [] {
        eng::Object* root = eng::Object::Create("WinUIEffect");
        Layouts::SpriteNode(root, "Win", "Result_gamble_win", {}, 200, 80);
        return root;
    });
    Layouts::RegisterDefault(Result_Gamble::LoseEffectPath, [] {
        eng::Object* root = eng::Object::Create("LoseUIEffect");
        Layouts::SpriteNode(root, "Lose", "Result_gamble_lose", {}, 200, 80);
        return root;
    });
}
