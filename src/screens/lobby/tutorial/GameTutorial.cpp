// The tutorial's answers to the lower layers (ui/Tutorial.h), put in place when the library is
// loaded.
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "ui/Tutorial.h"

// The lower layers use these bits as plain ints from Tutorial. If a value in TutoBitFlag changes
// without its twin there, the build stops here instead of a wrong bit being tested at run time.
static_assert(Tutorial::TUTO_CHOICE_MONLST == int(TutoBitFlag::TUTO_CHOICE_MONLST));
static_assert(Tutorial::TUTO_MISSION_897 == int(TutoBitFlag::TUTO_MISSION_897));
static_assert(Tutorial::TUTO_MISSION_1025 == int(TutoBitFlag::TUTO_MISSION_1025));

namespace {

TutoManager& Tuto() { return TutoManager::instance(); }

// Holds no state of its own: a call goes on to TutoManager, or for DeleteLiveTalk to
// UITalkManager. Methods that start from live() accept that no manager exists and then do nothing
// or answer false; the rest go through instance().
class GameTutorial final : public Tutorial {
public:
    bool IsPlay() const override { return Tuto().IsPlay(); }
    bool IsPlayLive() const override {
        const TutoManager* tuto = TutoManager::live();
        return tuto && tuto->IsPlay();
    }
    int BattlMonIdx() const override { return Tuto().BattlMonIdx(); }
    bool CheckGet_CompulsionTuto() const override { return Tuto().CheckGet_CompulsionTuto(); }
    bool Get_TutoFlagCheck(int bit) const override { return Tuto().Get_TutoFlagCheck(bit); }
    // nullopt means that no tutorial is playing or that it has no current step, so a caller can
    // tell that from a real index of 0.
    std::optional<int> NowDelUpdateIndex() const override {
        const TutoManager& tuto = Tuto();
        if (!tuto.IsPlay() || !tuto.TutoNowData()) return std::nullopt;
        return tuto.TutoNowData()->DelUpdateIndex;
    }
    bool TouchBtnStep(int touchIndex) const override {
        const TutoManager& tuto = Tuto();
        // The step stays null unless a tutorial is playing, so a leftover step does not match a
        // touch.
        const TutoData* step = tuto.IsPlay() ? tuto.TutoNowData() : nullptr;
        return step && step->kind == TutoKind::TOUCH_BTN && step->TouchIndex == touchIndex;
    }
    std::string TutoKey() const override { return Tuto().TutoKey; }
    bool Blocks(const eng::Object* o) const override {
        TutoManager* tuto = TutoManager::live();
        return tuto && tuto->BlockObj.get() == o;
    }

    void BtnAdd(int id, eng::Object* obj) override { Tuto().BtnAdd(id, obj); }
    void TutoStoryStartCheck(const std::string& key) override { Tuto().TutoStoryStartCheck(key); }
    void TutoLvUpCheck(const std::string& key) override { Tuto().TutoLvUpCheck(key); }
    void LevelLvUpTutoPlayCheck() override { Tuto().LevelLvUpTutoPlayCheck(); }
    void TutoReservationStart(const std::string& key) override { Tuto().TutoReservationStart(key); }
    void Check_TutoStart() override { Tuto().Check_TutoStart(); }
    void Set_EquiUpTutoStartCheck() override { Tuto().Set_EquiUpTutoStartCheck(); }
    void Check_UnitFirstEvolution() override { Tuto().Check_UnitFirstEvolution(); }
    void SetFirstRankWin() override { Tuto().firstRankWin = true; }
    void Set_TutoFlag(int bits) override { Tuto().Set_TutoFlag(bits); }
    void TutoFlagCheck(int flags, int bit) override { Tuto().TutoFlagCheck(flags, bit); }
    void TutoShowHide(bool show) override { Tuto().TutoShowHide(show); }
    void TutoEnd() override { Tuto().TutoEnd(); }

    void SetLoadingCheck(bool on) override { Tuto().LodingChkFlag = on; }
    void ClearScript() override { Tuto().TutoDataList.clear(); }
    void EndLive() override {
        if (TutoManager* tuto = TutoManager::live()) tuto->TutoEnd();
    }
    void DeleteLiveTalk() override {
        if (UITalkManager* talk = UITalkManager::live()) talk->DeleteTuto();
    }
};

GameTutorial g_tutorial;
// The comma expression gives the constant a value so that Install runs while the statics are set
// up. g_tutorial must stay declared above it: statics of one source file are initialised in order,
// and Install is handed its address.
const bool kTutorialTaken = (Tutorial::Install(&g_tutorial), true);

}  // namespace
