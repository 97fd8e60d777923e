/*
 * Plays named WAV clips through Qt Multimedia and works out from their headers how long they last.
 * Clips are registered in a map first, and a source looks its clip up there when it plays.
 * One-shot clips go through a sound effect kept per clip name, looping ones through one media
 * player per source. Source volume and master volume multiply on the way out. Whether a source
 * counts as playing follows from the clock and the clip's length, not from the Qt players.
 */
#include "platform/qt/audio.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QtEndian>
#include <algorithm>

namespace velmora::qt {

namespace {
constexpr float kMusicShare = 0.35F;  // music sits well under the effects
constexpr qsizetype kRiffHeader = 12;
constexpr qsizetype kChunkHeader = 8;
// The format tag and channel count (two bytes each) and the four-byte sample rate come before it.
constexpr qsizetype kByteRateOffset = 8;  // within the "fmt " chunk's body

// Does no bounds check: four bytes must exist from `at`, so callers test the file size first.
quint32 le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
}  // namespace

// Walks the chunks until "data" and divides its bytes by the byte rate from "fmt ". At 176400
// bytes a second, 352800 bytes of data give 2.0 seconds.
double wavSeconds(const QByteArray& file) {
    if (file.size() < kRiffHeader || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
        return 0.0;
    }
    quint32 byteRate = 0;
    qsizetype at = kRiffHeader;
    while (at + kChunkHeader <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = le32(file, at + 4);
        const qsizetype body = at + kChunkHeader;
        if (id == "fmt " && body + kByteRateOffset + 4 <= file.size()) {
            byteRate = le32(file, body + kByteRateOffset);
        } else if (id == "data") {
            // "fmt " has to come before "data"; without a byte rate there is nothing to divide by.
            if (byteRate == 0) return 0.0;
            // A header may claim more data than the file holds, so the smaller count is used. The
            // loop condition keeps `body` within the file, so the difference is not negative.
            const auto available = static_cast<quint32>(file.size() - body);
            return static_cast<double>(std::min(size, available)) / byteRate;
        }
        // Chunks are padded to an even length: one of 5 bytes is followed by a pad byte, so the
        // next starts 6 bytes on.
        at = body + static_cast<qsizetype>(size) + (size & 1U);
    }
    return 0.0;
}

class Audio::Source final : public engine::AudioSource {
  public:
    Source(Audio& audio, bool looping) : audio_(audio), looping_(looping) {}
    // The Qt players are children of the Audio object. Its members, the sources among them, are
    // destroyed before the QObject base deletes children, so the player still exists here.
    ~Source() override {
        if (player_ != nullptr) player_->stop();
    }

    // Records clip and start time before any early return, so that isPlaying() works without a
    // device too.
    void play(const std::string& clip) override {
        if (current_ != nullptr) current_->stop();
        current_ = nullptr;
        clip_ = clip;
        startedAt_ = audio_.clock_();
        playing_ = true;
        if (!audio_.available_) return;
        const auto found = audio_.clips_.find(clip);
        if (found == audio_.clips_.end()) return;
        if (looping_) {
            playLooping(found->second.url);
            return;
        }
        // The first play of a name inserts a null entry, filled below; later plays reuse the
        // loaded effect.
        QSoundEffect*& effect = effects_[clip];
        if (effect == nullptr) {
            effect = new QSoundEffect(&audio_);
            effect->setSource(found->second.url);
        }
        current_ = effect;
        // Volume reaches only the current effect, so a reused one may still hold an old level
        // until this call.
        applyVolume();
        effect->play();
    }

    void stop() override {
        playing_ = false;
        if (current_ != nullptr) current_->stop();
        if (player_ != nullptr) player_->stop();
    }

    bool isPlaying() const override {
        if (!playing_) return false;
        if (looping_) return true;
        // A 1.5 second clip started at 10.0 plays until 11.5. An unknown clip has length 0 and is
        // over at once.
        return audio_.clock_() - startedAt_ < audio_.clipSeconds(clip_);
    }
    const std::string& clip() const override { return clip_; }
    void setVolume(float volume) override {
        volume_ = volume;
        applyVolume();
    }
    float volume() const override { return volume_; }

    void applyVolume() {
        // With a source at 0.5 and the master at 0.8, an effect gets 0.4 and music 0.14.
        const float level = volume_ * audio_.volume_;
        if (current_ != nullptr) current_->setVolume(level);
        if (output_ != nullptr) output_->setVolume(level * kMusicShare);
    }

  private:
    void playLooping(const QUrl& url) {
        if (player_ == nullptr) {
            player_ = new QMediaPlayer(&audio_);
            output_ = new QAudioOutput(&audio_);
            player_->setAudioOutput(output_);
            player_->setLoops(QMediaPlayer::Infinite);
        }
        applyVolume();
        player_->setSource(url);
        player_->play();
    }

    Audio& audio_;
    bool looping_;
    std::string clip_;
    double startedAt_ = 0.0;
    bool playing_ = false;
    float volume_ = 1.0F;
    std::map<std::string, QSoundEffect*> effects_;
    QSoundEffect* current_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
};

Audio::Audio(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {
    available_ = !QMediaDevices::audioOutputs().isEmpty();
}

Audio::~Audio() = default;

void Audio::addClip(const std::string& name, const QUrl& source) {
    Clip clip{source, 0.0};
    // QFile names resources with a leading colon, so qrc:/sounds/a.wav is opened as
    // :/sounds/a.wav. If opening fails, the clip is still registered, with length 0.
    QFile file(source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path()
                                                       : source.toLocalFile());
    if (file.open(QIODevice::ReadOnly)) clip.seconds = wavSeconds(file.readAll());
    clips_.insert_or_assign(name, clip);
}

void Audio::addResourceClips(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        addClip(name, QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(QString::fromStdString(name))));
    }
}

double Audio::clipSeconds(const std::string& name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? 0.0 : found->second.seconds;
}

engine::AudioSource& Audio::addSource(bool looping) {
    // Held by pointer, so the reference handed out stays valid when the vector grows.
    sources_.push_back(std::make_unique<Source>(*this, looping));
    return *sources_.back();
}

void Audio::setMasterVolume(float volume) {
    volume_ = volume;
    for (auto& source : sources_) source->applyVolume();
}

}  // namespace velmora::qt
