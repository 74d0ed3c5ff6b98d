#pragma once
// The search tab of the friends screen: the players the server recommends (refreshed at most once
// every 5 seconds, the last load kept in the setting "BroRefTime" for every account of the
// device), a nickname search, and an invitation button per player.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "social/friends/screens/UI_Bro.h"

namespace tk {
class TextInput;
}

class BroInviteListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/BroInviteListItem";

    void Start() override;
    void Initialize(std::shared_ptr<BroData> player);
    void Invite();
    void InvitePopResult(bool yes);
    void InviteReceive(const JsonValue& reply);
    void TouchBroInfo();
    void recivePartyData(const JsonValue& reply);
    void Release();

    std::shared_ptr<BroData> m_BroData;
    bool m_bInvite = false;
    eng::Ref<BroInfo> m_BroInfo;
    eng::Ref<tk::TouchItem> m_InviteBtn, m_broInfoBtn;
    eng::Ref<tk::Sprite> m_InviteBtnSprite;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bSubscribed = false;
};

class BroListUI : public BroUIBase {
public:
    static constexpr float START_Y = 130.f;
    static constexpr float TERM = 130.f;
    static constexpr const char* sRefKey = "BroRefTime";
    static constexpr double kRefreshSeconds = 5.0;
    static constexpr float kCountStep = 0.5f;

    void Initialize() override;
    void Release() override;
    void Refresh() override {}
    void Update() override;

    bool check_BroRefTime() const;
    void CountUpdateOn();
    void load_RecommendBroList();
    void RecommendBroListReceive(const JsonValue& reply);
    void set_RecBroList(const std::vector<std::shared_ptr<BroData>>& list);
    void save_BroRefTime();
    void make_BroInviteListItem(std::shared_ptr<BroData> player, int index);
    void BroSearch();
    void BroSearchReceive(const JsonValue& reply);
    void ResetList();
    // The countdown label's text for the time left ("00 : 03").
    static std::string CountText(eng::TimeSpan left);

    eng::Ref<tk::TextInput> m_SearchText;
    eng::Ref<tk::TextMesh> m_SearchLabel, m_SearchPlaceholder;
    eng::Ref<tk::TouchItem> m_SearchBtn, m_RefreshBtn;
    eng::Ref<eng::Object> m_RefreshText;
    eng::Ref<tk::TextMesh> m_RefreshTimeCnt;
    eng::DateTime m_LastLoadTime = eng::DateTime::MinValue;
    std::vector<eng::Ref<BroInviteListItem>> m_BroList;
    eng::Ref<tk::ScrollArea> ScrollObj;
    eng::Ref<eng::Object> m_ListTr;
    float fRunTime = 0.f;
    bool bUpdateFlag = false;
    std::string stringBuilder;

private:
    void Bind();
    void ShowInput();
};
