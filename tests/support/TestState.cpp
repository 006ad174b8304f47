/*
 * Builds an AppState over a temporary folder, can restart it there, and makes its store refuse
 * writes or fill up with generated notes. The folder, secrets and defaults belong to TestState and
 * outlive each restart. Preparation steps go through require, so a failed one throws.
 */
#include "support/TestState.h"

#include <stdexcept>

namespace penvar {

namespace {

void require(bool worked)
{
    if (!worked)
        throw std::runtime_error("the test's store could not be prepared");
}

} // namespace

TestState::TestState(Start start)
{
    restart(start);
}

void TestState::restart(Start start)
{
    // The old state has to be gone before the new one opens the same folder; the assignment alone
    // would build the new one first.
    m_state.reset();
    // The clock reads `now` at each call, so a test can set or clear it while the state runs.
    m_state = std::make_unique<AppState>(
        folder.path(), secrets, defaults, [this] { return now.value_or(systemTime()); }, deadlines);
    if (start == Start::loaded)
        m_state->loadOrSeed();
}

void TestState::setStoreWritable(bool writable)
{
    require(m_state->db.exec(writable ? "PRAGMA query_only=OFF" : "PRAGMA query_only=ON"));
}

void TestState::failOn(const std::string& statements)
{
    // A temporary trigger belongs to this database connection and is gone once the connection
    // closes. The statement text is also the trigger's name, so asking for the same one twice
    // throws.
    require(m_state->db.exec("CREATE TEMP TRIGGER \"" + statements + "\" BEFORE " + statements
        + " BEGIN SELECT RAISE(FAIL, 'refused by the test'); END"));
}

QString sampleBody(int index, qsizetype size)
{
    // Index 1234 gives the title "Notiz 1234" and the hashtag "#thema234".
    QString body = QString("# Notiz %1\n\nGedanken zu #thema%2, kurz festgehalten.\n\n").arg(index).arg(index % 500);
    for (int section = 1; body.size() < size; ++section) {
        body += QString("## Abschnitt %1\n\nEin Absatz mit **fettem** und *kursivem* Text, etwas `Code` und genug "
                        "weiteren Worten, um eine Zeile zu füllen.\n\n- [x] Erledigt\n- [ ] Noch offen\n\n")
                    .arg(section);
    }
    // The loop stops only at `size` characters or more, so there is always enough to cut.
    return body.first(size);
}

void fillWithNotes(Database& db, int count, qsizetype bodySize)
{
    constexpr Timestamp firstWritten = 1'750'000'000;
    const QList<Notebook> notebooks = SeedData::notebooks();
    require(db.transaction([&] {
        bool written = std::ranges::all_of(notebooks, std::bind_front(&Database::upsertNotebook, &db));
        for (int index = 0; written && index < count; ++index) {
            // Notes go round the notebooks in turn: with four of them, note-5 lands in the second.
            // Each is one second newer than the one before.
            const Note note{.id = QString("note-%1").arg(index),
                .title = QString("Notiz %1").arg(index),
                .notebookID = notebooks[index % notebooks.size()].id,
                .created = firstWritten + index,
                .updated = firstWritten + index,
                .body = sampleBody(index, bodySize)};
            written = db.upsertNote(note, index);
        }
        return written;
    }));
}

} // namespace penvar
