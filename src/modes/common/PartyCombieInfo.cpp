/*
 * Shows the account's active combinations as up to four lines of text and portraits. Hold makes
 * the panel once and switches it on, which leads through OnEnable to Layout, where the account's
 * list is read afresh. Portraits are made when a slot is first needed and reused by later layouts
 * until Release empties the slots. Unhold therefore only hides the panel, while Leave also gives
 * the portraits up.
 */
#include "modes/common/PartyCombieInfo.h"

#include <string>

#include "battle/flow/hud/HeroInfoObjUI.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/screens/ScreenLayouts.h"

void PartyCombieInfo::Awake() {
    eng::Object* root = object();
    m_back = ui::Part<tk::SlicedSprite>(root, "m_back");
    for (int k = 0; k < kLines; ++k) {
        m_info[size_t(k)] = ui::Part<tk::TextMesh>(root, "m_info" + std::to_string(k));
        m_iconTrans[size_t(k)] = ui::Part(root, "m_iconTrans" + std::to_string(k));
    }
}

void PartyCombieInfo::OnEnable() { Layout(); }

void PartyCombieInfo::Layout() {
    const UserMain& user = UserMain::instance();
    const std::vector<int32_t>& list = user.partyCombieList();
    const int count = int(list.size());
    if (count == 0) {
        // With nothing to show the panel switches itself off, even when Hold has just switched it
        // on.
        object()->SetActive(false);
        return;
    }
    if (count > kLines)
        platform::Log::Warning("PartyCombieInfo: " + std::to_string(count) + " combinations, the first " +
                               std::to_string(kLines) + " shown");
    const TableDataManager& tables = TableDataManager::instance();
    // Unused lines are visited too, because an earlier layout with more combinations may have left
    // their text and portraits visible.
    for (int k = 0; k < kLines; ++k) {
        const bool visible = k < count;
        ui::Show(m_info[size_t(k)], visible);
        if (!visible) {
            for (int j = 0; j < kPerLine; ++j)
                if (InGameUnitIcon* icon = m_pUnitIconObj[size_t(kPerLine * k + j)].get()) ui::Show(icon, false);
            continue;
        }
        pTable = tables.get_PartyCombieData(list[size_t(k)]);
        ui::SetText(m_info[size_t(k)], pTable ? pTable->getInfo() : std::string());
        // A missing table row gives 0 heroes and an empty text, so every portrait of the line is
        // hidden and pTable is not read further down.
        nMax = pTable ? pTable->combieUnitNum() : 0;
        // A pair stands under the right two places of a trio.
        listPos = {nMax == 3 ? 0.f : ListWid, 0.f, 0.f};
        // With a step of 120, a trio stands at x = 0, 120 and 240, and a pair at 120 and 240.
        for (int j = 0; j < kPerLine; ++j) {
            nArrayIdx = kPerLine * k + j;
            eng::Ref<InGameUnitIcon>& slot = m_pUnitIconObj[size_t(nArrayIdx)];
            // The slot is filled before its visibility is known, so a pair's line also holds a
            // third, hidden portrait ready for a later trio.
            if (!slot.get()) slot = eng::Ref<InGameUnitIcon>(makeUnitIcon(m_iconTrans[size_t(k)].get()));
            InGameUnitIcon* icon = slot.get();
            if (!icon) continue;
            const bool shown = j < nMax;
            ui::Show(icon, shown);
            if (!shown) continue;
            icon->transform().setLocalPosition(listPos);
            const int32_t unitId = pTable->aCombieUnit[size_t(j)];
            // A hero the account does not own is still drawn, with upgrade 0.
            const UnitData* owned = user.get_UnitData(unitId);
            icon->set_UnitIcon(unitId, owned ? owned->upgradeNum() : 0);
            listPos.x += ListWid;
        }
    }
    // The back grows 50 per line plus 14: one line gives 64, four give 214, and a longer list
    // stays at 214.
    if (tk::SlicedSprite* back = m_back.get()) back->SetDimensions(kBackWidth, 50 * std::min(count, kLines) + 14);
}

// Emptying each slot matters as much as releasing its icon: Layout makes a new portrait only where
// the slot holds none.
void PartyCombieInfo::Release() {
    for (eng::Ref<InGameUnitIcon>& slot : m_pUnitIconObj) {
        if (InGameUnitIcon* icon = slot.get()) icon->Release();
        slot = {};
    }
}

InGameUnitIcon* PartyCombieInfo::makeUnitIcon(eng::Object* anchor) {
    eng::Object* o = tk::Layouts::Instantiate(InGameUnitIcon::kLayoutPath);
    if (!o) return nullptr;
    // A missing anchor puts the portrait under the panel itself. The scale is set to one after
    // parenting.
    o->SetParent(anchor ? anchor : object(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    return o->GetComponent<InGameUnitIcon>();
}

void PartyCombieInfo::Hold(eng::Ref<PartyCombieInfo>& kept, eng::Object* holder) {
    if (!kept.get()) {
        eng::Object* o = tk::Layouts::Instantiate(LayoutPath);
        if (!o) return;
        // Stays inactive until it has its parent and position; the switch at the end of Hold is
        // what shows it.
        o->SetActive(false);
        o->SetParent(holder, false);
        o->transform().setLocalPosition(eng::Vector3::zero());
        kept = eng::Ref<PartyCombieInfo>(o->GetComponent<PartyCombieInfo>());
    }
    if (PartyCombieInfo* info = kept.get()) {
        // Shown again: laid out afresh for the party on screen.
        if (info->object()->activeSelf()) info->object()->SetActive(false);
        info->object()->SetActive(true);
    }
}

void PartyCombieInfo::Unhold(eng::Ref<PartyCombieInfo>& kept) {
    if (PartyCombieInfo* info = kept.get()) ui::Show(info->object(), false);
}

// The panel object and the kept reference remain, so a later Hold reuses the panel and Layout
// makes the portraits again.
void PartyCombieInfo::Leave(eng::Ref<PartyCombieInfo>& kept) {
    if (PartyCombieInfo* info = kept.get()) info->Release();
}

namespace {

eng::Object* BuildPanel() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("PartyCombieInfo");
    eng::Object* back = Layouts::Node(root, "m_back", {0.f, 0.f, 1.f});
    auto* sliced = back->AddComponent<tk::SlicedSprite>();
    sliced->setSpriteName("Common_InfoBack");
    sliced->SetDimensions(PartyCombieInfo::kBackWidth, 64);
    for (int k = 0; k < PartyCombieInfo::kLines; ++k) {
        // Lines step down by 50, the same height Layout adds to the back for each line.
        const float y = 50.f * float(-k);
        Layouts::Label(root, "m_info" + std::to_string(k), {-215.f, y + 20.f, -1.f});
        Layouts::Node(root, "m_iconTrans" + std::to_string(k), {-20.f, y, -1.f});
    }
    root->AddComponent<PartyCombieInfo>();
    return root;
}

void RegisterPartyCombieInfoLayout() { tk::Layouts::Register(PartyCombieInfo::LayoutPath, &BuildPanel); }

const bool kLayoutsAdded = AddScreenLayouts("common/PartyCombieInfo", &RegisterPartyCombieInfoLayout);

}  // namespace
