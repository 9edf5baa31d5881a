#pragma once

namespace engine {

// Spaces frames at a fixed interval by deadlines, so that the time a frame takes is not added to
// the wait. A late frame is followed at once by the next, without trying to catch up: after a stall
// the game goes on at its normal pace instead of racing through the frames it missed.
class SdlFramePacer {
public:
    // Seconds between frame starts; a value that is not positive means no waiting at all.
    explicit SdlFramePacer(double interval) { setInterval(interval); }
    void setInterval(double interval) { interval_ = interval > 0.0 ? interval : 0.0; }
    double getInterval() const { return interval_; }

    // Called once a frame is done, with the time now: how long to sleep before the next frame.
    double secondsToWait(double now);
    // Forgets the deadline, e.g. after the frame loop was stopped for a while.
    void restart() { started_ = false; }

private:
    double interval_ = 0.0;
    double next_ = 0.0;
    bool started_ = false;
};

} // namespace engine
