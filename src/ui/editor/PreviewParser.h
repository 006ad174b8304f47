#pragma once

#include "ui/editor/PreviewRow.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace penvar {

/// Parses the text of a preview into rows on a thread of its own, so that typing in a large note never waits for it.
///
/// It parses against the rows that the preview shows, which must not change while it is busy: from `parse` until the
/// new rows have been taken. Text that comes meanwhile waits, and only the newest is parsed next.
class PreviewParser {
public:
    /// `ready` is called on this thread when new rows wait to be taken.
    PreviewParser(const PreviewRows& shown, std::function<void()> ready);
    ~PreviewParser();

    bool isBusy() const { return m_thread != nullptr || m_hasRows; }
    void parse(const QString& markdown);
    bool hasRows() const { return m_hasRows; }
    /// Hands the new rows, and which of the shown ones they change, to `swapIn`, which must swap them with the shown.
    void take(const std::function<void(PreviewRows& rows, const Difference& change)>& swapIn);

private:
    void finish(const QThread* thread);

    const PreviewRows& m_shown;
    std::function<void()> m_ready;
    /// The newest rows, until they are swapped with the shown.
    PreviewRows m_rows;
    Difference m_change;
    bool m_hasRows = false;
    std::optional<QString> m_waiting;
    std::unique_ptr<QThread> m_thread;
    QObject m_context;
};

} // namespace penvar
