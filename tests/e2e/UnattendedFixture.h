#pragma once

#include "e2e/SetupState.h"
#include "e2e/StandIns.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// What the program did when run from the command line.
struct ProgramRun {
    int exitCode = -1;
    QStringList lines; // standard output and error, line by line
    QString LastLine() const { return lines.value(lines.size() - 1); }
    // The lines for matchers.
    std::vector<std::string> Said() const
    {
        std::vector<std::string> said;
        for (const QString& line : lines)
            said.push_back(line.toStdString());
        return said;
    }
};

// A workstation for the set-up from an answer file: its own settings, connector folder with the
// stand-ins, and an embedded pharmacy database on the server named `Server()` (this computer's name,
// as a main computer has it); the program copied into a folder of its own beside a Data folder, so
// that it may be the main computer and writes its log there.
class UnattendedFixture : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A new, empty workstation in place of the current one.
    void NewWorkstation();

    // The server of the pharmacy database: this computer's name.
    static QString Server();

    // An answer file that sets up this workstation as the main computer with the register at
    // `address`, the administrator's password in the file; each of `replaced` (text, replacement)
    // changed in it.
    static QByteArray Answers(const QString& address, const QList<QPair<QString, QString>>& replaced = {});

    // Writes the answer file, readable by its owner alone; returns its path.
    QString WriteAnswers(const QByteArray& text, const QString& name = "kurulum.ini");

    // Runs the program with `arguments`, `input` on its standard input (then closed), and waits for
    // its end.
    ProgramRun RunProgram(const QStringList& arguments, const QByteArray& input = {});

    SetupState State() const { return ReadSetupState(*env, Server()); }
    QList<QStringList> Rows(const QString& sql) const { return QueryRows(*env, Server(), sql); }

    std::unique_ptr<TestEnvironment> env;
    QString appFolder; // with a trailing separator
    QString program;
    ScopedEnvironment idle{"KESTROCON_IDLE_MS", "5000"};
};
