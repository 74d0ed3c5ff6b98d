// The queue entry points and the account, title and system requests.
#include "net/NetSenders.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

#include "data/text/SupportLanguage.h"
#include "data/wire/JsonKey.h"
#include "data/wire/NetJsonKey.h"
#include "engine/Clock.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "net/NetReplyPolicy.h"
#include "net/NetSendersSupport.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "player/account/UserMain.h"

using netsend::BaseForm;
using netsend::Num;

namespace netsend {

// Asks the policy at each call and keeps nothing, so the answer follows a policy that was put in
// place later.
bool TutoPlaying() { return NetClient::ReplyPolicy().TutorialPlaying(); }

}  // namespace netsend

namespace {

// The device id, asked of the Android bridge at most once per run.
const std::string& DeviceId() {
    // A value already in URLData::PNID is used as it is. An empty answer from the bridge is not
    // remembered, so the next call asks again.
    if (URLData::PNID.empty()) URLData::PNID = NativeBinding::getCUID();
    return URLData::PNID;
}

std::string LowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char holding a non-ASCII byte can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The device's offset from UTC in whole minutes, cut toward zero.
int32_t DiffMinutes() {
    // An offset of +5:30 gives 330 and one of -3:30 gives -210.
    return static_cast<int32_t>(eng::Clock::instance().utcOffset().ticks() / eng::TimeSpan::TicksPerMinute);
}

// A bit per notification option that is off.
int32_t NotificationFlags() {
    // Bit i stands for option i, so the order of the options is part of what is sent. With options
    // on, off, on, off, bits 1 and 3 are set and the result is 2 + 8 = 10. An empty list gives 0,
    // the same as every option on.
    const std::vector<bool>& options = UserMain::instance().NotificationOptionValue();
    int32_t flags = 0;
    // Stopping at 31 keeps the shift off the sign bit of the int; an option at index 31 or later
    // is not reported.
    for (size_t i = 0; i < options.size() && i < 31; ++i)
        if (!options[i]) flags |= 1 << i;
    return flags;
}

}  // namespace

void NetSenders::getAgree(netReceiveDataDel del) { sendMessage(NetRequest::GetAgree, PacketForm(), std::move(del)); }

void NetSenders::getServerVersion(netReceiveDataDel del) {
    PacketForm form;
    form.AddData(NetJsonKey::Market, PlatformManager::instance().MarketID);
    sendMessage(NetRequest::GetVersion, std::move(form), std::move(del));
}

// The market id goes under the literal key "PFIdx" here, while the other requests in this group
// that send it use NetJsonKey::Market.
void NetSenders::getNotice(int32_t languageCode, netReceiveDataDel del) {
    PacketForm form;
    form.AddData("PFIdx", PlatformManager::instance().MarketID);
    form.AddData(NetJsonKey::Version, URLData::GAME_VERSION);
    form.AddData(NetJsonKey::LggCd, languageCode);
    sendMessage(NetRequest::GetNotice2, std::move(form), std::move(del));
}

// Asks for several tables in one request: the ids are joined into a single TableLst value. The
// reply comes to `del` as one decoded value.
void NetSenders::getTableData(int32_t language, int32_t marketId, const std::vector<int32_t>& tableIds,
                              netReceiveDataDel del) {
    PacketForm form;
    form.AddData(NetJsonKey::TableLst, netsend::JoinNumbers(tableIds));
    form.AddData(NetJsonKey::Market, marketId);
    form.AddData(NetJsonKey::Version, URLData::GAME_VERSION);
    form.AddData(NetJsonKey::LggCd, language);
    sendMessage(NetRequest::GetReferenceDB, std::move(form), std::move(del));
}

// Builds the same form as the overload above and differs only in delivery, through
// sendTableMessage, which hands over the reply's members as bytes. A field added to one form has
// to be added to the other to keep the two requests alike.
void NetSenders::getTableData(int32_t language, int32_t marketId, const std::vector<int32_t>& tableIds,
                              netReceiveTablesDel del) {
    PacketForm form;
    form.AddData(NetJsonKey::TableLst, netsend::JoinNumbers(tableIds));
    form.AddData(NetJsonKey::Market, marketId);
    form.AddData(NetJsonKey::Version, URLData::GAME_VERSION);
    form.AddData(NetJsonKey::LggCd, language);
    sendTableMessage(NetRequest::GetReferenceDB, std::move(form), std::move(del));
}

