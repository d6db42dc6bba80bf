// The words and figures of the reports: the hit lists' labels and counts grouped in threes.
#include "grading/Grading.h"
#include "rows/Utf8.h"

#include "rows/Utf8.h"

#include <array>

namespace vexlo {

// Counts from 0 to 14 have a label, and others get the shared empty string. Both live in static
// storage, so callers may hold the reference.
const std::string& hitLabel(int hits)
{
    static const std::array<std::string, 15> labels = {
        "Noll ratt pa rader: ", "Ett ratt pa rader: ",  "Tva ratt pa rader: ",
        "Tre ratt pa rader: ",  "Fyra ratt pa rader: ", "Fem ratt pa rader: ",
        "Sex ratt pa rader: ",  "Sju ratt pa rader: ",  "Atta ratt pa rader: ",
        "Nio ratt pa rader: ",  "Tio ratt pa rader: ",  "Elva ratt pa rader: ",
        "Tolv ratt pa rader: ", "Tretton ratt pa rader: ", "Fjorton ratt pa rader: ",
    };
    static const std::string none;
    if (hits < 0 || hits >= static_cast<int>(labels.size()))
        return none;
    return labels[static_cast<std::size_t>(hits)];
}

// Games without named levels share the plain hit labels. For the others the label is built from
// the level's name, with level 0 as "Ingen vinst pa rader: ".
std::string listLabel(const GameRules& game, int level)
{
    if (!namesLevels(game))
        return hitLabel(level);
    std::string label = level == 0 ? std::string("Ingen vinst") : levelName(game, level).append(" ratt");
    return label.append(" pa rader: ");
}

std::string levelName(const GameRules& game, int level)
{
    if (!namesLevels(game))
        return std::to_string(level);
    // The names are stored from the top level down: with maxHits 13, level 13 is at index 0 and
    // level 11 at index 2. Level 0, and levels below the last name, have no name and give an empty
    // string.
    const int fromTop = game.maxHits - level;
    if (level <= 0 || fromTop < 0 || fromTop >= static_cast<int>(game.levelNames.size()))
        return {};
    return std::string(game.levelNames[static_cast<std::size_t>(fromTop)]);
}

// An empty name becomes "Ingen vinst". In a game without named levels the name is the figure
// itself, so level 0 there reads "0 rätt".
std::string levelHeading(const GameRules& game, int level)
{
    std::string name = levelName(game, level);
    if (name.empty())
        return "Ingen vinst";
    return name.append(" rätt");
}

// The reverse of levelName: tries each level from the top and returns the first whose name equals
// the text, or -1. Blanks and tabs in the text are dropped first, so "1 2" is looked up as "12".
// The comparison is byte for byte, so upper and lower case differ.
int levelNamed(const GameRules& game, std::string_view name)
{
    std::string plain;  // without blanks
    for (const char c : trimmed(name))
        if (c != ' ' && c != '\t')
            plain.push_back(c);
    if (plain.empty())
        return -1;
    for (int level = game.maxHits; level >= 0; --level) {
        const std::string named = levelName(game, level);
        if (named.empty() || named.size() != plain.size())
            continue;
        if (named == plain)
            return level;
    }
    return -1;
}

std::string groupedCount(std::int64_t count)
{
    const std::string digits = std::to_string(count);
    // Four figures stay together: 9999 is written "9999", but 10000 becomes "10 000".
    if (count < 10000)
        return digits;
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in wherever the figures left are a multiple of three: in 1234567 that is
        // before the 2, with six left, and before the 5, with three left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ' ';
        text += digits[i];
    }
    return text;
}

// Words cover 0 to 12, and other counts are written in figures.
std::string countWord(int count)
{
    static constexpr std::string_view words[] = {"noll", "en", "två", "tre", "fyra", "fem", "sex",
                                                 "sju", "åtta", "nio", "tio", "elva", "tolv"};
    if (count >= 0 && static_cast<std::size_t>(count) < std::size(words))
        return std::string(words[static_cast<std::size_t>(count)]);
    return std::to_string(count);
}

// Breaks text at blanks so that lines keep within width. The first line gets no indent here, only
// its column count starts there, so the caller must already have written that much. Runs of blanks
// shrink to one, a word wider than the line stands alone and runs over, and the result ends in a
// newline even for empty text.
std::string wrappedText(std::string_view text, std::size_t indent, std::size_t width)
{
    std::string out;
    std::size_t column = indent;
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        if (word.empty())
            continue;
        std::size_t length = 0;  // in characters: "å" is one
        for (const char c : word)
            length += !utf8::isContinuation(static_cast<unsigned char>(c));
        // The 1 is the blank before the word. With width 10 and column 6, a word of three
        // characters just fits, and one of four moves to the next line.
        if (!lineEmpty && column + 1 + length > width) {
            out.append("\n").append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out.push_back(' ');
            ++column;
        }
        out.append(word);
        column += length;
        lineEmpty = false;
    }
    out.push_back('\n');
    return out;
}

} // namespace vexlo
