/*
 * Shows the outcome of clearing a stage several times with tickets. BringIn sends one request;
 * recive_UseTicket stores the new totals, turns the runs in the reply into SweepData records and
 * has set_SweepData build the rows, hidden. From then on set_AniState enters a step and Update
 * times it: for each run the row, its icons and its gamble cards, then the clear row, the total
 * row and the OK button. Rows keep pointers into m_SweepData, so that list must be complete before
 * the rows are made. The runs also share one queue of alchemy stones and consume it in order.
 */
#include "screens/stages/Result_Sweep.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

using ui::SetText;
using ui::Show;

namespace {

constexpr int32_t kEliteRdChoEvent = 15;
const eng::Vector3 kEliteBadgePos{-165.f, -309.f, -1.f};
const eng::Vector3 kTotalBadgePos{96.f, -3.f, -7.f};

std::string Gain(int64_t n) { return StringFormat(TextData::StatInfoText[4], n); }

// A member read only when present and a number: what the reply leaves out stays unread.
bool Member(const JsonValue* map, const char* key, int64_t& out) {
    // A null map is accepted, so recive_UseTicket can pass a missing UserInfo straight in. The
    // caller's value then stays as it was, just as for a missing key.
    if (!map || !map->is_object() || !map->contains(key)) return false;
    const JsonValue& v = (*map)[key];
    int64_t read = 0;
    // Read into a local first, so a failed conversion cannot disturb the caller's value.
    if (v.is_null() || !JsonDecode::TryToLong(v, read)) {
        platform::Log::Warning(std::string("ClrTk: ") + key + " is not a number");
        return false;
    }
    out = read;
    return true;
}

// Missing or malformed members count as 0. Values beyond 32 bits are pinned to the limit instead
// of wrapping: 3000000000 becomes 2147483647.
int32_t IntOr0(const JsonValue& map, const char* key) {
    int64_t v = 0;
    Member(&map, key, v);
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// An id → count object ({"101": 2}), in its own key order; keys that are no number are skipped.
template <class Fn>
void EachIdCount(const JsonValue& run, const char* key, Fn fn) {
    if (!run.contains(key) || !run[key].is_object()) return;
    for (auto it = run[key].begin(); it != run[key].end(); ++it) {
        const std::string& name = it.key();
        int32_t id = 0;
        // The whole key must be a number that fits in 32 bits: "101" passes, while "101x" fails
        // because r.ptr stops before the end. A bad entry is logged and skipped, and the rest of
        // the object is still read.
        const auto r = std::from_chars(name.data(), name.data() + name.size(), id);
        int64_t count = 0;
        if (r.ec != std::errc() || r.ptr != name.data() + name.size() || !JsonDecode::TryToLong(it.value(), count)) {
            platform::Log::Warning(std::string("ClrTk: ") + key + " entry " + name + " is no id and count");
            continue;
        }
        fn(id, count);
    }
}

// Measures the text as it is set now, so it has to be called after SetText. Without a mesh the
// width is 0.
float TextWidth(const eng::Ref<tk::TextMesh>& t) {
    tk::TextMesh* mesh = t.get();
    return mesh ? mesh->bounds().size.x : 0.f;
}

}  // namespace

// ---------------------------------------------------------------- one run

SweepData::SweepData(const JsonValue& run, int32_t battleNum, int32_t addExp, std::deque<GetItemData>& alchemyQueue)
    : m_nBattleNum(battleNum), m_nExp(addExp) {
    // The battle number and the exp are already stored, so a malformed entry still gives a titled
    // row with its exp, only without items.
    if (!run.is_object()) {
        platform::Log::Warning("ClrTk: a ClkList entry is no object");
        return;
    }
    m_nGold = IntOr0(run, "DrGo");
    m_nClrTk = IntOr0(run, JsonKey::ClrTk);
    m_nAcmPwd = IntOr0(run, "DrAcmPwd");
    const int32_t goBell = IntOr0(run, "DrGoBell");
    if (goBell > 0) m_GetItemDataList.emplace_back(MoneyType::GoBell, 0, goBell, -1);
    // The order of this table is the order of the icons in the row: after the bells, before the
    // stones, tickets and powder.
    const std::pair<const char*, MoneyType> lists[] = {
        {"UpMtrLst", MoneyType::UpMtr}, {"PmtMtrLst", MoneyType::PmtMtr}, {"SoStn", MoneyType::SoStn}, {"EtcItLst", MoneyType::EtcIt}};
    for (const auto& list : lists) {
        const MoneyType kind = list.second;
        EachIdCount(run, list.first, [&](int32_t id, int64_t count) { m_GetItemDataList.emplace_back(kind, id, count, -1); });
    }
    // The run's stones come off the front of the sweep's queue, never more than it holds.
    auto takeStones = [&alchemyQueue](size_t n, std::vector<GetItemData>* into) {
        // With 5 stones queued and n = 2, the front two leave and the next run starts at the
        // third. A null target discards the stones instead of listing them.
        if (n > alchemyQueue.size()) {
            platform::Log::Warning("ClrTk: a run names more alchemy stones than the reply granted");
            n = alchemyQueue.size();
        }
        for (size_t i = 0; i < n; ++i) {
            if (into) into->push_back(alchemyQueue.front());
            alchemyQueue.pop_front();
        }
    };
    // Only the length of this array matters here; the stones themselves come from the queue.
    if (run.contains(JsonKey::Alchemys) && run[JsonKey::Alchemys].is_array())
        takeStones(run[JsonKey::Alchemys].size(), &m_GetItemDataList);
    if (m_nClrTk != 0) m_GetItemDataList.emplace_back(MoneyType::ClrTk, 0, m_nClrTk, -1);
    if (m_nAcmPwd != 0) m_GetItemDataList.emplace_back(MoneyType::AlchemyPowder, 0, m_nAcmPwd, -1);

    // From here on only the gamble is read. Without RdChoCnt, or without an RdCho object, the run
    // has no gamble.
    if (!run.contains("RdChoCnt")) return;
    const int32_t reached = IntOr0(run, "RdChoCnt");
    bool success = false;
    if (run.contains("RdChoSuccess")) JsonDecode::TryToBool(run["RdChoSuccess"], success);
    if (!run.contains(JsonKey::RdCho) || !run[JsonKey::RdCho].is_object()) return;
    const JsonValue& cho = run[JsonKey::RdCho];
    std::optional<GetItemData> item;
    // The map may hold several entries, but a gamble has one prize, so the last entry read is
    // taken. An empty map gives no prize.
    auto lastEntry = [&cho](const char* key, MoneyType kind) -> std::optional<GetItemData> {
        std::optional<GetItemData> last;
        EachIdCount(cho, key, [&](int32_t id, int64_t count) { last = GetItemData(kind, id, count, -1); });
        return last;
    };
    // The first key found decides the prize, so the order of these tests matters if RdCho ever
    // carries more than one of them.
    if (cho.contains("DrGo")) item = GetItemData(MoneyType::Gold, 0, IntOr0(cho, "DrGo"), -1);
    else if (cho.contains(JsonKey::ClrTk)) item = GetItemData(MoneyType::ClrTk, 0, IntOr0(cho, JsonKey::ClrTk), -1);
    else if (cho.contains("DrGoBell")) item = GetItemData(MoneyType::GoBell, 0, IntOr0(cho, "DrGoBell"), -1);
    else if (cho.contains("DrAcmPwd")) item = GetItemData(MoneyType::AlchemyPowder, 0, IntOr0(cho, "DrAcmPwd"), -1);
    else if (cho.contains("PmtMtrLst")) item = lastEntry("PmtMtrLst", MoneyType::PmtMtr);
    else if (cho.contains("UpMtrLst")) item = lastEntry("UpMtrLst", MoneyType::UpMtr);
    else if (cho.contains("SoStn")) item = lastEntry("SoStn", MoneyType::SoStn);
    else if (cho.contains(JsonKey::Alchemys)) {
        const JsonValue& pair = cho[JsonKey::Alchemys];
        int32_t id = 0;
        int64_t count = 0;
        // Here the array is one pair of id and count, not a list of stones. With success and
        // reached at 3, two stones leave the queue without joining the run's icons; left in place,
        // they would be handed to the next run.
        if (pair.is_array() && pair.size() == 2 && JsonDecode::TryToInt(pair[0], id) && JsonDecode::TryToLong(pair[1], count)) {
            // The stones the gamble added were granted as well; they are this card's, not a run's.
            if (success && reached > 1) takeStones(size_t(reached - 1), nullptr);
            item = GetItemData(MoneyType::Alchemy, id, count, -1);
        } else {
            platform::Log::Warning("ClrTk: RdCho Alchemys is no [id, count]");
        }
    }
    // Without a prize the record gets no steps, and the row then hides its gamble block.
    if (item) m_RandomChoiceData = RandomChoiceData::Steps(reached, success, *item);
}

// ---------------------------------------------------------------- gamble card

void SweepRandomColorListItem::Awake() {
    RandomChoiceListItem::Awake();
    m_ColorBack = ui::Optional<tk::Sprite>(object(), "ColorBack");
    m_ResultTextImg = ui::Optional<tk::Sprite>(object(), "ResultTextImg");
}

void SweepRandomColorListItem::set_ColorCardState(RandomChoiceState state) {
    m_CardState = state;
    tk::Sprite* back = m_ColorBack.get();
    switch (state) {
        case RandomChoiceState::Stop:
            if (back) back->setSpriteName("Result_card_front");
            break;
        case RandomChoiceState::Success:
        case RandomChoiceState::Fail: {
            // Only the look: the colour says nothing about the outcome.
            const bool red = eng::Random::presentation().Range(1, 101) >= 50;
            if (back) back->setSpriteName(red ? "Result_card_red" : "Result_card_blue");
            break;
        }
        // Leaves before the result text is touched, since the picture index below only makes sense
        // for the three states above.
        default: platform::Log::Error("SweepRandomColorListItem: a card without a state"); return;
    }
    // The index is the state's number plus 36, so the values of RandomChoiceState must stay in
    // step with the ImageText table.
    if (tk::Sprite* text = m_ResultTextImg.get())
        text->setSpriteName(TextData::getSpriteName(TextData::ImageText, static_cast<int32_t>(state) + 36));
}

// ---------------------------------------------------------------- rows

void SweepRowBase::Awake() { Bind(); }

void SweepRowBase::Bind() {
    // Awake and the methods that fill a row both call this, so the nodes are there whichever comes
    // first. The later call does nothing.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    // These paths must match the nodes made in BuildRowBase, which the run row and the total row
    // share.
    m_TitleText = ui::Find<tk::TextMesh>(root, "TitleText");
    m_AddExpText = ui::Find<tk::TextMesh>(root, "AddExpText");
    m_AddGoldText = ui::Find<tk::TextMesh>(root, "AddGoldText");
    m_EventExpPer = ui::Find<tk::TextMesh>(root, "AddExpText/EventExpPer");
    m_EventGoldPer = ui::Find<tk::TextMesh>(root, "AddGoldText/EventGoldPer");
    m_EventExpIcon = ui::Node(root, "EventExpIcon");
    m_EventGoldIcon = ui::Node(root, "EventGoldIcon");
    m_GetItemObj = ui::Node(root, "GetItemObj");
    m_GetItemScrollableArea = ui::Find<tk::ScrollArea>(root, "GetItemObj/GetItemScroll");
    m_GetItemScrollContent = ui::Node(root, "GetItemObj/GetItemScroll/Content");
    m_NoItemText = ui::Find<tk::TextMesh>(root, "GetItemObj/NoItemText");
}

float SweepRowBase::IconStart(int32_t n) const {
    // Up to 5 icons are centred: the strip starts half its length left of 0. From 6 on it starts 5
    // units inside the left edge of the visible part and runs on to the right, to be scrolled. A
    // visible length of 580 gives -290 + 5 = -285.
    if (n < 6) return -float(n) * kIconStep / 2.f;
    const tk::ScrollArea* area = m_GetItemScrollableArea.get();
    return -(area ? area->visibleLength() : 0.f) / 2.f + 5.f;
}

Item_IconObj* SweepRowBase::MakeIcon(int32_t slot, float start, MoneyType type, int32_t id, int64_t count,
                                     const ListItemClickDel& down, const ListItemClickDel& release) {
    // The first icon sits 45 right of the start, so a start of -285 puts it at -240. Each further
    // slot adds kIconStep.
    Item_IconObj* icon =
        UIManager::instance().MakeItemIconObj(m_GetItemScrollContent.get(), {start + 45.f + float(slot) * kIconStep, 0.f, 0.f});
    if (!icon) return nullptr;
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_IconData(type, id);
    icon->set_HaveNum(count);
    // The wrapper turns the icon pointer into the type and id that the row's handlers take. An
    // empty handler stays empty rather than becoming a wrapper around nothing.
    if (down || release) {
        auto wrap = [](const ListItemClickDel& del) -> ItemIcon_ClickDel {
            if (!del) return nullptr;
            return [del](Item_IconObj* i) {
                if (i) del(i->type(), i->tableID());
            };
        };
        icon->set_TouchDel(wrap(down), wrap(release));
    }
    // The list keeps creation order, which the reveal follows when it shows the icons one at a
    // time.
    m_GetItemIconObjList.emplace_back(icon);
    return icon;
}

void SweepRowBase::set_EventMarks() {
    // recive_UseTicket stores this data from the reply before it builds the rows, so the marks
    // belong to this sweep.
    const ::StageEventData& ev = GameData::StageEventData;
    auto mark = [this](const eng::Ref<eng::Object>& icon, const eng::Ref<tk::TextMesh>& per, const eng::Ref<tk::TextMesh>& base,
                       bool on, int32_t percent) {
        // The icon follows its flag and the label its percent, so either can show without the
        // other.
        Show(icon, on);
        Show(per, percent > 0);
        if (percent <= 0) return;
        SetText(per, StringFormat(TextData::StatInfoText[45], percent));
        // The label is a child of the gain text and is pushed past that text's width. The gains
        // must therefore be set first, which is why both callers run set_EventMarks at the end.
        if (tk::TextMesh* p = per.get()) p->transform().setLocalPosition({TextWidth(base) + EventTextGap, EventTextPos.y, EventTextPos.z});
    };
    mark(m_EventExpIcon, m_EventExpPer, m_AddExpText, ev.bAddExpEvent, ev.AddExpPer);
    mark(m_EventGoldIcon, m_EventGoldPer, m_AddGoldText, ev.bAddGoldEvent, ev.AddGoldPer);
}

void SweepRowBase::Release() {
    for (const auto& ref : m_GetItemIconObjList)
        if (Item_IconObj* i = ref.get()) i->Release();
}

void SweepListItem::Awake() {
    Bind();
    eng::Object* root = object();
    m_RandomChoiceObj = ui::Node(root, "RandomChoiceObj");
    m_RandomChoiceText = ui::Find<tk::TextMesh>(root, "RandomChoiceObj/RandomChoiceText");
    m_RandomChoiceTr = ui::Node(root, "RandomChoiceObj/RandomChoiceTr");
    m_RandomArrowImg = ui::Node(root, "RandomChoiceObj/RandomChoiceTr/RandomArrowImg");
}

void SweepListItem::set_SweepData(const SweepData& data, ListItemClickDel down, ListItemClickDel release) {
    // This covers the shared nodes only; the gamble nodes come from Awake.
    Bind();
    // Only the address is kept, so the record must stay in place for as long as the row uses it.
    m_SweepData = &data;
    // battleNum counts from 0, the title from 1.
    SetText(m_TitleText, StringFormat(TextData::StageUIText.get(9), data.battleNum() + 1));
    SetText(m_RandomChoiceText, TextData::StageUIText.get(21));

    const std::vector<GetItemData>& items = data.getItemDataList();
    const std::vector<RandomChoiceData>& steps = data.randomChoiceData();
    // The item of the last step stands for the prize. Null means that the run had no gamble, and
    // sameItem then matches nothing.
    const GetItemData* gamble = steps.empty() ? nullptr : &steps.back().itemData();
    auto sameItem = [gamble](const GetItemData& i) {
        return gamble && i.itemIconType() == gamble->itemIconType() && i.itemID() == gamble->itemID();
    };
    int32_t n = int32_t(items.size());
    if (gamble && std::any_of(items.begin(), items.end(), [&](const GetItemData& i) { return sameItem(i) && i.itemCount() <= 1; }))
        --n;
    // The gamble's gold is shown on its card, not in the run's gold.
    int64_t gold = data.addGold();
    const bool goldGamble = gamble && gamble->itemIconType() == MoneyType::Gold;
    // With 5000 gold in the run and a gamble prize of 2000, the row shows 3000 and the card 2000.
    if (goldGamble) gold -= gamble->itemCount();
    SetText(m_AddExpText, Gain(data.addExp()));
    SetText(m_AddGoldText, Gain(gold));

    const float start = IconStart(n);
    // True once the prize has been taken out of the icons. It starts true for a gold prize, which
    // is already subtracted above, and also without a gamble, which keeps the loop from following
    // a null pointer.
    bool matched = goldGamble || !gamble;
    int32_t made = 0;
    for (const GetItemData& item : items) {
        int64_t shown = item.itemCount();
        if (!matched && sameItem(item)) {
            // Only the first entry that matches the prize is reduced. A count of 5 with a prize of
            // 2 shows 3, while a count of 2 with a prize of 2 gives no icon at all.
            matched = true;
            shown -= gamble->itemCount();
            if (shown <= 0) continue;
        }
        // Counts the icons that really exist, so a skipped or failed item leaves no gap in the
        // strip.
        if (MakeIcon(made, start, item.itemIconType(), item.itemID(), shown, down, release)) ++made;
    }
    Show(m_NoItemText, items.empty());
    if (items.empty()) SetText(m_NoItemText, TextData::StageUIText.get(45));
    if (tk::ScrollArea* area = m_GetItemScrollableArea.get()) area->contentHeight = float(items.size()) * kIconStep + 5.f;

    const int32_t m = int32_t(steps.size());
    if (m > 0) {
        Show(m_RandomChoiceObj, true);
        // Cards, arrow and prize form one line. With m = 3 the cards stand at c0, c0 + kCardStep
        // and c0 + 2 * kCardStep, the arrow 107.5 after the last card and the prize another 107.5
        // on. Each further card moves c0 left by half a kCardStep, so the line grows to both
        // sides.
        const float c0 = -(float(m + 1) * kCardStep + 150.f) / 2.f + 32.5f;
        eng::Object* tr = m_RandomChoiceTr.get();
        for (int32_t i = 0; i < m; ++i) {
            eng::Object* o = tk::Layouts::Instantiate(SweepRandomColorListItem::LayoutPath);
            if (!o) break;
            if (tr) o->transform().SetParent(&tr->transform(), false);
            o->transform().setLocalPosition({c0 + float(i) * kCardStep, 0.f, 0.f});
            auto* card = o->GetComponent<SweepRandomColorListItem>();
            if (!card) continue;
            card->set_ColorCardState(steps[size_t(i)].state());
            card->set_MultipleNum(steps[size_t(i)].multipleNum());
            m_RandomChoiceItemList.emplace_back(card);
        }
        const float xa = c0 + float(m - 1) * kCardStep + 107.5f;
        if (eng::Object* arrow = m_RandomArrowImg.get()) arrow->transform().setLocalPosition({xa, 0.f, -2.f});
        if (eng::Object* o = tk::Layouts::Instantiate(RandomChoiceListItem::LayoutPath)) {
            if (tr) o->transform().SetParent(&tr->transform(), false);
            o->transform().setLocalPosition({xa + 107.5f, 0.f, 0.f});
            if (auto* result = o->GetComponent<RandomChoiceListItem>()) {
                const GetItemData& last = steps.back().itemData();
                result->set_IconData(RandomChoiceState::None, last.itemIconType(), last.itemID(), last.itemCount(), nullptr);
                result->set_MultipleNum(RandomChoiceData::ShownMultiple(steps));
                // The prize joins the same list behind the cards, so the reveal shows it after the
                // last guess.
                m_RandomChoiceItemList.emplace_back(result);
            }
        }
        // The screen reads this height right after the call to place the next row, so it must be
        // set on both branches.
        m_fListItemHei = randomHei;
    } else {
        Show(m_RandomChoiceObj, false);
        m_fListItemHei = onlyItemHei;
    }
    set_EventMarks();
}

void SweepListItem::Release() {
    SweepRowBase::Release();
    // Covers the gamble cards and the prize; the base call has already released the item icons.
    for (const auto& ref : m_RandomChoiceItemList)
        if (RandomChoiceListItem* i = ref.get()) i->Release();
}

void SweepTotalListItem::set_TotalData(int32_t totalExp, int64_t totalGold, const std::vector<GetItemData>& items) {
    Bind();
    SetText(m_TitleText, TextData::InventoryText.get(7));
    m_fListItemHei = onlyItemHei;
    SetText(m_AddExpText, Gain(totalExp));
    SetText(m_AddGoldText, Gain(totalGold));
    const int32_t n = int32_t(items.size());
    const float start = IconStart(n);
    // Nothing is subtracted here: the list holds the whole grant without its gold, which
    // recive_UseTicket has summed into totalGold. The icons get no touch handlers.
    for (int32_t i = 0; i < n; ++i)
        MakeIcon(i, start, items[size_t(i)].itemIconType(), items[size_t(i)].itemID(), items[size_t(i)].itemCount(), nullptr, nullptr);
    Show(m_NoItemText, items.empty());
    if (items.empty()) SetText(m_NoItemText, TextData::StageUIText.get(45));
    // The strip scrolls sideways, yet its length goes into contentHeight. The extra 5 equals the
    // inset used in IconStart.
    if (tk::ScrollArea* area = m_GetItemScrollableArea.get()) area->contentHeight = float(n) * kIconStep + 5.f;
    set_EventMarks();
}

// ---------------------------------------------------------------- the screen

void Result_Sweep::Awake() { Bind(); }

void Result_Sweep::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_SweepItemScrollableAreaList = ui::Find<tk::ScrollArea>(root, "SweepList");
    m_SweepItemContentTr = ui::Node(root, "SweepList/SweepItemContentTr");
    m_OkBtn = ui::Find<tk::TouchItem>(root, kOkBtn);
}

