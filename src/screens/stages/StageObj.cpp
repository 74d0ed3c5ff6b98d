/*
 * Turns a stage's data into one map marker. Both looks, the boss frame and the small marker, are
 * built into the same tree, and set_StageIcon shows the one that fits, chooses sprites, decides
 * whether the marker can be touched and may add a reward chest. Boss portraits load through
 * AssetManager, which calls back into this object with the collection; m_sImgName remembers what
 * was loaded until release_Icon gives it back. Touches end in stage_ClickUI, which forwards the
 * stage index and dungeon type to the stored callback.
 */
#include "screens/stages/StageObj.h"

#include <string>

#include "app/AssetManager.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "screens/stages/StageExtraRewardObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/UtilMain.h"
#include "ui/ScreenParts.h"

namespace {

using tk::Layouts;
using ui::Show;

// Makes a sprite name from its number: 5 gives "Storymode_5".
std::string Storymode(int n) { return "Storymode_" + std::to_string(n); }

eng::Object* BuildStageObj() {
    eng::Object* root = eng::Object::Create("StageObj");
    eng::Object* boss = Layouts::Node(root, StageObj::kBossStage);
    Layouts::Button(boss, "Btn", {0, 0, -3}, 120, 120);
    Layouts::SpriteNode(boss, "OutLine", Storymode(5), {0, 0, 0}, 120, 120);
    Layouts::SpriteNode(boss, "UnitIcon", "", {0, 12, -5}, 90, 90)->SetActive(false);
    eng::Object* stars = Layouts::Node(boss, "Stars", {0, -70, -1});
    // The three stars are spaced 30 apart around the middle, at x -30, 0 and 30. Their names Star0
    // to Star2 match the paths in kStar.
    for (int i = 0; i < 3; ++i) Layouts::SpriteNode(stars, "Star" + std::to_string(i), "Storymode_6", {-30.f + 30.f * float(i), 0, 0}, 28, 28);
    Layouts::SpriteNode(boss, "WorldBossMark", "Storymode_18", {0, 60, -2}, 60, 24)->SetActive(false);
    eng::Object* normal = Layouts::Node(root, StageObj::kNormalStage);
    Layouts::Button(normal, "Btn", {0, 0, -3}, 60, 60);
    Layouts::SpriteNode(normal, "Back", Storymode(7), {0, 0, 0}, 48, 48);
    root->AddComponent<StageObj>();
    return root;
}

}  // namespace

void StageObj::RegisterLayout() {
    Layouts::RegisterDefault(kLayout, &BuildStageObj);
    StageExtraRewardObj::RegisterLayout();
}

void StageObj::Awake() { Bind(); }

// Called from Awake and from set_StageIcon, whichever comes first; the flag makes later calls
// return. The parts are looked up as optional, so the code below checks each reference before
// using it.
void StageObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_BossStageObj = ui::Optional<eng::Object>(root, kBossStage);
    m_NormalStageObj = ui::Optional<eng::Object>(root, kNormalStage);
    m_BossStageBtn = ui::Optional<tk::TouchItem>(root, kBossBtn);
    m_NormalStageBtn = ui::Optional<tk::TouchItem>(root, kNormalBtn);
    m_NormalStageBackImg = ui::Optional<tk::Sprite>(root, kNormalBack);
    m_OutLineImg = ui::Optional<tk::Sprite>(root, kOutLine);
    m_UnitIconImg = ui::Optional<tk::Sprite>(root, kUnitIcon);
    for (int i = 0; i < 3; ++i) m_StarImg[i] = ui::Optional<tk::Sprite>(root, kStar[i]);
    m_StarObjTr = ui::Optional<eng::Object>(root, kStars);
    m_WorldBossMarkObj = ui::Optional<eng::Object>(root, kWorldBossMark);
}

// If set_StageIcon has already made the marker untouchable, m_NormalStageBtn is empty by now and
// gets neither click nor press handler.
void StageObj::Start() {
    auto click = ui::Reply(this, &StageObj::stage_ClickUI);
    if (tk::TouchItem* b = m_BossStageBtn.get()) b->AddClick(click);
    if (tk::TouchItem* b = m_NormalStageBtn.get()) {
        b->AddClick(click);
        // The small marker gives under the finger.
        eng::Object* marker = m_NormalStageObj.get();
        b->AddPress([marker] {
            if (marker) tk::PunchScale::Play(marker, {0.1f, 0.1f, 0}, 0.2f);
        });
    }
}

// Covers a marker destroyed without Release; after Release the name is already empty and this does
// nothing.
void StageObj::OnDestroy() { release_Icon(); }

// 0 stands for a missing unit row, so callers can compute with the id without a check of their
// own.
int32_t StageObj::BossAssetId() const { return m_MonTable ? m_MonTable->assetID : 0; }

