#include "ui/editor/PreviewParser.h"

namespace penvar {

PreviewParser::PreviewParser(const PreviewRows& shown, std::function<void()> ready)
    : m_shown(shown)
    , m_ready(std::move(ready))
{
}

PreviewParser::~PreviewParser()
{
    if (m_thread)
        m_thread->wait();
}

void PreviewParser::parse(const QString& markdown)
{
    if (isBusy()) {
        m_waiting = markdown;
        return;
    }
    // From a copy of the shown rows only the blocks around the edit are parsed again.
    m_thread.reset(QThread::create([this, markdown] {
        m_rows = m_shown;
        m_change = m_rows.setMarkdown(markdown);
    }));
    const QThread* thread = m_thread.get();
    QObject::connect(thread, &QThread::finished, &m_context, [this, thread] { finish(thread); });
    m_thread->start();
}

void PreviewParser::finish(const QThread* thread)
{
    if (thread != m_thread.get())
        return;
    m_thread->wait();
    m_thread.reset();
    m_hasRows = true;
    m_ready();
}

void PreviewParser::take(const std::function<void(PreviewRows& rows, const Difference& change)>& swapIn)
{
    if (!m_hasRows)
        return;
    swapIn(m_rows, m_change);
    m_hasRows = false;
    if (m_waiting)
        parse(*std::exchange(m_waiting, {}));
}

} // namespace penvar
