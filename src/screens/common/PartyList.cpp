/*
 * Shared steps of the screens that pick a party: taking out the picked hero, seating the party in
 * its slots, showing the active combination icons and laying out the hero list. Heroes are matched
 * by table id, with 0 standing for no pick. The functions keep no state of their own; they work on
 * the icon lists, slots and timers the screen passes in, together with the globally picked unit
 * and the account's combination list.
 */
#include "screens/common/PartyList.h"

#include <algorithm>
#include <cmath>

#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace partylist {

int32_t PickedTableID() {
    const UnitData* picked = GameData::PartySelectUnit;
    return picked ? picked->unitTableID() : 0;
}

bool TakeOutPicked(std::vector<eng::Ref<Unit_IconObj>>& party, const std::vector<eng::Ref<Unit_IconObj>>& list) {
    const int32_t id = PickedTableID();
    // Tested first, so the check mark in the list is left alone when the picked hero is not in the
    // party.
    const bool inParty = std::any_of(party.begin(), party.end(), [id](const auto& r) { return r.get() && r->tableID() == id; });
    if (!inParty) return false;
    MarkListed(list, id, [](Unit_IconObj& icon) { icon.set_CheckSelect(false); });
    return TakeOut(party, id, Drop::Hide);
}

Placed Place(std::vector<eng::Ref<Unit_IconObj>>& party, std::span<const eng::Ref<eng::Object>> slots,
             const int (&positions)[5][5], SortType order, const eng::Vector3& position) {
    std::vector<Unit_IconObj*> icons;
    for (const auto& ref : party)
        if (Unit_IconObj* icon = ref.get()) icons.push_back(icon);
    std::stable_sort(icons.begin(), icons.end(), UnitIconCompare(order));
    // The caller's party is rewritten in sorted order without its empty refs. Icons beyond the
    // seated ones stay in it but get no slot.
    party.assign(icons.begin(), icons.end());
    const int n = std::min({int(icons.size()), 5, int(slots.size())});
    Placed placed;
    placed.slotIds.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        // The row is chosen by party size: three heroes use row 2, whose first number is the slot
        // of the first sorted hero. The first n numbers of that row must be distinct and lie in 0
        // to n - 1, because slotIds has only n entries.
        const int slot = positions[n - 1][i];
        Unit_IconObj* icon = icons[size_t(i)];
        if (eng::Object* tr = slots[size_t(slot)].get()) icon->object()->SetParent(tr, false);
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->transform().setLocalPosition(position);
        // slotIds follows the slots and sortedIds the sort order. With the row starting 1, 0, 2,
        // the first sorted hero is slotIds[1] but sortedIds[0].
        placed.slotIds[size_t(slot)] = icon->tableID();
        placed.sortedIds.push_back(icon->tableID());
    }
    return placed;
}

void ShowCombies(std::span<const eng::Ref<tk::Sprite>> icons, const std::function<void(size_t)>& appeared) {
    const std::vector<int32_t>& active = UserMain::instance().partyCombieList();
    const TableDataManager& tables = TableDataManager::instance();
    for (size_t k = 0; k < icons.size(); ++k) {
        tk::Sprite* icon = icons[k].get();
        if (!icon) continue;
        const bool shown = k < active.size();
        // Read before Show changes it, so appeared runs only for icons that were hidden until now
        // and not on each refresh.
        const bool wasShown = icon->object()->activeSelf();
        ui::Show(icon->object(), shown);
        if (!shown) continue;
        const PartyCombieTableData* row = tables.get_PartyCombieData(active[k]);
        icon->setSpriteName(StringFormat(TextDataShared::CombieIcon, row ? int32_t(row->statType) : 0));
        if (!wasShown && appeared) appeared(k);
    }
}