void Result_Sweep::BringIn() {
    UIBase::BringIn();
    Bind();
    // The request spends tickets, so it must go out only once, however often this screen is
    // brought in.
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(m_OkBtn, this, &Result_Sweep::OkBtnUI);
    // Hidden until AniState::End, so it cannot be pressed while the request or the reveal is still
    // running.
    Show(m_OkBtn, false);
    // Stage and ticket count are copied before sending. The reply is worked out with these copies,
    // whatever is selected by then.
    if (GameData::SelectStage) m_StageData = *GameData::SelectStage;
    m_nUseTicketNum = GameData::UseTicketNum;
    m_UIAniState = UIAniState::Run;
    NetManager::instance().Send_UseTicket(m_StageData.stageIndex(), m_StageData.dungeonType(), m_nUseTicketNum,
                                          ui::Reply(this, &Result_Sweep::recive_UseTicket),
                                          ui::Reply(this, &Result_Sweep::recive_ResultDel));
    if (tk::TouchItem* ok = m_OkBtn.get()) TutoManager::instance().BtnAdd(kTutoOkButton, ok->object());
}

void Result_Sweep::OkBtnUI() { UIManager::instance().release_UI(); }

void Result_Sweep::recive_ResultDel(const JsonValue&) {
    // The request layer has shown the refusal; the sweep did not happen.
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Normal);
    UIManager& ui = UIManager::instance();
    // release_UI takes no target, so it is called only while this screen is the current one.
    // Otherwise it could act on another screen.
    if (ui.NowUiBase() == this) ui.release_UI();
}

