#pragma once
// Inside the grading layer: what each kind of game does differently, in one table indexed by the
// kind. Nothing outside grading/ includes this.

#include "grading/Grading.h"
#include "grading/Scorers.h"

#include <vector>

namespace vexlo {

// Scores the lines of one game against one drawn row.
class LineScorer {
public:
    virtual ~LineScorer() = default;
    // A line as the window holds it: UTF-8, maybe with its number drawn in front of it. Rows come
    // in ascending order.
    virtual LineScore score(const LineView& line, std::int64_t row) = 0;
    // A line of a file as its bytes, read as UTF-8 or as Windows-1252.
    virtual LineScore scoreBytes(std::string_view bytes, bool utf8) const = 0;
    // Whether both readings of these bytes score alike for certain.
    virtual bool readsAlike(std::string_view bytes) const = 0;
    // The report has a list for every count 0..maxHits.
    virtual int maxHits() const = 0;
};

// The report's lines in order: a hit list by its count, or a fixed line.
struct ReportLine {
    int list;               // the hit count whose list this line is, or -1
    std::string_view text;  // the fixed line when list is -1
};

struct KindGrading {
    std::unique_ptr<LineScorer> (*scorer)(const GameRules& game, const DrawnRow& drawn, bool numbered);
    std::optional<Refusal> (*refusal)(const GameRules& game, const DrawnRow& drawn, bool incompleteAllowed);
    std::variant<DrawnRow, std::string> (*parse)(const GameRules& game, std::string_view text);
    std::vector<ReportLine> (*layout)(const GameRules& game, int maxHits);
    std::string (*usage)();  // lines of the help, each indented past "  RÄTT   "
};

const KindGrading& gradingOf(const GameRules& game);

} // namespace vexlo
