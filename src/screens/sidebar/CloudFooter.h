#pragma once

#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The foot of the sidebar: the cloud account's chip with its menu, and the storage that the account uses.
class CloudFooter : public QWidget {
public:
    explicit CloudFooter(AppState& state);

private:
    bool isSignedIn() const;
    QString displayName() const;
    QString subtitle() const;

    View accountChip();
    View avatar();
    View storageLine();

    void showAccountMenu();
    void pickProfilePicture();

    AppState& m_state;
    QWidget* m_chip = nullptr;
};

} // namespace penvar
