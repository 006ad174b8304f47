// The least that a Qt program can do with a store: read every note body, and show the first in a text field.
// The figures for the whole process are multiples of what this one takes.

#include <QApplication>
#include <QPlainTextEdit>

#include <sqlite3.h>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    sqlite3* store = nullptr;
    sqlite3_stmt* query = nullptr;
    if (argc < 2 || sqlite3_open(argv[1], &store) != SQLITE_OK
        || sqlite3_prepare_v2(store, "SELECT body FROM notes WHERE deleted = 0 ORDER BY position", -1, &query, nullptr))
        return EXIT_FAILURE;

    QStringList bodies;
    while (sqlite3_step(query) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        bodies << QString::fromUtf8(text, sqlite3_column_bytes(query, 0));
    }
    sqlite3_finalize(query);

    QPlainTextEdit editor(bodies.value(0));
    editor.resize(1240, 820);
    editor.show();
    return QApplication::exec();
}
