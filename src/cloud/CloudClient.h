#pragma once

#include "cloud/CloudError.h"
#include "model/CloudRecord.h"
#include "platform/Http.h"

namespace penvar {

struct CloudSession {
    QString token; ///< Never empty.
    qint64 userID = 0;
};

struct CloudSyncResult {
    /// What became of one record that was sent.
    struct Result {
        QString status;     ///< "ok" or "stale".
        CloudRecord record; ///< What the service holds now.
    };

    qint64 cursor = 0;
    QList<CloudRecord> records;
    QList<Result> results;
};

/// The account's blob storage in bytes.
struct CloudQuota {
    qint64 used = 0;
    qint64 limit = 0;
};

/// The requests of the sync service (docs/sync-protocol.md). Each throws `CloudError`.
/// Destroying the client unwinds whoever waits for it, as `Http` describes.
class CloudClient {
public:
    explicit CloudClient(const QString& baseURL, HttpDeadlines deadlines = {});

    /// A typed address as it is used and stored: without blanks, and with "https://" unless it names its scheme.
    static QString normalizedBaseURL(const QString& typed);
    static QString normalizedEmail(const QString& typed);

    QCoro::Task<CloudSession> registerAccount(QString email, QString password, QString device);
    QCoro::Task<CloudSession> login(QString email, QString password, QString device);
    QCoro::Task<> logout(QString token);
    QCoro::Task<CloudQuota> account(QString token);
    QCoro::Task<> deleteAccount(QString token);

    QCoro::Task<CloudSyncResult> sync(QString token, qint64 since, QList<CloudRecord> records = {});

    QCoro::Task<CloudQuota> putBlob(QString token, QString id, QByteArray bytes);
    QCoro::Task<QByteArray> getBlob(QString token, QString id);
    QCoro::Task<CloudQuota> deleteBlob(QString token, QString id);

private:
    QCoro::Task<CloudSession> signIn(QString path, QString email, QString password, QString device);
    /// `maxAnswerSize` 0 keeps the short default of `HttpRequest`. A bulk transfer has the longer deadline.
    QCoro::Task<QByteArray> send(QByteArray method, QString path, QString token, QByteArray body = {},
        QByteArray contentType = "application/json", qint64 maxAnswerSize = 0, bool isBulk = false);

    QString m_baseURL;
    Http m_http;
};

} // namespace penvar
