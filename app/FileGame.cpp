#include "app/FileGame.h"

#include "grading/Grading.h"
#include "grading/Scorers.h"

namespace vexlo {

namespace {

// The header words of the games whose files start with a header line, in lower case.
struct HeaderWord {
    const char* word;
    Game game;
};
constexpr HeaderWord HeaderWords[] = {
    {"stryktipset", Game::Stryk}, {"stryktips", Game::Stryk},
    {"europatipset", Game::Stryk}, {"europatips", Game::Stryk},
    {"lotto", Game::Lotto},
    {"måltipset", Game::Maltips}, {"måltips", Game::Maltips}, {"maltips", Game::Maltips},
};

// The line's first word: its letters after any blanks, in lower case.
QString firstWord(std::string_view line)
{
    const QString text = QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end].isLetter())
        ++end;
    return text.left(end).toLower();
}

} // namespace

const GameRules* gameNamedBy(const RowText& rows)
{
    if (rows.lineCount() == 0)
        return nullptr;
    const std::string_view first = rows.lineText(0);
    const QString word = firstWord(first.substr(0, 64));
    for (const HeaderWord& header : HeaderWords)
        if (word == QString::fromUtf8(header.word))
            return &rulesOf(header.game);
    // No header: the first line is a row. A Supertoto row also reads as a Stryk row after its lead,
    // so the longer row is asked for first.
    const CorrectRow none;
    if (PoolScorer(none, Game::Supertoto).assess(first, 0).regular)
        return &rulesOf(Game::Supertoto);
    if (headerLooksLikeRow(first, rulesOf(Game::Stryk)))
        return &rulesOf(Game::Stryk);
    return nullptr;
}

QString noGameNamedMessage(const QString& tabCaption)
{
    return QStringLiteral("Filen visar inte vilket spel raderna gäller: den har ingen rubrikrad som "
                          "\"Stryktipset\", \"Lotto\" eller \"Måltips\", och dess första rad är ingen "
                          "Stryk- eller Supertotorad.\n\nDen öppnades under fliken \"%1\", som visades.")
        .arg(tabCaption);
}

QString oneFileAtATimeMessage()
{
    return QStringLiteral("Programmet öppnar en fil i taget. Bara den första filen öppnades.");
}

} // namespace vexlo
