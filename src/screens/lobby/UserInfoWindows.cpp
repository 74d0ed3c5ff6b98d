/*
 * Builds and runs the player's profile window in two variants, and the three windows opened from
 * it for the icon, the frame and the nickname. The builders name the parts that the window methods
 * later look up by path, so both sides must change together. Icon and frame choices go into
 * UserMain at once and the server is told when the profile window is popped, while a nickname is
 * sent first and applied only after a good reply. The owned icons and frames are fetched before a
 * chooser opens, because both choosers read them from UserMain as they come in. Each window binds
 * its buttons once, on its first BringIn.
 */
#include "screens/lobby/UserInfoWindows.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/NetErrData.h"
#include "data/text/SupportLanguage.h"
#include "data/text/TextData.h"
#include "data/text/TypedText.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/TeamSkillWindow.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"

// Optional hook that gets one line after a successful nickname change. It may stay empty, as it is
// tested before the call.
std::function<void(std::string_view line)> ChangeNickName_Window::onTrace;

namespace {

constexpr float kPopInSeconds = 0.3f;


// A path that leads to no touch item is passed over without a sign, so a part renamed in a builder
// shows up only as a dead button.
void Bind(eng::Object* root, std::string_view path, std::function<void()> fn) {
    if (auto* t = ui::Find<tk::TouchItem>(root, path)) t->SetClick(std::move(fn));
}

// Missing labels are skipped in the same way. This lets one method fill layouts that lack some of
// its lines.
void SetLabel(eng::Object* root, std::string_view path, const std::string& text) {
    if (auto* m = ui::Find<tk::TextMesh>(root, path)) m->setText(text);
}

// Redraws only the icon part of the top bar, and does nothing while there is no bar.
void RefreshTopIcon() {
    if (TopUIControl* top = UIManager::instance().TopUiCont()) top->userInfoUpdate(TopUIControl::UpdateUserInfo::Icon);
}

// ---- layouts ----

// A window's root with the mask behind it and its body "m_Window" on a back of the size; the body.
eng::Object* WindowShell(eng::Object*& root, const char* name, const char* back, int w, int h) {
    root = tk::Layouts::Node(nullptr, name);
    // The mask is a sibling of the body and not its parent, so the pop-in scaling of m_Window
    // leaves it at full size. The info window is the one that binds a click to it; in the other
    // windows it has none.
    tk::Layouts::Button(root, "m_Mask", {0.f, 0.f, 5.f}, 1280.f, 800.f);
    eng::Object* window = tk::Layouts::Node(root, "m_Window");
    tk::Layouts::SpriteNode(window, "Back", back, {0.f, 0.f, 1.f}, w, h);
    return window;
}

// A vertical scroll area "m_ScrollArea" of the size under the body; its content object.
eng::Object* ScrollIn(eng::Object* window, eng::Vector3 pos, float w, float h, const char* content) {
    // The area scrolls the content object, not the single items. Its contentHeight is not set
    // here: the chooser windows set it after filling the list, when the number of rows is known.
    eng::Object* scroll = tk::Layouts::Node(window, "m_ScrollArea", pos);
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = w;
    area->height = h;
    eng::Object* inside = tk::Layouts::Node(scroll, content);
    area->setContent(inside);
    return inside;
}

eng::Object* BuildInfo(bool withTeamSkills) {
    using tk::Layouts;
    eng::Object* root = nullptr;
    eng::Object* window = WindowShell(root, withTeamSkills ? "User_InfoWindow2" : "User_InfoWindow", "Common_WindowBack", 820, 560);
    Layouts::Node(window, "m_UserIconTr", {-300.f, 180.f, -1.f});
    Layouts::Label(window, "m_UserNickName", {-60.f, 220.f, -1.f});
    Layouts::Label(window, "m_TeamLv", {-60.f, 185.f, -1.f});
    Layouts::Label(window, "m_MaxUnitLv", {-60.f, 150.f, -1.f});
    // These two lines exist in the plain variant only, where the other one has its team skill
    // block. The setTexts of each variant fills the lines its own layout has.
    if (!withTeamSkills) {
        Layouts::Label(window, "m_TeamExp", {-60.f, 115.f, -1.f});
        Layouts::Label(window, "m_TeamID", {-60.f, 80.f, -1.f});
    }
    Layouts::Button(window, "m_ChangeNickName", {300.f, 220.f, -1.f}, 120.f, 40.f, "UserInfo_NickBtn");
    Layouts::Button(window, "m_ChangeCharacter", {-360.f, 100.f, -1.f}, 60.f, 40.f, "UserInfo_IconBtn");
    Layouts::Button(window, "m_ChangeBorder", {-240.f, 100.f, -1.f}, 60.f, 40.f, "UserInfo_FrameBtn");
    // The window is taller than the space between the bars: its top strip lies under the top bar,
    // so the close button sits just below it.
    Layouts::Button(window, "m_CloseBtn", {385.f, 212.f, -1.f}, 48.f, 48.f, "Common_Close");
    if (withTeamSkills) {
        TeamSkillWindow::Build(window, {0.f, -110.f, -1.f});
        root->AddComponent<User_InfoWindow2>();
    } else {
        root->AddComponent<User_InfoWindow>();
    }
    return root;
}

eng::Object* BuildCharacter() {
    using tk::Layouts;
    eng::Object* root = nullptr;
    eng::Object* window = WindowShell(root, "ChangeCharacter_Window", "Common_WindowBack", 640, 560);
    // The guide text is a child of the scrolled content, so it moves with the icons. set_UnitList
    // later places it under the last row.
    Layouts::Label(ScrollIn(window, {0.f, 40.f, -1.f}, 580.f, 330.f, "m_UnitListTr"), "m_GuideText");
    // Stands outside the scroll area, so the special icons keep their place while the list above
    // them scrolls.
    Layouts::Node(window, "m_SpecialListTr", {0.f, -200.f, -1.f});
    // Its z of -15 puts the hint in front of the icons, which lie at -10 inside content placed at
    // -1. It stays hidden until a locked icon is held.
    eng::Object* hint = Layouts::Node(window, "m_HintBox", {0.f, 50.f, -15.f});
    Layouts::SpriteNode(hint, "Back", "Common_TipBack", {0.f, 0.f, 1.f}, 300, 60);
    Layouts::Label(hint, "m_HintText");
    hint->SetActive(false);
    Layouts::Button(window, "m_CloseBtn", {290.f, 212.f, -1.f}, 48.f, 48.f, "Common_Close");
    root->AddComponent<ChangeCharacter_Window>();
    return root;
}

eng::Object* BuildFrame() {
    using tk::Layouts;
    eng::Object* root = nullptr;
    eng::Object* window = WindowShell(root, "ChangeFrame_Window", "Common_WindowBack", 640, 560);
    ScrollIn(window, {0.f, 0.f, -1.f}, 580.f, 480.f, "m_ListTr");
    Layouts::Button(window, "m_CloseBtn", {290.f, 212.f, -1.f}, 48.f, 48.f, "Common_Close");
    root->AddComponent<ChangeFrame_Window>();
    return root;
}

eng::Object* BuildFrameRow() {
    using tk::Layouts;
    eng::Object* root = Layouts::Node(nullptr, "FrameListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 560, 120);
    Layouts::Node(root, "m_UserIconTr", {-220.f, 0.f, -1.f});
    Layouts::Label(root, "m_MissionText", {-20.f, 0.f, -1.f});
    Layouts::Button(root, "m_Btn", {200.f, 0.f, -1.f}, 110.f, 44.f, "ButtonText_102");
    // Starts hidden, and stays so for a frame the player does not own, because updateListItem
    // returns early for those.
    Layouts::SpriteNode(root, "m_useDeco", "UserInfo_UseDeco", {0.f, 0.f, -2.f}, 560, 120)->SetActive(false);
    root->AddComponent<FrameListItem>();
    return root;
}

eng::Object* BuildNick() {
    using tk::Layouts;
    eng::Object* root = nullptr;
    eng::Object* window = WindowShell(root, "ChangeNickName_Window", "Common_PopBack", 480, 300);
    Layouts::Caption(window, "m_MainText", {0.f, 100.f, -1.f});
    Layouts::Caption(window, "m_SubText", {0.f, 60.f, -1.f});
    eng::Object* input = Layouts::Node(window, "m_InputText", {0.f, 0.f, -1.f});
    auto* field = input->AddComponent<tk::TextInput>();
    // The field itself limits the length, but check_ChangeNickName still tests the typed text
    // before it is sent.
    field->maxLength = int(typedbounds::kNickName);
    field->width = 320.f;
    field->height = 50.f;
    Layouts::Button(window, "m_OkBtn", {-90.f, -100.f, -1.f}, 140.f, 50.f, "ButtonText_Ok");
    Layouts::Button(window, "m_CancelBtn", {90.f, -100.f, -1.f}, 140.f, 50.f, "ButtonText_Cancel");
    root->AddComponent<ChangeNickName_Window>();
    return root;
}

}  // namespace

void PopInWindow(eng::Object* window) {
    if (!window) return;
    // The start scale is set on each call, so a window that is brought in again plays the spring
    // from the beginning and not from its full size.
    window->transform().setLocalScale(DefineClass::g0_1Vector);
    TransAni::Scale(window)->set(eng::Vector3::one(), kPopInSeconds, TransType::spring);
}

void RegisterUserInfoLayouts() {
    tk::Layouts::Register(User_InfoWindow::kLayout, [] { return BuildInfo(false); });
    tk::Layouts::Register(User_InfoWindow2::kLayout, [] { return BuildInfo(true); });
    tk::Layouts::Register(ChangeCharacter_Window::kLayout, &BuildCharacter);
    tk::Layouts::Register(ChangeFrame_Window::kLayout, &BuildFrame);
    tk::Layouts::Register(ChangeNickName_Window::kLayout, &BuildNick);
    tk::Layouts::RegisterDefault(FrameListItem::kLayout, &BuildFrameRow);
    TeamSkillWindow::RegisterLayouts();
}

// ================================================================ info window

void User_InfoWindow::SetText(const char* path, const std::string& text) const { SetLabel(object(), path, text); }

void User_InfoWindow::BringIn() {
    UIBase::BringIn();
    if (!m_bound) {
        m_bound = true;
        // Handlers go through ui::Reply, so a call that comes after the window is gone does
        // nothing.
        auto call = [this](void (User_InfoWindow::*fn)()) { return ui::Reply(this, fn); };
        Bind(object(), "m_Window/m_ChangeNickName", call(&User_InfoWindow::pop_ChangeNickName));
        Bind(object(), "m_Window/m_ChangeCharacter",
             ui::Reply(this, [](User_InfoWindow& w) { w.pop_ChangeThumbnail(SelectItem::Character); }));
        Bind(object(), "m_Window/m_ChangeBorder", ui::Reply(this, [](User_InfoWindow& w) { w.pop_ChangeThumbnail(SelectItem::Border); }));
        Bind(object(), "m_Window/m_CloseBtn", call(&User_InfoWindow::OutEvent));
        Bind(object(), "m_Mask", call(&User_InfoWindow::OutEvent));
        TutoManager::instance().BtnAdd(kTutoNickName, object()->Find("m_Window/m_ChangeNickName"));
        // Runs once for the window object, after the base handlers are bound. User_InfoWindow2
        // uses it to start its team skill part.
        firstBringIn();
    }
    UserMain& user = UserMain::instance();
    // Remembers the icon and frame at opening; backPopUp compares against them to decide whether
    // the server must be told. Another BringIn retakes them, and a choice made before it then no
    // longer counts as a change.
    m_nThumbnailIDX = user.RepMonIdx();
    m_nFrameIDX = user.FrmIdx();
    setTexts();
    // backPopUp destroys the icon and clears the reference, so a window shown again after that
    // makes a new one here.
    if (!m_UserIcon)
        if (eng::Object* anchor = object()->Find("m_Window/m_UserIconTr"))
            m_UserIcon = UIManager::instance().MakeUserIconObj(anchor, eng::Vector3::zero());
    make_UserPic();
    PopInWindow(object()->Find("m_Window"));
}

void User_InfoWindow::make_UserPic() {
    UserMain& user = UserMain::instance();
    // These ids record what is drawn now, unlike the pair taken in BringIn. Example: opened with
    // icon 5, then 9 is chosen; refreshValue redraws because 9 differs from the drawn 5, and this
    // value becomes 9 while the opening value stays 5.
    m_nIconID = user.RepMonIdx();
    m_nFrameID = user.FrmIdx();
    if (User_IconObj* icon = m_UserIcon.get()) icon->set_UserIcon(m_nIconID, m_nFrameID, 1.f, false, nullptr);
}

void User_InfoWindow::setNickNameText() {
    // Kept so that refreshValue can tell a changed name without reading it back from the label.
    m_shownNickName = UserMain::instance().playerNickName();
    SetText("m_Window/m_UserNickName", m_shownNickName);
}

void User_InfoWindow::setTexts() {
    UserMain& user = UserMain::instance();
    setNickNameText();
    const std::string level = TextData::GlovalText.get(14) + " " + TextData::GlovalText.get(15);
    SetText("m_Window/m_TeamLv", StringFormat("{0} : {1}", level, user.playerLv()));
    SetText("m_Window/m_TeamExp", StringFormat("{0} {1} : {2}", TextData::GlovalText.get(14), TextData::GlovalText.get(6), user.playerExp()));
    // The plain variant shows the player level on its hero cap line, as it always did.
    SetText("m_Window/m_MaxUnitLv", StringFormat("{0} {1} {2} : {3}", TextData::GlovalText.get(3), TextData::UnitUIText.get(4),
                                                 TextData::GlovalText.get(15), user.playerLv()));
    SetText("m_Window/m_TeamID", StringFormat("{0} ID : {1}", TextData::GlovalText.get(14), user.UserID()));
}

// Redraws only what differs from the values last drawn, so calling it often costs little. The
// icon's old assets are released before the same icon object is filled again.
void User_InfoWindow::refreshValue() {
    UIBase::refreshValue();
    UserMain& user = UserMain::instance();
    if (user.playerNickName() != m_shownNickName) setNickNameText();
    if (user.RepMonIdx() != m_nIconID || user.FrmIdx() != m_nFrameID) {
        if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
        make_UserPic();
    }
}

void User_InfoWindow::backPopUp() {
    UIBase::backPopUp();
    if (User_IconObj* icon = m_UserIcon.get()) {
        icon->Release_Asset();
        eng::Object::Destroy(icon->object());
    }
    m_UserIcon = nullptr;
    UserMain& user = UserMain::instance();
    // The choosers change only UserMain, so this is where the server hears of it, once for all the
    // choices made. Going from icon 5 to 9 and back to 5 sends nothing, because the comparison is
    // with the values at opening.
    if (user.RepMonIdx() != m_nThumbnailIDX || user.FrmIdx() != m_nFrameIDX)
        NetManager::instance().SendSetUserInfo(SupportLanguage(NetSenders::kCurrentLanguage), nullptr);
    releaseParts();
}

void User_InfoWindow::pop_ChangeNickName() {
    // The server answers a change inside the cooldown itself: no local gate here.
    UIManager::instance().addUIMenu(UI_InfoType::ChangeNickName_Window);
}

void User_InfoWindow::pop_ChangeThumbnail(SelectItem button) {
    // Stored because the reply handler is not told which button was pressed; openThumbnailChangeUI
    // reads it from here.
    m_selectItem = button;
    // The list is requested until a reply has come, and from then on this window object opens the
    // choosers without asking again.
    if (m_bThumbListGet) {
        openThumbnailChangeUI();
        return;
    }
    NetManager::instance().GetThumbnailList(ui::Reply(this, &User_InfoWindow::reciveThumbnailList));
}

void User_InfoWindow::reciveThumbnailList(const JsonValue& data) {
    // The list has to be stored before a chooser opens, since its BringIn reads the owned ids from
    // UserMain.
    UserMain::instance().setHaveThumbnailList(data);
    m_bThumbListGet = true;
    openThumbnailChangeUI();
}

void User_InfoWindow::openThumbnailChangeUI() {
    if (m_selectItem == SelectItem::Character) pop_ChangeCharacter();
    else if (m_selectItem == SelectItem::Border) pop_ChangeFrame();
}

void User_InfoWindow::pop_ChangeCharacter() { UIManager::instance().pop_ChangeCharacter(); }
void User_InfoWindow::pop_ChangeFrame() { UIManager::instance().pop_ChangeFrame(); }

void User_InfoWindow::OutEvent() {
    UIManager& ui = UIManager::instance();
    // Once this window is released, BringIn_UI brings in the screen that is current then, so the
    // order of the two calls matters.
    ui.release_UI();
    ui.BringIn_UI();
}

// ---- the team skill variant ----

TeamSkillWindow* User_InfoWindow2::teamSkillWindow() const {
    return ui::Find<TeamSkillWindow>(object(), "m_Window/m_TeamSkillWindow");
}

void User_InfoWindow2::firstBringIn() {
    if (TeamSkillWindow* skills = teamSkillWindow()) skills->init();
}

void User_InfoWindow2::releaseParts() {
    // Reached from backPopUp as its last step, after the icon is destroyed and a changed choice
    // has been sent.
    if (TeamSkillWindow* skills = teamSkillWindow()) skills->Relase();
}

void User_InfoWindow2::setNickNameText() {
    UserMain& user = UserMain::instance();
    // The plain name is remembered, not the coloured text built below. refreshValue compares it
    // with the player's name, and markup in it would make the two differ each time.
    m_shownNickName = user.playerNickName();
    // A challenger's name is wrapped by a text of the language tables, anyone else's by a fixed
    // yellow colour tag.
    const std::string marked = ColosseumOfBloodManager::instance().IsChallenger(user.UserID())
                                   ? StringFormat(TextData::ChattingText.get(11), m_shownNickName)
                                   : StringFormat("<color=#ffff00>{0}</color>", m_shownNickName);
    SetText("m_Window/m_UserNickName", StringFormat("{0} : {1}", TextData::ChattingText.get(4), marked));
}

void User_InfoWindow2::setTexts() {
    UserMain& user = UserMain::instance();
    setNickNameText();
    const ExpTableData* row = TableDataManager::instance().get_ExpTableData(user.playerLv());
    // playerExp is a running total, so the start of the level is taken off to get the progress
    // within it. With a total of 1200, a level starting at 1000 and 500 needed, the line ends in
    // (200 / 500). Without a table row for the level it ends in (0 / 0).
    const int32_t gained = row ? user.playerExp() - row->teamStartExp : 0;
    const int32_t needed = row ? row->teamLvUpExp : 0;
    SetText("m_Window/m_TeamLv", StringFormat("{0} {1} : {2} {3}", TextData::GlovalText.get(14), TextData::GlovalText.get(15),
                                              user.playerLv(), StringFormat("({0})", StringFormat("{0} / {1}", gained, needed))));
    // This variant shows the real hero level cap, followed in red by the level 25 above it: a cap
    // of 50 is shown with 75.
    const int32_t cap = user.unitMaxLv();
    SetText("m_Window/m_MaxUnitLv",
            StringFormat("{0} {1} {2} : {3} {4}", TextData::GlovalText.get(3), TextData::UnitUIText.get(4), TextData::GlovalText.get(15),
                         cap,
                         StringFormat("({0})", StringFormat(TextData::TeamSkillText.get(2),
                                                            StringFormat("<color=#ff0000>{0}</color>", cap + 25)))));
}

// ================================================================ icon window

eng::Vector3 ChangeCharacter_Window::get_Position(int column, int row) {
    // Column 0 of row 0 lies at (-220, 200); columns go right and rows go down by kCell each.
    // set_UnitList uses the same 200 for the guide text, so the two have to change together.
    return {kCell * float(column) - 220.f, 200.f - kCell * float(row), -10.f};
}

void ChangeCharacter_Window::BringIn() {
    UIBase::BringIn();
    if (!m_bound) {
        m_bound = true;
        Bind(object(), "m_Window/m_CloseBtn", ui::Reply(this, &ChangeCharacter_Window::OutEvent));
    }
    // Both lists are built anew each time the window comes in, so the old icons must go first or
    // they would pile up under the new ones.
    clearLists();
    set_UnitList();
    set_SpecialIconList();
    PopInWindow(object()->Find("m_Window"));
}

void ChangeCharacter_Window::clearLists() {
    for (auto* list : {&m_UnitList, &m_SpecialIconList}) {
        // The references may already be empty, so each is tested. Assets are released before the
        // object that holds them is destroyed.
        for (eng::Ref<User_IconObj>& icon : *list)
            if (User_IconObj* i = icon.get()) {
                i->Release_Asset();
                eng::Object::Destroy(i->object());
            }
        list->clear();
    }
}

User_IconObj* ChangeCharacter_Window::make_UserIcon(eng::Object* parent, eng::Vector3 pos, int32_t tableID, int32_t borderID,
                                                    bool isLock) {
    User_IconObj* icon = UIManager::instance().MakeUserIconObj(parent, pos);
    // Callers leave a failed icon out of their list, but its cell stays empty, because positions
    // follow the index and not the number of icons made.
    if (!icon) return nullptr;
    icon->set_UserIcon(tableID, borderID, 0.9f, isLock, ui::Reply(this, &ChangeCharacter_Window::IconSelectDel));
    return icon;
}

void ChangeCharacter_Window::set_UnitList() {
    eng::Object* content = object()->Find("m_Window/m_ScrollArea/m_UnitListTr");
    const std::vector<int32_t> owned = UserMain::instance().get_haveThumbnailList(0);
    // Stays 0 for an empty list as well, so the guide text then stands one row below the top.
    int lastRow = 0;
    for (size_t k = 0; k < owned.size(); ++k) {
        const int column = int(k) % kColumns, row = int(k) / kColumns;
        lastRow = row;
        if (User_IconObj* icon = make_UserIcon(content, get_Position(column, row), owned[k], 0, false)) {
            icon->object()->setName("Icon" + std::to_string(owned[k]));
            m_UnitList.emplace_back(icon);
        }
    }
    if (eng::Object* guide = object()->Find("m_Window/m_ScrollArea/m_UnitListTr/m_GuideText")) {
        if (auto* mesh = guide->GetComponent<tk::TextMesh>()) mesh->setText(TextData::UserInfoText.get(2));
        guide->transform().setLocalPosition({0.f, 200.f - kCell * float(lastRow + 1), -10.f});
    }
    // Counts the icon rows plus one for the guide text: with lastRow 3 there are four rows of
    // icons, the guide stands in the fifth, and the height is 5 cells.
    contentLength = kCell * float(lastRow + 2);
    if (auto* area = ui::Find<tk::ScrollArea>(object(), "m_Window/m_ScrollArea")) area->contentHeight = contentLength;
}

void ChangeCharacter_Window::set_SpecialIconList() {
    eng::Object* anchor = object()->Find("m_Window/m_SpecialListTr");
    haveSpecialIconList = UserMain::instance().get_haveThumbnailList(1);
    int i = 0;
    for (const auto& [id, hint] : TableDataManager::instance().Dic_VIPThumnailTable) {
        // Table ids lie 128 above the ids in the owned list, so table id 130 is owned when the
        // list holds 2. Unlike the heroes above, icons that are not owned are shown too, but
        // locked.
        const bool owned = std::find(haveSpecialIconList.begin(), haveSpecialIconList.end(), id - 128) != haveSpecialIconList.end();
        if (User_IconObj* icon = make_UserIcon(anchor, {kCell * float(i) - 220.f, 0.f, 0.f}, id, 0, !owned)) {
            icon->object()->setName("Icon" + std::to_string(id));
            m_SpecialIconList.emplace_back(icon);
        }
        ++i;
    }
}

void ChangeCharacter_Window::IconSelectDel(int32_t tableID, bool isLock, bool isOn) {
    eng::Object* hint = object()->Find("m_Window/m_HintBox");
    if (isLock) {
        // A locked icon tells how it is won while it is held, and is never chosen.
        if (!hint) return;
        hint->SetActive(isOn);
        if (isOn) {
            const std::string* text = TableDataManager::instance().Dic_VIPThumnailTable.find(tableID);
            SetLabel(hint, "m_HintText", text ? *text : std::string());
        }
        return;
    }
    // The choice is made when the icon is let go (isOn false); the press alone changes nothing.
    if (!isOn) IconChange(tableID);
}

void ChangeCharacter_Window::IconChange(int32_t tableID) {
    // Set first, because the refreshes that follow read the icon from UserMain. No request to
    // store it goes out here; that is left to the info window's backPopUp.
    UserMain::instance().RepMonIdx(tableID);
    UIManager::instance().refreshMenuControl();
    RefreshTopIcon();
    // This destroys every icon of the window, including the one whose callback led here, so
    // nothing after it may use them.
    OutEvent();
    if (NetSockets* sockets = NetSockets::find()) sockets->Send_LOBBY_MOVE();
}

void ChangeCharacter_Window::OutEvent() {
    // The icons are released while the window is still there; release_UI then closes it and the
    // screen below is refreshed.
    clearLists();
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.refreshMenuControl();
}

// ================================================================ frame window

std::string FrameListItem::buttonSprite() const {
    const auto* s = ui::Find<tk::Sprite>(object(), "m_Btn/Label");
    return s ? s->spriteName() : std::string();
}

void FrameListItem::set_ListItem(int32_t tableID, bool isHave, std::function<void()> updateDel) {
    m_nTableID = tableID;
    m_bHave = isHave;
    if (!m_UserIcon)
        if (eng::Object* anchor = object()->Find("m_UserIconTr"))
            m_UserIcon = UIManager::instance().MakeUserIconObj(anchor, eng::Vector3::zero());
    // Previews the frame around the player's present icon, without a select callback: in this list
    // the button does the choosing.
    if (User_IconObj* icon = m_UserIcon.get()) icon->set_UserIcon(UserMain::instance().RepMonIdx(), tableID, 1.f, false, nullptr);
    const std::string* text = TableDataManager::instance().Dic_BorderTable.find(tableID);
    SetLabel(object(), "m_MissionText", text ? *text : std::string());
    // An empty callback marks a frame that cannot be chosen, and TouchSelect returns on it. The
    // button is hidden as well.
    m_updateDel = isHave ? std::move(updateDel) : nullptr;
    if (eng::Object* btn = object()->Find("m_Btn")) {
        btn->SetActive(isHave);
        if (auto* t = btn->GetComponent<tk::TouchItem>()) ui::Bind(t, this, &FrameListItem::TouchSelect);
    }
    updateListItem();
}

void FrameListItem::updateListItem() {
    if (!m_bHave) return;
    // Worked out from UserMain and not from the last tap, so a row loses its mark when another
    // frame is chosen. Label sprite 103 goes with the frame in use, 102 with the others.
    m_bEquip = UserMain::instance().FrmIdx() == m_nTableID;
    if (auto* s = ui::Find<tk::Sprite>(object(), "m_Btn/Label")) s->setSpriteName(StringFormat(TextData::ButtonText, m_bEquip ? 103 : 102));
    if (eng::Object* deco = object()->Find("m_useDeco")) deco->SetActive(m_bEquip);
}

void FrameListItem::TouchSelect() {
    if (!m_updateDel) return;
    m_bEquip = !m_bEquip;
    // The button is a toggle. With frame 7 in use, a tap on its row sets the frame to 0, and the
    // next tap sets 7 again.
    UserMain::instance().FrmIdx(m_bEquip ? m_nTableID : 0);
    // Calling a copy keeps the function alive even if the call replaces m_updateDel or removes
    // this row.
    std::function<void()> update = m_updateDel;
    update();
}

void ChangeFrame_Window::BringIn() {
    UIBase::BringIn();
    if (!m_bound) {
        m_bound = true;
        Bind(object(), "m_Window/m_CloseBtn", ui::Reply(this, &ChangeFrame_Window::OutEvent));
    }
    set_FrameList();
    PopInWindow(object()->Find("m_Window"));
}

FrameListItem* ChangeFrame_Window::make_FrameListItem(int index, int32_t frameKey, bool isHave) {
    (void)index;
    eng::Object* row = tk::Layouts::Instantiate(FrameListItem::kLayout);
    if (!row) return nullptr;
    row->SetParent(object()->Find("m_Window/m_ScrollArea/m_ListTr"), false);
    row->setName("Frame" + std::to_string(frameKey));
    // listPos is a cursor that moves down by one row height for each row made, so set_FrameList
    // must reset it before filling. A row that could not be made does not advance it and leaves no
    // gap.
    row->transform().setLocalPosition(listPos);
    listPos.y -= m_nListHei;
    auto* item = row->GetComponent<FrameListItem>();
    item->set_ListItem(frameKey, isHave, ui::Reply(this, &ChangeFrame_Window::updateAll));
    return item;
}

void ChangeFrame_Window::set_FrameList() {
    for (eng::Ref<FrameListItem>& row : m_FrameList)
        if (FrameListItem* r = row.get()) eng::Object::Destroy(r->object());
    // The old rows are destroyed before this, since clearing the references would not by itself
    // take the objects off the list.
    m_FrameList.clear();
    listPos = {0.f, 200.f, 0.f};
    m_haveBorderList = UserMain::instance().get_haveThumbnailList(2);
    int index = 0;
    for (const auto& [id, text] : TableDataManager::instance().Dic_BorderTable) {
        // Frame ids are compared as they are, without the offset that the special icons need.
        const bool owned = std::find(m_haveBorderList.begin(), m_haveBorderList.end(), id) != m_haveBorderList.end();
        if (FrameListItem* row = make_FrameListItem(index++, id, owned)) m_FrameList.emplace_back(row);
    }
    // Uses the rows really made, which agrees with listPos: three rows give a height of three
    // times m_nListHei.
    contentLength = m_nListHei * float(m_FrameList.size());
    if (auto* area = ui::Find<tk::ScrollArea>(object(), "m_Window/m_ScrollArea")) area->contentHeight = contentLength;
}

void ChangeFrame_Window::updateAll() {
    // All rows are updated and not just the tapped one, because the frame used before has to lose
    // its mark too.
    for (eng::Ref<FrameListItem>& row : m_FrameList)
        if (FrameListItem* r = row.get()) r->updateListItem();
    RefreshTopIcon();
}

void ChangeFrame_Window::OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.refreshMenuControl();
}

