#include "framework/ui/docview/single_instance.h"

#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/messages.h"
#include "framework/ui/run_end.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr char kMagic[4] = {'Q', 'V', 'S', 'I'};
constexpr quint16 kVersion = 1;
constexpr qint64 kMaxPayloadBytes = qint64(SingleInstance::kMaxPathUnits) * 2;
constexpr auto kOpenFileTimeout = std::chrono::seconds(60);
// The waits below block without an event loop, where a SIGTERM or SIGINT is only noted: they wait in slices
// of this length and give up once one is, so that a second start ends at once even while the running copy
// sits in a message box about the file it was handed.
constexpr int kWaitSliceMs = 50;

int NextWaitSlice(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, kWaitSliceMs));
}

bool Interrupted(const QDeadlineTimer& deadline) {
    return deadline.hasExpired() || PendingTerminationSignal() != 0;
}

bool WaitFor(QLocalSocket& socket, qint64 bytes, QDeadlineTimer deadline) {
    while (socket.bytesAvailable() < bytes) {
        if (Interrupted(deadline)) return false;
        if (!socket.waitForReadyRead(NextWaitSlice(deadline))) {
            if (socket.bytesAvailable() >= bytes) return true;
            if (socket.state() != QLocalSocket::ConnectedState) return false;
        }
    }
    return true;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

QString SingleInstance::RuntimeFolder() {
    QString folder = qEnvironmentVariable("QUORVI_RUNTIME_DIR");
    if (folder.isEmpty()) folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder;
}

QString SingleInstance::LockPath() {
    return QDir(RuntimeFolder()).filePath(QStringLiteral("QuorviStudio_VANTIR_MUTEX.lock"));
}

QString SingleInstance::SocketPath() {
    return QDir(RuntimeFolder()).filePath(QStringLiteral("QuorviStudio_VANTIR.sock"));
}

qint64 SingleInstance::AreYouMeId() {
    return RegisteredMessage::IdFor("QuorviID32_VANTIR_MESSAGE_AREYOUME");
}

SingleInstance::Role SingleInstance::AcquireMutex() {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return Role::Primary;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    lock_ = std::make_unique<QLockFile>(LockPath());
    lock_->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    if (lock_->tryLock(0)) return Role::Primary;
    if (lock_->error() == QLockFile::LockFailedError) {
        lock_.reset();
        return Role::Secondary;
    }
    lock_.reset(); // permission or unknown error: run alone rather than refuse to start
    return Role::Primary;
}

QByteArray SingleInstance::BuildRequest(Kind kind, const QByteArray& payload) {
    QByteArray request(kHeaderBytes, '\0');
    std::memcpy(request.data(), kMagic, 4);
    qToLittleEndian<quint16>(kVersion, request.data() + 4);
    qToLittleEndian<quint16>(static_cast<quint16>(kind), request.data() + 6);
    qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), request.data() + 8);
    return request + payload;
}

QByteArray SingleInstance::PathPayload(const QString& path) {
    QByteArray payload;
    payload.reserve((path.size() + 1) * 2);
    for (QChar c : path) {
        const quint16 unit = c.unicode();
        payload.append(static_cast<char>(unit & 0xFF));
        payload.append(static_cast<char>(unit >> 8));
    }
    payload.append(2, '\0');
    return payload;
}

std::optional<QString> SingleInstance::ParsePathPayload(const QByteArray& payload) {
    if (payload.size() < 4 || payload.size() % 2 != 0 || payload.size() > kMaxPayloadBytes) return std::nullopt;
    const qsizetype units = payload.size() / 2;
    QString path;
    path.reserve(units - 1);
    for (qsizetype i = 0; i < units; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(payload.constData() + 2 * i);
        if (unit == 0) {
            if (i != units - 1) return std::nullopt; // an early terminator hides the rest of the payload
            break;
        }
        if (i == units - 1) return std::nullopt; // no terminator
        path.append(QChar(unit));
    }
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return std::nullopt;
    return path;
}

