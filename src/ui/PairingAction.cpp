// "Eşleştirmeyi Başlat": the connector program pairs with the register and downloads its departments
// into IncenicoKSM; on success the department lists are filled and unlocked.
#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"
#include "platform/connector_folder.h"
#include "register/AnswerFile.h"
#include "register/CommandFile.h"
#include "register/Connector.h"
#include "register/ConnectorWaits.h"
#include "register/Ingenico.h"
#include "ui/KurulumFormUnit.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

void ShowPairingFailed()
{
    Vessa->ShowMessageDialog(QStringLiteral("Eşleşme Hatası"), QStringLiteral("Eşleşme başarısız."), QString(), 2);
}

void ShowDepartmentsFailed()
{
    Vessa->ShowMessageDialog(QStringLiteral("Departman"), QStringLiteral("Departman alınamadı."), QString(), 2);
}

} // namespace

bool TKurulumForm::WriteCommandFile(const QStringList& lines)
{
    return command_file::WriteCommandFile(Vessa->AppFolder, lines);
}

// The answer file's lines, put into Memo1 with the first one logged; nothing when it cannot be read.
std::optional<QStringList> TKurulumForm::TakeConnectorAnswer()
{
    QStringList lines;
    try {
        lines = ReadAnswerLines(InAppFolder(QStringLiteral("KestroOk")));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    Ingenico->WriteLog(lines.first());
    return lines;
}

void TKurulumForm::SeSkinButton1Click()
{
    const RegisterList& registers = DBForm->AyarDB;
    if (!registers.Active() || registers.IsEmpty())
        return;
    // One action at a time: a nested one would stop the connector this one is waiting for.
    SeSkinButton1->setEnabled(false);
    const auto restore = qScopeGuard([this] { SeSkinButton1->setEnabled(true); });

    Vessa->AppFolder = QString::fromStdString(platform::ConnectorFolder());
    if (!QFile::exists(InAppFolder(QStringLiteral("KestroCon.exe")))) {
        Vessa->ShowMessageDialog(QStringLiteral("Eksik Dosya"), QStringLiteral("Entegrason dosyası"),
                                 QStringLiteral("bulunamadı."), 2);
        return;
    }
    KillConnector();
    RemoveEarlierAnswer(InAppFolder(QStringLiteral("KestroOk")));
    StartConnectorForPairing(InAppFolder(QStringLiteral("KestroCon.exe")));

    const quint8 paired = WaitForAnswer(WaitState, *Timer1, InAppFolder(QStringLiteral("KestroOk")));
    if (m_closeRequested)
        return;
    const std::optional<QStringList> pairingAnswer = paired == 1 ? TakeConnectorAnswer() : std::nullopt;
    if (!pairingAnswer)
        return ShowPairingFailed();
    if (pairingAnswer->first().contains(QStringLiteral("Eşleşme başarısız")))
        return;

    Memo1->setPlainText(command_file::DepartmentCommand().join(QLatin1Char('\n')));
    QFile::remove(InAppFolder(QStringLiteral("KestroCmd")));
    // The department answer must be the connector's new answer, never the pairing answer again.
    RemoveEarlierAnswer(InAppFolder(QStringLiteral("KestroOk")));
    if (!WriteCommandFile(Memo1->toPlainText().split(QLatin1Char('\n'))))
        return ShowDepartmentsFailed();

    const quint8 consumed = WaitForConsumption(WaitState, *Timer1, InAppFolder(QStringLiteral("KestroCmd")));
    if (m_closeRequested)
        return;
    const std::optional<QStringList> departmentAnswer = consumed == 1 ? TakeConnectorAnswer() : std::nullopt;
    if (!departmentAnswer)
        return ShowDepartmentsFailed();
    if (departmentAnswer->first().contains(QStringLiteral("alınamadı")))
        return;

    FillDepartmentLists();
    RestoreStoredMapping();
    SetDepartmentControlsEnabled(true);
}
