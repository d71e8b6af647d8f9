/*
 * For each of three Windows families that the system lacks, registers the first installed
 * candidate as Qt's substitute; a family that is present, or has no installed candidate, is left
 * without one.
 */
#include "ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void SubstituteMissingWindowsFonts()
{
    const QStringList available = QFontDatabase::families();
    // Metric-compatible or closest families first.
    const struct {
        const char* windowsFamily;
        QStringList candidates;
    } substitutes[] = {
        {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}},
        {"Tahoma", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {"MS Sans Serif", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
    };
    for (const auto& [windowsFamily, candidates] : substitutes) {
        const QString family = QString::fromLatin1(windowsFamily);
        // Matching ignores case, so an installed "arial" counts as Arial.
        if (available.contains(family, Qt::CaseInsensitive))
            continue;
        for (const QString& candidate : candidates)
            if (available.contains(candidate, Qt::CaseInsensitive)) {
                // The break keeps the first match, so list order is the preference.
                QFont::insertSubstitution(family, candidate);
                break;
            }
    }
}
