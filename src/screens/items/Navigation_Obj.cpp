/*
 * Fills one row that names a source of an item, and takes the player there on a click. A set_
 * method binds the layout's parts, stores its source, chooses the active or the locked picture,
 * writes the name and hooks the matching event to the enter button. That event later reads the
 * stored source, closes the open UI and opens the target screen. Anything the target needs beyond
 * its screen type is left in GameData or passed through LobbyShopLink.
 */
#include "screens/items/Navigation_Obj.h"

#include <memory>

#include "data/rows/EconomyTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/WorldUIData.h"
#include "screens/items/LobbyShopLink.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

namespace {

// Closing comes before opening: in the other order the new screen would be dismissed with the
// rest.
void Leave(UI_InfoType target) {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.addUIMenu(target);
}

}  // namespace

void Navigation_Obj::Awake() { Bind(); }

void Navigation_Obj::Bind() {
    // Awake and the fills both call this, so a fill also works on a row whose Awake has not run
    // yet.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    if (eng::Object* b = root->Find("m_Btn_StageEnter")) m_Btn_StageEnter = b->GetComponent<tk::TouchItem>();
    m_StageActive = root->Find("m_Btn_StageEnter/StageActive");
    m_StageLock = root->Find("m_Btn_StageEnter/StageLock");
    if (eng::Object* n = root->Find("StageName")) m_StageName = n->GetComponent<tk::TextMesh>();
    m_Back = root->Find("Back");
}

bool Navigation_Obj::active() const { return m_StageActive && m_StageActive->activeSelf(); }

void Navigation_Obj::SetActive(bool active) {
    if (m_StageActive) m_StageActive->SetActive(active);
    if (m_StageLock) m_StageLock->SetActive(!active);
}

template <class F>
void Navigation_Obj::OnEnter(F handler) {
    // The handler is a member function pointer, so this one helper serves the four events; the
    // click runs it on this row.
    if (m_Btn_StageEnter) m_Btn_StageEnter->AddClick([this, handler] { (this->*handler)(); });
}

void Navigation_Obj::set_StageData(const StageData& stage) {
    Bind();
    m_StageData = stage;
    m_StageTableData = TableDataManager::instance().get_StageTableData(stage.stageIndex());
    // The check gets a copy of its own, so m_StageData and the caller's stage stay as given
    // whatever it does to its argument.
    StageData probe = stage;
    SetActive(UserMain::instance().check_EnterStage(probe));
    if (m_StageTableData && m_StageName) {
        // Stays -1 for a dungeon type without a caption here, and the name label then keeps its
        // text.
        int kind = -1;
        const TextTable* table = &TextData::StageUIText;
        switch (m_StageTableData->dungeonType()) {
            case DungeonType::Normal: kind = 5; break;
            case DungeonType::Elite: kind = 6; break;
            case DungeonType::CaptureDungeon:
                // This index belongs to GuildUIText, so the table has to be switched together with
                // it.
                kind = 121;
                table = &TextData::GuildUIText;
                break;
            default: break;
        }
        if (kind >= 0)
            m_StageName->setText(TextData::FormatText(TextData::StatInfoText[0], m_StageTableData->stageName(), table->get(kind)));
    }
    OnEnter(&Navigation_Obj::StageEnterEvent);
}

void Navigation_Obj::set_DungeonData(DungeonType type) {
    Bind();
    m_DungeonType = type;
    const bool equip = type == DungeonType::Equip;
    // Only Equip can be active: level 14 shows the lock, level 15 the active picture. Other types
    // stay locked and keep the label's text.
    SetActive(equip && UserMain::instance().playerLv() >= kEquipDungeonLevel);
    if (equip && m_StageName) m_StageName->setText(TextData::PopUpText.get(74));
    OnEnter(&Navigation_Obj::DungeonEnterEvent);
}

