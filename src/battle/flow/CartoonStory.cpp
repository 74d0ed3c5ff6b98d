/*
 * Builds, types out and closes a full-screen comic. init() copies the speeches from TextData and
 * asks AssetManager for the picture; texLoadComDel() shows it and starts the growth, whose end
 * sets m_bInit, and until then Update() does nothing. From there Update() moves TextIndex through
 * Msg, one panel per speech, then counts down the closing wait and calls set_End(), whose shrink
 * sets m_bEnd for whoever asks isEnd(). Freeing the picture and the object is left to Release().
 */
#include "battle/flow/CartoonStory.h"
#include "ui/ScreenParts.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "battle/units/BattleTrace.h"
#include "data/MoneyType.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/ValueAnim.h"
#include "ui/TextLabel.h"

namespace {

using tk::Layouts;

constexpr std::string_view kColorOpen = "<color=#";
constexpr std::string_view kColorClose = "</color>";
// The GUI camera shows 640 units from the bottom of the screen to the top.
constexpr float kViewHeight = 640.f;

// The view's width follows the screen's shape: 1920 by 1080 gives 640 * 1920 / 1080, about 1138
// units. A screen height of zero takes 16:9 instead of dividing by it.
float ViewWidth() {
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    return screen.y > 0.f ? kViewHeight * screen.x / screen.y : kViewHeight * 16.f / 9.f;
}

// The position after the UTF-8 character that starts at `at`, so that a cut never splits one.
int32_t NextCharacter(const std::string& text, int32_t at) {
    // Continuation bytes have the form 10xxxxxx and are stepped over: a three-byte character at 4
    // gives 7.
    int32_t next = at + 1;
    while (next < int32_t(text.size()) && (static_cast<unsigned char>(text[size_t(next)]) & 0xC0) == 0x80) ++next;
    return next;
}

// The speeches are content from outside; whoever prints the line makes it safe for a terminal.
void Trace(const std::string& line) {
    if (CartoonStory::onTrace) CartoonStory::onTrace(line);
}

// Comic 1: the picture across the screen, three speech panels along the top and two along the
// bottom, the blocker over all of it.
eng::Object* BuildComic(int32_t cartoonId, int32_t panels) {
    const std::string path = TextDataShared::TextureAssetPath(MoneyType::CartoonTex, cartoonId);
    // The node is named after the last part of the path. Without a slash, npos + 1 wraps to 0 and
    // the whole path is the name.
    eng::Object* root = eng::Object::Create(path.substr(path.rfind('/') + 1));
    const float w = ViewWidth();
    // Picture and blocker start hidden: texLoadComDel() shows the picture, and the blocker follows
    // once the growth has ended.
    Layouts::SpriteNode(root, "m_BackImg", "", {0.f, 0.f, 1.f}, int(w), int(kViewHeight))->SetActive(false);
    Layouts::Button(root, "m_BlockImg", {0.f, 0.f, 2.f}, w, kViewHeight)->SetActive(false);
    // Fractions of the view measured from its centre: on a view 1138 wide the third panel stands
    // near x 364, y 192.
    const eng::Vector3 at[] = {{-0.32f, 0.3f, 0.f}, {0.f, 0.3f, 0.f}, {0.32f, 0.3f, 0.f}, {-0.18f, -0.22f, 0.f},
                               {0.18f, -0.22f, 0.f}};
    for (int32_t k = 0; k < panels; ++k) {
        const eng::Vector3 p = at[k % 5];
        eng::Object* panel = Layouts::Node(root, "Panel" + std::to_string(k), {p.x * w, p.y * kViewHeight, -1.f});
        Layouts::SpriteNode(panel, "Bubble", "Comic_Bubble", {0.f, 0.f, 0.5f}, 300, 110);
        eng::Object* text = Layouts::Label(panel, "m_Text", {-140.f, 40.f, -0.5f});
        text->GetComponent<tk::TextMesh>()->setColor(eng::Color(0.1f, 0.1f, 0.1f, 1.f));
        text->AddComponent<TextLabel>()->maxWidth = 280;
        text->AddComponent<CartoonTextObj>();
    }
    // Added after the panels are in place, because Bind() collects the children only once.
    root->AddComponent<CartoonStory>();
    return root;
}

}  // namespace

// ---- a panel ----

void CartoonTextObj::Awake() {
    // Only an unset label is looked up, so Bind() can call this again without harm.
    if (!m_Text.get()) m_Text = eng::Ref<TextLabel>(object()->GetComponent<TextLabel>());
}

void CartoonTextObj::set_Text(std::string_view text) {
    if (TextLabel* label = m_Text.get()) label->setText(text);
}

// ---- the comic ----

std::string CartoonStory::LayoutPath(int32_t cartoonId) {
    return kLayoutPrefix + TextDataShared::TextureAssetPath(MoneyType::CartoonTex, cartoonId);
}

