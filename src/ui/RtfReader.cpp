/*
 * Reads RTF bytes into a QTextDocument in a single pass. Reader walks the source byte by byte and
 * keeps a stack of State, one per open group, so formatting and destination changes end with the
 * group that made them. Each character goes through Emit into the font table, the colour table, or
 * a run of equally formatted text that Flush inserts at the cursor; paragraph marks close a block
 * with the paragraph format in force. Fonts and colours are looked up only when a run is flushed,
 * so the tables must come before the text that uses them. LoadFile reads a file and returns a
 * newly built document.
 */
#include "ui/RtfReader.h"

#include "base/Cp1254.h"

#include <QColor>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace rtf {

namespace {

// Past 200 open groups no state is pushed; m_overflowDepth counts the extra opens so that their
// closes are matched without popping.
constexpr int MaxDepth = 200;     // deeper groups share the innermost state
constexpr int MaxWordLength = 32; // longer letter runs are cut; RTF words are shorter
// Caps a numeric parameter at 2^30 while its digits are read, so a long digit run cannot overflow
// and the later cast to int stays in range, negated or not.
constexpr qint64 MaxParameter = 1 << 30;
constexpr double TwipsPerPixel = 15; // 1440 twips an inch, 96 pixels an inch

// Where characters go: the visible text, nowhere, the font table's names, or the colour table's
// entries.
enum class Destination { Text, Skip, FontTable, ColourTable };

struct CharacterFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the size of the widget showing the document
    int font = -1;      // -1: the default font (\deff)
    int colour = 0;     // index into the colour table; 0 is the automatic colour
    bool operator==(const CharacterFormat&) const = default;
};

struct ParagraphFormat {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // all in twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
};

// What a group carries: RTF formatting is scoped to the group that sets it.
struct State {
    Destination destination = Destination::Text;
    CharacterFormat character;
    ParagraphFormat paragraph;
    int fallbackLength = 1; // \ucN: characters that stand in for each \uN
};

// Destinations whose content is not part of the visible text.
const std::set<QByteArray>& SkippedDestinations()
{
    // clang-format off
    static const std::set<QByteArray> names = {
        "annotation", "atnauthor", "atnid", "author", "bkmkend", "bkmkstart", "buptim", "colorschememapping",
        "comment", "company", "creatim", "datastore", "docvar", "fldinst", "filetbl", "footer", "footerf",
        "footerl", "footerr", "footnote", "generator", "header", "headerf", "headerl", "headerr", "info",
        "keywords", "latentstyles", "listoverridetable", "listtable", "mmathPr", "nonshppict", "object",
        "objdata", "operator", "pgdsctbl", "pict", "printim", "private", "revtbl", "revtim", "rsidtbl", "shp",
        "shpinst", "stylesheet", "subject", "tc", "template", "themedata", "title", "txe", "userprops", "xe",
        "xmlnstbl"};
    // clang-format on
    return names;
}

// Control words that stand for one character.
const std::map<QByteArray, char16_t>& CharacterWords()
{
    // clang-format off
    static const std::map<QByteArray, char16_t> words = {
        {"tab", u'\t'}, {"cell", u'\t'}, {"line", QChar::LineSeparator}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}};
    // clang-format on
    return words;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The character of one byte of code page 1254.
char16_t FromCodePage(unsigned char byte)
{
    // Built once by decoding the 256 byte values in order, so index n holds the character for byte
    // n; at() needs one character for each byte.
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        return cp1254::Decode(all);
    }();
    return table.at(byte).unicode();
}

// The value of one hexadecimal digit in either case, -1 for any other byte.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    // The bottom state belongs to the document itself and is never popped, which keeps Top() valid
    // however unbalanced the braces are.
    Reader(const QByteArray& source, QTextDocument* document) : m_source(source), m_cursor(document)
    {
        m_states.emplace_back();
    }

    void Run()
    {
        while (m_pos < m_source.size()) {
            const char c = m_source[m_pos++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ControlSequence();
                break;
            case '\r':
            case '\n':
                break; // line breaks of the file are not text
            default:
                if (!ConsumeFallback())
                    Emit(FromCodePage(static_cast<unsigned char>(c)));
            }
        }
        // Without Finish the last run of text would never reach the document.
        Finish();
    }

