#pragma once
// The player's own profile windows: the info window (screen 67, with the team skill panel; the
// plain variant without it is built but no screen opens it) and the three change windows above it
// for the icon (127), the frame (128) and the nickname (126). Icon and frame changes are made on
// the account at once and sent when the info window closes, only when they differ from what it
// was brought in with; a nickname change is a request of its own, free once, then paid, with a
// cooldown.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk
class TeamSkillWindow;
class User_IconObj;

// The small windows pop in each time they are brought in.
void PopInWindow(eng::Object* window);

class User_InfoWindow : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/User_InfoWindow";
    static constexpr int kTutoNickName = 76;
    enum class SelectItem { None, Character, Border };

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;

    void make_UserPic();
    void pop_ChangeNickName();
    void pop_ChangeThumbnail(SelectItem button);
    void reciveThumbnailList(const JsonValue& data);
    void openThumbnailChangeUI();
    void pop_ChangeCharacter();
    void pop_ChangeFrame();
    void OutEvent();

    int32_t m_nThumbnailIDX = 0;
    int32_t m_nFrameIDX = 0;
    int32_t m_nIconID = 0;
    int32_t m_nFrameID = 0;
    eng::Ref<User_IconObj> m_UserIcon;
    bool m_bThumbListGet = false;
    SelectItem m_selectItem = SelectItem::None;
    std::string m_shownNickName;

protected:
    virtual void setTexts();
    virtual void setNickNameText();
    virtual void firstBringIn() {}
    virtual void releaseParts() {}
    void SetText(const char* path, const std::string& text) const;

private:
    bool m_bound = false;
};

class User_InfoWindow2 : public User_InfoWindow {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/User_InfoWindow2";
    TeamSkillWindow* teamSkillWindow() const;

protected:
    void setTexts() override;
    void setNickNameText() override;
    void firstBringIn() override;
    void releaseParts() override;
};

class ChangeCharacter_Window : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/ChangeCharacter_Window";
    static constexpr int kColumns = 5;
    static constexpr float kCell = 110.f;

    void BringIn() override;
    void set_UnitList();
    void set_SpecialIconList();
    User_IconObj* make_UserIcon(eng::Object* parent, eng::Vector3 pos, int32_t tableID, int32_t borderID, bool isLock);
    static eng::Vector3 get_Position(int column, int row);
    void IconSelectDel(int32_t tableID, bool isLock, bool isOn);
    void IconChange(int32_t tableID);
    void OutEvent();

    std::vector<eng::Ref<User_IconObj>> m_UnitList;
    std::vector<eng::Ref<User_IconObj>> m_SpecialIconList;
    std::vector<int32_t> haveSpecialIconList;
    float contentLength = 0.f;

private:
    void clearLists();
    bool m_bound = false;
};

class FrameListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/FrameListItem";

    void set_ListItem(int32_t tableID, bool isHave, std::function<void()> updateDel);
    void updateListItem();
    void TouchSelect();
    int32_t tableID() const { return m_nTableID; }
    bool inUse() const { return m_bEquip; }
    std::string buttonSprite() const;

    int32_t m_nTableID = 0;
    bool m_bHave = false;
    bool m_bEquip = false;
    std::function<void()> m_updateDel;
    eng::Ref<User_IconObj> m_UserIcon;
};

class ChangeFrame_Window : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/ChangeFrame_Window";
    static constexpr float m_nListHei = 130.f;

    void BringIn() override;
    void set_FrameList();
    FrameListItem* make_FrameListItem(int index, int32_t frameKey, bool isHave);
    void updateAll();
    void OutEvent();

    std::vector<eng::Ref<FrameListItem>> m_FrameList;
    std::vector<int32_t> m_haveBorderList;
    eng::Vector3 listPos{0.f, 200.f, 0.f};
    float contentLength = 0.f;

private:
    bool m_bound = false;
};

class ChangeNickName_Window : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UserInfoUI/ChangeNickName_Window";
    static constexpr int32_t kPrice = 100;
    static constexpr int32_t kCooldownDays = 7;
    static constexpr int32_t kRefusedDays = 6;
    // TitleText: the nickname's refusal of characters it cannot hold, controls and invalid text
    // included.
    static constexpr int kForbiddenNickText = 7;

    // "nick: <name>" when a change went through (the name escaped for a terminal).
    static std::function<void(std::string_view line)> onTrace;

    void BringIn() override;
    // The free change is still there (its tutorial bit is unset).
    static bool FreeChange();
    void check_ChangeNickName();
    void ResultChangeNick(const JsonValue& data);
    void OutEvent();

private:
    std::string m_sent;
    bool m_bound = false;
};

// Registers the five windows' layouts and the frame row's.
void RegisterUserInfoLayouts();
