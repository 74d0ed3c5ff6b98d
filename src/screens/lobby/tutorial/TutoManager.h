#pragma once
// The tutorial engine: plays the rows of the script "TutoData" from a start point, blocks input
// with an overlay, dims the screen, raises and points at the control to touch, fires its click on
// the player's touch, queues the guide's talk and runs the numbered step handlers. One component on
// the persistent object "TutoManager" for the whole run of the application. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "data/wire/Json.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng
namespace tk {
class GUICamera;
}
class TutoArrowUi;
class TutoTouchAni;
class TutoLine;
class TutoBtnClass;
class ComponentController;
class EquipmentData;
class UnitData;

enum class TutoKind : int32_t {
    NONE = 0,
    TALK_TUTO = 1,
    TUTO_VIDEO = 2,
    TOUCH_BTN = 3,
    TUTO_END = 4,
    TUTO_STARTPOINT = 5,
    TUTO_DELAY = 6,
    TUTO_DELAY_TOUCH = 7,
    ARROW_DELAY = 8,
    TUTO_RESERVATION = 9,
    TOUCH_SHILED_SEC = 10,
    TUTO_NEXTSTART_RESERVATION = 11,
};
std::string_view TutoKindName(TutoKind kind);

// The once-only progress bits of the account's m_TtlFlg.
enum class TutoBitFlag : int32_t {
    NONE = 0,
    TUTO_MONPMT_FREE = 1,
    TUTO_GOGS_FREE = 2,
    TUTO_EL_FIRST_CLEAR = 4,
    TUTO_SKILL_UP_FREE = 8,
    TUTO_DRAWITEM_FREE = 16,
    TUTO_MISSION_897 = 32,
    TUTO_SPCDGNGGE = 64,
    TUTO_FIRSTEQUIUP = 128,
    TUTO_FIRSTEQUIREF = 256,
    TUTO_FIRST_TAP_OPEN = 512,
    TUTO_FIRST_TAP_RFNMNT = 1024,
    TUTO_ORISTAKE_USERSET = 2048,
    TUTO_FRECMY_ANGELRA = 4096,
    TUTO_FIRST_JOIN_GUILD = 8192,
    TUTO_FIRST_UNIT_EVOLUTION = 16384,
    TUTO_FIRST_GOBELL_5 = 32768,
    TUTO_CHOICE_MONLST = 131072,
    TUTO_FIRST_POLISHING = 262144,
    TUTO_FIRST_TAB_UI = 524288,
    TUTO_MISSION_1025 = 1048576,
    TUTO_FIRST_DIABUY_DRAWITEM = 2097152,
    TUTO_FIRST_RAID_ENTER = 4194304,
    TUTO_FIRST_PVP_ENTER = 8388608,
    TUTO_FIRST_RANK_ENTER = 16777216,
    TUTO_FIRST_NICK_CHANGE = 33554432,
};

class TutoData;
// A step handler: its number as written in the script, and the step.
using voidDelTutoData = std::function<void(int, TutoData&)>;

// One step: one row of the script.
class TutoData {
public:
    TutoKind kind = TutoKind::NONE;
    std::string text;
    int UnitIndex = 0;
    int TouchIndex = 0;
    eng::Vector3 TutoPosChange;
    voidDelTutoData start, update, end;
    int DelStartIndex = 0, DelUpdateIndex = 0, DelEndIndex = 0;
    float TutoDefaultBtnPosZ = 0.f;
    bool MoveZFlag = false;

    // The target registered under TouchIndex now, or null.
    TutoBtnClass* touchObj() const;
};

// One registered touch target.
class TutoBtnClass {
public:
    bool m_PosChangeFlag = true;
    eng::Ref<eng::Object> Obj;
    eng::Ref<eng::Camera> ViewCamera;
    eng::Ref<tk::GUICamera> UiCameara;
    eng::Vector3 ChangeArrowPos;
    eng::Vector3 ChangeBtnPos;
    int TuochScriptType = 0;
    int EventKind = 0;

    TutoBtnClass& SetPosChangeFlag(bool flag) {
        m_PosChangeFlag = flag;
        return *this;
    }
    TutoBtnClass& SetViewCamera(eng::Camera* camera);
    bool PosChangeFlag() const { return m_PosChangeFlag; }
    // Where the target is on the interface: its world position, or for a 3D target the point where
    // it is seen, carried over through the GUI camera, plus (-30, -10, 0), depth 0.
    eng::Vector3 position() const;
    // As if the player had tapped it: a toggle toggled, a button's click handlers run.
    void TouchEvent();
};

