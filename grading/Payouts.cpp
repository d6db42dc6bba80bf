/*
 * Reads prize amounts typed per level into öre and multiplies them by row counts to give winnings.
 * Both parsePayouts overloads end in parseGivenPayouts, which splits the list, lets a callback
 * read each level and sends each amount through parseAmount. Bad input comes back as a Swedish
 * message in the variant, while overflow in the arithmetic throws WinningsTooLarge. For a stake
 * above one, atStake has to scale the payouts before winningsOf multiplies them; addWinnings then
 * merges several results, and winningsText prints them.
 */
#include "grading/Payouts.h"

#include "grading/GameGrading.h"

#include "rows/Utf8.h"

#include <algorithm>
#include <functional>

namespace vexlo {

namespace {


// An amount as players write it, made plain: a trailing "kr", ":-" or ",-" goes, and dots between
// groups of three digits ("1.234.567", "1.234,50") are no decimal point.
std::string plainAmount(std::string_view amount)
{
    amount = trimmed(amount);
    // Repeats because endings can be stacked: "12:- kr" loses "kr" first and ":-" in the next
    // round. Setting bit 0x20 makes the letter test accept both cases.
    for (bool more = true; more;) {
        more = false;
        const std::size_t n = amount.size();
        if (n >= 2 && (amount[n - 2] | 0x20) == 'k' && (amount[n - 1] | 0x20) == 'r') {
            amount = trimmed(amount.substr(0, n - 2));
            more = true;
        } else if (amount.ends_with(":-") || amount.ends_with(",-")) {
            amount = trimmed(amount.substr(0, n - 2));
            more = true;
        }
    }
    // Only the part before a comma is tested for groups; a dot after the comma never makes one.
    const std::string_view whole = amount.substr(0, amount.find(','));
    const std::size_t firstDot = whole.find('.');
    bool groups = firstDot != std::string_view::npos && firstDot >= 1 && firstDot <= 3;
    for (std::size_t i = 0; groups && i < whole.size(); ++i) {
        // From the first dot on, every fourth place has to be a dot and all others digits.
        // "1.234.567" has its dots at 1 and 5 and passes.
        const bool dotPlace = i >= firstDot && (i - firstDot) % 4 == 0;
        groups = dotPlace ? whole[i] == '.' : whole[i] >= '0' && whole[i] <= '9';
    }
    // The last group must be complete as well: in "12.50" the 3 characters from the dot on are no
    // multiple of 4, so the dot stays and is read as a decimal point. "1.234" has 4 and becomes
    // 1234.
    groups = groups && (whole.size() - firstDot) % 4 == 0;
    std::string plain;
    for (const char c : amount)
        if (!(groups && c == '.'))
            plain.push_back(c);
    return plain;
}

// Kronor with at most two decimals, in öre; -1 when it is no amount, -2 when it is too large. The
// kronor may stand in groups of three digits with a blank between them ("1 250 000"; a no-break,
// narrow no-break or thin space as a word processor writes it counts as a blank).
std::int64_t oreOf(std::string_view amount)
{
    // The first comma or dot ends the kronor, so this expects text from plainAmount, where the
    // dots between groups are already gone.
    const std::size_t separator = amount.find_first_of(",.");
    const std::string_view written = amount.substr(0, separator);
    const std::string_view decimals = separator == std::string_view::npos ? std::string_view() : amount.substr(separator + 1);
    std::string whole;
    std::size_t group = 0;  // digits since the last blank
    bool grouped = false;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c >= '0' && c <= '9') {
            whole.push_back(c);
            ++group;
            continue;
        }
        const std::string_view rest = written.substr(i);
        // The length of the blank in UTF-8 bytes, 0 when the character is none. The loop adds one
        // itself, hence the step of blank - 1 further down.
        const std::size_t blank = c == ' ' ? 1
                                : rest.starts_with("\xC2\xA0") ? 2
                                : rest.starts_with("\xE2\x80\xAF") || rest.starts_with("\xE2\x80\x89") ? 3
                                                                                               : 0;
        // A blank only between groups: the first of one to three digits, every later one of three.
        if (blank == 0 || group == 0 || group > 3 || (grouped && group != 3))
            return -1;
        grouped = true;
        group = 0;
        i += blank - 1;
    }
    // The last group has no blank after it, so it is checked here: "1 250" passes, "1 25" does
    // not. Without blanks any number of digits is accepted.
    if (grouped && group != 3)
        return -1;
    if (!allDigits(whole) || (separator != std::string_view::npos && (!allDigits(decimals) || decimals.size() > 2)))
        return -1;
    std::int64_t ore = 0;
    for (const char c : whole) {
        // Each digit is added as whole kronor in öre: "12" goes 100, then 1000 + 200 = 1200. The
        // limit is tested after every digit, so a long string of digits stops early instead of
        // growing on.
        ore = ore * 10 + (c - '0') * 100;
        if (ore > MaxPayoutOre)
            return -2;
    }
    // A lone decimal counts tens of öre: "12,5" is 1250 and "12,05" is 1205. The decimals can
    // still carry an amount at the limit past it, hence the second test.
    if (!decimals.empty())
        ore += (decimals[0] - '0') * 10 + (decimals.size() > 1 ? decimals[1] - '0' : 0);
    return ore > MaxPayoutOre ? -2 : ore;
}

