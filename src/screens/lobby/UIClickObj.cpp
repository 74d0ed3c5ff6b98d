/*
 * Counts taps on a piece of scenery and answers them with a talk bubble and a reward request.
 * UIClickObj::Update filters a press by screen and by hit, ClickObj advances the counter that the
 * objects of one place share and picks the text, and make_TalkBox builds the bubble on first use
 * and hands it the text. From there the bubble runs on its own Update: grow, wait, shrink. A
 * static initialiser registers the template component, so that map bundles can ask for these
 * objects by name.
 */
#include "screens/lobby/UIClickObj.h"
#include "ui/ScreenParts.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "battle/flow/fx/CameraManager.h"
#include "data/MoneyType.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Bundles.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"

std::function<void(std::string_view line)> UIClickObj::onTrace;

namespace {

void Trace(const std::string& line) {
    if (UIClickObj::onTrace) UIClickObj::onTrace(line);
}

const TextTable* PlaceTexts(ClickUIType place) {
    switch (place) {
        case ClickUIType::Lobby: return &TextData::ClickLobbyText;
        case ClickUIType::Story: return &TextData::ClickStoryText;
        case ClickUIType::Dungeon: return &TextData::ClickDungeonText;
        case ClickUIType::Gacha: return &TextData::ClickGachaText;
    }
    return nullptr;
}

// Both bubble layouts share this tree and differ in name and back sprite. The node names are the
// ones Awake looks up, and the component goes on last so that the children already exist for it.
eng::Object* BuildTalkBox(const char* name, const char* back) {
    eng::Object* root = tk::Layouts::Node(nullptr, name);
    eng::Object* img = tk::Layouts::Node(root, "m_BackImg");
    auto* sprite = img->AddComponent<tk::SlicedSprite>();
    sprite->setSpriteName(back);
    sprite->SetDimensions(120, 50);
    tk::Layouts::Label(root, "m_Text", {0.f, 0.f, -1.f});
    root->AddComponent<UIClickTalkBox>();
    return root;
}

const bool kTemplateRegistered = [] {
    UIClickObj::RegisterTemplate();
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- bubble

void UIClickTalkBox::RegisterLayouts() {
    tk::Layouts::RegisterDefault(kLayout, [] { return BuildTalkBox("UIClickTalkBox", "UIClick_TalkBack"); });
    tk::Layouts::RegisterDefault(kLayout2, [] { return BuildTalkBox("UIClickTalkBox2", "UIClick_TalkBack2"); });
}

void UIClickTalkBox::Awake() {
    if (eng::Object* back = object()->Find("m_BackImg")) m_BackImg = back->GetComponent<tk::SlicedSprite>();
    if (eng::Object* text = object()->Find("m_Text")) m_Text = text->GetComponent<tk::TextMesh>();
}

const std::string& UIClickTalkBox::text() const {
    static const std::string kNone;
    return m_Text ? m_Text->text() : kNone;
}

void UIClickTalkBox::set_Text(const std::string& text, bool follow) {
    object()->SetActive(true);
    m_bChangeGUI = follow;
    if (m_Text) m_Text->setText(text);
    m_fRunTime = 0.f;
    m_hiding = false;
    if (m_BackImg && m_Text) {
        const eng::Vector2 size = m_Text->localSize();
        // Measured after setText, because the back is fitted to the new text. The pad is the total
        // for both sides: a text of 100 by 20 gets a back of 130 by 50.
        m_BackImg->SetDimensions(int(size.x + kPad), int(size.y + kPad));
    }
    transform().setLocalScale(eng::Vector3::zero());
    m_bShow = true;
    // A shrink still running must not end the new showing.
    ++m_generation;
    TransAni::Scale(object())->set(eng::Vector3::one(), kGrowSeconds, TransType::spring);
}

void UIClickTalkBox::Update() {
    if (!m_bShow) return;
    if (m_bChangeGUI) {
        CameraManager* cam = CameraManager::instance();
        const eng::Camera* main = cam ? cam->mainCamera.get() : nullptr;
        const tk::GUICamera* gui = cam ? cam->GUICamera.get() : nullptr;
        eng::Object* parent = object()->parent();
        if (main && gui && parent) {
            // The parent stands in the main camera's world and the bubble in the GUI camera's, so
            // the position passes through viewport coordinates, which both understand. It is
            // redone each frame while the bubble shows, so the bubble keeps up when the camera or
            // the parent moves.
            const eng::Vector3 viewport = main->WorldToViewportPoint(parent->transform().position());
            m_ChangeVec = gui->ViewportToWorldPoint(viewport);
            m_ChangeVec.z = 0.f;
            transform().setPosition(m_ChangeVec);
        }
    }
    m_fRunTime += eng::Engine::instance().deltaTime();
    // The time runs from set_Text, so the growing is part of it. m_hiding stops the shrink from
    // being started anew each frame, since m_bShow stays true until the shrink has ended.
    if (m_fRunTime < m_fEndTime || m_hiding) return;
    m_hiding = true;
    // Captured by value for the reply: if a shrink begins at generation 3 and set_Text raises it
    // to 4, the late reply compares 4 with 3 and does nothing.
    const int generation = m_generation;
    TransAni::Scale(object())->set(eng::Vector3::zero(), kGrowSeconds, TransType::spring,
                                   ui::Reply(this, [generation](UIClickTalkBox& box, Trans*) {
                                       if (box.m_generation == generation) box.HideEndDel();
                                   }));
}

// The object stays active at scale zero; with m_bShow false, Update returns at once until the next
// set_Text.
void UIClickTalkBox::HideEndDel() {
    m_bShow = false;
    m_hiding = false;
}

// ---------------------------------------------------------------- tappable object

void UIClickObj::RegisterTemplate() {
    if (eng::HasTemplateComponent("UIClickObj")) return;
    eng::RegisterTemplateComponent("UIClickObj", [](eng::Object* o, const eng::TemplateComponent& c, const eng::AssetBundlePtr&) {
        // A missing prop reads as 1 and a text that is no number as 0, which the range check then
        // logs. The component is added in either case.
        const int place = std::atoi(c.prop("place", "1").c_str());
        if (place < 1 || place > 4) platform::Log::Warning("UIClickObj: place " + c.prop("place") + " outside 1 to 4");
        auto* click = o->AddComponent<UIClickObj>();
        click->m_ClickUIType = ClickUIType(place);
        const std::string box = c.prop("talkBox");
        // Without a path the bubble hangs on the object itself. If the path finds nothing, the
        // reference stays empty and make_TalkBox falls back to the object as well.
        click->m_TalkBoxTr = box.empty() ? o : o->Find(box);
    });
}

void UIClickObj::Start() {
    // Story and draw objects are part of the interface and are hit through their touch item; the
    // lobby and dungeon ones stand in the world and are hit by a ray.
    m_bGUI = m_ClickUIType == ClickUIType::Story || m_ClickUIType == ClickUIType::Gacha;
    m_bReward = UserMain::instance().get_UIClickReward(m_ClickUIType);
}

// Looks at the topmost screen alone, so an object that is still in the scene beneath another
// screen does not answer.
bool UIClickObj::OnPlaceScreen() const {
    const UIBase* top = UIManager::instance().NowUiBase();
    if (!top) return false;
    const UI_InfoType now = top->uiInfoType();
    switch (m_ClickUIType) {
        case ClickUIType::Lobby: return now == UI_InfoType::Lobby_Menu;
        case ClickUIType::Story: return now == UI_InfoType::NormalWorld || now == UI_InfoType::EliteWorld;
        case ClickUIType::Dungeon: return now == UI_InfoType::DungeonMainUI;
        case ClickUIType::Gacha: return now == UI_InfoType::GachaUI;
    }
    return false;
}

bool UIClickObj::HitsThis() const {
    const eng::Vector2 point = CameraManager::touchPoint();
    if (m_bGUI) {
        // On the interface the first thing under the finger is the touch item there.
        const tk::TouchItem* item = tk::UIInput::ItemAt(point);
        return item && item->object() == object();
    }
    CameraManager* cam = CameraManager::instance();
    const eng::Camera* view = cam ? cam->mainCamera.get() : nullptr;
    if (!view) return false;
    const eng::Ray ray = view->ScreenPointToRay(point);
    eng::Physics::LentResults lent;
    eng::Physics::instance().RaycastAll(ray.origin, ray.direction, kRayRange, lent.hits());
    // Just the first entry of the hit list is compared; an object reached as the second hit does
    // not count as tapped.
    return !lent.hits().empty() && lent.hits().front().collider->object() == object();
}

void UIClickObj::Update() {
    if (!eng::Input::instance().GetMouseButtonDown()) return;
    // A press that the interface takes must not fall through to the scenery behind it. Interface
    // objects skip this check, because for them such a press is the wanted one.
    if (!m_bGUI) {
        CameraManager* cam = CameraManager::instance();
        if (!cam || cam->checkUIEvent(CameraManager::touchPoint())) return;
    }
    if (!OnPlaceScreen()) return;
    if (HitsThis()) ClickObj();
}

void UIClickObj::ClickObj() {
    const int32_t key = int32_t(m_ClickUIType);
    auto& counts = GameData::UIClickCountDic;
    const int32_t* held = counts.find(key);
    const int32_t count = (held ? *held : 0) + 1;
    // Stored before the reward flag is looked at, so taps go on counting after the reward is
    // taken.
    counts.set(key, count);
    clickCount = count;
    // The account's flag, not the copy taken at start: another object of this place may have
    // ended the series since, and the reward is one per place and account.
    UserMain& user = UserMain::instance();
    m_bReward = user.get_UIClickReward(m_ClickUIType);
    // After the reward just text 0 is left. Count 1 speaks; the tap that reaches 100 puts the
    // counter back to 0, so the tap after it is 1 and speaks again.
    if (m_bReward) {
        if (count == 1) make_TalkBox(0);
        if (count > 99) counts.set(key, 0);
        return;
    }
    // The position in kTalkCounts is also the text index: count 10 is entry 1 and shows text 1,
    // while count 11 matches nothing and passes in silence.
    for (size_t i = 0; i < kTalkCounts.size(); ++i) {
        if (kTalkCounts[i] != count) continue;
        make_TalkBox(int(i));
        if (count == kRewardCount) {
            Trace("click: " + std::to_string(key) + " reward");
            // The object may be gone with its screen by the reply: the reward is applied all the same.
            NetManager::instance().Send_GetUIRwd(key, [](const JsonValue& data) { receive_UIClickReward(data); });
        }
        // The last entry, 110, closes the series. The counter restarts at 1 and not 0, so the next
        // tap counts as 2 and text 0 waits until the counter has wrapped at 100.
        if (i + 1 == kTalkCounts.size()) {
            user.set_UIClickReward(m_ClickUIType, true);
            counts.set(key, 1);
            m_bReward = true;
        }
        return;
    }
}

void UIClickObj::make_TalkBox(int index) {
    Trace("click: " + std::to_string(int(m_ClickUIType)) + " " + std::to_string(clickCount) + " text " + std::to_string(index));
    // The bubble is built for the first text and used again for later ones. If the layout cannot
    // be made, this text is dropped and the next one tries again.
    if (!m_TalkBoxObj) {
        UIClickTalkBox::RegisterLayouts();
        eng::Object* anchor = m_TalkBoxTr ? m_TalkBoxTr.get() : object();
        const char* layout = m_ClickUIType == ClickUIType::Gacha ? UIClickTalkBox::kLayout2 : UIClickTalkBox::kLayout;
        eng::Object* box = tk::Layouts::Instantiate(layout);
        if (!box) return;
        box->SetParent(anchor, false);
        box->transform().setLocalPosition(eng::Vector3::zero());
        box->transform().setLocalScale(eng::Vector3::one());
        UtilMain::ChangeLayersRecursively(&box->transform(), anchor->layer());
        m_TalkBoxObj = box->GetComponent<UIClickTalkBox>();
    }
    const TextTable* texts = PlaceTexts(m_ClickUIType);
    const std::string text = texts ? texts->get(index) : std::string();
    // Only the dungeon bubble follows its parent through the two cameras; the others stay at the
    // anchor's origin, where they were put when built.
    if (UIClickTalkBox* box = m_TalkBoxObj.get()) box->set_Text(text, m_ClickUIType == ClickUIType::Dungeon);
}

void UIClickObj::receive_UIClickReward(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    const int64_t total = JsonDecode::toLong("GoBell", data);
    // The reply carries a total, so the gain has to be worked out before updateSeverPoint replaces
    // the held value: a total of 1500 with 1400 held shows 100.
    const int64_t gain = total - user.playerPoint(MoneyType::GoBell);
    user.updateSeverPoint(MoneyType::GoBell, total);
    if (UIManager::instance().TopUiCont()) UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::Money);
    PopUpManager::instance().addTimePopDialog(
        StringFormat(TextData::ShopUIText.get(20), TextData::UserPointText.get(int(MoneyType::GoBell)), gain), nullptr, false, true);
}
