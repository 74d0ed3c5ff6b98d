#include "screens/lobby/TeamSkillWindow.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <cmath>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "data/DefineClass.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"

namespace {


using ui::SetText;

const std::vector<TeamSkillTableData>& Rows() { return TableDataManager::instance().List_TeamSkillTableData_; }

std::string IconSprite(StageEventType type, int32_t level) {
    return StringFormat(TextDataShared::TeamSkillIconText, int32_t(type), level);
}

eng::Object* BuildIcon() {
    eng::Object* root = tk::Layouts::Node(nullptr, "TeamSkillIcon");
    tk::Layouts::SpriteNode(root, "m_TeamSkillIcon", "Tsk_0_0", {}, 64, 64);
    tk::Layouts::Button(root, "Collider", {0.f, 0.f, -1.f}, 64.f, 64.f);
    tk::Layouts::SpriteNode(root, "m_PossibleLearnEffect", "Tsk_Learn", {0.f, 0.f, -2.f}, 72, 72)->SetActive(false);
    root->AddComponent<TeamSkillIcon>();
    return root;
}

eng::Object* BuildListItem() {
    eng::Object* root = tk::Layouts::Node(nullptr, "TeamSkillListItem");
    tk::Layouts::Label(root, "m_LearnLevel", {0.f, -100.f, -1.f});
    tk::Layouts::Node(root, "m_TeamSkillIconTr");
    tk::Layouts::SpriteNode(root, "m_LineObj", "Tsk_Line", {0.f, 0.f, 1.f}, 8, 52);
    root->AddComponent<TeamSkillListItem>();
    return root;
}

eng::Object* BuildSetPop() {
    eng::Object* root = tk::Layouts::Node(nullptr, "TeamSkillSetPop");
    tk::Layouts::SpriteNode(root, "Back", "Common_PopBack", {0.f, 0.f, 1.f}, 420, 300);
    tk::Layouts::Caption(root, "m_TitleText", {0.f, 120.f, -1.f});
    tk::Layouts::Node(root, "m_TeamSkillTr", {-140.f, 30.f, -1.f});
    tk::Layouts::Label(root, "m_SkillNameText", {20.f, 50.f, -1.f});
    tk::Layouts::Label(root, "m_SkillInfoText", {20.f, 10.f, -1.f});
    tk::Layouts::Caption(root, "m_ConfirmText", {0.f, -50.f, -1.f});
    tk::Layouts::Button(root, "btn_Yes", {-80.f, -110.f, -1.f}, 120.f, 50.f, "ButtonText_Yes");
    tk::Layouts::Button(root, "btn_No", {80.f, -110.f, -1.f}, 120.f, 50.f, "ButtonText_No");
    root->AddComponent<TeamSkillSetPop>();
    return root;
}

}  // namespace

// ---------------------------------------------------------------- icon

void TeamSkillIcon::Bind() {
    if (m_bound) return;
    m_bound = true;
    m_TeamSkillIcon = ui::Optional<tk::Sprite>(object(), "m_TeamSkillIcon");
    m_TeamSkillIconBtn = ui::Optional<tk::TouchItem>(object(), "Collider");
    m_PossibleLearnEffect = object()->Find("m_PossibleLearnEffect");
}

void TeamSkillIcon::Start() {
    Bind();
    if (tk::TouchItem* btn = m_TeamSkillIconBtn.get()) {
        btn->AddPress([this] { Touch_Down(); });
        btn->AddRelease([this] { Touch_Release(); });
    }
}

void TeamSkillIcon::OnDestroy() {
    if (bTouch) tk::UIInput::RemoveInputUpdate(this);
}

const std::string& TeamSkillIcon::spriteName() const {
    static const std::string kNone;
    return m_TeamSkillIcon ? m_TeamSkillIcon->spriteName() : kNone;
}

void TeamSkillIcon::set_TeamSkillIcon(int32_t index, StageEventType type, int32_t level, bool bOn,
                                      TeamSkillPosType posType, TeamSkillClickDel del, bool bPossibleLearn) {
    Bind();
    listIndex = index;
    m_TeamSkillType = type;
    m_SkillLevel = level;
    m_bSkillOn = bOn;
    skillPosType = posType;
    m_Del = std::move(del);
    if (tk::Sprite* s = m_TeamSkillIcon.get()) {
        s->setSpriteName(IconSprite(type, level));
        s->setColor(bOn ? eng::Color::white() : DefineClass::gTeamSkillOffColor);
    }
    if (eng::Object* fx = m_PossibleLearnEffect.get()) fx->SetActive(bPossibleLearn);
}

