/*
 * Builds row ids from a prefix, a time and random characters, without looking at existing ids.
 */
#include "model/RecordID.h"

#include <QRandomGenerator>

namespace penvar::RecordID {

QString uniquePart()
{
    static constexpr char16_t alphabet[] = u"abcdefghijklmnopqrstuvwxyz234567";
    // The array ends in a zero, hence the minus one; `bounded(32)` yields 0 to 31 and never picks
    // it.
    static_assert(std::size(alphabet) - 1 == 32);
    QString part(8, Qt::Uninitialized);
    for (QChar& character : part)
        character = alphabet[QRandomGenerator::system()->bounded(32)];
    return part;
}

QString make(const QString& prefix, qint64 time)
{
    return prefix + QString::number(time) + u'-' + uniquePart();
}

} // namespace penvar::RecordID
