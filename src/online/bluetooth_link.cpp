/*
 * Carries line-feed-ended packets between two players, over RFCOMM or, where no usable adapter
 * exists, over a local socket on one machine. Both links follow the same path: a host listens and
 * parks an arriving client, raises clientRequest, and expects connect() to take that client; on
 * the other side connect() opens a new socket. adopt() then makes the socket the current one and
 * feeds its bytes to a PacketReader, which readPacket() empties one line at a time. The current
 * socket pointer decides whether a late signal still counts.
 */
#include "online/bluetooth_link.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QBluetoothServer>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace velmora::online {

// Keeps its state between calls, since a read may end in mid-line: "ab\ncd" followed by "e\n"
// gives the packets "ab" and "cde".
void PacketReader::add(const std::string& bytes) {
    for (char byte : bytes) {
        if (byte == '\n') {
            // With kMaxQueuedLines packets waiting it is the newest line that is lost; those
            // already queued keep their place and order.
            if (!overlong_ && packets_.size() < kMaxQueuedLines) {
                packets_.push_back(std::move(partial_));
            }
            // Needed after the move too, as a moved-from string has no promised content. The line
            // feed also ends the skipping of an overlong line, so the next line is read normally.
            partial_.clear();
            overlong_ = false;
        } else if (overlong_) {
            continue;
        } else if (partial_.size() == kMaxLineBytes) {
            // A line of exactly kMaxLineBytes is still kept if the line feed comes next; one byte
            // more throws away what was gathered, and the rest is skipped up to the line feed.
            partial_.clear();
            overlong_ = true;
        } else {
            partial_ += byte;
        }
    }
}

std::optional<std::string> PacketReader::next() {
    if (packets_.empty()) return std::nullopt;
    std::string packet = std::move(packets_.front());
    packets_.pop_front();
    return packet;
}

namespace {

// The hosts of this machine leave a note each in one folder; the note names
// the socket to connect to.
QString hostsFolder() {
    // Not every system has a runtime folder; the location is then empty and the temporary folder
    // serves. Host and picker both come through here, so they look in the same place.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return (base.isEmpty() ? QDir::tempPath() : base) + "/velmora-bluetooth";
}

// Two windows of one machine: a local socket stands in for the radio.
class LocalSocketLink final : public BluetoothLink {
  public:
    explicit LocalSocketLink(std::string machineName) : machine_(std::move(machineName)) {}
    ~LocalSocketLink() override {
        stopAccepting();
        close();
    }

    bool radio() const override { return radio_; }
    // The radio is only a flag here. Hosting and game socket are gone before deviceOff is raised,
    // so its handler finds the link already down, and close() raises no disconnected of its own.
    void setRadio(bool on) override {
        radio_ = on;
        if (!on) {
            stopAccepting();
            close();
            if (events_.deviceOff) events_.deviceOff();
        }
    }

    std::vector<BluetoothDevice> hosts() override {
        std::vector<BluetoothDevice> found;
        QDir folder(hostsFolder());
        for (const QString& entry : folder.entryList({"*.host"}, QDir::Files, QDir::Name)) {
            QFile note(folder.filePath(entry));
            if (!note.open(QIODevice::ReadOnly)) continue;
            const QString server = QString::fromUtf8(note.readAll()).trimmed();
            // A note that is still empty names no socket, and this window's own note is left out
            // so that a host is not offered itself.
            if (server.isEmpty() || server == serverName_) continue;
            // The five characters cut off are ".host", so the note "Sara.host" shows as "Sara".
            found.push_back({server.toStdString(), entry.chopped(5).toStdString()});
        }
        return found;
    }

    void host(const std::string& serviceId, const std::string& name) override {
        stopAccepting();
        server_ = new QLocalServer();
        // The socket lies beside the notes, in the user's own folder, so that
        // hosts of other users or other test runs never meet this one.
        QDir().mkpath(hostsFolder());
        // The name holds the first eight characters of the service id, then the host's name:
        // "12345678-Sara.socket" for an id that begins with 12345678.
        serverName_ = hostsFolder() + "/" +
                      QString::fromStdString(serviceId.substr(0, 8) + "-" + name) + ".socket";
        // A process that ended abruptly can leave its socket file behind, and listening on that
        // name would then fail.
        QLocalServer::removeServer(serverName_);
        // The note is written only once the socket listens, so a picker isn't led to a host that
        // failed to start.
        if (!server_->listen(serverName_)) return;
        notePath_ = hostsFolder() + "/" + QString::fromStdString(name) + ".host";
        QFile note(notePath_);
        if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) note.write(serverName_.toUtf8());
        QObject::connect(server_, &QLocalServer::newConnection, [this, server = server_] {
            // Taking a client may stop the hosting: the server is then gone.
            while (server_ == server) {
                QLocalSocket* socket = server->nextPendingConnection();
                if (socket == nullptr) break;
                // With a game socket in place, further clients are turned away at once; the loop
                // goes on to empty the queue of waiting ones.
                if (socket_ != nullptr) {
                    socket->disconnectFromServer();
                    socket->deleteLater();
                    continue;
                }
                // Set before the event is raised, because the handler may call connect() straight
                // away, and connect() knows the host's side by this pointer.
                pending_ = socket;
                if (events_.clientRequest) events_.clientRequest({"client", "client"});
            }
        });
    }

