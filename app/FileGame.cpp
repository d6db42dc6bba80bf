#include "app/FileGame.h"

#include "grading/Grading.h"
#include "rows/RowFile.h"

#include <QStringList>

namespace vexlo {

namespace {

// The line's first word: its letters after any blanks, in lower case.
QString firstWord(std::string_view line)
{
    const QString text = QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end].isLetter())
        ++end;
    return text.left(end).toLower();
}

// The game whose header words hold this word.
const GameRules* gameOfWord(const QString& word)
{
    for (const GameRules& game : Games)
        for (const QString& header : QString::fromUtf8(game.headerWords.data(), qsizetype(game.headerWords.size())).split(u' '))
            if (word == header)
                return &game;
    return nullptr;
}

// The game the grader reads a line of as a single row, else as a system; the longer pool row is
// asked for first, since a Supertoto row also reads as a Stryk row after its lead, and Måltips
// before Lotto, since a Måltips row would read as a Lotto system.
const GameRules* gameOfRow(std::string_view line, std::int64_t lineIndex)
{
    static constexpr Game Order[] = {Game::Supertoto, Game::Stryk, Game::Maltips, Game::Lotto};
    for (const LineReading wanted : {LineReading::Row, LineReading::System})
        for (const Game game : Order) {
            const GameRules& rules = rulesOf(game);
            if (readingOf(line, rules, lineIndex + rules.lineZeroNumber) == wanted)
                return &rules;
        }
    return nullptr;
}

} // namespace

const GameRules* gameNamedBy(const RowText& rows)
{
    // The first line that is not blank names the game, or is a row of it; after a header that
    // names none, the line after it.
    int looked = 0;
    for (std::size_t i = 0; i < rows.lineCount() && looked < 2; ++i) {
        std::string_view line = rows.lineText(i);
        if (i == 0 && startsWithByteOrderMark(line))
            line.remove_prefix(3);
        if (isBlankLine(line))
            continue;
        ++looked;
        if (const GameRules* named = gameOfWord(firstWord(line.substr(0, 64))))
            return named;
        if (const GameRules* played = gameOfRow(line, std::int64_t(i)))
            return played;
    }
    return nullptr;
}

QString noGameNamedMessage(const QString& tabCaption)
{
    return QStringLiteral("Filen visar inte vilket spel raderna gäller: den har ingen rubrikrad som "
                          "\"Stryktipset\", \"Lotto\" eller \"Måltips\", och dess första rad är ingen "
                          "rad i något av spelen.\n\nDen öppnades under fliken \"%1\", som visades.")
        .arg(tabCaption);
}

QString oneFileAtATimeMessage()
{
    return QStringLiteral("Programmet öppnar en fil i taget. Bara den första filen öppnades.");
}

} // namespace vexlo