// ================================================================ nickname window

bool ChangeNickName_Window::FreeChange() {
    // Decides both the note under the title and whether the price is checked before sending, so
    // the two follow the same rule.
    return TutoManager::instance().Get_TutoFlagCheck(int(TutoBitFlag::TUTO_FIRST_NICK_CHANGE));
}

void ChangeNickName_Window::BringIn() {
    UIBase::BringIn();
    if (!m_bound) {
        m_bound = true;
        Bind(object(), "m_Window/m_OkBtn", ui::Reply(this, &ChangeNickName_Window::check_ChangeNickName));
        Bind(object(), "m_Window/m_CancelBtn", ui::Reply(this, &ChangeNickName_Window::OutEvent));
        SetLabel(object(), "m_Window/m_MainText", TextData::UserInfoText.get(8));
        SetLabel(object(), "m_Window/m_SubText",
                 FreeChange() ? StringFormat("({0})", TextData::UI_Red2(TextData::PopUpText.get(116)))
                              : StringFormat(TextData::UserInfoText.get(9), kPrice));
    }
    PopInWindow(object()->Find("m_Window"));
}

void ChangeNickName_Window::check_ChangeNickName() {
    // Blocks a second press while a request is running. It also keeps m_sent unchanged until the
    // reply, which ResultChangeNick relies on.
    if (NetManager::instance().IsPending(NetRequest::ChgNkNm)) return;
    const auto* input = ui::Find<tk::TextInput>(object(), "m_Window/m_InputText");
    // Without an input field the name is empty and goes through the same checks as a typed one.
    const std::string name = input ? input->text() : std::string();
    if (CheckTypedText(name) != TypedTextFault::None) {
        PopUpManager::instance().addAlertPopDialog(TextData::TitleText.get(kForbiddenNickText));
        return;
    }
    // The checks run from the text itself to the cost, so points are looked at only for an
    // acceptable name. When this one or the price check fails, the method just returns and sends
    // nothing.
    if (!TextData::checkUserNickStr(name)) return;
    if (!FreeChange() && !UserMain::instance().checkPlayerPoint(MoneyType::GoBell, kPrice)) return;
    m_sent = name;
    NetManager::instance().SendChangeNick(name, ui::Reply(this, &ChangeNickName_Window::ResultChangeNick));
}

