#include "platform/qt/audio.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>

namespace velmora::qt {

namespace {
constexpr float kMusicShare = 0.35F;  // music sits well under the effects
}

Audio::Audio(QObject* parent) : QObject(parent) {
    available_ = !QMediaDevices::audioOutputs().isEmpty();
}

Audio::~Audio() = default;

void Audio::addClip(const QString& name, const QUrl& source) {
    if (!available_ || clips_.contains(name)) return;
    auto* effect = new QSoundEffect(this);
    effect->setSource(source);
    effect->setVolume(volume_);
    clips_.emplace(name, effect);
}

void Audio::play(const QString& name) {
    lastPlayed_ = name;
    ++playCount_;
    if (!available_) return;
    const auto found = clips_.find(name);
    if (found != clips_.end()) found->second->play();
}

void Audio::setMusic(const QUrl& source) {
    if (!available_) return;
    if (music_ == nullptr) {
        music_ = new QMediaPlayer(this);
        musicOutput_ = new QAudioOutput(this);
        music_->setAudioOutput(musicOutput_);
        music_->setLoops(QMediaPlayer::Infinite);
        musicOutput_->setVolume(volume_ * kMusicShare);
    }
    music_->setSource(source);
    if (musicPlaying_) music_->play();
}

void Audio::setMusicPlaying(bool playing) {
    musicPlaying_ = playing;
    if (music_ == nullptr) return;
    if (playing) {
        music_->play();
    } else {
        music_->pause();
    }
}

void Audio::setMasterVolume(float volume) {
    volume_ = volume;
    for (auto& [name, effect] : clips_) effect->setVolume(volume);
    if (musicOutput_ != nullptr) musicOutput_->setVolume(volume * kMusicShare);
}

}  // namespace velmora::qt