    void stopAccepting() override {
        if (!notePath_.isEmpty()) QFile::remove(notePath_);
        notePath_.clear();
        if (server_ != nullptr) {
            server_->close();
            // Deleted later, not here, since this can run inside the server's own newConnection
            // signal: taking a client leads to connected, whose handler may stop the hosting.
            server_->deleteLater();
            server_ = nullptr;
        }
    }

    // A parked client means this is the host's side: the socket is already open, so connected is
    // raised before the call returns. Without one, a new socket is opened and connected comes
    // later by signal.
    void connect(const BluetoothDevice& device, const std::string&) override {
        if (pending_ != nullptr) {
            adopt(pending_, device);
            pending_ = nullptr;
            if (events_.connected) events_.connected(device);
            return;
        }
        auto* socket = new QLocalSocket();
        // Adopted before it connects, so reading() is true from here on, even while the connection
        // is still being made.
        adopt(socket, device);
        QObject::connect(socket, &QLocalSocket::connected, [this, device] {
            // The host hears of the client when the first byte comes; a line
            // feed alone is an empty packet, which the reader skips.
            socket_->write("\n");
            if (events_.connected) events_.connected(device);
        });
        socket->connectToServer(QString::fromStdString(device.address));
    }

    void close() override {
        reader_.clear();
        if (socket_ != nullptr) {
            QPointer<QLocalSocket> socket = socket_;
            // Cleared before disconnecting, so the disconnected handler sees that the socket is no
            // longer the current one and stays silent. A close from this side therefore raises no
            // disconnected event.
            socket_ = nullptr;
            socket->disconnectFromServer();
            socket->deleteLater();
        }
    }

    bool reading() const override { return socket_ != nullptr; }
    void send(const std::string& bytes) override {
        if (socket_ != nullptr) socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::optional<std::string> readPacket() override { return reader_.next(); }

  private:
    // Closing first drops the former socket and whatever the reader still holds, so half a line
    // from an earlier peer can't run into the first line of the new one.
    void adopt(QLocalSocket* socket, const BluetoothDevice& device) {
        close();
        // An accepted socket belongs to the server, which goes once a game is on.
        socket->setParent(nullptr);
        socket_ = socket;
        QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] {
            const QByteArray bytes = socket->readAll();
            reader_.add(bytes.toStdString());
        });
        QObject::connect(socket, &QLocalSocket::disconnected, [this, socket, device] {
            // Only the loss of the current socket is reported; one closed or replaced here is
            // already being deleted.
            if (socket_ != socket) return;
            socket_ = nullptr;
            socket->deleteLater();
            if (events_.disconnected) events_.disconnected(device);
        });
    }

    std::string machine_;
    bool radio_ = false;
    QLocalServer* server_ = nullptr;
    QString serverName_;
    QString notePath_;
    // The client that asked and is not yet taken; connect() hands it to adopt() and clears this.
    QLocalSocket* pending_ = nullptr;
    QPointer<QLocalSocket> socket_;
    PacketReader reader_;
};

