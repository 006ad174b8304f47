#include "cloud/OwedBlobs.h"
#include "state/AppState.h"

#include <QPointer>

namespace penvar {

QCoro::Task<> AppState::payOwedBlobs()
{
    if (!m_cloud || std::exchange(m_cloud->paysBlobs, true))
        co_return;
    const QPointer alive(this);
    // Signing out or in meanwhile ends the payment: the next account is owed none of it.
    const CloudConnection* const paying = m_cloud.get();
    const QString account = m_cloud->account;
    const std::function<bool()> stillPaying = [=, this] { return alive && m_cloud.get() == paying; };

    // What is left is tried again after the next sync. The rows of files whose blobs are there go out with it.
    const QStringList uploaded = co_await payOwedUploads(account, stillPaying);
    if (!stillPaying())
        co_return;
    const bool uploadsSettled = OwedBlobs::remove(db, account, OwedBlobs::Debt::upload, uploaded)
        && OwedBlobs::add(db, account, OwedBlobs::Debt::check, uploaded);
    const QStringList checked = co_await checkUploadedBlobs(account, stillPaying);
    if (!stillPaying())
        co_return;
    std::ignore = OwedBlobs::remove(db, account, OwedBlobs::Debt::check, checked);
    const QStringList deleted = co_await payOwedDeletions(account, stillPaying);
    if (!stillPaying())
        co_return;
    std::ignore = OwedBlobs::remove(db, account, OwedBlobs::Debt::deletion, deleted);
    m_cloud->paysBlobs = false;
    if (uploadsSettled && !uploaded.isEmpty())
        scheduleCloudSync();
}

QCoro::Task<QStringList> AppState::payOwedUploads(QString account, std::function<bool()> stillPaying)
{
    QStringList settled;
    for (const QString& id : OwedBlobs::load(db, account, OwedBlobs::Debt::upload).value_or(QStringList())) {
        const Lookup<bool> deleted = db.isDeleted(Database::Table::attachments, id);
        if (deleted.failed)
            continue;
        // A file that is gone again needs no blob.
        if (!deleted || *deleted) {
            settled += id;
            continue;
        }
        if (!e2eeUnlocked() || m_cloud->uploadRetries.isWaiting(id, clock()))
            continue;
        // Without a copy here, the row waits until the service is found to hold the blob after all.
        const auto bytes = m_blobs.read(id);
        AttachmentResult result = AttachmentResult::uploadFailed;
        if (bytes)
            result = co_await uploadFileBlob(id, *bytes);
        else if ((co_await attachmentData(id)).has_value())
            result = AttachmentResult::success;
        if (!stillPaying())
            co_return {};
        if (result == AttachmentResult::success) {
            settled += id;
        } else {
            m_cloud->uploadRetries.failed(id, clock());
            if (result == AttachmentResult::quotaExceeded)
                m_cloud->refusedForRoom.insert(id);
        }
    }
    m_cloud->refusedForRoom.removeIf([&](const QString& id) { return settled.contains(id); });
    cloudFileWaitsForRoom = !m_cloud->refusedForRoom.isEmpty();
    co_return settled;
}

QCoro::Task<QStringList> AppState::checkUploadedBlobs(QString account, std::function<bool()> stillPaying)
{
    // Another device may have paid a deletion that it owed between the upload and the row's confirmation.
    QStringList settled;
    for (const QString& id : OwedBlobs::load(db, account, OwedBlobs::Debt::check).value_or(QStringList())) {
        const Lookup<RecordMeta> row = db.localRecordMeta("attachment", id);
        if (row.failed || (row && !row->deleted && row->dirty) || !e2eeUnlocked())
            continue;
        if (!row || row->deleted) {
            settled += id;
            continue;
        }
        const std::optional<bool> held = co_await serviceHoldsBlob(id);
        if (!stillPaying())
            co_return {};
        // Without a copy this device has nothing to give back, and asking the service again would change nothing.
        if (held && !*held) {
            const auto bytes = m_blobs.read(id);
            if (bytes && co_await uploadFileBlob(id, *bytes) != AttachmentResult::success)
                continue;
            if (!stillPaying())
                co_return {};
        }
        if (held)
            settled += id;
    }
    co_return settled;
}

QCoro::Task<QStringList> AppState::payOwedDeletions(QString account, std::function<bool()> stillPaying)
{
    QStringList settled;
    for (const QString& id : OwedBlobs::load(db, account, OwedBlobs::Debt::deletion).value_or(QStringList())) {
        const auto due = OwedBlobs::deletionDue(db, id);
        // A blob whose upload is under way has no row yet.
        if (!due || *due == OwedBlobs::Due::later || m_cloud->uploading.contains(id))
            continue;
        bool done = *due == OwedBlobs::Due::never;
        if (!done) {
            done = co_await deleteBlob(id);
            if (!stillPaying())
                co_return {};
        }
        if (done)
            settled += id;
    }
    co_return settled;
}

QCoro::Task<AttachmentResult> AppState::uploadFileBlob(QString id, QByteArray bytes)
{
    if (!m_cloud)
        co_return AttachmentResult::notAvailable;
    if (!OwedBlobs::add(db, m_cloud->account, OwedBlobs::Debt::deletion, {id}))
        co_return AttachmentResult::uploadFailed;
    // A sign-out meanwhile unwinds this with the connection, and the debt waits for the account's next sign-in.
    m_cloud->uploading.insert(id);
    const AttachmentResult result = co_await uploadBlob(id, bytes);
    m_cloud->uploading.remove(id);
    co_return result;
}

QCoro::Task<std::optional<bool>> AppState::serviceHoldsBlob(QString id)
{
    if (!m_cloud)
        co_return std::nullopt;
    try {
        co_await m_cloud->client.getBlob(m_cloud->token, id);
        co_return true;
    } catch (const CloudError& error) {
        if (error.isNotFound())
            co_return false;
    }
    co_return std::nullopt;
}

} // namespace penvar
