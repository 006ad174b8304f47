#include "store/NoteWriter.h"

#include "store/Database.h"

namespace penvar {

NoteWriter::NoteWriter(QString storePath)
    : m_path(std::move(storePath))
{
}

NoteWriter::~NoteWriter()
{
    m_done = {};
    if (m_thread)
        m_thread->wait();
}

void NoteWriter::write(const Note& note, qint64 position, Done done)
{
    wait();
    m_done = std::move(done);
    m_thread.reset(QThread::create([this, note, position] {
        if (!m_store)
            m_store = std::make_unique<Database>(m_path);
        m_written = m_store->isOpen() && m_store->upsertNote(note, position);
    }));
    const QThread* thread = m_thread.get();
    QObject::connect(thread, &QThread::finished, &m_context, [this, thread] { finish(thread); });
    m_thread->start();
}

void NoteWriter::wait()
{
    finish(m_thread.get());
}

/// The signal that a thread has finished can come after another write has begun, and then is not for it.
void NoteWriter::finish(const QThread* thread)
{
    if (!thread || thread != m_thread.get())
        return;
    m_thread->wait();
    m_thread.reset();
    if (const Done done = std::exchange(m_done, {}))
        done(m_written);
}

} // namespace penvar
