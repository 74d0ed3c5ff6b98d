#pragma once
// What the lower layers (ui/, app/, battle/, player/) ask of and tell the tutorial. The tutorial
// lives with the lobby's screens (screens/lobby/tutorial), which answer this when the library is
// loaded; until then (and in programs without them) the answers are those of no tutorial playing.
#include <optional>
#include <string>

namespace eng {
class Object;
}

class Tutorial {
public:
    virtual ~Tutorial() = default;

    // The tutorial of the loaded library (never null).
    static Tutorial& instance();
    // Puts `answers` in place (null: no tutorial).
    static void Install(Tutorial* answers);

    // The progress bits of the monster-list choice and of the two missions that lead their
    // tutorials once per account.
    static constexpr int TUTO_CHOICE_MONLST = 131072;
    static constexpr int TUTO_MISSION_897 = 32;
    static constexpr int TUTO_MISSION_1025 = 1048576;

    // ---- queries ----
    virtual bool IsPlay() const { return false; }
    // As IsPlay, but asks only an engine that lives: it never makes one.
    virtual bool IsPlayLive() const { return false; }
    // The battle monster a tutorial step makes the player touch (0: any).
    virtual int BattlMonIdx() const { return 0; }
    // The forced first-stage tutorial still waits.
    virtual bool CheckGet_CompulsionTuto() const { return false; }
    // True while the bit is NOT set in the account's tutorial bits.
    virtual bool Get_TutoFlagCheck(int bit) const {
        (void)bit;
        return false;
    }
    // The step now playing's hero-list update index, when a step plays.
    virtual std::optional<int> NowDelUpdateIndex() const { return std::nullopt; }
    // The step now playing is a button touch on the touch target.
    virtual bool TouchBtnStep(int touchIndex) const {
        (void)touchIndex;
        return false;
    }
    // The key of the tutorial now playing ("" when none).
    virtual std::string TutoKey() const { return {}; }
    // The live tutorial's touch block is this object.
    virtual bool Blocks(const eng::Object* o) const {
        (void)o;
        return false;
    }

    // ---- touch targets and starts ----
    virtual void BtnAdd(int id, eng::Object* obj) { (void)id, (void)obj; }
    virtual void TutoStoryStartCheck(const std::string& key) { (void)key; }
    virtual void TutoLvUpCheck(const std::string& key) { (void)key; }
    virtual void LevelLvUpTutoPlayCheck() {}
    virtual void TutoReservationStart(const std::string& key) { (void)key; }
    virtual void Check_TutoStart() {}
    virtual void Set_EquiUpTutoStartCheck() {}
    virtual void Check_UnitFirstEvolution() {}
    // The player's first arena win: the arena's main screen starts its story when it next runs.
    virtual void SetFirstRankWin() {}
    virtual void Set_TutoFlag(int bits) { (void)bits; }
    virtual void TutoFlagCheck(int flags, int bit) { (void)flags, (void)bit; }
    virtual void TutoShowHide(bool show) { (void)show; }
    virtual void TutoEnd() {}

    // ---- login and restart ----
    virtual void SetLoadingCheck(bool on) { (void)on; }
    // Forgets the script (a language change reads it again).
    virtual void ClearScript() {}
    // Restart: ends a live tutorial, and removes a live talk, making neither.
    virtual void EndLive() {}
    virtual void DeleteLiveTalk() {}
};
