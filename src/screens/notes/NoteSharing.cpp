/*
 * Builds the Markdown text and a file name from a note, then hands both to a save dialog whose
 * callback writes the file or shows an alert.
 */
#include "screens/notes/NoteSharing.h"

#include "platform/Files.h"
#include "state/AppState.h"
#include "ui/kit/Alert.h"
#include "ui/kit/FileDialog.h"

namespace penvar::NoteSharing {

namespace {

constexpr qsizetype mostCharacters = 80;
constexpr qsizetype mostBytes = 255;
const QString extension = QStringLiteral(".md");

bool isForbidden(QChar character)
{
    return character.isNull() || Text::isLineBreak(character) || QStringView(uR"(/\:?%*|"<>)").contains(character);
}

} // namespace

QString shareText(const Note& note)
{
    const QString title = note.title.trimmed();
    return title.isEmpty() ? note.body : "# " + title + "\n\n" + note.body;
}

QString fileName(const Note& note)
{
    QString name = note.title;
    // Replaced before trimming and cutting, one dash for each character: "a/b" becomes "a-b".
    std::ranges::replace_if(name, isForbidden, QChar(u'-'));
    name = Text::prefix(Text::trimBlanks(name), mostCharacters);
    // Characters and bytes differ: 70 characters of four bytes make 283 with the extension, so
    // seven go, leaving 252 + 3. Whole graphemes are dropped, so none is split.
    while ((name + extension).toUtf8().size() > mostBytes)
        name.truncate(Text::previousGrapheme(name, name.size()));
    return (name.isEmpty() ? "Notiz" : name) + extension;
}

void shareNote(QWidget* owner, const Note& note, const QString& baseDir)
{
    const FileDialog::Options options{
        .title = loc("Teilen", "Share"), .filter = "Markdown (*.md)", .proposedName = fileName(note)};
    FileDialog::save(owner, options, [owner, baseDir, text = shareText(note)](const QString& path) {
        // The store is checked first, so a path inside it is never opened for writing.
        if (AppState::isStoreFile(path, baseDir) || !Files::write(path, text.toUtf8())) {
            alert(owner, {"Teilen", "Share"},
                {"Die Datei konnte nicht geschrieben werden:\n" + path, "The file could not be written:\n" + path});
        }
    });
}

} // namespace penvar::NoteSharing
