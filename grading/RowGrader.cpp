#include "grading/GameGrading.h"

#include "rows/RowFile.h"
#include "rows/Utf8.h"

#include <array>

namespace vexlo {

extern const KindGrading PoolKind;
extern const KindGrading NumberKind;

namespace {

const std::array<const KindGrading*, 2> Kinds{&PoolKind, &NumberKind};  // in the order of GameKind

} // namespace

const KindGrading& gradingOf(const GameRules& game)
{
    return *Kinds[static_cast<std::size_t>(game.kind)];
}

RowGrader::RowGrader(const GameRules& game, const DrawnRow& drawn, bool numbered)
    : game_(game), scorer_(gradingOf(game).scorer(game, drawn, numbered))
{
    grades_.firstRow = game.firstRow();
    grades_.maxHits = scorer_->maxHits();
}

RowGrader::~RowGrader() = default;

void RowGrader::expectRows(std::size_t rows)
{
    grades_.hits.reserve(rows);
}

void RowGrader::record(std::int64_t row, int hits, bool regular, std::string_view line)
{
    grades_.hits.push_back(static_cast<std::uint8_t>(hits));
    if (!regular)
        grades_.irregular.add(row, line);
}

void RowGrader::line(const LineView& line)
{
    const std::size_t index = index_++;
    if (index < game_.firstRowLine()) {
        grades_.headerIsRow = headerLooksLikeRow(line.text, game_);
        return;
    }
    const std::int64_t row = static_cast<std::int64_t>(index) + game_.lineZeroNumber;
    const LineScore score = scorer_->score(line, row);
    record(row, score.hits, score.regular, line.text);
}

void RowGrader::undecidedLine(std::string_view bytes)
{
    const std::size_t index = index_++;
    // A UTF-8 file's byte-order mark is no part of its first line.
    const std::string_view asUtf8 = index == 0 && startsWithByteOrderMark(bytes) ? bytes.substr(3) : bytes;
    if (index < game_.firstRowLine()) {
        grades_.headerIsRow = headerLooksLikeRow(asUtf8, game_);
        return;
    }
    const std::int64_t row = static_cast<std::int64_t>(index) + game_.lineZeroNumber;
    if (scorer_->readsAlike(bytes)) {
        const LineScore score = scorer_->scoreBytes(bytes, false);
        record(row, score.hits, score.regular, bytes);
        if (!score.regular)
            windows1252Irregular_.add(row, bytes);
        return;
    }
    const LineScore utf8 = scorer_->scoreBytes(asUtf8, true);
    const LineScore windows1252 = scorer_->scoreBytes(bytes, false);
    if (utf8.hits != windows1252.hits)
        windows1252Hits_.emplace_back(grades_.hits.size(), static_cast<std::uint8_t>(windows1252.hits));
    record(row, utf8.hits, utf8.regular, asUtf8);
    if (!windows1252.regular)
        windows1252Irregular_.add(row, bytes);
}

Grades RowGrader::finish(bool utf8)
{
    if (!utf8) {
        for (const auto& [place, hits] : windows1252Hits_)
            grades_.hits[place] = hits;
        grades_.irregular = std::move(windows1252Irregular_);
    }
    windows1252Hits_.clear();
    windows1252Irregular_ = {};
    return std::move(grades_);
}

Grades gradeRows(const LineSource& lines, const GameRules& game, const DrawnRow& drawn, bool numbered,
                 GradingProgress* progress)
{
    RowGrader grader(game, drawn, numbered);
    const std::size_t lineCount = lines.lineCount();
    if (progress)
        progress->begin(static_cast<std::int64_t>(lineCount));
    const std::size_t firstLine = game.firstRowLine();
    if (lineCount > firstLine)
        grader.expectRows(lineCount - firstLine);
    for (std::size_t i = 0; i < lineCount; ++i) {
        if (progress && i >= firstLine)
            progress->at(static_cast<std::int64_t>(i));
        grader.line(lines.line(i));
    }
    return grader.finish();
}

std::optional<Refusal> refusalOf(const GameRules& game, const DrawnRow& drawn, bool incompleteAllowed)
{
    return gradingOf(game).refusal(game, drawn, incompleteAllowed);
}

std::variant<DrawnRow, std::string> parseDrawnRow(const GameRules& game, std::string_view text)
{
    return gradingOf(game).parse(game, text);
}

std::string correctRowText(const GameRules& game, const DrawnRow& drawn)
{
    std::string text;
    for (int match = 1; match <= game.matches; ++match) {
        const char sign = drawn.signs.sign(match);
        text.push_back(sign ? sign : '-');
    }
    return text;
}

std::vector<int> drawnNumbers(const GameRules& game, const DrawnRow& drawn)
{
    std::vector<int> numbers;
    for (int n = 1; n <= game.highest; ++n)
        if (drawn.numbers.ticked[static_cast<std::size_t>(n)])
            numbers.push_back(n);
    return numbers;
}

std::string drawnRowUsage()
{
    std::string text;
    for (const KindGrading* kind : Kinds)
        text += (text.empty() ? "" : "         ") + kind->usage();
    return text;
}

bool headerLooksLikeRow(std::string_view firstLine, const GameRules& game)
{
    if (!game.header)
        return false;  // its first line is a row already
    return gradingOf(game).scorer(game, DrawnRow{}, false)->scoreBytes(firstLine, true).regular;
}

} // namespace vexlo
