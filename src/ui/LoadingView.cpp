/*
 * Adds the overlays' moving parts and runs them. The loading view works as a cycle: LoadImg draws
 * a number from the list for the player's level and requests its picture, imgLoadComdel shows it
 * with its tip when it arrives, and Update starts the next round when the time is up. The names of
 * the current and the previous picture are both kept, so that the old asset is released only after
 * the new one is on the sprite.
 */
#include "ui/LoadingView.h"

#include "app/AssetManager.h"
#include "app/Main.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "player/account/UserMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

namespace {

// Before an account is loaded only the general pictures are shown.
constexpr int32_t kNoAccountFirst = 4;
constexpr int32_t kNoAccountLast = 10;
constexpr int kSecondTipOffset = 50;

using ui::Show;

using ui::SetText;


}  // namespace

void AddLoadingViewParts(eng::Object* overlay) {
    if (!overlay) return;
    eng::Object* image = tk::Layouts::SpriteNode(overlay, "tipImage", "", {0.f, 0.f, -1.5f}, 1280, 720);
    // Hidden until a picture has arrived.
    image->SetActive(false);
    tk::Layouts::Label(overlay, "m_tipText", {0.f, -275.f, -3.f});
    tk::Layouts::Label(overlay, "m_tipText1", {0.f, -255.f, -3.f});
    tk::Layouts::Label(overlay, "m_tipText2", {0.f, -295.f, -3.f});
    if (eng::Object* icon = overlay->Find("LoadingIcon")) icon->AddComponent<LoadingIcon>();
    auto* view = overlay->AddComponent<LoadingView>();
    view->tipImage = ui::Optional<tk::Sprite>(overlay, "tipImage");
    view->m_tipText = ui::Optional<tk::TextMesh>(overlay, "m_tipText");
    view->m_tipText1 = ui::Optional<tk::TextMesh>(overlay, "m_tipText1");
    view->m_tipText2 = ui::Optional<tk::TextMesh>(overlay, "m_tipText2");
}

void AddNetConnectingParts(eng::Object* overlay) {
    // A second call on the same overlay adds nothing.
    if (!overlay || overlay->GetComponent<NetConnecting>()) return;
    eng::Object* turn = tk::Layouts::SpriteNode(overlay, "rotateRot", "Loading_Icon", {0.f, 0.f, -1.f}, 80, 80);
    overlay->AddComponent<NetConnecting>()->rotateRot = turn;
}

// ---- loading view ----

LoadingView::LoadingView() {
    // Number: neutral language, lowest level, highest level, tip kind. There is no number 2.
    m_LoadingImgDataDic = {
        {0, {0, 0, 15, 1}},    {1, {0, 16, 35, 0}},   {3, {1, 0, 25, 1}},    {4, {1, 10, 200, 1}},
        {5, {1, 10, 200, 1}},  {6, {1, 10, 200, 1}},  {7, {1, 10, 200, 1}},  {8, {1, 26, 200, 1}},
        {9, {1, 26, 200, 2}},  {10, {1, 26, 200, 1}}, {11, {1, 0, 59, 1}},   {12, {1, 0, 200, 1}},
    };
}

void LoadingView::OnEnable() {
    // Hides the picture left from an earlier showing until the new one is there.
    if (tk::Sprite* image = tipImage.get()) Show(image->object(), false);
    LoadImg();
}

void LoadingView::Update() {
    m_nTime += eng::Engine::instance().deltaTime();
    if (m_nTime > kChangeSeconds) LoadImg();
}

void LoadingView::OnDestroy() {
    // The sprite lets go of the picture before its asset is released. ReleaseImage then gives back
    // a previous picture still held, and the next line the current one.
    if (tk::Sprite* image = tipImage.get()) image->setSpriteName("");
    ReleaseImage();
    if (!imageName.empty() && eng::FindObjectOfType<AssetManager>(true)) AssetManager::instance().ReleaseAsset(imageName);
    imageName.clear();
}

void LoadingView::check_RandImgList() {
    const int32_t level = UserMain::instance().playerLv();
    // The list is rebuilt only when the level has changed or the list is empty.
    if (!m_RandImgList.empty() && level == m_nUserLv) return;
    m_nUserLv = level;
    m_RandImgList.clear();
    if (level == 0) {
        for (int32_t n = kNoAccountFirst; n <= kNoAccountLast; ++n) m_RandImgList.push_back(n);
        return;
    }
    // Both ends of the range count. Level 30 gets pictures 1 and 4 to 12.
    for (const auto& [number, row] : m_LoadingImgDataDic)
        if (row[LowLv] <= level && level <= row[HighLv]) m_RandImgList.push_back(number);
}

