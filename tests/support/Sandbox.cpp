#include "support/Sandbox.h"

#include <ctime>

namespace penvar {

Sandbox::Sandbox()
{
    const QByteArray home = m_home.path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_RUNTIME_DIR", home);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_CURRENT_DESKTOP", "DISPLAY",
             "WAYLAND_DISPLAY", "PENVAR_CLOUD_URL", "PENVAR_OWNER_EMAIL"})
        qunsetenv(name);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/no-bus");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("no_proxy", "*");
    // A zone with summer time, so that faults around the clock change show.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

} // namespace penvar
