#pragma once

#include <QObject>
#include <QStringList>
#include <array>

class RegisterList;
class SqlQuery;

// The register's departments as the mapping offers them: one entry per row of IncenicoKSM in the
// order of id, "<adi> - %<KDV>", nothing trimmed. Runs on `query`. Throws DatabaseError.
QStringList ReadDepartmentEntries(SqlQuery& query);

// The department mapping of the selected register: for each of the six sales categories, the
// register department it is booked to. The departments are the rows of IncenicoKSM in the order of
// id, shown as "<adi> - %<KDV>"; a choice is stored in the register's row of Incenico (KIS1 to KIS6)
// as the position in that list, counted from 0. Until a department download has succeeded, the
// mapping shows the stored choice and is locked; afterwards it can be changed and saved.
class DepartmentMapping : public QObject {
    Q_OBJECT
public:
    static constexpr int CategoryCount = 6;
    static constexpr int NoChoice = -1;
    using Choices = std::array<int, CategoryCount>; // positions in Departments(), or NoChoice

    enum class SaveResult {
        Saved,
        NoRegister, // the register list is closed or empty: nothing to save into
        Incomplete, // a category has no choice: nothing written
    };

    // `departments` is the query that reads IncenicoKSM. A change of the register list (another register
    // selected, a row added, edited or deleted, the list opened) refreshes the mapping, except while
    // the mapping itself is being saved; an error of that refresh is dropped.
    DepartmentMapping(RegisterList& registers, SqlQuery& departments, QObject* parent = nullptr);

    const QStringList& Departments() const { return m_departments; }
    const Choices& Chosen() const { return m_chosen; }
    bool Editable() const { return m_editable; }

    // Reads the departments again; chooses nothing. Throws DatabaseError.
    void FillDepartmentLists();

    // Back to the selected register's stored mapping, locked: the departments read again and the
    // stored positions chosen (a position outside the list, or none stored, shows no choice).
    // Throws DatabaseError.
    void RefreshDepartmentPage();

    // After a successful department download: the departments read again, the stored mapping shown
    // and the mapping unlocked. Throws DatabaseError.
    void UnlockAfterDownload();

    // The user's choice for one category.
    void Choose(int category, int position);

    // Writes the six choices into the selected register's row; no other row changes. Throws
    // DatabaseError when the row cannot be written.
    SaveResult SaveDepartmentMapping();

signals:
    void Changed();

private:
    bool RegistersHaveRows() const;
    void ReadDepartments();
    void ChooseStoredPositions();

    RegisterList& m_registers;
    SqlQuery& m_query;
    QStringList m_departments;
    Choices m_chosen;
    bool m_editable = false;
    bool m_saving = false; // while set, a change of the register list does not refresh the mapping
};
