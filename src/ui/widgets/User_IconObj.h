#pragma once
// Small widgets many screens share:
// - User_IconObj: a player's representative hero portrait (or, for ids above 127, a special
//   thumbnail) in the player's frame, with an optional press/release callback that ignores presses
//   which turn into scrolling.
// - UserPointObj: one currency icon and its count, rewritten only when the type or count changes.
// - AlchemyOptionInfo: one option line of an alchemy stone.
// - AlchemyOptionPopupInfo: a one-line tooltip naming one alchemy option.
// - AlchemyPopupInfo: the tooltip of one of the player's alchemy stones, a line per option.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/AlchemyOption.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
class SlicedSprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class TextLabel;
class TextReSize;
class AlchemyData;
class GetItemData;

// (icon id, locked, pressed): pressed is true on the press and false on the release.
using UserIconClickDel = std::function<void(int32_t iconId, bool locked, bool pressed)>;

class User_IconObj : public eng::Component {
public:
    static constexpr const char* kCollider = "Collider";
    static constexpr const char* kUserIcon = "UserIcon";
    static constexpr const char* kBorder = "UserBorder";
    static constexpr const char* kSpecial = "UserSpecialIcon";
    static constexpr float kTouchMoveGrace = 0.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_UserIcon(int32_t iconId, int32_t frameId);
    void set_UserIcon(int32_t iconId, int32_t frameId, float size, bool locked, UserIconClickDel del);
    void Release_Asset();
    const std::string& assetTexName() const { return m_sAssetTexName; }

    int32_t m_TableID = 0;
    bool m_bIsLock = false;
    int32_t m_AssetID = 1;
    std::string m_sAssetTexName;
    eng::Ref<tk::TouchItem> m_UserIconCollider;
    eng::Ref<tk::Sprite> m_UserIcon, m_UserBorder, m_UserSpecialIcon;
    UserIconClickDel m_ClickDel;
    bool m_bMoveScroll = false;

private:
    void Bind();
    void Press();
    void MoveCheck();
    void Release();
    bool m_bBound = false;
    bool m_bTouchBound = false;
    int m_moveListener = 0;
};

class UserPointObj : public eng::Component {
public:
    static constexpr const char* kIcon = "MoneyType";
    static constexpr const char* kCount = "MoneyCountNum";

    void Awake() override;
    void set_MoneyType(MoneyType type, int64_t count);

    eng::Ref<tk::Sprite> m_MoneyType;
    eng::Ref<tk::TextMesh> m_MoneyCountNum;
    MoneyType m_Type = MoneyType::None;
    int64_t m_lCountNum = 0;

private:
    void Bind();
    bool m_bBound = false;
};

class AlchemyOptionInfo : public eng::Component {
public:
    static constexpr const char* kName = "TxtOptionName";
    static constexpr const char* kIcon = "ImgOptionIcon";
    static constexpr const char* kValue = "TxtOptionValue";

    void Awake() override;
    void SetInfo(const AlchemyData& stone, int32_t optionIndex);

    eng::Ref<TextLabel> TxtOptionName;
    eng::Ref<tk::Sprite> ImgOptionIcon;
    eng::Ref<TextReSize> TxtOptionValue;

private:
    void Bind();
    bool m_bBound = false;
};

class AlchemyOptionPopupInfo : public eng::Component {
public:
    static constexpr const char* kBack = "BackImgSlice";
    static constexpr const char* kText = "TxtOption";

    void Awake() override;
    void SetInfo(AlchemyOption option, eng::Object* anchor);
    void SetPosition(eng::Object* anchor);

    AlchemyOption alchemyOption = AlchemyOption::NONE;
    float wid = 0.f, hei = 0.f;
    eng::Ref<tk::SlicedSprite> BackImgSlice;
    eng::Ref<TextLabel> TxtOption;

private:
    void Bind();
    bool m_bBound = false;
};

class AlchemyPopupInfo : public eng::Component {
public:
    static constexpr const char* kBack = "BackImgSlice";
    // Option lines: "OptionLine{i}", each carrying an AlchemyOptionInfo.
    static constexpr int kLines = 2;

    void Awake() override;
    void SetInfo(const GetItemData& data, eng::Object* anchor);
    void SetPosition(eng::Object* anchor);

    const GetItemData* getItemData = nullptr;
    float wid = 0.f, hei = 0.f;
    std::vector<eng::Ref<AlchemyOptionInfo>> AlchemyOptionInfoList;
    eng::Ref<tk::SlicedSprite> BackImgSlice;

private:
    void Bind();
    bool m_bBound = false;
};

// The display name of an alchemy option.
std::string AlchemyOptionNameText(AlchemyOption option);
