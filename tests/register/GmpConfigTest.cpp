/*
 * Checks the GMP configuration template and the writer that fills it in. The template must be 167
 * CR LF lines with tab indents and two zero bytes at the end, holding fixed settings for each
 * interface. WriteGmpConfig is then run on a temporary folder whose fixture SetUp first writes a
 * previous GMP.XML. That lets each case check that only the IP line of the first interface
 * changes, that a failure leaves the previous file as it was, and that no temporary file remains.
 * Other cases cover reading the address back, ending a running connector, and links, folders and
 * file size limits at the target path.
 */
#include "register/GmpConfig.h"

#include "register/IpAddress.h"
#include "support/HelperProgram.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

// The lines of a text whose every line ends with CR LF; fails the test when one does not.
QList<QByteArray> CrLfLines(const QByteArray& text)
{
    // Together these three checks reject a stray CR or a bare LF. For example, "a\r\nb\n" ends
    // wrongly and has two LFs but only one CR LF pair.
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_EQ(text.count('\r'), text.count("\r\n"));
    EXPECT_EQ(text.count('\n'), text.count("\r\n"));
    // Splitting on LF leaves an empty last element after the final CR LF, which is removed;
    // chop(1) then drops each CR. So "a\r\nb\r\n" becomes "a", "b".
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1);
    return lines;
}

QList<QByteArray> TemplateLines()
{
    // The two trailing zero bytes come after the last CR LF, so they are dropped first and
    // CrLfLines sees plain CR LF text.
    return CrLfLines(GmpTemplate().chopped(2));
}

TEST(GmpTemplate, Is167AsciiLinesWithCrLfTabIndentsAndTwoZeroBytesAtTheEnd)
{
    const QByteArray bytes = GmpTemplate();
    // The explicit length of 10 is needed because the literal's zero bytes would otherwise end it
    // at "</GMP>\r\n" (6 + 2 + 2 bytes).
    ASSERT_TRUE(bytes.endsWith(QByteArray("</GMP>\r\n\0\0", 10)));
    const QByteArray text = bytes.chopped(2);
    // The test c > 0 rejects zero bytes and, where char is signed, every byte above 127.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0; })) << "ASCII, no zero byte";

    const QList<QByteArray> lines = CrLfLines(text);
    ASSERT_EQ(lines.size(), 167);
    // Keys are line numbers counted from 1, hence the number - 1 below.
    const std::map<int, QByteArray> fixedLines = {
        {1, "<?xml version=\"1.0\" encoding=\"iso-8859-9\" ?>"},
        {2, "<GMP>"},
        {3, "\t<DLL>"},
        {8, "\t<LOG>"},
        {27, "\t<INTERFACE ID=\"Interface1\" DEFAULT=\"TRUE\">"},
        {33, "\t\t<PortName>\\\\.\\COM17</PortName>"},
        {40, "\t\t<IP>192.168.1.47</IP>"},
        {42, "\t\t<LOG>"},
        {61, "\t</INTERFACE>"},
        {62, "\t<INTERFACE ID=\"Interface2\">"},
        {74, "\t\t<IsTcpConnection>true</IsTcpConnection>"},
        {97, "\t<INTERFACE ID=\"Interface3\">"},
        {132, "\t<INTERFACE ID=\"Interface4\">"},
        {167, "</GMP>"},
    };
    for (const auto& [number, line] : fixedLines)
        EXPECT_EQ(lines[number - 1], line) << "line " << number;

    // One tab per nesting level.
    int depth = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const QByteArray body = line.mid(line.size() - line.trimmed().size());
        if (body.startsWith("</"))
            --depth;
        // The indent must be exactly depth characters wide, and the next check requires that they
        // all be tabs.
        EXPECT_EQ(line.size() - body.size(), depth) << "line " << i + 1;
        EXPECT_EQ(line.left(depth), QByteArray(depth, '\t')) << "line " << i + 1;
        if (!body.startsWith("</") && !body.contains("</"))
            ++depth;
    }
    // Every element opened must be closed by the last line.
    EXPECT_EQ(depth, 0);
}