void ChangeNickName_Window::ResultChangeNick(const JsonValue& data) {
    // A reply without ResultCode leaves this at 0 and is treated as a success.
    int32_t code = 0;
    if (data.is_object())
        if (auto it = data.find("ResultCode"); it != data.end()) JsonDecode::TryToInt(*it, code);
    TimeManager* clock = TimeManager::instance();
    // This refusal has its own path: kRefusedDays is saved as the waiting time and isNickChange is
    // called, in place of the general error message. The window stays open, as it does for other
    // errors.
    if (code == 114) {
        if (clock) {
            clock->saveNickTime(kRefusedDays);
            clock->isNickChange();
        }
        return;
    }
    if (code != 0) {
        PopUpManager::instance().addNetResultCodePopUp(NetManager::instance().ErrText().getResultCodeMsg(code));
        return;
    }
    UserMain& user = UserMain::instance();
    // The name the server answered for: checked to be well-formed text, it is the one it stored.
    user.playerNickName(m_sent);
    // The price is not subtracted here; the new amount is taken from the reply. Both fields below
    // are optional, and contains answers false even when the reply is not an object.
    if (data.contains("ItTp")) user.updateSeverPoint(MoneyType(JsonDecode::toInt("ItTp", data)), JsonDecode::toLong("ItNum", data));
    if (data.contains("TtlFlg")) user.m_TtlFlg = JsonDecode::toInt("TtlFlg", data);
    if (UIManager::instance().TopUiCont()) UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    if (clock) clock->saveNickTime(kCooldownDays);
    // The name is typed text, so it goes through TerminalSafe before it reaches the trace line.
    if (onTrace) onTrace("nick: " + platform::TerminalSafe(m_sent));
    // The socket's session carries the nickname: it reconnects under the new one 2 s later.
    if (NetSockets* sockets = NetSockets::find()) {
        sockets->NetClose();
        sockets->RetryServerConnectTimer = 2.f;
    }
    OutEvent();
}

void ChangeNickName_Window::OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    // Read after the release, so it is the screen below this window. If that screen is still
    // active a refresh is enough to show the new name; if it is hidden or there is none,
    // BringIn_UI is called instead.
    const UIBase* top = ui.NowUiBase();
    if (top && top->object()->activeInHierarchy()) ui.refreshMenuControl();
    else ui.BringIn_UI();
}

namespace {
// The initialiser does the work: it hands the registering function to AddScreenLayouts while the
// program's static objects are being set up. The stored value is not read in this code.
const bool kLayoutsAdded = AddScreenLayouts("lobby/UserInfoWindows", &RegisterUserInfoLayouts);
}  // namespace
