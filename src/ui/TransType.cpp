/*
 * Pure arithmetic on the arguments: no state is kept, so calls are independent and may come in any
 * order. Most curves first turn end into the distance from start, then shape value and add start
 * back. The polynomial in-out forms double value and play an accelerating half below 1 and a
 * slowing half after it, meeting midway. Only linear and spring clamp value; the others use it as
 * given, so progress outside 0 to 1 carries them past their ends.
 */
#include "ui/TransType.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
// Makes easeInBack and easeOutBack pass their ends by about 10% of the distance; easeInBack is
// lowest near progress 0.42.
constexpr float kBackOvershoot = 1.70158f;
// The share of progress one swing takes; punch therefore fits about 3.3 swings into a run.
constexpr float kElasticPeriod = 0.3f;
}  // namespace

float TransType::linear(float start, float end, float value) {
    if (value < 0.f) value = 0.f;
    if (value > 1.f) value = 1.f;
    return start + (end - start) * value;
}

// Crosses 0/360 when the plain difference exceeds 180. From 350 to 10 it is -340, so change is
// (360 - 350 + 10) * value: halfway gives 360 and the end 370, since the result is not wrapped
// back. Both angles are expected within 0 to 360.
float TransType::clerp(float start, float end, float value) {
    const float min = 0.f, max = 360.f;
    float half = std::fabs((max - min) * 0.5f);
    float diff = end - start;
    float change;
    if (diff < -half)
        change = ((max - start) + end) * value;
    else if (diff > half)
        change = -((max - end) + start) * value;
    else
        change = diff * value;
    return start + change;
}

float TransType::spring(float start, float end, float value) {
    if (value < 0.f) value = 0.f;
    if (value > 1.f) value = 1.f;
    // The wobble fades with (1 - value) and the outer factor falls to 1, so the curve lands on
    // end. The clamp above also keeps the base of pow from going negative, which would give NaN.
    value = (std::sin(value * kPi * (0.2f + 2.5f * value * value * value)) * std::pow(1.f - value, 2.2f) + value) *
            (1.f + (1.2f * (1.f - value)));
    return start + (end - start) * value;
}

float TransType::easeInQuad(float start, float end, float value) {
    end -= start;
    return end * value * value + start;
}

float TransType::easeOutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2.f) + start;
}

float TransType::easeInOutQuad(float start, float end, float value) {
    // Progress 0.25 becomes 0.5 and yields 0.125 of the distance; 0.75 becomes 1.5, then 0.5 after
    // the shift, and yields 0.875.
    value /= 0.5f;
    end -= start;
    if (value < 1.f) return end * 0.5f * value * value + start;
    value -= 1.f;
    return -end * 0.5f * (value * (value - 2.f) - 1.f) + start;
}

float TransType::easeInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}

float TransType::easeOutCubic(float start, float end, float value) {
    // value now runs from -1 to 0, and so does its cube; adding 1 turns that into a share from 0
    // to 1.
    value -= 1.f;
    end -= start;
    return end * (value * value * value + 1.f) + start;
}

float TransType::easeInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.f) return end * 0.5f * value * value * value + start;
    value -= 2.f;
    return end * 0.5f * (value * value * value + 2.f) + start;
}

float TransType::easeInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}

float TransType::easeOutQuart(float start, float end, float value) {
    value -= 1.f;
    end -= start;
    // An even power loses the sign of value, so the share is 1 minus the power, unlike in the
    // cubic and quintic forms.
    return -end * (value * value * value * value - 1.f) + start;
}

float TransType::easeInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.f) return end * 0.5f * value * value * value * value + start;
    value -= 2.f;
    return -end * 0.5f * (value * value * value * value - 2.f) + start;
}

float TransType::easeInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}

float TransType::easeOutQuint(float start, float end, float value) {
    value -= 1.f;
    end -= start;
    return end * (value * value * value * value * value + 1.f) + start;
}

float TransType::easeInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.f) return end * 0.5f * value * value * value * value * value + start;
    value -= 2.f;
    return end * 0.5f * (value * value * value * value * value + 2.f) + start;
}

float TransType::easeInSine(float start, float end, float value) {
    end -= start;
    return -end * std::cos(value * (kPi * 0.5f)) + end + start;
}

float TransType::easeOutSine(float start, float end, float value) {
    end -= start;
    return end * std::sin(value * (kPi * 0.5f)) + start;
}

float TransType::easeInOutSine(float start, float end, float value) {
    end -= start;
    return -end * 0.5f * (std::cos(kPi * value) - 1.f) + start;
}

// The exponential curves never reach their ends by formula (2^-10 short); like the original
// equations they are pinned there, so a tween that starts or stops on them does not jump.
float TransType::easeInExpo(float start, float end, float value) {
    if (value == 0.f) return start;
    end -= start;
    return end * std::pow(2.f, 10.f * (value - 1.f)) + start;
}

float TransType::easeOutExpo(float start, float end, float value) {
    if (value == 1.f) return end;
    end -= start;
    return end * (-std::pow(2.f, -10.f * value) + 1.f) + start;
}