void TeamSkillIcon::set_OnTeamSkillIcon(bool bOn) {
    Bind();
    m_bSkillOn = bOn;
    if (eng::Object* fx = m_PossibleLearnEffect.get()) fx->SetActive(false);
    if (tk::Sprite* s = m_TeamSkillIcon.get()) s->setColor(bOn ? eng::Color::white() : DefineClass::gTeamSkillOffColor);
}

void TeamSkillIcon::set_TeamSkillPopupIcon(const TeamSkillTableData& table, TeamSkillPosType posType) {
    Bind();
    const size_t k = posType == TeamSkillPosType::Bottom ? 1 : 0;
    if (tk::Sprite* s = m_TeamSkillIcon.get()) s->setSpriteName(IconSprite(table.buffType[k], table.buffLevel[k]));
    if (eng::Object* fx = m_PossibleLearnEffect.get()) fx->SetActive(false);
}

void TeamSkillIcon::SkillIconClick() {
    if (m_Del) m_Del(this);
}

void TeamSkillIcon::Touch_Down() {
    touchStartPos = eng::Input::instance().mousePosition();
    bTouch = true;
    tk::UIInput::AddInputUpdate(this, [this] { Touch_Move(); });
}

void TeamSkillIcon::Touch_Move() {
    if (!bTouch) return;
    // A sideways drag scrolls the row: it is no tap.
    if (std::fabs(eng::Input::instance().mousePosition().x - touchStartPos.x) >= kCancelMove) {
        bTouch = false;
        tk::UIInput::RemoveInputUpdate(this);
    }
}

void TeamSkillIcon::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    if (!bTouch) return;
    bTouch = false;
    SkillIconClick();
}

// ---------------------------------------------------------------- entry

void TeamSkillListItem::set_TeamSkillList(int32_t listIndex, const TeamSkillTableData& tableData, TeamSkillClickDel clickDel,
                                          bool bPossibleLearn) {
    m_LearnLevel = ui::Optional<tk::TextMesh>(object(), "m_LearnLevel");
    m_TeamSkillIconTr = object()->Find("m_TeamSkillIconTr");
    m_LineObj = object()->Find("m_LineObj");
    m_TeamSkillTable = &tableData;
    m_nListIndex = listIndex;
    const bool below = UserMain::instance().playerLv() < tableData.openLevel;
    if (tk::TextMesh* level = m_LearnLevel.get()) {
        level->setText(StringFormat(TextData::StatInfoText[16], tableData.openLevel));
        level->setColor(below ? eng::Color::red() : eng::Color::white());
    }
    const bool single = tableData.buffType[1] == StageEventType::None;
    for (size_t k = 0; k < TeamSkillTableData::kBuffNum && tableData.buffType[k] != StageEventType::None; ++k) {
        const TeamSkillPosType pos = single ? TeamSkillPosType::Center : k == 0 ? TeamSkillPosType::Top : TeamSkillPosType::Bottom;
        eng::Object* o = tk::Layouts::Instantiate(TeamSkillIcon::kLayout);
        if (!o) continue;
        o->SetParent(m_TeamSkillIconTr.get(), false);
        o->setName(pos == TeamSkillPosType::Top ? "Icon_Top" : pos == TeamSkillPosType::Bottom ? "Icon_Bottom" : "Icon_Center");
        o->transform().setLocalPosition(get_TeamSkillIconPos(pos));
        auto* icon = o->GetComponent<TeamSkillIcon>();
        icon->set_TeamSkillIcon(listIndex, tableData.buffType[k], tableData.buffLevel[k],
                                UserMain::instance().get_TeamSkillOn(listIndex, pos), pos, clickDel, bPossibleLearn);
        m_TeamSkillIconList.emplace_back(icon);
    }
}

eng::Vector3 TeamSkillListItem::get_TeamSkillIconPos(TeamSkillPosType posType) const {
    switch (posType) {
        case TeamSkillPosType::Top: return {m_ListItemPos.x, 52.f, m_ListItemPos.z};
        case TeamSkillPosType::Bottom: return {m_ListItemPos.x, -52.f, m_ListItemPos.z};
        case TeamSkillPosType::Center: break;
    }
    return eng::Vector3::zero();
}