private:
    State& Top() { return m_states.back(); }

    void OpenGroup()
    {
        m_fallbackToSkip = 0;
        // Copying the parent's state is what makes formatting inherit into the group.
        if (static_cast<int>(m_states.size()) < MaxDepth)
            m_states.push_back(m_states.back());
        else
            ++m_overflowDepth;
    }

    void CloseGroup()
    {
        m_fallbackToSkip = 0;
        // Closes of groups that were never pushed are absorbed first, keeping the stack in line
        // with its pushes.
        if (m_overflowDepth > 0) {
            --m_overflowDepth;
            return;
        }
        if (m_states.size() == 1)
            return; // an unbalanced closing brace
        // A font entry may end at its closing brace without a ';', so the name gathered so far is
        // stored here.
        if (Top().destination == Destination::FontTable)
            StoreFontName();
        m_states.pop_back();
    }

    // After \uN the next N characters (\ucN) are the fallback for readers without Unicode.
    bool ConsumeFallback()
    {
        if (m_fallbackToSkip == 0)
            return false;
        --m_fallbackToSkip;
        return true;
    }

    void ControlSequence()
    {
        // A backslash at the very end of the source is ignored.
        if (m_pos >= m_source.size())
            return;
        const char c = m_source[m_pos];
        // Letters start a control word, which reads its own name; any other byte is a control
        // symbol and is consumed here.
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++m_pos;
        if (c == '\'') {
            HexEscape();
            return;
        }
        if (ConsumeFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Emit(static_cast<char16_t>(c));
            break;
        case '~':
            Emit(0x00A0);
            break; // non-breaking space
        case '_':
            Emit(0x2011);
            break; // non-breaking hyphen
        case '*':
            // The rest of the group, nested groups included, is skipped, since ControlWord ignores
            // every word in a skipped destination.
            Top().destination = Destination::Skip;
            break;
        // A backslash before a raw line break is a paragraph mark, unlike a bare line break.
        case '\r':
        case '\n':
            EndParagraph();
            break;
        default:
            break; // \- (optional hyphen), \: and unknown symbols
        }
    }

    void HexEscape()
    {
        int value = 0;
        int digits = 0;
        // Reads at most two hex digits: \'e7 gives 14 * 16 + 7 = 231, looked up in the code-page
        // table.
        while (digits < 2 && m_pos < m_source.size() && HexValue(m_source[m_pos]) >= 0) {
            value = value * 16 + HexValue(m_source[m_pos++]);
            ++digits;
        }
        // The escape counts as one fallback character, and an incomplete escape such as \'4
        // produces nothing.
        if (ConsumeFallback() || digits < 2)
            return;
        Emit(FromCodePage(static_cast<unsigned char>(value)));
    }

    void ControlWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_source.size() && IsLetter(m_source[m_pos]))
            ++m_pos;
        // The whole run of letters is consumed but only its first 32 form the word, so an overlong
        // word is still passed over as a single word.
        const QByteArray word = m_source.mid(start, std::min<qsizetype>(m_pos - start, MaxWordLength));

        bool negative = false;
        // A minus belongs to the parameter only when a digit follows; otherwise it is left in the
        // source and read as text.
        if (m_pos + 1 < m_source.size() && m_source[m_pos] == '-' && IsDigit(m_source[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParameter = false;
        qint64 value = 0;
        while (m_pos < m_source.size() && IsDigit(m_source[m_pos])) {
            hasParameter = true;
            // An overlong parameter such as \fs99999999999 stops at 1073741824, which \fs then
            // clamps to 3276.
            value = std::min(value * 10 + (m_source[m_pos++] - '0'), MaxParameter);
        }
        if (m_pos < m_source.size() && m_source[m_pos] == ' ')
            ++m_pos; // the space that ends a control word belongs to it
        const int parameter = static_cast<int>(negative ? -value : value);

        if (ConsumeFallback())
            return;
        if (word == "bin") {
            // Binary data of the given length follows; it is never text.
            m_pos += std::clamp<qsizetype>(parameter, 0, m_source.size() - m_pos);
            return;
        }
        // Which words mean anything depends on where the group's characters go.
        switch (Top().destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            // In the font table only \fN matters: it sets the index the next name is stored under.
            if (word == "f")
                m_tableFont = parameter;
            return;
        case Destination::ColourTable:
            ColourTableWord(word, parameter);
            return;
        case Destination::Text:
            TextWord(word, hasParameter, parameter);
            return;
        }
    }

    void ColourTableWord(const QByteArray& word, int parameter)
    {
        // Components are clamped to 0–255; any other word leaves the pending colour as it is.
        const int component = std::clamp(parameter, 0, 255);
        if (word == "red")
            m_red = component;
        else if (word == "green")
            m_green = component;
        else if (word == "blue")
            m_blue = component;
        else
            return;
        // Marks the entry as given, so "\red0\green0\blue0;" is black while a bare ";" is the
        // automatic colour.
        m_colourGiven = true;
    }

    void TextWord(const QByteArray& word, bool hasParameter, int parameter)
    {
        State& state = Top();
        CharacterFormat& character = state.character;
        ParagraphFormat& paragraph = state.paragraph;
        // A toggle with no parameter or a nonzero one turns on; \b0 turns it off.
        const bool on = !hasParameter || parameter != 0;

        if (word == "fonttbl") {
            state.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            state.destination = Destination::ColourTable;
            // A new colour table replaces any earlier one.
            m_colours.clear();
        } else if (SkippedDestinations().contains(word)) {
            state.destination = Destination::Skip;
        } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
            EndParagraph();
        } else if (const auto it = CharacterWords().find(word); it != CharacterWords().end()) {
            Emit(it->second);
        } else if (word == "u") {
            Unicode(parameter);
            m_fallbackToSkip = state.fallbackLength;
        } else if (word == "uc") {
            state.fallbackLength = std::clamp(parameter, 0, 16);
        } else if (word == "pard") {
            // \pard resets only the paragraph format; \plain does the same for the character
            // format.
            paragraph = ParagraphFormat();
        } else if (word == "ql") {
            paragraph.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            paragraph.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            paragraph.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            paragraph.alignment = Qt::AlignJustify;
        } else if (word == "li") {
            // Indents and spacing are clamped to 0–14400 twips (ten inches); only the first-line
            // indent may be negative, for hanging indents.
            paragraph.leftIndent = std::clamp(parameter, 0, 14400);
        } else if (word == "ri") {
            paragraph.rightIndent = std::clamp(parameter, 0, 14400);
        } else if (word == "fi") {
            paragraph.firstIndent = std::clamp(parameter, -14400, 14400);
        } else if (word == "sb") {
            paragraph.spaceBefore = std::clamp(parameter, 0, 14400);
        } else if (word == "sa") {
            paragraph.spaceAfter = std::clamp(parameter, 0, 14400);
        } else if (word == "plain") {
            character = CharacterFormat();
        } else if (word == "b") {
            character.bold = on;
        } else if (word == "i") {
            character.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash") {
            character.underline = on;
        } else if (word == "ulnone") {
            character.underline = false;
        } else if (word == "fs") {
            // \fs without a positive parameter keeps the current size; values are half-points, so
            // \fs21 is 10.5 points.
            if (hasParameter && parameter > 0)
                character.halfPoints = std::clamp(parameter, 2, 3276);
        } else if (word == "f") {
            character.font = parameter;
        } else if (word == "cf") {
            character.colour = parameter;
        } else if (word == "deff") {
            // \deff names the font for text whose format has no \f (font -1).
            m_defaultFont = parameter;
        }
        // Every other control word is ignored.
    }

    // \uN: a signed 16-bit UTF-16 code unit; characters beyond it come as two surrogates.
    void Unicode(int parameter)
    {
        if (parameter < -32768 || parameter > 65535)
            return;
        const auto unit = static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
        // A high surrogate is held until the next character; it is emitted only together with a
        // low surrogate that follows at once, and a lone surrogate is dropped.
        if (QChar::isHighSurrogate(unit)) {
            m_highSurrogate = unit;
            return;
        }
        if (QChar::isLowSurrogate(unit)) {
            if (m_highSurrogate != 0) {
                Emit(m_highSurrogate);
                Emit(unit);
            }
            m_highSurrogate = 0;
            return;
        }
        m_highSurrogate = 0;
        Emit(unit);
    }

    // One character of text, into whatever the current destination collects.
    void Emit(char16_t c)
    {
        m_highSurrogate = 0; // a surrogate pair is two \u in a row
        if (c < 0x20 && c != u'\t')
            return; // control characters are not text
        switch (Top().destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            // In the font table ';' ends a name and every other character builds it up.
            if (c == u';')
                StoreFontName();
            else
                m_fontName.append(QChar(c));
            return;
        case Destination::ColourTable:
            if (c == u';') {
                // A ';' closes one colour entry; an entry with no components becomes an invalid
                // QColor, which CharFormat never applies.
                m_colours.push_back(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colourGiven = false;
            }
            return;
        case Destination::Text:
            // Characters gather into one run while the format stays the same; a change of format
            // first flushes the run with its own format.
            if (!m_run.isEmpty() && !(m_runFormat == Top().character))
                Flush();
            if (m_run.isEmpty())
                m_runFormat = Top().character;
            m_run.append(QChar(c));
            return;
        }
    }

    void StoreFontName()
    {
        // Whitespace around the name is dropped; an empty name stores nothing, and a later name
        // for the same index replaces the earlier one.
        const QString name = m_fontName.trimmed();
        if (!name.isEmpty())
            m_fonts[m_tableFont] = name;
        m_fontName.clear();
    }

    void EndParagraph()
    {
        // Paragraph marks inside tables or skipped groups make no block.
        if (Top().destination != Destination::Text)
            return;
        Flush();
        // The block being ended takes the paragraph format in force at its \par before the next
        // block starts.
        m_cursor.setBlockFormat(BlockFormat(Top().paragraph));
        m_cursor.insertBlock();
    }

    void Flush()
    {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, CharFormat(m_runFormat));
        m_run.clear();
    }

    void Finish()
    {
        Flush();
        // The last block, closed by \par or not, takes the format in force at the end.
        m_cursor.setBlockFormat(BlockFormat(m_states.back().paragraph));
        // A document ends with \par: that leaves an empty block that is no paragraph of its own.
        if (m_cursor.block().length() == 1 && m_cursor.blockNumber() > 0)
            m_cursor.deletePreviousChar();
    }

    QTextCharFormat CharFormat(const CharacterFormat& character) const
    {
        QTextCharFormat format;
        format.setFontWeight(character.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(character.italic);
        format.setFontUnderline(character.underline);
        // Size 0 leaves the point size unset, so the showing widget's size applies; \fs24 gives
        // 12.0.
        if (character.halfPoints > 0)
            format.setFontPointSize(character.halfPoints / 2.0);
        // An unknown font index, or one the table never named, sets no family.
        const auto font = m_fonts.find(character.font >= 0 ? character.font : m_defaultFont);
        if (font != m_fonts.end())
            format.setFontFamilies(QStringList{font->second});
        // Index 0 and indexes beyond the table keep the default foreground.
        if (character.colour > 0 && character.colour < static_cast<int>(m_colours.size()) &&
            m_colours[character.colour].isValid())
            format.setForeground(m_colours[character.colour]);
        return format;
    }

    static QTextBlockFormat BlockFormat(const ParagraphFormat& paragraph)
    {
        QTextBlockFormat format;
        format.setAlignment(paragraph.alignment);
        // \li720 gives a left margin of 720 / 15 = 48 pixels.
        format.setLeftMargin(paragraph.leftIndent / TwipsPerPixel);
        format.setRightMargin(paragraph.rightIndent / TwipsPerPixel);
        format.setTextIndent(paragraph.firstIndent / TwipsPerPixel);
        format.setTopMargin(paragraph.spaceBefore / TwipsPerPixel);
        format.setBottomMargin(paragraph.spaceAfter / TwipsPerPixel);
        // A hanging indent ("a)\tab text") has an implicit tab stop at the left indent, as word
        // processors have: the text after the tab lines up with the following lines.
        if (paragraph.firstIndent < 0 && paragraph.leftIndent > 0)
            format.setTabPositions({QTextOption::Tab(paragraph.leftIndent / TwipsPerPixel, QTextOption::LeftTab)});
        return format;
    }

    // Held by reference: the source must outlive the Reader, which Read meets by running it at
    // once.
    const QByteArray& m_source;
    qsizetype m_pos = 0;
    std::vector<State> m_states;
    int m_overflowDepth = 0;
    int m_fallbackToSkip = 0;
    // A pending high surrogate, 0 when there is none.
    char16_t m_highSurrogate = 0;

    // Font names by table index, filled as the font table is read.
    std::map<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_tableFont = 0;
    QString m_fontName;

    // Colour table entries in the order read; \cfN indexes it directly.
    std::vector<QColor> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourGiven = false;

    // Insertion point in the target document; all text and blocks are added here in order.
    QTextCursor m_cursor;
    // Text not yet inserted, all of it in m_runFormat.
    QString m_run;
    CharacterFormat m_runFormat;
};

} // namespace

void Read(const QByteArray& source, QTextDocument* document)
{
    // Cleared first, so reading replaces whatever the document held.
    document->clear();
    Reader(source, document).Run();
}

QTextDocument* LoadFile(const QString& path, QObject* parent)
{
    QFile file(path);
    // An unreadable file throws runtime_error with a Turkish message naming the path.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Belge açılamadı: %1").arg(path).toStdString());
    // Built apart and handed over whole: a text box that shows it starts at the top, where reading
    // into the box's own document would leave its cursor, and so its view, at the end.
    auto* document = new QTextDocument(parent);
    Read(file.readAll(), document);
    return document;
}

} // namespace rtf
