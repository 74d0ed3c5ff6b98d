#pragma once
// One party hero on a result screen: its icon and level, an experience bar that fills from the
// experience held before the battle to the new one in a second, the experience gained ("+NE") and
// a level-up mark that pops each time the bar passes the end of a level.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class TextMesh;
}  // namespace tk
class MoveScale;
class UnitData;
class Unit_IconObj;

class StageClear_IconObj : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/StageClear_IconObj";
    // Parts of the layout.
    static constexpr const char* kUnitIcon = "UnitIconTr/UnitIcon";
    static constexpr const char* kExpInfo = "ExpInfo";
    static constexpr const char* kExpBar = "ExpInfo/ExpBar";
    static constexpr const char* kGetExp = "ExpInfo/getExp";
    static constexpr const char* kLvUp = "LvUp";
    // The mark's pop, and the wait after a level-up before it pulses.
    static constexpr float kLvUpPopTime = 0.5f;
    static constexpr float kPulseWait = 0.6f;

    // Builds the layout (registered by the result screens).
    static eng::Object* BuildLayout();

    void Awake() override;
    void Update() override;

    // The account's hero of that table id; a hero the account lacks leaves the icon empty.
    void set_Data(int32_t heroTableId, bool showExp);
    // The hero's experience after the battle, while the account still holds the one before.
    void testExpIncrease(int32_t newExp);
    void LvUpEffect();
    void Release();

    // The hero shown; 0 while the icon is empty.
    int32_t tableID() const { return m_nTableID; }

    // ---- fields, in the game's order ----
    // The account's record, looked up again by table id whenever it is read (the account may
    // rebuild its hero list while a result screen stands).
    const UnitData* m_UnitData = nullptr;
    int32_t m_ShowLv = 0;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    eng::Ref<tk::TextMesh> m_getExp;
    eng::Ref<tk::ProgressBar> m_ExpBar;
    eng::Ref<eng::Object> m_LvUp;
    eng::Ref<eng::Object> m_expInfoObj;
    float RunTime = 0.f;
    float RunSpeed = 1.f;
    float TargetExp = 0.f;
    float PreExp = 0.f;
    float CurrentExp = 0.f;
    bool UpdateFlag = false;

    // Levels counted by testExpIncrease that the bar has still to pass: a bar that ends full at
    // the table's last level passes none.
    int32_t m_nLvUpLeft = 0;

private:
    void Bind();
    float Interpolated() const;
    void ShowBar(float value);
    eng::Routine PulseLater();

    const UnitData* Hero() const;

    bool m_bBound = false;
    int32_t m_nTableID = 0;
    eng::RoutineId m_pulseWait = 0;
    eng::Ref<MoveScale> m_pulse;
};
