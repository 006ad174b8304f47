#pragma once

#include "model/Language.h"

namespace penvar {

enum class AttachmentResult { success, notAvailable, readFailed, tooLarge, uploadFailed, quotaExceeded };

/// What the user is told about the file at `path`. Nothing for a success.
inline std::optional<Wording> failureText(AttachmentResult result, const QString& path)
{
    using enum AttachmentResult;
    switch (result) {
    case success: return std::nullopt;
    case notAvailable:
        return Wording{"Nicht verfügbar (Cloud/E2EE erforderlich).", "Not available (cloud/E2EE required)."};
    case readFailed: return Wording{"Datei konnte nicht gelesen werden.", "Could not read the file."};
    case tooLarge: return Wording{"Diese Datei ist zu groß:\n%1", "This file is too large:\n%1"}.arg(path);
    case uploadFailed: return Wording{"Upload fehlgeschlagen.", "Upload failed."};
    case quotaExceeded: return Wording{"Kontingent (50 MB) überschritten.", "Storage quota (50 MB) exceeded."};
    }
    Q_UNREACHABLE();
}

} // namespace penvar
