/*
 * Turns button presses and typed text into changes of a count that the window owns. Wire stores
 * the window's hooks and binds the controls; a press registers a per-frame update that steps the
 * count while the button is held, and the release removes it. Button steps go through set_CountNum
 * and typed numbers through CheckCountEnough, and both cap the result before the window redraws.
 */
#include "screens/items/CountPicker.h"

#include <climits>
#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextInput.h"
#include "toolkit/TouchItem.h"

// The handlers capture this picker by address, so it must stay in place for as long as the
// controls can fire. Null controls are skipped.
void CountPicker::Wire(tk::TouchItem* plus, tk::TouchItem* minus, tk::TouchItem* max, tk::TextInput* input,
                       Hooks hooks) {
    m_Hooks = std::move(hooks);
    TK2DTextInput = input;
    if (plus) {
        plus->AddPress([this] { set_DownCountNum(Btn::Plus); });
        plus->AddRelease([this] { set_ReleaseCountNum(Btn::Plus); });
    }
    if (minus) {
        minus->AddPress([this] { set_DownCountNum(Btn::Minus); });
        minus->AddRelease([this] { set_ReleaseCountNum(Btn::Minus); });
    }
    if (max) max->AddClick([this] { set_CountNum(Btn::Max); });
    if (input) input->onSubmit = [this](const std::string& text) { CheckInputDisplay(text); };
}

void CountPicker::BuildControls(eng::Object* root, float y) {
    using tk::Layouts;
    Layouts::Button(root, "m_MinusBtn", {-130.f, y, -1.f}, 60.f, 50.f, "Common_Minus");
    eng::Object* input = Layouts::Label(root, "Input", {0.f, y, -1.f});
    auto* field = input->AddComponent<tk::TextInput>();
    field->width = 140.f;
    field->height = 50.f;
    field->maxLength = 12;
    Layouts::Button(root, "m_PlusBtn", {130.f, y, -1.f}, 60.f, 50.f, "Common_Plus");
    Layouts::Button(root, "m_MaxBtn", {210.f, y, -1.f}, 70.f, 50.f, "Common_Max");
}

// The per-frame callback captures this picker, so it has to be removed before the picker goes
// away. With the button reset to None, a release that arrives later changes nothing.
void CountPicker::Stop() {
    tk::UIInput::RemoveInputUpdate(this);
    m_selDwonBtn = Btn::None;
}

void CountPicker::set_DownCountNum(Btn btn) {
    m_selDwonBtn = btn;
    m_bAutoBtnOn = false;
    m_nDownTime = kFirstRepeat;
    tk::UIInput::AddInputUpdate(this, [this] { Touch_CountBtnUpdate(); });
}

void CountPicker::set_ReleaseCountNum(Btn) {
    tk::UIInput::RemoveInputUpdate(this);
    // A hold that has already repeated set m_bAutoBtnOn, so letting go adds no extra step.
    if (m_selDwonBtn != Btn::None && !m_bAutoBtnOn) set_CountNum(m_selDwonBtn);
    m_selDwonBtn = Btn::None;
}

void CountPicker::Touch_CountBtnUpdate() {
    if (m_selDwonBtn == Btn::None) return;
    m_nDownTime -= eng::Engine::instance().deltaTime();
    if (m_nDownTime > 0.f) return;
    m_bAutoBtnOn = true;
    // The timer restarts in full rather than carrying the overshoot, so a long frame gives one
    // step, not several.
    m_nDownTime = kRepeat;
    set_CountNum(m_selDwonBtn);
}

void CountPicker::set_CountNum(Btn btn) {
    if (!m_Hooks.count || !m_Hooks.owned) return;
    int32_t& count = m_Hooks.count();
    const int64_t owned = m_Hooks.owned();
    switch (btn) {
        case Btn::Plus:
            if (count < owned) ++count;
            else if (count > owned) count = int32_t(std::min<int64_t>(owned, INT32_MAX));
            break;
        case Btn::Minus: count = count >= 2 ? count - 1 : 1; break;
        case Btn::Max: count = int32_t(std::min<int64_t>(owned, INT32_MAX)); break;
        case Btn::None: return;
    }
    // With 12000 owned, Max gives 12000 and is cut to 9999 here; Plus at 9999 reaches 10000 and is
    // cut back too.
    if (count > kMaxCount) count = kMaxCount;
    if (m_Hooks.redraw) m_Hooks.redraw();
}

std::optional<int32_t> CountPicker::ParseCount(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        // Growth stops past INT32_MAX, so the 64-bit value cannot overflow, yet the remaining
        // characters are still checked: "99999999999x" is rejected.
        if (value <= INT32_MAX) value = value * 10 + (c - '0');
    }
    if (negative) return value > INT32_MAX ? INT32_MIN : int32_t(-value);
    return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

void CountPicker::CheckInputDisplay(const std::string& text) {
    if (!text.empty())
        if (const std::optional<int32_t> n = ParseCount(text); n && m_Hooks.count) {
            m_Hooks.count() = *n;
            CheckCountEnough();
        }
    if (TK2DTextInput) TK2DTextInput->setText({});
    if (m_Hooks.redraw) m_Hooks.redraw();
}

// Typing 500 with 20 owned gives 20, and typing -3 gives 1.
void CountPicker::CheckCountEnough() {
    if (!m_Hooks.count || !m_Hooks.owned) return;
    int32_t& count = m_Hooks.count();
    const int64_t owned = m_Hooks.owned();
    if (count > owned) count = int32_t(std::min<int64_t>(owned, INT32_MAX));
    else if (count < 1) count = 1;
    if (count > kMaxCount) count = kMaxCount;
}
