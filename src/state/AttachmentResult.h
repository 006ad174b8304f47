#pragma once

#include "model/Language.h"

namespace penvar {

enum class AttachmentResult { success, notAvailable, readFailed, uploadFailed, quotaExceeded };

/// What the user is told. Nothing for a success.
inline std::optional<Wording> failureText(AttachmentResult result)
{
    using enum AttachmentResult;
    switch (result) {
    case success: return std::nullopt;
    case notAvailable:
        return Wording{"Nicht verfügbar (Cloud/E2EE erforderlich).", "Not available (cloud/E2EE required)."};
    case readFailed: return Wording{"Datei konnte nicht gelesen werden.", "Could not read the file."};
    case uploadFailed: return Wording{"Upload fehlgeschlagen.", "Upload failed."};
    case quotaExceeded: return Wording{"Kontingent (50 MB) überschritten.", "Storage quota (50 MB) exceeded."};
    }
    Q_UNREACHABLE();
}

} // namespace penvar