// The leaf values of the template by section ("GMP/DLL", "GMP/Interface2/LOG", ...), in file order.
std::map<QString, QList<std::pair<QString, QString>>> TemplateSettings()
{
    std::map<QString, QList<std::pair<QString, QString>>> sections;
    // Read as text: the template is plain ASCII, whatever encoding its declaration names.
    QXmlStreamReader xml(QString::fromLatin1(GmpTemplate().chopped(2)));
    QStringList path;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Leaf elements are consumed whole by readElementText, so only container ends arrive here
        // and the path stack stays balanced.
        if (token == QXmlStreamReader::EndElement)
            path.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        // GMP, DLL, LOG and INTERFACE are the only containers. INTERFACE pushes its ID, so
        // sections read "GMP/Interface2" rather than "GMP/INTERFACE". Every other element is a
        // leaf appended in file order.
        if (name == "GMP" || name == "DLL" || name == "LOG")
            path.append(name);
        else if (name == "INTERFACE")
            path.append(xml.attributes().value("ID").toString());
        else
            sections[path.join('/')].append({name, xml.readElementText()});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sections;
}

TEST(GmpTemplate, HoldsTheSettingsAndLogFlagsOfEachInterface)
{
    using Values = QList<std::pair<QString, QString>>;
    const auto sections = TemplateSettings();
    ASSERT_EQ(sections.size(), 10u); // DLL, LOG, four interfaces with their LOG blocks

    EXPECT_EQ(sections.at("GMP/DLL"),
              (Values{{"IsCheckStructVersion", "TRUE"}, {"LogPath", ""}, {"LogFileSize", "5000000"}}));

    const QStringList flags = {
        "LogPrintToFileOpen",    "LogGeneralOpen",   "LogFunctionOpen",       "LogSecurityOpen",
        "LogCommOpen",           "LogExtDevOpen",    "LogJsonOpen",           "LogJsonDataOpen",
        "LogGmp3TagsOpen",       "LogThreadOpen",    "LogPrintSerialNumOpen", "LogPrintDateOpen",
        "LogPrintTimeOpen",      "LogPrintTypeOpen", "LogPrintVersionOpen",   "LogPrintSourceFileOpen",
        "LogPrintSourceLineOpen"};
    const QStringList offInLoggingInterfaces = {"LogSecurityOpen",  "LogThreadOpen",          "LogPrintSerialNumOpen",
                                                "LogPrintDateOpen", "LogPrintSourceFileOpen", "LogPrintSourceLineOpen"};
    // flagValues(false) sets every flag to FALSE. flagValues(true) sets TRUE except for the six
    // listed, so LogCommOpen is TRUE and LogThreadOpen is FALSE.
    const auto flagValues = [&](bool logging) {
        Values values;
        for (const QString& flag : flags)
            values.append({flag, logging && !offInLoggingInterfaces.contains(flag) ? "TRUE" : "FALSE"});
        return values;
    };
    EXPECT_EQ(sections.at("GMP/LOG"), flagValues(false));

    struct Interface {
        const char* id;
        const char* portName;
        const char* tcp;
        const char* ip;
        const char* port;
    };
    const Interface interfaces[] = {
        {"Interface1", "\\\\.\\COM17", "TRUE", "192.168.1.47", "7500"},
        {"Interface2", "\\\\.\\COM2", "true", "127.0.0.0", "7005"},
        {"Interface3", "\\\\.\\COM3", "FALSE", "127.0.0.0", "7005"},
        {"Interface4", "\\\\.\\COM5", "TRUE", "192.168.28.25", "7005"},
    };
    for (const Interface& interface : interfaces) {
        const QString section = QStringLiteral("GMP/") + interface.id;
        const Values expected = {
            {"RetryCounter", "3"},
            {"IpRetryCount", "3"},
            {"AckTimeOut", "3000"},
            {"CommTimeOut", "90000"},
            {"InterCharacterTimeOut", "100"},
            {"PortName", interface.portName},
            {"BaudRate", "115200"},
            {"ByteSize", "8"},
            {"fParity", "0"},
            {"Parity", "0"},
            {"StopBit", "0"},
            {"IsTcpConnection", interface.tcp},
            {"IP", interface.ip},
            {"Port", interface.port},
        };
        EXPECT_EQ(sections.at(section), expected) << interface.id;
        // Interface1 is the only interface whose LOG block has every flag FALSE.
        EXPECT_EQ(sections.at(section + "/LOG"), flagValues(section != "GMP/Interface1")) << interface.id;
    }
}

// Returns the message of a thrown runtime_error, or an empty string if the action returns
// normally. Any other exception propagates and fails the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

