/*
 * Builds the new-best-rank popup in code and fills it with numbers from the arena manager. A
 * static initialiser hands the registration function to AddScreenLayouts, and that function ties
 * the builder to the popup's layout path. The builder names the nodes and attaches the control;
 * initPopUp later finds the parts by those same names, so a rename has to be made in both places.
 * Ranks and reward are read once, on opening, so RankBattleManager must already hold the fight's
 * outcome.
 */
#include "modes/arena/screens/RankBestPopControl.h"

#include <cstdlib>
#include <string>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/screens/ScreenLayouts.h"

void RankBestPopControl::initPopUp(std::optional<PopupData> popupData) {
    // The data is moved into the base here, so popupData must not be read below this line.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_OkBtn = ui::Part<tk::TouchItem>(root, "m_OkBtn");
    ui::Bind(m_OkBtn, this, [](RankBestPopControl& s) { s.TouchOkButton(); });
    // names and labels are paired by index: a label added to one array needs its name at the same
    // position in the other.
    const char* names[] = {"nowRankNumTitle", "beforRankNumTitle", "rewardTitle", "rewardInfo",
                           "nowRankNum",      "beforRankNum",      "rewardNumText"};
    eng::Ref<tk::TextMesh>* labels[] = {&nowRankNumTitle, &beforRankNumTitle, &rewardTitle, &rewardInfo,
                                        &nowRankNum,      &beforRankNum,      &rewardNumText};
    for (size_t i = 0; i < std::size(names); ++i) *labels[i] = ui::Part<tk::TextMesh>(root, names[i]);

    ui::SetText(nowRankNumTitle, TextData::GlovalText.get(18));
    ui::SetText(beforRankNumTitle, TextData::GlovalText.get(17));
    ui::SetText(rewardTitle, TextData::GlovalText.get(19));
    ui::SetText(rewardInfo, TextData::PopUpText.get(59));
    const RankBattleManager& arena = RankBattleManager::instance();
    const int32_t now = arena.myRankData().RkNum;
    ui::SetText(nowRankNum, std::to_string(now));
    // The mask drops the high byte of the stored value: 0x0200000F becomes 15.
    const int32_t before = arena.beforeTopRankIndex() & kRankMask;
    // The text takes the old best and the distance to the new rank: before 20 and now 12 give 20
    // and 8.
    ui::SetText(beforRankNum, TextData::FormatText(TextData::StatInfoText[14], before, std::abs(now - before)));
    ui::SetText(rewardNumText, TextData::FormatText(TextData::StatInfoText[6], arena.rewardGoBell()));
}

namespace {

eng::Object* BuildRankBestPopup() {
    using tk::Layouts;
    eng::Object* root = Layouts::Node(nullptr, "RankBestPopUp");
    auto* back = Layouts::Node(root, "Back", {0.f, 0.f, 1.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(520, 400);
    Layouts::Label(root, "nowRankNumTitle", {-110.f, 130.f, -1.f});
    Layouts::Label(root, "nowRankNum", {90.f, 130.f, -1.f});
    Layouts::Label(root, "beforRankNumTitle", {-110.f, 70.f, -1.f});
    Layouts::Label(root, "beforRankNum", {90.f, 70.f, -1.f});
    Layouts::Label(root, "rewardTitle", {-110.f, 10.f, -1.f});
    Layouts::SpriteNode(root, "RewardIcon", "CommonIcon_2", {50.f, 10.f, -1.f}, 36, 36);
    Layouts::Label(root, "rewardNumText", {110.f, 10.f, -1.f});
    Layouts::Label(root, "rewardInfo", {0.f, -60.f, -1.f});
    Layouts::Button(root, "m_OkBtn", {0.f, -140.f, -1.f}, 180.f, 64.f, "ButtonText_OK");
    // Added last, so the control joins a tree that already has its parts.
    root->AddComponent<RankBestPopControl>();
    return root;
}

}  // namespace

void RegisterRankBestPopupLayout() {
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::RankBestPopUp), &BuildRankBestPopup);
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("arena/RankBestPopUp", &RegisterRankBestPopupLayout);
}  // namespace
