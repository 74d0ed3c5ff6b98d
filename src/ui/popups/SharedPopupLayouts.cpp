// Layouts of the shared popups and the rule screen. Positions are in the popup's own units, the
// popup's origin on the screen's centre; nearer parts have lower z.
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/popups/SharedPopups.h"

namespace {

using tk::Layouts;

// Adds a child that draws one sprite at w by h units. The border of 20 on the four sides keeps the
// corners at their own size while the middle stretches, so one sprite serves panels from 560 by
// 300 to 720 by 480.
eng::Object* Sliced(eng::Object* parent, const char* name, const char* sprite, eng::Vector3 pos, int w, int h) {
    eng::Object* o = Layouts::Node(parent, name, pos);
    auto* s = o->AddComponent<tk::SlicedSprite>();
    s->setSpriteName(sprite);
    s->setBorder({20, 20, 20, 20});
    s->SetDimensions(w, h);
    return o;
}

// Returns the node and not the TextLabel, so a caller that needs a wrap width has to fetch the
// component and set maxWidth itself, as the story and rule builders do.
eng::Object* WrappingLabel(eng::Object* parent, const char* name, eng::Vector3 pos) {
    eng::Object* o = Layouts::Label(parent, name, pos);
    o->AddComponent<TextLabel>();
    return o;
}

// A vertical scroll area with its content container.
eng::Object* Scroll(eng::Object* parent, eng::Vector3 pos, float w, float h) {
    // Both names are part of the lookup paths in StoryPopUp and RuleUI ("Scroll/Content/InfoText",
    // "Scroll/Content/RuleText"); renaming one here breaks those lookups.
    return Layouts::Scroll(parent, "Scroll", "Content", pos, w, h);
}

// Places OK and the Yes/No pair on one line, though they can't be shown together: OK stands 110
// from either neighbour, less than the button width of 160, so it would overlap both. Yes and No
// are 220 apart, which leaves 60 between them. Nothing here hides the unused ones.
void ChoiceButtons(eng::Object* root, float y) {
    Layouts::Button(root, "btn_OK", {0.f, y, -1.f}, 160.f, 60.f, "ButtonText_0");
    Layouts::Button(root, "btn_Yes", {-110.f, y, -1.f}, 160.f, 60.f, "ButtonText_1");
    Layouts::Button(root, "btn_No", {110.f, y, -1.f}, 160.f, 60.f, "ButtonText_2");
}

eng::Object* BuildRewardPopUp() {
    eng::Object* root = eng::Object::Create("RewardPopUp");
    Sliced(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 680, 420);
    eng::Object* title = Layouts::Node(root, "titleObj", {0.f, 170.f, -1.f});
    Layouts::Label(title, "titleText");
    // The label is a child of titleObj, so switching this one object shows or hides the whole
    // title.
    title->SetActive(false);
    WrappingLabel(root, "mainText", {0.f, 110.f, -1.f});
    eng::Object* row = Layouts::Node(root, "rewardTr", {0.f, 0.f, -2.f});
    Layouts::SpriteNode(row, "AddSkinIcon", "Common_Plus", {}, 40, 40)->SetActive(false);
    ChoiceButtons(root, -150.f);
    root->AddComponent<RewardPopControl>();
    return root;
}

eng::Object* BuildNewMenuOpenPopup() {
    eng::Object* root = eng::Object::Create("NewMenuOpenPopup");
    // The icon, name and text are children of this panel and not of the root, so they move with
    // it. Their z adds to the panel's 0.5: -1 here is -0.5 in the popup's units.
    eng::Object* panel = Sliced(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 560, 300);
    Layouts::SpriteNode(panel, "NewMenuIcon", "OpenIcon_0", {0.f, 50.f, -1.f}, 120, 120);
    Layouts::SpriteNode(panel, "NewMenuText", "DungeonMain_0", {0.f, -40.f, -1.f}, 300, 60);
    WrappingLabel(panel, "InfoText", {0.f, -100.f, -1.f});
    root->AddComponent<NewMenuOpenPopup>();
    return root;
}

eng::Object* BuildTeamLevelUpPop() {
    eng::Object* root = eng::Object::Create("TeamLevelUpPop");
    Sliced(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 600, 420);
    const char* rows[4][3] = {{"TeamLevelText", "PreTeamLevelText", "NowTeamLevelText"},
                              {"ActionPointText", "PreActionPointText", "NowActionPointText"},
                              {"MaxActionPointText", "PreMaxActionPointText", "NowMaxActionPointText"},
                              {"MaxTapGaugeText", "PreMaxTapGaugeText", "NowMaxTapGaugeText"}};
    // The rows come out at y 120, 60, 0 and -60. A fifth would land on -120, the upper edge of the
    // 60 high OK button at -150.
    float y = 120.f;
    for (const auto& r : rows) {
        Layouts::Label(root, r[0], {-200.f, y, -1.f});
        Layouts::Label(root, r[1], {40.f, y, -1.f});
        Layouts::Label(root, r[2], {200.f, y, -1.f});
        y -= 60.f;
    }
    Layouts::Button(root, "m_OkBtn", {0.f, -150.f, -1.f}, 160.f, 60.f, "ButtonText_0");
    root->AddComponent<TeamLevelUpPopControl>();
    return root;
}

eng::Object* BuildUpEventPopUp() {
    eng::Object* root = eng::Object::Create("UpEventPopUp");
    Sliced(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 680, 420);
    FittingLabel(root, "titleText", {0.f, 170.f, -1.f}, 500);
    WrappingLabel(root, "mainText", {0.f, 110.f, -1.f});
    Layouts::Node(root, "rewardTr", {0.f, 0.f, -2.f});
    // This popup has no OK button, so the pair is placed by hand at the x positions ChoiceButtons
    // uses; a new spacing there has to be repeated here.
    Layouts::Button(root, "btn_Yes", {-110.f, -150.f, -1.f}, 160.f, 60.f, "ButtonText_1");
    Layouts::Button(root, "btn_No", {110.f, -150.f, -1.f}, 160.f, 60.f, "ButtonText_2");
    root->AddComponent<UpEventPopUp>();
    return root;
}

// Builds both story layouts. With hero set, the scroll area shrinks from 640 to 500 and moves 80
// to the right, which frees the left side for the portrait.
eng::Object* BuildStoryPopUp(const char* name, bool hero) {
    eng::Object* root = eng::Object::Create(name);
    Sliced(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 720, 480);
    FittingLabel(root, "TitleText", {0.f, 200.f, -1.f}, 500);
    eng::Object* scroll = Scroll(root, {hero ? 80.f : 0.f, 0.f, -1.f}, hero ? 500.f : 640.f, 300.f);
    eng::Object* info = WrappingLabel(scroll->Find("Content"), "InfoText", {hero ? -240.f : -310.f, 140.f, 0.f});
    // 20 less than the scroll area's width (500 or 640), and the label's x is minus half of this
    // value: -240 or -310. Change the three together.
    info->GetComponent<TextLabel>()->maxWidth = hero ? 480 : 620;
    // StoryPopUp makes a portrait whenever it finds this node, so it must stay out of the world
    // layout.
    if (hero) Layouts::Node(root, "UnitIconTrans", {-260.f, 60.f, -2.f});
    Layouts::Button(root, "m_OkBtn", {0.f, -200.f, -1.f}, 160.f, 60.f, "ButtonText_0");
    root->AddComponent<StoryPopUp>();
    return root;
}

eng::Object* BuildPricePopControl() {
    eng::Object* root = eng::Object::Create("PricePopControl");
    Sliced(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    WrappingLabel(root, "mainText", {0.f, 80.f, -1.f});
    // PricePopControl swaps this sprite for the one of the price's money type; it stays as it is
    // when the record holds no price.
    Layouts::SpriteNode(root, "MoneyTypeIcon", "CommonIcon_12", {-40.f, 0.f, -1.f}, 40, 40);
    FittingLabel(root, "PriceText", {0.f, 0.f, -1.f}, 200);
    ChoiceButtons(root, -110.f);
    root->AddComponent<PricePopControl>();
    return root;
}

eng::Object* BuildRuleUI() {
    eng::Object* root = eng::Object::Create("RuleUI");
    // Opaque: the screen it is opened over stays shown beneath it.
    Layouts::SpriteNode(root, "Back", "CommonBG_Rule", {0.f, 0.f, 2.f}, 1024, 640);
    Layouts::SpriteNode(root, "TitleSp", "ImageText_0", {0.f, 280.f, -1.f}, 300, 60);
    eng::Object* scroll = Scroll(root, {0.f, -20.f, -1.f}, 1000.f, 480.f);
    eng::Object* text = WrappingLabel(scroll->Find("Content"), "RuleText", {-480.f, 230.f, 0.f});
    text->GetComponent<TextLabel>()->maxWidth = 960;
    Layouts::Button(root, "BackBtn", {-450.f, -280.f, -2.f}, 80.f, 60.f, "Common_Back");
    // Added last, so the parts RuleUI::Awake looks up by name already exist whenever Awake runs.
    root->AddComponent<RuleUI>();
    return root;
}

}  // namespace

void RegisterSharedPopupLayouts() {
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::RewardPopUp), &BuildRewardPopUp);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::NewMenuOpenPopup), &BuildNewMenuOpenPopup);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::TeamLevelUpPop), &BuildTeamLevelUpPop);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UpEventPopUp), &BuildUpEventPopUp);
    // The lambda fixes the two arguments, because a registered builder takes none.
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::WorldStoryPopUp), [] { return BuildStoryPopUp("WorldStoryPopUp", false); });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::HeroStoryPopUp), [] { return BuildStoryPopUp("HeroStoryPopUp", true); });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::PricePopControl), &BuildPricePopControl);
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::ElbaRuleUI), &BuildRuleUI);
}
