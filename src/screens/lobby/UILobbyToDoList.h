#pragma once
// The lobby's to-do panel: one mission to do next, sliding in from the left edge, with its text,
// progress, reward and a button that claims the reward or leads to where the mission is done.
// Whether it is open is kept by the screen manager, so a lobby made anew shows it as it was left.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "data/wire/Json.h"

namespace eng {
class Object;
}
class Item_IconObj;
class LobbyUI3;
class MissionData;
class MissionTableData;

class UILobbyToDoList : public eng::Component {
public:
    static constexpr const char* kObjectName = "uiLobbyToDoList";
    static constexpr int kTutoGo = 80;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int32_t kMaxDailyIdx = 99999;
    static constexpr const char* kSpriteGo = "ButtonText_96";
    static constexpr const char* kSpriteCollect = "ButtonText_51";

    // Builds the panel's objects under the lobby layout's root.
    static eng::Object* Build(eng::Object* parent);
    // Whether an open mission of this code has a shortcut to where it is done.
    static bool HasShortcut(int32_t code) { return (code >= 1 && code <= 18) || code == 324; }
    // The reward's name with its count: " x<count>" after the name (empty when the row is missing).
    static std::string RewardItemName(const MissionTableData& table);

    void Init(LobbyUI3* lobby);
    void SetInit();
    void SetOpen(bool open);
    void RefreshMissionInfo();
    void OnClick_Open();
    void OnClick_Go();
    void netReceiveDataDel(const JsonValue& reply);

    // The mission shown (a copy taken at the last refresh), or none.
    const MissionData* missionData() const { return m_missionData.get(); }

    eng::Vector3 openPos{-62.f, 0.f, 0.f};
    eng::Vector3 closePos{-314.f, 0.f, 0.f};

private:
    void GetMissionInfo();
    void MakeItemIcon();
    void MakeMissionInfo();
    eng::Object* Part(const char* name) const;
    void SetText(const char* name, const std::string& text) const;
    void Show(const char* name, bool on) const;
    void ShowArrows(bool open) const;

    eng::Ref<Item_IconObj> itemIconObj;
    LobbyUI3* lobbyUI3 = nullptr;
    std::shared_ptr<const MissionData> m_missionData;
};