void Result_Sweep::backPopUp() {
    UIBase::backPopUp();
    // A screen closed in the middle of the reveal might leave UIFast on, since its Update would no
    // longer see the button go up.
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Normal);
    for (const auto& ref : m_SweepItemList)
        if (SweepListItem* row = ref.get()) row->Release();
    if (SweepTotalListItem* total = m_TotalListItem.get()) total->Release();
    UIManager& ui = UIManager::instance();
    // The screen now on top may still show the totals from before the sweep, so it is told to
    // refresh. This screen itself is left out.
    if (UIBase* top = ui.NowUiBase(); top && top != this) top->refreshValue();
    UserMain::instance().check_ActiveActionAllUnit();
    TutoManager::instance().LevelLvUpTutoPlayCheck();
}

void Result_Sweep::recive_UseTicket(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    const int32_t runs = m_nUseTicketNum;
    // Has to come before the rows are built, because set_EventMarks reads it for each of them.
    GameData::StageEventData.set_StageEventData(data);
    if (m_StageData.dungeonType() == DungeonType::CaptureDungeon) GuildManager::instance().dayCaptureCtn -= runs;
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);

    const JsonValue* info = data.is_object() && data.contains(JsonKey::UserInfo) && data[JsonKey::UserInfo].is_object()
                                ? &data[JsonKey::UserInfo]
                                : nullptr;
    if (!info) platform::Log::Warning("ClrTk: the reply has no UserInfo; the account's totals stay");
    const StageTableData* row = TableDataManager::instance().get_StageTableData(m_StageData.stageIndex());
    const int32_t needPoint = row ? row->needPoint() : 0;
    // Worked out from the old total, before the reply's value replaces it: 50 points with a
    // needPoint of 5 and 3 runs give 35. Without a table row needPoint is 0 and the old total is
    // used as it is.
    GameData::PreTeamWtBell = int32_t(user.playerPoint(MoneyType::WtBell)) - needPoint * runs;
    // Each total is stored only when the reply carries it: a missing one must not zero it.
    int64_t wtBell = 0;
    if (Member(info, JsonKey::WtBell, wtBell)) user.updateSeverPoint(MoneyType::WtBell, wtBell);
    const int32_t e0 = user.playerExp();
    // Both start at the present values, so when only one of the two members arrives, the other is
    // written back unchanged.
    int64_t level = user.playerLv(), e1 = e0;
    const bool hasLevel = Member(info, JsonKey::UserLv, level);
    const bool hasExp = Member(info, JsonKey::UserExp, e1);
    if (hasLevel || hasExp) user.updatePlayerLvExp(int32_t(level), int32_t(e1));
    // e0 was read before updatePlayerLvExp, so this is the gain of the whole sweep. Without
    // UserExp it is 0.
    const int32_t totalExp = int32_t(e1 - e0);
    // Whole-number division: 100 exp over 3 runs shows 33 in each row while the total row says
    // 100. The test for 0 runs avoids dividing by zero.
    const int32_t perRun = runs == 0 ? 0 : totalExp / runs;
    // The spent tickets, one for each run, are taken off the account's own count instead of being
    // read from UserInfo.
    user.updateSeverPoint(MoneyType::ClrTk, user.playerPoint(MoneyType::ClrTk) - runs);

    std::vector<GetItemData> granted;
    user.Receive_CommonGetItem(data, &granted);
    // Copies of the stones, in the order of the grant, feed the runs. The originals stay in
    // granted for the total row.
    std::deque<GetItemData> stones;
    for (const GetItemData& g : granted)
        if (g.itemIconType() == MoneyType::Alchemy) stones.push_back(g);
    int64_t totalGold = 0;
    // Walking backwards, an erase does not shift the entries still to be visited, and the unsigned
    // index stops cleanly at 0. From gold 100, an item and gold 50 this sums 150 and leaves only
    // the item.
    for (size_t i = granted.size(); i-- > 0;)
        if (granted[i].itemIconType() == MoneyType::Gold) {
            totalGold += granted[i].itemCount();
            granted.erase(granted.begin() + long(i));
        }

    m_SweepData.clear();
    const JsonValue* list = data.is_object() && data.contains(JsonKey::ClkList) && data[JsonKey::ClkList].is_array()
                                ? &data[JsonKey::ClkList]
                                : nullptr;
    // The screen goes on without runs: the clear and total rows still follow, so the player
    // reaches the OK button.
    if (!list) platform::Log::Warning("ClrTk: the reply has no ClkList");
    else {
        // One row per run swept: a longer list is not the sweep that was asked for.
        size_t n = list->size();
        // The clamp keeps a negative count from turning into a huge size_t. Ten runs in the reply
        // for 3 tickets leave 3 rows.
        if (n > size_t(std::max(runs, 0))) {
            platform::Log::Warning("ClrTk: ClkList holds " + std::to_string(n) + " runs for " + std::to_string(runs) +
                                   " tickets; the rest is dropped");
            n = size_t(std::max(runs, 0));
        }
        m_SweepData.reserve(n);
        // Must run in the order of the list, since each constructor takes its stones off the front
        // of the same queue.
        for (size_t i = 0; i < n; ++i) m_SweepData.emplace_back((*list)[i], int32_t(i), perRun, stones);
    }
    set_SweepData(totalExp, totalGold, granted);
    user.add_EliteStageEnterCount(m_StageData.stageIndex(), runs);
    if (info) user.update_SpDoyeonData(*info);
}

