/*
 * Runs the rolling prologue and the popup that shows a downloaded picture. In the prologue Start
 * asks for the background, imgLoadComdel sets m_bRun, and only then does Update move the text;
 * Release gives the image back. The popup sends its request from initPopUp and ends in Finish, in
 * Fail or, if it is closed early, in Release. m_request is nonzero just while a download is open,
 * and the connecting overlay is switched on and off along with it.
 */
#include "screens/lobby/HistoryUI.h"

#include "app/AssetManager.h"
#include "app/ResourceManager.h"
#include "data/text/SupportLanguage.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PngHeader.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

constexpr int kWorldOne = 1;
constexpr const char* kPrologueText = "History";

}  // namespace

// ================================================================ prologue

void HistoryUI::Awake() { Bind(); }

void HistoryUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    backImage = ui::Optional<tk::Sprite>(r, "backImage");
    m_btn = ui::Optional<tk::TouchItem>(r, "m_btn");
    m_Text = ui::Optional<tk::TextMesh>(r, "m_Text");
}

void HistoryUI::Start() { LoadImg(); }

void HistoryUI::LoadImg() {
    m_bRun = false;
    Show(backImage, false);
    // The returned name serves twice: it tells which reply is the awaited one, and it is what
    // ReleaseImage later hands back.
    imageName = AssetManager::instance().LoadWorldMapTex(kWorldOne, ui::Reply(this, &HistoryUI::imgLoadComdel));
}

void HistoryUI::imgLoadComdel(const std::string& name) {
    // ReleaseImage empties imageName, so a reply that arrives after the screen was released is
    // dropped here too.
    if (name != imageName) return;
    Show(backImage, true);
    AssetManager& assets = AssetManager::instance();
    // A background the expansion file lacks stays empty; the story rolls anyway.
    eng::TexturePtr tex = assets.getAssetData(name) ? assets.getAssetTexture(name) : nullptr;
    if (tk::Sprite* image = backImage.get(); image && tex) {
        image->setAtlasName(std::string());
        image->setSpriteName(tex->name);
        // The picture's own size replaces the 1280 x 720 that the layout gave the sprite.
        image->SetDimensions(tex->width, tex->height);
    }
    m_bRun = true;
}

void HistoryUI::Update() {
    // The first frame only prepares: it loads the text, takes the label's laid-out position as the
    // starting point and hooks up the close button. Rolling can begin with the next frame at the
    // earliest.
    if (!m_bSetUp) {
        m_bSetUp = true;
        const std::optional<std::string> text = ResourceManager::LoadLocalText(CurrentLanguage::Get(), kPrologueText);
        if (!text) platform::Log::Warning("HistoryUI: no prologue text \"History\" for the language");
        if (tk::TextMesh* label = m_Text.get()) {
            // A missing text leaves the label empty; the screen still runs and can be closed.
            label->setText(text.value_or(std::string()));
            const eng::Vector3 p = label->transform().localPosition();
            anchoredPosition = {p.x, p.y};
        }
        if (tk::TouchItem* b = m_btn.get()) b->AddClick(ui::Reply(this, &HistoryUI::TouchClose));
        return;
    }
    const eng::Input& in = eng::Input::instance();
    // Read ahead of the m_bRun test, so a finger already down when the background arrives starts
    // the roll at the fast speed.
    if (in.GetMouseButtonDown(0)) m_nSpd = kFastSpeed;
    if (in.GetMouseButtonUp(0)) m_nSpd = kSlowSpeed;
    // From the layout's y of -420 to kStopY at 300 are 720 units: 36 seconds at speed 20, a little
    // over 10 at speed 70. The last step may pass 300 by up to one frame's movement, as the test
    // comes before the step.
    if (!m_bRun || anchoredPosition.y >= kStopY) return;
    anchoredPosition.y += eng::Engine::instance().deltaTime() * float(m_nSpd);
    if (tk::TextMesh* label = m_Text.get()) {
        const eng::Vector3 p = label->transform().localPosition();
        // Only y rolls; z is read back from the label so that its depth is kept.
        label->transform().setLocalPosition({anchoredPosition.x, anchoredPosition.y, p.z});
    }
}

void HistoryUI::TouchClose() { UIManager::instance().release_UI(); }

void HistoryUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void HistoryUI::Release() {
    // The sprite lets go of the picture's name before the asset behind it is released.
    if (tk::Sprite* image = backImage.get()) image->setSpriteName(std::string());
    ReleaseImage();
}

void HistoryUI::ReleaseImage() {
    // The name is cleared after the release, so a second call does nothing and the asset is given
    // back once.
    if (imageName.empty()) return;
    AssetManager::instance().ReleaseAsset(imageName);
    imageName.clear();
}

// ================================================================ image popup

void ImagePopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(popupData);
    eng::Object* r = object();
    btn_OK = ui::Optional<tk::TouchItem>(r, "btn_OK");
    texture = ui::Optional<tk::Sprite>(r, "texture");
    if (tk::TouchItem* ok = btn_OK.get()) {
        ok->AddClick(ui::Reply(this, [](ImagePopup& p) { p.TouchOkButton(); }));
        // OK stays hidden until a picture is on screen; Finish brings it out.
        ok->object()->SetActive(false);
    }
    // The address travels in the popup's subtext. Without popup data it is empty, fails the
    // address test and the popup closes at once as OK.
    DownLoadImage(popupData ? popupData->subtext() : std::string());
}

void ImagePopup::DownLoadImage(const std::string& url) {
    // The address comes from outside: only web addresses are fetched.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Fail(url, "not an http or https address");
        return;
    }
    UIManager::instance().showNetConnecting(true);
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Get;
    request.url = url;
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBodyBytes = kMaxBytes;
    // The url is captured by value because the caller's string may be gone when the reply comes.
    m_request = platform::Http::instance().Send(
        std::move(request), ui::Reply(this, [url](ImagePopup& me, const platform::HttpResponse& response) { me.Finish(response, url); }));
}

void ImagePopup::Finish(const platform::HttpResponse& response, const std::string& url) {
    // Cleared first, since Fail closes the popup: a Release that still saw the number would try to
    // cancel a request that is already finished.
    m_request = 0;
    UIManager::instance().showNetConnecting(false);
    if (!response.ok()) {
        // Without a network error the status is the reason, for example "HTTP 404".
        Fail(url, response.networkError ? response.error : "HTTP " + std::to_string(response.status));
        return;
    }
    eng::TexturePtr picture = eng::DecodePngHeader(url, response.body);
    if (!picture) {
        Fail(url, "the body is no PNG picture");
        return;
    }
    if (tk::TouchItem* ok = btn_OK.get()) ok->object()->SetActive(true);
    if (tk::Sprite* sprite = texture.get()) {
        sprite->setAtlasName(std::string());
        sprite->setSpriteName(picture->name);
        sprite->SetDimensions(picture->width, picture->height);
        sprite->transform().setLocalPosition({0.f, 0.f, -1.f});
        sprite->object()->SetActive(true);
    }
}

void ImagePopup::Fail(const std::string& url, const std::string& why) {
    platform::Log::Warning("ImagePopup: the picture " + url + " could not be shown (" + why + "); closed as OK");
    // A picture that cannot be shown counts as confirmed, so whoever opened the popup goes on as
    // after a tap on OK.
    TouchOkButton();
}

void ImagePopup::Update() {
    PopupControl::Update();
    // The shell keeps the back key from popups while a tutorial plays; this one answers it.
    if (TutoManager::instance().IsPlay() && eng::Input::instance().backKeyDown() && btn_OK.get() &&
        btn_OK->object()->activeSelf())
        TouchOkButton();
}

void ImagePopup::Release() {
    // Closing during a download: the request is cancelled and the overlay taken down here, because
    // Finish is not there to do it.
    if (m_request != 0) {
        platform::Http::instance().Cancel(m_request);
        m_request = 0;
        UIManager::instance().showNetConnecting(false);
    }
    PopupControl::Release();
}

// ================================================================ layouts

void RegisterPrologueLayouts() {
    using tk::Layouts;
    Layouts::RegisterDefault(HistoryUI::kLayout, [] {
        eng::Object* root = eng::Object::Create("HistoryUI");
        Layouts::SpriteNode(root, "backImage", "", {0.f, 0.f, 5.f}, 1280, 720);
        // This y is where the roll starts, as Update reads it from the label; moving it changes
        // how long the story runs.
        Layouts::Label(root, "m_Text", {0.f, -420.f, -1.f});
        Layouts::Button(root, "m_btn", {580.f, 310.f, -2.f}, 80.f, 70.f, "Common_Close");
        root->AddComponent<HistoryUI>();
        return root;
    });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::ImagePopup), [] {
        eng::Object* root = eng::Object::Create("ImagePopup");
        Layouts::SpriteNode(root, "Frame", "Common_PopupBack", {0.f, 0.f, 1.f}, 900, 600);
        // Only a placeholder size; Finish sets the picture's own and switches the node on.
        Layouts::SpriteNode(root, "texture", "", {0.f, 0.f, -1.f}, 100, 100)->SetActive(false);
        Layouts::Button(root, "btn_OK", {0.f, -260.f, -2.f}, 160.f, 60.f, "ButtonText_OK");
        root->AddComponent<ImagePopup>();
        return root;
    });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("lobby/HistoryUI", &RegisterPrologueLayouts);
}  // namespace
