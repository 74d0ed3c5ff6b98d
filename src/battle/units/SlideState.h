#pragma once
// The pause of a unit's slide (a knock-back, the slide of a death): the state is set aside once,
// a second pause keeping the first one's, and the resume gives it back.
template <class State>
void PauseSlide(bool bPause, State& state, State& before) {
    if (bPause) {
        if (state == State::Pause) return;
        before = state;
        state = State::Pause;
    } else if (state == State::Pause) {
        state = before;
    }
}
