/*
 * Turns a list's spacing into item positions and scroll distances, and keeps a small pool of rows
 * bound to the lines in view. The init call fixes the direction, start position, scaled gaps and
 * content length, and the position, selection and recycling code reads those stored values, so it
 * has to run first and again after the spacing, scale or view changes. In recycling mode a pass
 * compares the container's position with the last first visible line and calls the owner's
 * delegates only when that line has changed. Vertical scrolling is handed to the toolkit area,
 * while horizontal scrolling is clamped and applied here.
 */
#include "ui/UIScroll.h"

#include <cmath>
#include <utility>

#include "engine/Object.h"
#include "platform/Log.h"

namespace {

// Rounds up, so a partly filled line counts as a whole one: 10 items in 3 columns give (10 + 2) /
// 3 = 4 lines.
int32_t CeilDiv(int32_t n, int32_t d) { return n <= 0 ? 0 : (n + d - 1) / d; }

}  // namespace

// Falls back to 1 without a container, because init divides by this value.
float UIScroll::ContainerScale() const {
    eng::Object* c = content();
    if (!c) return 1.f;
    const eng::Vector3& s = c->transform().localScale();
    return movement == Movement::Vertical ? s.y : s.x;
}

float UIScroll::ContainerAlong() const {
    eng::Object* c = content();
    if (!c) return 0.f;
    const eng::Vector3& p = c->transform().localPosition();
    return movement == Movement::Vertical ? p.y : p.x;
}

// Passing two empty delegates also switches recycling off for a list that used it before.
void UIScroll::init(int _totalCount) { init(_totalCount, nullptr, nullptr); }

void UIScroll::init(int32_t _totalCount, del_ScrollMakeData _makeDel, del_ScrollChgData _changeDel) {
    del_MakeObj = std::move(_makeDel);
    del_ChgObj = std::move(_changeDel);
    m_bRecycleList = del_MakeObj && del_ChgObj;
    if (m_nColumCnt < 1) platform::Log::Warning("UIScroll: column count below 1, one column used");

    // A vertical list starts at the top edge and runs towards negative y; a horizontal one starts
    // at the left edge and runs towards positive x.
    if (movement == Movement::Vertical) {
        m_fStartDir = 1.f;
        m_fListDir = -1.f;
    } else {
        m_fStartDir = -1.f;
        m_fListDir = 1.f;
    }
    const float scale = ContainerScale();
    m_fLocalScaleValue = scale;
    const float view = visibleLength();
    // Centre of the first line in the container's own units, hence the division by scale. With a
    // vertical view of 600, scale 2, line gap 100 and end gap 20 it is (300 - 2 * 70) / 2 = 80.
    m_StartPosValue = (view * 0.5f * m_fStartDir + scale * m_fListDir * (m_ListGap * 0.5f + m_Gap_SE)) / scale;
    m_fLocalListGap = scale * m_ListGap;
    m_fLocalGap_SE = scale * m_Gap_SE;
    contentHeight = get_ContentLength(_totalCount);

    if (m_bShortCenter && _totalCount >= 1 && view > contentHeight) {
        const int32_t lines = CeilDiv(_totalCount, Columns());
        // Spreads the lines evenly around 0: three lines with gap 100 in a vertical list land at
        // 100, 0 and -100.
        m_StartPosValue = m_fStartDir * m_ListGap * float(lines - 1) * 0.5f;
    }
    if (m_bRecycleList) ResetRecycle(true);
}

float UIScroll::get_ContentLength(int32_t _totalListNum) const {
    const float scale = ContainerScale();
    return scale * (m_ListGap * float(CeilDiv(_totalListNum, Columns())) + 2.f * m_Gap_SE);
}

// Updates the length only; start position, pool and bindings stay as the last init left them.
void UIScroll::set_ContentLength(int32_t _totalListNum) { contentHeight = get_ContentLength(_totalListNum); }

eng::Vector3 UIScroll::get_ListItemPos(int32_t listIndex) {
    const int32_t cols = Columns();
    const int32_t line = listIndex / cols;
    const int32_t column = listIndex % cols;
    const float along = m_StartPosValue + m_fListDir * m_ListGap * float(line);
    // Centres the columns on the axis: three columns 100 apart sit at -100, 0 and 100. Horizontal
    // lists negate this, so their columns run downwards.
    const float across = m_ColumGap * float(column) - m_ColumGap * float(cols - 1) * 0.5f;
    if (movement == Movement::Vertical) m_ListItemPos = {across, along, m_ListItemPos.z};
    else m_ListItemPos = {along, -across, m_ListItemPos.z};
    return m_ListItemPos;
}

