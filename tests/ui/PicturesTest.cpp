#include "ui/Pictures.h"

#include "app/RunContext.h"
#include "db/DatabaseStore.h"
#include "support/TestEnvironment.h"
#include "ui/SetupWizard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#if !RAVENDO_PICTURES_PRERENDERED
#include <QSvgRenderer>
#endif
#include <gtest/gtest.h>

namespace {

// Collects Qt's messages while it lives: the SVG reader reports what it cannot draw as warnings.
class MessageCollector {
public:
    MessageCollector() : m_previous(qInstallMessageHandler(&Collect)) { Messages().clear(); }
    ~MessageCollector() { qInstallMessageHandler(m_previous); }
    static QStringList& Messages()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message) { Messages() << message; }
    QtMessageHandler m_previous;
};

// The share of pixels that are not transparent.
double InkedShare(const QImage& image)
{
    qint64 inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return double(inked) / (qint64(image.width()) * image.height());
}

TEST(Pictures, EveryPictureIsADrawingQtRendersWithoutComplaint)
{
    const QFileInfoList files = QDir(QStringLiteral(":/pictures")).entryInfoList(QDir::Files);
    ASSERT_GE(files.size(), 20);
    for (const QFileInfo& file : files) {
        const QString name = file.completeBaseName();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(file.suffix(), "svg");
        MessageCollector messages;
#if RAVENDO_PICTURES_PRERENDERED
        // Rendered when the program was built, from the same drawing.
        const QSize natural = pictures::NaturalSize(name);
        EXPECT_FALSE(natural.isEmpty());
#else
        const QSvgRenderer renderer(file.filePath());
        EXPECT_TRUE(renderer.isValid());
        const QSize natural = renderer.defaultSize();
        EXPECT_FALSE(natural.isEmpty());
        EXPECT_EQ(pictures::NaturalSize(name), natural);
#endif
        const QImage image = pictures::Render(name, natural).toImage();
        EXPECT_EQ(image.size(), natural);
        EXPECT_GT(InkedShare(image), 0.1); // something is drawn, not just an empty frame
        EXPECT_TRUE(MessageCollector::Messages().isEmpty()) << MessageCollector::Messages().join('\n').toStdString();
    }
}

TEST(Pictures, RenderFitsTheSizeKeepingProportions)
{
    const QPixmap fitted = pictures::Render(QStringLiteral("switch"), QSize(100, 100)); // drawn 200 x 100
    EXPECT_EQ(fitted.size(), QSize(100, 50));
    const QPixmap sharp = pictures::Render(QStringLiteral("switch"), QSize(100, 100), 2.0);
    EXPECT_EQ(sharp.size(), QSize(200, 100));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(100, 50));
    EXPECT_TRUE(pictures::Render(QStringLiteral("switch"), QSize(0, 0)).isNull());
    MessageCollector quiet; // the SVG reader complains about the missing file
    EXPECT_TRUE(pictures::Render(QStringLiteral("yok"), QSize(100, 100)).isNull());
    EXPECT_TRUE(pictures::NaturalSize(QStringLiteral("yok")).isEmpty());
}

TEST(Pictures, ShowRendersWhenTheLabelIsFirstShown)
{
    QWidget page;
    page.resize(300, 300);
    auto* label = new QLabel(&page);
    label->setGeometry(10, 10, 150, 140);
    pictures::Show(label, QStringLiteral("register-ide280"));
    EXPECT_TRUE(label->pixmap().isNull());
    page.show();
    EXPECT_EQ(label->pixmap().deviceIndependentSize(), QSizeF(150, 140));

    auto* shownLabel = new QLabel(&page); // already visible: rendered at once
    shownLabel->setGeometry(0, 0, 60, 60);
    shownLabel->show();
    pictures::Show(shownLabel, QStringLiteral("header-logo"));
    EXPECT_EQ(shownLabel->pixmap().deviceIndependentSize(), QSizeF(60, 60));
}

// The pictures draw the register's menus with numbered entries ("4  POS AYARLARI"); the instructions
// lead through several of them, so an entry must carry the same number wherever it is drawn.
TEST(Pictures, EveryMenuEntryHasTheSameNumberInEveryPicture)
{
    const QRegularExpression numberedEntry(QStringLiteral(">(\\d+)  ([^<]+)<"));
    QMap<QString, QString> numberOf;  // entry -> number
    QMap<QString, QString> firstSeen; // entry -> picture
    int entries = 0;
    for (const QFileInfo& file : QDir(QStringLiteral(":/pictures")).entryInfoList(QDir::Files)) {
        QFile svg(file.filePath());
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        for (const QRegularExpressionMatch& match : numberedEntry.globalMatch(text)) {
            ++entries;
            const QString entry = match.captured(2);
            const QString number = match.captured(1);
            if (!numberOf.contains(entry)) {
                numberOf[entry] = number;
                firstSeen[entry] = file.completeBaseName();
                continue;
            }
            EXPECT_EQ(number, numberOf[entry]) << entry.toStdString() << " in " << file.completeBaseName().toStdString()
                                               << " and in " << firstSeen[entry].toStdString();
        }
    }
    EXPECT_GT(entries, 10);
    EXPECT_EQ(numberOf.value(QStringLiteral("BAĞLANTI AYARLARI")), "2") << "page 8 names it the second entry";
}

// The wizard names its picture places by picture; each must exist and fit its place without being
// shrunk so far that the texts in it become unreadable.
TEST(Pictures, WizardPicturePlacesNamePicturesThatFitThem)
{
    TestEnvironment env;
    DatabaseStore databaseStore;
    RunContext runContext;
    TheRunContext = &runContext;
    SetupWizard wizard(databaseStore);
    for (int page = 1; page <= SetupWizard::PageCount; ++page)
        wizard.SetCurrentPage(page); // each page builds its controls when first shown
    int places = 0;
    for (const QLabel* label : wizard.findChildren<QLabel*>()) {
        const QString name = label->property("picture").toString();
        if (name.isEmpty())
            continue;
        ++places;
        SCOPED_TRACE(label->objectName().toStdString() + " " + name.toStdString());
        const QSize natural = pictures::NaturalSize(name);
        ASSERT_FALSE(natural.isEmpty());
        const double scale =
            std::min(double(label->width()) / natural.width(), double(label->height()) / natural.height());
        EXPECT_GE(scale, 0.8);
    }
    EXPECT_GT(places, 15);
    TheRunContext = nullptr;
}

} // namespace
