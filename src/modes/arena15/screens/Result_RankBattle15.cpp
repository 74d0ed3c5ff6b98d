/*
 * Fills the result screen from RankBattle15Manager each time it comes in, while the parts are
 * looked up on the first showing only. Reward icons do not outlive a showing: they are released
 * before a refill and again when the window closes. The OK button and the back key share one exit,
 * which moves the battle state and then the main state. The builder at the end makes the tree
 * whose node names the lookup relies on.
 */
#include "modes/arena15/screens/Result_RankBattle15.h"

#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "events/missions/MissionManager.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

void Result_RankBattle15::BringIn() {
    UIBase::BringIn();
    eng::Object* root = object();
    // The part names and the "PointObj/" prefix must match the tree made by BuildResult, or the
    // reference stays without its part.
    if (!m_bInit) {
        m_bInit = true;
        m_resultSprite = ui::Part<tk::Sprite>(root, "m_resultSprite");
        m_winShowObjs = {ui::Part(root, "PointObj/m_winShowObj0"), ui::Part(root, "PointObj/m_winShowObj1")};
        for (size_t i = 0; i < m_RoundResult.size(); ++i)
            m_RoundResult[i] = ui::Part<tk::Sprite>(root, "m_RoundResult" + std::to_string(i));
        m_getPoint = ui::Part<tk::TextMesh>(root, "PointObj/m_getPoint");
        m_DropItemTr = ui::Part(root, "m_DropItemTr");
        m_Btn_Ok = ui::Part<tk::TouchItem>(root, "m_Btn_Ok");
    }
    const RankBattle15Manager& arena = RankBattle15Manager::instance();
    // One class serves both window types, so the type it was opened as picks the picture, not the
    // round marks below.
    if (tk::Sprite* s = m_resultSprite.get())
        s->setSpriteName(uiInfoType() == UI_InfoType::RankBattle15Win ? "WinTextImg" : "LoseTextImg");
    for (size_t i = 0; i < m_RoundResult.size(); ++i)
        if (tk::Sprite* s = m_RoundResult[i].get()) s->setSpriteName(arena.bRoundResult[i] ? "WinTextImg" : "LoseTextImg");
    // Without rank data the total shows as 0 instead of reading through a null pointer.
    const int32_t total = arena.myRankData() ? arena.myRankData()->point() : 0;
    const int32_t gained = arena.getPoint();
    // No change and a loss share the nested text, where the change is formatted first and then put
    // beside the total. A gain of 0 leaves both marks as they are, since only a negative value
    // enters the inner block.
    if (gained < 1) {
        ui::SetText(m_getPoint, StringFormat(TextDataShared::StatInfoText[7], total,
                                             StringFormat(TextDataShared::StatInfoText[22], gained)));
        if (gained < 0) {
            if (eng::Object* arrow = m_winShowObjs[0].get()) {
                eng::Vector3 scale = arrow->transform().localScale();
                scale.y = -scale.y;
                arrow->transform().setLocalScale(scale);
            }
            ui::Show(m_winShowObjs[1], false);
        }
    } else {
        ui::SetText(m_getPoint, StringFormat(TextDataShared::StatInfoText[14], total, gained));
    }
    // Must run before the loop below, which only appends: icons from an earlier showing would
    // otherwise stay in the list beside the new ones.
    releaseIcons();
    const auto& items = arena.getItemDataList();
    const int32_t n = int32_t(items.size());
    for (int32_t i = 0; i < n; ++i) {
        // Only x differs between icons. The call reads y and z from the same field it is assigned
        // to, so they carry through the loop unchanged.
        listItemPos = get_ListItemPos(i, n);
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_DropItemTr.get(), listItemPos);
        // A reward whose icon could not be made is skipped, but its place stays empty because
        // positions count from n.
        if (!icon) continue;
        icon->set_IconData(items[size_t(i)].itemIconType(), 0);
        icon->set_HaveNum(items[size_t(i)].itemCount());
        m_GetItemList.emplace_back(icon);
    }
    ui::Bind(m_Btn_Ok, this, &Result_RankBattle15::OkBtnUI);
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    MissionManager::instance().showUIEndAlertPop();
}

// Centres the row on x = 0. With a gap of 95, three rewards stand at -95, 0 and 95, and two at
// -47.5 and 47.5.
eng::Vector3 Result_RankBattle15::get_ListItemPos(int32_t index, int32_t count) const {
    return {listGap * float(index) + listGap * 0.5f - listGap * float(count) * 0.5f, listItemPos.y, listItemPos.z};
}

void Result_RankBattle15::OkBtnUI() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

bool Result_RankBattle15::Check_BackKeyEvent() {
    OkBtnUI();
    return false;
}

void Result_RankBattle15::releaseIcons() {
    ui::ReleaseRows(m_GetItemList);
}

// Closing releases the icons too, so none wait for the next BringIn.
void Result_RankBattle15::backPopUp() {
    UIBase::backPopUp();
    releaseIcons();
}

namespace {

using tk::Layouts;

eng::Object* BuildResult() {
    eng::Object* root = eng::Object::Create("Result_RankBattle15");
    Layouts::SpriteNode(root, "Dim", "Common_Dim", {0.f, 0.f, 2.f}, 1024, 640);
    Layouts::SpriteNode(root, "m_resultSprite", "WinTextImg", {0.f, 220.f, -1.f}, 400, 150);
    // The three marks are centred at x = -220, 0 and 220, and their number must cover the size of
    // m_RoundResult.
    for (int i = 0; i < 3; ++i)
        Layouts::SpriteNode(root, "m_RoundResult" + std::to_string(i), "WinTextImg", {-220.f + 220.f * float(i), 90.f, -1.f},
                            180, 70);
    eng::Object* points = Layouts::Node(root, "PointObj", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(points, "m_winShowObj0", "CommonIcon_22", {-150.f, 0.f, 0.f}, 40, 40);
    Layouts::SpriteNode(points, "m_winShowObj1", "CommonIcon_Glow", {150.f, 0.f, 0.f}, 40, 40);
    Layouts::Label(points, "m_getPoint", {-100.f, 15.f, 0.f});
    Layouts::Node(root, "m_DropItemTr", {0.f, -120.f, -1.f});
    Layouts::Button(root, "m_Btn_Ok", {0.f, -260.f, -1.f}, 200.f, 60.f, "ButtonText_Ok");
    root->AddComponent<Result_RankBattle15>();
    return root;
}

void RegisterResultLayout() { Layouts::Register(Result_RankBattle15::kLayout, &BuildResult); }

// The initialiser hands the registration over during static initialisation, so nothing else here
// has to call it.
const bool kLayoutsAdded = AddScreenLayouts("arena15/Result_RankBattle15", &RegisterResultLayout);

}  // namespace
