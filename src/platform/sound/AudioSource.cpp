/*
 * Mirrors a component's plain fields onto a voice obtained from the AudioSystem. awake creates the
 * voice and onDestroy releases it; in between, sync pushes the fields across in lateUpdate and
 * right before play and playOneShot, while the setters other than setClip write straight to the
 * voice. Without an AudioSystem voice_ stays null: playback calls then do nothing, and queries
 * return false or zero.
 */
#include "platform/sound/AudioSource.h"

#include "platform/audio/AudioVoice.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/sound/AudioSystem.h"

namespace hl {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("outputGroup", &AudioSource::outputGroup)
        .field("time", &AudioSource::startTime);
    t.operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unPause)
        .operation("PlayOneShot", [](AudioSource& s, const OperationArg& a) {
            // A scale of zero or below falls back to 1, so this operation cannot ask for a silent
            // one-shot.
            s.playOneShot(a.stringValue, a.floatValue > 0.0f ? a.floatValue : 1.0f);
        });
}

void AudioSource::awake() {
    AudioSystem* audio = AudioSystem::instance();
    if (!audio) return;  // an engine without sound: every call is a no-op
    voice_ = audio->createVoice(outputGroup);
    sync();
    // Applied once here and not in sync, which would drag the voice back to the start time every
    // frame.
    if (startTime > 0.0f) voice_->setTime(startTime);
}

void AudioSource::onEnable() {
    // Sounds only if awake has already made the voice, as play returns at once without one.
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    if (voice_) voice_->stop();
}

void AudioSource::lateUpdate() { sync(); }

void AudioSource::onDestroy() {
    if (voice_) voice_->stop();
    voice_.reset();
}

void AudioSource::sync() {
    if (!voice_) return;
    // Compares names so the clip lookup runs on a change and not every frame. hasVoiceClip_ forces
    // the first pass through even for an empty clip name, because voiceClip_ starts empty too and
    // would match.
    if (!hasVoiceClip_ || voiceClip_ != clip) {
        AudioSystem* audio = AudioSystem::instance();
        if (clip.empty()) {
            voice_->setClip(nullptr);
        } else if (audio) {
            voice_->setClip(audio->clip(clip));
        }
        voiceClip_ = clip;
        hasVoiceClip_ = true;
    }
    voice_->setLoop(loop);
    voice_->setVolume(volume);
    voice_->setPitch(pitch);
    voice_->setMute(mute);
    if (voice_->group() != outputGroup) voice_->setGroup(outputGroup);
}

void AudioSource::play() {
    if (!voice_) return;
    // Fields written directly since the last lateUpdate must reach the voice before it starts, or
    // it would begin with the old clip or settings.
    sync();
    voice_->play();
}

void AudioSource::stop() {
    if (voice_) voice_->stop();
}

void AudioSource::pause() {
    if (voice_) voice_->pause();
}

void AudioSource::unPause() {
    if (voice_) voice_->unpause();
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!voice_) return;
    sync();
    AudioSystem* audio = AudioSystem::instance();
    if (!audio) return;
    // Looked up even when muted, because the dropped report needs the clip.
    auto shot = audio->clip(clipName);
    if (mute) {
        voice_->reportDropped(shot.get());
        return;
    }
    voice_->playOneShot(std::move(shot), volumeScale);
}

bool AudioSource::isPlaying() const { return voice_ && voice_->isPlaying(); }

double AudioSource::time() const { return voice_ ? voice_->time() : 0.0; }

void AudioSource::setTime(double seconds) {
    if (voice_) voice_->setTime(seconds);
}

void AudioSource::setClip(std::string name) {
    clip = std::move(name);
    // Goes through sync so that the lookup and voiceClip_ stay in step.
    sync();
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_) {
        voice_->setVolume(v);
        volume = voice_->volume();  // keeps the field in the voice's range (and free of NaN)
    }
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (voice_) {
        voice_->setPitch(p);
        // Read back so that the field, which sync sends again each frame, holds the value the
        // voice accepted.
        pitch = voice_->pitch();
    }
}

void AudioSource::setMute(bool m) {
    mute = m;
    if (voice_) voice_->setMute(m);
}

void AudioSource::setLoop(bool l) {
    loop = l;
    if (voice_) voice_->setLoop(l);
}

void AudioSource::setOutputGroup(std::string group) {
    outputGroup = std::move(group);
    if (voice_) voice_->setGroup(outputGroup);
}

void AudioSource::reportDropped(const std::string& clipName) {
    if (!voice_) return;
    AudioSystem* audio = AudioSystem::instance();
    auto c = audio ? audio->clip(clipName) : nullptr;
    voice_->reportDropped(c.get());
}

std::uint32_t AudioSource::sourceId() const { return voice_ ? voice_->id() : 0; }

}  // namespace hl
