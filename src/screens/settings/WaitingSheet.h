#pragma once

#include "ui/kit/View.h"

#include <QCoroTask>

namespace penvar {

/// A sheet whose primary button has to wait for a server or for the keyring.
class WaitingSheet : public QWidget {
protected:
    /// Named "submit". While the sheet waits it is disabled and says so.
    View submitButton(
        Caption title, Bound<bool> ready, Action action, Caption waitingTitle = {"Bitte warten …", "Please wait …"});

    /// Closes the sheet when the work is done, or shows the failure that it gives. If the sheet has been closed by
    /// then, nothing happens.
    QCoro::Task<> closeAfter(QCoro::Task<std::optional<Wording>> work, Action onSuccess = {});

    /// Empty while there is nothing to show.
    Observed<Wording> m_error;

private:
    Observed<bool> m_working;
};

/// The rows of an account sheet, which stand closer together than those of an editor.
View formRows(const Views& rows);
/// A muted paragraph.
View hintText(Caption text);

} // namespace penvar