// Order matters here: the dungeon type sets the basic sprites first, then the boss's group may
// replace the frame and portrait, and the chest comes last. A dungeon type that is neither Normal
// nor one of the three campaign kinds skips the first step but still goes through the other two.
void StageObj::set_StageIcon(DungeonType dungeonType, StageType stageType, int32_t stageIndex, int32_t starNum,
                             StageEventDel del) {
    Bind();
    m_StageEventDel = std::move(del);
    m_nStageIndex = stageIndex;
    m_nStarNum = starNum;
    m_DungeonType = dungeonType;
    m_StageType = stageType;
    const bool boss = stageType == StageType::Boss;
    Show(m_BossStageObj, boss);
    Show(m_NormalStageObj, !boss);

    TableDataManager& tables = TableDataManager::instance();
    const StageTableData* stage = tables.get_StageTableData(stageIndex);
    // A missing stage row or unit row leaves m_MonTable null, and the group falls back to Monster,
    // which leads to the plain look.
    m_MonTable = stage ? tables.get_UnitTable(stage->bossMonIndex()) : nullptr;
    const MonGroupType group = m_MonTable ? m_MonTable->monGroupType : MonGroupType::Monster;

    const bool normalDungeon = dungeonType == DungeonType::Normal;
    const bool campaign = dungeonType == DungeonType::Elite || dungeonType == DungeonType::CaptureDungeon ||
                          dungeonType == DungeonType::TribeDungeon;
    if (normalDungeon || campaign) {
        if (boss) {
            // The portrait stays hidden until its collection has arrived and unitIconImgLoadComDel
            // shows it.
            Show(m_UnitIconImg, false);
            // Raid groups are left out because set_WorldBoss further down loads their portrait
            // from a different collection.
            if (stage && stage->bossMonIndex() > 0 && !UtilMain::Check_RaidBossType(group)) {
                // The asset id picks the collection: 1219 still comes from Unit_1, 1220 from
                // Unit_2. The returned name is kept so that release_Icon can hand it back.
                m_sImgName = AssetManager::instance().LoadSpriteCollection(BossAssetId() <= 1219 ? MoneyType::Unit_1 : MoneyType::Unit_2,
                                                                           ui::Reply(this, &StageObj::unitIconImgLoadComDel));
            }
            // With 2 stars, Star0 and Star1 are shown and Star2 is hidden.
            for (int i = 0; i < 3; ++i) Show(m_StarImg[i], i < m_nStarNum);
            if (tk::Sprite* frame = m_OutLineImg.get())
                frame->setSpriteName(Storymode(normalDungeon ? (m_nStarNum > 0 ? 3 : 5) : 4));
        } else if (normalDungeon) {
            // A starred stage loses its touch unless it directly follows the player's progress.
            // With normalStageIndex at 11, stage 12 stays touchable even with stars, while stage 9
            // with stars does not. A stage without stars keeps its button.
            const bool next = stageIndex == UserMain::instance().normalStageIndex() + 1;
            if (m_nStarNum > 0 && !next) SetUntouchable();
        } else {
            // Small markers of the campaign dungeons are mere waypoints: they get a fixed sprite
            // by dungeon type and cannot be touched, whatever their stars.
            if (tk::Sprite* back = m_NormalStageBackImg.get())
                back->setSpriteName(Storymode(dungeonType == DungeonType::TribeDungeon ? 1 : 2));
            SetUntouchable();
        }
        if (normalDungeon) {
            if (tk::Sprite* back = m_NormalStageBackImg.get()) back->setSpriteName(Storymode(m_nStarNum > 0 ? 1 : 7));
        }
    }

    // The boss's group decides the look even where the boss frame stays hidden.
    const eng::Vector3 small{kSmallScale, kSmallScale, 1};
    // WorldBoss is tested first, so it takes the set_MiddleBoss look regardless of what
    // Check_RaidBossType answers for it. Raid groups go to set_WorldBoss and are the one case
    // where the marker's own scale is left alone.
    if (group == MonGroupType::WorldBoss) {
        set_MiddleBoss();
        object()->transform().setLocalScale(small);
    } else if (UtilMain::Check_RaidBossType(group)) {
        set_WorldBoss();
    } else {
        object()->transform().setLocalScale(small);
    }

    // Small campaign markers carry no chest. For the others the chest is made if the stage has a
    // reward record and the player has not claimed it yet.
    if (campaign && !boss) return;
    m_ExtraRewardTable = tables.get_StageExtraReward(stageIndex);
    if (!m_ExtraRewardTable || UserMain::instance().get_StageExtraReward(stageIndex)) return;
    StageExtraRewardObj::RegisterLayout();
    if (eng::Object* chest = Layouts::Instantiate(StageExtraRewardObj::kLayout)) {
        chest->SetParent(object(), false);
        if (StageExtraRewardObj* obj = chest->GetComponent<StageExtraRewardObj>()) {
            m_ExtraRewardObj = eng::Ref<StageExtraRewardObj>(obj);
            obj->set_IconPos(stageIndex);
        }
    }
}