// The default tutorial layouts (talk boxes included), registered once on first need.
void RegisterTutoLayouts();

class TutoManager : public eng::Component {
public:
    static TutoManager& instance();
    // The engine when it lives; never makes one.
    static TutoManager* live();

    static constexpr const char* BlockLayoutPath = "UI_RH/Tutorial/TutoBlock";
    static constexpr const char* DarkLayoutPath = "UI_RH/Tutorial/TutoDark";
    static constexpr const char* ScriptName = "TutoData";
    // World depths of the overlays: the block sheet in front of every screen and popup, the dark
    // sheet just behind it; the talk boxes come in front of both.
    static constexpr float kBlockDepth = -4000.f;
    static constexpr float kDarkDepth = -3990.f;
    static constexpr int TUTO_CHOICE_MONLST = int(TutoBitFlag::TUTO_CHOICE_MONLST);

    // ---- queries ----
    bool IsPlay() const { return TutoNowIndex != -1; }
    TutoData* TutoNowData();
    const TutoData* TutoNowData() const;
    int BattlMonIdx() const { return m_BattlMonIdx; }
    bool CheckReadyTuto() const { return !LvUpTutoKey.empty(); }
    // The forced first-stage tutorial still waits: stage index 65 (normal 1-1) has no star.
    bool CheckGet_CompulsionTuto() const;

    // ---- touch targets ----
    TutoBtnClass& BtnAdd(int id, eng::Object* obj);
    TutoBtnClass* FindBtn(int id);

    // ---- starting and stopping ----
    void TutoStoryStartCheck(const std::string& key);
    void TutoLvUpCheck(const std::string& key);
    void LevelLvUpTutoPlayCheck();
    void TutoReservationStart(const std::string& key);
    void TutoStart(int n);
    void TutoNext();
    void TutoEnd();
    void NetRecvNext();
    void SetMissionPopupCloseNext();
    void TutoShowHide(bool show);
    // Reads the script of the UI language unless one is held (a language change clears it).
    void LoadData();
    // Replaces the script by the rows of `text`; faulty rows are skipped with a log line each.
    void ParseScript(std::string_view text);

    // ---- progress bits ----
    // True while the bit is NOT set in the account's tutorial bits.
    bool Get_TutoFlagCheck(int bit) const;
    void Set_TutoFlag(int bits);
    void TutoFlagCheck(int flags, int bit);

    // ---- triggers and gates (TutoTriggers.cpp) ----
    // The lobby check with the player's normal-stage progress.
    void Check_TutoStart();
    // The lobby check: the first one of a login looks for the new-player starts and the hero
    // pick; later ones only play the oldest queued key.
    void Check_TutoStart(int normalStgIdx);
    // The gate of a start key: false for the keys whose account state holds them back.
    bool Check_TutoStart(const std::string& key);
    // The first upgrade: "Equip_grade_first" once a hero can upgrade a worn piece.
    void Set_EquiUpTutoStartCheck();
    // The first owned hero (account order, promoted at least once) with a worn piece whose
    // next grade exists, suits its level and can be made from held materials; null when none.
    UnitData* Get_EquiUpUnit() const;
    // The first refine: "Equip_plus_2" on the hero screen, pointing at the slot of the piece the
    // equipment window refined.
    void Set_EquiRefTutoStartCheck(const EquipmentData* refined);
    // The first evolution: "Evolution_first" for the first hero that holds its next pieces.
    void Check_UnitFirstEvolution();
    // The first entry of the tap-skill, real-raid and three-tower PvP screens (which call it with
    // their once-only bit and key): the server sets the bit, and the key starts in its reply.
    void FirstEntryTutoStart(int bit, const std::string& key);
    static constexpr int kTutoEquipRefSlot = 122;
    // The hero of the last first-evolution check (table id; 0 before any).
    int UnitEvTableID = 0;

    // ---- the pointers' part ----
    // Brings the step's target in front of the dark image, once per step.
    void Set_TotuChangeBtnPosZ(TutoData& step);
    void Set_RecoveryZ(TutoData& step);
    // The frame's touch hits the step's target (tested once per frame: the engine and the arrow
    // both ask, whichever comes first handles it).
    bool TouchCheck(TutoData& step);
    bool TakeFrameTouch();
    void CreateArrowSprite();
    void CreateBlockObject();
    void CreateDarkObject();
    void DeleteFingerObj();
    TutoTouchAni* CreateFingerObj();
    TutoLine* CreateLineObj();

