#pragma once
// Two small viewers: the prologue screen, whose story text rolls up over world 1's background
// once the background has arrived (faster while the player holds a finger down), and the image
// popup, which downloads one notice picture and shows it with an OK button. Main thread only.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "platform/Http.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// Registers the prologue screen's and the image popup's layouts.
void RegisterPrologueLayouts();

class HistoryUI : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/HistoryUI";
    static constexpr float kStopY = 300.f;
    static constexpr int kSlowSpeed = 20, kFastSpeed = 70;

    void Awake() override;
    void Start() override;
    void Update() override;
    void backPopUp() override;

    void LoadImg();
    void imgLoadComdel(const std::string& name);
    void TouchClose();
    void Release();
    void ReleaseImage();

    bool running() const { return m_bRun; }
    int speed() const { return m_nSpd; }
    eng::Vector2 anchoredPosition;
    std::string imageName;

    eng::Ref<tk::Sprite> backImage;
    eng::Ref<tk::TouchItem> m_btn;
    eng::Ref<tk::TextMesh> m_Text;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bSetUp = false;
    bool m_bRun = false;
    int m_nSpd = kSlowSpeed;
};

class ImagePopup : public PopupControl {
public:
    static constexpr double kTimeoutSeconds = 20.0;
    static constexpr std::size_t kMaxBytes = std::size_t{4} * 1024 * 1024;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void Update() override;

    void DownLoadImage(const std::string& url);
    bool downloading() const { return m_request != 0; }

    eng::Ref<tk::TouchItem> btn_OK;
    eng::Ref<tk::Sprite> texture;

private:
    void Finish(const platform::HttpResponse& response, const std::string& url);
    void Fail(const std::string& url, const std::string& why);
    platform::HttpRequestId m_request = 0;
};
