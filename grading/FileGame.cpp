// What a file's lines are to a game: rows, systems, its header; and how many rows it holds.
#include "grading/GameGrading.h"
#include "rows/RowFile.h"
#include "rows/Utf8.h"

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

bool isHeaderOf(std::string_view line, const GameRules& game, bool orRound)
{
    // The first word, its ASCII letters in lower case; "omg" or "omgång" names a round.
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '"'))
        ++i;
    std::string word;
    for (; i < line.size() && word.size() < 32; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
            word.push_back(static_cast<char>(c | 0x20));
        else if (c >= 0x80)
            word.push_back(static_cast<char>(c));
        else
            break;
    }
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
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = lines.line(i).text;
        // Most lines start with what is no blank; only the others are looked at whole.
        if (!text.empty() && text[0] != ' ' && text[0] != '\t' && (text[0] < '0' || text[0] > '9'))
            ++rows;
        else
            rows += !isBlankLine(text);
    }
    if (count > 0) {
        const std::string_view first = lines.line(0).text;
        const std::string_view text = startsWithByteOrderMark(first) ? first.substr(3) : first;
        if ((game.header || isHeaderOf(text, game)) && !isBlankLine(text) && !readsAsRow(text, game, game.lineZeroNumber))
            --rows;
    }
    return rows;
}

} // namespace vexlo
