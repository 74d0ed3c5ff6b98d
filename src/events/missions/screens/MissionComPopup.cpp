/*
 * Shows a banner for one completed mission and then takes it away. Data enters through initPopUp,
 * which reads the mission index from the popup data, fills text and icon from the mission table
 * and hands over to BringIn for the opening animation. From then on Update drives it, adding up
 * frame time until a touch or the time limit leads to closeUI, which leaves through the base
 * class's TouchOkButton. The layout registered at the end has to create the node names that
 * initPopUp looks up.
 */
#include "events/missions/screens/MissionComPopup.h"

#include <any>

#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/missions/MissionData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

void MissionComPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(popupData);
    eng::Object* r = object();
    m_BackPopSliced = ui::Part(r, "BackPopSliced");
    m_GetItemTr = ui::Part(r, "GetItemTr");
    m_MissionText = ui::Part<tk::TextMesh>(r, "MissionText");
    m_HelpText = ui::Part<tk::TextMesh>(r, "HelpText");
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a payload
    // that is not an int32_t leaves nMissionIDX at 0.
    if (popupData)
        if (const auto* index = std::any_cast<int32_t>(&popupData->popupObj())) nMissionIDX = *index;
    const MissionTableData* table = TableDataManager::instance().get_MissionTableData(nMissionIDX);
    const std::string* text = table ? table->missionText() : nullptr;
    ui::SetText(m_MissionText, text ? *text : std::string());
    ui::SetText(m_HelpText, TextData::PopUpText.get(49));
    if (table && table->moneyType() != MoneyType::None) {
        if ((m_ItemIcon = UIManager::instance().MakeItemIconObj(m_GetItemTr.get(), {0.f, 0.f, 0.f}))) {
            m_ItemIcon->transform().setLocalScale(eng::Vector3::one());
            m_ItemIcon->set_IconData(table->moneyType(), table->rewardIdx());
            // Holds until BringIn, called below, replaces it with the mission's rewardAmount.
            m_ItemIcon->set_HaveNum(table->rewardNum());
        }
    }
    // Flat from the start, at the same scale the tween in BringIn begins with, so the panel does
    // not appear at full height first.
    if (eng::Object* back = m_BackPopSliced.get()) back->transform().setLocalScale({1.f, 0.f, 1.f});
    BringIn();
}

void MissionComPopup::BringIn() {
    object()->SetActive(true);
    // The clear-ticket mission gives as many tickets as the player's VIP level allows.
    if (m_ItemIcon) m_ItemIcon->set_HaveNum(MissionData(nMissionIDX).rewardAmount());
    if (eng::Object* back = m_BackPopSliced.get())
        tk::ScaleTo::Play(back, {1.f, 0.f, 1.f}, eng::Vector3::one(), kOpenSeconds, tk::ValueCurve::Spring);
}

void MissionComPopup::Update() {
    PopupControl::Update();
    // Without this check the time limit would still be exceeded on the next frame and closeUI
    // would run again.
    if (m_bClosing) return;
    m_fRunTime += eng::Engine::instance().deltaTime();
    const eng::Input& input = eng::Input::instance();
    bool touched = input.GetMouseButtonDown(0);
    for (const eng::Touch& t : input.touches()) touched = touched || t.phase == eng::TouchPhase::Began;
    // An early touch is dropped, not remembered: one that begins at 0.4 seconds does nothing, and
    // a new one has to begin after m_fClickTime.
    if (m_fRunTime > m_fClickTime && touched) {
        closeUI();
    } else if (m_fRunTime > m_fCloseTime) {
        closeUI();
    }
}

void MissionComPopup::closeUI() {
    m_bClosing = true;
    TutoManager::instance().SetMissionPopupCloseNext();
    TouchOkButton();
}

void MissionComPopup::Release() {
    // The icon goes before the base class releases the popup, and clearing the reference makes a
    // repeated Release skip it.
    if (m_ItemIcon) {
        m_ItemIcon->Release();
        m_ItemIcon = nullptr;
    }
    PopupControl::Release();
}

// ---------------------------------------------------------------- layout

void RegisterMissionComPopupLayout() {
    using tk::Layouts;
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::MissionComPopup), [] {
        eng::Object* root = eng::Object::Create("MissionComPopup");
        root->transform().setLocalPosition({0.f, 250.f, 0.f});
        Layouts::SpriteNode(root, "BackPopSliced", "Common_PopupBack", {0.f, 0.f, 1.f}, 640, 130);
        Layouts::Node(root, "GetItemTr", {-240.f, 0.f, -1.f});
        Layouts::Label(root, "MissionText", {-170.f, 20.f, -1.f});
        Layouts::Label(root, "HelpText", {-170.f, -25.f, -1.f});
        root->AddComponent<MissionComPopup>();
        return root;
    });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("events/MissionComPopup", &RegisterMissionComPopupLayout);
}  // namespace
