// What the player is told about how the lines were read: irregular lines, systems, lines read
// by their fields, a file without a header.
#include "grading/Grading.h"

#include <array>

namespace vexlo {

// The base class keeps the count and the row numbers. The system flag is set by one such line and
// stays set, whatever rows follow.
void IrregularRows::add(std::int64_t row, std::string_view line)
{
    NamedLines::add(row);
    // A mathematical system in the operator's compact form: "M1728,1,1X,1X2,…".
    if (!line.empty() && (line[0] == 'M' || line[0] == 'm'))
        compactSystem = true;
}

// Builds the warning in singular or plural, or an empty text when there are no irregular rows.
// With ofNumbers set, it says the rows were graded by the numbers after each comma, otherwise by
// the places of the signs.
std::string irregularRowsWarning(const IrregularRows& irregular, bool ofNumbers)
{
    if (irregular.count == 0)
        return {};
    std::string text = irregular.count == 1 ? "1 rad kunde inte läsas som en enkel rad: rad "
                                            : groupedCount(irregular.count) + " rader kunde inte läsas som enkla rader: rad ";
    for (std::size_t i = 0; i < irregular.first.size(); ++i) {
        // The last two numbers are joined by " och " only when the list is complete. If rows were
        // left out, commas are used throughout and " med flera" follows.
        if (i > 0)
            text += i + 1 == irregular.first.size() && std::int64_t(irregular.first.size()) == irregular.count ? " och " : ", ";
        text += std::to_string(irregular.first[i]);
    }
    if (irregular.count > std::int64_t(irregular.first.size()))
        text += " med flera";
    const char* const how = ofNumbers ? "efter numren efter varje kommatecken" : "efter tecknens platser i raden";
    text += irregular.count == 1 ? std::string(".\r\nDen rättades ändå ") + how + ", så dess antal rätt kan vara fel."
                                 : std::string(".\r\nDe rättades ändå ") + how + ", så deras antal rätt kan vara fel.";
    // The hint describes fields of the signs 1, X and 2, so it is left out for number games even
    // when a line began with M.
    if (irregular.compactSystem && !ofNumbers)
        text += "\r\n\r\nEn rad som börjar med \"M\" ser ut som ett matematiskt system men kunde inte läsas som ett: "
                "efter \"M\" (och antalet rader, om det står där) ska det stå ett fält per match med ett till tre "
                "av tecknen 1, X och 2, t.ex. M,1,1X,1X2,2,...";
    return text;
}

namespace {

// "rad 4, 9, 12", "med flera" after the first few when there are more.
std::string rowNumbers(const std::vector<std::string>& named, std::int64_t count)
{
    std::string text = "rad ";
    for (std::size_t i = 0; i < named.size(); ++i)
        text += (i > 0 ? ", " : "") + named[i];
    // The count is the full total, while named may hold just the first few rows; the difference
    // decides whether " med flera" is added.
    if (count > static_cast<std::int64_t>(named.size()))
        text += " med flera";
    return text;
}

} // namespace

// Each pair is a row number and how many rows it stands for, and the latter is shown only above 1.
// The pairs (4, 1), (9, 96) and (12, 1) give "rad 4, 9 (96 rader) och 12". Every pair is written
// out, so there is no " med flera" here.
std::string namedRows(const std::vector<std::pair<std::int64_t, std::int64_t>>& rows)
{
    std::string text = "rad ";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += i == 0 ? "" : i + 1 == rows.size() ? " och " : ", ";
        text += std::to_string(rows[i].first);
        if (rows[i].second > 1)
            text += " (" + groupedCount(rows[i].second) + " rader)";
    }
    return text;
}

namespace {

// Needs at least one system, because the singular wording reads the first stored entry;
// gradingNotice checks the count before calling. The plural gives the total of single rows and
// then names the stored systems with their own sizes.
std::string systemsNotice(const SystemLines& systems, bool ofNumbers)
{
    std::vector<std::string> named;
    for (const auto& [row, rows] : systems.first)
        named.push_back(std::to_string(row) + " (" + groupedCount(rows) + " rader)");
    const std::string rows = groupedCount(systems.rows);
    if (ofNumbers)
        return systems.count == 1
                   ? "Rad " + std::to_string(systems.first[0].first)
                         + " har fler nummer än en rad och rättades som ett system av " + rows + " enkelrader."
                   : groupedCount(systems.count) + " rader har fler nummer än en rad och rättades som system av sammanlagt "
                         + rows + " enkelrader: " + rowNumbers(named, systems.count) + ".";
    return systems.count == 1
               ? "Rad " + std::to_string(systems.first[0].first) + " är ett matematiskt system och rättades som " + rows
                     + " enkelrader."
               : groupedCount(systems.count) + " rader är matematiska system och rättades som " + rows
                     + " enkelrader: " + rowNumbers(named, systems.count) + ".";
}

} // namespace

// Puts together everything the player should know about how the file was read, in a fixed order:
// the missing header, the header's own notice, rows read by their fields, systems, and last the
// irregular rows. Parts with nothing to tell are left out, so a file read without remarks gives an
// empty text.
std::string gradingNotice(const Grades& grades)
{
    std::vector<std::string> parts;
    if (grades.noHeader)
        parts.push_back("Filen har ingen rubrikrad: dess första rad är en spelad rad och rättades som rad "
                        + std::to_string(grades.firstRow) + ".");
    if (!grades.header.notice.empty())
        parts.push_back(grades.header.notice);
    if (const NamedLines& read = grades.byFields; read.count > 0) {
        // rowNumbers takes finished strings because systemsNotice adds a size to each number; here
        // the plain row numbers are enough.
        std::vector<std::string> named;
        for (const std::int64_t row : read.first)
            named.push_back(std::to_string(row));
        parts.push_back((read.count == 1 ? std::string("1 rad lästes efter sina fält: ")
                                         : groupedCount(read.count) + " rader lästes efter sina fält: ")
                        + rowNumbers(named, read.count) + ".");
    }
    if (grades.systems.count > 0)
        parts.push_back(systemsNotice(grades.systems, grades.ofNumbers));
    if (grades.irregular.count > 0)
        parts.push_back(irregularRowsWarning(grades.irregular, grades.ofNumbers));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "\r\n\r\n") + part;
    return text;
}

// This wording points to a choice the player clicks, so it fits the window program. The command
// line has its own text below, which names the option to add instead.
const char* const IncompleteRowMessage =
    "Du MÅSTE kryssa i alla matcher för att kunna rätta!\r\n"
    "\r\n"
    "Om du har en ofullständig rad du vill rätta:\r\n"
    "klicka i 'Rätta ofullständig rad' och försök igen!";

const char* const IncompleteRowCommandLineMessage =
    "Du MÅSTE ange ett resultat för alla matcher för att kunna rätta!\r\n"
    "\r\n"
    "Om du har en ofullständig rad du vill rätta:\r\n"
    "lägg till --ofullstandig och försök igen!";

// The caption has two exclamation marks when match 1 is the first without a sign, and one for any
// other match. The returned text is a literal, so nobody has to free it.
const char* incompleteRowCaption(int firstMatchWithoutSign)
{
    return firstMatchWithoutSign == 1 ? "Rättning!!" : "Rättning!";
}

} // namespace vexlo
