#pragma once
// The windows around the guild level: the level effects pages (`UI_GuildBuffCheck`), the members'
// experience contribution (`UI_GuildContributionRatio` with its `ContributionRatioItem` rows, from
// request 1035) and the experience sources (`UI_GuildExpGetMethod`), which also shows one member's
// breakdown (request 1036). Each is a child window made under the one that opens it and destroys
// itself when closed. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Unit_IconObj;
struct GuildData;

class UI_GuildBuffCheck : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_GuildBuffCheck";
    static constexpr int kEffLabels = 7;

    void Awake() override;
    void Start() override;

    void Init();
    void RefreshEffInfo();
    void RefreshLevelExp();
    void OnClick_Exit();
    void OnClick_Left();
    void OnClick_Right();

    eng::Ref<tk::TouchItem> BtnExit, BtnLeft, BtnRight;
    eng::Ref<tk::TextMesh> TxtLevel, TxtGuildExp, TxtGuildNeedExpTitle;
    eng::Ref<eng::Object> TxtGuildExpTitle;
    std::array<eng::Ref<tk::TextMesh>, kEffLabels> TxtEffList;
    int32_t viewLevel = 1;
    int32_t minLevel = 1;
    std::shared_ptr<GuildData> guildData;

private:
    void bindParts();
    bool m_bBound = false;
};

class ContributionRatioItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/ContributionRatioItem";
    static constexpr size_t kCells = 8;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The row's eight cells (checked by the caller); `parent` is the contribution window.
    void SetInfo(int32_t guildId, const JsonValue& row, eng::Object* parent);
    void SetUserInfo();
    void OnClick_DetailInfo();
    void ReceiveBldAclLvcontributionView(const JsonValue& data);

    eng::Ref<eng::Object> parentTr;
    int32_t gldIdx = 0;
    int32_t rank = 0;
    int64_t userId = 0;
    int32_t gldMemberIdx = 0;
    std::string nickName;
    int32_t heroIndex = 0;
    int32_t heroLevel = 0;
    int32_t teamLevel = 0;
    int32_t levelExp = 0;

    eng::Ref<tk::TextMesh> TxtRanking, TxtLevel, TxtNickname, TxtGetExp;
    eng::Ref<tk::Sprite> IconRanking;
    eng::Ref<eng::Object> UserPicTrans;
    eng::Ref<Unit_IconObj> unitIcon;
    eng::Ref<tk::TouchItem> BtnDetailInfo;

private:
    void bindParts();
    bool m_bBound = false;
};

class UI_GuildContributionRatio : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_GuildContributionRatio";
    static constexpr float kRowGap = 122.f;
    static constexpr float kViewLength = 440.f;
    // More rows than a guild holds are not kept.
    static constexpr size_t kMaxRows = 100;

    void Awake() override;
    void Start() override;

    void Init();
    void ReceiveBldAclLvContributionList(const JsonValue& data);
    void SetGuildInfo(int32_t level, int32_t exp);
    void MakeUserList(int32_t guildId, const JsonValue& row);
    void SetMemberList();
    static eng::Vector3 get_Position(int i) { return {0.f, 142.f - kRowGap * static_cast<float>(i), 0.f}; }
    // Content length of n rows: whole views of the list, plus a margin.
    static float ContentLength(int n);
    void OnClick_GetExpMethod();
    void OnClick_CheckBuff();
    void OnClick_Exit();

    std::shared_ptr<GuildData> guildData;
    eng::Ref<tk::TextMesh> TxtLevel, TxtExp;
    eng::Ref<eng::Object> LvTr, ExpBarObj, ListTr;
    eng::Ref<tk::ProgressBar> ExpProgressBar;
    eng::Ref<tk::TouchItem> BtnGetExpMethod, BtnCheckBuff, BtnExit;
    eng::Ref<tk::ScrollArea> ScrollObj;
    std::vector<eng::Ref<ContributionRatioItem>> contributionRatioList;

private:
    void bindParts();
    bool m_bBound = false;
};

class UI_GuildExpGetMethod : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_GuildExpGetMethod";
    // The member breakdown: the same window filled from request 1036.
    static constexpr const char* kUserLayout = "UI_RH/GuildUI/UI_GuildUserExpGet";
    static constexpr int kKinds = 3;
    static constexpr int kRows = 5;

    void Awake() override;
    void Start() override;

    void Init(bool guildView);
    void InitUserInfo(const std::string& nickName, const JsonValue& list);
    void OnClick_Exit();

    eng::Ref<tk::TouchItem> BtnExit;
    eng::Ref<tk::TextMesh> TxtTitle;
    eng::Ref<eng::Object> TxtUserInfo;
    std::array<eng::Ref<tk::TextMesh>, kKinds> TxtTitleKindList;
    std::array<eng::Ref<eng::Object>, kRows> TxtClassficationList, TxtContentList;
    std::array<eng::Ref<tk::TextMesh>, kRows> TxtValueList;

private:
    void bindParts();
    bool m_bBound = false;
};

// The rows of a 1035 reply with their eight cells, at most a hundred; the others are logged and
// left out.
std::vector<const JsonValue*> ContributionRows(const JsonValue& data);

void RegisterGuildLevelWindowLayouts();
