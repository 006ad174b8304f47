#include "ScratchStore.h"
#include "Targets.h"
#include "platform/Files.h"
#include "store/FirstRun.h"

namespace penvar::Fuzz {

/// The input is a note, the tasks and the settings, with a form feed between them.
void legacy(const QByteArray& input)
{
    const TemporaryFolder folder;
    const QByteArrayList contents = input.split('\f');
    Files::makePrivateFolder(folder.filePath("Notes"));
    for (int index = 0; const char* name : {"Notes/note.md", "todos.json", "settings.json"})
        expect(Files::write(folder.filePath(name), contents.value(index++)), "the file can be written");

    withScratchStore([&](Database& db) {
        expect(FirstRun::seedIfNew(db, folder.path(), 1'783'000'000).succeeded,
            "no older file keeps the first run from working");
        expect(!db.loadNotes().value().isEmpty(), "the first run gives a note");
    });
}

} // namespace penvar::Fuzz
