#pragma once

#include <cstdlib>
#include <optional>

namespace velmora::progression {

// What the coin labels show: a balance set outright shows at once, a change
// made by a request counts from the old balance to the new one, one step per
// frame (after a pause for a gain). A balance set outright during a count ends
// the count, so the labels end on the true balance.
class CoinCounter {
  public:
    static constexpr float kGainPause = 2.5F;

    // `before` is the balance before the change, when a request made it.
    void onCredit(int value, std::optional<int> before) {
        final_ = value;
        if (!before) {
            shown_ = value;
            counting_ = false;
            return;
        }
        current_ = *before;
        const int distance = std::abs(value - *before);
        step_ = distance >= 25 ? distance / 25 : 1;
        counting_ = *before != value;
        gain_ = *before < value;
        pause_ = gain_ ? kGainPause : 0.0F;
        shown_ = counting_ ? *before : value;
    }

    // One frame of `seconds`; true when the count pulses the icons this frame
    // (a gain, once its pause is over).
    bool frame(float seconds) {
        if (!counting_) return false;
        bool pulse = false;
        if (pause_ > 0.0F) {
            pause_ -= seconds;
            if (pause_ > 0.0F) return false;
            pulse = true;
        }
        current_ += gain_ ? step_ : -step_;
        if ((gain_ && current_ >= final_) || (!gain_ && current_ <= final_)) {
            shown_ = final_;
            counting_ = false;
        } else {
            shown_ = current_;
        }
        return pulse;
    }

    int shown() const { return shown_; }
    bool counting() const { return counting_; }

  private:
    int shown_ = 0;
    int final_ = 0;
    int current_ = 0;
    int step_ = 1;
    float pause_ = 0.0F;
    bool gain_ = false;
    bool counting_ = false;
};

}  // namespace velmora::progression
