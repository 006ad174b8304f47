#pragma once

#include "model/Language.h"
#include "platform/Files.h"

namespace penvar {

enum class AttachmentResult { success, notAvailable, readFailed, tooLarge, uploadFailed, quotaExceeded };

/// What the user is told about the file at `path`, which may be no larger than `limit`. Nothing for a success.
inline std::optional<Wording> failureText(AttachmentResult result, const QString& path, qint64 limit)
{
    using enum AttachmentResult;
    switch (result) {
    case success: return std::nullopt;
    case notAvailable:
        return Wording{"Nicht verfügbar (Cloud/E2EE erforderlich).", "Not available (cloud/E2EE required)."};
    case readFailed: return Wording{"Datei konnte nicht gelesen werden.", "Could not read the file."};
    case tooLarge:
        return Wording{"Diese Datei ist zu groß (mehr als %1):\n%2", "This file is too large (over %1):\n%2"}
            .arg(Files::megabytes(limit))
            .arg(path);
    case uploadFailed: return Wording{"Upload fehlgeschlagen.", "Upload failed."};
    case quotaExceeded: return Wording{"Kontingent (50 MB) überschritten.", "Storage quota (50 MB) exceeded."};
    }
    Q_UNREACHABLE();
}

} // namespace penvar
