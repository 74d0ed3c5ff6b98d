/*
 * Turns game events into social SDK app events, reports achievements to the platform's game
 * services, and captures and shares a screenshot. Battle, payment and login calls become numbered
 * steps that meet in sendFirstTimeExperience, which filters them by a time window. Achievements
 * earned before sign-in wait in a list that is mirrored in Settings per user, and the frame stage
 * drains it through Update. The same Update finishes a share that SocialShare began, once the
 * image file appears. login must run after both user ids are known, because the keys of the saved
 * lists are built from them.
 */
#include "net/ThirdPartyManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "app/ResourceManager.h"
#include "data/context/GameContext.h"
#include "data/rows/StageTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "net/NativeBinding.h"
#include "net/PlatformManager.h"
#include "net/PlatformNativeExtension.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Share.h"
#include "platform/SignIn.h"
#include "player/account/UserMain.h"

namespace {

// The one step that sendFirstTimeExperience turns into an app event.
constexpr int32_t kTutorialCompletionStep = 63;
// Differs from kTutorialCompletionStep, so a payment is recorded in firstTimeAsked but sends no
// event from there.
constexpr int32_t kPurchaseStep = 23;

}  // namespace

namespace {
GameContext::Member<ThirdPartyManager> g_member("ThirdPartyManager");
// After the platform bridge: achievements waiting for sign-in and the screenshot share.
const eng::FrameStage kThirdPartyStage(
        eng::Stage::PlatformServices,
        [] {
            // find() may give null, and the frame is then skipped. Unscaled time keeps the
            // achievement gap and the capture timeout running at real speed when the game is
            // slowed or paused.
            if (ThirdPartyManager* manager = g_member.find()) manager->Update(eng::Engine::instance().unscaledDeltaTime());
        },
        1);
}  // namespace

ThirdPartyManager& ThirdPartyManager::instance() { return g_member.get(); }

// ---- first-time window ----

void ThirdPartyManager::ensureStarted() {
    // start() runs once until reset() clears the flag; setFirstSendTime also sets it.
    if (!m_bStarted) start();
}

void ThirdPartyManager::start() {
    m_bStarted = true;
    platform::Settings& settings = platform::Settings::instance();
    if (settings.HasKey(FirstSendTimeKey)) {
        eng::DateTime saved;
        // A saved time that does not parse leaves FirstSendTime as it was, and the comparison
        // below then decides with that value.
        if (eng::DateTime::TryParseExact(settings.GetString(FirstSendTimeKey), eng::DateTime::DefaultFormat, saved))
            FirstSendTime = saved;
        // An expired window loses its key here, which is why HasKey is asked a second time below.
        if (FirstSendTime < eng::Clock::instance().Now()) settings.DeleteKey(FirstSendTimeKey);
        // The table is needed only while the window is open.
        if (settings.HasKey(FirstSendTimeKey)) loadFirstTxtData();
    } else {
        loadFirstTxtData();
    }
}

void ThirdPartyManager::setFirstSendTime() {
    // Marks the manager as started so that a later ensureStarted does not run start() and replace
    // the new window with a saved one.
    m_bStarted = true;
    // The window is two days from now: set on the 1st at 10:00, it stays open until just before
    // 10:00 on the 3rd.
    FirstSendTime = eng::Clock::instance().Now().AddDays(2);
    // Makes the next login record step 1.
    m_bJoinUser = true;
    loadFirstTxtData();
}

void ThirdPartyManager::loadFirstTxtData() {
    // Cleared before the load, so a missing or unreadable table leaves no steps, and
    // sendFirstTimeExperience then sends nothing.
    m_firstSednTxt.clear();
    std::optional<std::string> text = ResourceManager::LoadLocalText("AdbrixText");
    if (!text) return;
    // With exceptions off, bad JSON gives a discarded value, which fails the is_array test below
    // instead of throwing.
    const nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
    if (!rows.is_array()) {
        platform::Log::Error("AdbrixText is not a list");
        return;
    }
    for (const nlohmann::json& row : rows) {
        // A row without an integer IDX is skipped, and the rest of the table still loads.
        if (!row.is_object() || !row.contains("IDX") || !row["IDX"].is_number_integer()) continue;
        const int32_t id = row["IDX"].get<int32_t>();
        const std::string name = row.contains("Text") && row["Text"].is_string() ? row["Text"].get<std::string>() : "";
        // The first row with an IDX wins; a repeat is only logged.
        if (m_firstSednTxt.count(id)) {
            platform::Log::Info(std::to_string(id) + " : " + name);
            continue;
        }
        m_firstSednTxt[id] = name;
    }
}

bool ThirdPartyManager::check_FBInit() const {
    const bool on = platform::SocialSdk::Current().IsInitialized();
    if (!on && TextData::debug) platform::Log::Warning("FB.IsInitialized false");
    return on;
}