void TeamSkillListItem::set_OnTeamSkill(TeamSkillPosType posType) {
    auto icon = [this](size_t k) { return k < m_TeamSkillIconList.size() ? m_TeamSkillIconList[k].get() : nullptr; };
    eng::Object* line = m_LineObj.get();
    if (posType == TeamSkillPosType::Center) {
        if (TeamSkillIcon* i = icon(0)) i->set_OnTeamSkillIcon(true);
        if (line) line->SetActive(false);
        return;
    }
    if (TeamSkillIcon* i = icon(0)) i->set_OnTeamSkillIcon(posType == TeamSkillPosType::Top);
    if (TeamSkillIcon* i = icon(1)) i->set_OnTeamSkillIcon(posType == TeamSkillPosType::Bottom);
    if (line) {
        line->SetActive(true);
        line->transform().setLocalEulerAngles({0.f, 0.f, posType == TeamSkillPosType::Top ? 90.f : 270.f});
    }
}

// ---------------------------------------------------------------- tooltip

void TeamSkillInfoWindow::set_TeamSkillInfoWindow(const TeamSkillIcon& icon) {
    m_TitleText = ui::Optional<tk::TextMesh>(object(), "m_TitleText");
    m_InfoText = ui::Optional<tk::TextMesh>(object(), "m_InfoText");
    m_BackImg = ui::Optional<tk::SlicedSprite>(object(), "m_BackImg");
    m_InfoBackImg = ui::Optional<tk::SlicedSprite>(object(), "m_InfoBackImg");
    const auto& rows = Rows();
    m_TeamSkillTable = icon.listIndex >= 0 && size_t(icon.listIndex) < rows.size() ? &rows[size_t(icon.listIndex)] : nullptr;
    m_nTableListIndex = icon.skillPosType == TeamSkillPosType::Bottom ? 1 : 0;
    if (m_TeamSkillTable) {
        SetText(m_TitleText.get(), m_TeamSkillTable->buffName[size_t(m_nTableListIndex)]);
        SetText(m_InfoText.get(), m_TeamSkillTable->buffInfo[size_t(m_nTableListIndex)]);
    }
    set_BackImgSize();
}

void TeamSkillInfoWindow::set_BackImgSize() {
    const float textHei = m_InfoText ? m_InfoText->localSize().y : 0.f;
    if (tk::SlicedSprite* back = m_BackImg.get()) {
        back->setHeight(int(textHei + 60.f));
        m_fTotalWid = float(back->width());
        m_fTotalHei = float(back->height());
    }
    if (tk::SlicedSprite* info = m_InfoBackImg.get()) info->setHeight(int(textHei + 12.f));
}

// ---------------------------------------------------------------- panel

void TeamSkillWindow::RegisterLayouts() {
    tk::Layouts::RegisterDefault(TeamSkillIcon::kLayout, &BuildIcon);
    tk::Layouts::RegisterDefault(TeamSkillListItem::kLayout, &BuildListItem);
    tk::Layouts::Register(PopUpManager::LayoutPath(PopUpUI::TeamSkillSetPop), &BuildSetPop);
}

eng::Object* TeamSkillWindow::Build(eng::Object* parent, eng::Vector3 localPos) {
    RegisterLayouts();
    eng::Object* root = tk::Layouts::Node(parent, "m_TeamSkillWindow", localPos);
    tk::Layouts::Label(root, "m_TeamSkillTitle", {-300.f, 150.f, -1.f});
    tk::Layouts::Button(root, "m_TeamSkillInfoBtn", {300.f, 150.f, -1.f}, 40.f, 40.f, "Common_Info");
    eng::Object* scroll = tk::Layouts::Node(root, "m_ScrollArea");
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->horizontal = true;
    area->width = 740.f;
    area->height = 280.f;
    eng::Object* content = tk::Layouts::Node(scroll, "m_ContentTr", {0.f, 0.f, -1.f});
    area->setContent(content);
    struct Part {
        const char* name;
        const char* sprite;
        float z;
    };
    for (const Part& p : {Part{"m_CenterLineBack", "Tsk_LineBack", 1.f}, Part{"m_CenterLine", "Tsk_Line", 0.5f}}) {
        eng::Object* line = tk::Layouts::Node(content, p.name, {-320.f, 0.f, p.z});
        auto* s = line->AddComponent<tk::SlicedSprite>();
        s->setSpriteName(p.sprite);
        s->SetDimensions(0, 8);
    }
    tk::Layouts::SpriteNode(root, "m_LeftArrow", "Common_ArrowL", {-390.f, 0.f, -2.f}, 30, 40);
    tk::Layouts::SpriteNode(root, "m_RightArrow", "Common_ArrowR", {390.f, 0.f, -2.f}, 30, 40);
    eng::Object* tip = tk::Layouts::Node(root, "m_InfoWindow", {0.f, 0.f, -150.f});
    for (const Part& p : {Part{"m_BackImg", "Tsk_TipBack", 1.f}, Part{"m_InfoBackImg", "Tsk_TipInfoBack", 0.5f}}) {
        eng::Object* o = tk::Layouts::Node(tip, p.name, {0.f, 0.f, p.z});
        auto* s = o->AddComponent<tk::SlicedSprite>();
        s->setSpriteName(p.sprite);
        s->SetDimensions(260, 80);
    }
    tk::Layouts::Caption(tip, "m_TitleText", {0.f, 20.f, -1.f});
    tk::Layouts::Caption(tip, "m_InfoText", {0.f, -10.f, -1.f});
    tip->AddComponent<TeamSkillInfoWindow>();
    tip->SetActive(false);
    root->AddComponent<TeamSkillWindow>();
    return root;
}