float UIScroll::get_SelectListScrollValue(int32_t listIndex) const {
    const int32_t line = listIndex / Columns();
    const float view = visibleLength();
    float distance = 0.f;
    switch (m_ScrollSelType) {
        case ScrollSelectType::Front: distance = m_fLocalGap_SE + m_fLocalListGap * float(line); break;
        case ScrollSelectType::Center:
            distance = m_fLocalGap_SE + m_fLocalListGap * float(line) + m_fLocalListGap * 0.5f - view * 0.5f;
            break;
        case ScrollSelectType::End: distance = m_fLocalListGap + m_fLocalGap_SE + m_fLocalListGap * float(line) - view; break;
        default: return 0.f;
    }
    // A list that fits the view has nowhere to scroll to.
    const float room = contentHeight - view;
    if (!(room > 0.f)) return 0.f;
    return distance / room;
}

void UIScroll::set_SelectListScrollValue(int32_t listIndex) {
    SetNormalizedPosition(get_SelectListScrollValue(listIndex));
    if (m_bRecycleList) ResetRecycle(false);
}

void UIScroll::ResetRecycle(bool bInit) {
    // The first visible line is never negative, so -1 forces the next pass to bind even if the
    // list has not moved.
    startIdx = -1;
    if (bInit) scrollLst.clear();
    else
        for (int32_t& line : scrollLst) line = 0;
    RebindPass();
}

void UIScroll::make_Obj(int32_t _cnt) {
    if (del_MakeObj) del_MakeObj(_cnt);
}

void UIScroll::set_Obj(int32_t _objIdx, int32_t _listIdx) {
    if (del_ChgObj) del_ChgObj(_objIdx, _listIdx);
}

void UIScroll::LateUpdate() { RebindPass(); }

// 0 marks a free pool entry, so an entry showing line 0 reads as free at the next pass; line 0 is
// only in range when the first visible line is 0, and then it is bound again.
void UIScroll::RebindPass() {
    if (!m_bRecycleList) return;
    if (!(m_fLocalListGap > 0.f)) return;
    const int32_t cols = Columns();
    // Lines needed to fill the view, rounded up. A view of 450 with gap 100 gives 5, and the pool
    // gets 6 so that a partly scrolled line is covered at both ends.
    const int32_t b = int32_t(std::ceil(visibleLength() / m_fLocalListGap));
    if (scrollLst.empty()) {
        LineMake = b + 1;
        scrollLst.assign(size_t(LineMake > 0 ? LineMake : 0), 0);
        make_Obj(LineMake * cols);
    }
    int32_t s = int32_t((m_fStartDir * ContainerAlong() - m_fLocalGap_SE) / m_fLocalListGap);
    if (s < 0) s = 0;
    if (s == startIdx) return;
    startIdx = s;

    checkLst.clear();
    nullLst.clear();
    for (size_t k = 0; k < scrollLst.size(); ++k) {
        int32_t& line = scrollLst[k];
        if (line != 0 && (line < s || line > s + b)) line = 0;
        if (line == 0) nullLst.push_back(int32_t(k));
        else checkLst[line] = true;
    }
    size_t next = 0;
    for (int32_t line = s; line < s + LineMake; ++line) {
        if (checkLst.contains(line)) continue;
        if (next >= nullLst.size()) break;
        const int32_t p = nullLst[next++];
        scrollLst[size_t(p)] = line;
        for (int32_t c = 0; c < cols; ++c) set_Obj(p * cols + c, line * cols + c);
    }
}

// ---- the area ----

float UIScroll::scrollDistance() const { return movement == Movement::Vertical ? scrollPos() : m_hDistance; }

void UIScroll::SetScrollDistance(float distance) {
    if (movement == Movement::Vertical) {
        SetScroll(distance);
        return;
    }
    // Content no longer than the view leaves no room, so the distance becomes 0.
    const float room = contentHeight > width ? contentHeight - width : 0.f;
    if (distance > room) distance = room;
    if (distance < 0.f) distance = 0.f;
    m_hDistance = distance;
    if (eng::Object* c = content()) {
        eng::Vector3 p = c->transform().localPosition();
        p.x = -distance;
        c->transform().setLocalPosition(p);
    }
}

float UIScroll::normalizedPosition() const {
    const float room = contentHeight - visibleLength();
    return room > 0.f ? scrollDistance() / room : 0.f;
}

void UIScroll::SetNormalizedPosition(float value) {
    const float room = contentHeight - visibleLength();
    SetScrollDistance(room > 0.f ? value * room : 0.f);
}

// Dragging left shows what lies to the right.
void UIScroll::OnDrag(eng::Vector2 d) {
    if (movement == Movement::Vertical) SetScrollDistance(scrollDistance() + d.y);
    else SetScrollDistance(scrollDistance() - d.x);
}
