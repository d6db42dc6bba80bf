#include "grading/GameGrading.h"

#include "rows/RowFile.h"
#include "rows/Utf8.h"

#include <array>
#include <bit>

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
    : game_(game), drawn_(drawn), scorer_(gradingOf(game).scorer(game, drawn, numbered)),
      extraLevel_(game.extraNumbers > 0 ? game.extraLevel : -1)
{
    grades_.firstRow = game.lineZeroNumber;
    grades_.maxHits = scorer_->maxHits();
    grades_.ofNumbers = !game.pool();
}

RowGrader::~RowGrader() = default;

void RowGrader::expectRows(std::size_t rows)
{
    grades_.hits.reserve(rows);
}

void RowGrader::countOutcomes()
{
    if (game_.pool())
        outcomes_ = std::make_unique<OutcomeCounter>(game_, drawn_);
}

OutcomeCounter::Line RowGrader::outcomeLine(const FieldRow& graded, std::uint64_t signs) const
{
    return outcomes_ ? outcomes_->lineOf(graded, signs) : OutcomeCounter::Line{};
}

OutcomeCounter::Line RowGrader::outcomeLine(const FieldRow& graded, std::string_view byFields, std::int64_t row) const
{
    if (!outcomes_)
        return {};
    const std::optional<FieldSigns> signs = scorer_->fieldSigns(byFields, row);
    return outcomes_->lineOf(graded, signs ? signs->sets : 0);
}

void RowGrader::noteExtraLevel(std::string_view line, std::int64_t row)
{
    grades_.atExtraLevel.push_back({scorer_->numbersIn(line, row), 1, row});
}

void RowGrader::record(std::int64_t row, int hits, bool regular, std::string_view line)
{
    push(hits, line, row);
    if (!regular)
        grades_.irregular.add(row, line);
}

namespace {

// The coefficients of (x + 1)^a (x + 2)^b for a, b up to the most matches: the rows of a system by
// their hits, over the matches where one sign in two, or one in three, is right.
struct SpreadTable {
    static constexpr int Most = CorrectRow::Matches;
    std::int64_t at[Most + 1][Most + 1][2 * Most + 1]{};
    SpreadTable()
    {
        for (int a = 0; a <= Most; ++a)
            for (int b = 0; b <= Most; ++b) {
                std::int64_t* p = at[a][b];
                p[0] = 1;
                for (int f = 0; f < a + b; ++f) {
                    const std::int64_t misses = f < a ? 1 : 2;
                    for (int k = f + 1; k >= 0; --k)
                        p[k] = p[k] * misses + (k > 0 ? p[k - 1] : 0);
                }
            }
    }
};

const SpreadTable Spread;

} // namespace

void FieldRow::addRows(std::int64_t* counts) const
{
    const std::int64_t* p = Spread.at[hitBy[2]][hitBy[3]];
    std::int64_t* to = counts + hitBy[1];
    for (int k = 0; k <= hitBy[2] + hitBy[3]; ++k)
        to[k] += missing * p[k];
}

