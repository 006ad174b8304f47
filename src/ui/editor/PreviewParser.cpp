#include "ui/editor/PreviewParser.h"

namespace penvar {

PreviewParser::PreviewParser(const PreviewPage& page, std::function<void()> ready)
    : m_page(page)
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
    if (m_thread || m_hasRows)
        m_waiting = markdown;
    else
        start(markdown);
}

void PreviewParser::drop()
{
    m_isWanted = false;
    m_hasRows = false;
    m_waiting.reset();
}

void PreviewParser::start(const QString& markdown)
{
    m_isWanted = true;
    // From a copy of the shown rows only the blocks around the edit are parsed again.
    m_thread.reset(QThread::create([this, shown = m_page.allRows(), markdown] {
        m_rows = *shown;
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
    // Rows of a text that a newer one has followed are not wanted.
    if (m_waiting) {
        start(*std::exchange(m_waiting, {}));
    } else if (std::exchange(m_isWanted, false)) {
        m_hasRows = true;
        m_ready();
    }
}

void PreviewParser::take(const std::function<void(PreviewRows& rows, const Difference& change)>& swapIn)
{
    if (!std::exchange(m_hasRows, false))
        return;
    if (m_waiting)
        start(*std::exchange(m_waiting, {}));
    else
        swapIn(m_rows, m_change);
}

} // namespace penvar