void ShowCombies(std::span<const eng::Ref<tk::Sprite>> icons) {
    // No null test is needed here, as appeared is called only for icons that exist.
    ShowCombies(icons, [icons](size_t k) { tk::PunchScale::Play(icons[k].get()->object(), DefineClass::gJJumOVector, kPunchTime); });
}

void StepPunch(std::span<float> timeLeft, std::span<const eng::Ref<tk::Sprite>> icons, float dt) {
    for (size_t k = 0; k < timeLeft.size() && k < icons.size(); ++k) {
        if (timeLeft[k] <= 0.f) continue;
        // Stops at exactly 0, which marks the punch as finished; later steps then skip the icon
        // and leave its scale alone.
        timeLeft[k] = std::max(0.f, timeLeft[k] - dt);
        tk::Sprite* icon = icons[k].get();
        if (!icon) continue;
        const float t = 1.f - timeLeft[k] / kPunchTime;
        const eng::Vector3& amp = DefineClass::gJJumOVector;
        // One full sine turn that fades out as t goes from 0 to 1. With an amplitude of 1.2, t =
        // 0.25 gives a wave of 0.375 and a scale of 1.075, while t = 0.75 gives -0.125 and 0.975.
        const float wave = (1.f - t) * std::sin(t * 3.14159265f * 2.f) * 0.5f;
        icon->transform().setLocalScale({1.f + (amp.x - 1.f) * wave, 1.f + (amp.y - 1.f) * wave, 1.f + (amp.z - 1.f) * wave});
        if (timeLeft[k] <= 0.f) icon->transform().setLocalScale(eng::Vector3::one());
    }
}

void ShowTypeTabs(std::span<const eng::Ref<tk::Sprite>> backs, std::span<const eng::Ref<tk::Sprite>> captions, int current,
                  TabLook look, std::span<const eng::Ref<tk::TouchItem>> raised) {
    for (size_t k = 0; k < backs.size() && k < captions.size(); ++k) {
        const bool on = int(k) == current;
        if (look == TabLook::Elite) ui::SetSprite(backs[k], on ? "CommonButton_eOn" : "CommonButton_eOff");
        else ui::SetSprite(backs[k], on ? TextDataShared::CommonButton_nOn : TextDataShared::CommonButton_nOff);
        ui::SetSprite(captions[k], StringFormat(TextDataShared::ButtonText_JobTypeOn, int(k)));
        // raised may be shorter than the tabs or empty; tabs without a button there change only
        // their sprites.
        if (k >= raised.size()) continue;
        if (tk::TouchItem* b = raised[k].get()) {
            eng::Vector3 p = b->transform().localPosition();
            p.y = on ? 5.f : 3.f;
            b->transform().setLocalPosition(p);
        }
    }
}

int32_t LayOutByPower(std::vector<eng::Ref<Unit_IconObj>>& list, int32_t type, int32_t allTab, const Grid& grid,
                      const eng::Vector3& parked) {
    // Every icon is parked and hidden first, so those the tab filters out do not linger in cells
    // from the previous layout.
    for (const auto& ref : list)
        if (Unit_IconObj* icon = ref.get()) {
            icon->transform().setLocalPosition(parked);
            ui::Show(icon, false);
        }
    const UnitIconCompare compare(SortType::Power);
    std::stable_sort(list.begin(), list.end(), [&](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) {
        return a.get() && b.get() && compare.Compare(*a, *b) < 0;
    });
    int32_t shown = 0;
    for (const auto& ref : list) {
        Unit_IconObj* icon = ref.get();
        const UnitTableData* row = icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
        // An icon without a table row appears only on the tab for all types.
        if (!icon || (type != allTab && (!row || int32_t(row->jobType) != type))) continue;
        const int32_t column = shown % grid.columns, line = shown / grid.columns;
        icon->transform().setLocalPosition(
            {grid.startX + grid.term * float(column), grid.startY - grid.term * float(line), -10.f});
        ui::Show(icon, true);
        ++shown;
    }
    return shown;
}

}  // namespace partylist
