/*
 * Registers the layouts of the result widgets and fills the hero icon built by the first of them.
 * set_Data finds the label and the bar by the names given in that layout, so both places have to
 * change together.
 */
#include "screens/stages/ResultStandIns.h"

#include <string>

#include "engine/Object.h"
#include "player/heroes/UnitData.h"
#include "screens/stages/DamageRankingPopUp.h"
#include "screens/stages/Result_Gamble.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"

void RegisterResultWidgetLayouts() {
    tk::Layouts::RegisterDefault(StageClear_IconObj::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("StageClear_IconObj");
        tk::Layouts::SpriteNode(root, "Icon", "Hero_thumbnail", {0.f, 0.f, 0.f}, 100, 100);
        tk::Layouts::Label(root, "Name", {0.f, -60.f, -1.f});
        tk::Layouts::Node(root, "ExpBar", {0.f, -80.f, -1.f})->SetActive(false);
        root->AddComponent<StageClear_IconObj>();
        return root;
    });
    RegisterResultGambleLayouts();
    RegisterDamageRankingLayouts();
}

// With no hero the id is 0, and the label shows "0" instead of keeping an earlier hero's id.
void StageClear_IconObj::set_Data(const UnitData* hero, bool showExp) {
    m_tableID = hero ? hero->unitTableID() : 0;
    m_showExp = showExp;
    if (eng::Object* name = object()->Find("Name"))
        if (auto* mesh = name->GetComponent<tk::TextMesh>()) mesh->setText(std::to_string(m_tableID));
    if (eng::Object* bar = object()->Find("ExpBar")) bar->SetActive(showExp);
}

// Only stores the value: newExp() stays empty until this call, which tells "not given" from an
// experience of 0.
void StageClear_IconObj::testExpIncrease(int32_t newExp) { m_newExp = newExp; }
