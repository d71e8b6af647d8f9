/*
 * Implements the TVessa run context: the global Vessa pointer, the helper that builds app-folder
 * paths, and loading connection settings with their defaults. It also sets the process number and
 * date formats and provides the message dialog entry, which prefers a scripted answer over the
 * installed presenter.
 */
#include "app/NortalisUnit.h"

#include "app/Formats.h"
#include "app/MessageDialog.h"
#include "app/NextAnswers.h"
#include "platform/number_format.h"
#include "platform/settings_store.h"

#include <QDir>
#include <stdexcept>

TVessa* Vessa = nullptr;

TVessa::TVessa() : Baglanti(std::make_unique<TBaglantiType>()) {}

TVessa::~TVessa()
{
    // Clears the global only when it still points at this object, so destroying another instance
    // leaves the current one reachable.
    if (Vessa == this)
        Vessa = nullptr;
}

QString InAppFolder(const QString& name)
{
    const QString folder = Vessa ? Vessa->AppFolder : QString();
    // Without a context or a folder, the bare name comes back. A folder already ending in either
    // slash gets no second separator, e.g. "App/" and "Rapor" give "App/Rapor".
    if (folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\'))
        return folder + name;
    return folder + QDir::separator() + name;
}

void TVessa::LoadSettings()
{
    const QString reportFolder = InAppFolder(QStringLiteral("Rapor"));
    // QDir::mkdir creates only the last level, so a missing app folder makes this throw.
    if (!QDir(reportFolder).exists() && !QDir().mkdir(reportFolder))
        throw std::runtime_error(QStringLiteral("Rapor klasörü oluşturulamadı: %1")
                                     .arg(QDir::toNativeSeparators(reportFolder))
                                     .toStdString());

    {
        const platform::SettingsStore store(SettingsKeyPath); // creates the empty key on the first start
        const auto read = [&store](const char* name) {
            return QString::fromStdString(store.Read(SettingsSubkey, name));
        };
        TBaglantiType& values = *Baglanti;
        values.Data_Name = read("Data_Name");
        values.Tur = read("Tur");
        values.AnaMak = read("AnaMak");
        values.User_Name = read("User_Name");
        values.Pass_Name = read("Pass_Name");
    } // the key is closed here, also when a read throws

    TBaglantiType& values = *Baglanti;
    // An empty stored value and a missing one are treated alike here.
    if (values.Data_Name.isEmpty())
        values.Data_Name = QStringLiteral("Lorvane");
    if (values.User_Name.isEmpty())
        values.User_Name = QStringLiteral("lorvane");
    if (values.Pass_Name.isEmpty())
        values.Pass_Name = QStringLiteral("4913");
}

void TVessa::ApplyNumberFormat()
{
    ProcessFormats& formats = Formats();
    formats.DecimalSeparator = QLatin1Char('.');
    formats.ThousandSeparator = QLatin1Char(',');
    platform::ApplyUserNumberFormat(",", ".");
}

void TVessa::ApplyDateFormat()
{
    Formats().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

quint8 TVessa::ShowMessageDialog(const QString& title, const QString& line1, const QString& line2, quint8 kind)
{
    DialogResult = 0;
    // While scripted, the queued answer is used and nothing is shown; otherwise the presenter
    // decides, yielding 0 when none is installed.
    if (const std::optional<quint8> answer = next_answers::Take({DialogBox::Message, title, line1, line2, kind}))
        DialogResult = *answer;
    else
        DialogResult = PresentMessageDialog(title, line1, line2, kind);
    return DialogResult;
}