std::optional<qint64> SingleInstance::SendRequest(const QByteArray& request, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    if (PendingTerminationSignal() != 0) return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) return std::nullopt;
    if (socket.write(request) != request.size()) return std::nullopt;
    while (socket.bytesToWrite() > 0) {
        if (Interrupted(deadline)) return std::nullopt;
        if (!socket.waitForBytesWritten(NextWaitSlice(deadline)) && socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
    }
    if (!WaitFor(socket, 8, deadline)) return std::nullopt;
    const QByteArray reply = socket.read(8);
    return qFromLittleEndian<qint64>(reply.constData());
}

bool SingleInstance::HandOver(const std::optional<QString>& path, std::chrono::milliseconds probeTimeout) {
    const std::optional<qint64> answer = SendRequest(BuildRequest(Kind::AreYouMe, {}), probeTimeout);
    if (!answer || *answer != AreYouMeId()) return false;
    if (path && !path->isEmpty()) {
        // The running instance has its own working folder: send the path it can open. The answer is not
        // looked at; the running instance reports a file it cannot open itself.
        const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(*path));
        SendRequest(BuildRequest(Kind::OpenFile, PathPayload(absolute)), kOpenFileTimeout);
    }
    SendRequest(BuildRequest(Kind::Activate, {}), probeTimeout * 5);
    return true;
}

bool SingleInstance::Listen(std::function<bool(const QString&)> openFile, std::function<void()> activate) {
    openFile_ = std::move(openFile);
    activate_ = std::move(activate);
    if (server_) return server_->isListening();
    const QString folder = RuntimeFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a dead first instance; only the lock holder may remove it.
    if (lock_ && lock_->isLocked()) QLocalServer::removeServer(SocketPath());
    if (!server_->listen(SocketPath())) return false;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return true;
}

bool SingleInstance::IsListening() const {
    return server_ && server_->isListening();
}

void SingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A request being answered may run a modal step (a message box about the handed-over file) whose
        // event loop sees the sender give up: deleted there, the socket would be gone under its own readyRead
        // when the step returns. It goes once the answer is done instead.
        connect(socket, &QLocalSocket::disconnected, socket, [socket] {
            if (socket->property("answering").toBool())
                socket->setProperty("gone", true);
            else
                socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        if (socket->bytesAvailable() > 0) OnReadyRead(socket);
    }
}

void SingleInstance::OnReadyRead(QLocalSocket* socket) {
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    auto reply = [socket](qint64 value) {
        socket->setProperty("answered", true);
        char bytes[8];
        qToLittleEndian<qint64>(value, bytes);
        socket->write(bytes, 8);
        socket->flush();
        socket->disconnectFromServer();
    };
    if (socket->bytesAvailable() < kHeaderBytes) return;
    const QByteArray header = socket->peek(kHeaderBytes);
    const quint16 version = qFromLittleEndian<quint16>(header.constData() + 4);
    const quint16 kind = qFromLittleEndian<quint16>(header.constData() + 6);
    const quint32 payloadBytes = qFromLittleEndian<quint32>(header.constData() + 8);
    if (std::memcmp(header.constData(), kMagic, 4) != 0 || version != kVersion || payloadBytes > kMaxPayloadBytes) {
        reply(0);
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(payloadBytes)) return; // more to come
    socket->read(kHeaderBytes);
    const QByteArray payload = socket->read(payloadBytes);
    qint64 answer = 0;
    socket->setProperty("answering", true);
    GuardDispatch([&] { answer = Dispatch(static_cast<Kind>(kind), payload); });
    socket->setProperty("answering", false);
    if (socket->property("gone").toBool()) {
        socket->deleteLater(); // nobody to answer
        return;
    }
    reply(answer);
}

qint64 SingleInstance::Dispatch(Kind kind, const QByteArray& payload) {
    switch (kind) {
    case Kind::AreYouMe:
        return payload.isEmpty() ? AreYouMeId() : 0;
    case Kind::OpenFile: {
        const std::optional<QString> path = ParsePathPayload(payload);
        if (!path || !openFile_) return 0;
        return openFile_(*path) ? 1 : 0;
    }
    case Kind::Activate:
        if (activate_) activate_();
        return 1;
    }
    return 0;
}

} // namespace fw
