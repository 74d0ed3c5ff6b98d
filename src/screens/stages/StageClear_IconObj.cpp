/*
 * Shows a hero's experience gain as a bar that may fill several times over. set_Data picks the
 * hero and shows the held experience; testExpIncrease then turns the new experience into a target
 * measured in whole bars, and Update moves toward it, calling LvUpEffect at each level end. Both
 * steps look the hero up by id in the account, so set_Data has to come first.
 */
#include "screens/stages/StageClear_IconObj.h"

#include <algorithm>
#include <string>

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/ValueAnim.h"
#include "ui/MoveScale.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

constexpr int kBarWidth = 96;

// A level's row, or null when the table has none for it or it takes no experience: the count of
// levels a bar passes ends there.
const ExpTableData* LevelRow(int32_t level) {
    const ExpTableData* row = TableDataManager::instance().get_ExpTableData(level);
    return row && row->unitExp != 0 ? row : nullptr;
}

}  // namespace

eng::Object* StageClear_IconObj::BuildLayout() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("StageClear_IconObj");
    eng::Object* iconTr = Layouts::Node(root, "UnitIconTr", {0.f, 0.f, 0.f});
    // Renamed because Bind looks the icon up under UnitIconTr/UnitIcon; under another name
    // m_UnitIcon would stay empty.
    if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(iconTr, {0.f, 0.f, 0.f})) icon->object()->setName("UnitIcon");
    eng::Object* info = Layouts::Node(root, kExpInfo, {0.f, -62.f, -1.f});
    eng::Object* bar = Layouts::SpriteNode(info, "ExpBar", "Common_GaugeBack", {0.f, 0.f, 0.f}, kBarWidth + 4, 14);
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    progress->fullWidth = kBarWidth;
    progress->setForeground(Layouts::SpriteNode(bar, "Fill", "Common_Gauge", {0.f, 0.f, -1.f}, kBarWidth, 10)->GetComponent<tk::Sprite>());
    Layouts::Caption(info, "getExp", {0.f, -22.f, -1.f});
    Layouts::SpriteNode(root, kLvUp, "Result_LvUp", {0.f, 48.f, -3.f}, 80, 32);
    root->AddComponent<StageClear_IconObj>();
    return root;
}

void StageClear_IconObj::Awake() { Bind(); }

void StageClear_IconObj::Bind() {
    // Awake and set_Data both call this, whichever comes first. A second pass would hide a
    // level-up mark already showing.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    if (eng::Object* o = root->Find(kUnitIcon)) m_UnitIcon = o->GetComponent<Unit_IconObj>();
    m_expInfoObj = root->Find(kExpInfo);
    if (eng::Object* o = root->Find(kExpBar)) m_ExpBar = o->GetComponent<tk::ProgressBar>();
    if (eng::Object* o = root->Find(kGetExp)) m_getExp = o->GetComponent<tk::TextMesh>();
    m_LvUp = root->Find(kLvUp);
    if (eng::Object* mark = m_LvUp.get()) mark->SetActive(false);
}

const UnitData* StageClear_IconObj::Hero() const {
    return m_nTableID != 0 ? UserMain::instance().get_UnitData(m_nTableID) : nullptr;
}

void StageClear_IconObj::set_Data(int32_t heroTableId, bool showExp) {
    Bind();
    m_nTableID = heroTableId;
    m_UnitData = Hero();
    // An id the account lacks is stored as 0, so a later testExpIncrease finds no hero and returns
    // without starting the bar.
    if (!m_UnitData) m_nTableID = 0;
    if (Unit_IconObj* icon = m_UnitIcon.get()) {
        icon->object()->SetActive(m_UnitData != nullptr);
        if (m_UnitData) icon->set_UnitData(*m_UnitData);
    }
    if (eng::Object* info = m_expInfoObj.get()) info->SetActive(showExp && m_UnitData);
    // The stored experience may lie outside its level (the function is unclamped): such a bar
    // starts empty or full, never past an end.
    ShowBar(m_UnitData ? std::clamp(m_UnitData->get_ExpGaugeValue(), 0.f, 1.f) : 0.f);
    RunSpeed = 1.f;
    // Stops a fill still running for the hero shown before.
    UpdateFlag = false;
}