void TeamSkillWindow::Awake() {
    eng::Object* r = object();
    m_TeamSkillTitle = ui::Optional<tk::TextMesh>(r, "m_TeamSkillTitle");
    m_TeamSkillInfoBtn = ui::Optional<tk::TouchItem>(r, "m_TeamSkillInfoBtn");
    m_ScrollArea = ui::Optional<tk::ScrollArea>(r, "m_ScrollArea");
    m_ContentTr = r->Find("m_ScrollArea/m_ContentTr");
    m_LeftArrow = r->Find("m_LeftArrow");
    m_RightArrow = r->Find("m_RightArrow");
    m_CenterLine = ui::Optional<tk::SlicedSprite>(r, "m_ScrollArea/m_ContentTr/m_CenterLine");
    m_CenterLineBack = ui::Optional<tk::SlicedSprite>(r, "m_ScrollArea/m_ContentTr/m_CenterLineBack");
    m_InfoWindow = ui::Optional<TeamSkillInfoWindow>(r, "m_InfoWindow");
    if (tk::TouchItem* info = m_TeamSkillInfoBtn.get()) info->SetClick([this] { TeamSkillGuideBtnUI(); });
}

void TeamSkillWindow::OnEnable() { m_lastScroll = -1.f; }
void TeamSkillWindow::OnDisable() { m_lastScroll = -1.f; }

void TeamSkillWindow::Update() {
    // The scroll listener: the arrows follow the scroll value while the panel is active.
    if (tk::ScrollArea* area = m_ScrollArea.get(); area && area->scrollPos() != m_lastScroll) {
        m_lastScroll = area->scrollPos();
        OnScroll();
    }
    if (bShowInfoWindow && eng::Input::instance().GetMouseButtonDown()) {
        bShowInfoWindow = false;
        if (TeamSkillInfoWindow* tip = m_InfoWindow.get()) tip->object()->SetActive(false);
    }
}

eng::Vector3 TeamSkillWindow::get_TeamSkillListPos(int32_t index) const {
    return {startX + listWid * float(index - 1), m_ListItemPos.y, m_ListItemPos.z};
}

void TeamSkillWindow::init() {
    SetText(m_TeamSkillTitle.get(), StringFormat(TextData::StatInfoText[0], TextData::TeamSkillText.get(0), TextData::TeamSkillText.get(1)));
    m_SaveSkillChange.clear();
    m_changeOrder.clear();
    const auto& rows = Rows();
    UserMain& user = UserMain::instance();
    int32_t opened = 0;
    TeamSkillClickDel click = ui::Reply(this, &TeamSkillWindow::TeamSkillIconClick);
    for (size_t index = 1; index < rows.size(); ++index) {
        eng::Object* o = tk::Layouts::Instantiate(TeamSkillListItem::kLayout);
        if (!o) continue;
        o->SetParent(m_ContentTr.get(), false);
        o->setName("TeamSkill" + std::to_string(index));
        o->transform().setLocalPosition(get_TeamSkillListPos(int32_t(index)));
        auto* entry = o->GetComponent<TeamSkillListItem>();
        entry->set_TeamSkillList(int32_t(index), rows[index], click, user.get_TeamSkillPossibleLearn(int32_t(index)));
        m_TeamSkillList.emplace_back(entry);
        if (index >= 2 && user.playerLv() >= rows[index].openLevel) ++opened;
    }
    const size_t entries = m_TeamSkillList.size();
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = listWid * float(entries);
    // A line of no length is not drawn (a sprite keeps a width of at least its borders).
    auto setLine = [](tk::SlicedSprite* line, int width) {
        if (!line) return;
        line->setWidth(width);
        line->object()->SetActive(width > 0);
    };
    setLine(m_CenterLine.get(), int(listWid * float(opened)));
    setLine(m_CenterLineBack.get(), entries > 0 ? int(listWid * float(entries - 1)) : 0);
    update_ArrowActvie();
}

