#pragma once
// The two kinds of whole-number values the calculator shows.

#include <algorithm>

namespace okv {

// A gauge: 0..max. Setting clamps; lowering the maximum lowers the value.
class BoundedCounter {
public:
    BoundedCounter() = default;
    BoundedCounter(int value, int max) : max_(std::max(0, max)) { set(value); }

    int value() const { return value_; }
    int max() const { return max_; }
    void set(int v) { value_ = std::clamp(v, 0, max_); }
    void setMax(int m)
    {
        max_ = std::max(0, m);
        value_ = std::min(value_, max_);
    }

private:
    int value_ = 0;
    int max_ = 0;
};

// A spin control's number: setting clamps into 0..max unless the maximum is 0,
// when nothing clamps; lowering the maximum leaves the value as it is.
class SpinValue {
public:
    int value() const { return value_; }
    int max() const { return max_; }
    void set(int v) { value_ = max_ == 0 ? v : std::clamp(v, 0, max_); }
    void setMax(int m) { max_ = std::max(0, m); }

private:
    int value_ = 0;
    int max_ = 0;
};

} // namespace okv
