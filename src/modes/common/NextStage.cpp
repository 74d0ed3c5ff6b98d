/*
 * Builds the banner's default look and removes it after a delay: the timed call ends in
 * SelfDestroy, which destroys the whole object and not just this component.
 */
#include "modes/common/NextStage.h"

#include "engine/Object.h"
#include "toolkit/Layouts.h"

void NextStage::RegisterDefaultLayout() {
    tk::Layouts::RegisterDefault(kPath, [] {
        eng::Object* root = eng::Object::Create("Next_stage");
        tk::Layouts::SpriteNode(root, "Banner", "Effect_NextStage", {0.f, 0.f, 0.f}, 1024, 160);
        root->AddComponent<NextStage>();
        return root;
    });
}

void NextStage::SetDestroyTime(float seconds) {
    Invoke([this] { SelfDestroy(); }, seconds);
}

void NextStage::SelfDestroy() { eng::Object::Destroy(object()); }
