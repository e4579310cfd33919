/*
 * Keeps one source's play state in plain numbers and touches no sound output. Callers change the
 * state through play, stop, pause and setTime; update then moves the clip and the one-shots by the
 * same advance and finds their ends. What happens goes to the shared mixer as events, while jumps
 * in the clip's playback raise revision_ for outputs to notice.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioLevels.h"

namespace hl {

namespace {
constexpr float kMaxPitch = 3.0f;
}

// A null mixer is replaced by a private one, so mixer_ can be used unchecked everywhere else. It
// is declared before id_, which draws its number from it.
AudioVoice::AudioVoice(std::shared_ptr<AudioMixer> mixer)
    : mixer_(mixer ? std::move(mixer) : std::make_shared<AudioMixer>()), id_(mixer_->newSourceId()) {}

void AudioVoice::report(const std::shared_ptr<const AudioClip>& clip, AudioEventKind kind) {
    mixer_->report(id_, clip ? clip->name() : std::string(), kind);
}

void AudioVoice::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (clipPlaying_) {
        report(clip_, AudioEventKind::Stopped);
        clipPlaying_ = false;
        ++revision_;
    }
    // A pause that still holds one-shots must outlive the change of clip; with none left there is
    // nothing to hold.
    if (oneShots_.empty()) paused_ = false;
    position_ = positionRequested_ ? requestedPosition_ : 0.0;
    clip_ = std::move(clip);
}

void AudioVoice::setVolume(float volume) { volume_ = sanitizeLevel(volume, volume_); }

void AudioVoice::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
}

double AudioVoice::startPositionFor(double requested) const {
    const double length = clip_ ? clip_->length() : 0.0;
    // Covers both no clip and an empty one, and keeps fmod below from dividing by zero.
    if (length <= 0.0) return 0.0;
    if (requested < length) return requested;
    // Past the end: a loop comes round again; a one-time clip ends at its next update.
    return loop_ ? std::fmod(requested, length) : length;
}

void AudioVoice::setTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    seconds = std::max(seconds, 0.0);
    // Only position_ is fitted to the playing clip. On a looping 10 s clip setTime(25) gives
    // position 5, yet the request stays 25, so setting a 60 s clip and calling play() starts at
    // 25.
    position_ = clipPlaying_ ? startPositionFor(seconds) : seconds;
    requestedPosition_ = seconds;
    positionRequested_ = true;
    if (clipPlaying_) ++revision_;
}

void AudioVoice::play() {
    if (!clip_) return;
    position_ = startPositionFor(positionRequested_ ? requestedPosition_ : 0.0);
    positionRequested_ = false;
    clipPlaying_ = true;
    paused_ = false;
    ++revision_;
    report(clip_, AudioEventKind::Started);
}

void AudioVoice::stop() {
    if (clipPlaying_) report(clip_, AudioEventKind::Stopped);
    for (const auto& shot : oneShots_) report(shot.clip, AudioEventKind::Stopped);
    // Read before the state is cleared, so stopping an idle voice does not make outputs
    // resynchronise.
    const bool wasSounding = clipPlaying_ || !oneShots_.empty() || paused_;
    oneShots_.clear();
    clipPlaying_ = false;
    paused_ = false;
    position_ = 0.0;
    positionRequested_ = false;
    if (wasSounding) ++revision_;
}

void AudioVoice::pause() {
    if (paused_ || (!clipPlaying_ && oneShots_.empty())) return;
    paused_ = true;
    ++revision_;
}

void AudioVoice::unpause() {
    if (!paused_) return;
    paused_ = false;
    ++revision_;
}

bool AudioVoice::isPlaying() const { return !paused_ && (clipPlaying_ || !oneShots_.empty()); }

void AudioVoice::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    report(clip, AudioEventKind::OneShot);
    // The report comes first because clip is moved from here. A NaN scale becomes 1, and revision_
    // stays put since the clip's own playback has not jumped.
    oneShots_.push_back(OneShot{nextShotSerial_++, std::move(clip), 0.0, sanitizeLevel(volumeScale, 1.0f)});
}

void AudioVoice::reportDropped(const AudioClip* clip) {
    mixer_->report(id_, clip ? clip->name() : std::string(), AudioEventKind::Dropped);
}

float AudioVoice::effectiveGain() const {
    if (mute_) return 0.0f;
    return volume_ * mixer_->groupVolume(group_) * mixer_->listenerVolume();
}

void AudioVoice::update(double realDt) {
    if (!std::isfinite(realDt) || realDt <= 0.0 || paused_) return;
    const double advance = realDt * static_cast<double>(pitch_);

    if (clipPlaying_) {
        // An update uses up the request, so a later play() restarts from 0. A paused voice returns
        // above and keeps its request.
        positionRequested_ = false;
        const double length = clip_->length();
        position_ += advance;
        if (length <= 0.0) {
            // An empty clip (a sound that failed to load) that loops stays
            // "playing" in silence, so callers that restart stopped sources
            // do not restart it every frame.
            position_ = 0.0;
            if (!loop_) {
                clipPlaying_ = false;
                ++revision_;
                report(clip_, AudioEventKind::Ended);
            }
        } else if (position_ >= length) {
            if (loop_) {
                // One report per update even if a long stall wrapped it several times.
                position_ = std::fmod(position_, length);
                // revision_ is left alone: a wrap counts as playback running on, not as a jump.
                report(clip_, AudioEventKind::Looped);
            } else {
                position_ = 0.0;
                clipPlaying_ = false;
                ++revision_;
                report(clip_, AudioEventKind::Ended);
            }
        }
    }

    for (auto& shot : oneShots_) shot.position += advance;
    // Finished shots are moved to the back intact, so their clip names can still be reported.
    // Being stable, it keeps both the survivors and the Ended reports in firing order.
    auto finished = std::stable_partition(oneShots_.begin(), oneShots_.end(),
                                          [](const OneShot& s) { return s.position < s.clip->length(); });
    for (auto it = finished; it != oneShots_.end(); ++it) report(it->clip, AudioEventKind::Ended);
    oneShots_.erase(finished, oneShots_.end());
}

}  // namespace hl