void Navigation_Obj::set_ShopData(ShopType type) {
    Bind();
    m_ShopType = type;
    const ShopTableData* row = TableDataManager::instance().get_ShopTableData(type);
    // A shop without a table row counts as closed.
    SetActive(row && row->check_ShopOpen());
    if (m_StageName)
        m_StageName->setText(TextData::FormatText(TextData::UnitUIText.get(37), TextData::ShopTypeText.get(static_cast<int>(type))));
    OnEnter(&Navigation_Obj::ShopEnterEvent);
}

void Navigation_Obj::set_CustomizeData(MoneyType itemType, int32_t index) {
    Bind();
    m_CustomType = itemType;
    m_CustomIDX = index;
    // Two pairs are known: index 51 is active while the VIP points are 0, index 0 once stage 68
    // has a star. Another pair leaves look and name alone.
    if (itemType == MoneyType::SoStn && index == 51) {
        SetActive(UserMain::instance().VIPPoint() == 0);
        if (m_StageName) m_StageName->setText(TextData::UnitUIText.get(38));
    } else if (itemType == MoneyType::SoStn && index == 0) {
        SetActive(UserMain::instance().get_StageStarNum(kCustomizeStage) > 0);
        if (m_StageName) m_StageName->setText(TextData::UnitUIText.get(39));
    }
    OnEnter(&Navigation_Obj::CustomizeEvent);
}

void Navigation_Obj::set_Back(int32_t index) {
    Bind();
    if (m_Back) m_Back->SetActive(index % 2 == 0);
}

void Navigation_Obj::StageEnterEvent() {
    if (!m_StageData) return;
    const int32_t stageIndex = m_StageData->stageIndex();
    // Leave passes on nothing but a screen type, so the chosen stage travels in GameData and must
    // be written before it.
    GameData::SelRequestData.reset();
    GameData::SelectStage = StageData(stageIndex);
    GameData::WorldUIData = std::make_shared<::WorldUIData>(WorldOpenType::DropPos, stageIndex);
    // The table row decides when there is one, else the stage record itself. Anything but Normal
    // opens EliteWorld.
    const bool normal = m_StageTableData ? m_StageTableData->dungeonType() == DungeonType::Normal
                                         : m_StageData->dungeonType() == DungeonType::Normal;
    Leave(normal ? UI_InfoType::NormalWorld : UI_InfoType::EliteWorld);
}

void Navigation_Obj::DungeonEnterEvent() { Leave(UI_InfoType::EquipDungeon); }

void Navigation_Obj::ShopEnterEvent() {
    // Without a hook the shop screen opens with no shop type given; with one, the hook gets the
    // type and does the opening.
    if (!LobbyShopLink::open) return Leave(UI_InfoType::LobbyShopUI);
    UIManager::instance().Dismiss_AllUI();
    LobbyShopLink::open(m_ShopType);
}

void Navigation_Obj::CustomizeEvent() {
    if (m_CustomType != MoneyType::SoStn || !UserMain::instance().check_GachaOpen()) return;
    Leave(UI_InfoType::GachaUI);
}

void RegisterNavigationLayout() {
    tk::Layouts::RegisterDefault(Navigation_Obj::kLayout, [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("Navigation_Obj");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 500, 76);
        Layouts::Label(root, "StageName", {-60.f, 0.f, -1.f});
        eng::Object* enter = Layouts::Button(root, "m_Btn_StageEnter", {190.f, 0.f, -1.f}, 100.f, 60.f);
        Layouts::SpriteNode(enter, "StageActive", "Common_BtnGo", {0.f, 0.f, -1.f}, 100, 60);
        Layouts::SpriteNode(enter, "StageLock", "Common_BtnLock", {0.f, 0.f, -1.f}, 100, 60)->SetActive(false);
        // Added after the nodes: Bind looks them up a single time, so a node made after that would
        // stay unbound.
        root->AddComponent<Navigation_Obj>();
        return root;
    });
}
