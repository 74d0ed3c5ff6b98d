#pragma once
// The automatic stage retry widget, placed in the screen manager's layout and shown exactly while
// auto retry runs: a title on a plate between two wings, the count of starts against the limit of
// the dungeon type ("(k/limit)") and a stop button that asks before it stops. The limit shown is
// the widget's; a run still makes at most 20 starts (the battle-win screen stops it above 19).
#include "data/DungeonType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk
class TextLabel;
enum class PopResult : int32_t;
class PopupParam;

class AutoRetryUI : public eng::Component {
public:
    void Awake() override;
    void OnEnable() override;

    // Asks whether to stop; the stop button and the back key while auto retry runs.
    void AutoBtnUI();
    void AutoEndResult(PopResult result, const PopupParam& param);
    // The limit of `nowDungeonType` and the counter again.
    void set_AutoRetryCount();
    // The limit a dungeon type shows.
    static int LimitOf(DungeonType type);

    // ---- fields, in the game's order ----
    eng::Ref<eng::Object> m_AutoBtn;
    eng::Ref<TextLabel> m_AutoRetryTitleText;
    eng::Ref<tk::TextMesh> m_AutoRetryCountText;
    eng::Ref<tk::Sprite> m_BackImg;
    eng::Ref<eng::Object> m_LeftWing;
    eng::Ref<eng::Object> m_RightWing;
    int maxRetryCount = 20;
    eng::Vector3 m_vWingLocalPos;
    DungeonType nowDungeonType = DungeonType::Normal;

private:
    void Bind();
    void setTitle();
    bool m_bBound = false;
    bool m_bTitled = false;
};

// The widget's parts under `root` (title, counter, plate, wings, stop button) and the widget.
AutoRetryUI* BuildAutoRetryUI(eng::Object* root);