void Result_Sweep::set_SweepData(int32_t totalExp, int64_t totalGold, const std::vector<GetItemData>& items) {
    eng::Object* content = m_SweepItemContentTr.get();
    auto make = [content](const char* path) -> eng::Object* {
        eng::Object* o = tk::Layouts::Instantiate(path);
        if (o && content) o->transform().SetParent(&content->transform(), false);
        return o;
    };
    auto hideAll = [](eng::Object* o) {
        if (o) o->SetActive(false);
    };
    EventManager& events = EventManager::instance();
    float sum = 0.f;
    // Drops the references of an earlier build, so that the reveal counts only the rows made
    // below.
    m_SweepItemList.clear();
    for (const SweepData& record : m_SweepData) {
        eng::Object* o = make(SweepListItem::LayoutPath);
        auto* row = o ? o->GetComponent<SweepListItem>() : nullptr;
        // A row that cannot be made ends the run rows. The clear and total rows are still placed
        // below those that exist.
        if (!row) break;
        row->set_SweepData(record, nullptr, nullptr);
        if (m_StageData.dungeonType() == DungeonType::Elite)
            events.set_SysOpEventIcon(kEliteRdChoEvent, nullptr, o, kEliteBadgePos, eng::Vector3::one());
        // Rows stack downwards from kRowTop: after two rows of height 300 and 500, the third
        // stands at kRowTop - 800.
        o->transform().setLocalPosition({0.f, kRowTop - sum, 0.f});
        // Icons and cards are hidden one by one as well as the row. Showing the row then brings up
        // an empty strip, which IconStep fills piece by piece.
        for (const auto& icon : row->icons())
            if (Item_IconObj* i = icon.get()) hideAll(i->object());
        for (const auto& card : row->m_RandomChoiceItemList)
            if (RandomChoiceListItem* c = card.get()) hideAll(c->object());
        hideAll(o);
        sum += row->m_fListItemHei;
        m_SweepItemList.emplace_back(row);
    }
    if (eng::Object* o = make(SweepClearListItem::LayoutPath)) {
        m_BonusListItem = o->GetComponent<SweepClearListItem>();
        o->transform().setLocalPosition({0.f, kRowTop - sum, 0.f});
        hideAll(o);
    }
    // A missing clear row counts as height 0, so the total row moves up into its place.
    const float clearHei = m_BonusListItem.get() ? m_BonusListItem->m_fListItemHei : 0.f;
    if (eng::Object* o = make(SweepTotalListItem::LayoutPath)) {
        m_TotalListItem = o->GetComponent<SweepTotalListItem>();
        o->transform().setLocalPosition({0.f, kRowTop - (sum + clearHei), 0.f});
        // The icons of the total row are not hidden one by one, so they appear together with the
        // row.
        if (SweepTotalListItem* total = m_TotalListItem.get()) total->set_TotalData(totalExp, totalGold, items);
        if (const int32_t idx = EventManager::get_SysOpStgRwdIdx(m_StageData.dungeonType()); idx != 0)
            evtIconObj = events.set_SysOpEventIcon(idx, evtIconObj.get(), o, kTotalBadgePos, eng::Vector3::one());
        hideAll(o);
    }
    m_fListTotalHei = sum + clearHei + (m_TotalListItem.get() ? m_TotalListItem->m_fListItemHei : 0.f);
    if (tk::ScrollArea* area = m_SweepItemScrollableAreaList.get()) {
        // The content starts without height and grows in GrowList as rows appear, so the list does
        // not scroll into rows that are still hidden.
        area->contentHeight = 0.f;
        area->SetScroll(0.f);
    }
    m_fListCurrentHei = 0.f;
    // Has to be last: entering Init goes straight on to the first row and needs the finished row
    // list.
    set_AniState(AniState::Init);
}

