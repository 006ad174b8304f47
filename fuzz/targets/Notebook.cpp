/*
 * Reads the input as a notebook file; whatever the reader accepts must fit into the store and come
 * out again as records to send. A refused file ends the run without a complaint.
 */
#include "ScratchStore.h"
#include "Targets.h"
#include "platform/Files.h"
#include "store/NotebookFile.h"

namespace penvar::Fuzz {

void notebook(const QByteArray& input)
{
    const TemporaryFolder folder;
    const QString path = folder.filePath("input.penvar");
    expect(Files::write(path, input), "the file can be written");
    const auto payload = NotebookFile::read(path);
    if (!payload)
        return;

    withScratchStore([&](Database& db) {
        expect(db.upsertNotebook(payload->notebook) && db.upsertAll(payload->notes) && db.upsertAll(payload->todos)
                && db.upsertAll(payload->events) && db.dirtyCloudRecords(),
            "what was read can be stored and sent");
    });
}

} // namespace penvar::Fuzz
