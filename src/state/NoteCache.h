#pragma once

#include "platform/Observed.h"
#include "store/Database.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <ranges>
#include <unordered_set>

namespace penvar {

/// The live notes in list order, with what is derived from them.
///
/// Each query depends on no more than it must, so that typing into a note wakes only those who have read that note
/// or all of them. Pointers and references last until the next change; keep ids instead.
class NoteCache {
public:
    // These depend on which notes there are, on their order and on their notebooks, but on no text.
    qsizetype size() const;
    bool contains(const QString& id) const;
    /// Empty when there are no notes.
    QString firstID() const;
    /// The notes of one notebook, or all.
    QStringList ids(const std::optional<QString>& notebookID = std::nullopt) const;
    qsizetype count(const QString& notebookID) const;
    /// Also depends on the tags, as of the last `scanTags`.
    QStringList idsTagged(const QString& tag) const;

    // These depend on the one note alone.
    const Note* find(const QString& id) const;
    QString excerpt(const QString& id) const;
    TaskProgress taskProgress(const QString& id) const;

    /// A range of `const Note&` that depends on everything: for searching and exporting.
    auto all() const
    {
        m_listing.track();
        m_anyEdit.track();
        return m_entries | std::views::transform([](const auto& entry) -> const Note& { return entry->note; });
    }

    /// For as long as `owner` lives, calls `listener` at once with the id of each note that changes in place.
    void onEdited(QObject* owner, std::function<void(const QString& id)> listener) const;

    // Changes to the memory alone. `AppState` makes them, beside its writes to the store.
    std::optional<NoteRow> row(const QString& id) const;
    /// Takes rows in list order. Notes that have not changed keep their derived values and wake nobody.
    void assign(QList<NoteRow> rows);
    /// Replaces the note with the same id, if there is one.
    void update(Note note);
    void insert(NoteRow row);
    void remove(const QString& id);
    /// Gives the notes the positions 0, 1, 2 and so on.
    void setOrder(const QStringList& ids);
    /// Scans the notes that have changed since the last call, and gives all tags in use, sorted.
    QStringList scanTags();

private:
    struct Entry : NoteRow {
        QStringList scannedTags;
        std::optional<QString> excerpt;
        std::optional<TaskProgress> progress;
        Observable changes;
    };

    struct Listener {
        QPointer<QObject> owner;
        std::function<void(const QString&)> call;
    };

    Entry* observe(const QString& id) const;
    std::unique_ptr<Entry> enroll(NoteRow row);
    void withdraw(Entry& entry);
    void setTags(Entry& entry, QStringList tags);
    QStringList idsWhere(const std::function<bool(const Entry&)>& matches) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    QHash<QString, Entry*> m_byID;
    QHash<QString, qsizetype> m_notebookSizes;
    QHash<QString, qsizetype> m_tagUses;
    std::unordered_set<Entry*> m_unscanned;

    Observable m_listing;
    Observable m_tagging;
    Observable m_anyEdit;
    mutable QList<Listener> m_listeners;
};

} // namespace penvar