void ThirdPartyManager::sendFirstTimeExperience(int32_t nID) {
    ensureStarted();
    // Recorded before any check, so the list also holds steps that were outside the window or sent
    // no event.
    firstTimeAsked.push_back(nID);
    // The comparison is strict: at the exact end time the window is already closed.
    if (!(eng::Clock::instance().Now() < FirstSendTime)) return;
    // The step must also have a row in the loaded table; its text is not used here.
    if (nID != kTutorialCompletionStep || !m_firstSednTxt.count(nID)) return;
    if (!check_FBInit()) return;
    platform::SocialSdk::Current().LogAppEvent(platform::AppEvent{"fb_mobile_tutorial_completion", std::nullopt, {}});
}

// ---- account ----

void ThirdPartyManager::login(int64_t userID) {
    ensureStarted();
    platform::Settings& settings = platform::Settings::instance();
    // A saved id wins over the one built from the server index and userID, so the id stays the
    // same across restarts.
    if (settings.HasKey(LiveOpIDKey)) {
        sendUserID = settings.GetString(LiveOpIDKey);
    } else {
        sendUserID = StringFormat(TextDataShared::StatInfoText[7], URLData::serverData.Index, userID);
        settings.SetString(LiveOpIDKey, sendUserID);
    }
    // Step 1 leads to no event: only the tutorial completion is sent.
    if (m_bJoinUser) sendFirstTimeExperience(1);
    // Both lists are read after the ids are in place. loadList leaves a list unchanged when its
    // key is absent.
    loadList(m_sendArchiveID, sendKey());
    loadList(m_localArchiveID, waitKey());
}

void ThirdPartyManager::setUserLevel(int32_t nLv) {
    platform::Log::Info("FB Level " + std::to_string(nLv));
    // Levels are not tied to the first-time window; only the SDK has to be initialized.
    if (!check_FBInit()) return;
    platform::SocialSdk::Current().LogAppEvent(
        platform::AppEvent{"fb_mobile_level_achieved", std::nullopt, {{"fb_level", std::to_string(nLv)}}});
}

void ThirdPartyManager::setMoneyGain(MoneyType type, int64_t nAmount, int64_t /*nLeft*/, NetRequest req) {
    // Only spending of this one currency counts: gains and zero amounts return here. A change of
    // -300 is sent with its sign, as -300.0.
    if (type != MoneyType::GoBell || nAmount >= 0) return;
    const std::string currency = TextData::UserPointText.get(2);
    const std::string request = NetRequestName(req);
    if (TextData::debug)
        platform::Log::Info("FB SpentCredits " + currency + " " + std::to_string(nAmount) + " " + request);
    if (!check_FBInit()) return;
    platform::SocialSdk::Current().LogAppEvent(
        platform::AppEvent{"fb_mobile_spent_credits", double(nAmount), {{currency, request}}});
}

// Accepts the setting and does nothing with it.
void ThirdPartyManager::setPushEnable(bool /*on*/) {}

// ---- battles and tutorial ----

void ThirdPartyManager::setDungeonBattlestart(const StageTableData* stage) {
    // Keeps a copy of the stage data rather than the pointer. Null forgets the stage remembered
    // before, so the next battle end reports nothing.
    if (stage)
        m_pStageTableData = stage->stageData();
    else
        m_pStageTableData.reset();
}

void ThirdPartyManager::setDungeonBattlestart(const StageData& stage) { m_pStageTableData = stage; }

void ThirdPartyManager::setDungeonBattleEnd(int32_t /*result*/) {
    // An end without a remembered start is ignored.
    if (!m_pStageTableData) return;
    const StageData stage = *m_pStageTableData;
    // Forgotten before reporting, so a second end call for the same battle adds no step.
    m_pStageTableData.reset();
    const int32_t world = stage.worldNum();
    const int32_t num = stage.stageNum();
    int32_t step = 0;
    // Normal world 1 gives num + 10, so stage 3 is step 13. Stages 1 to 6 of world 2 give 34 to
    // 39, and the elite stages listed below continue with 40 to 44.
    if (stage.dungeonType() == DungeonType::Normal) {
        if (world == 1)
            step = num + 10;
        else if (world == 2 && num >= 1 && num <= 6)
            step = num + 33;
    } else if (stage.dungeonType() == DungeonType::Elite && world == 1) {
        switch (num) {
            case 3: step = 40; break;
            case 6: step = 41; break;
            case 9: step = 42; break;
            case 11: step = 43; break;
            case 12: step = 44; break;
            default: break;
        }
    }
    // Zero means that the stage has no step.
    if (step != 0) sendFirstTimeExperience(step);
}

