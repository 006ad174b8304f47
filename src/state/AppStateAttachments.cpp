#include "cloud/OwedBlobs.h"
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "state/AppState.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace penvar {

namespace {

/// How much more the account takes, as the size of a file before it is sealed. Nothing where the service names no
/// limit.
std::optional<qint64> room(const CloudQuota& quota)
{
    return quota.limit > 0 ? std::optional(quota.limit - quota.used - CloudCrypto::boxOverhead) : std::nullopt;
}

} // namespace

QCoro::Task<AttachmentResult> AppState::addAttachment(QString path, QString noteID)
{
    if (!m_cloud || !e2eeUnlocked())
        co_return AttachmentResult::notAvailable;
    const QFileInfo file(path);
    // A blob is read, sealed and sent in one piece, so there is a limit even where the service names none.
    if (file.size() > FileLimits::attachment)
        co_return AttachmentResult::tooLarge;
    const auto spareRoom = [this] { return room({.used = cloudUsed(), .limit = cloudLimit()}); };
    // Another device may have made room since the figures were fetched, and without figures there is nothing to go by.
    if (!spareRoom() || file.size() > *spareRoom())
        co_await refreshCloudAccount();
    const auto spare = spareRoom();
    if (spare && file.size() > *spare)
        co_return AttachmentResult::quotaExceeded;
    // The file may have grown since.
    const qint64 limit = std::min(FileLimits::attachment, spare.value_or(FileLimits::attachment));
    const Files::Content content = Files::read(path, limit);
    if (content.tooLarge)
        co_return limit < FileLimits::attachment ? AttachmentResult::quotaExceeded : AttachmentResult::tooLarge;
    if (!content.bytes)
        co_return AttachmentResult::readFailed;
    const QByteArray& bytes = *content.bytes;

    const Attachment attachment{.id = "att-" + QUuid::createUuid().toString(QUuid::WithoutBraces),
        .noteID = noteID,
        .filename = file.fileName(),
        .mime = QMimeDatabase().mimeTypeForFileNameAndData(path, bytes).name(),
        .size = bytes.size() + CloudCrypto::boxOverhead,
        .created = clock()};
    const QString account = m_cloud->account;
    const AttachmentResult result = co_await uploadFileBlob(attachment.id, bytes);
    if (result != AttachmentResult::success)
        co_return result;

    // The note may have been deleted during the upload. No row points at the blob then, so it goes at once, or later
    // with the deletion that its upload has left owed.
    if (!notes.contains(noteID) || !finishWrite(db.upsertAttachment(attachment))) {
        if (co_await deleteBlob(attachment.id))
            std::ignore = OwedBlobs::remove(db, account, OwedBlobs::Debt::deletion, {attachment.id});
        co_return AttachmentResult::uploadFailed;
    }
    m_blobs.write(attachment.id, bytes);
    editedThroughItsFiles({noteID});
    reloadAttachments();
    co_return AttachmentResult::success;
}

QCoro::Task<std::optional<QByteArray>> AppState::attachmentData(QString id)
{
    if (const auto cached = m_blobs.read(id))
        co_return cached;
    const auto bytes = co_await downloadBlob(id);
    if (bytes)
        m_blobs.write(id, *bytes);
    co_return bytes;
}

QCoro::Task<> AppState::deleteAttachment(QString id)
{
    return removeAttachments({id});
}

QCoro::Task<> AppState::removeAttachments(QStringList ids)
{
    // The rows go at once. Their blobs go once an account has confirmed the tombstones, and it is owed their deletion
    // (`OwedBlobs`). Their copies stay until then, because another device may yet bring the note back with its files.
    QStringList noteIDs;
    for (const QString& id : ids) {
        const Lookup<QString> noteID = db.liveNoteOfAttachment(id);
        if (noteID && !noteIDs.contains(*noteID))
            noteIDs += *noteID;
    }
    const auto deleteRow = [this](const QString& id) { return db.softDelete(Database::Table::attachments, id); };
    if (ids.isEmpty() || !finishWrite(db.transaction([&] { return std::ranges::all_of(ids, deleteRow); })))
        co_return;
    editedThroughItsFiles(noteIDs);
    reloadAttachments();
}

bool AppState::deleteAttachmentsWithNote(const QString& noteID)
{
    const Lookup<RecordMeta> note = db.localRecordMeta("note", noteID);
    return note && db.deleteAttachmentsWithNote(noteID, note->updated);
}

void AppState::editedThroughItsFiles(const QStringList& noteIDs)
{
    for (const QString& id : noteIDs) {
        if (auto row = notes.row(id))
            editNote(std::move(row->note));
    }
    flushNotePersist();
}

QCoro::Task<> AppState::settleAttachments(MergeReport report)
{
    for (const QString& id : report.removedAttachments)
        m_blobs.remove(id);
    const QPointer alive(this);
    co_await fetchMissingCopies();
    if (!alive)
        co_return;
    // Another device has added or removed a file, so the figures that this one shows are old.
    if (!report.arrivedAttachments.isEmpty() || !report.removedAttachments.isEmpty())
        co_await refreshCloudAccount();
}

QCoro::Task<> AppState::fetchMissingCopies()
{
    if (!m_cloud || !e2eeUnlocked() || std::exchange(m_cloud->fetchesCopies, true))
        co_return;
    const QPointer alive(this);
    const CloudConnection* const fetching = m_cloud.get();
    // The device that brings a file back may not have uploaded it yet, so the service is asked again later.
    for (const QString& id : db.liveAttachmentIDs().value_or(QStringList())) {
        if (m_blobs.contains(id) || m_cloud->fetchRetries.isWaiting(id, clock()))
            continue;
        const bool fetched = (co_await attachmentData(id)).has_value();
        if (!alive || m_cloud.get() != fetching)
            co_return;
        if (fetched)
            m_cloud->fetchRetries.succeeded(id);
        else
            m_cloud->fetchRetries.failed(id, clock());
    }
    m_cloud->fetchesCopies = false;
}

QCoro::Task<AttachmentResult> AppState::uploadBlob(QString id, QByteArray bytes)
{
    const auto masterKey = m_vault.masterKey();
    if (!m_cloud || !masterKey)
        co_return AttachmentResult::notAvailable;
    try {
        showQuota(co_await m_cloud->client.putBlob(m_cloud->token, id, CloudCrypto::sealFile(bytes, *masterKey, id)));
        co_return AttachmentResult::success;
    } catch (const CloudError& error) {
        if (!error.isOverQuota())
            co_return AttachmentResult::uploadFailed;
    }
    // The service knows better than the figures on show, which another device has made old.
    co_await refreshCloudAccount();
    co_return AttachmentResult::quotaExceeded;
}

QCoro::Task<std::optional<QByteArray>> AppState::downloadBlob(QString id)
{
    const auto masterKey = m_vault.masterKey();
    if (!m_cloud || !masterKey || !BlobCache::isPlainName(id))
        co_return std::nullopt;
    try {
        const QByteArray sealed = co_await m_cloud->client.getBlob(m_cloud->token, id);
        co_return CloudCrypto::openFile(sealed, *masterKey, id);
    } catch (const CloudError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> AppState::deleteBlob(QString id)
{
    if (!m_cloud)
        co_return false;
    // Such a name was never ours to upload, and the service has nothing under it.
    if (!BlobCache::isPlainName(id))
        co_return true;
    try {
        showQuota(co_await m_cloud->client.deleteBlob(m_cloud->token, id));
        co_return true;
    } catch (const CloudError& error) {
        co_return error.isNotFound();
    }
}

} // namespace penvar
