#pragma once
// One running program per user. The first process holds a lock file in the user's runtime folder and,
// once its main window exists, answers on a local socket beside it; a later process finds it there and
// hands its file over. Only the user's own processes can reach the socket.
//
// Wire format (little-endian), one request per connection:
//   request  "QVSI", u16 version 1, u16 kind, u32 payload bytes, payload
//   reply    i64
// AREYOUME is answered with the id of the registered message "QuorviID32_VANTIR_MESSAGE_AREYOUME".
// OPENFILE carries an absolute path as UTF-16LE code units and one terminating zero (at most
// kMaxPathUnits units with the zero); the reply is 1 when a document was opened, else 0. A payload that
// is not such a path opens nothing. ACTIVATE brings the window to the front and is answered 1. A request
// of another magic or version (another release of the program) is answered 0 and does nothing, so the
// second process of a mismatched pair finds no instance to hand over to.

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace fw {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role { Primary, Secondary };
    enum class Kind : quint16 { AreYouMe = 1, OpenFile = 2, Activate = 3 };

    static constexpr int kHeaderBytes = 12;
    static constexpr int kMaxPathUnits = 32768;

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // $QUORVI_RUNTIME_DIR, else $XDG_RUNTIME_DIR, else Qt's runtime location.
    static QString RuntimeFolder();
    static QString LockPath();
    static QString SocketPath();
    // The answer of a running instance to the probe.
    static qint64 AreYouMeId();

    // Takes the per-user lock. Secondary while another live process holds it; a lock left by a process
    // that died is taken over. A runtime folder that cannot be used counts as Primary (nothing to share).
    Role AcquireMutex();

    // The second process's side: probe the running instance; when it answers, send the file (when
    // given) and ask it to come to the front. False when no instance answered the probe.
    static bool HandOver(const std::optional<QString>& path,
                         std::chrono::milliseconds probeTimeout = std::chrono::milliseconds(200));

    // The first process's side, started once the main window exists. openFile opens a document and says
    // whether one was opened; activate raises the main window. False when the socket cannot be made.
    bool Listen(std::function<bool(const QString& path)> openFile, std::function<void()> activate);
    bool IsListening() const;

    // Builders and parsers of the wire format (public for tests and the fuzz target).
    static QByteArray BuildRequest(Kind kind, const QByteArray& payload);
    static QByteArray PathPayload(const QString& path);
    // The path of an OPENFILE payload; nullopt when it is not one (odd size, no or an early terminator,
    // empty, too long, not absolute).
    static std::optional<QString> ParsePathPayload(const QByteArray& payload);
    // Sends one raw request and waits for the reply; nullopt on any failure or time-out.
    static std::optional<qint64> SendRequest(const QByteArray& request, std::chrono::milliseconds timeout);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    qint64 Dispatch(Kind kind, const QByteArray& payload);

    std::unique_ptr<QLockFile> lock_;
    QPointer<QLocalServer> server_;
    std::function<bool(const QString&)> openFile_;
    std::function<void()> activate_;
};

} // namespace fw
