/*
 * Supplies the German first-run content and the rules for naming notebooks. The note bodies are
 * raw Markdown strings, which notes() joins with titles, tags and times counted back from the
 * current day. The lists are built from literals on each call, so callers share nothing and may
 * change what they get. What ties the lists together is the notebook id: notes() repeats the ids
 * that notebooks() defines, and notebookID() searches that same list by name.
 */
#include "store/SeedData.h"

#include "platform/Dates.h"
#include "platform/Text.h"

namespace penvar::SeedData {

namespace {

// The text starts right after the opening bracket, so the heading is the first line of the note. A
// raw string ends at the first closing bracket that is followed by a double quote, so no body may
// contain that pair; the code sample below has the two the other way round.
constexpr auto weeklyNote = R"(# Wochennotiz – KW 28

Fokus dieser Woche: den **Editor** fertigstellen und die *Synchronisation* vorbereiten.

## Ziele

- [x] Markdown-Parser evaluieren
- [x] Split-View-Layout bauen
- [ ] Offline-Sync skizzieren
- [ ] Theme-Umschalter testen

## Architektur

Alles liegt lokal in einer einzigen `SQLite`-Datei — die Cloud ist nur ein Spiegel davon.

> Kein Lock-in. Der Nutzer besitzt seine Daten — immer.

### Beispiel

```js
const notiz = await speicher.lade("kw-28");
vorschau.zeige(notiz.text);
```

Mehr dazu im [Konzeptpapier](#).

---

Bitte bis Freitag Feedback geben, **@Mara**.
)";

// The one body with a numbered list and a table.
constexpr auto roadmap = R"(# Roadmap – Q3

Drei Schwerpunkte für das kommende Quartal:

1. **Sync** – verschlüsselt und ohne Konflikte
2. **Editor** – Tabellen, Suche und Tastenkürzel
3. **Mobile** – ein erster Prototyp für unterwegs

## Meilensteine

| Woche | Ziel |
| --- | --- |
| KW 28 | Editor-Beta |
| KW 30 | Sync-Alpha |
| KW 34 | Mobiler Prototyp |

> Prioritäten werden im Wochenreview justiert.
)";

constexpr auto designReview = R"(# Design-Kritik – 08. Juli

**Teilnehmer:** Mara, Jonas, Elif

## Punkte

- Die Seitenleiste wirkt aufgeräumt
- Im hellen Modus fehlt es noch an Kontrast
- [ ] Empty-States gestalten
- [ ] Onboarding-Flow skizzieren

## Entscheidungen

Die **Split-View** wird zur Standardansicht des Editors.
)";

constexpr auto readingList = R"(# Leseliste

## Bücher

- Die Vermessung der Welt — Daniel Kehlmann
- Die unendliche Geschichte

## Artikel

- [ ] Local-First Software
- [ ] CRDTs verständlich erklärt
- [x] Die Markdown-Spezifikation
)";

constexpr auto ideas = R"(# Ideen-Dump

- Notizen mit `[[wikilinks]]` verknüpfen
- Vorlagen für wiederkehrende Meetings
- Ein Fokusmodus, der alles andere ausblendet

_Roh und unsortiert — später aufräumen._
)";

} // namespace

// The ids are fixed keys. Renaming one here without changing notes() would leave its notes
// pointing to no notebook. The last value counts up from 0 in list order.
QList<Notebook> notebooks()
{
    return {
        {"nb-arbeit", "Arbeit", "ff2d78", 0},
        {"nb-persoenlich", "Persönlich", "22e6ff", 1},
        {"nb-ideen", "Ideen", "7a1ce0", 2},
        {"nb-archiv", "Archiv", "6a7098", 3},
    };
}