// ---------------------------------------------------------------- the reveal

bool Result_Sweep::GrowList(eng::Object* row, float height) {
    Show(row, true);
    m_fListCurrentHei += height;
    tk::ScrollArea* area = m_SweepItemScrollableAreaList.get();
    // The row is already visible by now. Without a list area there is nothing to scroll, so the
    // caller is told not to wait.
    if (!area) return false;
    area->contentHeight = m_fListCurrentHei;
    const float max = area->maxScroll();
    // The same position is a smaller share of the longer list: at position 60, with maxScroll
    // grown to 360, the scroll starts from about 0.17. ScrollStep then runs from there to 1.
    m_fAniScrollValue = max > 0.f ? std::clamp(area->scrollPos() / max, 0.f, 1.f) : 1.f;
    // True when the rows shown so far no longer fit, which tells the caller to wait for a scroll.
    return m_fListCurrentHei > area->visibleLength();
}

void Result_Sweep::set_ScrollValue(float value) {
    if (tk::ScrollArea* area = m_SweepItemScrollableAreaList.get()) area->SetScroll(std::clamp(value, 0.f, 1.f) * area->maxScroll());
}

void Result_Sweep::set_AniState(AniState state) {
    // State and clock are set before the switch, because several cases enter the next state from
    // inside it and the inner call must have the last word.
    m_AniState = state;
    m_fRunTime = 0.f;
    switch (state) {
        case AniState::Init:
            m_nSweepAniCount = 0;
            m_nItemAniCount = 0;
            m_fAniEndTime = 0.f;
            set_AniState(AniState::MoveScroll);
            break;
        case AniState::MoveScroll: {
            // Without any runs the reveal begins with the clear row.
            if (m_nSweepAniCount >= int32_t(m_SweepItemList.size())) {
                set_AniState(AniState::EtcScroll);
                break;
            }
            SweepListItem* row = m_SweepItemList[size_t(m_nSweepAniCount)].get();
            // A row that still fits needs no scroll and goes on to its icons within this call.
            // Otherwise the state stays, and Update scrolls for SCROLLANI_TIME first.
            if (row && GrowList(row->object(), row->m_fListItemHei)) m_fAniEndTime = SCROLLANI_TIME;
            else set_AniState(AniState::ItemAni);
            break;
        }
        case AniState::ItemAni: {
            SweepListItem* row = m_nSweepAniCount < int32_t(m_SweepItemList.size()) ? m_SweepItemList[size_t(m_nSweepAniCount)].get()
                                                                                  : nullptr;
            // A row without icons goes straight to its gamble cards, so an empty strip costs no
            // waiting time.
            if (!row || row->icons().empty()) {
                set_AniState(AniState::RandomAni);
                break;
            }
            m_nItemAniCount = 0;
            m_fAniEndTime = ITEMANI_TIME;
            break;
        }
        case AniState::RandomAni: {
            SweepListItem* row = m_nSweepAniCount < int32_t(m_SweepItemList.size()) ? m_SweepItemList[size_t(m_nSweepAniCount)].get()
                                                                                  : nullptr;
            // A run without a gamble ends here and the next one begins in the same call.
            if (!row || row->m_RandomChoiceItemList.empty()) {
                NextRun();
                break;
            }
            m_nItemAniCount = 0;
            m_fAniEndTime = ITEMANI_TIME;
            break;
        }
        case AniState::EtcScroll: {
            SweepClearListItem* clear = m_BonusListItem.get();
            if (clear && GrowList(clear->object(), clear->m_fListItemHei)) m_fAniEndTime = SCROLLANI_TIME;
            else set_AniState(AniState::EtcAni);
            break;
        }
        case AniState::EtcAni: m_fAniEndTime = SCROLLANI_TIME; break;
        case AniState::TotalScroll:
            // m_fAniEndTime already holds SCROLLANI_TIME here, set by EtcScroll or EtcAni. Update
            // therefore reaches End after that time even when the total row is missing or needs no
            // scroll.
            if (SweepTotalListItem* total = m_TotalListItem.get())
                if (GrowList(total->object(), total->m_fListItemHei)) m_fAniEndTime = SCROLLANI_TIME;
            break;
        case AniState::End:
            m_UIAniState = UIAniState::End;
            if (tk::TouchItem* ok = m_OkBtn.get()) {
                Show(ok->object(), true);
                tk::PunchScale::Play(ok->object(), eng::Vector3::one(), 0.5f);
            }
            // Update stops reading input once End is set, so a button still held at this moment
            // would otherwise leave UIFast on.
            if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(TimeState::Normal);
            break;
        default: break;
    }
}

