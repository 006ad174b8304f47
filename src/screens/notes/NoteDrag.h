#pragma once

#include <QMimeData>

#include <optional>

/// What a dragged note card carries. It is no text, so that no text field takes the note's id for words to insert.
namespace penvar::NoteDrag {

/// The payload of a drag of the note's card.
QMimeData* payload(const QString& noteID);

/// The note of a dragged card; nothing for anything else that is dragged.
std::optional<QString> noteID(const QMimeData& data);

} // namespace penvar::NoteDrag
