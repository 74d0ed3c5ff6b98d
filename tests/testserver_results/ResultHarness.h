#pragma once
// The whole client logged in to the local game server, standing where a finished stage battle
// leaves it: the screen stack saved, every screen released, and the result screen opened as the
// battle's end state opens it. From then on only taps, the back key and frames.
#include <algorithm>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/stages/ResultWidgets.h"
#include "screens/stages/Result_Clear.h"
#include "screens/stages/Result_Fail.h"
#include "screens/stages/Result_Gamble.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/widgets/Item_IconObj.h"

// The one-shot effects asked for by path while the fixture lives.
class EffectPathRecord final : public EffectRecorder {
public:
    EffectPathRecord() { EffectManager::SetRecorder(this); }
    ~EffectPathRecord() override { EffectManager::SetRecorder(nullptr); }
    EffectPathRecord(const EffectPathRecord&) = delete;
    EffectPathRecord& operator=(const EffectPathRecord&) = delete;
    void OneShotAsked(const std::string& path) override { paths.push_back(path); }
    std::vector<std::string> paths;
};

class ResultE2E : public StageScreenE2E {
protected:
    // The battle's end as the result screen sees it: the stage played, the stars earned, the party.
    void FinishBattle(int32_t stage, int32_t stars, std::vector<int32_t> party = {1, 2, 5}) {
        // A battle starts from a settled lobby: a return from the last one has brought its map back.
        ASSERT_TRUE(RunUntil([] { return LobbySettled(); }));
        GameData::SelectStage = StageData(stage);
        GameData::StageStarNum = stars;
        GameData::battlePartyList = std::move(party);
        // As the stage start leaves the screens: saved, the lobby's bottom bar hidden, released.
        UI().save_UI();
        UI().hide_BotBtn(true);
        UI().release_AllUI();
        // The battle's HUD stays open below the result.
        UI().newUIMenu(UI_Type::GameUI, UI_InfoType::InGameUI);
        server->clearRequests();
        soundsBefore = SoundManager::instance().playedSounds().size();
        effects.paths.clear();
    }
    void Open(UI_InfoType screen) {
        UI().addUIMenu(screen);
        Step(2);
    }
    // Opens the clear screen and waits until its presentation has ended (or `state` is reached).
    Result_Clear* OpenClear(Result_Clear::UIState state = Result_Clear::UIState::End) {
        Open(UI_InfoType::BattleWin);
        auto* screen = dynamic_cast<Result_Clear*>(UI().NowUiBase());
        if (!screen) return nullptr;
        eng::Ref<Result_Clear> ref(screen);
        RunUntil([&] { return !ref.get() || ref->uiState() >= state; }, 600);
        return ref.get();
    }
    Result_Fail* OpenFail(UI_InfoType screen = UI_InfoType::BattleLose) {
        Open(screen);
        return dynamic_cast<Result_Fail*>(UI().NowUiBase());
    }
    // Waits for the answer of every request sent so far.
    bool Settle() {
        return RunUntil([this] {
            for (const auto& r : server->requests())
                if (r.finishedMs == 0) return false;
            return platform::Http::instance().PendingCount() == 0;
        });
    }
    std::vector<JsonValue> StageEnds() const { return Payloads("StgEnd"); }

    // The clear screen's gamble panel once it waits for a pick or a collect; null when it closed.
    Result_Gamble* GambleAwaitingChoice(const eng::Ref<Result_Clear>& screen) {
        RunUntil([&] {
            const Result_Gamble* g = screen.get() ? screen->m_ResultGamble.get() : nullptr;
            return !g || g->uiState() == Result_Gamble::UIState::WaitChoice;
        }, 900);
        return screen.get() ? screen->m_ResultGamble.get() : nullptr;
    }
    // Taps a button of the waiting panel ("RedColorBtn", "BlueColorBtn", "ComBtn").
    bool GambleTap(const eng::Ref<Result_Clear>& screen, const std::string& button) {
        return GambleAwaitingChoice(screen) && Click(button);
    }

    // Replaces the first `from` in a file of this test's fixture copy (a table or a reply file).
    static void ReplaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        std::ofstream(file) << text;
    }

    // Played since the battle ended.
    bool Played(SoundIndex s) const {
        const auto& all = SoundManager::instance().playedSounds();
        return std::find(all.begin() + long(std::min(soundsBefore, all.size())), all.end(), s) != all.end();
    }
    size_t soundsBefore = 0;
    EffectPathRecord effects;
    bool EffectAsked(const std::string& path) const {
        const auto& all = effects.paths;
        return std::find(all.begin(), all.end(), path) != all.end();
    }
    // The shown buttons of the clear screen with their x positions.
    static std::vector<std::pair<std::string, float>> ClearButtons() {
        std::vector<std::pair<std::string, float>> out;
        for (const char* name : {Result_Clear::kRetry, Result_Clear::kNext, Result_Clear::kOk})
            if (eng::Object* b = TopPart(std::string("Buttons/") + name); b && b->activeInHierarchy())
                out.emplace_back(name, b->transform().localPosition().x);
        return out;
    }
    // The item icons of the clear screen: (kind, item id, shown count), in row order.
    static std::vector<std::tuple<MoneyType, int32_t, int64_t>> ItemIcons(const Result_Clear& screen) {
        std::vector<std::tuple<MoneyType, int32_t, int64_t>> out;
        for (const auto& ref : screen.m_aItemList)
            if (Item_IconObj* i = ref.get()) out.emplace_back(i->type(), i->tableID(), i->have());
        return out;
    }
};