void CartoonStory::RegisterLayouts() {
    Layouts::RegisterDefault(LayoutPath(1), [] { return BuildComic(1, 5); });
}

void CartoonStory::Awake() { Bind(); }

void CartoonStory::Bind() {
    // Both Awake() and init() come here, and whichever is first does the work.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    if (eng::Object* back = root->Find("m_BackImg")) m_BackImg = eng::Ref<tk::Sprite>(back->GetComponent<tk::Sprite>());
    m_BlockImg = eng::Ref<eng::Object>(root->Find("m_BlockImg"));
    m_CartoonTextObj.clear();
    // The order in which the panels are found is the speech order: speech k is typed into entry k.
    for (CartoonTextObj* panel : root->GetComponentsInChildren<CartoonTextObj>(true)) {
        // Called by hand so that the panel has its label before init() clears the texts.
        panel->Awake();
        m_CartoonTextObj.emplace_back(panel);
    }
}

void CartoonStory::init(int32_t worldNum) {
    Bind();
    m_nCartoonId = worldNum;
    m_nTalkNum = 0;
    m_bEnd = m_bInit = false;
    m_fWaitEndTime = 3.f;
    for (const eng::Ref<CartoonTextObj>& panel : m_CartoonTextObj)
        if (CartoonTextObj* p = panel.get()) p->set_Text("");
    TextData::get_CartoonStroy(worldNum);
    m_aTalk.clear();
    // Copied out, so the comic keeps its own speeches whatever the shared table holds later. With
    // none at all, Update() goes straight to the closing wait.
    for (const auto& [index, text] : TextData::CartoonText) m_aTalk.push_back(text);
    // Too many speeches is only logged: the surplus ones still take their typing time, but
    // ShowOnPanel() has nowhere to put them.
    if (m_aTalk.size() > m_CartoonTextObj.size())
        platform::Log::Warning("cartoon " + std::to_string(worldNum) + ": " + std::to_string(m_aTalk.size()) +
                               " speeches for " + std::to_string(m_CartoonTextObj.size()) + " panels");
    Msg = m_aTalk.empty() ? std::string() : m_aTalk.front();
    TextIndex = 0;
    TextTimer = 0.f;
    // Nothing is visible at scale zero; the growth in texLoadComDel() brings the comic up once the
    // picture is there.
    object()->transform().setLocalScale(eng::Vector3::zero());
    if (eng::Object* block = m_BlockImg.get()) block->SetActive(false);
    // The returned name serves twice: it tells this request's answer from an older one, and it is
    // what Release() hands back.
    m_sImgName = AssetManager::instance().LoadCartoonTex(worldNum, ui::Reply(this, &CartoonStory::texLoadComDel));
}

void CartoonStory::texLoadComDel(const std::string& name) {
    // An answer that comes after Release(), or for a picture asked by an earlier init(), is
    // dropped.
    if (m_bReleased || name != m_sImgName) return;
    AssetManager& assets = AssetManager::instance();
    eng::TexturePtr tex = assets.getAssetData(name) && assets.getAssetData(name)->bLoadCom() ? assets.getAssetTexture(name)
                                                                                              : nullptr;
    if (!tex) {
        // Waiting for a picture that is not coming would hold the battle in its comic for ever.
        platform::Log::Warning("cartoon " + std::to_string(m_nCartoonId) + ": no picture " + name + ", comic skipped");
        // Set directly rather than through set_End(): the comic was never opened, so there is
        // nothing to shrink, and m_bInit stays false.
        m_bEnd = true;
        Trace("comic: end " + std::to_string(m_nCartoonId));
        return;
    }
    if (tk::Sprite* back = m_BackImg.get()) {
        back->setAtlasName(std::string());
        back->setSpriteName(tex->name);
        back->SetDimensions(int(ViewWidth()), int(kViewHeight));
        back->object()->SetActive(true);
    }
    // Taps count only after the growth, since m_bInit is set in its end callback.
    tk::ScaleTo::Play(object(), eng::Vector3::zero(), eng::Vector3::one(), kScaleSeconds, tk::ValueCurve::Linear,
                      ui::Reply(this, [](CartoonStory& story) {
                          story.m_bInit = true;
                          if (eng::Object* block = story.m_BlockImg.get()) block->SetActive(true);
                      }));
}

