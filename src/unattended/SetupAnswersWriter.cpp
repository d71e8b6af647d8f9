/*
 * Builds an answer file's text line by line. Writer gathers comment, section and entry lines, and
 * SetupAnswersText writes the sections in the reader's order under the names in answer_names, so
 * ReadSetupAnswers knows each section and key. Each password's place holds a comment instead.
 */
#include "unattended/SetupAnswersWriter.h"

#include "base/IniText.h"

#include <QStringList>

using namespace answer_names;

namespace {

class Writer {
public:
    void Comment(const QString& text)
    {
        // Each line of the text becomes its own comment line; an empty line becomes a lone ";".
        for (const QString& line : text.split(QLatin1Char('\n')))
            m_lines << (line.isEmpty() ? QStringLiteral(";") : QStringLiteral("; ") + line);
    }
    void Section(const QString& name)
    {
        // Every section after the first line is preceded by a blank line.
        if (!m_lines.isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + name + QLatin1Char(']');
    }
    void Entry(const QString& key, const QString& value)
    {
        m_lines << key + QStringLiteral(" = ") + ini::ValueText(value);
    }
    // Lines end in CRLF, the last one included, and the text is encoded as UTF-8.
    QByteArray Text() const { return (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

private:
    QStringList m_lines;
};

QString PasswordNote(const char* variable)
{
    return QStringLiteral("%1 yazılmadı: \"%1 = ...\" satırını ekleyin, %2 ortam değişkeniyle verin ya da kurulumda "
                          "konsolda girin.")
        .arg(PasswordKey, QLatin1String(variable));
}

void WriteConnection(Writer& writer, const ConnectionChoice& choice)
{
    writer.Section(ConnectionSection);
    switch (choice.kind) {
    case SetupKind::MainComputer:
        writer.Comment(QStringLiteral("Veritabanı bu bilgisayarda; sunucu adı bu bilgisayarın adı olur."));
        writer.Entry(SetupKindKey, MainComputerKind);
        return;
    case SetupKind::Terminal:
        writer.Comment(QStringLiteral("Veritabanı ana makinede."));
        writer.Entry(SetupKindKey, TerminalKind);
        writer.Entry(MainComputerKey, choice.mainComputer);
        return;
    case SetupKind::Manual:
        break;
    }
    writer.Entry(SetupKindKey, ManualKind);
    // 1 is written as "Ana Makine" and any other value as "Terminal", matching the reader's
    // positions (0 Terminal, 1 Ana Makine).
    writer.Entry(ComputerKindKey, choice.manualComputerKind == 1 ? ManualMainComputer : ManualTerminal);
    writer.Entry(ServerKey, choice.manualValues.server);
    writer.Entry(DatabaseKey, choice.manualValues.database);
    writer.Entry(UserKey, choice.manualValues.user);
    writer.Comment(PasswordNote(DatabasePasswordVariable));
}

} // namespace

QByteArray SetupAnswersText(const SetupAnswers& answers, const QString& heading)
{
    Writer writer;
    writer.Comment(heading);
    // Without a connection no [Bağlantı] is written, and the reader takes that as keeping the
    // stored settings.
    if (answers.connection)
        WriteConnection(writer, *answers.connection);

    writer.Section(AdministratorSection);
    writer.Entry(UserKey, answers.administrator);
    writer.Comment(PasswordNote(AdministratorPasswordVariable));

    writer.Section(RegisterSection);
    writer.Entry(SerialNumberKey, answers.serialNumber);
    // A missing address is written as an empty value.
    writer.Entry(AddressKey, answers.address ? answers.address->Text() : QString());
    writer.Comment(QStringLiteral("Yazarkasada ağ kablosu takılı, parametreler yüklü, bağlantı ayarları yapılmış."));
    writer.Entry(PreparedKey, Yes);

    writer.Section(DepartmentsSection);
    writer.Comment(QStringLiteral("Yazarkasanın departmanları, sihirbazın gösterdiği adlarıyla (ad - %KDV)."));
    // All six categories are written in CategoryKeys order; a category with no name gets an empty
    // value.
    for (int category = 0; category < SetupAnswers::CategoryCount; ++category)
        writer.Entry(CategoryKeys[category], answers.departments[category]);

    writer.Section(EndSection);
    writer.Comment(QStringLiteral("Holvar.exe ve Brenvo.exe, sihirbazın son sayfalarında olduğu gibi başlatılsın mı?"));
    writer.Entry(StartProgramsKey, answers.startPrograms ? Yes : No);
    return writer.Text();
}
