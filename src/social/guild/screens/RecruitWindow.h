#pragma once
// The join requests of the player's guild ("UI_RH/GuildUI/RecruitWindow"), a child window of the
// guild main screen that its officers open: one row per applicant with accept and reject. Opening
// it clears the guild's new-request flag. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class TextMesh;
class TouchItem;
}  // namespace tk
class User_IconObj;

class RecruitListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RecruitListItem";
    static constexpr size_t kCells = 8;
    using DeleteDel = std::function<void(int64_t userId)>;

    void Awake() override;
    void Start() override;

    // False (and nothing bound) for a row with fewer cells than an applicant row has.
    bool set_ListItem(const JsonValue& row, DeleteDel del);
    void AcceptBtn();
    void RejectBtn();
    void ListItemDeleteDel(const JsonValue& data);
    void resultDel(const JsonValue& data);
    void Release_Asset();

    int64_t userID() const { return m_UserID; }
    const std::string& nick() const { return m_sNick; }

    int64_t m_UserID = 0;
    DeleteDel m_Del;
    eng::Ref<User_IconObj> m_UserIcon;
    eng::Ref<eng::Object> m_UserIconTr, m_UserName, m_TeamPower, m_VIPLv;
    eng::Ref<tk::TextMesh> m_UserLv;
    eng::Ref<tk::TouchItem> m_AcceptBtn, m_RejectBtn;

private:
    void bindParts();
    void answered();
    std::string m_sNick;
    bool m_bBound = false;
};

class RecruitWindow : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/RecruitWindow";
    // The applicants laid out; the rest of a longer list is dropped with a log line.
    static constexpr size_t kMaxRows = 100;

    void Awake() override;
    void Start() override;

    void Initialize();
    void RecruitListReceive(const JsonValue& data);
    void make_RecruitListItem(const JsonValue& row);
    void set_RecruitList();
    static eng::Vector3 get_Position(int index) { return {0.f, 175.f - 113.f * static_cast<float>(index), 0.f}; }
    void ListItemDelete(int64_t userId);
    void OutBtn();

    const std::vector<eng::Ref<RecruitListItem>>& rows() const { return m_RecruitList; }

    std::vector<eng::Ref<RecruitListItem>> m_RecruitList;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TextMesh> m_NullText;
    eng::Ref<tk::TouchItem> m_OutBtn;

private:
    void bindParts();
    bool m_bBound = false;
};

void RegisterRecruitLayouts();
