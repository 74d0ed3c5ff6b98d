/*
 * Shows a hero's battle power climbing or falling from an old to a new value. set_PowerUpUI stores
 * both values, draws the first line and switches the popup on through set_ative, which also
 * restarts the timer. From then on Update advances the timer, redraws the number through
 * setPowerLine and switches the popup off again.
 */
#include "screens/heroes/PowerUpTimePop.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/hud/HudLookup.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

using hudlookup::Part;

// The count ends after one second, so the final value stands for the remaining two of
// kShowSeconds.
constexpr float kCountSeconds = 1.f;
constexpr float kShowSeconds = 3.f;

}  // namespace

void PowerUpTimePop::Awake() {
    if (!Txt_MonName) Txt_MonName = Part<tk::TextMesh>(object(), "Txt_MonName");
    if (!Txt_Power) Txt_Power = Part<tk::TextMesh>(object(), "Txt_Power");
    if (!Img_ArrowUpDown) Img_ArrowUpDown = Part<tk::Sprite>(object(), "Img_ArrowUpDown");
}

// Both powers are stored before setPowerLine runs, because it takes its colour and the bracketed
// difference from the members. An unknown hero id gives an empty name. Equal powers count as not
// up: down icon, red form.
void PowerUpTimePop::set_PowerUpUI(int heroId, float old, float now) {
    oldPower = old;
    newPower = now;
    if (tk::TextMesh* name = Txt_MonName.get()) {
        const UnitTableData* row = TableDataManager::instance().get_UnitTable(heroId);
        name->setText(row ? row->name : std::string());
    }
    setPowerLine(oldPower);
    if (tk::Sprite* arrow = Img_ArrowUpDown.get()) {
        const bool up = old < now;
        arrow->setSpriteName(up ? "CommonIcon_22" : "CommonIcon_21");
        arrow->transform().setLocalEulerAngles({0.f, 0.f, up ? 0.f : 180.f});
    }
    set_ative(true);
}

void PowerUpTimePop::set_ative(bool show) {
    showFlg = show;
    ShowTimer = 0.f;
    object()->SetActive(show);
}

void PowerUpTimePop::Update() {
    if (!showFlg) return;
    ShowTimer += eng::Engine::instance().deltaTime();
    // The elapsed time is capped at one second, so the number stops at its end value. From 100 to
    // 150, half a second in, it reads 100 + floor(0.5 x 50) = 125.
    setPowerLine(oldPower + std::floor(std::min(ShowTimer, kCountSeconds) * (newPower - oldPower)));
    if (ShowTimer > kShowSeconds) set_ative(false);
}

void PowerUpTimePop::setPowerLine(float shown) {
    tk::TextMesh* power = Txt_Power.get();
    if (!power) return;
    // A rise needs its plus sign written out, while a fall brings its own minus: "150(+50)"
    // against "100(-50)".
    const char* form = oldPower < newPower ? "{0}<color=#00ff00>(+{1})</color>" : "{0}<color=#ff0000>({1})</color>";
    power->setText(CsFormat(form, {shown, newPower - oldPower}));
}

void RegisterPowerUpTimePopLayout() {
    tk::Layouts::RegisterDefault(PowerUpTimePop::kLayout, [] {
        eng::Object* root = eng::Object::Create("PowerUpTimePop");
        tk::Layouts::SpriteNode(root, "Back", "Common_PopBack", {0.f, 0.f, 1.f}, 360, 90);
        tk::Layouts::Caption(root, "Txt_MonName", {0.f, 20.f, -1.f});
        tk::Layouts::Caption(root, "Txt_Power", {0.f, -18.f, -1.f});
        tk::Layouts::SpriteNode(root, "Img_ArrowUpDown", "CommonIcon_22", {140.f, -18.f, -1.f}, 32, 32);
        root->AddComponent<PowerUpTimePop>();
        return root;
    });
}