    // ---- state ----
    std::vector<TutoData> TutoDataList;
    // Start key → index of its start row in TutoDataList.
    std::map<std::string, std::size_t> StoryTutoPoint;
    std::map<int, voidDelTutoData> TutoEvent;
    std::map<int, TutoBtnClass> TutoObject;
    int TutoNowIndex = -1;
    std::string TutoKey;
    float DelayTimer = 0.f;
    std::deque<std::string> LvUpTutoKey;
    std::set<std::string> TutoReservationData;
    eng::DateTime TouchBlockTimer;
    std::function<void()> TutoEndDel;
    bool LodingChkFlag = false;
    bool NetRecvWaitFlag = false;
    bool MissionCloseFlag = false;
    bool PauseFlag = false;
    int m_BattlMonIdx = 0;
    bool firstRankWin = false;
    int DrawItemMonIdx = 0;
    int TouchCnt = 0;

    // ---- step handlers' working state (TutoHandlers.cpp) ----
    static constexpr int FirstBossStgIdx = 36993;
    // The battle unit a finger handler points at; forgotten between uses.
    ComponentController* SelectUnit = nullptr;
    float DragCnt = 0.f;
    bool PopupOpenFlag = false;
    bool bFirstBattleCameraEffect = false;
    float FirstBattleCameraTime = 1.f;
    float FirstBattleCameraRunTime = 0.f;
    eng::Vector3 FirstBattleCameraStartPos, FirstBattleCameraTargetPos;
    eng::Quaternion FirstBattleCameraStartRot, FirstBattleCameraTargetRot;
    // Reply of the first boss battle's start request.
    void receive_StageStart(const JsonValue& reply);
    // Readies the main skill of the first hero unit with that table id.
    void SelectUnitSkillGageFull(int tableID);
    // The content server's address (the setting "ContentURL"), without a trailing slash.
    static constexpr const char* ContentURLKey = "ContentURL";
    static constexpr const char* kBuiltInContentURL = "http://127.0.0.1:8080/files";
    static std::string ContentURL();
    // ---- end of the step handlers' state ----

    eng::Ref<TutoArrowUi> ArrowUi;
    eng::Ref<eng::Object> BlockObj;
    eng::Ref<eng::Object> DrawImg;
    eng::Ref<TutoTouchAni> FingerObj;
    eng::Ref<TutoLine> tutoArrowline;
    bool TutoShowSaveData[4] = {false, false, false, false};

    // ---- trace and what was asked ----
    // Receives "tuto: <index> <kind> <text or target>", "tuto: skipped <id>", "tuto: end <key>".
    static std::function<void(const std::string&)>& Trace();
    static std::string EscapeTrace(std::string_view text);
    void TraceLine(const std::string& line) const;
    // Trigger keys and checks asked of the engine, in order, as "Check_TutoStart",
    // "Check_TutoStart:<stage>", "Set_EquiUpTutoStartCheck", "Set_EquiRefTutoStartCheck",
    // "Check_UnitFirstEvolution", "TutoReservationStart:<key>", "TutoStoryStartCheck:<key>".
    const std::vector<std::string>& startChecks() const { return m_startChecks; }
    void clearStartChecks() { m_startChecks.clear(); }
    // Every key handed to TutoLvUpCheck, queued or not.
    const std::vector<std::string>& lvUpChecks() const { return m_lvUpChecks; }
    // Every TutoShowHide asked, in order.
    const std::vector<bool>& showHides() const { return m_showHides; }

    // Which column's handler runs now (handlers shared between columns tell them apart by it).
    enum class Phase { Start, Update, End };
    Phase handlerPhase() const { return m_phase; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    int executionOrder() const override { return -10; }

private:
    // Enters the next step; returns true when the step entered asks to go on at once.
    bool EnterNext(std::vector<int>& shields);
    void ShowObj(eng::Object* obj, bool on);
    void RunHandler(Phase phase, const voidDelTutoData& handler, int number, TutoData& step);
    Phase m_phase = Phase::Start;
    int64_t m_touchFrame = -1;
    int m_nextDepth = 0;
    std::vector<std::string> m_startChecks;
    std::vector<std::string> m_lvUpChecks;
    std::vector<bool> m_showHides;

    // The lobby check itself, whichever form asked.
    void LobbyCheck(int normalStgIdx);
};
