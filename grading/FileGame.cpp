// What a file's lines are to a game: rows, systems, its header; and how many rows it holds.
#include "grading/GameGrading.h"
#include "rows/RowFile.h"
#include "rows/Utf8.h"

#include <algorithm>
#include <array>

namespace vexlo {

LineReading readingOf(std::string_view line, const GameRules& game, std::int64_t row)
{
    if (isBlankLine(line))
        return LineReading::NoRow;
    const std::unique_ptr<LineScorer> scorer = gradingOf(game).scorer(game, DrawnRow{}, false);
    const LineScore score = scorer->scoreBytes(line, true);
    if (score.regular && !score.fieldsFirst)
        return LineReading::Row;
    const std::optional<FieldRow> fields = scorer->readFields(line, row);
    return !fields ? LineReading::NoRow : fields->rows == 1 && fields->numbers == 0 ? LineReading::Row : LineReading::System;
}

namespace {

// The line's first word in lower case: its letters after any blanks and quotes, Å, Ä and Ö of
// UTF-8 lowered too.
std::string firstWord(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '"'))
        ++i;
    std::string word;
    for (; i < line.size() && word.size() < 32; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
            word.push_back(static_cast<char>(c | 0x20));
        } else if (c == 0xC3 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80
                   && static_cast<unsigned char>(line[i + 1]) <= 0x9E && line[i + 1] != '\x97') {
            word.push_back(static_cast<char>(c));
            word.push_back(static_cast<char>(line[++i] | 0x20));  // À..Þ (but ×) to à..þ
        } else if (c >= 0x80) {
            word.push_back(static_cast<char>(c));
        } else {
            break;
        }
    }
    return word;
}

} // namespace

bool isHeaderOf(std::string_view line, const GameRules& game, bool orRound)
{
    // "omg" or "omgång" names a round.
    const std::string word = firstWord(line);
    if (word.empty())
        return false;
    if (orRound && word.starts_with("omg"))
        return true;
    std::string_view words = game.headerWords;
    while (!words.empty()) {
        const std::size_t blank = words.find(' ');
        if (words.substr(0, blank) == word)
            return true;
        words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
    }
    return false;
}

std::int64_t rowLineCount(const LineSource& lines, const GameRules& game)
{
    const std::size_t count = lines.lineCount();
    std::int64_t rows = 0;
    const auto countLine = [&rows](std::string_view text) {
        // Most lines start with what is no blank; only the others are looked at whole.
        if (!text.empty() && text[0] != ' ' && text[0] != '\t' && (text[0] < '0' || text[0] > '9'))
            ++rows;
        else
            rows += !isBlankLine(text);
    };
    for (std::size_t i = 0; i < count;) {
        // The lines held in a row text are walked in turn, not looked up one by one.
        const LineSource::HeldRun run = lines.heldRun(i);
        const std::size_t held = run.rows ? std::min(run.count, count - i) : 0;
        if (held == 0) {
            countLine(lines.line(i++).text);
            continue;
        }
        RowText::Walk walk(*run.rows, run.from);
        for (std::size_t k = 0; k < held; ++k, walk.next())
            countLine(walk.line());
        i += held;
    }
    if (count > 0) {
        const std::string_view first = lines.line(0).text;
        const std::string_view text = startsWithByteOrderMark(first) ? first.substr(3) : first;
        if ((game.header || isHeaderOf(text, game)) && !isBlankLine(text) && !readsAsRow(text, game, game.lineZeroNumber))
            --rows;
    }
    return rows;
}

namespace {

// The game the grader reads a line of as a single row, else as a system: the game of the longer
// rows first, since a Supertoto row also reads as a Stryk row after its lead, and a Måltips row
// as a Lotto system.
const GameRules* gameOfRow(std::string_view line, std::int64_t lineIndex)
{
    std::array<const GameRules*, Games.size()> longestFirst{};
    for (std::size_t i = 0; i < Games.size(); ++i)
        longestFirst[i] = &Games[i];
    std::stable_sort(longestFirst.begin(), longestFirst.end(), [](const GameRules* a, const GameRules* b) {
        return a->matches + a->required + a->euroRequired > b->matches + b->required + b->euroRequired;
    });
    for (const LineReading wanted : {LineReading::Row, LineReading::System})
        for (const GameRules* game : longestFirst)
            if (readingOf(line, *game, lineIndex + game->lineZeroNumber) == wanted)
                return game;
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
        for (const GameRules& game : Games)
            if (isHeaderOf(line.substr(0, 64), game, false))
                return &game;
        if (const GameRules* played = gameOfRow(line, std::int64_t(i)))
            return played;
    }
    return nullptr;
}

std::string noGameNamedMessage(std::string_view tabCaption)
{
    // The games' header lines, as "\"A\", \"B\" eller \"C\"".
    std::vector<std::string_view> headers;
    for (const GameRules& game : Games)
        if (game.header)
            headers.push_back(game.headerExample);
    std::string named;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (i > 0)
            named.append(i + 1 == headers.size() ? " eller " : ", ");
        named.append("\"").append(headers[i]).append("\"");
    }
    std::string text = "Filen visar inte vilket spel raderna gäller: den har ingen rubrikrad som ";
    text.append(named).append(", och dess första rad är ingen rad i något av spelen.\n\nDen öppnades under fliken \"");
    text.append(tabCaption).append("\", som visades.");
    return text;
}

} // namespace vexlo
