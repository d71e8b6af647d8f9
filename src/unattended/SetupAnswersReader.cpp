/*
 * Reads an answer file in steps. The INI text is parsed, then Reader turns the parser's faults,
 * unknown sections and keys, and repeated keys into problems, and keeps the first entry of each
 * known key. It then reads each section into SetupAnswers, checking values by the windows' rules;
 * a value that fails is left out of the answers, and a connection is stored only when all its
 * values pass. ReadSetupAnswers orders the problems by line, and EnvironmentProblems is a later
 * pass over a finished reading against this computer's folder, name and stored settings.
 */
#include "unattended/SetupAnswersReader.h"

#include "base/Trim.h"
#include "db/RegisterAddition.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

using namespace answer_names;

namespace {

// The keys each section may hold, in the order the README lists them.
const QMap<QString, QStringList>& KnownKeys()
{
    // Each section maps to its keys; Reader uses the map both to reject unknown names and to list
    // the allowed ones in messages. It is built once, on first use.
    static const QMap<QString, QStringList> keys = {
        {ConnectionSection,
         {SetupKindKey, MainComputerKey, ComputerKindKey, ServerKey, DatabaseKey, UserKey, PasswordKey}},
        {AdministratorSection, {UserKey, PasswordKey}},
        {RegisterSection, {SerialNumberKey, AddressKey, PreparedKey}},
        {DepartmentsSection, QStringList(CategoryKeys.begin(), CategoryKeys.end())},
        {EndSection, {StartProgramsKey}},
    };
    return keys;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Joins values as "a", "b", "c" for the choices named in messages.
QString Choices(const QStringList& values)
{
    QStringList quoted;
    for (const QString& value : values)
        quoted << Quoted(value);
    return quoted.join(QStringLiteral(", "));
}

// Reads one document into answers, collecting problems as it goes.
class Reader {
public:
    explicit Reader(SetupAnswersReading& reading) : m_reading(reading) {}

    // TakeEntries must run before any Read step, because those look values up only in m_values;
    // problems from every step gather in one list that is sorted afterwards.
    void Read()
    {
        TakeFaults();
        TakeEntries();
        ReadConnection();
        ReadAdministrator();
        ReadRegister();
        ReadDepartments();
        ReadEnd();
    }

private:
    void Problem(int line, const QString& text) { m_reading.problems.append({line, text}); }

    bool HasSection(const QString& section) const
    {
        for (const ini::Section& known : m_reading.document.sections)
            if (known.name == section)
                return true;
        return false;
    }

    // Parser faults are carried over with their lines; each section not in KnownKeys gets one
    // problem that names all the known sections.
    void TakeFaults()
    {
        for (const ini::Fault& fault : m_reading.document.faults)
            Problem(fault.line, fault.text);
        for (const ini::Section& section : m_reading.document.sections)
            if (!KnownKeys().contains(section.name))
                Problem(section.line, QStringLiteral("Bilinmeyen bölüm [%1]. Bölümler: [%2].")
                                          .arg(section.name, KnownKeys().keys().join(QStringLiteral("], ["))));
    }

    void TakeEntries()
    {
        for (const ini::Entry& entry : m_reading.document.entries) {
            // An entry with no section name is reported and skipped, unless a section of that
            // empty name exists.
            if (entry.section.isEmpty() && !HasSection(entry.section)) {
                Problem(entry.line, QStringLiteral("\"%1\" hiçbir bölümün içinde değil.").arg(entry.key));
                continue;
            }
            if (!KnownKeys().contains(entry.section))
                continue; // the section is named as unknown already
            const QStringList& known = KnownKeys()[entry.section];
            if (!known.contains(entry.key)) {
                Problem(entry.line, QStringLiteral("Bilinmeyen anahtar \"%1\" ([%2]). Bu bölümün anahtarları: %3.")
                                        .arg(entry.key, entry.section, Choices(known)));
                continue;
            }
            // Entries are keyed by section and key together, so Kullanıcı Adı and Şifre under
            // [Bağlantı] and [Yönetici] stay apart. A second entry for the same pair is reported
            // with the first one's line and ignored, so the first value wins.
            const auto key = std::make_pair(entry.section, entry.key);
            if (m_values.contains(key)) {
                Problem(entry.line, QStringLiteral("\"%1\" ([%2]) ikinci kez verilmiş; ilki %3. satırda.")
                                        .arg(entry.key, entry.section, QString::number(m_values[key].line)));
                continue;
            }
            m_values.insert(key, entry);
        }
    }

    // Looks only at accepted entries. The pointer points into m_values, which nothing changes
    // after TakeEntries, so it stays valid for the rest of the reading.
    const ini::Entry* Find(const QString& section, const QString& key) const
    {
        const auto found = m_values.constFind(std::make_pair(section, key));
        return found == m_values.constEnd() ? nullptr : &found.value();
    }

    // The value of a key that must be given and not be empty; a problem and nothing otherwise.
    std::optional<QString> Required(const QString& section, const QString& key)
    {
        const ini::Entry* entry = Find(section, key);
        if (!entry) {
            // A missing key is reported at its section's line, and only when the section exists. A
            // missing section is reported by RequireSection, or for [Bağlantı] judged later by
            // EnvironmentProblems.
            if (HasSection(section))
                Problem(m_reading.LineOf(section), QStringLiteral("[%1] bölümünde \"%2\" yok.").arg(section, key));
            return std::nullopt;
        }
        // Emptiness is judged on TrimmedText of the value, while the value itself is returned as
        // given.
        if (TrimmedText(entry->value).isEmpty()) {
            Problem(entry->line, QStringLiteral("\"%1\" için değer yok.").arg(key));
            return std::nullopt;
        }
        return entry->value;
    }

    // The value of a key that may be left out; a given one must not be empty.
    std::optional<QString> Optional(const QString& section, const QString& key)
    {
        // A left-out key is no problem; a given one goes through Required, so an empty value is
        // reported.
        if (!Find(section, key))
            return std::nullopt;
        return Required(section, key);
    }

    bool RequireSection(const QString& section)
    {
        if (HasSection(section))
            return true;
        Problem(0, QStringLiteral("[%1] bölümü yok.").arg(section));
        return false;
    }

    std::optional<bool> YesOrNo(const QString& section, const QString& key, const QString& value)
    {
        // Case is ignored, and "hayir" is accepted too, so "HAYIR", which toLower turns into
        // "hayir", counts as no. Anything else is a problem at the key's line; that line exists
        // because callers pass a value they have just read.
        const QString lower = value.toLower();
        if (lower == Yes)
            return true;
        if (lower == No || lower == QLatin1String("hayir"))
            return false;
        Problem(Find(section, key)->line, QStringLiteral("\"%1\" için %2 ya da %3 yazın (yazılan: %4).")
                                              .arg(key, Quoted(Yes), Quoted(No), Quoted(value)));
        return std::nullopt;
    }

    // The keys of [Bağlantı] that the chosen kind takes besides Kurulum.
    static QStringList KeysOfKind(SetupKind kind)
    {
        // Manual leaves the switch and takes the full list of manual keys; MainComputer takes
        // none.
        switch (kind) {
        case SetupKind::MainComputer:
            return {};
        case SetupKind::Terminal:
            return {MainComputerKey};
        case SetupKind::Manual:
            break;
        }
        return {ComputerKindKey, ServerKey, DatabaseKey, UserKey, PasswordKey};
    }

    void ReadConnection()
    {
        if (!HasSection(ConnectionSection))
            return;
        // Without [Bağlantı] the connection stays empty and the stored settings are kept;
        // EnvironmentProblems judges that case later.
        const std::optional<QString> kindText = Required(ConnectionSection, SetupKindKey);
        if (!kindText)
            return;
        ConnectionChoice choice;
        // Kind texts must match exactly, case included.
        if (*kindText == MainComputerKind)
            choice.kind = SetupKind::MainComputer;
        else if (*kindText == TerminalKind)
            choice.kind = SetupKind::Terminal;
        else if (*kindText == ManualKind)
            choice.kind = SetupKind::Manual;
        else
            return Problem(
                Find(ConnectionSection, SetupKindKey)->line,
                QStringLiteral("\"%1\" şunlardan biri olmalı: %2 (yazılan: %3).")
                    .arg(SetupKindKey, Choices({MainComputerKind, TerminalKind, ManualKind}), Quoted(*kindText)));

        const QStringList taken = KeysOfKind(choice.kind);
        // Keys belonging to another kind are each reported at their own line but do not stop the
        // reading. For example, "Ana Makine Adı" under "Ana Bilgisayar" is a problem, yet the
        // choice is still stored as complete.
        for (const QString& key : KnownKeys()[ConnectionSection])
            if (key != SetupKindKey && !taken.contains(key))
                if (const ini::Entry* entry = Find(ConnectionSection, key))
                    Problem(entry->line, QStringLiteral("\"%1\" bu kurulumda (%2) kullanılmaz.").arg(key, *kindText));

        bool complete = true;
        if (choice.kind == SetupKind::Terminal) {
            const std::optional<QString> mainComputer = Required(ConnectionSection, MainComputerKey);
            complete = mainComputer.has_value();
            choice.mainComputer = mainComputer.value_or(QString());
        } else if (choice.kind == SetupKind::Manual) {
            complete = ReadManualValues(choice);
        }
        // Any failed value leaves connection unset, so no later step sees a half-read connection.
        if (complete)
            m_reading.answers.connection = choice;
    }

    // Every required key is read even after one fails, so each missing or bad value is reported in
    // one pass.
    bool ReadManualValues(ConnectionChoice& choice)
    {
        bool complete = true;
        if (const std::optional<QString> kind = Required(ConnectionSection, ComputerKindKey)) {
            const QStringList kinds = {ManualTerminal, ManualMainComputer};
            // manualComputerKind stores the position in kinds: "Terminal" is 0, "Ana Makine" is 1,
            // and any other text gives -1 and a problem.
            choice.manualComputerKind = int(kinds.indexOf(*kind));
            if (choice.manualComputerKind < 0) {
                complete = false;
                Problem(Find(ConnectionSection, ComputerKindKey)->line,
                        QStringLiteral("\"%1\" şunlardan biri olmalı: %2 (yazılan: %3).")
                            .arg(ComputerKindKey, Choices(kinds), Quoted(*kind)));
            }
        } else {
            complete = false;
        }
        ConnectionValues& values = choice.manualValues;
        const std::pair<QString, QString*> fields[] = {
            {ServerKey, &values.server}, {DatabaseKey, &values.database}, {UserKey, &values.user}};
        for (const auto& [key, value] : fields) {
            const std::optional<QString> given = Required(ConnectionSection, key);
            complete = complete && given.has_value();
            *value = given.value_or(QString());
        }
        if (const std::optional<QString> password = Optional(ConnectionSection, PasswordKey)) {
            values.password = *password;
            m_reading.answers.databasePasswordGiven = true;
        }
        // A Şifre line that is present but empty was reported by Optional and leaves
        // databasePasswordGiven false; this test then makes the connection incomplete. A left-out
        // Şifre does not, because the password can still come from elsewhere.
        return complete && !(Find(ConnectionSection, PasswordKey) && !m_reading.answers.databasePasswordGiven);
    }

    void ReadAdministrator()
    {
        if (!RequireSection(AdministratorSection))
            return;
        // A missing user name is stored as empty text, its problem already reported. A left-out
        // password stays nothing, for CompleteSecrets to fill.
        m_reading.answers.administrator = Required(AdministratorSection, UserKey).value_or(QString());
        m_reading.answers.administratorPassword = Optional(AdministratorSection, PasswordKey);
    }

    void ReadRegister()
    {
        if (!RequireSection(RegisterSection))
            return;
        SetupAnswers& answers = m_reading.answers;
        if (const std::optional<QString> serial = Required(RegisterSection, SerialNumberKey)) {
            // A serial number that RefusedSerialNumber refuses is reported with both message lines
            // and not stored; trimmed drops the trailing space when the second line is empty.
            if (const std::optional<RegisterRefusal> refused = RefusedSerialNumber(*serial))
                Problem(Find(RegisterSection, SerialNumberKey)->line,
                        QStringLiteral("Sicil No %1: %2 %3")
                            .arg(Quoted(*serial), refused->line1, refused->line2)
                            .trimmed());
            else
                answers.serialNumber = *serial;
        }
        if (const std::optional<QString> typed = Required(RegisterSection, AddressKey)) {
            // The parse result is assigned directly, so text that fails to parse leaves address
            // empty as well as being reported.
            answers.address = IpAddress::Parse(*typed);
            if (!answers.address)
                Problem(Find(RegisterSection, AddressKey)->line,
                        QStringLiteral("IP adresi geçersiz: %1. Dört bölüm, her biri 0 ile 255 arası; örnek: "
                                       "192.168.1.47")
                            .arg(Quoted(*typed)));
        }
        // Only an explicit no is a fault here. Text that is neither yes nor no was already
        // reported by YesOrNo, and a nullopt result does not compare equal to false.
        if (const std::optional<QString> prepared = Required(RegisterSection, PreparedKey))
            if (YesOrNo(RegisterSection, PreparedKey, *prepared) == false)
                Problem(Find(RegisterSection, PreparedKey)->line,
                        QStringLiteral("Yazarkasa hazırlanmadan kurulum yapılamaz: ağ kablosunu takın, parametre "
                                       "yüklemesini ve bağlantı ayarlarını yapın, sonra \"%1 = %2\" yazın.")
                            .arg(PreparedKey, Yes));
    }

    void ReadDepartments()
    {
        if (!RequireSection(DepartmentsSection))
            return;
        for (int category = 0; category < SetupAnswers::CategoryCount; ++category) {
            const QString& key = CategoryKeys[category];
            const std::optional<QString> name = Required(DepartmentsSection, key);
            if (!name)
                continue;
            // Only the " - %" separator can be checked here, since the register's own names are
            // not known while reading: "İLAÇ - %10" passes, "İLAÇ" does not.
            if (!name->contains(QLatin1String(" - %"))) {
                Problem(Find(DepartmentsSection, key)->line,
                        QStringLiteral("%1 bir departman adı değil: sihirbazın gösterdiği gibi ad, \" - %\" ve KDV "
                                       "yazın, örneğin \"İLAÇ - %10\".")
                            .arg(Quoted(*name)));
                continue;
            }
            m_reading.answers.departments[category] = *name;
        }
    }

    void ReadEnd()
    {
        // The section is optional: with neither [Bitiş] nor its key, startPrograms keeps true, and
        // an unreadable value also falls back to true after its problem.
        if (const std::optional<QString> start = Optional(EndSection, StartProgramsKey))
            m_reading.answers.startPrograms = YesOrNo(EndSection, StartProgramsKey, *start).value_or(true);
    }

    SetupAnswersReading& m_reading;
    QMap<std::pair<QString, QString>, ini::Entry> m_values;
};

} // namespace

// With repeated keys, the first entry in document order is returned; an empty key asks only for
// the section's line.
int SetupAnswersReading::LineOf(const QString& section, const QString& key) const
{
    if (!key.isEmpty())
        for (const ini::Entry& entry : document.entries)
            if (entry.section == section && entry.key == key)
                return entry.line;
    for (const ini::Section& known : document.sections)
        if (known.name == section)
            return known.line;
    return 0;
}

SetupAnswersReading ReadSetupAnswers(const QByteArray& text)
{
    SetupAnswersReading reading;
    reading.document = ini::Parse(text);
    // Reader holds a reference to reading and writes its answers and problems there.
    Reader(reading).Read();
    // stable_sort keeps problems of one line in the order they were found; problems without a line
    // (0) come first.
    std::stable_sort(reading.problems.begin(), reading.problems.end(),
                     [](const AnswerProblem& a, const AnswerProblem& b) { return a.line < b.line; });
    return reading;
}

SetupAnswersReading ReadSetupAnswersFile(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    // A path that exists but is no file gets its own message; any other failure shows the file's
    // error text.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        SetupAnswersReading reading;
        reading.problems.append(
            {0, QStringLiteral("Cevap dosyası okunamadı: %1")
                    .arg(info.exists() && !info.isFile() ? QStringLiteral("bir dosya değil") : file.errorString())});
        return reading;
    }
    // The size is checked before reading, and the read is capped at the same limit, 256 × 1024 =
    // 262144 bytes.
    if (file.size() > SetupAnswersSizeLimit) {
        SetupAnswersReading reading;
        reading.problems.append({0, QStringLiteral("Cevap dosyası çok büyük (%1 bayt); en çok %2 bayt olabilir.")
                                        .arg(file.size())
                                        .arg(SetupAnswersSizeLimit)});
        return reading;
    }
    return ReadSetupAnswers(file.read(SetupAnswersSizeLimit));
}