// Products and sums of money go through these two helpers, so a total that does not fit ends in an
// exception and not in a wrapped number.
std::int64_t checkedProduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product;
    if (__builtin_mul_overflow(a, b, &product))
        throw WinningsTooLarge{};
    return product;
}

std::int64_t checkedSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        throw WinningsTooLarge{};
    return sum;
}

} // namespace

namespace {

// A level as texts name it: "13", or the game's own name for it ("5+2").
std::string levelWord(const GameRules* game, int hits)
{
    // Without a game the level is written as its plain number of hits.
    return game ? levelName(*game, hits) : std::to_string(hits);
}

// A level as given to --utdelning: its hits and whether it is a level's rows with a tilläggsnummer;
// or why it is none.
using GivenLevel = std::variant<std::pair<int, bool>, std::string>;

// Reads "LEVEL=AMOUNT,..." with the levels read by `levelOf`.
std::variant<Payouts, std::string> parseGivenPayouts(std::string_view text, const std::string& example,
                                                     const GameRules* game,
                                                     const std::function<GivenLevel(std::string_view)>& levelOf)
{
    // The items "level=amount"; a piece without "=" is the decimals of the amount before it.
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // "13=12,50,12=3400" splits at its commas into three pieces, and "50" is joined back to
        // give "13=12,50" and "12=3400". The first piece opens an item even without "=", so
        // items.back() exists for the ones after it.
        if (piece.find('=') != std::string_view::npos || items.empty())
            items.emplace_back(piece);
        else
            items.back().append(",").append(piece);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }

    Payouts payouts;
    for (const std::string& item : items) {
        const std::size_t equals = item.find('=');
        // Just the first item can be blank or lack "=", since later pieces without one were joined
        // to the item before. An empty text also ends here, as one blank item.
        if (trimmed(item).empty())
            return std::string("--utdelning har en tom nivå i \"" + std::string(text) + "\". " + example);
        if (equals == std::string::npos)
            return std::string("\"" + item + "\" i --utdelning saknar \"=\". " + example);
        const GivenLevel level = levelOf(trimmed(std::string_view(item).substr(0, equals)));
        if (const std::string* problem = std::get_if<std::string>(&level))
            return *problem;
        const int hits = std::get<std::pair<int, bool>>(level).first;
        const bool withExtra = std::get<std::pair<int, bool>>(level).second;
        const std::string_view amountText = trimmed(std::string_view(item).substr(equals + 1));
        const std::string named = levelWord(game, hits) + (withExtra ? " + 1" : "") + " rätt";
        const auto amount = parseAmount(amountText, " för " + named);
        if (const std::string* problem = std::get_if<std::string>(&amount))
            return *problem;
        const std::int64_t ore = std::get<std::int64_t>(amount);
        // A level counts as repeated when both the hits and the extra mark agree, so "6" and "6+1"
        // may stand side by side.
        if (std::any_of(payouts.begin(), payouts.end(), [&](const Payout& p) { return p.hits == hits && p.withExtra == withExtra; }))
            return std::string("Nivån " + named + " står två gånger i --utdelning.");
        payouts.push_back({hits, ore, withExtra});
    }
    // The order typed does not matter to callers: the payouts leave with the highest level first.
    sortByLevel(payouts);
    return payouts;
}

} // namespace

