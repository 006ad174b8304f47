#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "state/AppState.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace penvar {

namespace {

constexpr auto blobID = "profile-avatar";
constexpr auto cacheName = "profile-avatar.jpg";
constexpr int longestSide = 512;
constexpr int jpegQuality = 85;

/// Decoding a picture at its full size may take more memory than Qt allows by default. The readers that can decode at
/// the smaller size (JPEG, PNG) never need it; the others may take up to this much for a moment.
constexpr int fullSizeMegabytes = 1024;

/// Sets Qt's limit for decoding pictures for as long as it lives. Qt keeps one limit for the whole program.
class AllocationLimit {
public:
    explicit AllocationLimit(int megabytes)
        : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_previous;
};

/// Upright, scaled down and on white, since JPEG knows no transparency. Empty when the bytes are no picture. The
/// extension helps with the few formats that the content alone does not tell.
QByteArray avatarJpeg(const QByteArray& file, const QString& extension)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, extension.toLatin1());
    reader.setAutoTransform(true);
    // Decoded at the size that is kept, so that a photo of any size is taken.
    const QSize stored = reader.size();
    if (stored.isValid() && std::max(stored.width(), stored.height()) > longestSide)
        reader.setScaledSize(stored.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    const AllocationLimit limit(fullSizeMegabytes);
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
    const Files::Content file = Files::read(path, FileLimits::picture);
    if (file.tooLarge)
        co_return AttachmentResult::tooLarge;
    const QByteArray jpeg = file.bytes ? avatarJpeg(*file.bytes, QFileInfo(path).suffix().toLower()) : QByteArray();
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