void ThirdPartyManager::setChallengeTowerBattleStart(int32_t /*mode*/, int32_t /*difficulty*/) {}
void ThirdPartyManager::setChallengeTowerBattleEnd(bool /*win*/, int32_t /*mode*/, int32_t /*difficulty*/) {}
void ThirdPartyManager::sendUnitEvolution(int32_t /*unitTableId*/, int32_t /*rarity*/) {}

// Tutorial keys lead to first-time steps that never reach the tutorial-completion event.
void ThirdPartyManager::sendTutoCom(const std::string& tutoKey) { m_tutoReports.push_back("com:" + tutoKey); }
void ThirdPartyManager::SendTutoKeyStartCheck(const std::string& tutoKey) { m_tutoReports.push_back("start:" + tutoKey); }

// ---- purchases ----

void ThirdPartyManager::payment(const std::string& /*transID*/) { sendFirstTimeExperience(kPurchaseStep); }

// Does nothing; the purchase app event is sent by SendFBPurchaseEvent.
void ThirdPartyManager::purchase(const std::string& /*orderID*/, const std::string& /*productID*/,
                                 const std::string& /*productName*/, double /*price*/, int32_t /*quantity*/,
                                 const std::string& /*currency*/, const std::string& /*category*/) {}

void ThirdPartyManager::SendFBPurchaseEvent(float priceAmount, const std::string& priceCurrency) {
    if (!check_FBInit()) return;
    platform::SocialSdk::Current().LogAppEvent(
        platform::AppEvent{"fb_mobile_purchase", double(priceAmount), {{"fb_currency", priceCurrency}}});
}

// ---- achievements ----

std::string ThirdPartyManager::waitKey() const {
    return std::string(WaitArcID) + std::to_string(UserMain::instance().UserID());
}

// Keyed by the platform's user id, while waitKey uses the game's UserID, so the two saved lists
// can belong to different identities.
std::string ThirdPartyManager::sendKey() const { return std::string(SndArcID) + PlatformManager::instance().userID; }

void ThirdPartyManager::saveList(const std::vector<std::string>& list, const std::string& key) {
    nlohmann::json array = nlohmann::json::array();
    for (const std::string& id : list) array.push_back(id);
    platform::Settings::instance().SetString(key, array.dump());
}

void ThirdPartyManager::loadList(std::vector<std::string>& list, const std::string& key) {
    platform::Settings& settings = platform::Settings::instance();
    if (!settings.HasKey(key)) return;
    const nlohmann::json array = nlohmann::json::parse(settings.GetString(key), nullptr, false);
    // Returns before the clear, so unreadable text leaves the caller's list as it was. The log
    // names only the key's prefix, not the user id after it.
    if (!array.is_array()) {
        platform::Log::Error("Unreadable achievement list " + std::string(key.rfind(SndArcID, 0) == 0 ? SndArcID : WaitArcID));
        return;
    }
    // The saved list replaces the current one; entries that are not strings and repeats are
    // dropped, and order is kept.
    list.clear();
    for (const nlohmann::json& id : array)
        if (id.is_string() && std::find(list.begin(), list.end(), id.get<std::string>()) == list.end())
            list.push_back(id.get<std::string>());
}

void ThirdPartyManager::addToList(std::vector<std::string>& list, const std::string& key, const std::string& id) {
    // An id already in the list returns without writing to Settings.
    if (std::find(list.begin(), list.end(), id) != list.end()) return;
    list.push_back(id);
    saveList(list, key);
}

void ThirdPartyManager::sendAchievementCom(const std::string& achieveID) {
    if (achieveID.empty()) return;
    // Before sign-in the id is queued and saved; Update reports it once the player is authorized.
    if (!PlatformNativeExtension::Instance().isAuthorized()) {
        addToList(m_localArchiveID, waitKey(), achieveID);
        return;
    }
    reportAchievement(achieveID);
}

void ThirdPartyManager::reportAchievement(const std::string& id) {
    // Set before the call, so that an answer arriving inside ReportProgress still leaves the flag
    // cleared.
    m_bSendArchive = true;
    const uint64_t generation = m_generation;
    platform::GameServices::Current().ReportProgress(id, 100.0, [this, generation, id](bool success) {
        // reset() raises m_generation, so an answer to a report made before it is dropped. Without
        // this, the old id would be written into the lists of whoever logs in next.
        if (generation != m_generation) return;
        if (success) {
            addToList(m_sendArchiveID, sendKey(), id);
            // The saved waiting list keeps an id until it is reported, so a restart between the
            // report and its answer still reports it.
            platform::Settings& settings = platform::Settings::instance();
            const std::string key = waitKey();
            if (settings.HasKey(key)) {
                // Edits a fresh copy from Settings, because Update has already taken the id out of
                // the in-memory list. If the saved text is unreadable, the copy stays empty and
                // nothing is written back.
                std::vector<std::string> saved;
                loadList(saved, key);
                auto it = std::find(saved.begin(), saved.end(), id);
                if (it != saved.end()) {
                    saved.erase(it);
                    saveList(saved, key);
                }
            }
        } else {
            // A failed id goes to the back of the queue, so the others get their turn before it is
            // tried again.
            addToList(m_localArchiveID, waitKey(), id);
        }
        m_bSendArchive = false;
    });
}

