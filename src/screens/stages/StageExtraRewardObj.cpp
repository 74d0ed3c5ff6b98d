/*
 * Places a reward chest beside its stage marker and keeps its look in step with the account.
 * set_IconPos ties it to a stage, finds the reward row and sets the position, then refresh_State
 * hides the chest or passes on to set_ClearState for the open or closed look. A touch only opens
 * the popup, so the chest changes after a claim when refresh_State is called again.
 */
#include "screens/stages/StageExtraRewardObj.h"

#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"

namespace {

using tk::Layouts;
using ui::Show;

eng::Object* BuildChest() {
    eng::Object* root = eng::Object::Create("StageExtraReward");
    Layouts::Button(root, StageExtraRewardObj::kBtn, {0, 0, -2}, 64, 64);
    Layouts::SpriteNode(root, StageExtraRewardObj::kOpenImg, "WorldMap_BoxOpen", {}, 56, 56);
    Layouts::SpriteNode(root, StageExtraRewardObj::kCloseImg, "WorldMap_BoxClose", {}, 56, 56);
    // The arrow image hangs 40 below a node at the chest's centre, so turning the node swings the
    // image around the chest.
    eng::Object* arrow = Layouts::Node(root, StageExtraRewardObj::kArrow);
    Layouts::SpriteNode(arrow, "Img", "WorldMap_BoxArrow", {0, -40, 0}, 20, 16);
    Layouts::Node(root, StageExtraRewardObj::kOpenEffect)->SetActive(false);
    root->AddComponent<StageExtraRewardObj>();
    return root;
}

}  // namespace

void StageExtraRewardObj::RegisterLayout() { Layouts::RegisterDefault(kLayout, &BuildChest); }

void StageExtraRewardObj::Awake() { Bind(); }

void StageExtraRewardObj::Bind() {
    // Awake and set_IconPos both come here; the flag keeps the touch handler from being bound
    // twice.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_Btn = ui::Optional<tk::TouchItem>(root, kBtn);
    m_OpenImg = ui::Optional<eng::Object>(root, kOpenImg);
    m_CloseImg = ui::Optional<eng::Object>(root, kCloseImg);
    m_ArrowRotateTr = ui::Optional<eng::Object>(root, kArrow);
    m_OpenEffect = ui::Optional<eng::Object>(root, kOpenEffect);
    if (tk::TouchItem* b = m_Btn.get()) {
        ui::Bind(b, this, &StageExtraRewardObj::ExtraRewardBtnUI);
    }
}

void StageExtraRewardObj::set_IconPos(int32_t stageIndex) {
    Bind();
    m_nStageIndex = stageIndex;
    TableDataManager& tables = TableDataManager::instance();
    m_StageExtraRewardTable = tables.get_StageExtraReward(stageIndex);
    if (!m_StageExtraRewardTable) {
        // A stage without a reward row has no chest. This class only hides the object and never
        // shows it again, so that is up to the owner.
        object()->SetActive(false);
        return;
    }
    // A CtAtk chest keeps the position and arrow angle it already has.
    if (m_StageExtraRewardTable->dungeonType() != DungeonType::CtAtk) {
        const StageTableData* stage = tables.get_StageTableData(stageIndex);
        // Normal stages, and those without a stage row, use the small gap; other types use the
        // larger one.
        const float gap = float(stage && stage->stageType() != StageType::Normal ? m_nMidGapSize : m_nSmallGapSize);
        float x = 0, y = 0, angle = 0;
        switch (m_StageExtraRewardTable->uiDir()) {
            case ExtraRewardDir::Top: y = gap; break;
            case ExtraRewardDir::Right: x = gap; angle = 270; break;
            case ExtraRewardDir::Bottom: y = -gap; angle = 180; break;
            case ExtraRewardDir::Left: x = -gap; angle = 90; break;
            default: break;
        }
        // The angle turns the arrow back toward the marker. A chest on the right of a non-Normal
        // stage sits at (130, 0, -10), and 270 degrees moves its arrow from below the chest to its
        // left.
        if (eng::Object* arrow = m_ArrowRotateTr.get()) arrow->transform().setLocalEulerAngles({0, 0, angle});
        m_vPos = {x, y, -10};
        object()->transform().setLocalPosition(m_vPos);
    }
    refresh_State();
    if (tk::TouchItem* b = m_Btn.get()) TutoManager::instance().BtnAdd(kTutoIdBase + stageIndex, b->object());
}

void StageExtraRewardObj::refresh_State() {
    UserMain& user = UserMain::instance();
    // The claim is tested before the stars: a claimed stage may still have stars and would
    // otherwise show an open chest.
    if (!m_StageExtraRewardTable || user.get_StageExtraReward(m_nStageIndex)) {
        object()->SetActive(false);
        return;
    }
    set_ClearState(user.get_StageStarNum(m_nStageIndex) > 0);
}

void StageExtraRewardObj::set_ClearState(bool cleared) {
    // True means the stage has a star and the reward can be claimed, not that it has been.
    m_bClear = cleared;
    Show(m_OpenEffect, cleared);
    Show(m_OpenImg, cleared);
    Show(m_CloseImg, !cleared);
}

void StageExtraRewardObj::ExtraRewardBtnUI() {
    PopupData data(PopupType::Notice, std::string());
    // The stage index is all the popup is given to tell which chest was touched.
    data.set_Object(m_nStageIndex);
    PopUpManager::instance().addPopDialog(PopUpUI::StageExtraRewardPopup, std::move(data));
}
