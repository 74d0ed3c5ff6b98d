#pragma once
// A top screen for the hero popups' tests: it records the refreshes and party changes the popups
// ask of the screen below them. Installed over a screen kind's layout and opened on the stack.
#include <vector>

#include "data/rows/HeroTables.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

class RecordingScreen : public UIBase {
public:
    void refreshValue() override { ++refreshes; }
    void PartyAdd(const PartyCombieTableData* d) override { added.push_back(d ? d->idx : -1); }
    void PartyRemove(const PartyCombieTableData* d) override { removed.push_back(d ? d->idx : -1); }
    int refreshes = 0;
    std::vector<int32_t> added, removed;

    // Opens it as the top screen in place of `kind`'s layout.
    static RecordingScreen* Open(UI_InfoType kind) {
        tk::Layouts::Register(UIManager::LayoutPath(kind), [] {
            eng::Object* root = eng::Object::Create("RecordingScreen");
            root->AddComponent<RecordingScreen>();
            return root;
        });
        UIManager::instance().addUIMenu(kind);
        eng::Engine::instance().RunFrames(1, 1.f / 30.f);
        return dynamic_cast<RecordingScreen*>(UIManager::instance().NowUiBase());
    }
};
