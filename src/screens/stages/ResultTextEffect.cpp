/*
 * Plays the title's letters in one after another: Start schedules one delayed call per letter, and
 * startDel and endDel share m_nTextCount, the number of letters shown so far.
 */
#include "screens/stages/ResultTextEffect.h"
#include "ui/ScreenParts.h"

#include "app/TimeManager.h"
#include "engine/Object.h"
#include "toolkit/ValueAnim.h"

// Letter i is scheduled at i times 0.3 seconds, so the third starts at 0.6.
void ResultTextEffect::Start() {
    if (TimeManager* time = TimeManager::instance()) time->set_TimeState(TimeState::Normal);
    // A hidden letter takes no frames, so its punch is started here once its delay is over
    // rather than waiting on the letter itself.
    for (size_t i = 0; i < m_ClearText.size(); ++i)
        Invoke(ui::Reply(this,
                         [i](ResultTextEffect& fx) {
                             fx.startDel();
                             eng::Object* letter = fx.m_ClearText[i].get();
                             // Checked after startDel, so a missing letter is still counted and
                             // the ones after it keep their place.
                             if (!letter) return;
                             tk::PunchScale::Play(letter, eng::Vector3::one(), TEXTANI_TIME, 0.f, {},
                                                  ui::Reply(&fx, &ResultTextEffect::endDel));
                         }),
               TEXTGAP_TIME * float(i));
}

void ResultTextEffect::startDel() {
    if (m_nTextCount < 0 || size_t(m_nTextCount) >= m_ClearText.size()) return;
    if (eng::Object* letter = m_ClearText[size_t(m_nTextCount)].get()) letter->SetActive(true);
    ++m_nTextCount;
}

void ResultTextEffect::endDel() {
    // The count is already one past the letter shown last, hence the step back.
    const int32_t last = m_nTextCount - 1;
    if (last < 0 || size_t(last) >= m_ClearText.size()) return;
    if (eng::Object* letter = m_ClearText[size_t(last)].get()) letter->transform().setLocalScale(eng::Vector3::one());
}