QList<Note> notes(Timestamp now)
{
    // The local date is worked out once, when the lambda is made, so all the notes count back from
    // the same day even if midnight passes meanwhile.
    const auto note = [today = Dates::localDate(now)](const char* id, const char* title, const char* notebookID,
                          const QStringList& tags, int daysAgo, QTime time, const char* body) {
        // With a `now` on 10 July, 6 days ago and 16:00 give 4 July at 16:00 local time.
        const Timestamp written = Dates::at(today.addDays(-daysAgo), time);
        // Both time fields take the same moment, so a seeded note does not look edited.
        return Note{id, title, notebookID, tags, written, written, body};
    };
    return {
        note("wochennotiz-kw-28", "Wochennotiz – KW 28", "nb-arbeit", {"editor", "roadmap"}, 0, {9, 12}, weeklyNote),
        note("roadmap-q3", "Roadmap – Q3", "nb-arbeit", {"roadmap"}, 1, {10, 0}, roadmap),
        note("design-kritik-08-juli", "Design-Kritik – 08. Juli", "nb-arbeit", {"meeting"}, 2, {14, 30}, designReview),
        note("leseliste", "Leseliste", "nb-persoenlich", {"lesen"}, 4, {11, 0}, readingList),
        note("ideen-dump", "Ideen-Dump", "nb-ideen", {"ideen"}, 6, {16, 0}, ideas),
    };
}

// The due value is display text and not a date: a word, a time, a short weekday, a calendar week,
// or empty for the tasks in `ohne`. Nothing here depends on the current day.
QList<Todo> todos()
{
    using enum TodoGroup;
    using enum Priority;
    return {
        {"t1", "Offline-Sync skizzieren", false, heute, "Heute", hoch, "editor"},
        {"t2", "Feedback von Mara einholen", false, heute, "16:00", mittel, "meeting"},
        {"t3", "Theme-Umschalter testen", true, heute, "Heute", niedrig, "editor"},
        {"t4", "Empty-States gestalten", false, woche, "Do", mittel, "design"},
        {"t5", "Onboarding-Flow skizzieren", false, woche, "Fr", mittel, "design"},
        {"t6", "Sync-Alpha vorbereiten", false, woche, "KW 30", hoch, "roadmap"},
        {"t7", "Leseliste aufräumen", false, ohne, "", niedrig, "lesen"},
        {"t8", "PDF-Export recherchieren", true, ohne, "", niedrig, "ideen"},
    };
}

// The second value is the number of the weekday, within 0 to 6. An entry without a time carries
// PlannerEvent::allDay in the place of the time.
QList<PlannerEvent> events()
{
    return {
        {"ev-0", 0, "10:00", "Sprint-Planung", "7a1ce0"},
        {"ev-1", 0, "15:00", "Editor-Review", "22e6ff"},
        {"ev-2", 1, "11:00", "1:1 mit Jonas", "ff2d78"},
        {"ev-3", 2, "14:00", "Design-Kritik", "7a1ce0"},
        {"ev-4", 3, PlannerEvent::allDay, "Doku schreiben", "22e6ff"},
        {"ev-5", 4, "09:00", "Release-Vorbereitung", "ff2d78"},
        {"ev-6", 4, "16:00", "Retro", "7a1ce0"},
        {"ev-7", 6, PlannerEvent::allDay, "Wochenreview", "22e6ff"},
    };
}

bool isNameless(const QString& notebookName)
{
    return notebookName.trimmed().isEmpty();
}

// Only the test trims. A name such as " Arbeit " comes back with its spaces, while " \n" becomes
// the fallback name.
QString notebookName(const QString& name)
{
    return isNameless(name) ? fallbackNotebookName : name;
}

// Six hex digits without a leading "#", as in notebooks(), whose first three colours open this
// list in the same order.
QStringList notebookPalette()
{
    return {"ff2d78", "22e6ff", "7a1ce0", "34c759", "ff9f0a", "5e5ce6"};
}

// Covers every tag that notes() uses, plus "wichtig", which no seeded note has.
QStringList tags()
{
    return {"wichtig", "editor", "roadmap", "meeting", "lesen", "ideen"};
}

std::optional<QString> notebookID(const QString& name)
{
    for (const Notebook& notebook : notebooks()) {
        // Only the given name is normalized here, so the names in notebooks() must already be
        // written in that form to be found.
        if (notebook.name.compare(Text::normalized(name), Qt::CaseInsensitive) == 0)
            return notebook.id;
    }
    // The fallback name ends here too, since "Allgemein" is not one of the first-run notebooks.
    return std::nullopt;
}

} // namespace penvar::SeedData