// Sets up the fill from PreExp to TargetExp, where 1 is one full bar. For example, a level 5 hero
// at 0.4 whose new experience finishes levels 5 and 6 and stands 0.3 into level 7 gets PreExp 0.4,
// TargetExp 2.3 and m_nLvUpLeft 2.
void StageClear_IconObj::testExpIncrease(int32_t newExp) {
    m_UnitData = Hero();
    if (!m_UnitData) return;
    const int32_t stored = m_UnitData->exp();
    if (newExp < stored) {
        platform::Log::Warning("StageClear_IconObj: hero " + std::to_string(m_nTableID) + " was given experience " +
                               std::to_string(newExp) + " below its stored " + std::to_string(stored) + "; shown as no gain");
        // Raised to the stored value so that the gain shown is 0 and not negative.
        newExp = stored;
    }
    int32_t level = m_UnitData->level();
    m_ShowLv = level;
    PreExp = std::clamp(m_UnitData->get_ExpGaugeValue(), 0.f, 1.f);
    TargetExp = 0.f;
    RunTime = 0.f;
    m_nLvUpLeft = 0;
    // One whole bar per level finished, as far as the table has a next level to reach.
    for (const ExpTableData* row = LevelRow(level); row && newExp >= row->unitExp && LevelRow(level + 1); row = LevelRow(level)) {
        TargetExp += 1.f;
        ++level;
        ++m_nLvUpLeft;
    }
    // At the table's end the bar ends full.
    const ExpTableData* row = LevelRow(level);
    // The row is null only when the hero's starting level has no usable one, since the loop never
    // steps onto such a level. The bar then fills once with no level-up.
    TargetExp += row ? row->get_UnitExpPer(newExp) : 1.f;
    UpdateFlag = true;
    if (tk::TextMesh* text = m_getExp.get()) text->setText(StringFormat(TextData::StatInfoText[4], newExp - stored) + "E");
}

float StageClear_IconObj::Interpolated() const {
    // RunTime covers the whole gain, not one level, so passing three levels takes as long as
    // passing none.
    const float t = std::clamp(RunTime, 0.f, 1.f);
    // Exact at both ends: a level finished exactly reaches 1 and shows its level-up.
    return t >= 1.f ? TargetExp : PreExp + (TargetExp - PreExp) * t;
}

void StageClear_IconObj::ShowBar(float value) {
    tk::ProgressBar* bar = m_ExpBar.get();
    if (!bar) return;
    bar->setValue(value);
    if (tk::Sprite* fill = bar->foreground(); fill && fill->object()) fill->object()->SetActive(value >= 0.01f);
}

void StageClear_IconObj::Update() {
    // With PreExp 0.4 and TargetExp 2.3, level ends are passed at RunTime of about 0.32 and 0.77,
    // and the bar stops at 0.3.
    if (UpdateFlag) {
        RunTime += eng::Engine::instance().deltaTime() * RunSpeed;
        CurrentExp = Interpolated();
        // A long frame may pass several level ends: each one counts.
        while (CurrentExp >= 1.f && m_nLvUpLeft > 0) {
            // RunTime is kept while the finished bar is taken off the target, so the fill still
            // ends at RunTime 1. The m_nLvUpLeft test in the loop matters for a bar that ends full
            // at the last level: without it, the bar would drop to empty and show a level the
            // table lacks.
            PreExp = 0.f;
            TargetExp -= 1.f;
            --m_nLvUpLeft;
            LvUpEffect();
            CurrentExp = Interpolated();
        }
        ShowBar(CurrentExp);
    }
    // Tested after drawing, so the last frame has already shown the exact target.
    if (RunTime >= 1.f) UpdateFlag = false;
}

void StageClear_IconObj::LvUpEffect() {
    // The shown level is counted here because the account's record still holds the level from
    // before the battle.
    ++m_ShowLv;
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->set_Level(m_ShowLv);
    eng::Object* mark = m_LvUp.get();
    if (!mark) return;
    mark->SetActive(true);
    // A further level-up starts the pop and its wait over: the mark never pulses twice.
    if (m_pulseWait) StopRoutine(m_pulseWait);
    m_pulseWait = 0;
    if (MoveScale* pulse = m_pulse.get()) {
        // Disabled before being destroyed, so the old pulse stops scaling the mark while the new
        // pop plays.
        pulse->setEnabled(false);
        eng::Object::Destroy(pulse);
    }
    m_pulse.reset();
    tk::ScaleTo::Play(mark, eng::Vector3::zero(), eng::Vector3::one(), kLvUpPopTime, tk::ValueCurve::Spring);
    m_pulseWait = StartRoutine(PulseLater());
}

eng::Routine StageClear_IconObj::PulseLater() {
    // The wait (0.6 s) outlasts the pop (0.5 s); if they overlapped, both would set the mark's
    // scale.
    co_await eng::WaitSeconds(kPulseWait);
    // Cleared so that the next LvUpEffect does not try to stop a routine that is already past its
    // wait.
    m_pulseWait = 0;
    eng::Object* mark = m_LvUp.get();
    if (!mark) co_return;
    MoveScale* pulse = mark->AddComponent<MoveScale>();
    pulse->set_Scale(1.f, 1.1f, 0.5f);
    m_pulse = pulse;
}

void StageClear_IconObj::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}
