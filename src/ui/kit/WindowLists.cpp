#include "ui/kit/WindowLists.h"

#include "ui/kit/EventHook.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <string_view>

namespace penvar {

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

/// Asks the window manager to change what it keeps of a window that it manages.
void askWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 4> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::ranges::copy(data, message.data.data32);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

constexpr uint32_t fromAnApplication = 1;

void dropState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state)
{
    constexpr uint32_t remove = 0;
    askWindowManager(connection, window, atomNamed(connection, "_NET_WM_STATE"), {remove, state, 0, fromAnApplication});
}

/// Qt marks every modal window as modal for the window manager too, and a window switcher offers a modal window
/// whatever else it asks. Once the window manager has taken the window on, which it has when the window is first
/// activated, the mark is taken back; the modality within the program stays.
class ModalMarkRemover : public QObject {
public:
    ModalMarkRemover(QWidget& window, xcb_connection_t* connection)
        : QObject(&window)
        , m_connection(connection)
    {
        window.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            const auto& window = static_cast<QWidget&>(*watched);
            dropState(m_connection, xcb_window_t(window.winId()), atomNamed(m_connection, "_NET_WM_STATE_MODAL"));
        }
        return false;
    }

    xcb_connection_t* m_connection;
};

/// The connection to the X server, or nothing elsewhere: there is no such wish to make, since Wayland's compositors
/// decide for themselves and the offscreen platform lists nothing.
xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != "xcb")
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

/// The desktop number that stands for all of them.
constexpr uint32_t allDesktops = 0xFFFFFFFF;

} // namespace

void showOnEveryDesktop(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
        atomNamed(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_flush(connection);
    // What a window manager reads at the mapping may be the current desktop, which Qt is free to write there; so the
    // wish is made again once the window has been taken on.
    onEvent(&window, &window, {QEvent::WindowActivate}, [&window, connection](QEvent&) {
        askWindowManager(connection, xcb_window_t(window.winId()), atomNamed(connection, "_NET_WM_DESKTOP"),
            {allDesktops, fromAnApplication, 0, 0});
    });
}

void keepOutOfWindowLists(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const std::array states{
        atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR"), atomNamed(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Before the window is mapped its state is ours to write. Qt adds its own states to what it finds there, rather
    // than replacing them, when it maps the window.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()),
        atomNamed(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, states.size(), states.data());
    xcb_flush(connection);
    new ModalMarkRemover(window, connection);
}

} // namespace penvar
