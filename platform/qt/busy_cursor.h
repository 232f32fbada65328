#pragma once
// The busy (hourglass) cursor of a long operation, as one switch a window
// sets from its model's busy state. A dialog or message box that waits for
// the user during the operation sets it aside (Pause), so the user never
// points at a question with an hourglass. Destroying the switch undoes it.

namespace okv {

class BusyCursor {
public:
    BusyCursor() = default;
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Shows or undoes the busy cursor; setting the state it has does nothing.
    void set(bool busy);
    bool isSet() const { return busy_; }

    // While alive, the busy cursor (if set) is not shown.
    class Pause {
    public:
        explicit Pause(BusyCursor& c);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        BusyCursor& c_;
    };

private:
    void apply(bool shown);
    bool busy_ = false;
    bool shown_ = false;
    int pauses_ = 0;
};

} // namespace okv
