#pragma once
// The base of every full screen. The screen manager builds a screen from its layout, hands it its
// family, kind and open argument (set_BaseData), shows it (BringIn: active, local x 0) and hides it
// (Dismiss: inactive, world x -4000). Screens override the operations they need and call the base
// BringIn / Dismiss from their own.
#include <any>
#include <cstdint>
#include <optional>
#include <utility>

#include "data/text/UI_InfoType.h"
#include "engine/Component.h"
#include "player/records/UISaveForm.h"

enum class UI_Type : int32_t { TitleUI = 0, MenuUI = 1, GameUI = 2 };

class PartyCombieTableData;

class UIBase : public eng::Component {
public:
    enum class UIAniState : int32_t { Init = 0, Run = 1, End = 2 };

    UIAniState uiAniState() const { return m_UIAniState; }
    UI_Type uiType() const { return m_uiType; }
    UI_InfoType uiInfoType() const { return m_uiInfoType; }
    bool isRun() const { return m_bRun; }
    const std::any& openObject() const { return m_Obj; }
    // What the screen was opened with by UIManager::Open<T>: null when it was opened otherwise.
    template <class Args>
    const Args* openArgs() const {
        return std::any_cast<Args>(&m_Obj);
    }
    // The same, taken: a later showing without new arguments (back onto the screen, its bottom-bar
    // button) finds none, so a screen that follows them once shows what the player left it on.
    template <class Args>
    std::optional<Args> takeOpenArgs() {
        std::optional<Args> out;
        if (Args* a = std::any_cast<Args>(&m_Obj)) {
            out = std::move(*a);
            m_Obj.reset();
        }
        return out;
    }
    const UISaveForm& saveFormData() const { return m_SaveFormData; }

    virtual void set_BaseData(UI_Type type, UI_InfoType infoType, std::any obj);
    virtual void BringIn();
    virtual void Dismiss();
    virtual void Recycle_BringIn() {}
    virtual void Recycle_Dismiss() {}
    virtual void refreshValue() {}
    virtual void backPopUp() {}
    virtual void DeviceBackBtn() {}
    virtual void Save_UI() {}
    virtual void Load_UI() {}
    // False swallows the device back key.
    virtual bool Check_BackKeyEvent() { return true; }
    // The application is about to quit while this screen is on top: what must reach the server
    // before the process ends is sent here.
    virtual void OnApplicationQuit() {}
    virtual void PartyAdd(const PartyCombieTableData* data) { (void)data; }
    virtual void PartyRemove(const PartyCombieTableData* data) { (void)data; }

    UIAniState m_UIAniState = UIAniState::Init;
    bool m_bRun = false;
    bool m_bInit = false;
    float dismissPos = -4000.f;
    UI_Type m_uiType = UI_Type::MenuUI;
    UI_InfoType m_uiInfoType = UI_InfoType::Max;
    std::any m_Obj;
    UISaveForm m_SaveFormData;
};
