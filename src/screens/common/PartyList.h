#pragma once
// What the party screens share about their party: the party icons kept beside the hero list, the
// hero taken out of the party, the party laid out in its slots, and the party's combination icons
// with their punch when one appears. Each screen keeps its own lists and slots (its tests read them)
// and hands them in. Main thread only.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "screens/heroes/UnitIconCompare.h"

namespace tk {
class Sprite;
class TouchItem;
}  // namespace tk
class Unit_IconObj;

namespace partylist {

// The table id of the hero the player tapped in the party (`GameData::PartySelectUnit`), 0 when none.
int32_t PickedTableID();

// How a party icon taken out goes: destroyed at the frame's end, hidden at once before that, or
// taken off its slot at once before that.
enum class Drop { Destroy, Hide, Detach };

// Takes the first icon of hero `id` out of `party`: released, dropped as `how` says and erased.
// False when the party has no icon of that hero.
template <class Icon>
bool TakeOut(std::vector<eng::Ref<Icon>>& party, int32_t id, Drop how = Drop::Destroy) {
    for (auto it = party.begin(); it != party.end(); ++it) {
        Icon* icon = it->get();
        if (!icon || icon->tableID() != id) continue;
        icon->Release();
        if (how == Drop::Hide) icon->object()->SetActive(false);
        if (how == Drop::Detach) icon->object()->SetParent(nullptr, false);
        eng::Object::Destroy(icon->object());
        party.erase(it);
        return true;
    }
    return false;
}

// Calls `mark` on every icon of hero `id` in `list` (the hero list's icons losing or gaining their
// party mark).
template <class Icon, class Mark>
void MarkListed(const std::vector<eng::Ref<Icon>>& list, int32_t id, Mark&& mark) {
    for (const auto& ref : list)
        if (Icon* icon = ref.get(); icon && icon->tableID() == id) mark(*icon);
}

// The tapped hero out of a five-slot party: its hero list icons lose their mark, its party icon
// is hidden and destroyed. False when the party has no icon of that hero.
bool TakeOutPicked(std::vector<eng::Ref<Unit_IconObj>>& party, const std::vector<eng::Ref<Unit_IconObj>>& list);

// The party's order and places: gone icons pruned, the rest sorted by `order`, the i-th of n
// parented to slot `positions[n - 1][i]` at `position` (scale one). `slotIds` gets the table ids in
// slot order (zero for an empty slot, n entries), `sortedIds` in sorted order.
struct Placed {
    std::vector<int32_t> slotIds, sortedIds;
};
Placed Place(std::vector<eng::Ref<Unit_IconObj>>& party, std::span<const eng::Ref<eng::Object>> slots,
             const int (&positions)[5][5], SortType order, const eng::Vector3& position);

// How long a combination icon that appears is punched.
inline constexpr float kPunchTime = 0.5f;

// The party's active combinations (from `UserMain::setPartyCombieData` of the sorted party) on
// `icons`, the rest hidden; `appeared(k)` for an icon that was hidden until now.
void ShowCombies(std::span<const eng::Ref<tk::Sprite>> icons, const std::function<void(size_t)>& appeared);
// The same, an icon that appears punched by the toolkit (`tk::PunchScale`, `DefineClass::gJJumOVector`
// over kPunchTime).
void ShowCombies(std::span<const eng::Ref<tk::Sprite>> icons);

// The punch of a combination icon that appears, stepped by the screen's Update: `kPunchTime`
// seconds of a fading wave of `DefineClass::gJJumOVector`.
void StepPunch(std::span<float> timeLeft, std::span<const eng::Ref<tk::Sprite>> icons, float dt);

// The hero list's job tabs (the three jobs and "all"): tab `current` on, the others off, in the
// normal ("CommonButton_n…") or the elite ("CommonButton_e…") look, each with its job's caption.
// With `raised` the tab on stands a little higher than the others.
enum class TabLook { Normal, Elite };
void ShowTypeTabs(std::span<const eng::Ref<tk::Sprite>> backs, std::span<const eng::Ref<tk::Sprite>> captions, int current,
                  TabLook look = TabLook::Normal, std::span<const eng::Ref<tk::TouchItem>> raised = {});

// The hero list by power, in a grid: every icon parked at `parked` and hidden, then those of job
// `type` (every job when `type` is `allTab`) shown `columns` a line from (startX, startY), `term`
// apart. Returns how many show.
struct Grid {
    int32_t columns;
    float startX, startY, term;
};
int32_t LayOutByPower(std::vector<eng::Ref<Unit_IconObj>>& list, int32_t type, int32_t allTab, const Grid& grid,
                      const eng::Vector3& parked);

}  // namespace partylist
