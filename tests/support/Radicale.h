#pragma once

#include "support/ScriptedServer.h"

#include <QProcess>
#include <QTemporaryDir>

namespace penvar {

class AppState;

/// A real CalDAV server on loopback, with one user. Clients reach it through a relay, where a test can watch their
/// requests, act while one is under way, or break the line.
class Radicale {
public:
    static constexpr auto user = "anna";
    static constexpr auto password = "ge heim:ü";
    /// The user may only read a calendar of this name.
    static constexpr auto readOnlyCalendar = "shared";

    Radicale();
    ~Radicale();

    QString url() const { return relay.url().toString(); }
    /// Adds this server's account to the state, and waits for its first sync.
    void connect(AppState& state);

    void addCalendar(const QString& name, const QString& displayName, const QString& component = "VEVENT");
    /// Stores an object as another client would. A path is relative to the user's home, such as "work/a.ics".
    void put(const QString& path, const QString& text);
    void remove(const QString& path);
    /// All objects of the calendar as one text.
    QString contents(const QString& calendar);

    /// The server's own answer.
    QByteArray forward(HttpRequest request) const;

    /// Asked first about each request. It answers in the server's place, or gives nothing to leave that to the server.
    ScriptedServer::Script intercept;
    ScriptedServer relay;

private:
    QByteArray request(const QByteArray& method, const QString& path, const QByteArray& body = {});

    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace penvar