// Same request type as the list overloads, but the one id goes under TableId instead of a
// TableLst.
void NetSenders::getTableData(int32_t language, int32_t marketId, int32_t tableId, netReceiveDataDel del) {
    PacketForm form;
    form.AddData(NetJsonKey::TableId, tableId);
    form.AddData(NetJsonKey::Market, marketId);
    form.AddData(NetJsonKey::Version, URLData::GAME_VERSION);
    form.AddData(NetJsonKey::LggCd, language);
    sendMessage(NetRequest::GetReferenceDB, std::move(form), std::move(del));
}

void NetSenders::getTablePassLstData(netReceiveDataDel del) {
    sendMessage(NetRequest::GetReferenceDBTime, PacketForm(), std::move(del));
}

void NetSenders::getServerTime(netReceiveDataDel del) {
    sendMessage(NetRequest::GetSerTm, PacketForm(), std::move(del));
}

// Starts from an empty form, not BaseForm, and names the account by the platform's user id, market
// and login channel. PlatformManager therefore has to hold these before the call.
void NetSenders::registerReq(const std::string& nickName, netReceiveDataDel del) {
    const PlatformManager& platform = PlatformManager::instance();
    PacketForm form;
    form.AddData(NetJsonKey::KakaoID, platform.userID);
    form.AddData(NetJsonKey::Market, platform.MarketID);
    form.AddData(NetJsonKey::PNID, DeviceId());
    form.AddData(NetJsonKey::NickName, nickName);
    form.AddData(NetJsonKey::UserURL, "");
    form.AddData(NetJsonKey::LggCd, static_cast<int32_t>(CurrentLanguage::Get()));
    // Lower-cased here, so the country code is sent in one form whatever case the bridge answers
    // in.
    form.AddData(NetJsonKey::CtyCd, LowerCase(NativeBinding::getCountry()));
    form.AddData(NetJsonKey::LgnChn, platform.LoginChID);
    form.AddData(NetJsonKey::DiffMin, DiffMinutes());
    sendMessage(NetRequest::SetMemberJoin, std::move(form), std::move(del));
}

// The id argument is ignored; the account is the one PlatformManager holds at the time of the
// call. Unlike registerReq, the form carries the game version and leaves out nickname, language,
// country and time offset.
void NetSenders::login(const std::string& /*id*/, netReceiveDataDel del) {
    const PlatformManager& platform = PlatformManager::instance();
    PacketForm form;
    form.AddData(NetJsonKey::KakaoID, platform.userID);
    form.AddData(NetJsonKey::Market, platform.MarketID);
    form.AddData(NetJsonKey::PNID, DeviceId());
    form.AddData(NetJsonKey::UserURL, "");
    form.AddData(NetJsonKey::Version, URLData::GAME_VERSION);
    form.AddData(NetJsonKey::LgnChn, platform.LoginChID);
    sendMessage(NetRequest::SetMemberLogin, std::move(form), std::move(del));
}

void NetSenders::SendMemeberQuit(netReceiveDataDel del) {
    sendMessage(NetRequest::SetMemberQuit, BaseForm(), std::move(del));
}

// Looks the account up by platform user id, market and login channel. It sends the OS but not the
// device id, so DeviceId is not called on this path.
void NetSenders::getAccountInfo(netReceiveDataDel del) {
    const PlatformManager& platform = PlatformManager::instance();
    PacketForm form;
    form.AddData(NetJsonKey::KakaoID, platform.userID);
    form.AddData(NetJsonKey::Market, platform.MarketID);
    form.AddData(NetJsonKey::OS, URLData::SystemOS());
    form.AddData(NetJsonKey::LgnChn, platform.LoginChID);
    sendMessage(NetRequest::SetMemberCheck, std::move(form), std::move(del));
}

