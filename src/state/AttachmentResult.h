#pragma once

#include "model/Language.h"

namespace penvar {

enum class AttachmentResult { success, notAvailable, readFailed, uploadFailed, quotaExceeded };

/// What the user is told. Nothing for a success.
inline std::optional<QString> failureText(AttachmentResult result)
{
    using enum AttachmentResult;
    switch (result) {
    case success: return std::nullopt;
    case notAvailable: return loc("Nicht verfügbar (Cloud/E2EE erforderlich).", "Not available (cloud/E2EE required).");
    case readFailed: return loc("Datei konnte nicht gelesen werden.", "Could not read the file.");
    case uploadFailed: return loc("Upload fehlgeschlagen.", "Upload failed.");
    case quotaExceeded: return loc("Kontingent (50 MB) überschritten.", "Storage quota (50 MB) exceeded.");
    }
    Q_UNREACHABLE();
}

} // namespace penvar
