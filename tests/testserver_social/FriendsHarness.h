#pragma once
// The friends screen against the local game server: the whole client logged in as the fixture
// player, the screen opened the way the lobby's friends button opens it, then played by taps.
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "social/friends/BroData.h"
#include "social/friends/screens/BroListUI.h"
#include "social/friends/BroManager.h"
#include "social/friends/screens/BroRewardUI.h"
#include "social/friends/screens/UI_Bro.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/TextLabel.h"
#include "ui/widgets/Unit_IconObj.h"

class FriendsE2E : public StageScreenE2E {
protected:
    // The account's friends: the shared two, or the variant with Rin.
    static std::string RewardsVariant() {
        return ReadFile(TestDataDir() / "server" / "friends" / "variants" / "MyBroLst_rewards.json");
    }
    // A friend list reply of the rows given (MyBro layout).
    static std::string FriendList(const std::vector<std::string>& rows) {
        std::string out = R"({"Data": {"ResultCode": 0, "ApprntInfo": {"Data": [)";
        for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
        return out + "]}}}";
    }

    // Logs in with the friend list `friends`, then opens the friends screen as the lobby does and
    // runs until the first tab has its rows.
    UI_Bro* Open(const std::string& friends) {
        LogIn({{{"MyBroLst", friends}}, {}});
        if (HasFatalFailure()) return nullptr;
        EXPECT_TRUE(RunUntil([] { return NetManager::instance().IsPending(NetRequest::MyBroLst) == false; }));
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::BroUI);
        EXPECT_TRUE(RunUntil([] { return Screen() && !NetManager::instance().bConnecting && Settled(); }));
        return Screen();
    }
    static UI_Bro* Screen() { return dynamic_cast<UI_Bro*>(UI().NowUiBase()); }
    template <class P>
    static P* Panel(UI_Bro::BroTabType tab) {
        UI_Bro* s = Screen();
        return s ? dynamic_cast<P*>(s->panel(tab)) : nullptr;
    }
    static MyBroUI* Mine() { return Panel<MyBroUI>(UI_Bro::BroTabType::MyBro); }
    static BroListUI* Search() { return Panel<BroListUI>(UI_Bro::BroTabType::BroList); }
    static BroRewardUI* Rewards() { return Panel<BroRewardUI>(UI_Bro::BroTabType::BroReward); }
    // No request of the friend screens is queued or out.
    static bool Settled() {
        for (NetRequest r : {NetRequest::MyBroLst, NetRequest::BroHis, NetRequest::BroLstRecm, NetRequest::BroNickFind,
                             NetRequest::BroInvite, NetRequest::BroCut, NetRequest::BroActPwGift, NetRequest::BroRewardRecv,
                             NetRequest::GetMonParties})
            if (NetManager::instance().IsPending(r)) return false;
        return true;
    }
    bool Answered() { return RunUntil([] { return Settled(); }); }

    // Drags from the widget's centre by `dy` pixels straight up, as a player scrolling the list.
    void DragUp(eng::Object* o, float dy) {
        ASSERT_NE(o, nullptr);
        Step(10);
        tk::GUICamera* cam = tk::GUICamera::Main();
        const eng::Vector3 w = o->transform().position();
        const eng::Vector2 from = cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
        eng::Input::instance().Drag(from, {from.x, from.y - dy}, 6);
        Step(8);
    }
    static std::string Text(eng::Object* o) {
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string("<no label>");
    }
    static std::string Text(eng::Object* root, const std::string& path) { return Text(root ? root->Find(path) : nullptr); }
    static float Y(const eng::Component* c) { return c->transform().localPosition().y; }
    template <class T>
    static float Y(const eng::Ref<T>& c) { return Y(c.get()); }
    // Adds texts to the fixture copy's English file (before the login reads it).
    void AddTexts(const std::vector<std::pair<int, std::string>>& more) {
        const auto file = data / "res" / "LocalTxt" / "en" / "TextData3.json";
        JsonValue texts;
        ASSERT_TRUE(JsonParse(ReadFile(file), texts));
        for (const auto& [id, text] : more) texts.push_back({{"IDX", id}, {"Text", text}});
        std::ofstream(file) << JsonDump(texts);
    }
};
