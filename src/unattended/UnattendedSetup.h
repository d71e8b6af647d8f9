#pragma once

#include "unattended/SetupAnswers.h"
#include "unattended/SetupExit.h"

#include <QString>

class DatabaseStore;
class DepartmentMapping;
class RunContext;
class SetupReport;

// The set-up of the wizard without its windows, from complete answers: each step by the rules and
// with the effects of the window or page that does it in the wizard, one line of report each, in the
// wizard's order. The first step that fails ends the set-up with its exit code; what earlier steps
// stored stays, as in the wizard, and a later run can go on from there.
//
// Expects start-up's preparation done: the run context with the program's folder, the formats and
// the loaded settings. Every password is filled in.
class UnattendedSetup {
public:
    UnattendedSetup(RunContext& context, DatabaseStore& store, SetupReport& report);

    SetupExit Run(const SetupAnswers& answers);

private:
    SetupExit StoreConnectionChoice(const SetupAnswers& answers);
    SetupExit ConnectAndPrepare(const SetupAnswers& answers);
    SetupExit SignIn(const SetupAnswers& answers);
    SetupExit ChooseRegister(const SetupAnswers& answers);
    SetupExit WriteConfiguration(const SetupAnswers& answers);
    SetupExit PairAndDownload(const SetupAnswers& answers);
    SetupExit MapDepartments(const SetupAnswers& answers);
    SetupExit SwitchOver(const SetupAnswers& answers);
    SetupExit StartPointOfSale(const SetupAnswers& answers);

    // Reports the failure; returns `exit`.
    SetupExit Failed(SetupExit exit, const QString& cause);
    // Opens a program of the pharmacy system; the line that says whether it started.
    static QString StartHostProgram(const char* fileName);

    RunContext& m_context;
    DatabaseStore& m_store;
    SetupReport& m_report;
    DepartmentMapping* m_mapping = nullptr;
};
