#include "grading/GameGrading.h"

#include "rows/Block.h"
#include "rows/RowFile.h"
#include "rows/Utf8.h"

#include <array>
#include <atomic>
#include <bit>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace vexlo {

RowGrader::RowGrader(const GameRules& game, const DrawnRow& drawn, bool numbered)
    : game_(game), drawn_(drawn), scorer_(gradingOf(game).scorer(game, drawn, numbered)),
      numbered_(numbered), extraLevel_(game.splitLevel())
{
    const LineScorer::PlainRows plain = scorer_->plainRows();
    plainPool_ = plain.pool;
    plainNumbers_ = plain.numbers;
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


std::size_t RowGrader::shapeOf(const int (&hitBy)[4])
{
    return (static_cast<std::size_t>(hitBy[1]) * ShapeSide + static_cast<std::size_t>(hitBy[2])) * ShapeSide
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
    if (fields.hits > grades_.maxHits - game_.prizeLevels)
        notePrizeLevels(row, fields);
    if (grades_.systemCounts.empty())
        grades_.systemCounts.assign(static_cast<std::size_t>(grades_.maxHits) + 1, 0);  // a line's hits are at most its matches
    grades_.systemCounts[static_cast<std::size_t>(fields.hits)] -= 1;
    if (scorer_->addSystemRows(fields, grades_.systemCounts.data()))
        return;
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
    if (!isRow) {
        ++grades_.firstRow;  // the hit lists start at the next line
        if (isHeaderOf(text, game_, false))
            grades_.header = roundHeaderOf(text, game_);
    }
    else if (game_.header)
        grades_.noHeader = true;
    return isRow;
}

VEXLO_COUNTS_BITS int RowGrader::plainHits(std::string_view text) const
{
    if (plainPool_)
        return plainPool_->plainRowHits(text.data(), text.size());
    if (plainNumbers_)
        return plainNumbers_->plainRowHits(text.data(), text.size());
    return -1;
}

namespace {

// Grades lines from `p` while take(line, bytes) grades them, where bytes are the line's first 32
// loaded at once (on a line of more, nothing).
// Inlined into each build of plainLines (see VEXLO_COUNTS_BITS), its lines' scoring with it.
template <class Take>
[[gnu::always_inline]] inline std::pair<const char*, std::size_t> takeLines(const char* p, const char* const end, Take take)
{
    std::size_t lines = 0;
    while (p < end) {
#if defined(__SSE2__)
        // A line of up to 31 bytes ends among its first 32, which are loaded but once; a system's
        // line most often among the 32 after them.
        const auto left = static_cast<std::size_t>(end - p);
        const Bytes32 bytes = loadBytes32(p, std::min<std::size_t>(left, 32));
        const std::uint32_t breaks = breakBits(bytes) & firstBits(left);
        const char* b = end;
        if (breaks != 0) {
            b = p + std::countr_zero(breaks);
        } else if (left > 32) {
            const std::size_t rest = left - 32;
            const std::uint32_t later = breakBits(loadBytes32(p + 32, std::min<std::size_t>(rest, 32))) & firstBits(rest);
            b = later != 0 ? p + 32 + std::countr_zero(later) : rest <= 32 ? end : findBreak(p + 64, end);
        }
        const Bytes32* const first = breaks != 0 ? &bytes : nullptr;
#else
        const char* const b = findBreak(p, end);
        const void* const first = nullptr;
#endif
        // A CR at the end may have its LF in the next piece.
        if (b == end || (*b == '\r' && b + 1 == end))
            break;
        if (!take(std::string_view(p, static_cast<std::size_t>(b - p)), first))
            break;
        ++lines;
        p = b + 1 + (*b == '\r' && b[1] == '\n');
    }
    return {p, lines};
}

// A plain row's hits from the scorer's plainRowHits, with the line's first bytes where loaded.
template <class Scorer>
int plainRowHitsOf(const Scorer& scorer, std::string_view line, [[maybe_unused]] const auto* bytes)
{
#if defined(__SSE2__)
    if (bytes)
        return scorer.plainRowHits(line.data(), *bytes, line.size());
#endif
    return scorer.plainRowHits(line.data(), line.size());
}

} // namespace

VEXLO_COUNTS_BITS std::pair<const char*, std::size_t> RowGrader::plainLines(const char* from, const char* end)
{
    if (!undecided_ || index_ == 0 || outcomes_)
        return {from, 0};
    // A plain row, or a line whose fields are a system where the long way reads them first: on
    // the pool games a line with a system's mark first, on the number games a short line that is
    // no plain row.
    const auto rowNow = [this] { return static_cast<std::int64_t>(index_) + game_.lineZeroNumber; };
    // A line whose fields are a system is graded as one; any other is left to the long way.
    const auto takeSystem = [this](std::string_view line, std::int64_t row, const std::optional<FieldRow>& fields) {
        if (!fields || fields->rows == 1)
            return false;
        recordSystem(row, *fields, line);
        ++index_;
        return true;
    };
    const auto take = [&](std::string_view line, int hits, bool systemFirst) {
        const std::int64_t row = rowNow();
        if (hits < 0)
            return systemFirst && takeSystem(line, row, scorer_->readFields(line, row));
        push(hits, line, row);
        ++index_;
        return true;
    };
    if (plainPool_) {
        const PoolScorer& pool = *plainPool_;
        return takeLines(from, end, [&](std::string_view line, const auto* bytes) __attribute__((always_inline)) {
            const int hits = plainRowHitsOf(pool, line, bytes);
            return take(line, hits, hits < 0 && !line.empty() && (line[0] == 'M' || line[0] == 'm'));
        });
    }
    if (plainNumbers_) {
        const NumberScorer& numbers = *plainNumbers_;
        const int mostInSystem = std::max(game_.mostInSystem, game_.required);
        return takeLines(from, end, [&](std::string_view line, const auto* bytes) __attribute__((always_inline)) {
            const int hits = plainRowHitsOf(numbers, line, bytes);
#if defined(__SSE2__)
            // A short system written as a plain row is, read from the same bytes.
            if (hits < 0 && bytes) {
                const std::int64_t row = rowNow();
                if (NumberScorer::Fields fields; numbers.readCommaFields(line, *bytes, row, mostInSystem, fields))
                    return takeSystem(line, row, numberRowOf(fields, numbers.tickedNumbers(), game_.required));
            }
#endif
            return take(line, hits, line.size() <= NumberScorer::PlainRowBytes);
        });
    }
    return {from, 0};
}

VEXLO_COUNTS_BITS std::size_t RowGrader::plainLines(const RowText& rows, std::size_t from, std::size_t count, std::int64_t firstNumber,
                                  const std::int8_t* scored)
{
    if (undecided_ || index_ == 0 || outcomes_ || !gradesPlainLines())
        return 0;
    std::size_t taken = 0;
    for (RowText::Walk walk(rows, from); taken < count; ++taken, walk.next()) {
        const std::size_t at = from + taken;
        const std::int64_t row = static_cast<std::int64_t>(index_) + game_.lineZeroNumber;
        // Signs stand where they do in the text only on a line shown under its own row's number,
        // or under none where none are shown.
        const std::int64_t number = firstNumber < 0 ? -1 : firstNumber + static_cast<std::int64_t>(at);
        if (number != (numbered_ ? row : -1))
            break;
        const std::string_view text = walk.line();
        const int hits = scored ? scored[taken] : plainHits(text);
        if (hits < 0)
            break;
        ++index_;
        push(hits, text, row);
    }
    return taken;
}

void RowGrader::utf8Line(const LineView& line)
{
    // Most lines are plain rows where they stand: no header, outcomes counted by the long way only.
    if (index_ != 0 && !outcomes_) {
        const std::int64_t row = static_cast<std::int64_t>(index_) + game_.lineZeroNumber;
        if (line.number == (numbered_ ? row : -1))
            if (const int hits = plainHits(line.text); hits >= 0) {
                ++index_;
                push(hits, line.text, row);
                return;
            }
    }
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
    // A plain row is all ASCII where it counts, so both readings score it alike.
    if (index_ != 0 && !outcomes_)
        if (const int hits = plainHits(bytes); hits >= 0) {
            push(hits, bytes, static_cast<std::int64_t>(index_++) + game_.lineZeroNumber);
            return;
        }
    const std::size_t index = index_++;
    // A UTF-8 file's byte-order mark is no part of its first line.
    const std::string_view asUtf8 = index == 0 && startsWithByteOrderMark(bytes) ? bytes.substr(3) : bytes;
    if (index == 0 && (game_.header || isHeaderOf(asUtf8, game_)) && !firstLineIsRow(asUtf8))
        return;
    const std::int64_t row = static_cast<std::int64_t>(index) + game_.lineZeroNumber;
    // A pool system line, read as one at once: a file of them is mostly systems. (On the number
    // games "M" marks nothing: a line regular at its commas is read there, as the window reads it.)
    if (game_.pool() && !asUtf8.empty() && (asUtf8[0] == 'M' || asUtf8[0] == 'm')) {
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
    if (listed.first.empty())
        listed.first.reserve(SystemLines::AtPrizeLevels::Listed);  // grown once, not by doublings
    std::array<std::int64_t, FieldRow::MostHits + 1> byHits{};
    if (!scorer_->addSystemRows(fields, byHits.data()))
        fields.addSystemRows(byHits.data(), game_.required);
    PrizeLevelRows levels{};
    for (int m = 0; m < game_.prizeLevels; ++m)
        levels[std::size_t(m)] = byHits[std::size_t(grades_.maxHits - m)];
    listed.first.emplace_back(row, levels);
}

Grades RowGrader::finish(bool utf8)
{
    constexpr int Side = int(ShapeSide);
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

namespace {

// The plain rows' hits of the lines from `from` on, scored on a thread of its own while the grader
// goes through the lines before them. The grader takes what is scored by the time it comes there
// and scores the rest itself, so it never waits; the thread is stopped and waited for at the end.
class ScoredAhead {
public:
    ScoredAhead(const LineSource& lines, const RowGrader& grader, std::size_t from)
        : from_(from), hits_(lines.lineCount() - from), thread_([this, &lines, &grader] { score(lines, grader); })
    {
    }
    ~ScoredAhead()
    {
        stop_.store(true, std::memory_order_relaxed);
        thread_.join();
    }
    ScoredAhead(const ScoredAhead&) = delete;
    ScoredAhead& operator=(const ScoredAhead&) = delete;

    // Of `count` lines from line `index`: the hits of those scored by now, and how many to take
    // (where none are scored, a few for the grader to score itself before it asks again).
    std::pair<const std::int8_t*, std::size_t> scored(std::size_t index, std::size_t count) const
    {
        if (index < from_)
            return {nullptr, count};
        const std::size_t done = done_.load(std::memory_order_acquire);
        if (index - from_ >= done)
            return {nullptr, std::min(count, Told)};
        return {hits_.data() + (index - from_), std::min(count, done - (index - from_))};
    }

private:
    static constexpr std::size_t Told = 4096;  // lines scored between two tellings

    void score(const LineSource& lines, const RowGrader& grader)
    {
        const std::size_t end = lines.lineCount();
        for (std::size_t i = from_; i < end && !stop_.load(std::memory_order_relaxed);) {
            const std::size_t upTo = std::min(end, i + Told);
            while (i < upTo) {
                const LineSource::HeldRun run = lines.heldRun(i);
                if (!run.rows) {
                    hits_[i++ - from_] = -1;
                    continue;
                }
                const std::size_t count = std::min(run.count, upTo - i);
                RowText::Walk walk(*run.rows, run.from);
                for (std::size_t k = 0; k < count; ++k, walk.next())
                    hits_[i - from_ + k] = static_cast<std::int8_t>(grader.plainHits(walk.line()));
                i += count;
            }
            done_.store(i - from_, std::memory_order_release);
        }
    }

    const std::size_t from_;
    BlockArray<std::int8_t> hits_;  // -1 where a line is no plain row held in a row text
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Files of fewer lines are graded on one thread: a second costs more than it saves.
constexpr std::size_t ScoredAheadFrom = std::size_t{1} << 17;

} // namespace

Grades gradeRows(const LineSource& lines, const GameRules& game, const DrawnRow& drawn, bool numbered,
                 GradingProgress* progress, bool outcomes)
{
    RowGrader grader(game, drawn, numbered);
    if (outcomes)
        grader.countOutcomes();
    const std::size_t lineCount = lines.lineCount();
    // The grader's own pass costs about a third more a line than scoring alone: the thread
    // scoring ahead starts two fifths of the way in.
    std::optional<ScoredAhead> ahead;
    if (lineCount >= ScoredAheadFrom && grader.gradesPlainLines() && !outcomes && std::thread::hardware_concurrency() > 1) {
        try {
            ahead.emplace(lines, grader, lineCount / 5 * 2);
        } catch (const std::system_error&) {
            // No thread to be had: every line is scored on this one.
        }
    }
    if (progress)
        progress->begin(static_cast<std::int64_t>(lineCount));
    grader.expectRows(lineCount);
    const auto step = static_cast<std::size_t>(progress ? std::max<std::int64_t>(progress->step(), 1) : 1);
    std::size_t told = 0;  // the progress is told of a line again from here on
    std::int64_t lastTold = -1;
    for (std::size_t i = 0; i < lineCount;) {
        if (progress && i >= game.firstRowLine() && i >= told) {
            progress->at(static_cast<std::int64_t>(i));
            lastTold = static_cast<std::int64_t>(i);
            if (progress->canceled())
                return grader.finish();
            told = i + step;
        }
        // Runs of plain rows held in one text at once, up to where the progress is told again.
        const std::size_t upTo = progress ? std::max(told, i + 1) : lineCount;
        if (const LineSource::HeldRun run = lines.heldRun(i); run.rows) {
            std::pair<const std::int8_t*, std::size_t> scored{nullptr, std::min(run.count, upTo - i)};
            if (ahead)
                scored = ahead->scored(i, scored.second);
            if (const std::size_t taken = grader.plainLines(*run.rows, run.from, scored.second, run.firstNumber, scored.first)) {
                i += taken;
                continue;
            }
        }
        grader.line(lines.line(i));
        ++i;
    }
    if (progress && lineCount > game.firstRowLine() && lastTold != static_cast<std::int64_t>(lineCount) - 1)
        progress->at(static_cast<std::int64_t>(lineCount) - 1);
    return grader.finish();
}

} // namespace vexlo
