#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Departments chosen by name, as the register reports them and the wizard shows them ("İLAÇ - %10"),
// never by their position, which differs from register to register.

// The position of the one entry of `departments` that reads `name` exactly; nothing when none or
// several do.
std::optional<int> DepartmentPosition(const QStringList& departments, const QString& name);

// Why `name` cannot be chosen for the category `category` among `departments`, in Turkish, naming the
// departments there are; nothing when it can.
std::optional<QString> DepartmentNameProblem(const QStringList& departments, const QString& category,
                                             const QString& name);