// A checked address, as the network page passes it on.
IpAddress Address(const char* typed)
{
    const std::optional<IpAddress> address = IpAddress::Parse(QString::fromUtf8(typed));
    EXPECT_TRUE(address) << typed;
    return address.value_or(*IpAddress::Parse(QStringLiteral("0.0.0.0")));
}

// dir is declared first so that folder and gmpPath, which are initialised from it in declaration
// order, see a created directory.
class WriteGmpConfigTest : public testing::Test {
protected:
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString gmpPath = dir.filePath(QStringLiteral("GMP.XML"));
    const QByteArray previous = "<GMP>previous configuration</GMP>\r\n";

    void SetUp() override { WriteFile(gmpPath, previous); }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT in this void helper returns only from the helper, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray GmpFile() const
    {
        QFile file(gmpPath);
        // "(missing)" makes a comparison with expected content fail visibly when the file is
        // absent.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Lists files and folders except . and .., so any leftover temporary entry shows up.
    QStringList FolderEntries() const { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST_F(WriteGmpConfigTest, WritesTheTemplateWithTheNormalisedAddressInLine40Only)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.5", "10.0.0.5"},
        {" 192.168.001.047 ", "192.168.1.47"},
        {"10.0.0.6", "10.0.0.6"}, // over a file that this wrote before
    };
    const QList<QByteArray> templateLines = TemplateLines();
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        WriteGmpConfig(folder, Address(typed));

        const QByteArray file = GmpFile();
        EXPECT_FALSE(file.contains('\0'));
        EXPECT_TRUE(file.endsWith("</GMP>\r\n"));
        const QList<QByteArray> lines = CrLfLines(file);
        ASSERT_EQ(lines.size(), 167);
        EXPECT_EQ(lines[39], QByteArray("\t\t<IP>") + written + "</IP>");
        for (int i = 0; i < lines.size(); ++i) {
            if (i != 39) {
                EXPECT_EQ(lines[i], templateLines[i]) << "line " << i + 1;
            }
        }
        EXPECT_EQ(FolderEntries(), QStringList{"GMP.XML"}) << "no temporary file left behind";
    }
}

// What a finished set-up is recorded from: the address is read back only from the line the writer fills.
TEST(GmpConfigAddress, ReadsBackOnlyTheAddressTheWriterPutIn)
{
    EXPECT_EQ(GmpConfigAddress(GmpConfigText("10.0.0.5"))->Text(), "10.0.0.5");
    EXPECT_EQ(GmpConfigAddress(GmpTemplate())->Text(), "192.168.1.47");
    // QByteArray(other) copies the text for each replacement, because replace changes its array in
    // place.
    QByteArray other = GmpConfigText("10.0.0.5");
    // Each replacement spoils the exact line: a part with a leading zero, a word, a leading space,
    // or the lost two-tab indent. Each must yield no address.
    for (const auto& [from, to] :
         {std::pair{"<IP>10.0.0.5</IP>", "<IP>10.0.0.05</IP>"}, std::pair{"<IP>10.0.0.5</IP>", "<IP>kasa</IP>"},
          std::pair{"<IP>10.0.0.5</IP>", "<IP> 10.0.0.5</IP>"},
          std::pair{"\t\t<IP>10.0.0.5</IP>", "<IP>10.0.0.5</IP>"}}) {
        SCOPED_TRACE(to);
        EXPECT_FALSE(GmpConfigAddress(QByteArray(other).replace(from, to)));
    }
    EXPECT_FALSE(GmpConfigAddress(""));
    EXPECT_FALSE(GmpConfigAddress(GmpConfigText("10.0.0.5").left(200)));
}

// The helper is placed under bin with the connector's name and started before the write; the
// writer must end it within five seconds.
TEST_F(WriteGmpConfigTest, EndsRunningCopiesOfTheConnectorProgram)
{
    QProcess connector;
    connector.start(PlaceHelperProgram(dir.filePath("bin"), QStringLiteral("KestroCon.exe")), {});
    ASSERT_TRUE(connector.waitForStarted(5000));

    WriteGmpConfig(folder, Address("10.0.0.5"));

    EXPECT_TRUE(connector.waitForFinished(5000));
#ifdef _WIN32
    EXPECT_EQ(connector.exitCode(), 0); // TerminateProcess with exit code 0
#else
    // QProcess reports a process ended by a signal as a crash exit.
    EXPECT_EQ(connector.exitStatus(), QProcess::CrashExit); // SIGKILL
#endif
}

