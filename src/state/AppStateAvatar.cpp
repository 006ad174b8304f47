#include "state/AppState.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace penvar {

namespace {

constexpr auto blobID = "profile-avatar";
constexpr auto cacheName = "profile-avatar.jpg";
constexpr int longestSide = 512;
constexpr int jpegQuality = 85;

/// Upright, scaled down and on white, since JPEG knows no transparency. Empty when the file is no picture.
QByteArray avatarJpeg(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    if (std::max(picture.width(), picture.height()) > longestSide)
        picture = picture.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(opaque.rect(), picture);
    QBuffer jpeg;
    return opaque.save(&jpeg, "JPEG", jpegQuality) ? jpeg.data() : QByteArray();
}

} // namespace

QCoro::Task<AttachmentResult> AppState::setProfilePicture(QString path)
{
    const QByteArray jpeg = avatarJpeg(path);
    if (jpeg.isEmpty())
        co_return AttachmentResult::readFailed;
    const AttachmentResult result = co_await uploadBlob(blobID, jpeg);
    if (result == AttachmentResult::success)
        keepAvatar(jpeg);
    co_return result;
}

QCoro::Task<> AppState::refreshAvatar()
{
    if (const auto jpeg = co_await downloadBlob(blobID))
        keepAvatar(*jpeg);
}

void AppState::keepAvatar(const QByteArray& jpeg)
{
    avatarImage = QImage::fromData(jpeg, "JPEG");
    m_blobs.write(cacheName, jpeg);
}

void AppState::loadAvatarFromCache()
{
    if (const auto jpeg = m_blobs.read(cacheName))
        avatarImage = QImage::fromData(*jpeg, "JPEG");
}

void AppState::clearAvatar()
{
    avatarImage = QImage();
    m_blobs.remove(cacheName);
}

} // namespace penvar
