#pragma once
// A list over the toolkit's scroll area: evenly spaced lines of m_nColumCnt items, a short list
// centred in the view, jumping to an item, and an optional recycling mode in which a fixed pool of
// row objects (one line more than the view shows) is re-bound to list entries as the content
// scrolls, so that a long list needs only the rows that can be seen.
//
// The area's content container is the object the owner puts the items under; its local position
// along the axis is the scrolled distance (y for vertical lists, -x for horizontal ones) and its
// local scale along the axis is the list's scale. The visible length is the area's height
// (vertical) or width (horizontal); the content length is kept in the area's contentHeight.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Math.h"
#include "toolkit/ScrollArea.h"

// Where a selected item lands in the view.
enum class ScrollSelectType : int32_t { Front = 0, Center = 1, End = 2 };

// Asked once to create `_cnt` row objects, indexed from 0.
using del_ScrollMakeData = std::function<void(int32_t _cnt)>;
// Asked to show list entry `_lstIdx` in pooled object `_objIdx` (at get_ListItemPos(_lstIdx)),
// hiding the object when `_lstIdx` is at or past the number of entries.
using del_ScrollChgData = std::function<void(int32_t _objIdx, int32_t _lstIdx)>;

class UIScroll : public tk::ScrollArea {
public:
    enum class Movement { Horizontal, Vertical };

    // ---- set per list (layout) ----
    Movement movement = Movement::Vertical;
    float m_Gap_SE = 0.f;
    float m_ListGap = 0.f;
    float m_ColumGap = 0.f;
    int32_t m_nColumCnt = 1;
    ScrollSelectType m_ScrollSelType = ScrollSelectType::Front;
    bool m_bShortCenter = true;

    // ---- layout state ----
    eng::Vector3 m_ListItemPos;
    float m_fStartDir = -1.f;
    float m_fListDir = 1.f;
    float m_StartPosValue = 0.f;
    float m_fLocalListGap = 0.f;
    float m_fLocalGap_SE = 0.f;
    float m_fLocalScaleValue = 1.f;

    // ---- recycling ----
    bool m_bRecycleList = false;
    int32_t LineMake = 0;
    std::vector<int32_t> scrollLst;
    int32_t startIdx = -1;
    del_ScrollMakeData del_MakeObj;
    del_ScrollChgData del_ChgObj;
    std::map<int32_t, bool> checkLst;
    std::vector<int32_t> nullLst;

    // Lays out a plain list of `_totalCount` items.
    void init(int _totalCount);
    // The same; with both delegates given the list recycles its rows.
    void init(int32_t _totalCount, del_ScrollMakeData _makeDel, del_ScrollChgData _changeDel);

    // Where item `listIndex` goes under the content container.
    eng::Vector3 get_ListItemPos(int32_t listIndex);
    float get_ContentLength(int32_t _totalListNum) const;
    void set_ContentLength(int32_t _totalListNum);
    // The normalised scroll position (0 start, 1 end) that brings the item into view as
    // m_ScrollSelType says; 0 when the content is not longer than the view.
    float get_SelectListScrollValue(int32_t listIndex) const;
    void set_SelectListScrollValue(int32_t listIndex);

    // Forgets the bindings (with bInit the pool too) and re-binds at once.
    void ResetRecycle(bool bInit);
    void make_Obj(int32_t _cnt);
    void set_Obj(int32_t _objIdx, int32_t _listIdx);

    // ---- the area ----
    float visibleLength() const { return movement == Movement::Vertical ? height : width; }
    float contentLength() const { return contentHeight; }
    // The scrolled distance from the start, 0 .. content - visible.
    float scrollDistance() const;
    void SetScrollDistance(float distance);
    float normalizedPosition() const;
    void SetNormalizedPosition(float value);

    void OnDrag(eng::Vector2 worldDelta) override;
    // Re-binding runs after the frame's scrolling.
    void LateUpdate() override;

private:
    int32_t Columns() const { return m_nColumCnt < 1 ? 1 : m_nColumCnt; }
    float ContainerScale() const;
    float ContainerAlong() const;
    void RebindPass();

    float m_hDistance = 0.f;  // horizontal lists: the toolkit area scrolls vertically only
};
