/*
 * Builds one page of the world map and fills it with stage icons. BuildPage lays out the slots,
 * Bind collects them in child order, and set_WorldObj starts the background load and puts one icon
 * in each slot that has a stage. The picture arrives later through texLoadComDel, which matches it
 * against m_sTexName. The owner must call Release before dropping the page, because that is where
 * the texture is given back; OnDestroy just clears the sprite name and the icon list.
 */
#include "screens/stages/WorldObj.h"

#include "toolkit/TouchItem.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "data/DefineClass.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "ui/ScreenParts.h"

namespace {

using tk::Layouts;

// The types whose own stages take the places of the Normal world's boss stages.
bool Campaign(DungeonType t) {
    return t == DungeonType::Elite || t == DungeonType::CaptureDungeon || t == DungeonType::TribeDungeon;
}

}  // namespace

std::string WorldObj::LayoutPath(int32_t worldNum) { return std::string(kLayoutPrefix) + std::to_string(worldNum); }

// Twelve slots give 6 columns and 2 rows. Slot 5 ends the first row at x 390, and slot 6 starts
// the second row at the same x, because odd rows are mirrored. One row is centred on y 0, which
// also avoids dividing by rows - 1 when that is zero.
eng::Object* WorldObj::BuildPage(int32_t worldNum, int32_t slots) {
    eng::Object* root = eng::Object::Create("WorldObj_" + std::to_string(worldNum));
    // The picture lies behind the icons and stays hidden until its texture is in.
    Layouts::SpriteNode(root, kBack, "", {0.f, 0.f, 5.f}, 1024, 640)->SetActive(false);
    eng::Object* slotRoot = Layouts::Node(root, kSlots);
    // A winding road across the page, between the tabs and the right arrow: rows left to right,
    // then right to left.
    const int32_t cols = slots <= 12 ? 6 : 8;
    // Rounds up, so a partly filled last row still counts: 13 slots in 8 columns make 2 rows.
    const int32_t rows = (slots + cols - 1) / cols;
    const float left = -250.f, width = 640.f, top = 110.f, height = rows > 1 ? 240.f : 0.f;
    for (int32_t i = 0; i < slots; ++i) {
        const int32_t row = i / cols, col = i % cols;
        const int32_t c = row % 2 == 0 ? col : cols - 1 - col;
        const float x = left + width * float(c) / float(cols - 1);
        const float y = rows > 1 ? top - height * float(row) / float(rows - 1) : 0.f;
        // Every other stop a little higher, so the road bends.
        Layouts::Node(slotRoot, "Slot" + std::to_string(i), {x, y + (c % 2 == 0 ? 0.f : 25.f), -1.f});
    }
    // Added after the children exist, so that binding finds the back sprite and the slots.
    root->AddComponent<WorldObj>();
    return root;
}

void WorldObj::RegisterLayouts(int32_t slots) {
    // At least fifteen pages are registered, even when MAX_WORLDNUM is smaller.
    for (int32_t w = 1; w <= std::max(DefineClass::MAX_WORLDNUM, 15); ++w)
        Layouts::RegisterDefault(LayoutPath(w), [w, slots] { return BuildPage(w, slots); });
}

// Worlds 1 to 12 cycle through pictures 1 to 4, and a world outside 1 to 14 gets picture 3. Elite
// world 6 gives (6 - 1) % 4 + 1 = 2, then 102; the same world for Tribe gives 202.
int32_t WorldObj::BackgroundNumber(DungeonType dungeonType, int32_t worldNum) {
    int32_t n = 3;
    if (worldNum >= 1 && worldNum <= 12) n = (worldNum - 1) % 4 + 1;
    else if (worldNum == 13) n = 5;
    else if (worldNum == 14) n = 6;
    if (dungeonType == DungeonType::Elite || dungeonType == DungeonType::CaptureDungeon) n += 100;
    else if (dungeonType == DungeonType::TribeDungeon) n += 200;
    return n;
}

void WorldObj::Awake() { Bind(); }

// Called from both Awake and set_WorldObj, so the page can be filled whichever runs first; the
// flag keeps the slots from being collected twice.
void WorldObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_BackSprite = ui::Optional<tk::Sprite>(object(), kBack);
    m_aSlot.clear();
    if (eng::Object* slots = object()->Find(kSlots))
        for (eng::Object* slot : slots->children()) m_aSlot.emplace_back(slot);
}

void WorldObj::OnDestroy() {
    if (tk::Sprite* back = m_BackSprite.get()) back->setSpriteName(std::string());
    m_aStageObj.clear();
}