void TeamSkillWindow::Relase() {
    for (eng::Ref<TeamSkillListItem>& entry : m_TeamSkillList)
        if (TeamSkillListItem* e = entry.get()) {
            e->Release();
            eng::Object::Destroy(e->object());
        }
    m_TeamSkillList.clear();
    Send_ChangeSkill();
}

std::vector<std::vector<int32_t>> TeamSkillWindow::changes() const {
    std::vector<std::vector<int32_t>> out;
    for (int32_t index : m_changeOrder) out.push_back({index, m_SaveSkillChange.at(index)});
    return out;
}

void TeamSkillWindow::Send_ChangeSkill() {
    if (m_SaveSkillChange.empty()) return;
    NetManager::instance().Send_SetTeamSkill(changes(), [](const JsonValue& reply) { UserMain::instance().set_TeamSkillIndex(reply); });
}

void TeamSkillWindow::TeamSkillIconClick(TeamSkillIcon* icon) {
    if (!icon) return;
    if (icon->bSkillOn()) {
        set_InfoWindow(icon);
        return;
    }
    PopUpManager::instance().Open<TeamSkillSetPop>({icon}, PopupData("", ui::Reply(this, &TeamSkillWindow::TeamSkillSetResult)));
}

void TeamSkillWindow::TeamSkillSetResult(PopResult result, const PopupParam& param) {
    if (result != PopResult::Yes) return;
    TeamSkillIcon* const* chosen = param.get<TeamSkillIcon*>();
    TeamSkillIcon* icon = chosen ? *chosen : nullptr;
    if (!icon) return;
    const auto& rows = Rows();
    if (icon->listIndex <= 0 || size_t(icon->listIndex) >= rows.size()) return;
    if (UserMain::instance().playerLv() < rows[size_t(icon->listIndex)].openLevel) {
        NativeBinding::toastMsg(TextData::UnitUIText.get(19));
        return;
    }
    if (!m_SaveSkillChange.contains(icon->listIndex)) m_changeOrder.push_back(icon->listIndex);
    m_SaveSkillChange[icon->listIndex] = icon->skillPosType == TeamSkillPosType::Bottom ? 2 : 1;
    const size_t at = size_t(icon->listIndex - 1);
    if (at < m_TeamSkillList.size())
        if (TeamSkillListItem* entry = m_TeamSkillList[at].get()) entry->set_OnTeamSkill(icon->skillPosType);
}

void TeamSkillWindow::set_InfoWindow(TeamSkillIcon* icon) {
    TeamSkillInfoWindow* tip = m_InfoWindow.get();
    if (!icon || !tip) return;
    bShowInfoWindow = true;
    tip->object()->SetActive(true);
    tip->set_TeamSkillInfoWindow(*icon);
    const eng::Vector3 at = icon->transform().position();
    const float wid = tip->wid(), hei = tip->hei();
    float x = at.x - wid / 2.f;
    if (x < kTipLeft) x = kTipLeft;
    else if (x + wid > kTipRight) x = kTipRight - wid;
    float y = at.y + hei + 45.f;
    if (y > float((DefineClass::SCREEN_HEI - 40) / 2)) y = at.y - 45.f;
    const float z = std::min(at.z - 150.f, kTipFront);
    tip->transform().setPosition({x, y, z});
}

void TeamSkillWindow::TeamSkillGuideBtnUI() {
    const std::optional<std::string> rule = ResourceManager::LoadLocalText(Main::instance().supportLanguage(), "TeamSkillRule");
    PopUpManager::instance().addPopDialog(PopUpUI::WorldStoryPopUp,
                                          PopupData(PopupType::Notice, TextData::TeamSkillText.get(0), rule.value_or(std::string())));
}