// A radio: RFCOMM on the service id. The picker lists the phones found
// nearby, paired ones among them, by their names.
class RfcommLink final : public BluetoothLink {
  public:
    // The agent is made without a parent, so no other object deletes it.
    ~RfcommLink() override { delete agent_; }
    bool radio() const override {
        return local_.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
    }
    void setRadio(bool on) override {
        local_.setHostMode(on ? QBluetoothLocalDevice::HostConnectable
                              : QBluetoothLocalDevice::HostPoweredOff);
        if (!on) {
            stopAccepting();
            close();
            if (events_.deviceOff) events_.deviceOff();
        }
    }
    // Returns what the search has found so far, which may be nothing on the first call. Each later
    // find raises hostsChanged, and a handler that asks again while the search runs just gets the
    // longer list.
    std::vector<BluetoothDevice> hosts() override {
        if (agent_ == nullptr) {
            agent_ = new QBluetoothDeviceDiscoveryAgent();
            QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, [this] {
                if (events_.hostsChanged) events_.hostsChanged();
            });
        }
        // A search runs while the picker is asked; what it finds comes later.
        if (!agent_->isActive()) agent_->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
        std::vector<BluetoothDevice> found;
        for (const QBluetoothDeviceInfo& info : agent_->discoveredDevices()) {
            const QString address = info.address().toString();
            // A phone that has told no name is shown by its address.
            const QString name = info.name().isEmpty() ? address : info.name();
            found.push_back({address.toStdString(), name.toStdString()});
        }
        return found;
    }
    void host(const std::string& serviceId, const std::string&) override {
        stopAccepting();
        server_ = new QBluetoothServer(QBluetoothServiceInfo::RfcommProtocol);
        QObject::connect(server_, &QBluetoothServer::newConnection, [this] {
            if (QBluetoothSocket* socket = server_->nextPendingConnection()) {
                pending_ = socket;
                const std::string address = socket->peerAddress().toString().toStdString();
                // The address stands for the name as well; the name of the client is not looked
                // up.
                if (events_.clientRequest) events_.clientRequest({address, address});
            }
        });
        // The returned info is kept because stopAccepting() needs it to withdraw the service
        // record.
        info_ = server_->listen(QBluetoothUuid(QString::fromStdString(serviceId)), "Velmora");
    }
    void stopAccepting() override {
        if (server_ != nullptr) {
            if (info_.isRegistered()) info_.unregisterService();
            server_->close();
            server_->deleteLater();
            server_ = nullptr;
        }
    }
    // Works as in the local link: a parked client is taken and reported at once, otherwise the
    // service is sought on the picked phone and connected follows by signal.
    void connect(const BluetoothDevice& device, const std::string& serviceId) override {
        if (pending_ != nullptr) {
            adopt(pending_, device);
            pending_ = nullptr;
            if (events_.connected) events_.connected(device);
            return;
        }
        auto* socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol);
        adopt(socket, device);
        QObject::connect(socket, &QBluetoothSocket::connected, [this, device] {
            if (events_.connected) events_.connected(device);
        });
        socket->connectToService(QBluetoothAddress(QString::fromStdString(device.address)),
                                 QBluetoothUuid(QString::fromStdString(serviceId)));
    }
    void close() override {
        reader_.clear();
        if (socket_ != nullptr) {
            QPointer<QBluetoothSocket> socket = socket_;
            // As in the local link, clearing this first keeps a close from this side from being
            // reported as a lost peer.
            socket_ = nullptr;
            socket->disconnectFromService();
            socket->deleteLater();
        }
    }
    bool reading() const override { return socket_ != nullptr; }
    void send(const std::string& bytes) override {
        if (socket_ != nullptr) socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::optional<std::string> readPacket() override { return reader_.next(); }

  private:
    void adopt(QBluetoothSocket* socket, const BluetoothDevice& device) {
        close();
        // Taken from the server, whose deletion would otherwise delete the socket along with it.
        socket->setParent(nullptr);
        socket_ = socket;
        QObject::connect(socket, &QBluetoothSocket::readyRead,
                         [this, socket] { reader_.add(socket->readAll().toStdString()); });
        QObject::connect(socket, &QBluetoothSocket::disconnected, [this, socket, device] {
            if (socket_ != socket) return;
            socket_ = nullptr;
            socket->deleteLater();
            if (events_.disconnected) events_.disconnected(device);
        });
    }

    QBluetoothLocalDevice local_;
    QBluetoothDeviceDiscoveryAgent* agent_ = nullptr;
    QBluetoothServer* server_ = nullptr;
    QBluetoothServiceInfo info_;
    QBluetoothSocket* pending_ = nullptr;
    QPointer<QBluetoothSocket> socket_;
    PacketReader reader_;
};

}  // namespace

std::unique_ptr<BluetoothLink> BluetoothLink::makeLocal(const std::string& machineName) {
    return std::make_unique<LocalSocketLink>(machineName);
}

std::unique_ptr<BluetoothLink> BluetoothLink::make(const std::string& machineName) {
    // An adapter may be listed and still not be usable as the default one; either case falls back
    // to the local socket.
    if (QBluetoothLocalDevice::allDevices().isEmpty() || !QBluetoothLocalDevice().isValid()) {
        return std::make_unique<LocalSocketLink>(machineName);
    }
    return std::make_unique<RfcommLink>();
}

}  // namespace velmora::online