float TransType::easeInOutExpo(float start, float end, float value) {
    if (value == 0.f) return start;
    // Has to precede the doubling, after which the end of the run would be 2.
    if (value == 1.f) return end;
    value /= 0.5f;
    end -= start;
    if (value < 1.f) return end * 0.5f * std::pow(2.f, 10.f * (value - 1.f)) + start;
    value -= 1.f;
    return end * 0.5f * (-std::pow(2.f, -10.f * value) + 2.f) + start;
}

float TransType::easeInCirc(float start, float end, float value) {
    end -= start;
    // Progress above 1 makes the root's argument negative and the result NaN.
    return -end * (std::sqrt(1.f - value * value) - 1.f) + start;
}

float TransType::easeOutCirc(float start, float end, float value) {
    value -= 1.f;
    end -= start;
    return end * std::sqrt(1.f - value * value) + start;
}

float TransType::easeInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.f) return -end * 0.5f * (std::sqrt(1.f - value * value) - 1.f) + start;
    value -= 2.f;
    return end * 0.5f * (std::sqrt(1.f - value * value) + 1.f) + start;
}

float TransType::easeInBounce(float start, float end, float value) {
    end -= start;
    // Runs easeOutBounce backwards in time and distance. end is already a distance here, hence the
    // start of 0.
    return end - easeOutBounce(0.f, end, 1.f - value) + start;
}

// Four parabolas of equal steepness: the first reaches end at 1 / 2.75, the others dip to 0.75,
// 0.9375 and 0.984375 of the distance and return to it. Progress 0.5 falls in the second and gives
// about 0.766.
float TransType::easeOutBounce(float start, float end, float value) {
    end -= start;
    if (value < (1.f / 2.75f)) return end * (7.5625f * value * value) + start;
    if (value < (2.f / 2.75f)) {
        value -= (1.5f / 2.75f);
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    if (value < (2.5f / 2.75f)) {
        value -= (2.25f / 2.75f);
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= (2.625f / 2.75f);
    return end * (7.5625f * value * value + 0.984375f) + start;
}

float TransType::easeInOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) return easeInBounce(0.f, end, value * 2.f) * 0.5f + start;
    return easeOutBounce(0.f, end, value * 2.f - 1.f) * 0.5f + end * 0.5f + start;
}

float TransType::easeInBack(float start, float end, float value) {
    end -= start;
    const float s = kBackOvershoot;
    return end * value * value * ((s + 1.f) * value - s) + start;
}

float TransType::easeOutBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    end -= start;
    value = value - 1.f;
    return end * (value * value * ((s + 1.f) * value + s) + 1.f) + start;
}

float TransType::easeInOutBack(float start, float end, float value) {
    // Each half covers half the distance, so the larger factor keeps the overshoot near 10% of the
    // whole.
    float s = kBackOvershoot * 1.525f;
    end -= start;
    value /= 0.5f;
    if (value < 1.f) return end * 0.5f * (value * value * ((s + 1.f) * value - s)) + start;
    value -= 2.f;
    return end * 0.5f * (value * value * ((s + 1.f) * value + s) + 2.f) + start;
}

float TransType::punch(float /*start*/, float amplitude, float value) {
    // The result is an offset around 0. At progress 1 the formula would still leave about 0.0008
    // of the amplitude, so it is pinned.
    if (value == 0.f || value == 1.f) return 0.f;
    return amplitude * std::pow(2.f, -10.f * value) * std::sin(value * (2.f * kPi) / kElasticPeriod);
}

float TransType::easeInElastic(float start, float end, float value) {
    end -= start;
    // A quarter swing of phase puts the sine at -1 at progress 1, where the formula yields the
    // whole distance. At progress 0 it would be about 0.0005 off, hence the pin.
    const float p = kElasticPeriod, s = p / 4.f;
    if (value == 0.f) return start;
    // end holds the distance by now, so this sum is the requested end.
    if (value == 1.f) return start + end;
    value -= 1.f;
    return -(end * std::pow(2.f, 10.f * value) * std::sin((value - s) * (2.f * kPi) / p)) + start;
}

float TransType::easeOutElastic(float start, float end, float value) {
    end -= start;
    const float p = kElasticPeriod, s = p / 4.f;
    if (value == 0.f) return start;
    if (value == 1.f) return start + end;
    return end * std::pow(2.f, -10.f * value) * std::sin((value - s) * (2.f * kPi) / p) + end + start;
}

float TransType::easeInOutElastic(float start, float end, float value) {
    end -= start;
    const float p = kElasticPeriod, s = p / 4.f;
    if (value == 0.f) return start;
    value /= 0.5f;
    // Tested after the doubling, so the end of the run is 2.
    if (value == 2.f) return start + end;
    if (value < 1.f) {
        value -= 1.f;
        return -0.5f * (end * std::pow(2.f, 10.f * value) * std::sin((value - s) * (2.f * kPi) / p)) + start;
    }
    value -= 1.f;
    return end * std::pow(2.f, -10.f * value) * std::sin((value - s) * (2.f * kPi) / p) * 0.5f + end + start;
}

float TransType::MoveTransCheck(float start, float tMax, float t) {
    // turns is 0 at 30% of tMax and 1 at tMax, where the result is plain start + t. In between it
    // runs ahead, then behind: at 47.5% turns is 0.25 and the result start + 1.2 * t. tMax must
    // not be 0, or the sine becomes NaN.
    float turns = ((t / tMax) - 0.3f) / 0.7f;
    return start + t + 0.2f * t * std::sin(turns * 2.f * kPi);
}
