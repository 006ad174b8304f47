#pragma once

#include "screens/settings/WaitingSheet.h"

namespace penvar {

class AppState;

/// Connects a CalDAV account. Closing the sheet does not stop a connection that is under way.
class AddAccountSheet : public WaitingSheet {
public:
    explicit AddAccountSheet(AppState& state);

private:
    View form();
    bool canConnect() const;

    Observed<QString> m_server;
    Observed<QString> m_username;
    Observed<QString> m_password;
    Observed<QString> m_label;
};

} // namespace penvar
