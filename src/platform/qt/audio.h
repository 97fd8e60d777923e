#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <map>
#include <memory>

class QSoundEffect;
class QMediaPlayer;
class QAudioOutput;

namespace velmora::qt {

// Audio output: effect sources that each play one clip, a looping music source
// and a master volume. Without an audio device everything is silently skipped.
class Audio : public QObject {
    Q_OBJECT
  public:
    explicit Audio(QObject* parent = nullptr);
    ~Audio() override;

    bool available() const { return available_; }
    // Makes a clip known under `name`; loading starts at once.
    void addClip(const QString& name, const QUrl& source);
    void play(const QString& name);
    void setMusic(const QUrl& source);
    void setMusicPlaying(bool playing);
    bool musicPlaying() const { return musicPlaying_; }
    void setMasterVolume(float volume);
    float masterVolume() const { return volume_; }
    // Last clip asked for; lets tests see sound requests without a device.
    const QString& lastPlayed() const { return lastPlayed_; }
    int playCount() const { return playCount_; }

  private:
    bool available_ = false;
    float volume_ = 1.0F;
    bool musicPlaying_ = false;
    QString lastPlayed_;
    int playCount_ = 0;
    std::map<QString, QSoundEffect*> clips_;
    QMediaPlayer* music_ = nullptr;
    QAudioOutput* musicOutput_ = nullptr;
};

}  // namespace velmora::qt
