/*
 * Measures clip lengths and playback against WAV bytes built in memory, and checks the
 * reachability probe against a server in the same process. Playback time comes from a variable the
 * test advances, so nothing waits for real sound. Probe and server share one thread and one Qt
 * event loop, so neither moves on unless the test pumps events; a helper does that until a ping is
 * answered or its time is up.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/qt/audio.h"
#include "platform/qt/http_reachability_probe.h"

namespace velmora::qt {
namespace {

// A PCM WAV file of `seconds` of silence at 8000 samples of 16 bits a second.
QByteArray wav(double seconds, bool extraChunk = false) {
    constexpr quint32 kRate = 8000;
    constexpr quint32 kByteRate = kRate * 2;
    // Half a second gives 8000 data bytes and 1.25 seconds give 20000.
    const auto dataBytes = static_cast<quint32>(seconds * kByteRate);
    QByteArray file;
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        file.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        file.append(b, 2);
    };
    file.append("RIFF");
    // The overall RIFF size is left at zero; the length is expected to come out right all the
    // same, from the chunks that follow.
    put32(0);
    file.append("WAVE");
    if (extraChunk) {
        file.append("LIST");
        // The size says 3 while 4 bytes follow, so a reader stepping by the bare size would land
        // on the padding byte and miss the chunks after it.
        put32(3);
        file.append("abc\0", 4);  // an odd size is padded to an even one
    }
    file.append("fmt ");
    put32(16);
    // Format 1 is plain PCM and the next 1 is the channel count; the later 2 and 16 are bytes per
    // sample and bits per sample.
    put16(1);
    put16(1);
    put32(kRate);
    put32(kByteRate);
    put16(2);
    put16(16);
    file.append("data");
    put32(dataBytes);
    file.append(QByteArray(static_cast<qsizetype>(dataBytes), '\0'));
    return file;
}

TEST(AudioTest, ClipLengthsComeFromTheHeader) {
    EXPECT_DOUBLE_EQ(wavSeconds(wav(0.5)), 0.5);
    EXPECT_DOUBLE_EQ(wavSeconds(wav(1.25, true)), 1.25);
    EXPECT_DOUBLE_EQ(wavSeconds(QByteArray("not a sound")), 0.0);
    QByteArray cut = wav(1.0);
    // The header still declares 16000 bytes, but 8000 remain, which is half a second at 16000
    // bytes a second.
    cut.chop(8000);  // a file cut short counts what it holds
    EXPECT_DOUBLE_EQ(wavSeconds(cut), 0.5);
}

TEST(AudioTest, ASourceIsPlayingForItsClipsLengthWithOrWithoutADevice) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tick.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav(0.5));
    file.close();

    double now = 10.0;
    // The clock is a callback that reads the local by reference, so adding to it moves playback
    // forward at once.
    Audio audio([&] { return now; });
    audio.addClip("tick", QUrl::fromLocalFile(path));
    EXPECT_DOUBLE_EQ(audio.clipSeconds("tick"), 0.5);
    // The flag chooses looping: this source plays its clip once, the one made with true repeats
    // it.
    engine::AudioSource& effect = audio.addSource(false);
    engine::AudioSource& music = audio.addSource(true);
    EXPECT_FALSE(effect.isPlaying());
    effect.play("tick");
    music.play("tick");
    now += 0.4;
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(effect.clip(), "tick");
    // Now 0.6 seconds have passed since play, beyond the clip's 0.5.
    now += 0.2;
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(music.isPlaying());  // a looping source plays until stopped
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    // A clip that was never added leaves the source silent rather than failing.
    effect.play("unknown");
    EXPECT_FALSE(effect.isPlaying());
    audio.setMasterVolume(0.0F);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0F);
}

// Pumps events in slices of up to 20 ms and stops as soon as the ping is answered. The last read
// of answered() also catches an answer that arrived in the final slice.
bool answeredWithin(engine::ReachabilityProbe::Ping& ping, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!ping.answered() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return ping.answered();
}

TEST(ReachabilityProbeTest, AnyAnswerOfTheBackendCountsAndNoServerGivesNone) {
    QTcpServer server;
    // No port is given, so the system picks a free one and parallel runs do not collide.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            // An error status still proves that somebody answered. The zero length ends the
            // response with its headers.
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    const QUrl address(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    HttpReachabilityProbe probe(address);
    auto ping = probe.send();
    EXPECT_TRUE(answeredWithin(*ping, 5000));

    // The port has to be read before close(), since a closed server reports 0.
    const quint16 port = server.serverPort();
    server.close();
    HttpReachabilityProbe nobody(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    auto unanswered = nobody.send();
    EXPECT_FALSE(answeredWithin(*unanswered, 500));
    auto dropped = nobody.send();
    dropped.reset();  // giving up on a ping is safe while it is still out
    // Lets events left over from the abandoned request run now that its ping is gone.
    QCoreApplication::processEvents();
}

// A backend slow to answer: pings sent meanwhile, and given up, wait on the one
// request out instead of opening connection after connection.
TEST(ReachabilityProbeTest, OneRequestOutOnOneConnectionWhateverThePingsDo) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    int requests = 0;
    QTcpSocket* held = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        ++connections;
        held = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&requests, socket] {
            // Counts request lines rather than reads, so a second request on the same connection
            // is noticed too.
            requests += static_cast<int>(socket->readAll().count("HEAD "));
        });
    });
    HttpReachabilityProbe probe(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())));
    // Each ping is destroyed unanswered at the end of its pass, while the server keeps holding
    // back its reply.
    for (int i = 0; i < 3; ++i) {
        auto given_up = probe.send();
        EXPECT_FALSE(answeredWithin(*given_up, 200));
    }
    auto waiting = probe.send();
    EXPECT_FALSE(answeredWithin(*waiting, 200));
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(requests, 1);

    ASSERT_NE(held, nullptr);
    // The request went out for the first ping, yet its reply must answer the fourth, which only
    // joined the wait.
    held->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    EXPECT_TRUE(answeredWithin(*waiting, 5000));
    // The next request goes out on the same connection.
    auto next = probe.send();
    // The server does not reply to this second request, so the loop waits for its arrival and not
    // for an answer.
    QElapsedTimer timer;
    timer.start();
    while (requests < 2 && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(connections, 1);
}

}  // namespace
}  // namespace velmora::qt
