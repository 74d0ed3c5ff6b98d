#pragma once
// The small popup over the hero main screen that names the hero and counts its battle power from
// the old to the new value over one second, then hides itself three seconds after it was shown.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
}

class PowerUpTimePop : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/PopUp/PowerUpTimePop";

    void Awake() override;
    void Update() override;

    void set_PowerUpUI(int heroId, float oldPower, float newPower);
    void set_ative(bool show);

    eng::Ref<tk::TextMesh> Txt_MonName;
    eng::Ref<tk::TextMesh> Txt_Power;
    eng::Ref<tk::Sprite> Img_ArrowUpDown;
    bool showFlg = false;
    float ShowTimer = 0.f;
    float oldPower = 0.f;
    float newPower = 0.f;

private:
    void setPowerLine(float shown);
};

// The popup's layout, where nothing holds its path yet.
void RegisterPowerUpTimePopLayout();
