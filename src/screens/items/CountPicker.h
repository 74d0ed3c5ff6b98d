#pragma once
// The count picker shared by the sell, trade, use-item and team-exp windows: minus and plus (a tap
// steps once, on release; a hold steps 0.3 s after the press, then every 0.1 s on the game clock),
// max, and a numeric field. The count stays within 1 .. the owned count and never above 9999.
// The window owns the count and the owned count; the picker reaches them through the hooks given
// to Wire and calls the window's redraw after every change.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/Ref.h"

namespace tk {
class TextInput;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}

class CountPicker {
public:
    enum class Btn { None, Plus, Minus, Max };
    static constexpr int32_t kMaxCount = 9999;
    static constexpr float kFirstRepeat = 0.3f;
    static constexpr float kRepeat = 0.1f;

    struct Hooks {
        std::function<int32_t&()> count;      // the chosen count of the current item
        std::function<int64_t()> owned;       // its owned count
        std::function<void()> redraw;         // set_CurrentCount of the window
    };

    // Binds the press and release of plus and minus, the max click and the field's submit.
    void Wire(tk::TouchItem* plus, tk::TouchItem* minus, tk::TouchItem* max, tk::TextInput* input, Hooks hooks);
    // Ends a hold still running (the window is going away).
    void Stop();
    // The layout's controls at height y under `root`: "m_MinusBtn", the field "Input", "m_PlusBtn",
    // "m_MaxBtn".
    static void BuildControls(eng::Object* root, float y);

    void set_DownCountNum(Btn btn);
    void set_ReleaseCountNum(Btn btn);
    void Touch_CountBtnUpdate();
    void set_CountNum(Btn btn);
    // Reads a submitted field text: an optional sign and decimal digits, else nothing; digits past
    // the 32-bit range read as the largest value (the clamp then brings it to the owned count).
    static std::optional<int32_t> ParseCount(std::string_view text);
    void CheckInputDisplay(const std::string& text);
    void CheckCountEnough();

    Btn m_selDwonBtn = Btn::None;
    float m_nDownTime = 0.f;
    bool m_bAutoBtnOn = false;
    eng::Ref<tk::TextInput> TK2DTextInput;

private:
    Hooks m_Hooks;
};
