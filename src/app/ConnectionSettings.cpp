/*
 * Maps a computer kind to its stored Tur text ("1" main, "0" terminal) and back; any other text,
 * blank or padded, has no kind.
 */
#include "app/ConnectionSettings.h"

QString StoredComputerKind(ComputerKind kind)
{
    return kind == ComputerKind::Main ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<ComputerKind> ConnectionSettings::Kind() const
{
    for (const ComputerKind kind : {ComputerKind::Terminal, ComputerKind::Main})
        if (computerKind == StoredComputerKind(kind))
            return kind;
    return std::nullopt;
}
