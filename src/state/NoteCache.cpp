/*
 * Owns the notes as entries in a vector kept in list order, beside an index by id, note counts per
 * notebook and use counts per tag. `enroll` and `withdraw` keep those indexes in step, while their
 * callers move the entry into or out of the vector. Excerpt and task progress are worked out on
 * first reading and dropped when body or tags change. Tags lag behind: a changed note waits in
 * `m_unscanned` until `scanTags`. Readers track, and changes notify, the listing, the tagging or
 * the single entry.
 */
#include "state/NoteCache.h"

#include "platform/Text.h"

#include <algorithm>

namespace penvar {

namespace {

constexpr auto inListOrder = [](const auto& a, const auto& b) { return a->precedes(*b); };

} // namespace

qsizetype NoteCache::size() const
{
    m_listing.track();
    return std::ssize(m_entries);
}

bool NoteCache::contains(const QString& id) const
{
    m_listing.track();
    return m_byID.contains(id);
}

QString NoteCache::firstID() const
{
    return size() == 0 ? QString() : m_entries.front()->note.id;
}

QStringList NoteCache::ids(const std::optional<QString>& notebookID) const
{
    return idsWhere([&](const Entry& entry) { return !notebookID || entry.note.notebookID == *notebookID; });
}

qsizetype NoteCache::count(const QString& notebookID) const
{
    m_listing.track();
    // An unknown notebook gives 0, the same as one whose last note has left and whose count stays
    // in the hash.
    return m_notebookSizes.value(notebookID);
}

QStringList NoteCache::idsTagged(const QString& tag) const
{
    m_tagging.track();
    // Uses the scanned tags, so an edited note is still found under its old ones until the next
    // `scanTags`.
    return idsWhere([&](const Entry& entry) { return entry.scannedTags.contains(tag); });
}

QStringList NoteCache::idsWhere(const std::function<bool(const Entry&)>& matches) const
{
    m_listing.track();
    QStringList ids;
    for (const auto& entry : m_entries) {
        if (matches(*entry))
            ids.append(entry->note.id);
    }
    return ids;
}

NoteCache::Entry* NoteCache::observe(const QString& id) const
{
    // Without an entry the caller depends on the listing instead, and so is woken when a note with
    // this id is added.
    Entry* entry = m_byID.value(id);
    (entry ? entry->changes : m_listing).track();
    return entry;
}

const Note* NoteCache::find(const QString& id) const
{
    const Entry* entry = observe(id);
    return entry ? &entry->note : nullptr;
}

QString NoteCache::excerpt(const QString& id) const
{
    Entry* entry = observe(id);
    // Can be filled in from a const method because the index holds pointers to mutable entries.
    if (entry && !entry->excerpt)
        entry->excerpt = entry->note.excerpt();
    return entry ? *entry->excerpt : QString();
}

TaskProgress NoteCache::taskProgress(const QString& id) const
{
    Entry* entry = observe(id);
    if (entry && !entry->progress)
        entry->progress = entry->note.taskProgress();
    return entry ? *entry->progress : TaskProgress();
}

void NoteCache::onEdited(QObject* owner, std::function<void(const QString& id)> listener) const
{
    // Listeners whose owner is gone are cleared out at the next registration. Until then `update`
    // skips them.
    m_listeners.removeIf([](const Listener& known) { return !known.owner; });
    m_listeners.append({owner, std::move(listener)});
}

std::optional<NoteRow> NoteCache::row(const QString& id) const
{
    const Entry* entry = m_byID.value(id);
    return entry ? std::optional<NoteRow>(*entry) : std::nullopt;
}

void NoteCache::assign(QList<NoteRow> rows)
{
    const auto idOfEntry = [](const auto& entry) -> const QString& { return entry->note.id; };
    const auto idOfRow = [](const NoteRow& row) -> const QString& { return row.note.id; };
    // Compares ids and their order alone, and must do so before the entries are moved out below.
    const bool sameListing = std::ranges::equal(m_entries, rows, {}, idOfEntry, idOfRow);

    // The old entries are parked by id. Those that come back keep their address, so the pointers
    // in `m_byID` and `m_unscanned` stay valid, and what remains in the map at the end has been
    // removed.
    std::unordered_map<QString, std::unique_ptr<Entry>> previous;
    for (auto& entry : std::exchange(m_entries, {}))
        previous[entry->note.id] = std::move(entry);

    QList<Note> edited;
    m_entries.reserve(rows.size());
    m_byID.reserve(rows.size());
    for (NoteRow& row : rows) {
        auto known = previous.extract(row.note.id);
        if (!known) {
            m_entries.push_back(enroll(std::move(row)));
            continue;
        }
        known.mapped()->position = row.position;
        // Edits wait until the list is complete, because `update` calls listeners, and these may
        // read the cache.
        if (known.mapped()->note != row.note)
            edited.append(std::move(row.note));
        m_entries.push_back(std::move(known.mapped()));
    }
    for (const auto& [id, entry] : previous)
        withdraw(*entry);

    // A note that merely moved to another notebook leaves the listing equal here. `update`
    // notifies for it.
    if (!sameListing)
        m_listing.notify();
    for (Note& note : edited)
        update(std::move(note));
}

void NoteCache::update(Note note)
{
    Entry* entry = m_byID.value(note.id);
    if (!entry)
        return;
    // The counts are moved while the entry still holds the old notebook.
    if (note.notebookID != entry->note.notebookID) {
        --m_notebookSizes[entry->note.notebookID];
        ++m_notebookSizes[note.notebookID];
        m_listing.notify();
    }
    // Asks whether both bodies share their storage, which spares comparing long texts. An equal
    // body in separate storage merely has its values derived again.
    if (!note.body.isSharedWith(entry->note.body) || note.tags != entry->note.tags) {
        entry->excerpt.reset();
        entry->progress.reset();
        m_unscanned.insert(entry);
    }
    // Copied because the note is moved from on the next line, and the listeners still need its id.
    const QString id = note.id;
    entry->note = std::move(note);

    entry->changes.notify();
    m_anyEdit.notify();
    // Iterates over a copy, so a listener may register another one meanwhile.
    for (const QList<Listener> listeners = m_listeners; const Listener& listener : listeners) {
        if (listener.owner)
            listener.call(id);
    }
}

void NoteCache::insert(NoteRow row)
{
    // A note with the same id is replaced. Left in place, it would stay in the vector while the
    // index pointed to the new one.
    remove(row.note.id);
    auto entry = enroll(std::move(row));
    const auto place = std::ranges::upper_bound(m_entries, entry, inListOrder);
    m_entries.insert(place, std::move(entry));
    m_listing.notify();
}

void NoteCache::remove(const QString& id)
{
    Entry* entry = m_byID.value(id);
    if (!entry)
        return;
    withdraw(*entry);
    // Erasing destroys the entry, so `withdraw` has to come before it.
    m_entries.erase(std::ranges::find(m_entries, entry, &std::unique_ptr<Entry>::get));
    m_listing.notify();
}

void NoteCache::setOrder(const QStringList& ids)
{
    // Unknown ids are skipped but use up their position: of A, X and B with X unknown, A gets 0
    // and B gets 2. Notes that are not named keep the position they had.
    for (qsizetype position = 0; position < ids.size(); ++position) {
        if (Entry* entry = m_byID.value(ids[position]))
            entry->position = position;
    }
    std::ranges::stable_sort(m_entries, inListOrder);
    m_listing.notify();
}

QStringList NoteCache::scanTags()
{
    for (Entry* entry : std::exchange(m_unscanned, {}))
        setTags(*entry, entry->note.allTags());
    QStringList tags = m_tagUses.keys();
    std::ranges::sort(tags, Text::precedes);
    return tags;
}

// The indexes hold plain pointers, so the caller must keep the returned entry alive until
// `withdraw`. Moving the `unique_ptr` does not change the address.
std::unique_ptr<NoteCache::Entry> NoteCache::enroll(NoteRow row)
{
    auto entry = std::make_unique<Entry>(std::move(row));
    m_byID.insert(entry->note.id, entry.get());
    ++m_notebookSizes[entry->note.notebookID];
    m_unscanned.insert(entry.get());
    return entry;
}

void NoteCache::withdraw(Entry& entry)
{
    m_byID.remove(entry.note.id);
    --m_notebookSizes[entry.note.notebookID];
    m_unscanned.erase(&entry);
    setTags(entry, {});
    // Wakes the readers of this note last, when a lookup by id no longer finds it.
    entry.changes.notify();
}

void NoteCache::setTags(Entry& entry, QStringList tags)
{
    if (tags == entry.scannedTags)
        return;
    // New tags are counted before the old ones are released. A tag in both lists with one use goes
    // from 1 to 2 and back to 1, and is never removed in between.
    for (const QString& tag : std::as_const(tags))
        ++m_tagUses[tag];
    for (const QString& tag : std::as_const(entry.scannedTags)) {
        if (--m_tagUses[tag] == 0)
            m_tagUses.remove(tag);
    }
    entry.scannedTags = std::move(tags);
    m_tagging.notify();
}

} // namespace penvar
