#pragma once
// The lobby's chat ticker is the chat's own (social/chat/screens/Chatting_LobbyText): the lobby's
// layout adds it and the first-hero pick switches it off and on through these, which the ticker's
// file puts in place when the library is loaded (null: no ticker).
namespace eng {
class Object;
}

struct LobbyChatTicker {
    // Adds the ticker's parts under the lobby's layout root.
    static inline void (*build)(eng::Object* lobbyRoot) = nullptr;
    // Hides (false) or allows (true) the ticker.
    static inline void (*enable)(bool on) = nullptr;
};