void TeamSkillWindow::OnScroll() { update_ArrowActvie(); }

void TeamSkillWindow::update_ArrowActvie() {
    const tk::ScrollArea* area = m_ScrollArea.get();
    const float max = area ? area->maxScroll() : 0.f;
    const float value = area && max > 0.f ? area->scrollPos() / max : 0.f;
    set_LeftArrowActive(value != 0.f);
    set_RightArrowActive(max > 0.f && value != 1.f);
}

void TeamSkillWindow::set_LeftArrowActive(bool on) {
    if (on == m_ShowLeftArrow) return;
    m_ShowLeftArrow = on;
    if (eng::Object* a = m_LeftArrow.get()) a->SetActive(on);
}

void TeamSkillWindow::set_RightArrowActive(bool on) {
    if (on == m_ShowRightArrow) return;
    m_ShowRightArrow = on;
    if (eng::Object* a = m_RightArrow.get()) a->SetActive(on);
}

// ---------------------------------------------------------------- confirmation popup

void TeamSkillSetPop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    if (!m_bInit) {
        m_bInit = true;
        m_YesBtn = ui::Optional<tk::TouchItem>(r, "btn_Yes");
        m_NoBtn = ui::Optional<tk::TouchItem>(r, "btn_No");
        m_TitleText = ui::Optional<tk::TextMesh>(r, "m_TitleText");
        m_SkillNameText = ui::Optional<tk::TextMesh>(r, "m_SkillNameText");
        m_SkillInfoText = ui::Optional<tk::TextMesh>(r, "m_SkillInfoText");
        m_ConfirmText = ui::Optional<tk::TextMesh>(r, "m_ConfirmText");
        m_TeamSkillTr = r->Find("m_TeamSkillTr");
        if (tk::TouchItem* yes = m_YesBtn.get()) ui::Bind(yes, this, &TeamSkillSetPop::TouchYes);
        if (tk::TouchItem* no = m_NoBtn.get()) ui::Bind(no, this, [](TeamSkillSetPop& p) { p.TouchNoButton(); });
    }
    const Args* args = openArgs<Args>();
    m_SelectTeamSkillIcon = args ? args->icon : nullptr;
    const auto& rows = Rows();
    if (!m_SelectTeamSkillIcon || m_SelectTeamSkillIcon->listIndex < 0 || size_t(m_SelectTeamSkillIcon->listIndex) >= rows.size()) {
        sendPopResult(PopResult::No, PopupParam());
        return;
    }
    m_TeamSkillTableData = &rows[size_t(m_SelectTeamSkillIcon->listIndex)];
    m_nTableIndex = m_SelectTeamSkillIcon->skillPosType == TeamSkillPosType::Bottom ? 1 : 0;
    if (!m_TeamSkillIcon) {
        if (eng::Object* o = tk::Layouts::Instantiate(TeamSkillIcon::kLayout)) {
            o->SetParent(m_TeamSkillTr.get(), false);
            o->transform().setLocalPosition(eng::Vector3::zero());
            o->transform().setLocalScale(eng::Vector3::one());
            m_TeamSkillIcon = o->GetComponent<TeamSkillIcon>();
        }
    }
    if (TeamSkillIcon* icon = m_TeamSkillIcon.get()) icon->set_TeamSkillPopupIcon(*m_TeamSkillTableData, m_SelectTeamSkillIcon->skillPosType);
    SetText(m_SkillNameText.get(), m_TeamSkillTableData->buffName[size_t(m_nTableIndex)]);
    SetText(m_SkillInfoText.get(), m_TeamSkillTableData->buffInfo[size_t(m_nTableIndex)]);
    SetText(m_TitleText.get(), StringFormat(TextData::StatInfoText[0], TextData::TeamSkillText.get(3),
                                            StringFormat(TextData::StatInfoText[22], StringFormat(TextData::StatInfoText[16],
                                                                                                  m_TeamSkillTableData->openLevel))));
    SetText(m_ConfirmText.get(), TextData::TeamSkillText.get(4));
    BringIn();
}

void TeamSkillSetPop::TouchYes() {
    const std::any chosen = m_SelectTeamSkillIcon.get();
    sendPopResult(PopResult::Yes, PopupParam(&chosen));
}

void TeamSkillSetPop::Release() { PopupControl::Release(); }
