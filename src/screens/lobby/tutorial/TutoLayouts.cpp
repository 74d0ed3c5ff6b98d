// The default content of the tutorial's layout resources. Their look is free; what they hold is
// what the components bind by name.
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/TutoPointers.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"

void RegisterTutoLayouts();

namespace {

// The component goes on before the children exist, so it can only look them up by name later.
// Smaller z lies nearer the viewer: the skip button at -3 stays in front of the full-screen touch
// item at -2, otherwise that item would swallow its taps.
eng::Object* BuildTalkBox() {
    eng::Object* root = eng::Object::Create("UITalkBox");
    root->AddComponent<UITalkbox>();
    tk::Layouts::Node(root, "Char_Parent", {-380.f, -250.f, 0.f});
    // Starts hidden at z 5, behind the box and the texts; it has to be switched on before it
    // shows.
    eng::Object* back = tk::Layouts::SpriteNode(root, "BackObj", "Tuto_TalkBack", {0.f, 0.f, 5.f}, 1024, 640);
    back->SetActive(false);
    tk::Layouts::SpriteNode(root, "Box", "Tuto_TalkBox", {0.f, -220.f, 0.f}, 900, 180);
    WrappingLabel(root, "NameText", {-400.f, -150.f, -1.f}, 0);
    WrappingLabel(root, "TalkText", {-400.f, -180.f, -1.f}, 760);
    // Over the whole screen: a tap anywhere goes to the box while it shows.
    tk::Layouts::Button(root, "TouchItem", {0.f, 0.f, -2.f}, 1024.f, 640.f);
    tk::Layouts::Button(root, "SkipBtn", {440.f, 280.f, -3.f}, 120.f, 50.f, "Tuto_Skip");
    return root;
}

// Holds no touch item, only the background and the text one unit in front of it.
eng::Object* BuildFullTalkBox() {
    eng::Object* root = eng::Object::Create("UIFullTalkBox");
    root->AddComponent<UIFullTalkbox>();
    tk::Layouts::SpriteNode(root, "BackGroundSprite", "Tuto_FullBack", {}, 1024, 640);
    tk::Layouts::Label(root, "TalkText", {0.f, 0.f, -1.f});
    return root;
}

// Both clips loop, so whichever is played keeps going until another one replaces it.
eng::Object* BuildGuide() {
    eng::Object* root = eng::Object::Create("Angela_Model");
    eng::Animation* ani = root->AddComponent<eng::Animation>();
    ani->AddClip("Idle1", 2.f, eng::WrapMode::Loop);
    ani->AddClip("Angry", 1.5f, eng::WrapMode::Loop);
    return root;
}

eng::Object* BuildBlock() {
    eng::Object* root = eng::Object::Create("TutoBlock");
    // Catches every touch in front of the game's controls; its own taps do nothing.
    auto* t = root->AddComponent<tk::TouchItem>();
    // Far larger than any screen, so the sheet still covers everything although it is placed by a
    // fixed position and never fitted to the display.
    t->width = 100000.f;
    t->height = 100000.f;
    return root;
}

// Only dims: 60% black with no touch item. Stopping touches is the block sheet's work, so the two
// can be shown independently.
eng::Object* BuildDark() {
    eng::Object* root = eng::Object::Create("TutoDark");
    tk::Sprite* s = root->AddComponent<tk::Sprite>();
    s->setSpriteName("Tuto_Dark");
    s->setWidth(4096);
    s->setHeight(4096);
    s->setColor(eng::Color{0.f, 0.f, 0.f, 0.6f});
    return root;
}

// The component sits on the root because the engine fetches it from there with GetComponent. The
// picture hangs under its own node, so that node can be moved without moving the particles.
eng::Object* BuildArrow() {
    eng::Object* root = eng::Object::Create("TutoArrow");
    root->AddComponent<TutoArrowUi>();
    eng::Object* arrow = tk::Layouts::Node(root, "ArrowObj");
    tk::Layouts::SpriteNode(arrow, "ArrowImg", "Tuto_Arrow", {}, 60, 80);
    tk::Layouts::Node(root, "touchparticle")->AddComponent<eng::ParticleSystem>();
    return root;
}

eng::Object* BuildFinger() {
    eng::Object* root = eng::Object::Create("TutoFinger");
    root->AddComponent<TutoTouchAni>();
    tk::Layouts::SpriteNode(root, "Finger", "Tuto_Finger", {}, 80, 100);
    tk::Layouts::SpriteNode(root, "DragObject", "Tuto_Drag", {}, 80, 100);
    return root;
}

// The sprite sits below a separate turning node. Only its height is fixed here; no width is set.
eng::Object* BuildLine() {
    eng::Object* root = eng::Object::Create("TutoLine");
    root->AddComponent<TutoLine>();
    eng::Object* turn = tk::Layouts::Node(root, "ArrowTrans");
    eng::Object* sprite = tk::Layouts::Node(turn, "ArrowSprite");
    tk::SlicedSprite* s = sprite->AddComponent<tk::SlicedSprite>();
    s->setSpriteName("Tuto_Line");
    s->setHeight(40);
    return root;
}

}  // namespace

// Covers the talk layouts alone, for callers that need no pointers or sheets.
void RegisterTalkLayouts() {
    tk::Layouts::RegisterDefault(UITalkbox::LayoutPath, &BuildTalkBox);
    tk::Layouts::RegisterDefault(UIFullTalkbox::LayoutPath, &BuildFullTalkBox);
    tk::Layouts::RegisterDefault(UITalkbox::GuideLayoutPath, &BuildGuide);
}

// The engine calls this before each of its Instantiate calls, so it runs many times and must stay
// harmless to repeat.
void RegisterTutoLayouts() {
    RegisterTalkLayouts();
    tk::Layouts::RegisterDefault(TutoManager::BlockLayoutPath, &BuildBlock);
    tk::Layouts::RegisterDefault(TutoManager::DarkLayoutPath, &BuildDark);
    tk::Layouts::RegisterDefault(TutoArrowUi::LayoutPath, &BuildArrow);
    tk::Layouts::RegisterDefault(TutoTouchAni::LayoutPath, &BuildFinger);
    tk::Layouts::RegisterDefault(TutoLine::LayoutPath, &BuildLine);
}
