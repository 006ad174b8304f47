#pragma once

#include <QLocalServer>
#include <QStringList>

#include <chrono>
#include <functional>

namespace penvar {

/// Keeps a folder to one running instance. Later ones hand their files to the first, over a socket that only the user
/// can reach.
class SingleInstance {
public:
    enum class Role {
        first,
        handedOver, ///< The running instance has taken the files.
        unanswered, ///< Another instance has the folder, but does not answer.
    };

    /// A later start waits for the running instance as long as `patience`.
    explicit SingleInstance(const QString& folder, std::chrono::milliseconds patience = std::chrono::seconds(20));
    ~SingleInstance();

    /// Takes the folder, or else waits until its owner has taken `paths`. When it says `unanswered`, the owner never
    /// opens them, however late it wakes up.
    Role claim(const QStringList& paths);

    /// Called from the event loop for each later start, with its absolute paths. There may be none.
    std::function<void(const QStringList& paths)> onHandOver;

private:
    bool tryLock() const;
    void serve(QLocalSocket* client);

    int m_folderDescriptor;
    QString m_socketPath;
    std::chrono::milliseconds m_patience;
    QLocalServer m_server;
};

} // namespace penvar
