#pragma once
// The one place the game tells about notable moments for outside services: app events of the
// social SDK, game-services achievements (reported when signed in, queued and saved otherwise)
// and the screenshot share. Callers may call any operation at any time; many have no outside
// effect in this client and stay as stable calls.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/StageData.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/NetRequest.h"
#include "engine/DateTime.h"

class StageTableData;

class ThirdPartyManager {
public:
    static ThirdPartyManager& instance();

    static constexpr const char* FirstSendTimeKey = "FirstSendTime";
    static constexpr const char* LiveOpIDKey = "LiveOpID";
    static constexpr const char* SndArcID = "SndArcID";
    static constexpr const char* WaitArcID = "WaitArcID";
    static constexpr const char* ScreenShotFolder = "KW_Screenshots";
    // A capture whose file never appears ends the share after this long.
    static constexpr float kCaptureWaitSeconds = 5.f;
    static constexpr float kArchiveGapSeconds = 2.f;

    // ---- first-time window ----
    // The saved window end is read (a past one is deleted); otherwise the first-time table loads.
    void start();
    // Window end = now + 2 days, a new account, the first-time table loaded. The title flow then
    // saves FirstSendTimeText() as "FirstSendTime".
    void setFirstSendTime();
    std::string FirstSendTimeText() const { return FirstSendTime.ToString(); }
    void loadFirstTxtData();
    bool check_FBInit() const;
    void sendFirstTimeExperience(int32_t nID);

    // ---- account ----
    void login(int64_t userID);
    void setUserLevel(int32_t nLv);
    // A currency balance the server set: the change, the new balance and the request answered.
    void setMoneyGain(MoneyType type, int64_t nAmount, int64_t nLeft, NetRequest req);
    void setPushEnable(bool on);

    // ---- battles and tutorial ----
    void setDungeonBattlestart(const StageTableData* stage);
    void setDungeonBattlestart(const StageData& stage);
    void setDungeonBattleEnd(int32_t result);
    void setChallengeTowerBattleStart(int32_t mode, int32_t difficulty);
    void setChallengeTowerBattleEnd(bool win, int32_t mode, int32_t difficulty);
    void sendUnitEvolution(int32_t unitTableId, int32_t rarity);
    void sendTutoCom(const std::string& tutoKey);
    void SendTutoKeyStartCheck(const std::string& tutoKey);
    // The tutorial reports in order, as "start:<key>" (a start attempt) and "com:<key>" (an end).
    const std::vector<std::string>& tutoReports() const { return m_tutoReports; }

    // ---- purchases ----
    void payment(const std::string& transID);
    void purchase(const std::string& orderID, const std::string& productID, const std::string& productName,
                  double price, int32_t quantity, const std::string& currency, const std::string& category);
    void SendFBPurchaseEvent(float priceAmount, const std::string& priceCurrency);

    // ---- screens ----
    void setUserView(UI_InfoType view) { m_views.push_back(view); }
    const std::vector<UI_InfoType>& views() const { return m_views; }

    // ---- achievements ----
    void sendAchievementCom(const std::string& achieveID);
    const std::vector<std::string>& sendArchiveIDs() const { return m_sendArchiveID; }
    const std::vector<std::string>& localArchiveIDs() const { return m_localArchiveID; }
    bool sendArchiveInFlight() const { return m_bSendArchive; }

    // ---- share ----
    void SocialShare(const std::string& title, const std::string& body);
    bool capturing() const { return m_bCapture; }
    const std::string& saveFileName() const { return m_saveFileName; }

    // Per frame: the waiting achievements and a share in progress.
    void Update(float dt);

    // Back to just created (tests, restart).
    void reset();

    eng::DateTime FirstSendTime;
    std::map<int32_t, std::string> m_firstSednTxt;
    // Every first-time step asked, in order, sent or not (what the tutorial screens reported).
    std::vector<int32_t> firstTimeAsked;
    bool m_bJoinUser = false;
    std::string sendUserID;
    std::string m_sendViewText;

private:
    void ensureStarted();
    void reportAchievement(const std::string& id);
    void addToList(std::vector<std::string>& list, const std::string& key, const std::string& id);
    void saveList(const std::vector<std::string>& list, const std::string& key);
    void loadList(std::vector<std::string>& list, const std::string& key);
    std::string waitKey() const;
    std::string sendKey() const;
    void endShare();

    bool m_bStarted = false;
    std::vector<UI_InfoType> m_views;
    std::vector<std::string> m_tutoReports;
    std::optional<StageData> m_pStageTableData;
    std::vector<std::string> m_sendArchiveID;
    std::vector<std::string> m_localArchiveID;
    bool m_bSendArchive = false;
    float m_nSendCheckTime = 0.f;
    uint64_t m_generation = 0;

    std::string ShareTitle;
    std::string ShareBody;
    std::string m_saveFileName;
    std::string m_stamp;
    std::string Origin_Path;
    std::string ScreenShotPath;
    bool m_bCapture = false;
    float m_fCaptureWait = 0.f;

};
