#pragma once
// Three small display parts of the overlays: the loading view's illustration picked among those
// meant for the player's level, with its tip, changed every 5 s while the overlay stays up; the
// loading icon's accelerating spin; and the connecting indicator turning in fixed steps.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk

// Adds the view's parts to the loading overlay's layout, the icon's spin to its icon.
void AddLoadingViewParts(eng::Object* overlay);
// Adds the indicator's turning part to the connecting overlay.
void AddNetConnectingParts(eng::Object* overlay);

class LoadingView : public eng::Component {
public:
    // Columns of the illustration table.
    enum Column { Neutral = 0, LowLv = 1, HighLv = 2, TipKind = 3 };
    static constexpr float kChangeSeconds = 5.f;
    static constexpr float kLoadingTime = -5.f;

    LoadingView();
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void check_RandImgList();
    void LoadImg();
    void imgLoadComdel(const std::string& name);
    void ReleaseImage();

    eng::Ref<tk::Sprite> tipImage;
    eng::Ref<tk::TextMesh> m_tipText;
    eng::Ref<tk::TextMesh> m_tipText1;
    eng::Ref<tk::TextMesh> m_tipText2;

    float m_nTime = 0.f;
    int32_t m_nImgNo = -1;
    std::string imageName;
    std::string imageNameBackUp;
    int32_t m_nUserLv = -1;
    std::vector<int32_t> m_RandImgList;
    std::map<int32_t, std::array<int32_t, 4>> m_LoadingImgDataDic;
};

class LoadingIcon : public eng::Component {
public:
    void Update() override;

    eng::Vector3 m_EndRoateAngle{0.f, 0.f, -360.f};
    eng::Vector3 m_RoateAngle{};
    float m_fRunTime = 0.f;
    float m_fEndTime = 1.f;
    float m_fAniValue = 0.f;
};

class NetConnecting : public eng::Component {
public:
    static constexpr float kStepSeconds = 0.4f;
    void Update() override;

    eng::Ref<eng::Object> rotateRot;
    eng::Vector3 connectRotatePos{0.f, 0.f, -30.f};
    float rotateCount = 0.f;
};