void Result_Sweep::NextRun() {
    ++m_nSweepAniCount;
    // The count has already moved on: after the third of 3 runs it is 3, and the clear row comes
    // next.
    set_AniState(m_nSweepAniCount < int32_t(m_SweepItemList.size()) ? AniState::MoveScroll : AniState::EtcScroll);
}

void Result_Sweep::ScrollStep(float dt, AniState next) {
    m_fRunTime += dt;
    // An end time of 0 counts as finished and avoids a division by zero. Halfway through, a scroll
    // that began at 0.2 stands at 0.2 + 0.8 * 0.5 = 0.6.
    const float k = m_fAniEndTime > 0.f ? std::min(m_fRunTime / m_fAniEndTime, 1.f) : 1.f;
    set_ScrollValue(m_fAniScrollValue + (1.f - m_fAniScrollValue) * k);
    // The last position is written before the state changes, so the list ends at the bottom. The
    // next state may replace the start value and the end time.
    if (m_fRunTime >= m_fAniEndTime) set_AniState(next);
}

void Result_Sweep::IconStep(float dt, bool gamble) {
    SweepListItem* row = m_nSweepAniCount < int32_t(m_SweepItemList.size()) ? m_SweepItemList[size_t(m_nSweepAniCount)].get() : nullptr;
    // A row that is gone is passed over; waiting for it would stop the reveal for good.
    if (!row) {
        NextRun();
        return;
    }
    const size_t count = gamble ? row->m_RandomChoiceItemList.size() : row->icons().size();
    m_fRunTime += dt;
    if (m_fRunTime < m_fAniEndTime) return;
    if (size_t(m_nItemAniCount) < count) {
        eng::Object* o = nullptr;
        if (gamble) {
            if (RandomChoiceListItem* c = row->m_RandomChoiceItemList[size_t(m_nItemAniCount)].get()) o = c->object();
        } else if (Item_IconObj* i = row->icons()[size_t(m_nItemAniCount)].get()) {
            o = i->object();
        }
        // An icon that is gone still uses up its turn and its sound, so the count moves on and the
        // step can end.
        if (o) {
            o->SetActive(true);
            tk::PunchScale::Play(o, eng::Vector3::one(), ITEMPUNCH_TIME);
        }
        SoundManager::instance().PlaySound(SoundIndex::Star_result);
        ++m_nItemAniCount;
        m_fRunTime = 0.f;
    }
    // Tested after the count has moved, so the last icon leads on in the same frame. With 2 icons,
    // the first appears after one ITEMANI_TIME and the second after another, and the next state is
    // entered right then.
    if (size_t(m_nItemAniCount) >= count) {
        if (gamble) NextRun();
        else set_AniState(AniState::RandomAni);
    }
}

