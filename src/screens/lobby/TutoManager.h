#pragma once
// Tutorial state. For now: whether a tutorial plays (settable), its end, the loaded script list and
// the buttons registered for pointing, recorded.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Object;
}

class TutoManager {
public:
    static TutoManager& instance();

    bool IsPlay = false;
    // The unit table id of the hero a battle tutorial points at; 0 when none.
    int32_t BattlMonIdx = 0;
    // The current step: its kind, its touch target and its update handler number; none between
    // steps (settable until the tutorial engine lands).
    struct TutoStep {
        int32_t kind = 0;
        int32_t TouchIndex = 0;
        int32_t DelUpdateIndex = 0;
    };
    std::optional<TutoStep> TutoNowData;
    // Set by the first lobby check after a login, cleared by the login: the first check of each
    // login looks for new-player tutorials.
    bool LodingChkFlag = false;
    std::vector<std::string> TutoDataList;

    void TutoEnd() {
        IsPlay = false;
        ++m_endCount;
    }
    void BtnAdd(int index, eng::Object* button) { m_buttons.push_back({index, button}); }
    // The forced first-stage tutorial still waits: stage index 65 (normal 1-1) has no star.
    bool CheckGet_CompulsionTuto() const;
    void LevelLvUpTutoPlayCheck() { ++m_levelCheckCount; }
    void TutoFlagCheck(int flags, int bit) { m_flagChecks.push_back({flags, bit}); }
    // Whether the progress bit is set in the account's tutorial bits.
    bool Get_TutoFlagCheck(int bit) const;
    // The first-hero choice of the prologue is made.
    static constexpr int TUTO_CHOICE_MONLST = 0x20000;

    struct Registered {
        int index;
        eng::Object* button;
    };
    const std::vector<Registered>& buttons() const { return m_buttons; }
    int endCount() const { return m_endCount; }
    int levelCheckCount() const { return m_levelCheckCount; }
    struct FlagCheck {
        int flags, bit;
    };
    const std::vector<FlagCheck>& flagChecks() const { return m_flagChecks; }
    void reset();

    // ---- level tutorials, progress bits and hiding (what the account asks; recorded) ----
    // Queues the level tutorial of the key; every key asked is recorded in order.
    void TutoLvUpCheck(const std::string& key) { m_lvUpChecks.push_back(key); }
    const std::vector<std::string>& lvUpChecks() const { return m_lvUpChecks; }
    // ORs the bits into the account's progress bits (UserMain::m_TtlFlg).
    void Set_TutoFlag(int bits);
    // false hides the pointer, input block, drawing and talk box of a playing tutorial, true shows
    // them again; recorded in order.
    void TutoShowHide(bool show) { m_showHides.push_back(show); }
    const std::vector<bool>& showHides() const { return m_showHides; }
    // ---- end of the account's block ----

    // ---- tutorial starts the shared popups and the loading overlay ask for (recorded in order,
    // as "Check_TutoStart", "Set_EquiUpTutoStartCheck", "TutoReservationStart:<key>",
    // "TutoStoryStartCheck:<key>") ----
    void Check_TutoStart() { m_startChecks.push_back("Check_TutoStart"); }
    void Set_EquiUpTutoStartCheck() { m_startChecks.push_back("Set_EquiUpTutoStartCheck"); }
    void TutoReservationStart(const std::string& key) { m_startChecks.push_back("TutoReservationStart:" + key); }
    void TutoStoryStartCheck(const std::string& key) { m_startChecks.push_back("TutoStoryStartCheck:" + key); }
    const std::vector<std::string>& startChecks() const { return m_startChecks; }
    void clearStartChecks() { m_startChecks.clear(); }
    // ---- end of the tutorial starts ----

    // ---- what the result screens ask (stand-in until the tutorial engine lands) ----
    // Story tutorial points by key "<stage index>_<step>"; none yet.
    std::map<std::string, int> StoryTutoPoint;
    // A level tutorial is queued to play next; settable.
    bool m_bReadyTuto = false;
    bool CheckReadyTuto() const { return m_bReadyTuto; }
    // Moves a playing tutorial on by one step; counted.
    void TutoNext() { ++m_nextCount; }
    int nextCount() const { return m_nextCount; }
    // ---- end of the result screens' block ----

private:
    int m_nextCount = 0;
    std::vector<Registered> m_buttons;
    std::vector<FlagCheck> m_flagChecks;
    int m_endCount = 0;
    int m_levelCheckCount = 0;
    std::vector<std::string> m_lvUpChecks;
    std::vector<bool> m_showHides;
    std::vector<std::string> m_startChecks;
};
