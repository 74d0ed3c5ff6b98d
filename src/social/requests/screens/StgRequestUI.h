/*
 * Declares the board screen and the two component types it works with, a request row and a tab
 * button. Both are given std::function callbacks for touches, so neither has to know the screen: a
 * row's callback carries the whole request, a tab's only an index. The screen keeps the requests
 * and the row components in separate vectors, and server answers reach it through the Receive_
 * methods.
 */
#pragma once
// The help-request board `StgRequestUI` (178): the player's own request (stage, time left, state)
// with cancel and complete, and the requests of one dungeon type by three boss tabs. A row's help
// button checks with the server that the request is still open and opens the stage's entry screen,
// where the player fights the stage for the poster.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
// Forward declarations are enough because this header holds these types only through eng::Ref,
// shared_ptr or a plain pointer. A member held by value would need the full definition here.
class FreeCompanyMonIcon;
class RequestData;
class StageTableData;
class UIScroll;
class User_IconObj;

using RequestClickDel = std::function<void(const std::shared_ptr<RequestData>&)>;

class RequestListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RequestListItem";

    // The callback is supplied apart from the data, so a row can be given another request without
    // being wired up again.
    void init(RequestClickDel del);
    void set_RequestListItem(std::shared_ptr<RequestData> data);
    void reset_TimeText();
    void Release();
    void TouchHelpBtn();

    // Shared ownership keeps this request alive for the row even after the screen's list has
    // dropped it.
    std::shared_ptr<RequestData> requestData;
    // A plain pointer that the row does not own; it is null until a stage is set.
    const StageTableData* requestStageTable = nullptr;
    eng::Ref<User_IconObj> m_UserIcon;
    eng::Ref<eng::Object> m_UserIconTr, m_ComObj;
    eng::Ref<tk::TextMesh> m_NickNameText, m_RequestAreaName, m_LeftTime, m_RequestPriceNum;
    eng::Ref<tk::Sprite> m_RequestPriceIcon;
    eng::Ref<tk::TouchItem> m_HelpBtn;
    RequestClickDel m_Del;

private:
    void Bind();
    bool m_bBound = false;
};

class RequestTabBtn : public eng::Component {
public:
    // Has one entry for each of the screen's three tabs, so another tab means extending this list,
    // m_RequestTabType and m_RequestTabBtn together.
    static constexpr int32_t kTabUnits[] = {641, 664, 667};

    void set_TabBtn(int32_t index, const std::string& caption, std::function<void(int32_t)> del);
    void set_Select(bool on);
    void Release();
    void imageLoadComDel(const std::string& collection);
    void TabBtnTouch();

    int32_t m_nTabIdx = 0;
    std::function<void(int32_t)> m_Del;
    int32_t m_nMonAssetID = 0;
    std::string m_sBtnImgName;
    eng::Ref<tk::Sprite> m_RequestBtnImg, m_RequestTabBtnImg;
    eng::Ref<tk::TextMesh> m_RequestTabBtnText;
    eng::Ref<tk::TouchItem> m_RequestTabBtn;
};

class StgRequestUI : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/RequestUI/StgRequestUI";
    // The position is the tab index: 0 is Normal, 1 Elite, 2 TribeDungeon. Indexing a std::array
    // with [] is unchecked, so an index must lie in 0 to 2 before it is used here.
    static constexpr std::array<DungeonType, 3> m_RequestTabType = {DungeonType::Normal, DungeonType::Elite,
                                                                     DungeonType::TribeDungeon};
    static constexpr float m_fRefreshTime = 60.f;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    void Save_UI() override;
    // The empty override means that a call through UIBase runs nothing for this screen, not even
    // the base version.
    void Load_UI() override {}

    void TouchRequestTabBtn(int32_t index);
    void reset_List(DungeonType type);
    // Takes a pointer where the reply handlers take a reference, so the parameter can also express
    // that there is no reply.
    void set_MyRequest(const JsonValue* reply);
    void refresh_MyRequestTime(eng::DateTime end);
    void refresh_MyRequestBtn();
    void set_BossIcon(const StageTableData* stage);
    // Static, so the decision has no screen instance to draw on and can be asked for any request.
    static bool isPossibleReqCancel(const RequestData* request);
    void make_RequestListItemObj(int32_t count);
    void set_RequestListItemData(int32_t objIdx, int32_t listIdx);
    void TouchRequestListItem(const std::shared_ptr<RequestData>& request);
    void MyRequestCancel();
    void MyRequestCom();
    void OutBtnUI();
    void HelpBtnUI();

    void Receive_NewReqBrdLst(const JsonValue& reply);
    void Receive_ReqCancel(const JsonValue& reply);
    void Receive_ContinueRequest(const JsonValue& reply);
    void Receive_ClrReqBrd(const JsonValue& reply);
    void Receive_RequestCheck(const JsonValue& reply);
    void Receive_RequestCheckResult(const JsonValue& reply);

    int32_t m_SelectIndex = 0;
    std::array<eng::Ref<RequestTabBtn>, 3> m_RequestTabBtn;
    eng::Ref<eng::Object> m_MyRequestObj, m_BossIconTr;
    eng::Ref<tk::TextMesh> m_MyRequestAreaName, m_MyRequestLeftTime, m_MyRequestState;
    eng::Ref<tk::TouchItem> m_MyRequestCancel, m_MyRequestCom, m_HelpBtn, m_BackBtn;
    eng::Ref<tk::Sprite> m_MyRequestCancelBtnImg, m_MyRequestComBtnImg;
    eng::Ref<tk::TextMesh> m_MyRequestCancelText, m_MyRequestComText;
    eng::Ref<FreeCompanyMonIcon> m_BossIconObj;
    eng::Ref<UIScroll> m_Scroll;
    eng::Ref<eng::Object> m_ScrollContent;
    eng::Ref<tk::TextMesh> m_TitleText, m_RequestTabTitle, m_MyRequestTitle, m_RequestListText;
    std::vector<std::shared_ptr<RequestData>> m_RequestDataList;
    std::vector<eng::Ref<RequestListItem>> m_RequestListItem;
    float m_fRunTime = 0.f;

private:
    void Bind();
    void releaseRows();
};