// Clearing the reference after the destroy is what keeps Start from binding handlers to the
// removed button. A running punch animation is removed as well.
void StageObj::SetUntouchable() {
    // For good: the map makes fresh markers when it shows the world again.
    if (tk::TouchItem* b = m_NormalStageBtn.get()) eng::Object::Destroy(b);
    m_NormalStageBtn = {};
    if (eng::Object* marker = m_NormalStageObj.get()) {
        if (auto* tween = marker->GetComponent<tk::PunchScale>()) eng::Object::Destroy(tween);
    }
}

void StageObj::stage_ClickUI() {
    if (m_StageEventDel) m_StageEventDel(m_nStageIndex, m_DungeonType);
}

// Follows the stage type from the last set_StageIcon, so it returns the part that is being shown.
eng::Object* StageObj::GetStageObject() const {
    return m_StageType == StageType::Boss ? m_BossStageObj.get() : m_NormalStageObj.get();
}

// Does nothing on a marker without a chest, so it can be called on any marker.
void StageObj::Refresh_ExtraReward() {
    if (StageExtraRewardObj* chest = m_ExtraRewardObj.get()) chest->refresh_State();
}

// A non-empty m_sImgName means a collection is held. Clearing it after the release keeps
// OnDestroy, Release and set_WorldBoss from giving the same one back twice.
void StageObj::release_Icon() {
    if (m_sImgName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
}

void StageObj::Release() {
    release_Icon();
    if (StageExtraRewardObj* chest = m_ExtraRewardObj.get()) chest->Release();
}

// Runs when the portrait's collection has been loaded. The sprite name is the asset id without its
// last digit, by integer division: 1234 gives "123".
void StageObj::unitIconImgLoadComDel(const std::string& collection) {
    tk::Sprite* icon = m_UnitIconImg.get();
    if (!icon) return;
    Show(m_UnitIconImg, true);
    AssetManager::instance().setAssetSprite(collection, icon, std::to_string(BossAssetId() / 10));
}

// The counterpart for the collection requested by set_WorldBoss; without a unit row the sprite
// name is "0".
void StageObj::imageLoadComDel(const std::string& collection) {
    tk::Sprite* icon = m_UnitIconImg.get();
    if (!icon) return;
    Show(m_UnitIconImg, true);
    AssetManager::instance().setAssetSprite(collection, icon, std::to_string(m_MonTable ? BossAssetId() / 10 : 0));
}

// Replaces the frame sprite chosen by set_StageIcon, so it has to run after it. Just y is changed;
// x and z keep their layout values.
void StageObj::set_MiddleBoss() {
    tk::Sprite* frame = m_OutLineImg.get();
    if (!frame) return;
    frame->setSpriteName("Grade_4");
    eng::Vector3 p = frame->object()->transform().localPosition();
    p.y = 16;
    frame->object()->transform().setLocalPosition(p);
}

void StageObj::set_WorldBoss() {
    // m_sImgName is overwritten below, so a collection already held must be given back first or
    // its name would be lost.
    release_Icon();
    if (tk::Sprite* frame = m_OutLineImg.get()) {
        eng::Vector3 p = frame->object()->transform().localPosition();
        p.z = -0.1f;
        frame->object()->transform().setLocalPosition(p);
        frame->setSpriteName(Storymode(17));
    }
    // Hidden before the load is requested, so that the callback's Show is not undone even if it
    // came at once.
    Show(m_UnitIconImg, false);
    m_sImgName = AssetManager::instance().LoadBossIconSpriteCollection(ui::Reply(this, &StageObj::imageLoadComDel));
    if (tk::Sprite* icon = m_UnitIconImg.get()) {
        eng::Transform& t = icon->object()->transform();
        // The marker as a whole is not scaled down for this look, so the portrait takes the small
        // scale itself.
        t.setLocalScale({kSmallScale, kSmallScale, 1});
        t.setLocalPosition({t.localPosition().x, 12, -5});
        if (m_MonTable) {
            // Read after the reset above, so z is -5 in each case below. Asset 6410 ends at (14,
            // 12, -5) with a tilt of 12 degrees, 6420 at (0, 24, -5); an id not listed keeps the
            // reset position.
            const float z = t.localPosition().z;
            switch (BossAssetId()) {
                case 6410: case 6450: case 6490:
                    t.setLocalEulerAngles({0, 0, 12});
                    t.setLocalPosition({14, 12, z});
                    break;
                case 6420: case 6460: case 6500: t.setLocalPosition({0, 24, z}); break;
                case 6430: case 6470: case 6510: t.setLocalPosition({4.5f, 21, z}); break;
                case 6440: case 6480: case 6520: t.setLocalPosition({13.3f, 16.87f, z}); break;
                default: break;
            }
        }
    }
    Show(m_WorldBossMarkObj, true);
    // Lowers the star row from the layout's y of -70 to -110; the stars move together because they
    // are children of this node.
    if (eng::Object* stars = m_StarObjTr.get()) {
        eng::Vector3 p = stars->transform().localPosition();
        p.y = -110;
        stars->transform().setLocalPosition(p);
    }
}
