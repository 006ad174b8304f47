#pragma once

#include <QTemporaryDir>

namespace penvar {

/// Cuts the process and its children off from the real home folder, keychain and display, and fixes the time zone.
/// Make it before the application object.
class Sandbox {
public:
    Sandbox();

private:
    QTemporaryDir m_home;
};

} // namespace penvar
