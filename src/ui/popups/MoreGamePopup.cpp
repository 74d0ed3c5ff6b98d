// The cross-promotion popup and its game icons, drawn from the images the platform facade cached.
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/NativeBinding.h"
#include "net/PlatformManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "toolkit/TouchItem.h"
#include "ui/UtilMain.h"
#include "ui/popups/EntryPopups.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

bool CacheFileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

eng::TexturePtr Image(const std::string& key) {
    const auto& images = PlatformManager::instance().textureData;
    auto it = images.find(key);
    return it != images.end() ? it->second : nullptr;
}

// Built once: a sprite that already has its image keeps it.
void BuildOnce(LoadedImageSprite* sprite, const std::string& key, LoadedImageSprite::Pivot pivot) {
    if (!sprite || sprite->hasTexture()) return;
    if (eng::TexturePtr image = Image(key)) sprite->build(std::move(image), pivot);
}

// Reads the cached file a frame later, as the platform's file loader would answer. The bytes are
// not kept: reading them only proves the cache is usable.
eng::Routine LoadCacheFile(eng::Ref<MoreGamePopControl> self, std::string path) {
    co_await eng::NextFrame();
    if (!self.get()) co_return;
    if (!platform::ReadWholeFile(path)) {
        platform::Log::Error("MoreGame: cannot load file://" + path);
        if (MoreGamePopControl* pop = self.get()) pop->sendPopResult(PopResult::OK, PopupParam());
    }
}

}  // namespace

std::function<int(int count)> MoreGamePopControl::s_pickStart;

namespace {
GameContext::State g_state("MoreGamePopControl", [] { MoreGamePopControl::s_pickStart = nullptr; });
}  // namespace

std::string MoreGamePopControl::CachePath(const std::string& key) {
    // URL-safe, so no key can name a folder.
    std::string name = UtilMain::getBase64String(key);
    for (char& c : name) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return DefineClass::FileDownUrl() + "/MoreGame/" + name;
}

// No opening animation: the popup covers the whole screen.
void MoreGamePopControl::BringIn() {
    if (eng::Object* o = object(); o && !o->activeSelf()) o->SetActive(true);
}

void MoreGamePopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    auto ok = ui::Reply(this, [](MoreGamePopControl& p) { p.TouchOkButton(); });
    if (tk::TouchItem* b = m_btnClose.get()) b->SetClick(ok);
    if (tk::TouchItem* b = m_btnStart.get()) b->SetClick(ok);
    if (tk::TouchItem* b = m_btnMore.get()) b->SetClick([] { NativeBinding::shopDeveloperSiteGoogle(); });
    Show(PopUpManager::instance().backImg(), false);
    LoadCachedImages();
    SetPopupImages();
    FillIcons();
    // An answer on the way closed it already; showing it again would only flash a dead popup.
    if (m_bAnswered) return;
    BringIn();
}

void MoreGamePopControl::LoadFailed() {
    m_bAnswered = true;
    sendPopResult(PopResult::OK, PopupParam());
}

void MoreGamePopControl::LoadCachedImages() {
    eng::Ref<MoreGamePopControl> self(this);
    for (const auto& [key, address] : PlatformManager::instance().moreGameList) {
        const std::string path = CachePath(key);
        if (CacheFileExists(path)) {
            // Once closed there is nothing left to check.
            if (!m_bAnswered) StartRoutine(LoadCacheFile(self, path));
        } else {
            platform::Log::Error("FileNotFound: " + address);
            LoadFailed();
        }
    }
}

void MoreGamePopControl::SetPopupImages() {
    using P = LoadedImageSprite::Pivot;
    BuildOnce(m_iBackImg.get(), TextData::MoreGameBack, P::MiddleCenter);
    BuildOnce(m_iCloseImg.get(), TextData::MoreGameX, P::MiddleCenter);
    BuildOnce(m_iStartImg.get(), TextData::MoreGameStart, P::MiddleCenter);
    BuildOnce(m_iMoreImg.get(), TextData::MoreGameMore, P::MiddleCenter);
}

void MoreGamePopControl::FillIcons() {
    PlatformManager& pm = PlatformManager::instance();
    const std::vector<std::string>& keys = pm.moreGameKeyList;
    if (keys.empty()) {
        // Opened before the list ever loaded (the quit dialog can do that): nothing to show.
        LoadFailed();
        return;
    }
    const int n = int(keys.size());
    // The start lies in [0, n - 2], so the last package never leads.
    int idx = 0;
    if (n > 1) {
        if (s_pickStart) {
            idx = s_pickStart(n - 1);
        } else {
            static std::mt19937 engine{std::random_device{}()};
            idx = std::uniform_int_distribution<int>(0, n - 2)(engine);
        }
        if (idx < 0 || idx >= n) idx = 0;
    }
    const std::string own = pm.AppPackageId();
    // Copied: an answer given on the way may change what the facade holds.
    const std::vector<std::string> ids = keys;
    for (const eng::Ref<MoreGameIcon>& ref : moreGameIconList) {
        std::string id = ids[size_t(idx)];
        if (id == own) {
            idx = (idx + 1) % n;
            id = ids[size_t(idx)];
        }
        if (CacheFileExists(CachePath(id))) {
            if (MoreGameIcon* icon = ref.get()) icon->setIcon(id);
        } else {
            LoadFailed();
        }
        idx = (idx + 1) % n;
    }
}

// Images that finish loading after the popup opened still appear.
void MoreGamePopControl::Update() {
    PopupControl::Update();
    SetPopupImages();
}

// ---- one game icon ----

void MoreGameIcon::Start() {
    if (tk::TouchItem* b = m_btnIcon.get()) ui::Bind(b, this, &MoreGameIcon::OnIconTouch);
}

void MoreGameIcon::Update() {
    if (!m_sAppKey.empty()) setIcon(m_sAppKey);
}

void MoreGameIcon::setIcon(const std::string& key) {
    m_sAppKey = key;
    using P = LoadedImageSprite::Pivot;
    BuildOnce(m_iIconImg.get(), key, P::UpperCenter);
    BuildOnce(m_iShadow.get(), TextData::MoreGameShadowName, P::UpperCenter);
    BuildOnce(m_iGotIt.get(), TextData::MoreGameGotItName, P::LowerCenter);
    if (!NativeBinding::isInstallApp(key)) return;
    if (LoadedImageSprite* got = m_iGotIt.get()) Show(got->object(), true);
    if (LoadedImageSprite* icon = m_iIconImg.get()) icon->setColor(eng::Color::gray());
}

void MoreGameIcon::OnIconTouch() {
    if (m_sAppKey.empty()) return;
    m_sAppMarketURL = StringFormat(MarketURLFormat, m_sAppKey);
    eng::Application::OpenURL(m_sAppMarketURL);
}
