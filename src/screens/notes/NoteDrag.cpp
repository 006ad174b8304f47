/*
 * Packs a note's id into drag data as UTF-8 under a private MIME type, and reads it back only when
 * that type is present.
 */
#include "screens/notes/NoteDrag.h"

namespace penvar::NoteDrag {

namespace {

constexpr auto mimeType = "application/x-penvar-note-id";

} // namespace

QMimeData* payload(const QString& noteID)
{
    auto* data = new QMimeData;
    data->setData(mimeType, noteID.toUtf8());
    return data;
}

std::optional<QString> noteID(const QMimeData& data)
{
    if (!data.hasFormat(mimeType))
        return std::nullopt;
    return QString::fromUtf8(data.data(mimeType));
}

} // namespace penvar::NoteDrag
