#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_output.h"

namespace velmora::qt {

// The sound output through Qt Multimedia: effect sources that each play one
// clip, looping sources for music, and a master volume. A source knows it is
// playing from the clip's length and the time it started, read from the clip's
// header, so that it answers the same without an audio device, where nothing is
// heard.
class Audio : public QObject, public engine::AudioOutput {
    Q_OBJECT
  public:
    using Clock = std::function<double()>;  // seconds

    explicit Audio(Clock clock, QObject* parent = nullptr);
    ~Audio() override;

    bool available() const { return available_; }
    // Makes a clip known under `name`; its length is read at once.
    void addClip(const std::string& name, const QUrl& source);
    // Every clip of the game's resources, under qrc:/sounds/<name>.wav.
    void addResourceClips(const std::vector<std::string>& names);
    // The clip's length in seconds; 0 for an unknown or unreadable one.
    double clipSeconds(const std::string& name) const;

    engine::AudioSource& addSource(bool looping) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return volume_; }

  private:
    class Source;
    friend class Source;
    struct Clip {
        QUrl url;
        double seconds = 0.0;
    };

    Clock clock_;
    bool available_ = false;
    float volume_ = 1.0F;
    std::map<std::string, Clip> clips_;
    std::vector<std::unique_ptr<Source>> sources_;
};

// The length of a PCM WAV file's sound, from its header; 0 when it is none.
double wavSeconds(const QByteArray& file);

}  // namespace velmora::qt