std::variant<Payouts, std::string> parsePayouts(std::string_view text, int maxHits, std::string_view gameName,
                                                int extraLevel, int lowestPaid)
{
    const std::string example = "Skriv NIVÅ=BELOPP med komma emellan, t.ex. 13=1250000,12=3400,11=210,10=35.";
    return parseGivenPayouts(text, example, nullptr, [&](std::string_view levelText) -> GivenLevel {
        // "6+1" or "6 + 1": the level's rows with a tilläggsnummer.
        bool withExtra = false;
        // Read just for the one level that is split; a negative extraLevel turns it off. With
        // extraLevel 6, "6 + 1" is cut to "6" and marked, while "5+1" is left whole for the checks
        // below.
        if (const std::size_t plus = levelText.find('+'); plus != std::string_view::npos && extraLevel >= 0
            && trimmed(levelText.substr(plus + 1)) == "1" && trimmed(levelText.substr(0, plus)) == std::to_string(extraLevel)) {
            levelText = trimmed(levelText.substr(0, plus));
            withExtra = true;
        }
        const std::string levels = "Nivåerna i " + std::string(gameName) + " går från 0 till " + std::to_string(maxHits) + " rätt.";
        if (!allDigits(levelText))
            return std::string("Nivån \"" + std::string(levelText) + "\" i --utdelning är inget antal rätt. " + levels);
        // The length is tested first, so std::stoi never sees a number too large for an int.
        if (levelText.size() > 2 || std::stoi(std::string(levelText)) > maxHits)
            return std::string("Nivån " + std::string(levelText) + " rätt finns inte i " + std::string(gameName) + ". " + levels);
        const int hits = std::stoi(std::string(levelText));
        // These levels exist in the game but pay nothing, so they get a message of their own. With
        // a single paid level it names one number and no range.
        if (hits < lowestPaid) {
            std::string paid = std::to_string(lowestPaid);
            if (lowestPaid < maxHits)
                paid.append(" till ").append(std::to_string(maxHits));
            return "Nivån " + std::to_string(hits) + " rätt ger ingen vinst i " + std::string(gameName) + ": bara " + paid
                 + " rätt ger vinst.";
        }
        return std::pair{hits, withExtra};
    });
}

std::variant<Payouts, std::string> parsePayouts(std::string_view text, const GameRules& game)
{
    // Games whose levels are plain numbers of hits use the other overload; the rest of this
    // function reads levels by name.
    if (!namesLevels(game))
        return parsePayouts(text, game.maxHits, game.name, game.splitLevel(), game.lowestPaidLevel());
    // The levels by their names, highest first: "5+2, 5+1, … eller 2+1".
    std::string names;
    for (std::size_t i = 0; i < game.levelNames.size(); ++i) {
        if (i > 0)
            names.append(i + 1 == game.levelNames.size() ? " eller " : ", ");
        names.append(game.levelNames[i]);
    }
    // Takes the two highest names, so a game that names its levels needs at least two of them.
    const std::string example = std::string("Skriv NIVÅ=BELOPP med komma emellan, t.ex. ")
                                    .append(game.levelNames[0]).append("=120000000,").append(game.levelNames[1])
                                    .append("=6000000.");
    return parseGivenPayouts(text, example, &game, [&](std::string_view levelText) -> GivenLevel {
        const int level = levelNamed(game, levelText);
        // Zero or less means that no level has this name; a named level is carried on in the place
        // of the hits.
        if (level <= 0)
            return std::string("Nivån \"").append(levelText).append("\" finns inte i ").append(game.name)
                .append(". Nivåerna i ").append(game.name).append(" är ").append(names).append(".");
        // The extra mark stays false: in a name like "5+2" the second number is part of the level
        // itself.
        return std::pair{level, false};
    });
}

void sortByLevel(Payouts& payouts)
{
    std::sort(payouts.begin(), payouts.end(), [](const Payout& a, const Payout& b) {
        // True sorts above false, so at equal hits the line with the extra number comes first,
        // "6+1" before "6".
        return a.hits != b.hits ? a.hits > b.hits : a.withExtra > b.withExtra;
    });
}

std::variant<std::int64_t, std::string> parseAmount(std::string_view text, std::string_view forLevel)
{
    const std::string_view amountText = trimmed(text);
    const std::string quoted = "Beloppet \"" + std::string(amountText) + "\"" + std::string(forLevel);
    // Caught before parsing so that a minus gets its own message; oreOf would just call it no
    // amount.
    if (amountText.starts_with('-'))
        return quoted + " är negativt. Ett belopp är 0 kr eller mer.";
    // Valid amounts are zero or more, so -1 and -2 can serve as error codes without clashing with
    // one.
    const std::int64_t ore = oreOf(plainAmount(amountText));
    if (ore == -1)
        return quoted + " är inget belopp. Skriv kronor med högst två decimaler, t.ex. 3400 eller 12,50.";
    if (ore == -2)
        return quoted + " är för stort. Högst " + kronor(MaxPayoutOre) + " kr per rad.";
    return ore;
}