void ThirdPartyManager::Update(float dt) {
    // The timer runs only while something waits and the player is signed in. It starts at 0, so
    // the first waiting id goes out on the first frame with a positive dt, and later ones at least
    // kArchiveGapSeconds apart.
    if (!m_localArchiveID.empty() && PlatformNativeExtension::Instance().isAuthorized()) {
        m_nSendCheckTime -= dt;
        // While a report is unanswered the timer keeps falling, so after a slow answer the next id
        // can go out at once.
        if (m_nSendCheckTime < 0.f && !m_bSendArchive) {
            m_nSendCheckTime = kArchiveGapSeconds;
            const std::string id = m_localArchiveID.front();
            // Removed from memory only; the saved list keeps the id until the answer arrives.
            m_localArchiveID.erase(m_localArchiveID.begin());
            reportAchievement(id);
        }
    }

    if (m_bCapture) {
        std::error_code ec;
        // The capture finishes some time after the request, so each frame looks for the file. The
        // error_code overload keeps a failed lookup from throwing.
        if (std::filesystem::is_regular_file(Origin_Path, ec)) {
            // Plain string joining: the folder text must already end in its separator.
            const std::string target = ScreenShotPath + m_saveFileName;
            std::filesystem::rename(Origin_Path, target, ec);
            if (ec) {
                platform::Log::Error("Screenshot move failed: " + ec.message());
            } else {
                NativeBinding::toastMsg("Save Screenshots/KW_" + m_stamp + ".png");
                platform::Share::Current().ShareFile(target, ShareTitle, ShareBody);
            }
            // Reached on success and on a failed move alike, so input comes back either way.
            endShare();
        } else {
            // Counts down only on frames where the file is not there yet; at zero the share is
            // given up and input is returned.
            m_fCaptureWait -= dt;
            if (m_fCaptureWait <= 0.f) {
                platform::Log::Error("Screenshot never written: " + m_saveFileName);
                endShare();
            }
        }
    }
}

// ---- share ----

void ThirdPartyManager::SocialShare(const std::string& title, const std::string& body) {
    ShareTitle = title;
    ShareBody = body;
    // Input stays off until endShare, or until the failure branch below.
    eng::Input::instance().setEnabled(false);
    m_stamp = eng::Clock::instance().Now().ToString("yyyy-MM-dd_HH-mm-ss");
    m_saveFileName = "KW_" + m_stamp + ".png";
    // Where Update looks for the image: the data folder plus the same file name that is passed to
    // CaptureScreenshot.
    Origin_Path = (platform::DataFolder::Root() / m_saveFileName).string();
    platform::Share& share = platform::Share::Current();
    ScreenShotPath = share.PicturesFolder();
    std::error_code ec;
    std::filesystem::create_directories(ScreenShotPath, ec);
    // When the folder cannot be created, no capture is requested. endShare is not needed here, as
    // m_bCapture has not been set yet.
    if (ec || !share.CaptureScreenshot(m_saveFileName)) {
        platform::Log::Error("Screenshot capture failed" + (ec ? ": " + ec.message() : std::string()));
        eng::Input::instance().setEnabled(true);
        return;
    }
    // Set last, once the paths and the stamp that Update reads are filled in.
    m_bCapture = true;
    m_fCaptureWait = kCaptureWaitSeconds;
}

void ThirdPartyManager::endShare() {
    m_bCapture = false;
    eng::Input::instance().setEnabled(true);
}

void ThirdPartyManager::reset() {
    // Raised rather than zeroed: a report still in flight holds the old number, and its answer
    // must not match again.
    ++m_generation;
    // The next ensureStarted reads the saved window again.
    m_bStarted = false;
    m_views.clear();
    FirstSendTime = eng::DateTime();
    m_firstSednTxt.clear();
    m_bJoinUser = false;
    sendUserID.clear();
    m_sendViewText.clear();
    m_pStageTableData.reset();
    m_sendArchiveID.clear();
    m_localArchiveID.clear();
    // Must be cleared here, since the answer that would have cleared it is now ignored; left set,
    // it would stop Update from sending waiting ids.
    m_bSendArchive = false;
    m_nSendCheckTime = 0.f;
    ShareTitle.clear();
    ShareBody.clear();
    m_saveFileName.clear();
    m_stamp.clear();
    Origin_Path.clear();
    ScreenShotPath.clear();
    m_bCapture = false;
    m_fCaptureWait = 0.f;
}
