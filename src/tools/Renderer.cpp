/*
 * Draws widgets into PNG files from a temporary state and keeps a single verdict over all of them.
 * The constructor loads the state and ties the theme to it; each capture then shows the view, lets
 * the event loop run and passes the grabbed picture to report. Nothing sets the verdict back to
 * true after a failure.
 */
#include "tools/Renderer.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <QBuffer>
#include <QEventLoop>

namespace penvar {

namespace {

void runEventLoop(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// m_scratch reads m_options because the parameter has been moved from by then, which relies on
// m_options being declared first.
Renderer::Renderer(QString outputDir, Options options)
    : m_outputDir(std::move(outputDir))
    , m_options(std::move(options))
    , m_scratch(m_options.folderPrefix)
{
    QDir().mkpath(m_outputDir);
    state().loadOrSeed();
    m_succeeded = state().alerts().isEmpty();
    if (!m_succeeded)
        printLine("FAILED to set up a temporary store");
    watch(
        &state(), [this] { return state().theme(); }, setTheme);
}

void Renderer::capture(const QString& name, QSize size, QWidget& view, const std::function<void()>& prepare)
{
    flushObservers();
    view.setFixedSize(size);
    view.show();
    if (prepare) {
        // A zero wait lets pending events such as the layout run before prepare touches the view.
        runEventLoop({});
        prepare();
    }
    runEventLoop(m_options.wait);
    report(name, QDir(m_outputDir).filePath(name + ".png"), view.grab());
    view.hide();
}

void Renderer::capture(const QString& name, QSize size, View view)
{
    // Owns the widget until the picture is written, then deletes it.
    const std::unique_ptr<QWidget> owned(view.widget());
    capture(name, size, *owned);
}

void Renderer::report(const QString& name, const QString& path, const QPixmap& picture)
{
    const auto fail = [&](const QString& reason) {
        printLine("FAILED " + name + " (" + reason + ")");
        m_succeeded = false;
    };
    // The picture is encoded in memory first, so a failed encoding never touches the file.
    QBuffer png;
    if (picture.isNull())
        return fail("no bitmap");
    if (!picture.save(&png, "PNG"))
        return fail("no png");
    if (!Files::write(path, png.data()))
        return fail("cannot write " + path);

    switch (m_options.line) {
    case Line::name: return printLine("rendered " + name);
    case Line::nameAndPath: return printLine("rendered " + name + " -> " + path);
    case Line::fileName: return printLine("rendered " + name + ".png");
    }
}

View onCanvas(View section)
{
    return column({.padding = 28, .align = Align::fill}, section).background(&Theme::canvas);
}

} // namespace penvar