std::string summaryText(const std::vector<std::int64_t>& counts, std::int64_t rows, const ExtraSplit& split,
                        const GameRules* game, const SummaryRound& round)
{
    std::string out;
    if (!round.heading.empty())
        out.append(round.heading).push_back('\n');
    // Counts down with the decrement inside the test, which reaches level 0 without the unsigned
    // index wrapping, and does nothing when counts is empty.
    for (std::size_t k = counts.size(); k-- > 0;) {
        // counts[k] includes the rows with the extra number, so they are taken off the second
        // line: 10 rows with 3 of them extra print as 3 and 7.
        if (static_cast<int>(k) == split.level) {
            out += std::to_string(k) + " + 1 rätt: " + std::to_string(split.withExtra) + "\n";
            out += std::to_string(k) + " rätt: " + std::to_string(counts[k] - split.withExtra) + "\n";
            continue;
        }
        const std::string heading = game ? levelHeading(*game, static_cast<int>(k)) : std::to_string(k) + " rätt";
        out.append(heading).append(": ").append(std::to_string(counts[k])).append("\n");
    }
    out += "Rader: " + std::to_string(rows) + "\n";
    if (!round.stakes.empty()) {
        out.append("Insats ");
        // Several stakes are joined as "1, 2 och 5".
        for (std::size_t i = 0; i < round.stakes.size(); ++i) {
            if (i > 0)
                out.append(i + 1 == round.stakes.size() ? " och " : ", ");
            out.append(std::to_string(round.stakes[i]));
        }
        out.append(" kr per rad\n");
    }
    return out;
}

std::string kronor(std::int64_t ore)
{
    const std::string digits = std::to_string(ore / 100);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits left are a multiple of three: 123456789 öre becomes "1
        // 234 567,89". The amount is expected to be zero or more, since a negative remainder would
        // not give digits below.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(' ');
        out.push_back(digits[i]);
    }
    const auto cents = static_cast<int>(ore % 100);
    out.push_back(',');
    out.push_back(static_cast<char>('0' + cents / 10));
    out.push_back(static_cast<char>('0' + cents % 10));
    return out;
}

Payouts atStake(Payouts payouts, int stake)
{
    // The payouts are a copy, so the caller's stay as they were. A stake of 1 or less leaves the
    // amounts unchanged; a stake of 2 doubles them.
    if (stake > 1)
        for (Payout& payout : payouts)
            payout.ore = checkedProduct(payout.ore, stake);
    return payouts;
}

Winnings winningsOf(const Payouts& payouts, const std::vector<std::int64_t>& rowCounts, const ExtraSplit& split)
{
    Winnings winnings;
    for (const Payout& payout : payouts) {
        const auto level = static_cast<std::size_t>(payout.hits);
        // A payout for a level beyond the counts gets zero rows but still its own line in the
        // result.
        std::int64_t rows = level < rowCounts.size() ? rowCounts[level] : 0;
        // At the split level the count is divided between its two payouts: of 10 rows with 3
        // extra, the marked payout gets 3 and the other 7.
        if (payout.hits == split.level)
            rows = payout.withExtra ? split.withExtra : rows - split.withExtra;
        else if (payout.withExtra)
            rows = 0;  // no tilläggsnummer given: none counted
        const std::int64_t total = checkedProduct(rows, payout.ore);
        winnings.lines.push_back({payout.hits, payout.withExtra, rows, payout.ore, total});
        winnings.total = checkedSum(winnings.total, total);
    }
    return winnings;
}

void addWinnings(Winnings& sum, const Winnings& more)
{
    for (const Winnings::Line& line : more.lines) {
        const auto sameLevel = [&](const Winnings::Line& l) { return l.hits == line.hits && l.withExtra == line.withExtra; };
        // Lines merge only when the amount per row agrees too. The same level at another amount
        // keeps its own line, so rows times amount still equals the total on each.
        const auto same = std::find_if(sum.lines.begin(), sum.lines.end(),
                                       [&](const Winnings::Line& l) { return sameLevel(l) && l.ore == line.ore; });
        if (same != sum.lines.end()) {
            same->rows = checkedSum(same->rows, line.rows);
            same->total = checkedSum(same->total, line.total);
        } else {
            // After the level's other lines, or where the level comes in the payouts' order.
            auto at = std::find_if(sum.lines.rbegin(), sum.lines.rend(), sameLevel).base();
            // base() of a reverse search points just past the match found, and equals begin() when
            // there is none. In that case the line goes before the first lower level, or at the
            // end if there is no lower one, which keeps the order of sortByLevel.
            if (at == sum.lines.begin())
                at = std::find_if(sum.lines.begin(), sum.lines.end(), [&](const Winnings::Line& l) {
                    return l.hits < line.hits || (l.hits == line.hits && l.withExtra < line.withExtra);
                });
            sum.lines.insert(at, line);
        }
        sum.total = checkedSum(sum.total, line.total);
    }
}

std::string winningsText(const Winnings& winnings, const GameRules* game)
{
    std::string out;
    // Each line shows its own product, as "3 × 1 250,00 kr = 3 750,00 kr", and the sum of all
    // lines follows at the end.
    for (const Winnings::Line& line : winnings.lines)
        out += levelWord(game, line.hits) + (line.withExtra ? " + 1" : "") + " rätt: " + std::to_string(line.rows) + " × " + kronor(line.ore) + " kr = "
             + kronor(line.total) + " kr\n";
    out += "Vinst: " + kronor(winnings.total) + " kr\n";
    return out;
}

} // namespace vexlo