QList<AnswerProblem> EnvironmentProblems(const SetupAnswersReading& reading, const SetupEnvironment& environment)
{
    QList<AnswerProblem> problems;
    const std::optional<ConnectionChoice>& choice = reading.answers.connection;
    // With no connection in the answers, a problem arises only when the file has no [Bağlantı] at
    // all and the stored settings lack a server or a computer kind. A section that is present but
    // unreadable already has its problems in the reading.
    if (!choice) {
        if (!reading.LineOf(ConnectionSection) &&
            (environment.stored.server.isEmpty() || environment.stored.computerKind.isEmpty()))
            problems.append({0, QStringLiteral("Bu bilgisayarda kayıtlı bağlantı ayarı yok: [%1] bölümünü yazın.")
                                    .arg(ConnectionSection)});
        return problems;
    }
    const int line = reading.LineOf(ConnectionSection, SetupKindKey);
    // A main computer needs the Data folder in appFolder, as MainComputerPossible decides; without
    // it the remaining check is skipped.
    if (choice->kind == SetupKind::MainComputer && !MainComputerPossible(environment.appFolder)) {
        problems.append({line, QStringLiteral("\"%1\" seçilemez: programın klasöründe Data klasörü yok, bu bilgisayar "
                                              "ana bilgisayar olamaz.")
                                   .arg(MainComputerKind)});
        return problems;
    }
    // A copy is judged, so the answers keep their empty manual password for CompleteSecrets to
    // fill.
    ConnectionChoice judged = *choice;
    if (judged.kind == SetupKind::Manual && judged.manualValues.password.isEmpty())
        judged.manualValues.password = QStringLiteral("?"); // not known yet: judged when it is
    // A refusal for a terminal points at the main computer's name line, otherwise at the Kurulum
    // line; the two message lines are joined and trimmed.
    if (const std::optional<SettingsNotice> refused =
            RefusalBeforeConnecting(judged, environment.stored, environment.computerName))
        problems.append({judged.kind == SetupKind::Terminal ? reading.LineOf(ConnectionSection, MainComputerKey) : line,
                         QStringLiteral("%1 %2").arg(refused->line1, refused->line2).trimmed()});
    return problems;
}