void LoadingView::LoadImg() {
    check_RandImgList();
    imageNameBackUp = imageName;
    if (m_RandImgList.empty()) return;
    const size_t count = m_RandImgList.size();
    // A presentation draw: what the loading view shows never moves a battle's numbers.
    size_t at = size_t(eng::Random::presentation().Range(0, int32_t(count)));
    // Drawing the picture already shown moves on to the next entry, wrapping at the end. A list of
    // one entry gives the same picture again.
    if (m_RandImgList[at] == m_nImgNo) at = (at + 1) % count;
    m_nImgNo = m_RandImgList[at];
    // The tips go at the request, so the old picture stays up without text until the new one
    // brings its own.
    SetText(m_tipText, "");
    SetText(m_tipText1, "");
    SetText(m_tipText2, "");
    const auto row = m_LoadingImgDataDic.find(m_nImgNo);
    const bool neutral = row != m_LoadingImgDataDic.end() && row->second[Neutral] == 1;
    // Language-neutral pictures are requested with Max in place of a language; a number without a
    // row uses the player's language.
    const SupportLanguage language = neutral ? SupportLanguage::Max : Main::instance().language;
    imageName = AssetManager::instance().LoadingTex(m_nImgNo, language, ui::Reply(this, &LoadingView::imgLoadComdel));
    // Starting at -5 leaves the load 10 seconds before Update passes kChangeSeconds; an arrival
    // sets the timer to 0, which gives the picture its 5 seconds on screen.
    m_nTime = kLoadingTime;
}

void LoadingView::imgLoadComdel(const std::string& name) {
    // A picture asked before the current one, arriving late, is not the one to show.
    if (name != imageName) return;
    // A picture the expansion file does not hold counts as never arrived: the one on screen
    // stays, and the timer running since the request asks for another after 10 s.
    AssetManager& assets = AssetManager::instance();
    eng::TexturePtr tex = assets.getAssetData(name) ? assets.getAssetTexture(name) : nullptr;
    if (!tex) return;
    m_nTime = 0.f;
    tk::Sprite* image = tipImage.get();
    if (image) Show(image->object(), true);
    const auto row = m_LoadingImgDataDic.find(m_nImgNo);
    const int32_t kind = row != m_LoadingImgDataDic.end() ? row->second[TipKind] : 0;
    // Kind 2 fills the two outer lines, kind 1 the single middle one; kind 0, as for picture 1,
    // shows no tip.
    if (kind == 2) {
        SetText(m_tipText1, TextData::LoadingText.get(m_nImgNo));
        SetText(m_tipText2, TextData::LoadingText.get(m_nImgNo + kSecondTipOffset));
    } else if (kind == 1) {
        SetText(m_tipText, TextData::LoadingText.get(m_nImgNo));
    }
    if (image) {
        image->setAtlasName(std::string());
        image->setSpriteName(tex->name);
        // Takes the picture's own size in place of the layout's 1280 by 720.
        image->SetDimensions(tex->width, tex->height);
    }
    // Comes last, when the sprite no longer names the old picture.
    ReleaseImage();
}

void LoadingView::ReleaseImage() {
    if (imageNameBackUp.empty()) return;
    // The same picture drawn again is still on screen: its reference stays.
    if (imageNameBackUp != imageName) AssetManager::instance().ReleaseAsset(imageNameBackUp);
    imageNameBackUp.clear();
}

// ---- spinning icon ----

void LoadingIcon::Update() {
    const float t = m_fRunTime;
    const float T = m_fEndTime;
    // The square makes the spin speed up: with m_fEndTime 1, half the time gives 0.25, a turn of
    // -90 degrees.
    m_fAniValue = t * t * T;
    m_RoateAngle = m_EndRoateAngle * m_fAniValue;
    transform().setEulerAngles(m_RoateAngle);
    m_fRunTime += eng::Engine::instance().deltaTime();
    // Subtracting keeps the time run over, so 1.02 goes on from 0.02 and the spin does not
    // stutter.
    if (m_fRunTime > T) m_fRunTime -= T;
}

// ---- connecting indicator ----

void NetConnecting::Update() {
    rotateCount += eng::Engine::instance().deltaTime();
    if (rotateCount <= kStepSeconds) return;
    if (eng::Object* turn = rotateRot.get()) turn->transform().Rotate(connectRotatePos, eng::Space::Self);
    // Starts from 0 and drops the excess, so steps are always more than 0.4 s apart; twelve steps
    // of -30 degrees make a full turn.
    rotateCount = 0.f;
}