void CartoonStory::Update() {
    if (!m_bInit) return;
    const float dt = eng::Engine::instance().deltaTime();
    const bool tap = eng::Input::instance().GetMouseButtonDown(0);
    if (m_nTalkNum >= speechCount()) {
        m_fWaitEndTime -= dt;
        if (tap) m_fWaitEndTime = 0.f;
        // A tap empties the wait just above, so the comic starts closing in the same frame.
        if (m_fWaitEndTime <= 0.f) set_End();
        return;
    }
    // TextIndex equal to the size still needs a step, because TypeStep() shows the text up to
    // TextIndex before moving it. "abc" goes through "", "a", "ab" and "abc" and ends with
    // TextIndex 4; the next frame then goes on to the next speech without a tap.
    if (!tap && TextIndex <= int32_t(Msg.size())) {
        TypeStep(dt);
        return;
    }
    TouchBox();
}

void CartoonStory::TypeStep(float dt) {
    // A step is due after about 0.05 / 0.4 = 0.125 s. At most one is taken per frame, and the
    // remainder stays in the timer.
    TextTimer += dt * kTypeRate;
    if (TextTimer <= kCharStep) return;
    TextTimer -= kCharStep;
    const int32_t size = int32_t(Msg.size());
    // A markup tag shows at once, never in halves.
    if (TextIndex < size && Msg[size_t(TextIndex)] == '<') {
        const size_t close = Msg.find('>', size_t(TextIndex));
        if (close != std::string::npos) TextIndex = int32_t(close) + 1;
    }
    m_shown.assign(Msg, 0, size_t(std::min(TextIndex, size)));
    // At the end of the text the index goes one past the size, which is how Update() knows that
    // the whole speech has been shown.
    TextIndex = TextIndex < size ? NextCharacter(Msg, TextIndex) : TextIndex + 1;
    // A cut between the two halves of a "\n" line break keeps the break.
    if (!m_shown.empty() && m_shown.back() == '\\') m_shown += 'n';
    // A cut inside coloured text leaves tags open, so the missing closing tags are added: two
    // opened and one closed gets one more.
    for (int open = TextMarkCount(m_shown, kColorOpen), close = TextMarkCount(m_shown, kColorClose);
         close < open; ++close)
        m_shown += kColorClose;
    ShowOnPanel(m_shown);
}

void CartoonStory::ShowOnPanel(const std::string& text) {
    if (m_nTalkNum < 0 || size_t(m_nTalkNum) >= m_CartoonTextObj.size()) return;
    if (CartoonTextObj* panel = m_CartoonTextObj[size_t(m_nTalkNum)].get()) panel->set_Text(text);
}

void CartoonStory::TouchBox() {
    // The index is set to the end, not past it, so the completed speech stays until the next
    // typing step or another tap.
    if (TextIndex < int32_t(Msg.size())) {
        ShowOnPanel(Msg);
        TextIndex = int32_t(Msg.size());
        return;
    }
    set_NextTalk();
}

void CartoonStory::set_NextTalk() {
    if (m_nTalkNum < speechCount()) {
        Trace("comic: " + std::to_string(m_nCartoonId) + " " + std::to_string(m_nTalkNum) + " " + Msg);
        if (BattleTrace::on()) BattleTrace::Event("comic", {m_nCartoonId, m_nTalkNum});
    }
    // After the last speech the number equals speechCount(), which sends Update() into the closing
    // wait.
    ++m_nTalkNum;
    if (m_nTalkNum < speechCount()) {
        Msg = m_aTalk[size_t(m_nTalkNum)];
        TextIndex = 0;
        TextTimer = 0.f;
    }
}

void CartoonStory::set_End() {
    // Stops Update() at once; otherwise it would call this again on every frame of the shrink.
    m_bInit = false;
    if (eng::Object* block = m_BlockImg.get()) block->SetActive(false);
    tk::ScaleTo::Play(object(), object()->transform().localScale(), eng::Vector3::zero(), kScaleSeconds,
                      tk::ValueCurve::Linear, ui::Reply(this, [](CartoonStory& story) {
                          // The end is reported once, even if the shrink was started twice.
                          if (story.m_bEnd) return;
                          story.m_bEnd = true;
                          Trace("comic: end " + std::to_string(story.m_nCartoonId));
                          if (BattleTrace::on()) BattleTrace::Event("comic-end", {story.m_nCartoonId});
                      }));
}

void CartoonStory::Release() {
    if (m_bReleased) return;
    // Set before anything is let go, so that a second call does nothing and a late picture is
    // refused.
    m_bReleased = true;
    // The sprite drops the picture's name before the asset behind it is released.
    if (tk::Sprite* back = m_BackImg.get()) back->setSpriteName(std::string());
    if (!m_sImgName.empty()) AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
    eng::Object::Destroy(object());
}

std::string CartoonStory::panelText(int32_t k) const {
    if (k < 0 || size_t(k) >= m_CartoonTextObj.size()) return {};
    const CartoonTextObj* panel = m_CartoonTextObj[size_t(k)].get();
    const TextLabel* label = panel ? panel->m_Text.get() : nullptr;
    return label ? label->text() : std::string();
}
