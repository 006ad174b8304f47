/*
 * Joins the lines of a message up to the limit: 5 files are all named, 6 end in the singular form,
 * and 7 in "… and 2 more files".
 */
#include "state/FileList.h"

#include "model/Language.h"

namespace penvar {

QString fileList(const QStringList& lines)
{
    if (lines.size() <= namedFiles)
        return lines.join(u'\n');
    const qsizetype others = lines.size() - namedFiles;
    const QString more = others == 1 ? loc("… und %1 weitere Datei", "… and %1 more file")
                                     : loc("… und %1 weitere Dateien", "… and %1 more files");
    return lines.first(namedFiles).join(u'\n') + '\n' + more.arg(others);
}

} // namespace penvar
