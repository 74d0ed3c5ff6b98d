/*
 * Builds the widget's nodes, finds them again by name and writes its title and counter.
 * BuildAutoRetryUI makes the child nodes first and attaches the component last, so Bind has
 * something to find. On each showing OnEnable binds, lays out the title the first time and then
 * refreshes the counter. The stop button opens a choice popup, whose answer comes back to
 * AutoEndResult.
 */
#include "ui/AutoRetryUI.h"
#include "ui/ScreenParts.h"

#include <cmath>
#include <string>

#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"

using hudlookup::Part;

int AutoRetryUI::LimitOf(DungeonType type) {
    switch (type) {
        case DungeonType::Elite: return DefineClass::MAX_ELITENUM;
        case DungeonType::CaptureDungeon: return DefineClass::MAX_CAPTURECNT;
        case DungeonType::TribeDungeon: return DefineClass::MAX_TRIBEENTERNUM;
        case DungeonType::Elba: return 30;
        // DungeonType::Normal, the initial type of the widget, lands here too; 20 is also what
        // maxRetryCount starts with.
        default: return 20;
    }
}

void AutoRetryUI::Bind() {
    // The lookups run once, so the nodes must exist under these exact names before the first call.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_AutoBtn = r->Find("m_AutoBtn");
    m_AutoRetryTitleText = Part<TextLabel>(r, "m_AutoRetryTitleText");
    m_AutoRetryCountText = Part<tk::TextMesh>(r, "m_AutoRetryCountText");
    m_BackImg = Part<tk::Sprite>(r, "m_BackImg");
    m_LeftWing = r->Find("m_LeftWing");
    m_RightWing = r->Find("m_RightWing");
}

void AutoRetryUI::Awake() {
    Bind();
    if (auto* t = m_AutoBtn ? m_AutoBtn->GetComponent<tk::TouchItem>() : nullptr) {
        // Hooked in Awake and not in OnEnable, which runs at every showing and would add the click
        // again.
        t->AddClick(ui::Reply(this, &AutoRetryUI::AutoBtnUI));
    }
}

void AutoRetryUI::setTitle() {
    // The screen manager's layout is made before the texts are read: the title is measured when
    // the widget first shows.
    if (m_bTitled) return;
    m_bTitled = true;
    if (m_AutoRetryTitleText) m_AutoRetryTitleText->setText(TextData::StageUIText.get(62));
    // Uses the limit held so far; OnEnable calls set_AutoRetryCount right after, which works out
    // the current one.
    if (m_AutoRetryCountText)
        m_AutoRetryCountText->setText(CsFormat("({0}/{1})", {GameData::nAutoRetryCount, maxRetryCount}));
    // Measured after setText, so it is the width of the new title. A width of 200 gives a plate
    // 350 wide and wings at x -130 and 130.
    const float w = m_AutoRetryTitleText ? m_AutoRetryTitleText->GetWidthSize() : 0.f;
    if (m_BackImg) {
        m_BackImg->setWidth(int(std::lround(w + 150.f)));
        m_BackImg->setHeight(int(std::lround(77.4f)));
    }
    if (m_LeftWing) {
        m_vWingLocalPos = m_LeftWing->transform().localPosition();
        m_vWingLocalPos.x = -30.f - w / 2.f;
        m_LeftWing->transform().setLocalPosition(m_vWingLocalPos);
        if (m_RightWing) {
            // The right wing mirrors x and takes y and z from the left one.
            m_vWingLocalPos.x = w / 2.f + 30.f;
            m_RightWing->transform().setLocalPosition(m_vWingLocalPos);
        }
    }
}

void AutoRetryUI::OnEnable() {
    Bind();
    setTitle();
    set_AutoRetryCount();
}

// The text does not follow its sources: call this after changing nowDungeonType or the retry
// count. It binds first, so it also works before the first showing.
void AutoRetryUI::set_AutoRetryCount() {
    Bind();
    maxRetryCount = LimitOf(nowDungeonType);
    if (m_AutoRetryCountText)
        m_AutoRetryCountText->setText(CsFormat("({0}/{1})", {GameData::nAutoRetryCount, maxRetryCount}));
}

void AutoRetryUI::AutoBtnUI() {
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::StageUIText.get(63), ui::Reply(this, &AutoRetryUI::AutoEndResult)));
}

void AutoRetryUI::AutoEndResult(PopResult result, const PopupParam&) {
    // With any other answer auto retry simply goes on.
    if (result == PopResult::Yes) UIManager::instance().stop_AutoRetry();
}

AutoRetryUI* BuildAutoRetryUI(eng::Object* root) {
    using tk::Layouts;
    // The plate size and the wings' x are only starting values; setTitle replaces them.
    Layouts::SpriteNode(root, "m_BackImg", "AutoRetry_Back", {0.f, 0.f, 1.f}, 300, 77);
    eng::Object* title = Layouts::Caption(root, "m_AutoRetryTitleText", {0.f, 12.f, -1.f});
    if (auto* mesh = title->GetComponent<tk::TextMesh>()) mesh->setFontSize(24);
    title->AddComponent<TextLabel>();
    Layouts::Caption(root, "m_AutoRetryCountText", {0.f, -18.f, -1.f});
    Layouts::SpriteNode(root, "m_LeftWing", "AutoRetry_WingL", {-120.f, 0.f, -1.f}, 40, 60);
    Layouts::SpriteNode(root, "m_RightWing", "AutoRetry_WingR", {120.f, 0.f, -1.f}, 40, 60);
    Layouts::Button(root, "m_AutoBtn", {0.f, -60.f, -1.f}, 120.f, 40.f, "ButtonText_AutoStop");
    root->SetActive(false);  // shown by the retry switches alone
    return root->AddComponent<AutoRetryUI>();
}