TEST_F(WriteGmpConfigTest, ALinkAtGmpXmlIsReplacedByTheFileAndItsTargetLeftAlone)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString target = QDir(elsewhere).filePath(QStringLiteral("settings.txt"));
    const QString missingTarget = QDir(elsewhere).filePath(QStringLiteral("missing.txt"));
    WriteFile(target, "someone else's file\n");
    // Covers both a link to an existing file and a dangling link. Afterwards GMP.XML is a regular
    // file, the target is unchanged and the missing target is not created.
    for (const QString& linkTarget : {target, missingTarget}) {
        SCOPED_TRACE(linkTarget.toStdString());
        // Removes whatever sits at GMP.XML before the link is placed: the file from SetUp, or the
        // file written in the previous round.
        ASSERT_TRUE(QFile::remove(gmpPath));
        ASSERT_TRUE(QFile::link(linkTarget, gmpPath));

        WriteGmpConfig(folder, Address("10.0.0.5"));

        EXPECT_FALSE(QFileInfo(gmpPath).isSymLink());
        EXPECT_TRUE(GmpFile().contains("<IP>10.0.0.5</IP>"));
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "someone else's file\n");
        EXPECT_FALSE(QFile::exists(missingTarget));
    }
}

// A folder with content at GMP.XML must be named in the error with the Turkish cause, and be left
// in place with its contents.
TEST_F(WriteGmpConfigTest, AFolderAtGmpXmlIsNamedAsTheCause)
{
    ASSERT_TRUE(QFile::remove(gmpPath));
    ASSERT_TRUE(QDir().mkpath(gmpPath + QStringLiteral("/inside")));
    const std::string error = ErrorOf([&] { WriteGmpConfig(folder, Address("10.0.0.5")); });
    EXPECT_NE(error.find("GMP.XML"), std::string::npos) << error;
    EXPECT_NE(error.find("bu adda bir klasör var"), std::string::npos) << error;
    EXPECT_TRUE(QFileInfo(gmpPath + QStringLiteral("/inside")).isDir());
}

TEST_F(WriteGmpConfigTest, MissingConnectorFolderIsAnErrorThatNamesIt)
{
    const QString missing = dir.filePath(QStringLiteral("Lorvane"));
    const std::string error = ErrorOf([&] { WriteGmpConfig(missing, Address("10.0.0.5")); });
    EXPECT_NE(error.find("Entegrasyon klasörü bulunamadı"), std::string::npos) << error;
    // The folder must be named with native separators, and the writer must not create it.
    EXPECT_NE(error.find(QDir::toNativeSeparators(missing).toStdString()), std::string::npos) << error;
    EXPECT_FALSE(QFile::exists(missing));
}

#ifndef _WIN32 // a limit on the size of the files a process writes exists on POSIX systems only
// Lets this process write at most `bytes` into any file while it exists; a longer write fails.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit stays as saved. SIGXFSZ is ignored before the
    // limit applies, so a write past it fails with an error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN); // report the failure instead of ending
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Restores the limit before the default handler comes back, so no write runs under the
        // limit with that handler.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST_F(WriteGmpConfigTest, AFailureWhileWritingLeavesThePreviousFileAsItWas)
{
    std::string error;
    {
        // 1000 bytes is far below the file size, so the write fails partway. The scope ends before
        // the checks, so GmpFile reads without the limit.
        const FileSizeLimit limit(1000); // the configuration is about 6 KB
        error = ErrorOf([&] { WriteGmpConfig(folder, Address("10.0.0.5")); });
    }
    EXPECT_NE(error.find("GMP.XML"), std::string::npos) << error;
    EXPECT_EQ(GmpFile(), previous);
    // Only the previous file remains, so the partly written one was removed.
    EXPECT_EQ(FolderEntries(), QStringList{"GMP.XML"});
}
#endif

TEST_F(WriteGmpConfigTest, AnUnwritableFolderIsAnErrorAndLeavesThePreviousFile)
{
    const UnwritableFolder unwritable(folder);
    // Skips when the folder could still be written despite UnwritableFolder.
    if (!unwritable.Holds())
        GTEST_SKIP() << "this system lets the test write into any folder";
    const std::string error = ErrorOf([&] { WriteGmpConfig(folder, Address("10.0.0.5")); });
    EXPECT_NE(error.find("GMP.XML"), std::string::npos) << error;
    EXPECT_EQ(GmpFile(), previous);
}

} // namespace
