/*
 * Answers from the platform's name alone, except on X11, where it asks the server for a running
 * compositing manager.
 */
#include "ui/kit/Compositing.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace penvar {

namespace {

/// A compositing manager owns the selection `_NET_WM_CM_S<screen>` for as long as it runs.
bool compositingManagerRuns(xcb_connection_t* connection)
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // With a DISPLAY of ":0.1" the screen is 1, and the selection's name ends in S1.
    xcb_parse_display(nullptr, &host, &display, &screen);
    free(host);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // The true argument keeps the server from creating the atom; a name nobody has interned gives
    // none, hence no manager.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, name.size(), name.constData()), nullptr);
    const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    // A failed request gives a null reply, which counts as no owner.
    const bool owned = owner && owner->owner != XCB_NONE;
    free(owner);
    return owned;
}

} // namespace

bool desktopBlendsWindows()
{
    if (QGuiApplication::platformName() != "xcb")
        return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && compositingManagerRuns(x11->connection());
}

} // namespace penvar