// The touch callback del is handed on to each icon made here. Stages beyond the number of slots
// get no icon, and slots beyond the number of stages stay empty.
void WorldObj::set_WorldObj(DungeonType dungeonType, int32_t worldNum, StageEventDel del) {
    Bind();
    m_nWorldNum = worldNum;
    m_DungeonType = dungeonType;
    ui::Show(m_BackSprite, false);
    // The name is kept for two uses: texLoadComDel compares replies with it, and Release gives
    // back the asset under it.
    m_sTexName =
        AssetManager::instance().LoadWorldMapTex(BackgroundNumber(dungeonType, worldNum), ui::Reply(this, &WorldObj::texLoadComDel));

    TableDataManager& tables = TableDataManager::instance();
    const std::vector<int32_t> normal = tables.get_WorldStageList(DungeonType::Normal, worldNum);
    const std::vector<int32_t> own = Campaign(dungeonType) ? tables.get_WorldStageList(dungeonType, worldNum) : normal;
    // Sized to the slots, so an icon's index equals its slot's index. A skipped slot leaves an
    // empty reference, which readers of the list must test for.
    m_aStageObj.assign(m_aSlot.size(), {});
    StageObj::RegisterLayout();
    UserMain& account = UserMain::instance();
    TutoManager& tuto = TutoManager::instance();
    size_t ownAt = 0;
    for (size_t i = 0; i < normal.size() && i < m_aSlot.size(); ++i) {
        eng::Object* slot = m_aSlot[i].get();
        if (!slot) continue;
        int32_t stageIndex = normal[i];
        const StageTableData* row = tables.get_StageTableData(stageIndex);
        // The test uses the Normal stage's row, before any swap. If Normal bosses sit in slots 3
        // and 7, an Elite page puts own[0] in slot 3 and own[1] in slot 7. When own runs out, the
        // slot keeps the Normal stage.
        if (Campaign(dungeonType) && row && row->stageType() == StageType::Boss) {
            if (ownAt < own.size()) {
                stageIndex = own[ownAt++];
                row = tables.get_StageTableData(stageIndex);
            } else {
                platform::Log::Warning("stageIndexList.Count: " + std::to_string(own.size()) + " eliteStageIndex: " +
                                       std::to_string(ownAt) + " Over StageCount Error: " +
                                       std::to_string(int(dungeonType)) + " " + std::to_string(worldNum));
            }
        }
        eng::Object* iconObj = Layouts::Instantiate(StageObj::kLayout);
        StageObj* icon = iconObj ? iconObj->GetComponent<StageObj>() : nullptr;
        // A layout without a StageObj is destroyed at once and its slot stays empty.
        if (!icon) {
            if (iconObj) eng::Object::DestroyImmediate(iconObj);
            continue;
        }
        // Named by its stage, so that a player's script can name it.
        iconObj->setName("Stage_" + std::to_string(stageIndex));
        iconObj->SetParent(slot, false);
        iconObj->transform().setLocalPosition({0, 0, 0});
        // The row is the one found after the swap, so type, index and stars all belong to the
        // stage shown; a stage with no row is drawn as Normal.
        icon->set_StageIcon(dungeonType, row ? row->stageType() : StageType::Normal, stageIndex,
                            account.get_StageStarNum(stageIndex), del);
        m_aStageObj[i] = eng::Ref<StageObj>(icon);
        // The marker's own button is the target: the tutorial touches it and hit-tests it.
        tk::TouchItem* button = row && row->stageType() == StageType::Boss ? icon->m_BossStageBtn.get()
                                                                           : icon->m_NormalStageBtn.get();
        tuto.BtnAdd(kTutoIdBase + stageIndex, button ? button->object() : iconObj);
    }
}

void WorldObj::texLoadComDel(const std::string& name) {
    // A page dropped before its picture came in lets the picture go by.
    if (m_bRelease || name != m_sTexName) return;
    tk::Sprite* back = m_BackSprite.get();
    if (!back) return;
    AssetManager& assets = AssetManager::instance();
    eng::TexturePtr tex = assets.getAssetData(name) ? assets.getAssetTexture(name) : nullptr;
    if (!tex) return;
    ui::Show(m_BackSprite, true);
    back->setAtlasName(std::string());
    back->setSpriteName(tex->name);
    back->SetDimensions(1024, 640);
}

// The flag makes a late texLoadComDel return early, and clearing the name keeps a second call from
// giving the texture back twice. The icons are released but stay in the list until OnDestroy.
void WorldObj::Release() {
    m_bRelease = true;
    if (!m_sTexName.empty()) {
        AssetManager::instance().ReleaseAsset(m_sTexName);
        m_sTexName.clear();
    }
    for (const eng::Ref<StageObj>& r : m_aStageObj)
        if (StageObj* icon = r.get()) icon->Release();
}

void WorldObj::Refresh_ExtraReward() {
    for (const eng::Ref<StageObj>& r : m_aStageObj)
        if (StageObj* icon = r.get()) icon->Refresh_ExtraReward();
}

// Searches by the stage shown after the swap, so on an Elite page a replaced boss's Normal index
// finds nothing.
StageObj* WorldObj::StageIcon(int32_t stageIndex) const {
    for (const eng::Ref<StageObj>& r : m_aStageObj)
        if (StageObj* icon = r.get(); icon && icon->stageIndex() == stageIndex) return icon;
    return nullptr;
}
