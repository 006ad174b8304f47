#pragma once

#include "model/Note.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>

namespace penvar {

class Database;

/// Writes one note at a time into the store on a thread of its own, through a connection of its own, so that a large
/// note goes to the disk while the window goes on. Whatever else writes to the store waits for it first.
class NoteWriter {
public:
    /// Whether the note was written, and is on the disk.
    using Done = std::function<void(bool written)>;

    explicit NoteWriter(QString storePath);
    /// Waits for the write under way, but tells no one of it.
    ~NoteWriter();

    bool isBusy() const { return m_thread != nullptr; }
    /// Starts to write the note, once the write under way has ended. `done` is called on this thread.
    void write(const Note& note, qint64 position, Done done);
    /// Lets the write under way end, and calls its `done`.
    void wait();

private:
    void finish(const QThread* thread);

    QString m_path;
    /// Opened on the first write, and used by one thread at a time.
    std::unique_ptr<Database> m_store;
    std::unique_ptr<QThread> m_thread;
    bool m_written = false;
    Done m_done;
    QObject m_context;
};

} // namespace penvar
