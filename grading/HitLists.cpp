/*
 * Texts about how rows were graded: the label that opens each hit list, a warning for rows that
 * could not be read as single rows, a warning for a first row taken as the header, and the fixed
 * words for an incomplete row. IrregularRows gathers its rows through add before
 * irregularRowsWarning turns the total and the few kept row numbers into one message. The other
 * functions depend on their arguments alone.
 */
#include "grading/Grading.h"

#include <array>

namespace vexlo {

// The strings are static, so the returned reference stays valid after the call. A count outside 0
// to 14 gives an empty string instead of an index past the table.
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

void IrregularRows::add(std::int64_t row, std::string_view line)
{
    // The count grows for every row, while the list of row numbers stops at Named entries. The
    // difference later tells the warning that there were more.
    ++count;
    if (first.size() < Named)
        first.push_back(row);
    // A mathematical system in the operator's compact form: "M1728,1,1X,1X2,…".
    if (!line.empty() && (line[0] == 'M' || line[0] == 'm'))
        compactSystem = true;
}

std::string irregularRowsWarning(const IrregularRows& irregular)
{
    // No irregular rows gives an empty text, which means there is nothing to warn about.
    if (irregular.count == 0)
        return {};
    std::string text = irregular.count == 1 ? "1 rad kunde inte läsas som en enkel rad: rad "
                                            : std::to_string(irregular.count) + " rader kunde inte läsas som enkla rader: rad ";
    for (std::size_t i = 0; i < irregular.first.size(); ++i) {
        // " och " comes before the last number only when every row is named, as in "4, 9 och 12".
        // A cut list keeps its commas and ends in " med flera".
        if (i > 0)
            text += i + 1 == irregular.first.size() && std::int64_t(irregular.first.size()) == irregular.count ? " och " : ", ";
        text += std::to_string(irregular.first[i]);
    }
    if (irregular.count > std::int64_t(irregular.first.size()))
        text += " med flera";
    text += ".\r\nDe rättades ändå efter tecknens platser i raden, så deras antal rätt kan vara fel.";
    if (irregular.compactSystem)
        text += "\r\n\r\nEn rad som börjar med \"M\" är ett matematiskt system i kort form. Det måste skrivas ut "
                "som enkelrader, en rad per rad, för att kunna rättas.";
    return text;
}

std::string headerRowWarning(const GameRules& game)
{
    const std::string_view header = game.headerExample;
    return "Den första raden i filen ser ut som en spelad rad, men den läses som filens rubrik och rättas inte."
           "\r\n\r\nOm den är en spelad rad: skriv en rubrikrad, till exempel \""
         + std::string(header) + "\", först i filen och öppna den igen.";
}

const char* const IncompleteRowMessage =
    "Du MÅSTE kryssa i alla matcher för att kunna rätta!\r\n"
    "\r\n"
    "Om du har en ofullständig rad du vill rätta:\r\n"
    "klicka i 'Rätta ofullständig rad' och försök igen!";

const char* incompleteRowCaption(int firstMatchWithoutSign)
{
    return firstMatchWithoutSign == 1 ? "Rättning!!" : "Rättning!";
}

} // namespace vexlo