void NetSenders::SendChangeNick(const std::string& nickName, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::NickName, nickName);
    sendMessage(NetRequest::ChgNkNm, std::move(form), std::move(del));
}

// The hero list arrives as finished text and is passed on unchanged, so its format is up to the
// caller.
void NetSenders::Send_SetMemberMon(const std::string& chosenHeroes, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::ChoMonLst, chosenHeroes);
    sendMessage(NetRequest::SetMemberMon, std::move(form), std::move(del));
}

// Adds the platform's user id and login channel to the base form. Both are read at the call, so
// PlatformManager must already hold the login that is to be bound.
void NetSenders::setBinding(netReceiveDataDel del) {
    const PlatformManager& platform = PlatformManager::instance();
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::KakaoID, platform.userID);
    form.AddData(NetJsonKey::LgnChn, platform.LoginChID);
    sendMessage(NetRequest::ChgLgnChn, std::move(form), std::move(del));
}

void NetSenders::Send_RemoveMember(netReceiveDataDel del) {
    sendMessage(NetRequest::RemoveMember, BaseForm(), std::move(del));
}

void NetSenders::GetUserInfo(netReceiveDataDel del) {
    sendMessage(NetRequest::GetUserInfo, BaseForm(), std::move(del));
}

void NetSenders::GetThumbnailList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetTbnLst, BaseForm(), std::move(del));
}

// Sends the settings as one set: hero, frame and notification flags come from UserMain, so a
// change to any of them must be stored there before this call. Only the language comes from the
// argument.
void NetSenders::SendSetUserInfo(SupportLanguage language, netReceiveDataDel del) {
    const UserMain& user = UserMain::instance();
    // kCurrentLanguage is a marker, not a language to send: it is replaced by the number of the
    // language now in use. Any other value goes out as given, and the language in use is not
    // changed here.
    const int32_t lang = static_cast<int32_t>(language) == kCurrentLanguage
                             ? static_cast<int32_t>(CurrentLanguage::Get())
                             : static_cast<int32_t>(language);
    PacketForm form = BaseForm();
    // The thumbnail group is the hero id without its low seven bits.
    form.AddData(JsonKey::TbnTp, user.RepMonIdx() >> 7);
    // The full id goes along with its group: for id 1000, TbnTp is 1000 >> 7 = 7 and RepMonIdx
    // stays 1000.
    form.AddData(JsonKey::RepMonIdx, user.RepMonIdx());
    form.AddData(JsonKey::BdIdx, user.FrmIdx());
    form.AddData(JsonKey::PFlg, NotificationFlags());
    form.AddData(JsonKey::LggCd, lang);
    sendMessage(NetRequest::SetUserInfo, std::move(form), std::move(del));
}

// Passes no callback, so the caller is not told of the reply.
void NetSenders::SendSessionUpdate() { sendMessage(NetRequest::HeartBeat, BaseForm()); }

#ifdef RPG_DEVELOPER_BUILD
// Exists only when RPG_DEVELOPER_BUILD is defined, so a call to it needs the same guard.
void NetSenders::TestOut(netReceiveDataDel del) { sendMessage(NetRequest::TestOut, BaseForm(), std::move(del)); }
#endif

// The type number is sent under the MemIdx key, on top of the base form.
void NetSenders::Send_GetUIRwd(int32_t uiType, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MemIdx, uiType);
    sendMessage(NetRequest::GetUIRwd, std::move(form), std::move(del));
}

// The nested list is handed to the form as it stands; neither its order nor its size is checked
// here.
void NetSenders::Send_SetTeamSkill(const std::vector<std::vector<int32_t>>& teamSkills, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::TeamSkillLst, teamSkills);
    sendMessage(NetRequest::SetTeamSkill, std::move(form), std::move(del));
}

// The one sender in this group that takes a second callback and hands it on beside the first; the
// others supply at most `del`.
void NetSenders::Send_RwdAdvt(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::RwdAdvt, BaseForm(), std::move(del), std::move(resultDel));
}
