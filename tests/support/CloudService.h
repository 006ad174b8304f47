#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMap>

namespace penvar {

/// The rules of the sync service (docs/sync-protocol.md), in memory and without a network.
/// It shares no code with the client, so that the two cannot agree on a mistake.
class CloudService {
public:
    struct Request {
        QByteArray method;
        QString path;
        QString token;
        QByteArray body;
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        /// Lines beside the length, each ending in CR LF.
        QByteArray headers;
    };

    class Account {
    public:
        /// Keeps the record unless a newer one is held, and says whether it did.
        bool store(const QJsonObject& record);
        QJsonObject record(const QString& kind, const QString& id) const;
        QList<QJsonObject> recordsSince(qint64 cursor) const;
        qint64 cursor() const { return m_cursor; }
        qint64 used() const;

        qint64 id = 0;
        QString password;
        QHash<QString, QByteArray> blobs;

    private:
        qint64 m_cursor = 0;
        QMap<qint64, QJsonObject> m_log;
        QHash<std::pair<QString, QString>, qint64> m_places;
    };

    Answer answer(const Request& request);
    static Answer failure(int status, const QString& text);

    /// By e-mail address.
    QHash<QString, Account> accounts;
    /// The e-mail address behind each valid token.
    QHash<QString, QString> sessions;
    qint64 quota = 50 << 20;

private:
    Answer signIn(const QJsonObject& body, bool registering);
    Answer sync(Account& account, const QJsonObject& body);
    Answer blob(Account& account, const QString& id, const Request& request);

    qint64 m_lastUserID = 0;
};

} // namespace penvar
