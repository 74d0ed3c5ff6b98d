/*
 * Builds the alchemy viewer's layout: the shared party parts from BuildPartyAlchemyParts, then a
 * row of buttons, with the UI_RankAlchemyInfo component put on the finished root.
 */
#include "modes/arena/screens/UI_RankAlchemyInfo.h"

#include <string>

#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

eng::Object* BuildPanel() {
    eng::Object* root = Layouts::Node(nullptr, "UI_RankAlchemyInfo");
    BuildPartyAlchemyParts(root, -320.f);
    // The bound is inclusive: 0 to 4 are heroes at x -380, -270, -160, -50 and 60, and 5 is the
    // party button, set apart at 280.
    for (int i = 0; i <= UI_RankAlchemyInfo::kHeroes; ++i) {
        const bool party = i == UI_RankAlchemyInfo::kPartyButton;
        const float x = party ? 280.f : -380.f + 110.f * float(i);
        eng::Object* b = Layouts::Button(root, "BtnUnit" + std::to_string(i), {x, 150.f, -1.f}, 96.f, 96.f);
        Layouts::SpriteNode(b, "Bg", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 96, 96);
        if (party) Layouts::SpriteNode(b, "Icon", "Alchemy_option_0", {0.f, 0.f, -0.5f}, 56, 56);
    }
    root->AddComponent<UI_RankAlchemyInfo>();
    return root;
}

}  // namespace

void RegisterRankAlchemyInfoLayout() { Layouts::Register(UI_RankAlchemyInfo::kLayout, &BuildPanel); }

namespace {
const bool kLayoutsAdded = AddScreenLayouts("arena/UI_RankAlchemyInfo", &RegisterRankAlchemyInfoLayout);
}  // namespace
