#pragma once

#include "ui/editor/PreviewPage.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace penvar {

/// Parses the text of a preview into rows on a thread of its own, so that typing in a large note never waits for it.
///
/// It parses against the rows that the page shows, which must not change while it is busy: from `parse` until the
/// new rows have been taken. Text that comes meanwhile waits, and only the newest is parsed next. Rows of an older text
/// are never handed over.
class PreviewParser {
public:
    /// `ready` is called on this thread when new rows wait to be taken.
    PreviewParser(const PreviewPage& page, std::function<void()> ready);
    ~PreviewParser();

    bool isBusy() const { return m_isWanted || m_waiting || m_hasRows; }
    void parse(const QString& markdown);
    /// Forgets every text that it was given, so that the page may change at once. A parse under way goes on aside.
    void drop();
    bool hasRows() const { return m_hasRows; }
    /// Hands the new rows, and which of the shown ones they change, to `swapIn`, which must swap them with the shown.
    void take(const std::function<void(PreviewRows& rows, const Difference& change)>& swapIn);

private:
    void start(const QString& markdown);
    void finish(const QThread* thread);

    const PreviewPage& m_page;
    std::function<void()> m_ready;
    /// The newest rows, until they are swapped with the shown.
    PreviewRows m_rows;
    Difference m_change;
    bool m_hasRows = false;
    /// Whether the rows that the thread parses will be handed over.
    bool m_isWanted = false;
    std::optional<QString> m_waiting;
    std::unique_ptr<QThread> m_thread;
    QObject m_context;
};

} // namespace penvar
