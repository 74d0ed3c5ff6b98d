/*
 * Shows which enemies wait in a stage, with the boss apart from the others. initPopUp takes the
 * stage index from the popup data, finds the stage row and lets set_EnemyList have the icons made
 * by the stageenemies helpers. The icons of the ordinary enemies are held in m_aEnemyList until
 * Release hands them back.
 */
#include "screens/stages/StgEnemyLstPopup.h"

#include <algorithm>
#include <any>
#include <string>

#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "screens/stages/StageEnemyList.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

using tk::Layouts;

// The boss on the left, the others two by two on the right, under the stage's name.
eng::Object* BuildPopup() {
    // Node names equal the names initPopUp looks up, so both have to change together. BackCloseBtn
    // is far larger than the 460 by 420 panel, so a touch beside the panel closes the popup too.
    eng::Object* root = eng::Object::Create("StgEnemyLstPopup");
    Layouts::Button(root, "BackCloseBtn", {0.f, 0.f, 1.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "CommonBG_Popup", {0.f, 0.f, 0.5f}, 460, 420);
    FittingLabel(root, "m_StageTitle", {0.f, 175.f, -1.f}, 360);
    Layouts::Label(root, "m_EnemyInfoText", {0.f, 135.f, -1.f});
    Layouts::Node(root, "m_BossIconTr", {-110.f, -10.f, -1.f});
    Layouts::Node(root, "m_EnemyTr", {90.f, -10.f, -1.f});
    Layouts::Button(root, "CloseBtn", {205.f, 185.f, -2.f}, 50.f, 50.f, "Common_Close");
    root->AddComponent<StgEnemyLstPopup>();
    return root;
}

}  // namespace

void StgEnemyLstPopup::RegisterLayout() { Layouts::Register(PopUpManager::LayoutPath(kPopUpUI), &BuildPopup); }

void StgEnemyLstPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_StageTitle = ui::Part<TextReSize>(root, "m_StageTitle");
    m_EnemyInfoText = ui::Part<tk::TextMesh>(root, "m_EnemyInfoText");
    m_BossIconTr = ui::Part<eng::Object>(root, "m_BossIconTr");
    m_EnemyTr = ui::Part<eng::Object>(root, "m_EnemyTr");
    CloseBtn = ui::Part<tk::TouchItem>(root, "CloseBtn");
    BackCloseBtn = ui::Part<tk::TouchItem>(root, "BackCloseBtn");
    int32_t stage = 0;
    // A missing payload, or one that is not exactly an int32_t, leaves the index at 0 and the
    // lookup runs with that.
    if (m_pPopupData)
        if (const int32_t* index = std::any_cast<int32_t>(&m_pPopupData->popupObj())) stage = *index;
    m_StageData = TableDataManager::instance().get_StageTableData(stage);
    // Both close buttons are bound before the check for the stage row, so a popup that stays empty
    // can still be closed.
    ui::Bind(CloseBtn, this, [](StgEnemyLstPopup& s) { s.Release(); });
    ui::Bind(BackCloseBtn, this, [](StgEnemyLstPopup& s) { s.Release(); });
    if (!m_StageData) {
        platform::Log::Error("StgEnemyLstPopup: stage " + std::to_string(stage) + " has no stage row");
        return;
    }
    if (TextReSize* title = m_StageTitle.get()) title->setText(m_StageData->stageName());
    ui::SetText(m_EnemyInfoText, TextData::StageUIText.get(46));
    set_EnemyList();
}

// Dereferences m_StageData, so it may run only after initPopUp has found a stage row. If no boss
// icon is made, m_BossIconObj keeps its value.
void StgEnemyLstPopup::set_EnemyList() {
    if (FreeCompanyMonIcon* boss = stageenemies::MakeBossIcon(*m_StageData, m_BossIconTr.get())) m_BossIconObj = boss;
    stageenemies::MakeMonIcons(*m_StageData, m_EnemyTr.get(), m_aEnemyList);
}

void StgEnemyLstPopup::Release() {
    PopupControl::Release();
    // Goes from the last icon to the first and skips references whose icon is already gone. The
    // list is emptied afterwards, so another call finds no icons to release twice.
    for (auto it = m_aEnemyList.rbegin(); it != m_aEnemyList.rend(); ++it)
        if (Item_IconObj* icon = it->get()) icon->Release();
    m_aEnemyList.clear();
}
