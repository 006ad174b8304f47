#pragma once

#include "screens/settings/NewPassword.h"
#include "screens/settings/WaitingSheet.h"

namespace penvar {

class AppState;

/// Signs in to the sync service, or registers with it. Closing the sheet gives up a request that is under way.
class CloudAccountSheet : public WaitingSheet {
public:
    explicit CloudAccountSheet(AppState& state);
    ~CloudAccountSheet() override;

private:
    View form();
    bool canSubmit() const;
    void submit();
    void storeNames();

    AppState& m_state;
    Observed<bool> m_isRegister;
    Observed<QString> m_firstName;
    Observed<QString> m_lastName;
    Observed<QString> m_email;
    NewPassword m_password;
};

} // namespace penvar