void Result_Sweep::Update() {
    // Both states have nothing to step. Leaving here also skips the button check, so presses no
    // longer change the time state.
    if (m_AniState == AniState::End || m_AniState == AniState::None) return;
    const eng::Input& in = eng::Input::instance();
    if (TimeManager* tm = TimeManager::instance()) {
        // Pressing anywhere speeds up the reveal, and the speed lasts until the button is
        // released.
        if (in.GetMouseButtonDown()) tm->set_TimeState(TimeState::UIFast);
        else if (in.GetMouseButtonUp()) tm->set_TimeState(TimeState::Normal);
    }
    const float dt = eng::Engine::instance().deltaTime();
    switch (m_AniState) {
        case AniState::MoveScroll: ScrollStep(dt, AniState::ItemAni); break;
        case AniState::EtcScroll: ScrollStep(dt, AniState::TotalScroll); break;
        case AniState::TotalScroll: ScrollStep(dt, AniState::End); break;
        case AniState::ItemAni: IconStep(dt, false); break;
        case AniState::RandomAni: IconStep(dt, true); break;
        case AniState::EtcAni: set_AniState(AniState::TotalScroll); break;
        default: break;
    }
}

// ---------------------------------------------------------------- layouts

namespace {

using tk::Layouts;

// The texts, event marks and icon strip a run row and the total row share.
void BuildRowBase(eng::Object* root) {
    // The row hangs below its origin: a back 280 high and centred at -145 spans -5 to -285. This
    // fits the downward stacking in set_SweepData.
    Layouts::SpriteNode(root, "Back", "Result_SweepBack", {0.f, -145.f, 2.f}, 900, 280);
    Layouts::Caption(root, "TitleText", {0.f, -25.f, -1.f});
    eng::Object* exp = Layouts::Label(root, "AddExpText", {-200.f, -70.f, -1.f});
    // Must stay a child of the gain text: Bind looks it up as AddExpText/EventExpPer, and
    // set_EventMarks places it relative to that text.
    Layouts::Label(exp, "EventExpPer", {0.f, 0.f, 0.f})->SetActive(false);
    Layouts::SpriteNode(root, "EventExpIcon", "Result_EventExp", {-260.f, -70.f, -1.f}, 40, 40)->SetActive(false);
    eng::Object* gold = Layouts::Label(root, "AddGoldText", {150.f, -70.f, -1.f});
    Layouts::Label(gold, "EventGoldPer", {0.f, 0.f, 0.f})->SetActive(false);
    Layouts::SpriteNode(root, "EventGoldIcon", "Result_EventGold", {90.f, -70.f, -1.f}, 40, 40)->SetActive(false);
    eng::Object* items = Layouts::Node(root, "GetItemObj", {0.f, -180.f, -1.f});
    eng::Object* scroll = Layouts::Node(items, "GetItemScroll");
    // This area scrolls the icons within one row; the one in BuildScreen scrolls the rows
    // themselves.
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->horizontal = true;
    area->width = 580.f;
    area->height = 100.f;
    area->setContent(Layouts::Node(scroll, "Content"));
    Layouts::Label(items, "NoItemText", {0.f, 0.f, -1.f})->SetActive(false);
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("Result_Sweep");
    Layouts::SpriteNode(root, "Back", "Result_Back", {0.f, 0.f, 5.f}, 1280, 800);
    eng::Object* list = Layouts::Node(root, "SweepList", {0.f, 10.f, -1.f});
    auto* area = list->AddComponent<tk::ScrollArea>();
    area->width = 920.f;
    area->height = 540.f;
    // The rows become children of this node, so the scroll area moves them all together.
    area->setContent(Layouts::Node(list, "SweepItemContentTr"));
    Layouts::Button(root, Result_Sweep::kOkBtn, {0.f, -285.f, -5.f}, 170.f, 60.f, "ButtonText_OK");
    // Added after the child nodes, so that Awake can already bind them.
    root->AddComponent<Result_Sweep>();
    return root;
}

}  // namespace