namespace {

// Pascal's triangle up to the most numbers a line can hold: every entry fits 64 bits.
struct BinomialTable {
    static constexpr int Most = 64;
    std::int64_t at[Most + 1][Most + 1]{};
    BinomialTable()
    {
        for (int n = 0; n <= Most; ++n) {
            at[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                at[n][k] = at[n - 1][k - 1] + (k < n ? at[n - 1][k] : 0);
        }
    }
};

const BinomialTable Binomials;

} // namespace

std::int64_t choose(int n, int k)
{
    if (k < 0 || n < 0 || k > n || n > BinomialTable::Most)
        return 0;
    return Binomials.at[n][k];
}

std::size_t RowGrader::shapeOf(const int (&hitBy)[4])
{
    constexpr std::size_t Side = CorrectRow::Matches + 1;
    return (static_cast<std::size_t>(hitBy[1]) * Side + static_cast<std::size_t>(hitBy[2])) * Side
         + static_cast<std::size_t>(hitBy[3]);
}

// A system line: listed once under the most any of its rows has, its rows counted by their hits
// at the end. Lines of one shape add up: a pool system's by how many matches one sign in one, two
// or three hits (their factors summed), a number system's by its count of numbers and of drawn ones.
void RowGrader::recordSystem(std::int64_t row, const FieldRow& fields, std::string_view text)
{
    countOutcome(outcomeLine(fields, text, row));
    grades_.hits.push_back(static_cast<std::uint8_t>(fields.hits));
    SystemLines& systems = grades_.systems;
    ++systems.count;
    systems.rows += fields.rows;
    if (systems.first.size() < SystemLines::Named)
        systems.first.emplace_back(row, fields.rows);
    if (fields.hits > grades_.maxHits - OutcomeLevels)
        notePrizeLevels(row, fields);
    if (grades_.systemCounts.empty())
        grades_.systemCounts.assign(static_cast<std::size_t>(grades_.maxHits) + 1, 0);  // a line's hits are at most its matches
    grades_.systemCounts[static_cast<std::size_t>(fields.hits)] -= 1;
    if (fields.numbers == 0) {
        if (systemFactors_.empty())
            systemFactors_.assign(SystemShapes, 0);
        systemFactors_[shapeOf(fields.hitBy)] += fields.missing;
        return;
    }
    if (numberSystems_.empty())
        numberSystems_.assign(NumberSide * NumberSide, 0);
    const int drawn = fields.hitBy[1];
    ++numberSystems_[static_cast<std::size_t>(fields.numbers) * NumberSide + static_cast<std::size_t>(drawn)];
    // Its rows with the extra level's count of drawn numbers: the one number more is its own.
    if (extraLevel_ >= 0)
        if (const std::int64_t rows = choose(drawn, extraLevel_); rows > 0)
            grades_.atExtraLevel.push_back({fields.numberSet, rows, row});
}

void RowGrader::recordByFields(std::int64_t row, LineScore score, std::string_view text, std::uint64_t placeSigns)
{
    if (!score.regular && isBlankLine(text)) {
        pushNoRow();
        return;
    }
    const std::optional<FieldRow> fields = scorer_->readFields(text, row);
    if (!fields) {
        if (score.hits < 0)  // not counted while the fields might read it
            score.hits = scorer_->scoreBytes(text, true).hits;
        // A line that starts like a system and is none may have signs at the places by chance.
        record(row, score.hits, score.regular && !startsWithSystemField(text), text);
        countOutcome(outcomeLine(FieldRow{score.hits}, placeSigns));
        return;
    }
    if (fields->rows != 1) {
        recordSystem(row, *fields, text);
        return;
    }
    push(fields->hits, text, row);
    countOutcome(outcomeLine(*fields, text, row));
    // Named wherever the count is not the one the places give.
    if (!score.regular || fields->hits != score.hits || startsWithSystemField(text))
        grades_.byFields.add(row);
}

bool RowGrader::firstLineIsRow(std::string_view text)
{
    const bool isRow = readsAsRow(text, game_, game_.lineZeroNumber);
    if (!isRow)
        ++grades_.firstRow;  // the hit lists start at the next line
    else if (game_.header)
        grades_.noHeader = true;
    return isRow;
}

void RowGrader::line(const LineView& line)
{
    const std::size_t index = index_++;
    // A header line is no row, on every game: only where one belongs is a row taken for one.
    if (index == 0 && (game_.header || isHeaderOf(line.text, game_)) && !firstLineIsRow(line.text))
        return;
    const std::int64_t row = static_cast<std::int64_t>(index) + game_.lineZeroNumber;
    std::uint64_t placeSigns = 0;
    const LineScore score = scorer_->score(line, row, outcomes_ ? &placeSigns : nullptr);
    if (!score.regular || score.fieldsFirst) {
        recordByFields(row, score, line.text, placeSigns);
    } else {
        push(score.hits, line.text, row);
        if (outcomes_)
            outcomes_->addRow(score.hits, placeSigns);
    }
}

void RowGrader::undecidedLine(std::string_view bytes)
{
    const std::size_t index = index_++;
    // A UTF-8 file's byte-order mark is no part of its first line.
    const std::string_view asUtf8 = index == 0 && startsWithByteOrderMark(bytes) ? bytes.substr(3) : bytes;
    if (index == 0 && (game_.header || isHeaderOf(asUtf8, game_)) && !firstLineIsRow(asUtf8))
        return;
    const std::int64_t row = static_cast<std::int64_t>(index) + game_.lineZeroNumber;
    // A system line, read as one at once: a file of them is mostly systems.
    if (!asUtf8.empty() && (asUtf8[0] == 'M' || asUtf8[0] == 'm')) {
        if (const std::optional<FieldRow> fields = scorer_->readFields(asUtf8, row); fields && fields->rows != 1) {
            recordSystem(row, *fields, asUtf8);
            return;
        }
    }
    std::uint64_t placeSigns = 0;
    if (const std::optional<LineScore> alike = scorer_->scoreAlike(bytes, outcomes_ ? &placeSigns : nullptr)) {
        const LineScore score = *alike;
        if (score.regular && !score.fieldsFirst) {
            push(score.hits, bytes, row);
            if (outcomes_)
                outcomes_->addRow(score.hits, placeSigns);
            return;
        }
        // Both readings read the line alike, by its fields too.
        const std::int64_t irregular = grades_.irregular.count;
        const std::int64_t byFields = grades_.byFields.count;
        recordByFields(row, score, asUtf8, placeSigns);
        if (grades_.irregular.count != irregular)
            windows1252Irregular_.add(row, bytes);
        if (grades_.byFields.count != byFields)
            windows1252ByFields_.add(row);
        return;
    }
    std::uint64_t windows1252Signs = 0;
    LineScore utf8 = scorer_->scoreBytes(asUtf8, true, outcomes_ ? &placeSigns : nullptr);
    LineScore windows1252 = scorer_->scoreBytes(bytes, false, outcomes_ ? &windows1252Signs : nullptr);
    std::optional<FieldRow> fields;
    std::optional<FieldRow> windows1252Fields;
    if (!utf8.regular || !windows1252.regular || utf8.fieldsFirst || windows1252.fieldsFirst) {
        fields = scorer_->readFields(asUtf8, row);
        if (fields && fields->rows != 1) {
            recordSystem(row, *fields, asUtf8);
            return;
        }
        // Only a byte-order mark, which Windows-1252 reads as letters, can part the two.
        windows1252Fields = asUtf8.size() == bytes.size() ? fields : scorer_->readFields(bytes, row);
        if (windows1252Fields && windows1252Fields->rows != 1)
            windows1252Fields.reset();
    }
    // Each reading by itself: at the fixed places where they read one row, else by the fields.
    // Returns what the reading adds to the outcomes.
    const auto take = [&](LineScore& score, const std::optional<FieldRow>& fields, IrregularRows& irregular,
                          NamedLines& byFields, std::string_view text, std::uint64_t signs) {
        if (!score.regular || score.fieldsFirst) {
            const bool systemField = startsWithSystemField(text);
            if (fields) {
                if (!score.regular || fields->hits != score.hits || systemField)
                    byFields.add(row);
                score.hits = fields->hits;
                return outcomeLine(*fields, text, row);
            }
            if (!score.regular || systemField)
                irregular.add(row, text);
        }
        return outcomeLine(FieldRow{score.hits}, signs);
    };
    const OutcomeCounter::Line utf8Outcome = take(utf8, fields, grades_.irregular, grades_.byFields, asUtf8, placeSigns);
    const OutcomeCounter::Line windows1252Outcome =
        take(windows1252, windows1252Fields, windows1252Irregular_, windows1252ByFields_, bytes, windows1252Signs);
    if (utf8.hits != windows1252.hits)
        windows1252Hits_.emplace_back(grades_.hits.size(), static_cast<std::uint8_t>(windows1252.hits));
    push(utf8.hits, asUtf8, row);
    countOutcome(utf8Outcome);
    if (outcomes_ && !(utf8Outcome == windows1252Outcome))
        windows1252Outcomes_.emplace_back(utf8Outcome, windows1252Outcome);
}

// A system line with rows at the prize levels: its rows there, for the summary's list.
void RowGrader::notePrizeLevels(std::int64_t row, const FieldRow& fields)
{
    SystemLines::AtPrizeLevels& listed = grades_.systems.atPrizeLevels;
    ++listed.count;
    if (listed.first.size() >= SystemLines::AtPrizeLevels::Listed)
        return;
    std::array<std::int64_t, BinomialTable::Most + 1> byHits{};
    if (fields.numbers == 0) {
        fields.addRows(byHits.data());
    } else {
        const int drawn = fields.hitBy[1];
        for (int k = 0; k <= drawn; ++k)
            byHits[std::size_t(k)] = choose(drawn, k) * choose(fields.numbers - drawn, game_.required - k);
    }
    LevelRows levels{};
    for (int m = 0; m < OutcomeLevels && m <= grades_.maxHits; ++m)
        levels[std::size_t(m)] = byHits[std::size_t(grades_.maxHits - m)];
    listed.first.emplace_back(row, levels);
}

Grades RowGrader::finish(bool utf8)
{
    constexpr int Side = CorrectRow::Matches + 1;
    for (std::size_t shape = 0; shape < systemFactors_.size(); ++shape) {
        if (systemFactors_[shape] == 0)
            continue;
        FieldRow rows;
        rows.hitBy[1] = int(shape / (Side * Side));
        rows.hitBy[2] = int(shape / Side % Side);
        rows.hitBy[3] = int(shape % Side);
        rows.missing = systemFactors_[shape];
        rows.addRows(grades_.systemCounts.data());
    }
    systemFactors_.clear();
    // A system of n numbers holding h drawn ones: C(h, k) · C(n − h, required − k) rows with k right.
    for (std::size_t shape = 0; shape < numberSystems_.size(); ++shape) {
        if (numberSystems_[shape] == 0)
            continue;
        const int numbers = int(shape / NumberSide);
        const int drawn = int(shape % NumberSide);
        for (int k = 0; k <= drawn && k < int(grades_.systemCounts.size()); ++k)
            grades_.systemCounts[std::size_t(k)] +=
                numberSystems_[shape] * choose(drawn, k) * choose(numbers - drawn, game_.required - k);
    }
    numberSystems_.clear();
    if (!utf8) {
        for (const auto& [place, hits] : windows1252Hits_)
            grades_.hits[place] = hits;
        grades_.irregular = std::move(windows1252Irregular_);
        grades_.byFields = std::move(windows1252ByFields_);
    }
    windows1252Hits_.clear();
    windows1252Irregular_ = {};
    windows1252ByFields_ = {};
    if (outcomes_) {
        if (!utf8)
            for (const auto& [asUtf8, asWindows1252] : windows1252Outcomes_) {
                outcomes_->add(asUtf8, -1);
                outcomes_->add(asWindows1252);
            }
        grades_.outcomes = outcomes_->finish();
        outcomes_.reset();
    }
    windows1252Outcomes_.clear();
    return std::move(grades_);
}

Grades gradeRows(const LineSource& lines, const GameRules& game, const DrawnRow& drawn, bool numbered,
                 GradingProgress* progress, bool outcomes)
{
    RowGrader grader(game, drawn, numbered);
    if (outcomes)
        grader.countOutcomes();
    const std::size_t lineCount = lines.lineCount();
    if (progress)
        progress->begin(static_cast<std::int64_t>(lineCount));
    grader.expectRows(lineCount);
    for (std::size_t i = 0; i < lineCount; ++i) {
        if (progress && i >= game.firstRowLine()) {
            progress->at(static_cast<std::int64_t>(i));
            if (progress->canceled())
                break;
        }
        grader.line(lines.line(i));
    }
    return grader.finish();
}

LineFields::LineFields(std::string_view line) : line_(line.data())
{
    std::size_t i = afterNumberPrefix(line);
    const std::size_t n = line.size();
    while (i < n) {
        if (separator(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < n && !separator(line[i]))
            ++i;
        if (count_ == MaxFields) {
            tooMany_ = true;
            return;
        }
        start_[count_] = static_cast<std::uint32_t>(start);
        length_[count_] = static_cast<std::uint32_t>(i - start);
        ++count_;
    }
}

bool allDigits(std::string_view field)
{
    if (field.empty())
        return false;
    for (const char c : field)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::int64_t fieldValue(std::string_view digits, std::int64_t most)
{
    if (!allDigits(digits))
        return -1;
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > most)
            return -1;
    }
    return value;
}

bool isRadWord(std::string_view field)
{
    return field.size() == 3 && (field[0] | 0x20) == 'r' && (field[1] | 0x20) == 'a' && (field[2] | 0x20) == 'd';
}

std::size_t afterNumberPrefix(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    if (i == 0 || i >= line.size() || line[i] != ':')
        return 0;
    return i + 1 < line.size() && line[i + 1] == ' ' ? i + 2 : i + 1;
}

bool startsWithSystemMark(std::string_view line)
{
    const std::size_t i = afterNumberPrefix(line);
    return i < line.size() && (line[i] == 'M' || line[i] == 'm');
}

bool startsWithSystemField(std::string_view line)
{
    std::size_t i = afterNumberPrefix(line);
    if (i >= line.size() || (line[i] != 'M' && line[i] != 'm'))
        return false;
    ++i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    return i == line.size() || LineFields::separator(line[i]);
}

bool isBlankLine(std::string_view line)
{
    for (std::size_t i = afterNumberPrefix(line); i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t')
            return false;
    return true;
}

std::int64_t rowsWithExtraNumbers(const std::vector<ExtraLevelRows>& atExtraLevel, std::uint64_t extraNumbers)
{
    std::int64_t rows = 0;
    for (const ExtraLevelRows& entry : atExtraLevel)
        rows += entry.rows * std::popcount(entry.numbers & extraNumbers);
    return rows;
}

std::vector<std::pair<std::int64_t, std::int64_t>> rowNumbersWithExtraNumbers(const std::vector<ExtraLevelRows>& atExtraLevel,
                                                                              std::uint64_t extraNumbers)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;
    for (const ExtraLevelRows& entry : atExtraLevel)
        if (const int held = std::popcount(entry.numbers & extraNumbers); held > 0)
            rows.emplace_back(entry.row, entry.rows * held);
    return rows;
}

std::variant<std::uint64_t, std::string> parseExtraNumbers(const GameRules& game, const DrawnRow& drawn,
                                                           std::string_view text)
{
    if (game.extraNumbers == 0)
        return "Tilläggsnummer finns bara i lotto.";
    GameRules asDrawn = game;
    asDrawn.required = game.extraNumbers;
    // "5 12 25 31" as well as "5,12,25,31".
    const std::string_view given = trimmed(text);
    const bool commas = given.find(',') != std::string_view::npos;
    std::string listed;
    for (const char c : given) {
        const bool blank = c == ' ' || c == '\t';
        if (commas || !blank)
            listed.push_back(c);
        else if (listed.back() != ',')
            listed.push_back(',');
    }
    const auto parsed = gradingOf(game).parse(asDrawn, listed);
    if (const std::string* problem = std::get_if<std::string>(&parsed))
        return *problem;
    const TickedNumbers& extra = std::get<DrawnRow>(parsed).numbers;
    if (extra.count != game.extraNumbers)
        return "Skriv " + std::to_string(game.extraNumbers) + " tilläggsnummer med komma emellan, t.ex. 4,9,17,28.";
    std::uint64_t mask = 0;
    for (int n = 1; n <= game.highest; ++n) {
        if (!extra.ticked[static_cast<std::size_t>(n)])
            continue;
        if (drawn.numbers.ticked[static_cast<std::size_t>(n)])
            return "Numret " + std::to_string(n) + " är både ett draget nummer och ett tilläggsnummer.";
        mask |= std::uint64_t{1} << n;
    }
    return mask;
}

std::optional<Refusal> refusalOf(const GameRules& game, const DrawnRow& drawn, bool incompleteAllowed)
{
    return gradingOf(game).refusal(game, drawn, incompleteAllowed);
}

std::variant<DrawnRow, std::string> parseDrawnRow(const GameRules& game, std::string_view text)
{
    return gradingOf(game).parse(game, text);
}

std::variant<DrawnRow, std::string> parsePastedRow(const GameRules& game, std::string_view text)
{
    // Signs stand without separators; numbers with one comma between each two.
    const std::string_view given = trimmed(text);
    std::string plain;
    for (const char c : given) {
        const bool separator = c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!separator)
            plain.push_back(c);
        else if (!game.pool() && !plain.empty() && plain.back() != ',')
            plain.push_back(',');
    }
    if (!plain.empty() && plain.back() == ',')
        plain.pop_back();
    if (plain.empty())
        return std::string(game.pool() ? "Det finns ingen rätt rad att klistra in: skriv ett tecken per match, t.ex. 1X21X21X21X21."
                                       : "Det finns inga dragna nummer att klistra in: skriv numren med komma emellan, t.ex. 3,8,14,19,22,27,33.");
    GameRules shown = game;  // the player knows the game by its tab
    shown.name = game.caption;
    auto parsed = gradingOf(game).parse(shown, plain);
    if (const DrawnRow* drawn = std::get_if<DrawnRow>(&parsed); drawn && !game.pool() && drawn->numbers.count != game.required)
        return "Raden har " + std::to_string(drawn->numbers.count) + " nummer, men " + std::string(game.caption) + " drar "
             + std::to_string(game.required) + ".";
    return parsed;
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

std::string drawnRowDescription(const GameRules& game, const DrawnRow& drawn)
{
    std::string text = correctRowText(game, drawn);
    for (const int number : drawnNumbers(game, drawn))
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}

std::string drawnRowUsage()
{
    std::string text;
    for (const KindGrading* kind : Kinds)
        text += (text.empty() ? "" : "         ") + kind->usage();
    return text;
}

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
