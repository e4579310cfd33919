#pragma once
// The count every boss keeps of its attack patterns, and the one rule they
// all share: when a time bomb has broken the time of the next attack, the
// cycle skips that attack once and moves on as if it had been played
// (skipping the last attack of the cycle still wraps the count and counts a
// finished cycle).
namespace hl {

class PatternCycle {
public:
    explicit PatternCycle(int patternsPerCycle) : size_(patternsPerCycle > 0 ? patternsPerCycle : 1) {}

    // What the cycle comes to now: the pattern to play, or kSkipped when a
    // skip was pending (the request is used up, "패턴 캔슬됨" is logged).
    static constexpr int kSkipped = -1;
    int next(bool& skipRequest);

    int current() const { return current_; }  // the pattern the cycle comes to next
    int completedCycles() const { return completed_; }
    void restart() { current_ = 0; completed_ = 0; }

private:
    int size_;
    int current_ = 0;
    int completed_ = 0;
};

}  // namespace hl
