#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>

namespace penvar {

class AppState;
class NoteCache;

struct CounterRow {
    qsizetype figure;
    QString number;
    QString label;
    QString code;
    bool hot = false;
};

struct ReadoutRow {
    QString code;
    QString number;
    QString label;
    QString value;
    QColor color;
};

struct MeterRow {
    QString label;
    double share;
    QColor color;
    QString value;

    bool operator==(const MeterRow&) const = default;
};

/// What the console shows of the user's data, in disguise. Every read of the state is observed.
namespace ConsoleReadouts {

/// Runs between spaces, tabs and line feeds, in all notes. CR LF is one character, and none of the three.
qsizetype wordsN(const NoteCache& notes);
qsizetype tagsN(const NoteCache& notes);

QList<CounterRow> counters(const AppState& state);
QList<ReadoutRow> subsysteme(const AppState& state);
QList<ReadoutRow> penvarStatus(const AppState& state);
/// The three largest notebooks.
QList<MeterRow> notebookBars(const AppState& state);

/// 51000, plus the day of the year, plus the share of that day which has passed.
QString stardate(const QDateTime& time);
QString shipTime(const QDateTime& time);

} // namespace ConsoleReadouts

} // namespace penvar
