#pragma once

#include "ui/kit/View.h"

namespace penvar {

/// A password or passphrase that is typed twice, and the rows of a form that ask for it.
/// The fields are named "password" and "repetition".
class NewPassword {
public:
    struct Wording {
        Caption caption;
        Caption repeatCaption;
        Caption mismatch;
        /// Whether the strength meter is shown. Its words speak of passwords, so the passphrase sheets go without it.
        bool rated = true;
    };

    const QString& text() const { return m_text(); }
    bool isLongEnough() const;
    bool isConfirmed() const { return isLongEnough() && m_text() == m_repetition(); }

    /// While it is not `choosing`, only the first field is shown: the password is one that the user has already.
    View rows(const Wording& wording, Bound<bool> choosing = true);
    View passphraseRows(Caption caption);

private:
    View strengthBar();

    Observed<QString> m_text;
    Observed<QString> m_repetition;
};

} // namespace penvar