void RegisterResultSweepLayouts() {
    // The path is asked from UIManager rather than written out, so this builder is registered
    // under the path UIManager gives for ResultSweep.
    Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::ResultSweep), &BuildScreen);
    Layouts::RegisterDefault(SweepListItem::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("SweepListItem");
        BuildRowBase(root);
        // The gamble block lies below the icon strip. Runs without a gamble hide it and use the
        // smaller height onlyItemHei, so the next row moves up.
        eng::Object* gamble = Layouts::Node(root, "RandomChoiceObj", {0.f, -300.f, -1.f});
        Layouts::SpriteNode(gamble, "Back", "Result_SweepBack", {0.f, -80.f, 2.f}, 900, 200);
        Layouts::Caption(gamble, "RandomChoiceText", {0.f, -15.f, -1.f});
        eng::Object* tr = Layouts::Node(gamble, "RandomChoiceTr", {0.f, -100.f, -1.f});
        Layouts::SpriteNode(tr, "RandomArrowImg", "Result_Arrow", {0.f, 0.f, -2.f}, 40, 40);
        root->AddComponent<SweepListItem>();
        return root;
    });
    Layouts::RegisterDefault(SweepRandomColorListItem::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("SweepRandomColorListItem");
        Layouts::SpriteNode(root, "ColorBack", "Result_card_back", {0.f, 0.f, 1.f}, 64, 90);
        Layouts::SpriteNode(root, "ResultTextImg", "", {0.f, -20.f, -1.f}, 60, 24);
        // Starts hidden, so a card shows no multiplier until one is set.
        Layouts::Caption(root, "MultipleNumText", {0.f, 20.f, -1.f})->SetActive(false);
        root->AddComponent<SweepRandomColorListItem>();
        return root;
    });
    Layouts::RegisterDefault(SweepClearListItem::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("SweepClearListItem");
        Layouts::SpriteNode(root, "ClearImg", "Result_SweepClear", {0.f, -105.f, -1.f}, 400, 150);
        root->AddComponent<SweepClearListItem>();
        return root;
    });
    Layouts::RegisterDefault(SweepTotalListItem::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("SweepTotalListItem");
        // Same base as a run row but without a gamble block, which is why set_TotalData uses
        // onlyItemHei in every case.
        BuildRowBase(root);
        root->AddComponent<SweepTotalListItem>();
        return root;
    });
}
