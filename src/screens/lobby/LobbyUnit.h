#pragma once
// One player present in the lobby shown as a hero walking on the lobby map (LobbyUnit), its name
// plate with the chat bubble (LobbyUnitChat), and a component that holds an object's world
// rotation (LobbyUnitAutoRot). The lobby screen makes the model and adds the walker.
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/units/AniState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "net/LobbyManager.h"

namespace eng {
class Animation;
class NavMeshAgent;
class Object;
class Transform;
}  // namespace eng
namespace tk {
class SlicedSprite;
class TextMesh;
}  // namespace tk

class LobbyUnitChat : public eng::Component {
public:
    static constexpr const char* kResource = "UI_RH/LobbyUI/UnitUserName";
    static constexpr float kBubbleSeconds = 5.f;
    static constexpr float kBubbleLimit = 15.f;
    // The plate resource: "Nick" and "NickShadow" labels, the bubble "ChatBack" with its "ChatText".
    static void RegisterLayout();

    void Awake() override;
    void Update() override;

    void SetUI(const LobbyUnitData& record);
    // Rewrites the plate when the level or nickname changed since the last write.
    void SetNickName();
    void SetChatText(std::string_view text);
    // Cuts `text` before the first character that takes its weight past `limit` and ends it in
    // "..."; a text that fits is returned whole, followed by `suffix`.
    static std::string GetShortString(std::string_view text, float limit, std::string_view suffix);
    // The weight of one character: letters of the Unicode category OtherLetter 1.85, others 1.
    static float CharWeight(char32_t c);

    bool bubbleShown() const;

    eng::Ref<tk::TextMesh> Nick_Text, NickShadow_Text, Chat_Text;
    eng::Ref<tk::SlicedSprite> Chat_BackImg;
    LobbyUnitData data;
    float ChatTimer = 0.f;
    std::string SetNickData;
    int32_t SetLv = 0;

private:
    bool m_tilted = false;
    eng::Quaternion m_tiltedUnder;  // the walker's own turn the tilt was last set under
};

class LobbyUnit : public eng::Component {
public:
    static constexpr int32_t kLobbyMapId = 1;
    static constexpr float kSpeed = 30.f, kAcceleration = 1000.f, kTurnSpeed = 1000.f, kArrival = 5.f;

    void Update() override;

    void Init(const LobbyUnitData& record);
    void RefreshUnit();
    // Ignored unless the lobby map is the one loaded.
    void Move(const eng::Vector3& position);
    void Stop();
    void PlayAni(AniState state);

    LobbyUnitData unitdata;
    int32_t AssetIdx = 0;
    eng::Ref<eng::NavMeshAgent> nav;
    eng::Ref<eng::Animation> ani;
    AniState anistate = AniState::IDLE;
    eng::Vector3 StartPosition, MovePosition;
    eng::Transform* NickTrans = nullptr;
    eng::Ref<LobbyUnitChat> unitUi;
};

class LobbyUnitAutoRot : public eng::Component {
public:
    void Awake() override;
    void Update() override;

    eng::Transform* m_Trans = nullptr;
    eng::Quaternion m_BaseRot{0.f, 1.f, 0.f, 0.f};
};
