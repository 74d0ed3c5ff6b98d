#pragma once
// The lobby's one-line chat ticker: each chat line the socket client passes on shows for 3 s,
// unless the ticker is switched off (the first-hero pick does, for its whole view) or the line is
// more than 5 minutes old.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk
class ChattingData;

class Chatting_LobbyText : public eng::Component {
public:
    static constexpr float kShowSeconds = 3.f;
    static constexpr double kMaxAgeSeconds = 5 * 60;

    // The ticker that last started, or null.
    static Chatting_LobbyText* instance;
    // Adds the ticker's parts under the lobby's layout root.
    static void Build(eng::Object* lobbyRoot);
    // Hides (false) or allows (true) the ticker; kept for the ticker made later when none exists.
    static void EnableRopRightChat(bool on);
    inline static bool bRopRightChat = true;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowChatting(const ChattingData& line);
    bool shown() const;

    eng::Ref<tk::Sprite> BoxImgObj;
    eng::Ref<tk::TextMesh> ChattingText;
    eng::Ref<eng::Object> ChattingObj;
    float timer = 0.f;

private:
    void Subscribe();
    int m_key = 0;
};
