/*
 * Matches a category's department name against the department entries read from the register,
 * accepting it only when it occurs exactly once. DepartmentPosition gives that entry's position
 * for reading. DepartmentNameProblem gives the Turkish message used by --check.
 */
#include "unattended/DepartmentNames.h"

std::optional<int> DepartmentPosition(const QStringList& departments, const QString& name)
{
    // With entries A, B, A: "A" counts 2 and gives nullopt, "B" counts 1 and gives position 1, and
    // "C" counts 0 and gives nullopt.
    if (departments.count(name) != 1)
        return std::nullopt;
    return int(departments.indexOf(name));
}

std::optional<QString> DepartmentNameProblem(const QStringList& departments, const QString& category,
                                             const QString& name)
{
    const qsizetype count = departments.count(name);
    if (count == 1)
        return std::nullopt;
    QStringList quoted;
    // The quoted list appears only in the not-found message. An empty department list shows a
    // fixed "none" text instead.
    for (const QString& department : departments)
        quoted << QLatin1Char('"') + department + QLatin1Char('"');
    if (count > 1)
        return QStringLiteral("\"%1\" (%2) yazarkasada birden fazla departmanın adı; departmanlardan birini "
                              "yazarkasada yeniden adlandırın.")
            .arg(name, category);
    return QStringLiteral("\"%1\" (%2) yazarkasanın departmanları arasında yok. Departmanlar: %3.")
        .arg(name, category, quoted.isEmpty() ? QStringLiteral("hiç yok") : quoted.join(QStringLiteral(", ")));
}
